#pragma once

#include "digest/DigestKinds.h"
#include "digest/mod_Hash.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The digests of a run's files, computed on worker threads ahead of the run and
// handed to the window's thread in the run's order. The window's thread keeps
// every step that touches the list, the run's state and the stop tests; the
// workers only read files. At most FilesAhead files are taken from the source
// and not yet handed out, the files read and waiting hold at most BytesAhead
// bytes besides the one each worker is reading, and each file is read once.
class ReadAhead {
public:
    struct Item {
        QString path;
        bool read = true;        // false: handed out in its turn without reading the file
        bool listingStart = false; // the walk's own note, handed back as given
        QString failure{};         // unread: why the walk could not go on here
    };
    // Called on a worker thread, one call at a time, in the run's order; nothing
    // at the end.
    using Source = std::function<std::optional<Item>()>;

    struct Done {
        Item item;
        mod_Hash::FileHashes hashes; // empty when the item was not read
    };

    // Many small files ahead let the threads meet seldom; the bytes bound keeps
    // large files to a few.
    static constexpr int FilesAhead = 256;
    static constexpr qint64 BytesAhead = qint64(256) << 20;

    // Workers start at once; 0 workers means one per core. The source and the
    // case of the digest texts are fixed for the whole run.
    ReadAhead(Source source, DigestKindSet kinds, bool lowerHash, int workers = 0, int filesAhead = FilesAhead,
              qint64 bytesAhead = BytesAhead);
    // The paths given, in order; workers no more than there are paths.
    ReadAhead(const QStringList& paths, DigestKindSet kinds, bool lowerHash);
    // Discards whatever was read ahead, stops a file half read and returns once
    // every worker has ended.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Runs the event loop once while the window's thread waits for a file;
    // false gives the wait up.
    using WaitTurn = std::function<bool()>;

    // The next file in the run's order; nothing at the end, or when the turn
    // gives the wait up (the file waited for is then left unfinished). While
    // the digests are not ready the turn runs every EventLoopTurn, so that the
    // window paints and takes its keys and clicks; without one, the event
    // loop runs with all its events.
    std::optional<Done> Next(const WaitTurn& turn = {});

    // The most files that were ever taken from the source and not yet handed out.
    int MostAhead() const;

    // Whether the window's thread is waiting in Next now; what the event loop
    // runs meanwhile may check it to put off work that must wait for the run.
    static bool Waiting();

    // What every read-ahead of the program has read, counted as it reads.
    static const ReadProgress& Progress();

private:
    struct Slot {
        Item item;
        bool ready = false;
        mod_Hash::FileHashes hashes;
        qint64 bytes = 0;   // what the file held when read
    };

    void Work(std::stop_token stop);
    std::vector<Slot*> Take(int count);
    void HandOver(Slot& slot, mod_Hash::FileHashes hashes); // under the lock
    bool FrontReady() const;
    // The front and the next few files are ready, or all there are, or a large
    // file among those ready in front.
    bool BatchReady() const;
    bool HasRoom() const;

    Source m_source;
    const DigestKindSet m_kinds;
    const bool m_lowerHash;
    const int m_filesAhead;
    const qint64 m_bytesAhead;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_room;   // a worker may take another file
    std::condition_variable m_filled;     // the front file is ready, or the source ended
    std::deque<Slot> m_slots;             // taken and not yet handed out, in order
    qint64 m_bytesWaiting = 0;            // of the ready slots
    bool m_sourceEnded = false;
    bool m_windowWaits = false;
    int m_mostAhead = 0;
    std::vector<std::jthread> m_workers;
};
