#pragma once

#include <functional>

class QObject;

// Calls back, on the window's thread, when the session manager asks the
// program to save its work or when SIGTERM or SIGHUP arrives: the session is
// ending and the program must close, even during a run.
void WatchSessionEnd(QObject* owner, std::function<void()> onEnd);
