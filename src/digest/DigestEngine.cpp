#include "digest/DigestEngine.h"

#include "digest/Hasher.h"
#include "platform/posix/RegularFile.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace DigestEngine {

namespace {

constexpr qint64 ChunkBytes = qint64(1) << 20;
constexpr int RingChunks = 8;
// Below this a file is read and hashed on the calling thread alone: starting
// threads would cost more than they save.
constexpr qint64 LaneMinimumBytes = 4 * ChunkBytes;

PassOutcome Failed(const QString& error) { return {false, error, std::nullopt}; }

// One pass's share of the progress: its file counts among the files being
// read from the open to the end of the pass. Reads are counted one at a time.
class PassCount {
public:
    PassCount(ReadProgress* progress, qint64 fileBytes) : m_progress(progress), m_fileBytes(fileBytes)
    {
        if (m_progress)
            m_progress->openBytes += m_fileBytes;
    }
    ~PassCount()
    {
        if (!m_progress)
            return;
        m_progress->openBytes -= m_fileBytes;
        m_progress->openBytesRead -= m_read;
    }
    PassCount(const PassCount&) = delete;
    PassCount& operator=(const PassCount&) = delete;

    void Add(qint64 bytes)
    {
        m_read += bytes;
        if (!m_progress)
            return;
        m_progress->bytesRead += bytes;
        m_progress->openBytesRead += bytes;
    }

private:
    ReadProgress* const m_progress;
    const qint64 m_fileBytes;
    qint64 m_read = 0;
};

// The calling thread's read buffer of at least `bytes`, kept from one file to
// the next: a fresh buffer for every small file costs more in page faults
// than reading the file itself.
char* ThreadReadBuffer(qint64 bytes)
{
    thread_local std::unique_ptr<char[]> buffer;
    thread_local qint64 held = 0;
    if (held < bytes) {
        buffer = std::make_unique_for_overwrite<char[]>(bytes);
        held = bytes;
    }
    return buffer.get();
}

PassOutcome FeedSequentially(platform::RegularFile& file, std::span<ByteSink* const> sinks, std::stop_token stop,
                             PassCount& count)
{
    // One byte over the length lets a small file's single read meet its end;
    // a file that grows meanwhile is simply read in more pieces.
    const qint64 capacity = std::clamp<qint64>(file.Size() + 1, 64 * 1024, ChunkBytes);
    char* const buffer = ThreadReadBuffer(capacity);
    for (;;) {
        if (stop.stop_requested())
            return Failed({});
        const qint64 got = file.Read(buffer, capacity);
        if (got < 0)
            return Failed(file.ErrorText());
        if (got == 0)
            return {true, {}, std::nullopt};
        count.Add(got);
        for (ByteSink* sink : sinks)
            sink->Update(QByteArrayView(buffer, got));
    }
}

// The work of one multi-lane pass. Chunk n lives in ring slot n % RingChunks;
// a slot is read again only when every sink has taken the chunk it held.
class LanePass {
public:
    LanePass(platform::RegularFile& file, std::span<ByteSink* const> sinks, std::stop_token stop, PassCount& count)
        : m_file(file), m_sinks(sinks), m_stop(std::move(stop)), m_count(count),
          m_ring(std::make_unique_for_overwrite<char[]>(RingChunks * ChunkBytes)), m_length(RingChunks, 0),
          m_next(sinks.size(), 0), m_busy(sinks.size(), false)
    {
    }

    void Lane()
    {
        std::unique_lock lock(m_mutex);
        while (!m_failed && !(m_ended && Slowest() == m_read)) {
            if (m_stop.stop_requested()) {
                m_failed = true;
                m_changed.notify_all();
            } else if (CanRead())
                ReadChunk(lock);
            else if (const int sink = NextSink(); sink >= 0)
                FeedChunk(lock, sink);
            else
                m_changed.wait(lock);
        }
    }

    PassOutcome Outcome() const { return m_failed ? Failed(m_error) : PassOutcome{true, {}, std::nullopt}; }

private:
    qint64 Slowest() const { return *std::min_element(m_next.begin(), m_next.end()); }

    bool CanRead() const { return !m_ended && !m_reading && m_read - Slowest() < RingChunks; }

    char* Slot(qint64 chunk) { return m_ring.get() + (chunk % RingChunks) * ChunkBytes; }

    // The idle sink furthest behind that has a chunk waiting, or -1.
    int NextSink() const
    {
        int pick = -1;
        for (int i = 0; i < static_cast<int>(m_sinks.size()); ++i) {
            if (!m_busy[i] && m_next[i] < m_read && (pick < 0 || m_next[i] < m_next[pick]))
                pick = i;
        }
        return pick;
    }

    void ReadChunk(std::unique_lock<std::mutex>& lock)
    {
        m_reading = true;
        const qint64 chunk = m_read;
        lock.unlock();
        const qint64 got = m_file.Read(Slot(chunk), ChunkBytes);
        lock.lock();
        m_reading = false;
        if (got < 0) {
            m_failed = true;
            m_error = m_file.ErrorText();
        } else if (got == 0) {
            m_ended = true;
        } else {
            m_length[chunk % RingChunks] = got;
            ++m_read;
            m_count.Add(got);
        }
        m_changed.notify_all();
    }

    void FeedChunk(std::unique_lock<std::mutex>& lock, int sink)
    {
        m_busy[sink] = true;
        const qint64 chunk = m_next[sink];
        const QByteArrayView bytes(Slot(chunk), m_length[chunk % RingChunks]);
        lock.unlock();
        m_sinks[sink]->Update(bytes);
        lock.lock();
        m_busy[sink] = false;
        ++m_next[sink];
        m_changed.notify_all();
    }

    platform::RegularFile& m_file;
    std::span<ByteSink* const> m_sinks;
    std::stop_token m_stop;
    PassCount& m_count; // added to under the lock
    std::unique_ptr<char[]> m_ring;
    std::vector<qint64> m_length;
    std::vector<qint64> m_next; // per sink: the next chunk it takes
    std::vector<bool> m_busy;   // per sink: a lane is feeding it now
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_read = 0; // chunks read so far
    bool m_reading = false;
    bool m_ended = false;
    bool m_failed = false;
    QString m_error;
};

int LaneCount(qint64 fileSize, std::size_t sinkCount)
{
    if (fileSize < LaneMinimumBytes)
        return 1;
    // A single sink gains nothing from a second lane: reading from the page
    // cache costs little beside any digest, and the kernel reads ahead.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::min(cores, static_cast<int>(sinkCount));
}

PassOutcome FeedInLanes(platform::RegularFile& file, std::span<ByteSink* const> sinks, int lanes,
                        std::stop_token stop, PassCount& count)
{
    LanePass pass(file, sinks, std::move(stop), count);
    std::vector<std::jthread> helpers;
    try {
        for (int i = 1; i < lanes; ++i)
            helpers.emplace_back([&pass] { pass.Lane(); });
    } catch (const std::system_error&) {
        // Fewer lanes only make the pass slower; the calling thread finishes it.
    }
    pass.Lane();
    helpers.clear();
    return pass.Outcome();
}

} // namespace

PassOutcome FeedFile(const QString& path, std::span<ByteSink* const> sinks, std::stop_token stop,
                     ReadProgress* progress)
{
    platform::RegularFile file;
    if (!file.Open(path))
        return Failed(file.ErrorText());
    const int lanes = LaneCount(file.Size(), sinks.size());
    PassCount count(progress, file.Size());
    PassOutcome outcome = lanes <= 1 ? FeedSequentially(file, sinks, stop, count)
                                     : FeedInLanes(file, sinks, lanes, stop, count);
    // The digests are of the file only when its length and its write and
    // change times at the end of the pass are those at the open: a file
    // written to meanwhile would get a digest of contents that never existed.
    // One that claims no size (as /proc's do) is read whole.
    outcome.facts = platform::FactsOfOpenFile(file.Descriptor());
    if (!outcome.facts || (outcome.facts->size == file.Size() && outcome.facts->stamp == file.FactsAtOpen().stamp))
        outcome.facts = file.FactsAtOpen();
    else if (outcome.ok) {
        outcome.ok = false;
        outcome.error = outcome.facts->size < file.Size() ? QStringLiteral("File truncated while being read")
                                                          : QStringLiteral("File changed while being read");
    }
    return outcome;
}

FileDigests DigestFile(const QString& path, DigestKindSet kinds, std::stop_token stop, ReadProgress* progress)
{
    std::array<std::unique_ptr<Hasher>, DigestKindCount> hashers;
    std::vector<ByteSink*> sinks;
    for (int i = 0; i < DigestKindCount; ++i) {
        if (kinds.test(i) && (hashers[i] = MakeHasher(DigestKinds[i].kind)))
            sinks.push_back(hashers[i].get());
    }
    FileDigests result;
    const PassOutcome outcome = FeedFile(path, sinks, std::move(stop), progress);
    result.ok = outcome.ok;
    result.error = outcome.error;
    result.facts = outcome.facts;
    if (!outcome.ok)
        return result;
    for (int i = 0; i < DigestKindCount; ++i) {
        if (hashers[i])
            result.digests[i] = hashers[i]->Final();
    }
    return result;
}

QByteArray DigestBytes(QByteArrayView bytes, DigestKind kind)
{
    const std::unique_ptr<Hasher> hasher = MakeHasher(kind);
    if (!hasher)
        return {};
    hasher->Update(bytes);
    return hasher->Final();
}

} // namespace DigestEngine
