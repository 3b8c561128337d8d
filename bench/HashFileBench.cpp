// Opening a hash file of 100,000 lines that name existing small files, and
// saving the list again (in the labelled form, and in the MD5 form both in the
// files' own folder and in a folder beside it, whose names climb out with
// ".."), against `stat -c '%s %W %Y'` over the same files: the reader's own
// unavoidable work is to look at each file once.

#include "BenchSupport.h"
#include "list/HashListModel.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int Files = 100000;
constexpr int FilesPerFolder = 1000;

// The files, a hash file naming them all in the labelled form with MD5 and
// CRC32, and the same names NUL-separated for xargs and in paths.
bool MakeWork(const QString& root, const QString& hashFile, const QString& nameList, QStringList& paths)
{
    QFile hash(hashFile);
    QFile names(nameList);
    if (!hash.open(QIODevice::WriteOnly) || !names.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < Files; ++i) {
        const QString folder = QStringLiteral("%1/%2").arg(root).arg(i / FilesPerFolder, 3, 10, QLatin1Char('0'));
        if (i % FilesPerFolder == 0 && !QDir().mkpath(folder))
            return false;
        const QString path = QStringLiteral("%1/f%2.txt").arg(folder).arg(i);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(i)) < 0)
            return false;
        hash.write(QStringLiteral("MD5->%1  CRC32->%2  %3\r\n")
                       .arg(i, 32, 16, QLatin1Char('0'))
                       .arg(i, 8, 16, QLatin1Char('0'))
                       .arg(path)
                       .toUtf8());
        names.write(path.toUtf8() + '\0');
        paths << path;
    }
    return hash.error() == QFile::NoError && names.error() == QFile::NoError;
}

std::unique_ptr<frm_Main> NewWindow()
{
    DigestSelection = {};
    DigestSelection[0] = DigestSelection[9] = true;
    auto window = std::make_unique<frm_Main>();
    window->InitSet();
    return window;
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int HashFileBench(const QString& folder, int repetitions)
{
    QTemporaryDir work(WorkDirTemplate(folder));
    const QString hashFile = work.filePath("list.hash");
    const QString nameList = work.filePath("names");
    QString savedFile = work.filePath("saved.hash");
    const QStringList savedForms{savedFile, work.filePath("saved.md5"), work.filePath("beside/saved.md5")};
    std::printf("Writing %d small files and a hash file naming them in %s ...\n", Files, qPrintable(work.path()));
    QStringList paths;
    if (!work.isValid() || !MakeWork(work.filePath("files"), hashFile, nameList, paths)) {
        std::fprintf(stderr, "Cannot write the work files in %s\n", qPrintable(work.path()));
        return 1;
    }
    const QStringList statArguments{"-0", "-a", nameList, "stat", "-c", "%s %W %Y"};
    RunTool("xargs", statArguments);
    QDir().mkpath(work.filePath("beside"));
    platform::SetDialogAnswerers(
        {[&](const platform::FileDialogRequest&) { return platform::FileDialogResult{{savedFile}, 1}; }, {}, {}});

    std::vector<double> open;
    std::vector<std::vector<double>> save(savedForms.size());
    for (int i = 0; i < repetitions; ++i) {
        std::unique_ptr<frm_Main> window = NewWindow();
        open.push_back(Seconds([&] { window->OpenHashFile(hashFile); }));
        if (window->lvMain().Model().ItemCount() != Files) {
            std::fprintf(stderr, "The hash file gave %d rows\n", window->lvMain().Model().ItemCount());
            return 1;
        }
        window->SetMenuStatus();
        for (qsizetype form = 0; form < savedForms.size(); ++form) {
            savedFile = savedForms[form];
            save[form].push_back(Seconds([&] { window->Menus().mnuSaveHash->trigger(); }));
        }
    }
    platform::SetDialogAnswerers({});
    std::sort(open.begin(), open.end());
    const double opened = open[open.size() / 2];
    std::vector<double> saved;
    for (std::vector<double>& times : save) {
        std::sort(times.begin(), times.end());
        saved.push_back(times[times.size() / 2]);
    }
    const double stat = MedianSeconds(repetitions, [&] { RunTool("xargs", statArguments); });
    // What the reader adds on top of looking at the files, shown apart.
    const double facts = MedianSeconds(repetitions, [&] {
        for (const QString& path : paths)
            mod_Main::GetFileFactsText(path);
    });
    const bool same = QFile(savedForms[0]).size() == QFile(hashFile).size();
    std::printf("Median of %d runs each, MD5 and CRC32, files page-cached:\n", repetitions);
    std::printf("stat over the files   %7.3f s\n", stat);
    std::printf("size and times alone  %7.3f s   ratio %.2f\n", facts, facts / stat);
    std::printf("Open Hash             %7.3f s   ratio %.2f (target 3)\n", opened, opened / stat);
    std::printf("Save Hash             %7.3f s   ratio %.2f (target 1)%s\n", saved[0], saved[0] / stat,
                same ? "" : "   the saved file differs in size from the one opened");
    std::printf("Save Hash .md5        %7.3f s   ratio %.2f (target 1)\n", saved[1], saved[1] / stat);
    std::printf("Save Hash .md5, ../   %7.3f s   ratio %.2f (target 1)\n", saved[2], saved[2] / stat);
    return 0;
}
