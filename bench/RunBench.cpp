// A calculation run of the main window, started as from the command line,
// against md5sum over the same files, and the program's peak memory.

#include "BenchSupport.h"
#include "list/RunState.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int SmallFiles = 100000;
constexpr int SmallFilesPerFolder = 1000;
constexpr int BigFiles = 10;
constexpr qint64 BigFileBytes = 100 * MiB;

bool MakeSmallFiles(const QString& root)
{
    for (int i = 0; i < SmallFiles; ++i) {
        const QString folder = QStringLiteral("%1/%2").arg(root).arg(i / SmallFilesPerFolder, 3, 10, QLatin1Char('0'));
        if (i % SmallFilesPerFolder == 0 && !QDir().mkpath(folder))
            return false;
        // 1 to 8 KiB, so that the files are not all alike.
        if (!MakeFile(QStringLiteral("%1/f%2.bin").arg(folder).arg(i), 1024 * (1 + i % 8)))
            return false;
    }
    return true;
}

bool MakeBigFiles(const QString& root)
{
    if (!QDir().mkpath(root))
        return false;
    for (int i = 0; i < BigFiles; ++i) {
        if (!MakeFile(QStringLiteral("%1/big%2.bin").arg(root).arg(i), BigFileBytes))
            return false;
    }
    return true;
}

// One run over the folder in a fresh window, MD5 only, as `tallyfern <folder>` does.
double ProgramRun(const QString& folder)
{
    DigestSelection = {};
    DigestSelection[0] = true;
    auto window = std::make_unique<frm_Main>();
    window->InitSet();
    window->show();
    QElapsedTimer timer;
    timer.start();
    window->OpenCmdline({folder});
    return timer.nsecsElapsed() / 1e9;
}

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void Compare(const char* what, const QString& folder, int repetitions)
{
    const QStringList md5sum{"-c", QStringLiteral("find '%1' -type f -exec md5sum {} + > /dev/null").arg(folder)};
    const double tool = MedianSeconds(repetitions, [&] { RunTool("sh", md5sum); });
    const double program = MedianSeconds(repetitions, [&] { ProgramRun(folder); });
    std::printf("%-28s Tallyfern %7.2f s   md5sum %7.2f s   ratio %.2f\n", what, program, tool, program / tool);
}

} // namespace

int RunBench(const QString& folder, int repetitions)
{
    QTemporaryDir work(WorkDirTemplate(folder));
    const QString small = work.filePath("small");
    const QString big = work.filePath("big");
    std::printf("Writing %d small files and %d files of 100 MiB in %s ...\n", SmallFiles, BigFiles,
                qPrintable(work.path()));
    if (!work.isValid() || !MakeSmallFiles(small) || !MakeBigFiles(big)) {
        std::fprintf(stderr, "Cannot write the work files in %s\n", qPrintable(work.path()));
        return 1;
    }
    RunTool("sh", {"-c", QStringLiteral("find '%1' -type f -exec cat {} + > /dev/null").arg(work.path())});
    std::printf("Median of %d runs each, MD5 only, files page-cached:\n", repetitions);
    Compare("100,000 small files:", small, repetitions);
    std::printf("Peak memory of the benchmark process, 100,000 rows listed: %.0f MiB\n", PeakMemoryMiB());
    Compare("10 files of 100 MiB:", big, repetitions);
    return 0;
}
