// Measures Tallyfern against what a user would pick instead, on the same data
// in the same run, and prints the ratios. Not a test: nothing here fails on
// timing.
//
//   tallyfern_bench engine [folder for the work files] [repetitions]
//   tallyfern_bench run    [folder for the work files] [repetitions]
//   tallyfern_bench folder <folder to run over> [repetitions]
//   tallyfern_bench list   [unused] [repetitions]
//   tallyfern_bench hashfile [folder for the work files] [repetitions]
//   tallyfern_bench check  [folder for the work files] [repetitions]

#include "BenchSupport.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString mode = arguments.value(1);
    const QString folder = arguments.value(2);
    const int repetitions = std::max(1, arguments.value(3, QStringLiteral("3")).toInt());
    if (mode == u"engine")
        return EngineBench(folder, repetitions);
    if (mode == u"run")
        return RunBench(folder, repetitions);
    if (mode == u"folder")
        return FolderBench(folder, repetitions);
    if (mode == u"list")
        return ListBench(repetitions);
    if (mode == u"hashfile")
        return HashFileBench(folder, repetitions);
    if (mode == u"check")
        return CheckBench(folder, repetitions);
    // A step of the check benchmark, in a process of its own.
    if (mode == u"check-memory")
        return CheckMemoryStep(arguments.value(2), arguments.value(3));
    std::fprintf(stderr, "usage: tallyfern_bench engine|run|folder|list|hashfile|check [folder] [repetitions]\n");
    return 2;
}
