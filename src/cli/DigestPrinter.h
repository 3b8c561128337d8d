#pragma once

#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "list/RunTarget.h"

// tallyfern-cli without --check: the run hands each file over as the window's
// run would, and its line goes to standard output in the form asked for; a
// file that cannot be read is named on standard error with the reason.
class DigestPrinter final : public RunTarget {
public:
    explicit DigestPrinter(const CliOptions& options);

    // Every path in order: runs of files read ahead together, folders walked
    // (their subfolders too with -r). The exit status: 0 when every file was
    // read, 1 otherwise.
    int Run();

    DigestKindSet RunKinds() const override { return m_options.kinds; }
    void AddHash_File(const QString& path, const mod_Hash::FileHashes& hashes) override;
    void RecalcRow(int, const mod_Hash::FileHashes&) override {}
    QStringList RowPaths(int) const override { return {}; }
    void Yield() override;

private:
    void PrintDigests(const QString& path, const mod_Hash::FileHashes& hashes);

    const CliOptions& m_options;
    CliProgress m_progress;
    qint64 m_files = 0;
    QString m_current;
    bool m_failed = false;
};
