#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do at start.
struct CommandLineRequest {
    enum class Kind { Nothing, AddPath, OpenHashFile, CheckHashFile };
    Kind kind = Kind::Nothing;
    QString path; // absolute
};

// The arguments as the shell handed them (the program's own name left out):
// an argument that is exactly "/HASH" asks to open a hash file, and one that
// is exactly "/CHECK" to check the files a hash file lists (it wins over
// "/HASH"); the hash file's path is the other arguments joined with single
// spaces; otherwise all of them, joined
// the same way, are one file or folder to add. Relative paths are taken from
// the current directory. Spaces around the path are dropped unless a file of
// that exact name, spaces included, exists.
CommandLineRequest ReadCommandLine(const QStringList& arguments, const QString& currentDirectory);
