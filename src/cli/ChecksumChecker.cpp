#include "cli/ChecksumChecker.h"

#include "digest/Hasher.h"
#include "hashfile/NameEscape.h"
#include "list/CalcRun.h"
#include "list/HashChange.h"
#include "platform/posix/FileFacts.h"

namespace {

// A name as coreutils prints it: a line with a backslash, a line feed or a
// carriage return in its name starts with "\" and escapes them.
QString CheckedLine(const QString& name, const QString& outcome)
{
    if (NeedsEscape(name))
        return QLatin1Char('\\') + EscapedName(name) + QStringLiteral(": ") + outcome;
    return name + QStringLiteral(": ") + outcome;
}

// The line's digest of the kind, when it holds one of the kind's length; else nullptr.
const QString* HeldDigest(const ChecksumEntry& entry, const DigestKindInfo& info)
{
    const std::optional<QString>& digest = entry.line.digests[IndexOf(info.kind)];
    return digest && HashChange::IsDigestOf(*digest, info.kind) ? &*digest : nullptr;
}

// The kinds the line holds a digest of that cannot be computed here, and why:
// they are not checked, and the reasons go to standard error.
struct UnavailableHeld {
    QStringList names;
    QStringList reasons;
};

UnavailableHeld UnavailableKindsOf(const ChecksumEntry& entry)
{
    UnavailableHeld held;
    for (const DigestKindInfo& info : DigestKinds) {
        const QString reason = HeldDigest(entry, info) ? UnavailableReason(info.kind) : QString();
        if (!reason.isEmpty()) {
            held.names << KindText(info.name);
            held.reasons << KindText(info.name) + QStringLiteral(": ") + reason;
        }
    }
    return held;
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
    m_reader.emplace();
    if (!m_reader->Open(listPath)) {
        Complain(listPath, m_reader->ErrorText());
        return false;
    }
    m_status = LineReader::Status::Line;
    m_entries.clear();
    m_offset = 0;
    CalcRun(*this, CalcRun::Stop::Ignored).Restart(1);
    m_tally.skippedLines += m_reader->SkippedLines();
    if (m_status == LineReader::Status::Failed) {
        Complain(listPath, m_reader->ErrorText());
        return false;
    }
    return true;
}

// The next round of lines: the run asks for it once the round before is done.
QStringList ChecksumChecker::RowPaths(int from) const
{
    constexpr int RoundRows = 65536;
    m_offset = from - 1;
    m_entries.clear();
    m_kinds.reset();
    QStringList paths;
    ChecksumEntry entry;
    while (paths.size() < RoundRows && m_status == LineReader::Status::Line &&
           (m_status = m_reader->Next(entry, true)) == LineReader::Status::Line) {
        for (const DigestKindInfo& info : DigestKinds) {
            if (HeldDigest(entry, info) && UnavailableReason(info.kind).isEmpty())
                m_kinds.set(IndexOf(info.kind));
        }
        paths << entry.line.path;
        m_entries.push_back(std::move(entry));
    }
    return paths;
}

// The verdict as the window's Check Hash gives it to a row.
void ChecksumChecker::RecalcRow(int row, const mod_Hash::FileHashes& hashes)
{
    const ChecksumEntry& entry = m_entries[row - 1 - m_offset];
    const UnavailableHeld unavailable = UnavailableKindsOf(entry);
    QStringList uncheckedKinds = unavailable.names;
    if (const QString other = UncheckedKinds(entry); !other.isEmpty())
        uncheckedKinds.prepend(other);
    const QString unchecked = uncheckedKinds.join(QStringLiteral(", "));
    std::array<QString, DigestKindCount> held;
    for (const DigestKindInfo& info : DigestKinds) {
        if (const QString* digest = HeldDigest(entry, info))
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
    QString reason = hashes.error;
    if (missing && !failedRead)
        reason = QStringLiteral("No such file or directory");
    else if (verdict == CheckVerdict::NotChecked)
        reason = unavailable.reasons.join(QStringLiteral("; "));
    Report(entry, verdict, reason, unchecked);
}

void ChecksumChecker::Report(const ChecksumEntry& entry, CheckVerdict verdict, const QString& reason,
                             const QString& unchecked)
{
    if (m_options.status || (verdict == CheckVerdict::Matched && m_options.quiet))
        return;
    const QString& name = entry.name;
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
        if (!reason.isEmpty()) {
            std::fflush(stdout);
            Complain(name, reason);
        }
        PrintLine(stdout, CheckedLine(name, QStringLiteral("Not Checked: ") + unchecked));
        break;
    }
}

void ChecksumChecker::Yield() { m_progress.Show(m_done, m_current); }
