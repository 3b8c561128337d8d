#include "PauseMeter.h"

#include <QEventLoop>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>
#include <sys/resource.h>

namespace {

// The timer whose ticks tell how long the window's event loop went unserved.
constexpr int TickMs = 10;

} // namespace

PauseMeter::PauseMeter()
{
    m_ticks.setInterval(TickMs);
    QObject::connect(&m_ticks, &QTimer::timeout, [this] { Tick(); });
    m_ticks.start();
    m_clock.start();
}

double PauseMeter::LongestGapMs()
{
    Tick();
    return m_longestMs;
}

void PauseMeter::Tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_longestMs = std::max(m_longestMs, (now - m_lastTick) / 1e6);
    m_lastTick = now;
}

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double PeakMemorySinceStartMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The machine's own share of any pause: the longest gap of an event loop that
// does nothing while one thread per core computes flat out. On a virtual
// machine whose cores are all kept busy, the host may hold a core back for a
// while, and whatever waits on that core waits with it.
double MachinePauseMs()
{
    std::atomic<bool> stop = false;
    std::vector<std::jthread> spinners;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        spinners.emplace_back([&stop] {
            volatile quint64 sum = 0;
            while (!stop.load(std::memory_order_relaxed))
                sum = sum + 1;
        });
    }
    PauseMeter meter;
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    stop = true;
    return meter.LongestGapMs();
}

void PrintMachinePause()
{
    std::printf("Longest pause of an idle event loop while every core computes flat out (the machine's own): "
                "%.0f ms\n",
                MachinePauseMs());
}
