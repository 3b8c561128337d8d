#include "list/ReadAhead.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <system_error>

namespace {

// How long the window's thread waits for a file before it lets the event loop
// run once: short enough that the window keeps painting and the progress text
// keeps ticking, long enough that a small file never gets that far.
constexpr std::chrono::milliseconds EventLoopTurn(40);

// A window's thread that waits sleeps until this many small files are ready:
// waking it for every small file would cost the workers much of their time.
constexpr int WakeBatch = 64;

// Files below this are taken by the workers WakeBatch at a time; a file that
// could not be read counts as small.
constexpr qint64 SmallFileBytes = 256 * 1024;

bool IsSmall(const mod_Hash::FileHashes& hashes) { return !hashes.facts || hashes.facts->size < SmallFileBytes; }

int WaitingDepth = 0; // only touched on the window's thread

ReadProgress Reads;

int CoreCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

ReadAhead::Source ListSource(const QStringList& paths)
{
    return [paths, next = qsizetype(0)]() mutable -> std::optional<ReadAhead::Item> {
        if (next >= paths.size())
            return std::nullopt;
        return ReadAhead::Item{.path = paths[next++]};
    };
}

} // namespace

ReadAhead::ReadAhead(Source source, DigestKindSet kinds, bool lowerHash, int workers, int filesAhead,
                     qint64 bytesAhead)
    : m_source(std::move(source)), m_kinds(kinds), m_lowerHash(lowerHash), m_filesAhead(std::max(1, filesAhead)),
      m_bytesAhead(bytesAhead)
{
    const int count = workers > 0 ? workers : CoreCount();
    try {
        for (int i = 0; i < count; ++i)
            m_workers.emplace_back([this](std::stop_token stop) { Work(stop); });
    } catch (const std::system_error&) {
        // Fewer workers only make the run slower; with none, Next reads the files itself.
    }
}

ReadAhead::ReadAhead(const QStringList& paths, DigestKindSet kinds, bool lowerHash)
    : ReadAhead(ListSource(paths), kinds, lowerHash, std::clamp(static_cast<int>(paths.size()), 1, CoreCount()))
{
}

ReadAhead::~ReadAhead()
{
    for (std::jthread& worker : m_workers)
        worker.request_stop();
    m_workers.clear();
}

bool ReadAhead::Waiting() { return WaitingDepth > 0; }

const ReadProgress& ReadAhead::Progress() { return Reads; }

int ReadAhead::MostAhead() const
{
    const std::lock_guard lock(m_mutex);
    return m_mostAhead;
}

bool ReadAhead::FrontReady() const { return m_slots.empty() ? m_sourceEnded : m_slots.front().ready; }

bool ReadAhead::BatchReady() const
{
    if (!FrontReady())
        return false;
    const auto batch = m_slots.begin() + std::min<std::size_t>(WakeBatch, m_slots.size());
    for (auto slot = m_slots.begin(); slot != batch; ++slot) {
        if (!slot->ready)
            return false;
        if (slot->bytes >= SmallFileBytes)
            return true;
    }
    return true;
}

bool ReadAhead::HasRoom() const
{
    return static_cast<int>(m_slots.size()) < m_filesAhead && m_bytesWaiting < m_bytesAhead;
}

// Takes up to `count` files in the run's order while there is room; the source
// is asked under the lock, so the order is kept. Empty when the source has ended.
std::vector<ReadAhead::Slot*> ReadAhead::Take(int count)
{
    std::vector<Slot*> taken;
    while (static_cast<int>(taken.size()) < count && static_cast<int>(m_slots.size()) < m_filesAhead) {
        std::optional<Item> item;
        try {
            item = m_source();
        } catch (const std::exception&) {
            item.reset(); // a source that cannot go on ends the run's files there
        }
        if (!item) {
            m_sourceEnded = true;
            m_room.notify_all();
            break;
        }
        // Deque elements stay where they are while others are added or the
        // front is handed out, and these are not handed out before they are ready.
        taken.push_back(&m_slots.emplace_back(Slot{std::move(*item), false, {}}));
    }
    m_mostAhead = std::max(m_mostAhead, static_cast<int>(m_slots.size()));
    return taken;
}

void ReadAhead::Work(std::stop_token stop)
{
    // Small files are taken many at a time, so that the threads meet less
    // often; a large file is taken alone, so that the other workers are not
    // left idle behind it. What is done is handed over at least every turn of
    // the window's event loop, so that slow media still show their files.
    int count = 1;
    std::unique_lock lock(m_mutex);
    for (;;) {
        const bool room = m_room.wait(lock, stop, [this] { return m_sourceEnded || HasRoom(); });
        if (!room || m_sourceEnded)
            break;
        const std::vector<Slot*> taken = Take(count);
        std::vector<Item> items;
        for (const Slot* slot : taken)
            items.push_back(slot->item);
        lock.unlock();
        std::vector<mod_Hash::FileHashes> results(items.size());
        bool allSmall = true;
        std::size_t handed = 0;
        auto lastHanded = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < items.size() && !stop.stop_requested(); ++i) {
            if (items[i].read)
                results[i] = mod_Hash::ComputeFileHashes(items[i].path, m_kinds, m_lowerHash, stop, &Reads);
            allSmall = allSmall && IsSmall(results[i]);
            const auto now = std::chrono::steady_clock::now();
            if (i + 1 < items.size() && now - lastHanded < EventLoopTurn)
                continue;
            lock.lock();
            for (; handed <= i; ++handed)
                HandOver(*taken[handed], std::move(results[handed]));
            lock.unlock();
            lastHanded = now;
        }
        lock.lock();
        count = allSmall ? WakeBatch : 1;
    }
    if (m_windowWaits && BatchReady())
        m_filled.notify_one();
}

void ReadAhead::HandOver(Slot& slot, mod_Hash::FileHashes hashes)
{
    slot.bytes = hashes.facts ? hashes.facts->size : 0;
    m_bytesWaiting += slot.bytes;
    slot.hashes = std::move(hashes);
    slot.ready = true;
    if (m_windowWaits && BatchReady())
        m_filled.notify_one();
}

std::optional<ReadAhead::Done> ReadAhead::Next(const WaitTurn& turn)
{
    std::unique_lock lock(m_mutex);
    if (m_workers.empty() && !m_sourceEnded && m_slots.empty()) {
        // No worker could be started: read the next file on this thread.
        std::optional<Item> item = m_source();
        if (!item)
            return std::nullopt;
        Done done{std::move(*item), {}};
        if (done.item.read)
            done.hashes = mod_Hash::ComputeFileHashes(done.item.path, m_kinds, m_lowerHash, {}, &Reads);
        return done;
    }
    if (!FrontReady()) {
        ++WaitingDepth;
        m_windowWaits = true;
        bool givenUp = false;
        while (!m_filled.wait_for(lock, EventLoopTurn, [this] { return BatchReady(); })) {
            // Files still being read must not hold back those before them.
            if (FrontReady())
                break;
            lock.unlock();
            // User input is served too: input set aside here would wait for
            // the next X event before the window sees it.
            givenUp = turn ? !turn() : (QCoreApplication::processEvents(), false);
            lock.lock();
            if (givenUp)
                break;
        }
        m_windowWaits = false;
        --WaitingDepth;
        if (givenUp)
            return std::nullopt;
    }
    if (m_slots.empty())
        return std::nullopt;
    Slot slot = std::move(m_slots.front());
    m_slots.pop_front();
    m_bytesWaiting -= slot.bytes;
    // Workers are woken in batches, not for every small file handed out.
    if (static_cast<int>(m_slots.size()) <= m_filesAhead / 2 || slot.bytes >= SmallFileBytes)
        m_room.notify_all();
    return Done{std::move(slot.item), std::move(slot.hashes)};
}
