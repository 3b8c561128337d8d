#pragma once

#include "list/ReadAhead.h"
#include "list/RunTarget.h"

#include <QString>
#include <QStringList>
#include <optional>

// One calculation run's loop: it reads the files ahead (ReadAhead), hands each
// to the target in the run's order, yields and tests the stop request at the
// run's own points. While the window's thread waits for a file the event loop
// runs with all its events, keys and clicks included; a stop or the end of the
// session met then gives the file in work up: it gets no row (or, in Restart,
// its row keeps what it showed). The end of the session (RunState.Ending) stops
// every run, one that ignores Stop too.
class CalcRun {
public:
    enum class Stop { Obeyed, Ignored };

    explicit CalcRun(RunTarget& target, Stop stop = Stop::Obeyed);

    // Several files in order: the stop is tested before each, a yield follows each.
    void Files(const QStringList& paths);
    // One file, without a yield; false when it was given up.
    bool File(const QString& path);
    // A folder goes to the folder walk, anything else to File.
    void Add(const QString& path);
    // Paths dropped on the window: the stop is tested before each, a yield
    // follows each. Returns the last path taken.
    QString Dropped(const QStringList& paths);
    // Every row from firstRow on recomputed in place, rows added meanwhile
    // included; the stop is tested after each row, before its yield, so one
    // more row follows a Stop.
    void Restart(int firstRow = 1);
    // The folder walk's entries (DirectoryWalk): a yield before each file but a
    // listing's first, the stop tested after each.
    void Walk(ReadAhead::Source entries);

    // Whether the run is to end at its next stop point.
    bool Stopping() const;

private:
    std::optional<ReadAhead::Done> Next(ReadAhead& ahead) const;
    mod_Hash::FileHashes Failed(const QString& reason) const;

    RunTarget& m_target;
    const Stop m_stop;
};
