/*
 * Converts file names between raw bytes and QString so that a name that is not valid UTF-8 keeps
 * its bytes. DecodePath walks the bytes with ICU's U8_NEXT, keeping each valid sequence as its
 * code point and turning every byte of a rejected sequence into EscapeBase plus that byte.
 * EncodePath does the reverse, putting each escaped unit back as its byte between runs of ordinary
 * text. RealPath passes through both on the way to realpath and back.
 */
#include "platform/posix/PathCodec.h"

#include <cstdlib>
#include <unicode/utf8.h>

namespace platform {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// A lone low surrogate that stands for one raw byte.
bool IsEscapedByte(const QString& path, qsizetype i)
{
    // Only U+DC80..U+DCFF count, since a byte below 0x80 is always valid UTF-8; a low surrogate
    // right after a high one is half of a pair, not an escape.
    const char16_t unit = path[i].unicode();
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF && !(i > 0 && path[i - 1].isHighSurrogate());
}

} // namespace

QString DecodePath(QByteArrayView bytes)
{
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    QString path;
    // Each byte yields at most one UTF-16 unit, since a four-byte sequence gives two, so this is
    // the most the path can need.
    path.reserve(length);
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        // U8_NEXT moves i past the sequence it looked at and sets c negative when that sequence is
        // malformed.
        U8_NEXT(s, i, length, c);
        if (c >= 0) {
            const char32_t codePoint = static_cast<char32_t>(c);
            if (QChar::requiresSurrogates(codePoint)) {
                path.append(QChar(QChar::highSurrogate(codePoint)));
                path.append(QChar(QChar::lowSurrogate(codePoint)));
            } else {
                path.append(QChar(static_cast<char16_t>(codePoint)));
            }
            continue;
        }
        // Every byte of the rejected sequence becomes its own escape, e.g. a lone byte 0xFF
        // becomes U+DCFF.
        for (int32_t k = start; k < i; ++k)
            path.append(QChar(static_cast<char16_t>(EscapeBase + s[k])));
    }
    return path;
}

QByteArray EncodePath(const QString& path)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!IsEscapedByte(path, i))
            continue;
        // Only the ordinary text since the previous escape goes through toUtf8; the escaped units
        // themselves never do.
        bytes += QStringView(path).sliced(runStart, i - runStart).toUtf8();
        // Subtracting EscapeBase gives back the byte: U+DCFF gives 0xFF.
        bytes += static_cast<char>(path[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    bytes += QStringView(path).sliced(runStart).toUtf8();
    return bytes;
}

std::optional<QString> RealPath(const QString& path)
{
    // With a null buffer realpath allocates the result with malloc, hence the std::free below.
    char* resolved = ::realpath(EncodePath(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    const QString result = DecodePath(resolved);
    std::free(resolved);
    return result;
}

} // namespace platform
