/*
 * Turns what a check found for a row into a verdict, counts verdicts in a CheckTally and writes
 * the closing summary from those counts. UncheckedKinds supplies the kinds a line carries that
 * cannot be compared.
 */
#include "list/CheckSummary.h"

#include "list/HashChange.h"
#include "platform/posix/mod_Main.h"

#include <QStringList>

QString UncheckedKinds(const ChecksumEntry& entry)
{
    QStringList kinds;
    for (const DigestKindInfo& info : DigestKinds) {
        const std::optional<QString>& digest = entry.line.digests[IndexOf(info.kind)];
        // A kind absent from the line is an empty optional and skipped; a value present but not
        // hex of the kind's length, such as "*", is listed.
        if (digest && !HashChange::IsDigestOf(*digest, info.kind))
            kinds << KindText(info.name);
    }
    if (!entry.otherKind.isEmpty())
        kinds << entry.otherKind;
    return kinds.join(QStringLiteral(", "));
}

CheckVerdict VerdictOf(bool bMissing, bool bFailedRead, bool bChanged, bool bUnchecked)
{
    if (bMissing)
        return CheckVerdict::Missing;
    if (bFailedRead)
        return CheckVerdict::Unreadable;
    if (bChanged)
        return CheckVerdict::Changed;
    return bUnchecked ? CheckVerdict::NotChecked : CheckVerdict::Matched;
}

void CheckTally::Add(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Matched: ++matched; break;
    case CheckVerdict::Changed: ++changed; break;
    case CheckVerdict::Missing: ++missing; break;
    case CheckVerdict::Unreadable: ++unreadable; break;
    case CheckVerdict::NotChecked: ++notChecked; break;
    }
}

QString CheckSummaryText(const CheckTally& tally, bool bStopped)
{
    using mod_Main::FormatCount;
    QString text;
    // A stopped check says so first; zero files never reads as all matching and gives "0 of 0
    // files match."
    if (bStopped)
        text = QStringLiteral("Check stopped.");
    else if (tally.Files() > 0 && tally.Files() == tally.matched)
        text = QStringLiteral("All %1 files match.").arg(FormatCount(tally.Files()));
    else
        text = QStringLiteral("%1 of %2 files match.").arg(FormatCount(tally.matched), FormatCount(tally.Files()));
    const std::pair<const char*, qint64> lines[] = {
        {"Matched", tally.matched},       {"Changed", tally.changed},         {"Missing", tally.missing},
        {"Unreadable", tally.unreadable}, {"Not Checked", tally.notChecked}, {"Lines Skipped", tally.skippedLines},
    };
    // Each count adds a line such as "\nChanged-> 3", zero counts included.
    for (const auto& [caption, count] : lines)
        text += QStringLiteral("\n%1-> %2").arg(QLatin1String(caption), FormatCount(count));
    return text;
}
