#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest time the event loop goes without a tick of a 10 ms timer, from
// construction to LongestGapMs().
class PauseMeter {
public:
    PauseMeter();
    double LongestGapMs();

private:
    void Tick();

    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    double m_longestMs = 0;
};

// The peak resident memory of this process so far. Linux keeps the figure
// across exec, so a child started from a large parent starts at the parent's.
double PeakMemoryMiB();
// The same counted from the program's start only (VmHWM), for child processes.
double PeakMemorySinceStartMiB();

// The machine's own share of any pause: the longest gap of an idle event loop
// while one thread per core computes flat out; printed with a caption.
double MachinePauseMs();
void PrintMachinePause();
