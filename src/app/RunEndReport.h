#pragma once

#include <QElapsedTimer>
#include <QTimer>

// For the launch benchmark only: with TALLYFERN_REPORT_RUN_END set, the end of
// what the command line asked for (its rows laid out and painted) is written
// to standard error as one line,
//   tallyfern: run complete; longest pause 12.3 ms
// where the pause is the longest time the window's event loop went unserved
// (a 10 ms timer's late ticks) from the start of that work. Without the
// variable nothing is measured or written.
class RunEndReport {
public:
    RunEndReport();
    void Finish();

private:
    void Tick();

    bool m_active = false;
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_lastTickNs = 0;
    qint64 m_longestNs = 0;
};
