// Calculation runs of the main window, started as from the command line,
// against md5sum and rhash over the same files, with the window's longest
// pause between two timer ticks beside the machine's own, and the program's
// peak memory.

#include "BenchSupport.h"
#include "PauseMeter.h"
#include "digest/DigestKinds.h"
#include "list/RunState.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int SmallFiles = 100000;
constexpr int SmallFilesPerFolder = 1000;
constexpr int BigFiles = 10;
constexpr qint64 BigFileBytes = 100 * MiB;
constexpr qint64 HugeFileBytes = 2048 * MiB;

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

struct RunTiming {
    double seconds = 0;
    double longestGapMs = 0; // the longest time the event loop went without a timer tick
};

// One run over the path in a fresh window, as `tallyfern <path>` does.
RunTiming ProgramRun(const QString& path, DigestKindSet kinds)
{
    DigestSelection = {};
    for (const DigestKindInfo& info : DigestKinds)
        DigestSelection[info.selectionIndex] = kinds.test(IndexOf(info.kind));
    auto window = std::make_unique<frm_Main>();
    window->InitSet();
    window->show();
    // The first paint of a new window (fonts, styles) is not the run's.
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    PauseMeter meter;
    clock.start();
    window->OpenCmdline({path});
    return {clock.nsecsElapsed() / 1e9, meter.LongestGapMs()};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// User and system time of this process or of its ended children, in seconds.
double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The program and the peer take turns, so that both see the same load; the
// ratio is the median of the ratios of each turn.
void Compare(const char* what, const QString& path, DigestKindSet kinds, const char* peer, const QString& peerCommand,
             int repetitions)
{
    std::vector<double> program, tool, ratio, gap, programCpu, toolCpu;
    for (int i = 0; i < repetitions; ++i) {
        const double selfBefore = CpuSeconds(RUSAGE_SELF);
        const RunTiming run = ProgramRun(path, kinds);
        programCpu.push_back(CpuSeconds(RUSAGE_SELF) - selfBefore);
        const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
        QElapsedTimer clock;
        clock.start();
        RunTool("sh", {"-c", peerCommand});
        tool.push_back(clock.nsecsElapsed() / 1e9);
        toolCpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - childrenBefore);
        program.push_back(run.seconds);
        gap.push_back(run.longestGapMs);
        ratio.push_back(run.seconds / tool.back());
    }
    std::printf("%-34s Tallyfern %7.2f s   %-6s %7.2f s   ratio %.2f   longest pause %5.0f ms"
                "   processor time %.2f s : %.2f s\n",
                what, Median(program), peer, Median(tool), Median(ratio), *std::max_element(gap.begin(), gap.end()),
                Median(programCpu), Median(toolCpu));
}

DigestKindSet Kinds(std::initializer_list<DigestKind> kinds)
{
    DigestKindSet set;
    for (const DigestKind kind : kinds)
        set.set(IndexOf(kind));
    return set;
}

} // namespace

int FolderBench(const QString& folder, int repetitions)
{
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "No such folder: %s\n", qPrintable(folder));
        return 1;
    }
    const QString md5sum = QStringLiteral("find '%1' -type f -exec md5sum {} + > /dev/null").arg(folder);
    RunTool("sh", {"-c", QStringLiteral("find '%1' -type f -exec cat {} + > /dev/null").arg(folder)});
    PrintMachinePause();
    Compare("The folder, MD5:", folder, Kinds({DigestKind::MD5}), "md5sum", md5sum, repetitions);
    return 0;
}

int RunBench(const QString& folder, int repetitions)
{
    QTemporaryDir work(WorkDirTemplate(folder));
    const QString small = work.filePath("small");
    const QString big = work.filePath("big");
    const QString huge = work.filePath("huge.bin");
    std::printf("Writing %d small files, %d files of 100 MiB and one of 2 GiB in %s ...\n", SmallFiles, BigFiles,
                qPrintable(work.path()));
    if (!work.isValid() || !MakeSmallFiles(small) || !MakeBigFiles(big) || !MakeFile(huge, HugeFileBytes)) {
        std::fprintf(stderr, "Cannot write the work files in %s\n", qPrintable(work.path()));
        return 1;
    }
    RunTool("sh", {"-c", QStringLiteral("find '%1' -type f -exec cat {} + > /dev/null").arg(work.path())});
    PrintMachinePause();
    std::printf("Median of %d turns each, files page-cached; the longest pause is the worst of all turns:\n",
                repetitions);
    const DigestKindSet md5 = Kinds({DigestKind::MD5});
    const auto md5sum = [](const QString& path) {
        return QStringLiteral("find '%1' -type f -exec md5sum {} + > /dev/null").arg(path);
    };
    Compare("100,000 small files, MD5:", small, md5, "md5sum", md5sum(small), repetitions);
    std::printf("Peak memory of the benchmark process, 100,000 rows listed: %.0f MiB\n", PeakMemoryMiB());
    Compare("10 files of 100 MiB, MD5:", big, md5, "md5sum", md5sum(big), repetitions);
    if (HasTool("rhash")) {
        const QString rhash = QStringLiteral("find '%1' -type f -exec rhash --md5 --md4 --sha1 --sha256 --sha384 "
                                             "--sha512 --crc32 {} + > /dev/null")
                                  .arg(big);
        Compare("10 files of 100 MiB, seven kinds:", big,
                Kinds({DigestKind::MD5, DigestKind::MD4, DigestKind::SHA1, DigestKind::SHA256, DigestKind::SHA384,
                       DigestKind::SHA512, DigestKind::CRC32}),
                "rhash", rhash, repetitions);
    } else {
        std::printf("rhash is not installed: the seven-kind run is skipped\n");
    }
    Compare("One file of 2 GiB, MD5:", huge, md5, "md5sum", md5sum(huge), repetitions);
    return 0;
}
