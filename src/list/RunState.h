#pragma once

#include <QString>

// The one record of the calculation run.
struct RunStateRecord {
    bool Running = false;
    bool StopRequested = false;
    int CurrentIndex = 0;
    QString CurrentFile;
    int RepeatCount = 0;
    // Why the latest file digest failed, as the system words it; "" for none.
    QString LastError;
    // The session is ending: every run stops at its next stop point or wait,
    // one that ignores Stop too.
    bool Ending = false;
};

extern RunStateRecord RunState;
