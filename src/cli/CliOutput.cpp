/*
 * Writes lines to the standard streams in the encoding paths use. It also keeps a one-line
 * progress display on standard error, rewritten in place with a carriage return and an erase-line
 * code. Progress is redrawn at most every 200 ms and flushes standard output first, so the two
 * streams keep their order. Clear wipes the display before anything else is written.
 */
#include "cli/CliOutput.h"

#include "platform/posix/PathCodec.h"

#include <QDateTime>
#include <unistd.h>

namespace {

constexpr qint64 ProgressIntervalMs = 200;
constexpr int ProgressColumns = 79;

} // namespace

void PrintLine(std::FILE* stream, const QString& line)
{
    // The line feed is added after encoding, and nothing is flushed here.
    const QByteArray bytes = platform::EncodePath(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void Complain(const QString& path, const QString& reason)
{
    PrintLine(stderr, QStringLiteral("tallyfern-cli: %1: %2").arg(path, reason));
}

CliProgress::CliProgress() : m_terminal(::isatty(STDERR_FILENO) == 1) {}

CliProgress::~CliProgress() { Clear(); }

void CliProgress::Show(qint64 count, const QString& path)
{
    if (!m_terminal || count == 0)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The first call always shows, because m_lastShownMs starts at -1. A call 100 ms after the
    // last shown one is dropped.
    if (m_lastShownMs >= 0 && now - m_lastShownMs < ProgressIntervalMs)
        return;
    m_lastShownMs = now;
    // As the window's status bar words it.
    QString line = QStringLiteral("Current-> %1  %2").arg(count).arg(path);
    // Line breaks in a name would break the line that is rewritten in place.
    line.replace(QLatin1Char('\n'), QLatin1Char('?')).replace(QLatin1Char('\r'), QLatin1Char('?'));
    // A 100-character line becomes its first 76 characters plus "...", 79 in all. The count is in
    // QString characters, not terminal cells.
    if (line.size() > ProgressColumns)
        line = line.first(ProgressColumns - 3) + QStringLiteral("...");
    std::fflush(stdout);
    const QByteArray bytes = "\r\033[K" + platform::EncodePath(line);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    m_shown = true;
}

void CliProgress::Clear()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}
