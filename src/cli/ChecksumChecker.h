#pragma once

#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "hashfile/ChecksumLine.h"
#include "hashfile/HashFileReader.h"
#include "list/CheckSummary.h"
#include "list/RunTarget.h"

#include <optional>
#include <vector>

// tallyfern-cli --check: each hash or checksum file is read as the window's
// Check Hash reads it, the files it lists are computed in one run (read ahead,
// each file once per line) and each line's verdict is the window's. Files are
// named as the lines name them, as the checking tools print them. The lines
// are read a round at a time, so that a long list is never held whole. One line
// a file goes to standard output in coreutils' words, the summary to standard
// error.
class ChecksumChecker final : public RunTarget {
public:
    explicit ChecksumChecker(const CliOptions& options);

    // 0 when every file listed was compared and matched and no line was passed
    // over, 1 otherwise, 2 when a checksum file could not be read.
    int Run();

    DigestKindSet RunKinds() const override { return m_kinds; }
    void AddHash_File(const QString&, const mod_Hash::FileHashes&) override {}
    void RecalcRow(int row, const mod_Hash::FileHashes& hashes) override;
    QStringList RowPaths(int from) const override;
    void Yield() override;

private:
    // False when the file could not be read.
    bool Check(const QString& listPath);
    void Report(const ChecksumEntry& entry, CheckVerdict verdict, const QString& reason, const QString& unchecked);

    const CliOptions& m_options;
    CliProgress m_progress;
    // The run asks for its rows through a const call; here asking for a round
    // reads it from the file, so the reading state may change there.
    mutable std::optional<HashFileReader> m_reader;
    mutable LineReader::Status m_status = LineReader::Status::End;
    // The round of lines in work, the first of them line m_offset + 1 of the file's usable lines.
    mutable std::vector<ChecksumEntry> m_entries;
    mutable qsizetype m_offset = 0;
    mutable DigestKindSet m_kinds; // those the round's lines can be compared by
    CheckTally m_tally;
    qint64 m_done = 0;
    QString m_current;
};
