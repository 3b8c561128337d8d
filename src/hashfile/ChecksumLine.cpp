#include "hashfile/ChecksumLine.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString KindName(const DigestKindInfo& info) { return QString::fromLatin1(info.name.data(), qsizetype(info.name.size())); }

std::optional<DigestKind> KindNamed(QStringView name)
{
    for (const DigestKindInfo& info : DigestKinds) {
        if (name.compare(KindName(info), Qt::CaseInsensitive) == 0)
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

QString Resolved(QStringView name, const ChecksumSource& source)
{
    if (name.startsWith(u'/'))
        return name.toString();
    while (name.startsWith(u"./"))
        name = name.sliced(2);
    QString path = source.folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path += name;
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

std::optional<HashLine> ReadTagLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    // The name is greedy: only the last ") = " ends it.
    static const QRegularExpression form(QStringLiteral(R"(^(\\?)([A-Za-z0-9-]+) *\((.*)\) = ([0-9A-Fa-f]+)$)"));
    if (!line.contains(u") = "))
        return std::nullopt;
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return NamedLine(match.capturedView(3), !match.capturedView(1).isEmpty(), KindNamed(match.capturedView(2)),
                     match.capturedView(4), source, bLower);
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
        kind = KindOfLength(digits);
    return NamedLine(line.sliced(end + 2), escaped, kind, line.sliced(start, digits), source, bLower);
}

std::optional<HashLine> ReadSfvLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    constexpr qsizetype CrcDigits = 8;
    const qsizetype space = line.size() - CrcDigits - 1;
    if (space < 1 || line[space] != u' ' || HexDigitsAt(line, space + 1) != CrcDigits)
        return std::nullopt;
    return NamedLine(line.first(space), false, DigestKind::CRC32, line.sliced(space + 1), source, bLower);
}

} // namespace

ChecksumSource ChecksumSourceOf(const QString& hashFilePath)
{
    const QFileInfo info(hashFilePath);
    ChecksumSource source{info.absolutePath(), std::nullopt, false};
    const QString suffix = info.suffix();
    const QString name = info.fileName();
    if (suffix.compare(QLatin1String("sfv"), Qt::CaseInsensitive) == 0) {
        source.kind = DigestKind::CRC32;
        source.sfv = true;
    } else if (std::optional<DigestKind> kind = KindNamed(suffix)) {
        source.kind = kind;
    } else if (name.endsWith(QLatin1String("SUMS"), Qt::CaseInsensitive)) {
        source.kind = KindNamed(QStringView(name).chopped(4));
    }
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
