/*
 * Turns the program's shared read counters into run progress. Start marks the counters and the
 * clock at the run's start. Each Take measures the speed since the previous Take, then moves that
 * mark on. Total averages over the whole run. Text formats a sample with megabytes counted as
 * millions of bytes.
 */
#include "list/RunProgress.h"

#include "platform/posix/mod_Main.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// A zero or negative span gives 0 rather than dividing by it; 5,000,000 bytes in 2,000 ms gives
// 2,500,000, which Megabytes shows as 2.5.
double PerSecond(qint64 bytes, qint64 ms) { return ms > 0 ? bytes * 1000.0 / ms : 0.0; }

QString Megabytes(double bytes) { return mod_Main::FormatDecimal(bytes / 1e6, 1); }

} // namespace

void RunProgress::Start(qint64 nowMs)
{
    m_startBytes = m_lastBytes = m_reads.bytesRead.load();
    m_startMs = m_lastMs = nowMs;
}

qint64 RunProgress::BytesDone() const { return m_reads.bytesRead.load() - m_startBytes; }

RunProgress::Sample RunProgress::Take(qint64 nowMs)
{
    Sample sample;
    const qint64 read = m_reads.bytesRead.load();
    sample.bytesDone = read - m_startBytes;
    sample.bytesPerSecond = PerSecond(read - m_lastBytes, nowMs - m_lastMs);
    m_lastBytes = read;
    m_lastMs = nowMs;
    // The two are read one after the other while the readers go on: keep the share whole.
    const qint64 open = m_reads.openBytes.load();
    const qint64 openRead = m_reads.openBytesRead.load();
    if (open > 0)
        sample.percent = static_cast<int>(std::clamp<qint64>(openRead * 100 / open, 0, 100));
    return sample;
}

RunProgress::Sample RunProgress::Total(qint64 nowMs) const
{
    const qint64 done = BytesDone();
    return {done, -1, PerSecond(done, nowMs - m_startMs)};
}

QString RunProgress::Text(const Sample& sample)
{
    if (sample.bytesDone == 0 && sample.percent < 0)
        return {};
    QString text = QCoreApplication::translate("RunProgress", "%1 MB  %2 MB/s")
                       .arg(Megabytes(static_cast<double>(sample.bytesDone)), Megabytes(sample.bytesPerSecond));
    if (sample.percent >= 0)
        text = QStringLiteral("%1%  ").arg(sample.percent) + text;
    return text;
}
