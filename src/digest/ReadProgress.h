#pragma once

#include <QtGlobal>
#include <atomic>

// What digest passes have read, counted as they read: the reading threads
// add to it, the window's thread samples it for the progress it shows.
struct ReadProgress {
    std::atomic<qint64> bytesRead{0};     // every byte the passes have read
    std::atomic<qint64> openBytes{0};     // the lengths of the files being read now
    std::atomic<qint64> openBytesRead{0}; // what has been read of those files so far
};
