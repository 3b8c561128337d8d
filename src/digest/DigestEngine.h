#pragma once

#include "digest/ByteSink.h"
#include "digest/DigestKinds.h"
#include "digest/ReadProgress.h"
#include "platform/posix/FileFacts.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <stop_token>

namespace DigestEngine {

struct PassOutcome {
    bool ok = false;
    QString error; // why the pass failed; may be empty
    // The file's length and times, when it opened: as it was opened when the
    // pass read exactly that length, else as the pass left it.
    std::optional<platform::OpenFileFacts> facts;
};

// Reads the file once, from its start to its end, and hands every byte to
// every sink in order. When a large file goes to several sinks, the work is
// spread over the machine's cores: lanes take turns reading ahead into a
// bounded ring of chunks and feeding the sinks, each sink taking its chunks
// in order on one lane at a time. Returns when all is done, or soon after a
// stop is requested: the pass then fails with no error text. The bytes read
// are counted into the progress, when one is given, as they are read.
PassOutcome FeedFile(const QString& path, std::span<ByteSink* const> sinks, std::stop_token stop = {},
                     ReadProgress* progress = nullptr);

struct FileDigests {
    bool ok = false;
    QString error;
    std::optional<platform::OpenFileFacts> facts;
    // The digest bytes of each requested kind; empty where the kind's library
    // could not be set up or the pass failed.
    std::array<QByteArray, DigestKindCount> digests;
};

// Every requested kind of one file, from a single pass over it.
FileDigests DigestFile(const QString& path, DigestKindSet kinds, std::stop_token stop = {},
                       ReadProgress* progress = nullptr);

// The digest of bytes held in memory; empty when the kind's library could not be set up.
QByteArray DigestBytes(QByteArrayView bytes, DigestKind kind);

} // namespace DigestEngine
