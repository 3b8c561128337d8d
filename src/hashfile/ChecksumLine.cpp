#include "hashfile/ChecksumLine.h"

#include "hashfile/NameEscape.h"
#include "platform/posix/PathCodec.h"

#include <QFileInfo>
#include <algorithm>

namespace {

bool SameName(QStringView text, std::string_view name)
{
    return !name.empty() &&
           text.compare(QLatin1StringView(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<DigestKind> KindOfName(QStringView name)
{
    // OpenSSL writes "SHA2-256", rhash's option names are "SHA-256".
    QString plain = name.toString();
    if (plain.startsWith(QLatin1String("SHA2-"), Qt::CaseInsensitive))
        plain.remove(3, 2);
    else if (plain.startsWith(QLatin1String("SHA-"), Qt::CaseInsensitive))
        plain.remove(3, 1);
    for (const DigestKindInfo& info : DigestKinds) {
        if (SameName(plain, info.name) || SameName(plain, info.tag) || SameName(plain, info.alias) ||
            SameName(plain, info.extension))
            return info.kind;
    }
    return std::nullopt;
}

namespace {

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
    std::optional<QString> folder = platform::RealPath(path.first(slash));
    if (!folder)
        return path;
    QString settled = *std::move(folder);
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

// A line of one file and at most one digest: of a kind of the program's, or
// of another kind, named.
std::optional<ChecksumEntry> NamedLine(QStringView name, bool bEscaped, std::optional<DigestKind> kind,
                                       const QString& otherKind, QStringView value, const ChecksumSource& source,
                                       bool bLower)
{
    std::optional<QString> plain = bEscaped ? UnescapedName(name) : name.toString();
    if (!plain || plain->isEmpty())
        return std::nullopt;
    ChecksumEntry entry;
    entry.line.path = Resolved(*plain, source);
    entry.name = *plain;
    if (kind)
        entry.line.digests[IndexOf(*kind)] = bLower ? value.toString().toLower() : value.toString().toUpper();
    else
        entry.otherKind = otherKind;
    return entry;
}

bool IsAsciiLetterOrDigit(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }

// "SHA3-256", OpenSSL's "SHA2-512/256".
bool IsTagChar(QChar c) { return IsAsciiLetterOrDigit(c) || c == u'-' || c == u'/'; }

// `KIND (name) = hex`, or OpenSSL's `KIND(name)= hex`. Parsed by hand: a
// regular expression refuses the lone surrogates that stand for bytes of a
// name that are not UTF-8.
std::optional<ChecksumEntry> ReadTagLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    const bool escaped = line.startsWith(u'\\');
    const qsizetype start = escaped ? 1 : 0;
    // Only the last ") = " ends the name, which may hold one too.
    qsizetype nameEnd = line.lastIndexOf(u") = ");
    qsizetype valueStart = nameEnd + 4;
    if (nameEnd < 0) {
        nameEnd = line.lastIndexOf(u")= ");
        valueStart = nameEnd + 3;
    }
    const qsizetype open = line.indexOf(u'(', start);
    if (nameEnd < 0 || open < 0 || open > nameEnd)
        return std::nullopt;
    const QStringView value = line.sliced(valueStart);
    qsizetype tagEnd = open;
    while (tagEnd > start && line[tagEnd - 1] == u' ')
        --tagEnd;
    const QStringView tag = line.sliced(start, tagEnd - start);
    if (tag.isEmpty() || !std::all_of(tag.begin(), tag.end(), IsTagChar) || value.isEmpty())
        return std::nullopt;
    // The program's kinds in hex of their length; others also in base32 (rhash's TTH, AICH).
    const std::optional<DigestKind> kind = KindOfName(tag);
    // A "/" belongs to a kind's name ("SHA2-512/256"), not to another text:
    // "dir/f(1)= 0BADCAFE" is an SFV line.
    if (!kind && tag.contains(u'/'))
        return std::nullopt;
    const bool valueFits = kind ? HexDigitsAt(value, 0) == value.size() && value.size() == 2 * InfoOf(*kind).digestBytes
                                : std::all_of(value.begin(), value.end(), IsAsciiLetterOrDigit);
    if (!valueFits)
        return std::nullopt;
    return NamedLine(line.sliced(open + 1, nameEnd - open - 1), escaped, kind, tag.toString(), value, source, bLower);
}

std::optional<ChecksumEntry> ReadGnuLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    const bool escaped = line.startsWith(u'\\');
    const qsizetype start = escaped ? 1 : 0;
    // The program's own MD5 form writes "*" for a digest it could not obtain.
    if (line.sliced(start).startsWith(u"*  "))
        return NamedLine(line.sliced(start + 3), escaped, source.kind.value_or(DigestKind::MD5), {}, u"*", source,
                         bLower);
    const qsizetype digits = HexDigitsAt(line, start);
    const qsizetype end = start + digits;
    if (digits == 0 || end + 2 > line.size() || line[end] != u' ')
        return std::nullopt;
    // Two spaces, " *" (binary) or, as BSD `md5 -r` writes, one space.
    const qsizetype nameStart = line[end + 1] == u' ' || line[end + 1] == u'*' ? end + 2 : end + 1;
    std::optional<DigestKind> kind = source.kind;
    QString otherKind = source.otherKind;
    if (!kind || digits != 2 * InfoOf(*kind).digestBytes)
        kind = otherKind.isEmpty() ? KindOfLength(digits) : std::nullopt;
    // A CRC32 is no GNU line: eight digits and a name are SFV's business.
    if ((!kind && otherKind.isEmpty()) || kind == DigestKind::CRC32)
        return std::nullopt;
    return NamedLine(line.sliced(nameStart), escaped, kind, otherKind, line.sliced(start, digits), source, bLower);
}

std::optional<ChecksumEntry> ReadSfvLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    constexpr qsizetype CrcDigits = 8;
    const qsizetype space = line.size() - CrcDigits - 1;
    if (space < 1 || line[space] != u' ' || HexDigitsAt(line, space + 1) != CrcDigits)
        return std::nullopt;
    // RHash reads a name with a leading "\" and escapes as in the GNU form.
    if (line.startsWith(u'\\') && space > 1) {
        if (std::optional<ChecksumEntry> read = NamedLine(line.sliced(1, space - 1), true, DigestKind::CRC32, {},
                                                          line.sliced(space + 1), source, bLower))
            return read;
    }
    return NamedLine(line.first(space), false, DigestKind::CRC32, {}, line.sliced(space + 1), source, bLower);
}

// The labelled form counts only with a field of one of the program's kinds:
// any other text may hold two spaces in a row.
std::optional<ChecksumEntry> ReadLabelledLine(QStringView line, bool bLower)
{
    std::optional<HashLine> read = ReadHashLine(line, bLower);
    if (!read || std::none_of(read->digests.begin(), read->digests.end(),
                              [](const std::optional<QString>& digest) { return digest.has_value(); }))
        return std::nullopt;
    QString name = read->path;
    return ChecksumEntry{std::move(*read), {}, std::move(name)};
}

QStringView WithoutLeadingBlanks(QStringView line)
{
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    return line.sliced(start);
}

// The name of a kind the program does not compute, as a file name gives it.
QString OtherKindNamed(QStringView named)
{
    if (named.compare(u"b2s", Qt::CaseInsensitive) == 0)
        return QStringLiteral("BLAKE2s");
    return named.toString().toUpper();
}

// A file named for a family whose length varies (b2sum's "B2SUMS" holds
// BLAKE2b of any length `-l` asked for): a value of another length is of that
// family, not of the kind its length would give.
QString FamilyOf(DigestKind kind)
{
    const DigestKindInfo& info = InfoOf(kind);
    return info.tag == info.name ? QString() : KindText(info.tag);
}

} // namespace

ChecksumSource ChecksumSourceOf(const QString& hashFilePath)
{
    const QFileInfo info(hashFilePath);
    ChecksumSource source{info.absolutePath(), std::nullopt, false, {}};
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("sfv"), Qt::CaseInsensitive) == 0) {
        source.kind = DigestKind::CRC32;
        source.sfv = true;
        return source;
    }
    const QString name = info.fileName();
    QStringView named = suffix;
    // "SHA256SUMS", "sha256sums", and ".sha256sum" as well as ".sha256".
    if (named.isEmpty() && name.endsWith(QLatin1String("SUMS"), Qt::CaseInsensitive))
        named = QStringView(name).chopped(4);
    else if (named.endsWith(u"sum", Qt::CaseInsensitive) && named.size() > 3)
        named = named.chopped(3);
    source.kind = KindOfName(named);
    if (source.kind)
        source.otherKind = FamilyOf(*source.kind);
    // Digest names carry digits ("B2", "SHA224"); ".txt" or "CHECKSUMS" name no kind.
    if (!source.kind && std::any_of(named.begin(), named.end(), [](QChar c) { return c.isDigit(); }))
        source.otherKind = OtherKindNamed(named);
    return source;
}

std::optional<ChecksumEntry> ReadChecksumLine(QStringView line, const ChecksumSource& source, bool bLower)
{
    const QStringView text = WithoutLeadingBlanks(line);
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return std::nullopt;
    if (source.sfv) {
        if (std::optional<ChecksumEntry> read = ReadSfvLine(text, source, bLower))
            return read;
    }
    if (std::optional<ChecksumEntry> read = ReadTagLine(text, source, bLower))
        return read;
    if (std::optional<ChecksumEntry> read = ReadGnuLine(text, source, bLower))
        return read;
    if (!text.contains(u"  ")) {
        if (std::optional<ChecksumEntry> read = ReadSfvLine(text, source, bLower))
            return read;
    }
    return ReadLabelledLine(line, bLower);
}
