#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The text rules of the freedesktop file formats the desktop integration writes,
// and the file operations it needs. Every generated file carries a marker line,
// so that removal never deletes a file that another program or the user wrote.
namespace platform {

// The text every generated file holds on one of its first lines.
inline constexpr char GeneratedMarker[] = "Written by Tallyfern";

// One argument of a desktop entry's Exec key: always in double quotes, with
// '"', '`', '$' and '\' escaped by a backslash and '%' doubled, so that no
// character of the argument can split it or expand a field code.
QString DesktopExecArgument(const QString& argument);
// A desktop entry's string value: '\', line breaks, tabs and carriage returns
// escaped, so that the value stays on its line.
QString DesktopStringValue(const QString& value);
// A word for a POSIX shell script: the bytes in single quotes, each single quote
// written as '\''. Nothing inside single quotes is expanded.
QByteArray ShellWord(QByteArrayView bytes);

// Writes the whole file under a temporary name and renames it into place,
// making its folder first. An executable file gets mode 0755, others 0644.
// On a failure, reason (when given) receives the system's reason.
bool WriteGeneratedFile(const QString& path, const QByteArray& content, bool executable,
                        QString* reason = nullptr);
// Deletes the file when it carries the marker; true when no generated file is
// left at the path (also when there was none). When a file stays, reason (when
// given) receives why.
bool RemoveGeneratedFile(const QString& path, QString* reason = nullptr);

// Starts a program by its name on the PATH with the arguments, no shell in
// between, and waits for it a bounded time. False when it is not installed,
// could not start, failed or took too long.
bool RunTool(const QString& program, const QStringList& arguments);

} // namespace platform
