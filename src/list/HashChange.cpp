#include "list/HashChange.h"

#include <QStringList>

namespace HashChange {

namespace {

bool IsDigest(const QString& text) { return !text.isEmpty() && text != QLatin1String("*"); }

} // namespace

QString ChangedText(const std::array<QString, DigestKindCount>& held,
                    const std::array<QString, DigestKindCount>& fresh)
{
    QStringList kinds;
    for (const DigestKindInfo& info : DigestKinds) {
        const QString& before = held[IndexOf(info.kind)];
        const QString& after = fresh[IndexOf(info.kind)];
        if (IsDigest(before) && IsDigest(after) && before.compare(after, Qt::CaseInsensitive) != 0)
            kinds << QString::fromLatin1(info.name.data(), qsizetype(info.name.size()));
    }
    return kinds.isEmpty() ? QString() : QStringLiteral("Hash Changed: ") + kinds.join(QStringLiteral(", "));
}

QString ResultText(const QString& errorText, const QString& changedText)
{
    if (errorText.isEmpty())
        return changedText.isEmpty() ? QStringLiteral("*") : changedText;
    return changedText.isEmpty() ? errorText : errorText + QLatin1Char(' ') + changedText;
}

} // namespace HashChange
