// Opening and checking a checksum file of 1,000,000 lines in the main window,
// against `md5sum -c` on the same file: the time, the window's longest pause
// and the peak memory, beside the memory the same rows take after a run that
// computes them, as a folder run does.

#include "BenchSupport.h"
#include "PauseMeter.h"
#include "digest/mod_Hash.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Lines = 1'000'000;
constexpr int Files = 10'000;
constexpr int FilesPerFolder = 1'000;

QString FileName(int i) { return QStringLiteral("%1/f%2.txt").arg(i / FilesPerFolder, 2, 10, QLatin1Char('0')).arg(i); }

// The files and list.md5, whose lines name each file a hundred times over,
// in md5sum's own form with names relative to the list's folder.
bool MakeWork(const QString& root, const QString& list)
{
    std::vector<QByteArray> lines;
    for (int i = 0; i < Files; ++i) {
        const QString path = root + QLatin1Char('/') + FileName(i);
        if (i % FilesPerFolder == 0 && !QDir().mkpath(QFileInfo(path).path()))
            return false;
        const QByteArray contents = QByteArray::number(i).repeated(1 + i % 100);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return false;
        lines.push_back(mod_Hash::GetFileHash(path, CALG_MD5).toLower().toLatin1() + "  " + FileName(i).toUtf8() + '\n');
    }
    QFile out(list);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < Lines; ++i)
        out.write(lines[i % Files]);
    return out.error() == QFile::NoError;
}

std::unique_ptr<frm_Main> NewWindow()
{
    DigestSelection = {};
    DigestSelection[0] = true;
    Settings.FilterFile = false;
    auto window = std::make_unique<frm_Main>();
    window->InitSet();
    window->show();
    // The first paint of a new window (fonts, styles) is not the run's.
    QCoreApplication::processEvents();
    return window;
}

struct Timing {
    double seconds = 0;
    double longestGapMs = 0;
};

Timing Timed(const std::function<void()>& work)
{
    QElapsedTimer clock;
    PauseMeter meter;
    clock.start();
    work();
    return {clock.nsecsElapsed() / 1e9, meter.LongestGapMs()};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peak memory of a fresh process that does one of the steps.
double ChildPeakMiB(const QString& step, const QString& list)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("check-memory"), step, list});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

// One step in a process of its own, which prints its peak memory in MiB:
// "rows" lists the 1,000,000 computed rows as a folder run does, one file at a
// time; "open" opens the list; "check" checks it in one step.
int CheckMemoryStep(const QString& step, const QString& list)
{
    platform::SetMessageAnswerer([](const platform::ShownMessage&) { return QMessageBox::Ok; });
    std::unique_ptr<frm_Main> window = NewWindow();
    if (step == u"rows") {
        const QString root = QFileInfo(list).absolutePath();
        std::vector<mod_Hash::FileHashes> hashes;
        for (int i = 0; i < Files; ++i)
            hashes.push_back(mod_Hash::GetFileHashes(root + QLatin1Char('/') + FileName(i), SetOf(DigestKind::MD5)));
        // Every row holds texts of its own, as after a folder run.
        for (int i = 0; i < Lines; ++i) {
            mod_Hash::FileHashes own = hashes[i % Files];
            own.texts[IndexOf(DigestKind::MD5)].detach();
            window->AddHash_File(root + QLatin1Char('/') + FileName(i % Files), own);
        }
    } else if (step == u"open") {
        window->OpenHashFile(list);
    } else {
        window->CheckHashFile(list);
    }
    if (window->lvMain().Model().ItemCount() != Lines)
        return 1;
    std::printf("%.0f\n", PeakMemorySinceStartMiB());
    return 0;
}

int CheckBench(const QString& folder, int repetitions)
{
    QTemporaryDir work(WorkDirTemplate(folder));
    const QString list = work.filePath("list.md5");
    std::printf("Writing %d small files and a list of %d lines naming them in %s ...\n", Files, Lines,
                qPrintable(work.path()));
    if (!work.isValid() || !MakeWork(work.path(), list)) {
        std::fprintf(stderr, "Cannot write the work files in %s\n", qPrintable(work.path()));
        return 1;
    }
    const QString md5sum = QStringLiteral("cd '%1' && md5sum -c --quiet list.md5").arg(work.path());
    RunTool("sh", {"-c", md5sum});
    PrintMachinePause();
    platform::SetMessageAnswerer([](const platform::ShownMessage&) { return QMessageBox::Ok; });
    std::vector<double> tool, open, check, openRatio, checkRatio;
    double openGap = 0, checkGap = 0;
    for (int i = 0; i < repetitions; ++i) {
        tool.push_back(MedianSeconds(1, [&] { RunTool("sh", {"-c", md5sum}); }));
        {
            std::unique_ptr<frm_Main> window = NewWindow();
            const Timing opened = Timed([&] { window->OpenHashFile(list); });
            open.push_back(opened.seconds);
            openGap = std::max(openGap, opened.longestGapMs);
        }
        {
            std::unique_ptr<frm_Main> window = NewWindow();
            const Timing checked = Timed([&] { window->CheckHashFile(list); });
            check.push_back(checked.seconds);
            checkGap = std::max(checkGap, checked.longestGapMs);
        }
        openRatio.push_back(open.back() / tool.back());
        checkRatio.push_back(check.back() / tool.back());
    }
    platform::SetMessageAnswerer(nullptr);
    std::printf("Median of %d turns each, files page-cached; the longest pause is the worst of all turns:\n",
                repetitions);
    std::printf("md5sum -c              %7.2f s\n", Median(tool));
    std::printf("Open Hash              %7.2f s   ratio %.2f   longest pause %5.0f ms\n", Median(open),
                Median(openRatio), openGap);
    std::printf("Check Hash             %7.2f s   ratio %.2f   longest pause %5.0f ms\n", Median(check),
                Median(checkRatio), checkGap);
    const double rows = ChildPeakMiB(QStringLiteral("rows"), list);
    const double opened = ChildPeakMiB(QStringLiteral("open"), list);
    const double checked = ChildPeakMiB(QStringLiteral("check"), list);
    std::printf("Peak memory, %d rows:  computed one by one %.0f MiB, opened %.0f MiB (%.2f x), checked %.0f MiB "
                "(%.2f x)\n",
                Lines, rows, opened, opened / rows, checked, checked / rows);
    return 0;
}
