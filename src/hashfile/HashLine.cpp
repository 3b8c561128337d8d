#include "hashfile/HashLine.h"

#include "list/mod_Main.h"

namespace {

constexpr QStringView FieldSeparator = u"  ";
constexpr QStringView LabelEnd = u"->";

std::optional<DigestKind> KindOfLabel(const QString& label)
{
    for (const DigestKindInfo& info : DigestKinds) {
        if (label == QLatin1StringView(info.name.data(), info.name.size()))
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

} // namespace

std::optional<HashLine> ReadHashLine(QStringView line, bool bLower)
{
    if (!line.contains(FieldSeparator))
        return std::nullopt;
    HashLine result;
    // Fields are looked at one by one, never gathered: a long line of spaces
    // holds millions of empty fields.
    std::optional<QStringView> previous;
    for (const QStringView field : line.tokenize(FieldSeparator)) {
        if (previous)
            ReadField(*previous, bLower, result);
        previous = field;
    }
    result.path = previous->toString();
    return result;
}

QString LabelledHashLine(const std::array<std::optional<QString>, DigestKindCount>& digests, const QString& path)
{
    QString line;
    for (const DigestKindInfo& info : DigestKinds) {
        if (const std::optional<QString>& digest = digests[IndexOf(info.kind)]) {
            line += QLatin1StringView(info.name.data(), info.name.size());
            line += LabelEnd;
            line += *digest;
            line += FieldSeparator;
        }
    }
    return line + path;
}

QString Md5HashLine(const QString& md5, const QString& path)
{
    QString line = md5;
    line += FieldSeparator;
    return line + mod_Main::GetFileName(path);
}
