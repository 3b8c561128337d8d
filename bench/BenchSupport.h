#pragma once

#include <QString>
#include <QStringList>
#include <functional>

inline constexpr qint64 MiB = 1 << 20;

// Writes reproducible, incompressible bytes.
bool MakeFile(const QString& path, qint64 bytes);
// The median seconds of several runs of the work.
double MedianSeconds(int repetitions, const std::function<void()>& work);
// Runs a program to its end, its output thrown away.
void RunTool(const QString& program, const QStringList& arguments);
bool HasTool(const QString& program);
// A QTemporaryDir template in the folder given, or in the system's default.
QString WorkDirTemplate(const QString& folder);

int EngineBench(const QString& folder, int repetitions);
int RunBench(const QString& folder, int repetitions);
int FolderBench(const QString& folder, int repetitions);
int ListBench(int repetitions);
int HashFileBench(const QString& folder, int repetitions);
int CheckBench(const QString& folder, int repetitions);
int CheckMemoryStep(const QString& step, const QString& list);
