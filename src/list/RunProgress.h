#pragma once

#include "digest/ReadProgress.h"

#include <QString>

// The progress a run shows besides its count: the bytes read since the run
// began, how far the files being read are, and how fast the reads go. Taken
// from the program's reads at each tick of the status timer; times are in
// milliseconds of any steady clock.
class RunProgress {
public:
    struct Sample {
        qint64 bytesDone = 0;
        int percent = -1; // of the files being read now; -1 when none is
        double bytesPerSecond = 0;
    };

    explicit RunProgress(const ReadProgress& reads) : m_reads(reads) {}

    void Start(qint64 nowMs);
    // The speed since the previous take, or since the start.
    Sample Take(qint64 nowMs);
    // The whole run so far, at its average speed; no files in work.
    Sample Total(qint64 nowMs) const;

    // "42%  2,147.5 MB  812.3 MB/s": the percent only when files are in work;
    // nothing while no file has been opened nor a byte read.
    static QString Text(const Sample& sample);

private:
    qint64 BytesDone() const;

    const ReadProgress& m_reads;
    qint64 m_startBytes = 0;
    qint64 m_startMs = 0;
    qint64 m_lastBytes = 0;
    qint64 m_lastMs = 0;
};
