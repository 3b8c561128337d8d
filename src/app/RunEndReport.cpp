#include "app/RunEndReport.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int TickMs = 10;

} // namespace

RunEndReport::RunEndReport() : m_active(qEnvironmentVariableIsSet("TALLYFERN_REPORT_RUN_END"))
{
    if (!m_active)
        return;
    m_ticks.setInterval(TickMs);
    m_ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_ticks, &QTimer::timeout, [this] { Tick(); });
    m_ticks.start();
    m_clock.start();
}

void RunEndReport::Tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    // A tick due every TickMs: only what goes beyond that is the window's pause.
    m_longestNs = std::max(m_longestNs, now - m_lastTickNs - qint64(TickMs) * 1'000'000);
    m_lastTickNs = now;
}

void RunEndReport::Finish()
{
    if (!m_active)
        return;
    // The end of a run is when its last rows are laid out and painted, which
    // the view does at its next turns of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Tick();
    m_ticks.stop();
    std::fprintf(stderr, "tallyfern: run complete; longest pause %.1f ms\n", std::max<qint64>(0, m_longestNs) / 1e6);
    std::fflush(stderr);
}
