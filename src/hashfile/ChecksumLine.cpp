#include "hashfile/ChecksumLine.h"

#include "platform/PathCodec.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace {

std::optional<DigestKind> KindNamed(QStringView name)
{
    for (const DigestKindInfo& info : DigestKinds) {
        if (name.compare(QLatin1StringView(info.name.data(), qsizetype(info.name.size())), Qt::CaseInsensitive) == 0)
            return info.kind;
    }
    return std::nullopt;
}

// The first kind in the digest order whose digests have that many hex digits.
std::optional<DigestKind> KindOfLength(qsizetype digits)
{
    for (const DigestKindInfo& info : DigestKinds) {
        if (digits == 2 * info.digestBytes)
            return info.kind;
    }
    return std::nullopt;
}

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

qsizetype HexDigitsAt(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && IsHexDigit(text[end]))
        ++end;
    return end - from;
}

// The name as coreutils escaped it; nothing for an escape it never writes.
std::optional<QString> Unescaped(QStringView name)
{
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != u'\\') {
            result += name[i];
            continue;
        }
        if (++i == name.size())
            return std::nullopt;
        switch (name[i].unicode()) {
        case u'\\': result += u'\\'; break;
        case u'n': result += u'\n'; break;
        case u'r': result += u'\r'; break;
        default: return std::nullopt;
        }
    }
    return result;
}

// A name that climbs out with ".." ("../other/b.txt") becomes the path of the
// file the system finds, its folder resolved as the system follows "..";
// as written where that folder cannot be found.
QString Settled(const QString& path, QStringView name)
{
    bool climbs = false;
    for (const QStringView part : name.tokenize(u'/'))
        climbs = climbs || part == u"..";
    if (!climbs)
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QStringView fileName = QStringView(path).sliced(slash + 1);
    if (fileName.isEmpty() || fileName == u"..")
        return path;
    char* folder = ::realpath(platform::EncodePath(path.first(slash)).constData(), nullptr);
    if (!folder)
        return path;
    QString settled = platform::DecodePath(folder);
    std::free(folder);
    if (!settled.endsWith(u'/'))
        settled += u'/';
    return settled += fileName;
}

QString Resolved(QStringView name, const ChecksumSource& source)
{
    if (name.startsWith(u'/'))
        return name.toString();
    while (name.startsWith(u"./"))
        name = name.sliced(2);
    QString path = source.folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += name;
    return Settled(path, name);
}

// A line of one file and at most one digest.
std::optional<HashLine> NamedLine(QStringView name, bool bEscaped, std::optional<DigestKind> kind, QStringView value,
                                  const ChecksumSource& source, bool bLower)
{
    std::optional<QString> plain = bEscaped ? Unescaped(name) : name.toString();
    if (!plain || plain->isEmpty())
        return std::nullopt;
    HashLine line;
    line.path = Resolved(*plain, source);
    if (kind)
        line.digests[IndexOf(*kind)] = bLower ? value.toString().toLower() : value.toString().toUpper();
    return line;
}

bool IsTagChar(QChar c) { return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'-'; }

// Parsed by hand: a regular expression refuses the lone surrogates that stand
// for bytes of a name that are not UTF-8.
std::optional<HashLine> ReadTagLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    const bool escaped = line.startsWith(u'\\');
    const qsizetype start = escaped ? 1 : 0;
    // Only the last ") = " ends the name, which may hold one too.
    const qsizetype nameEnd = line.lastIndexOf(u") = ");
    const qsizetype open = line.indexOf(u'(', start);
    if (nameEnd < 0 || open < 0 || open > nameEnd)
        return std::nullopt;
    const QStringView value = line.sliced(nameEnd + 4);
    qsizetype tagEnd = open;
    while (tagEnd > start && line[tagEnd - 1] == u' ')
        --tagEnd;
    const QStringView tag = line.sliced(start, tagEnd - start);
    if (tag.isEmpty() || !std::all_of(tag.begin(), tag.end(), IsTagChar) ||
        value.isEmpty() || HexDigitsAt(value, 0) != value.size())
        return std::nullopt;
    return NamedLine(line.sliced(open + 1, nameEnd - open - 1), escaped, KindNamed(tag), value, source, bLower);
}

std::optional<HashLine> ReadGnuLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    const bool escaped = line.startsWith(u'\\');
    const qsizetype start = escaped ? 1 : 0;
    // The program's own MD5 form writes "*" for a digest it could not obtain.
    if (line.sliced(start).startsWith(u"*  "))
        return NamedLine(line.sliced(start + 3), escaped, std::nullopt, {}, source, bLower);
    const qsizetype digits = HexDigitsAt(line, start);
    const qsizetype end = start + digits;
    if (digits == 0 || end + 2 > line.size() || line[end] != u' ' || (line[end + 1] != u' ' && line[end + 1] != u'*'))
        return std::nullopt;
    std::optional<DigestKind> kind = source.kind;
    if (!kind || digits != 2 * InfoOf(*kind).digestBytes)
        kind = source.otherKind ? std::nullopt : KindOfLength(digits);
    return NamedLine(line.sliced(end + 2), escaped, kind, line.sliced(start, digits), source, bLower);
}

std::optional<HashLine> ReadSfvLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    constexpr qsizetype CrcDigits = 8;
    const qsizetype space = line.size() - CrcDigits - 1;
    if (space < 1 || line[space] != u' ' || HexDigitsAt(line, space + 1) != CrcDigits)
        return std::nullopt;
    // RHash reads a name with a leading "\" and escapes as in the GNU form.
    if (line.startsWith(u'\\') && space > 1) {
        if (std::optional<HashLine> read =
                NamedLine(line.sliced(1, space - 1), true, DigestKind::CRC32, line.sliced(space + 1), source, bLower))
            return read;
    }
    return NamedLine(line.first(space), false, DigestKind::CRC32, line.sliced(space + 1), source, bLower);
}

} // namespace

ChecksumSource ChecksumSourceOf(const QString& hashFilePath)
{
    const QFileInfo info(hashFilePath);
    ChecksumSource source{info.absolutePath(), std::nullopt, false, false};
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("sfv"), Qt::CaseInsensitive) == 0) {
        source.kind = DigestKind::CRC32;
        source.sfv = true;
        return source;
    }
    const QString name = info.fileName();
    QStringView named = suffix;
    if (named.isEmpty() && name.endsWith(QLatin1String("SUMS"), Qt::CaseInsensitive))
        named = QStringView(name).chopped(4);
    source.kind = KindNamed(named);
    // Digest names carry digits ("B2", "SHA224"); ".txt" or "CHECKSUMS" name no kind.
    source.otherKind = !source.kind && std::any_of(named.begin(), named.end(), [](QChar c) { return c.isDigit(); });
    return source;
}

std::optional<HashLine> ReadChecksumLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
        return std::nullopt;
    if (source.sfv) {
        if (std::optional<HashLine> read = ReadSfvLine(line, source, bLower))
            return read;
    }
    if (std::optional<HashLine> read = ReadTagLine(line, source, bLower))
        return read;
    if (std::optional<HashLine> read = ReadGnuLine(line, source, bLower))
        return read;
    if (!line.contains(u"  ")) {
        if (std::optional<HashLine> read = ReadSfvLine(line, source, bLower))
            return read;
    }
    return ReadHashLine(line, bLower);
}
