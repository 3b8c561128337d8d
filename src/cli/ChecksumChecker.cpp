#include "cli/ChecksumChecker.h"

#include "hashfile/HashFileReader.h"
#include "hashfile/NameEscape.h"
#include "list/CalcRun.h"
#include "list/HashChange.h"
#include "platform/FileFacts.h"

namespace {

// A name as coreutils prints it: a line with a backslash, a line feed or a
// carriage return in its name starts with "\" and escapes them.
QString CheckedLine(const QString& name, const QString& outcome)
{
    if (NeedsEscape(name))
        return QLatin1Char('\\') + EscapedName(name) + QStringLiteral(": ") + outcome;
    return name + QStringLiteral(": ") + outcome;
}

} // namespace

ChecksumChecker::ChecksumChecker(const CliOptions& options) : m_options(options) {}

int ChecksumChecker::Run()
{
    bool unreadable = false;
    for (const QString& list : m_options.paths)
        unreadable = !Check(list) || unreadable;
    m_progress.Clear();
    std::fflush(stdout);
    const bool clean = m_tally.AllMatched() && m_tally.Files() > 0;
    if (!m_options.status && (!clean || !m_options.quiet))
        PrintLine(stderr, CheckSummaryText(m_tally, false));
    if (unreadable)
        return 2;
    return clean ? 0 : 1;
}

bool ChecksumChecker::Check(const QString& listPath)
{
    HashFileReader reader;
    if (!reader.Open(listPath)) {
        Complain(listPath, reader.ErrorText());
        return false;
    }
    m_entries.clear();
    m_kinds.reset();
    ChecksumEntry entry;
    LineReader::Status status;
    while ((status = reader.Next(entry, true)) == LineReader::Status::Line) {
        for (const DigestKindInfo& info : DigestKinds) {
            const std::optional<QString>& digest = entry.line.digests[IndexOf(info.kind)];
            if (digest && HashChange::IsDigestOf(*digest, info.kind))
                m_kinds.set(IndexOf(info.kind));
        }
        m_entries.push_back(entry);
    }
    m_tally.skippedLines += reader.SkippedLines();
    if (status == LineReader::Status::Failed) {
        Complain(listPath, reader.ErrorText());
        return false;
    }
    CalcRun(*this, CalcRun::Stop::Ignored).Restart(1);
    return true;
}

QStringList ChecksumChecker::RowPaths(int from) const
{
    constexpr int RoundRows = 65536;
    QStringList paths;
    for (qsizetype i = from - 1; i < qsizetype(m_entries.size()) && i < from - 1 + RoundRows; ++i)
        paths << m_entries[i].line.path;
    return paths;
}

// The verdict as the window's Check Hash gives it to a row.
void ChecksumChecker::RecalcRow(int row, const mod_Hash::FileHashes& hashes)
{
    const ChecksumEntry& entry = m_entries[row - 1];
    const QString unchecked = UncheckedKinds(entry);
    std::array<QString, DigestKindCount> held;
    for (const DigestKindInfo& info : DigestKinds) {
        const std::optional<QString>& digest = entry.line.digests[IndexOf(info.kind)];
        if (digest && HashChange::IsDigestOf(*digest, info.kind))
            held[IndexOf(info.kind)] = *digest;
    }
    const bool changed = !HashChange::ChangedText(held, hashes.texts).isEmpty();
    const bool failedRead = !hashes.error.isEmpty();
    // A line with nothing to compare reads no file; whether the file is there still counts.
    const bool missing =
        (failedRead || m_kinds.none()) && platform::QueryPath(entry.line.path).type == platform::FileType::Missing;
    const CheckVerdict verdict = VerdictOf(missing, failedRead, changed, !unchecked.isEmpty());
    ++m_done;
    m_current = entry.line.path;
    if (verdict == CheckVerdict::Missing && m_options.ignoreMissing)
        return;
    m_tally.Add(verdict);
    Report(entry, verdict, missing && !failedRead ? QStringLiteral("No such file or directory") : hashes.error,
           unchecked);
}

void ChecksumChecker::Report(const ChecksumEntry& entry, CheckVerdict verdict, const QString& reason,
                             const QString& unchecked)
{
    if (m_options.status || (verdict == CheckVerdict::Matched && m_options.quiet))
        return;
    const QString& name = entry.line.path;
    m_progress.Clear();
    switch (verdict) {
    case CheckVerdict::Matched: PrintLine(stdout, CheckedLine(name, QStringLiteral("OK"))); break;
    case CheckVerdict::Changed: PrintLine(stdout, CheckedLine(name, QStringLiteral("FAILED"))); break;
    case CheckVerdict::Missing:
    case CheckVerdict::Unreadable:
        std::fflush(stdout);
        Complain(name, reason);
        PrintLine(stdout, CheckedLine(name, QStringLiteral("FAILED open or read")));
        break;
    case CheckVerdict::NotChecked:
        PrintLine(stdout, CheckedLine(name, QStringLiteral("Not Checked: ") + unchecked));
        break;
    }
}

void ChecksumChecker::Yield() { m_progress.Show(m_done, m_current); }
