#include "hashfile/HashLine.h"

#include "hashfile/NameEscape.h"

namespace {

constexpr QStringView FieldSeparator = u"  ";
constexpr QStringView LabelEnd = u"->";
constexpr QChar EscapeMark = u'\\';

std::optional<DigestKind> KindOfLabel(const QString& label)
{
    for (const DigestKindInfo& info : DigestKinds) {
        if (label.compare(QLatin1StringView(info.name.data(), info.name.size()), Qt::CaseInsensitive) == 0)
            return info.kind;
    }
    return std::nullopt;
}

void ReadField(QStringView field, bool bLower, HashLine& result)
{
    const qsizetype labelEnd = field.indexOf(LabelEnd);
    if (labelEnd < 0)
        return;
    const std::optional<DigestKind> kind = KindOfLabel(field.first(labelEnd).toString().toUpper());
    if (!kind)
        return;
    const QStringView value = field.sliced(labelEnd + LabelEnd.size());
    result.digests[IndexOf(*kind)] = bLower ? value.toString().toLower() : value.toString().toUpper();
}

HashLine ReadFields(QStringView line, bool bLower)
{
    HashLine result;
    // Fields are looked at one by one, never gathered: a long line of spaces
    // holds millions of empty fields.
    std::optional<QStringView> previous;
    for (const QStringView field : line.tokenize(FieldSeparator)) {
        if (previous)
            ReadField(*previous, bLower, result);
        if (field.startsWith(u'/')) {
            previous = line.sliced(field.data() - line.data());
            break;
        }
        previous = field;
    }
    result.path = previous->toString();
    return result;
}

// The head of a line, then the name: on a line marked with a leading "\" when
// the name needs escapes.
QString WithName(const QString& head, QStringView name, QStringView tail = {})
{
    QString line;
    if (NeedsEscape(name))
        line = EscapeMark + head + EscapedName(name);
    else
        line = head + name.toString();
    line += tail;
    return line;
}

// A name that a checking tool would misread where it stands goes through
// "./": a lone "-" is the tools' standard input, RHash drops the blanks that
// start a name, and ";" or "#" at the start of a line opens a comment.
QString Guarded(const QString& name, QStringView misreadStarts)
{
    if (name == u"-" || (!name.isEmpty() && misreadStarts.contains(name.front())))
        return QStringLiteral("./") + name;
    return name;
}

} // namespace

std::optional<HashLine> ReadHashLine(QStringView line, bool bLower)
{
    if (!line.contains(FieldSeparator))
        return std::nullopt;
    if (line.startsWith(EscapeMark)) {
        HashLine marked = ReadFields(line.sliced(1), bLower);
        if (std::optional<QString> path = UnescapedName(marked.path)) {
            marked.path = *path;
            return marked;
        }
    }
    return ReadFields(line, bLower);
}

QString LabelledHashLine(const std::array<std::optional<QString>, DigestKindCount>& digests, const QString& path)
{
    QString head;
    for (const DigestKindInfo& info : DigestKinds) {
        if (const std::optional<QString>& digest = digests[IndexOf(info.kind)]) {
            head += QLatin1StringView(info.name.data(), info.name.size());
            head += LabelEnd;
            head += *digest;
            head += FieldSeparator;
        }
    }
    return WithName(head, path);
}

QString GnuHashLine(const QString& digest, const QString& name)
{
    return WithName(digest + FieldSeparator.toString(), Guarded(name, u" \t"));
}

QString TagHashLine(DigestKind kind, const QString& digest, const QString& name)
{
    return WithName(KindText(InfoOf(kind).tag) + QStringLiteral(" ("), name, QString(QStringLiteral(") = ") + digest));
}

QString SfvHashLine(const QString& name, const QString& crc32)
{
    return WithName({}, Guarded(name, u" \t;#"), QString(QLatin1Char(' ') + crc32));
}
