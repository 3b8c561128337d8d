/*
 * Compares a row's held digests with freshly computed ones and builds the row's result text.
 * IsDigestOf checks a text's length and hex digits against the kind's digest size. ChangedText
 * names the kinds that differ, skipping empty or "*" cells. ResultText joins the error, change and
 * unchecked texts.
 */
#include "list/HashChange.h"

#include <QStringList>
#include <algorithm>

namespace HashChange {

namespace {

bool IsDigest(const QString& text) { return !text.isEmpty() && text != QLatin1String("*"); }

} // namespace

bool IsDigestOf(const QString& text, DigestKind kind)
{
    const auto hex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    // For a kind of 16 digest bytes the text must be exactly 32 hex digits, in either letter case.
    return text.size() == 2 * InfoOf(kind).digestBytes && std::all_of(text.begin(), text.end(), hex);
}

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

QString ResultText(const QString& errorText, const QString& changedText, const QString& uncheckedKinds)
{
    QString text = errorText;
    if (!changedText.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + changedText;
    if (!uncheckedKinds.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("Not Checked: ") + uncheckedKinds;
    return text.isEmpty() ? QStringLiteral("*") : text;
}

} // namespace HashChange
