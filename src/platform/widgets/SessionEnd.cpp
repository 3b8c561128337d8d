/*
 * Calls one callback both when the session manager asks the application to commit data and when
 * SIGTERM or SIGHUP arrives. Signals reach it through a socket pair whose read end a
 * QSocketNotifier watches.
 */
#include "platform/widgets/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the notifier does the rest on the window's thread.
void OnSignal(int)
{
    const char byte = 1;
    // The byte's value does not matter; any byte wakes the notifier.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

} // namespace

void WatchSessionEnd(QObject* owner, std::function<void()> onEnd)
{
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, owner,
                     [onEnd](QSessionManager&) { onEnd(); });
    // A second call reuses the existing pair; if no pair can be made, the signals keep their
    // previous handling.
    if (SignalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [onEnd] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(SignalPipe[1], &byte, 1);
        onEnd();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
