/*
 * Small helpers shared by the benchmarks: writing seeded random work files, timing repeated work
 * by its median, running external tools to the end, and choosing where the temporary work folder
 * goes.
 */
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

bool MakeFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Each piece refills one MiB of 32-bit words, and the fixed seed makes every call write the
    // same bytes. The last piece is cut short, so 2.5 MiB is written as 1, 1 and 0.5 MiB.
    std::vector<quint32> block(MiB / sizeof(quint32));
    QRandomGenerator generator(1321);
    for (qint64 written = 0; written < bytes; written += MiB) {
        generator.fillRange(block.data(), block.size());
        const qint64 piece = std::min(MiB, bytes - written);
        if (file.write(reinterpret_cast<const char*>(block.data()), piece) != piece)
            return false;
    }
    return true;
}

// The median seconds of several runs of the work.
double MedianSeconds(int repetitions, const std::function<void()>& work)
{
    std::vector<double> seconds;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    // With an even count this takes the upper middle: four runs give index 2.
    return seconds[seconds.size() / 2];
}

void RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(program, arguments);
    tool.waitForFinished(-1);
}

bool HasTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QString WorkDirTemplate(const QString& folder)
{
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/tallyfern-bench-XXXXXX");
}
