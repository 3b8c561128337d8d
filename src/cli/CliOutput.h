#pragma once

#include <QString>
#include <cstdio>

// Lines for standard output and standard error. A name that is not UTF-8 goes
// out with its own bytes, as it came in.
void PrintLine(std::FILE* stream, const QString& line);

// The program's complaint about one path on standard error: "tallyfern-cli: path: reason".
void Complain(const QString& path, const QString& reason);

// The progress line on standard error, only when it is a terminal: the count
// of files done and the latest, rewritten at most a few times a second and cleared
// before anything else is written there.
class CliProgress {
public:
    CliProgress();
    ~CliProgress();
    void Show(qint64 count, const QString& path);
    void Clear();

private:
    const bool m_terminal;
    qint64 m_lastShownMs = -1;
    bool m_shown = false;
};
