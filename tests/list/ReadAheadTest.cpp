/*
 * Exercises ReadAhead, which takes paths from a list or a source callback, hashes them on worker
 * threads ahead of the consumer, and hands the results out through Next in the order the source
 * gave them. The tests check each item's digest and size, and that a failure stays with its own
 * item without touching RunState. They check that items marked not to be read pass through
 * unhashed, and that the file bound and the byte bound stop workers from drawing more from the
 * source. They also check that destroying a ReadAhead mid-run joins its threads and closes its
 * files.
 */
#include "TestSupport.h"
#include "list/ReadAhead.h"
#include "list/RunState.h"

#include <QCryptographicHash>
#include <QDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The digest set most tests use: MD5 alone.
const DigestKindSet Md5 = SetOf(DigestKind::MD5);

// Computes the expected digest independently with Qt as uppercase hex, so ReadAhead's own hashing
// is checked against something it did not produce.
QString ReferenceMd5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// Threads and open descriptors of this process: what a run must not leave behind.
int EntriesOf(const char* folder) { return static_cast<int>(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }
// On Linux, /proc/self/task holds one entry per thread of the process, so counting its entries
// gives the thread count.
int ThreadCount() { return EntriesOf("/proc/self/task"); }
int OpenDescriptors() { return EntriesOf("/proc/self/fd"); }

// A source of numbered paths that counts how often it was asked.
struct CountingSource {
    // The counter lives behind a shared_ptr so that the copy captured by Make's lambda and the
    // test that polls it see the same number after the source is handed to ReadAhead.
    std::shared_ptr<std::atomic<int>> taken = std::make_shared<std::atomic<int>>(0);
    int total;
    QString folder;

    ReadAhead::Source Make() const
    {
        // Each call returns the next path f0, f1, ... and advances the counter; once total paths
        // are out it returns nullopt, which ends the source.
        return [taken = taken, total = total, folder = folder]() -> std::optional<ReadAhead::Item> {
            if (*taken >= total)
                return std::nullopt;
            return ReadAhead::Item{.path = QStringLiteral("%1/f%2").arg(folder).arg((*taken)++)};
        };
    }
};

// Polls every 10 ms for up to 500 tries, about five seconds, then returns the condition's final
// value, so a slow machine fails only on a real hang.
bool Eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

class ReadAheadTest : public testing::Test {
protected:
    // Files f0, f1, ... whose contents all differ.
    QStringList MakeFiles(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            // File i holds 100 + 37*i pattern bytes followed by its decimal index, so every
            // content differs and so does every digest; for i = 2 that is 174 bytes plus "2".
            const QByteArray content = PatternBytes(100 + 37 * i) + QByteArray::number(i);
            paths << dir.Write(QStringLiteral("f%1").arg(i), content);
            contents << content;
        }
        return paths;
    }

    TempDir dir;
    QList<QByteArray> contents;
};

TEST_F(ReadAheadTest, HandsEveryFileOutInOrderWithItsOwnDigests)
{
    // More files than are read ahead, so that workers refill behind the consumer.
    const QStringList paths = MakeFiles(3 * ReadAhead::FilesAhead + 1);
    // Both passes use the same files with a fresh ReadAhead, once for uppercase digests and once
    // for lowercase.
    for (const bool lower : {false, true}) {
        ReadAhead ahead(paths, Md5, lower);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const std::optional<ReadAhead::Done> done = ahead.Next();
            ASSERT_TRUE(done.has_value()) << i;
            EXPECT_EQ(done->item.path, paths[i]);
            const QString expected = ReferenceMd5(contents[i]);
            // The reference is uppercase, so it is lowered for the pass that asks for lowercase;
            // the lower flag changes only the case.
            EXPECT_EQ(done->hashes.texts[IndexOf(DigestKind::MD5)], lower ? expected.toLower() : expected);
            ASSERT_TRUE(done->hashes.facts.has_value());
            EXPECT_EQ(done->hashes.facts->size, contents[i].size());
        }
        // After the last file, Next returns nothing rather than blocking or starting over, and
        // keeps doing so.
        EXPECT_FALSE(ahead.Next().has_value());
        EXPECT_FALSE(ahead.Next().has_value()) << "the end stays the end";
    }
}

TEST_F(ReadAheadTest, FailuresTravelWithTheirFileAndLeaveTheRunStateAlone)
{
    const QString good = dir.Write("good", "abc");
    // The value set here must survive the run, which shows that workers report errors only in
    // their own Done record.
    RunState.LastError = "left by the window";
    ReadAhead ahead(QStringList{dir.Path("missing"), good, dir.Path("also missing")}, Md5, false);
    const std::optional<ReadAhead::Done> missing = ahead.Next();
    const std::optional<ReadAhead::Done> found = ahead.Next();
    ASSERT_TRUE(missing && found);
    // A file that cannot be opened gets "*" as its digest text and the system's error text, with
    // no facts.
    EXPECT_EQ(missing->hashes.texts[0], "*");
    EXPECT_EQ(missing->hashes.error, "No such file or directory");
    EXPECT_FALSE(missing->hashes.facts.has_value());
    // The good file between two failures still hashes normally, so one failure does not spoil its
    // neighbours.
    EXPECT_EQ(found->hashes.texts[0], "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(found->hashes.error, "");
    EXPECT_EQ(RunState.LastError, "left by the window") << "workers never write the shared record";
    // Clearing the global keeps later tests from seeing this value.
    RunState.LastError.clear();
}

TEST_F(ReadAheadTest, ItemsNotToBeReadPassInTheirTurn)
{
    const QString good = dir.Write("good", "abc");
    int next = 0;
    // The first item is not read, so its missing path raises no error, and its listingStart flag
    // must still come through to Done.
    const QList<ReadAhead::Item> items{{.path = dir.Path("missing"), .read = false, .listingStart = true},
                                        {.path = good, .read = true},
                                        {.path = good, .read = false}};
    ReadAhead ahead([&]() -> std::optional<ReadAhead::Item> {
        if (next >= items.size())
            return std::nullopt;
        return items[next++];
    }, Md5, false);
    for (const ReadAhead::Item& item : items) {
        const std::optional<ReadAhead::Done> done = ahead.Next();
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(done->item.path, item.path);
        EXPECT_EQ(done->item.listingStart, item.listingStart);
        // An unread item comes back with an empty digest text even when its path exists, as the
        // third item shows.
        EXPECT_EQ(done->hashes.texts[0], item.read ? "900150983CD24FB0D6963F7D28E17F72" : "");
        EXPECT_EQ(done->hashes.error, "");
    }
}

TEST_F(ReadAheadTest, ReadsAheadNoFurtherThanTheBound)
{
    // Eight more files than the largest bound, so read-ahead alone never drains the source.
    constexpr int files = ReadAhead::FilesAhead + 8;
    MakeFiles(files);
    for (const int bound : {1, 3, ReadAhead::FilesAhead}) {
        CountingSource source{.total = files, .folder = dir.Path("")};
        // Two workers and the file bound under test.
        ReadAhead ahead(source.Make(), Md5, false, 2, bound);
        ASSERT_TRUE(Eventually([&] { return *source.taken == bound; })) << "read ahead up to the bound " << bound;
        // The pause after reaching the bound gives the workers time to overrun it, which the next
        // check would catch.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(*source.taken, bound) << "and no further while the window takes none";
        for (int i = 0; i < files; ++i) {
            ASSERT_TRUE(ahead.Next().has_value());
            // After i+1 items have come out of Next, at most bound more may have been drawn; with
            // bound 3, after the first Next at most 4.
            EXPECT_LE(*source.taken, i + 1 + bound);
        }
        EXPECT_FALSE(ahead.Next().has_value());
        // MostAhead must equal the bound exactly, showing the bound was reached and never passed.
        EXPECT_EQ(ahead.MostAhead(), bound);
    }
}

TEST_F(ReadAheadTest, LargeFilesWaitingAreBoundedByTheirBytes)
{
    // Files too large to be taken in batches: only the bytes bound holds them back.
    constexpr qint64 fileBytes = qint64(1) << 20;
    // Files of 1 MiB against a byte bound of 3 MiB, so about three files' worth may wait.
    constexpr int files = 12, workers = 2;
    for (int i = 0; i < files; ++i)
        dir.Write(QStringLiteral("f%1").arg(i), PatternBytes(fileBytes) + QByteArray::number(i));
    CountingSource source{.total = files, .folder = dir.Path("")};
    ReadAhead ahead(source.Make(), Md5, false, workers, ReadAhead::FilesAhead, 3 * fileBytes);
    // Waits until at least three files are drawn, the point where the byte bound starts to hold
    // workers back.
    ASSERT_TRUE(Eventually([&] { return *source.taken >= 3; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Each worker may take one more file while the waiting bytes are below the bound.
    EXPECT_LE(*source.taken, 3 + workers) << "while the window takes none";
    // Workers stalled on bytes must still deliver every file in source order with the right
    // digest.
    for (int i = 0; i < files; ++i) {
        const std::optional<ReadAhead::Done> done = ahead.Next();
        ASSERT_TRUE(done.has_value()) << i;
        EXPECT_EQ(done->item.path, dir.Path(QStringLiteral("f%1").arg(i)));
        EXPECT_EQ(done->hashes.texts[0], ReferenceMd5(PatternBytes(fileBytes) + QByteArray::number(i)));
    }
    EXPECT_FALSE(ahead.Next().has_value());
}

TEST_F(ReadAheadTest, StoppingDiscardsTheRestAndLeavesNothingBehind)
{
    const QStringList paths = MakeFiles(20);
    // A file large enough to be half read when the run stops, read with several kinds.
    const QString large = dir.Write("large", PatternBytes(64 << 20));
    DigestKindSet seven;
    // Turns every kind on, then drops MD2, so the large file is read with all the other kinds.
    seven.set().reset(IndexOf(DigestKind::MD2));
    // Both counts are taken once before any ReadAhead, so each later count is compared with the
    // idle process.
    const int threadsBefore = ThreadCount();
    const int descriptorsBefore = OpenDescriptors();
    // Stops after 0, 1 and 5 handed-out items; the end of the inner block destroys the ReadAhead,
    // which must stop and join its workers.
    for (const int handedOut : {0, 1, 5}) {
        CountingSource source{.total = 1000, .folder = dir.Path("")};
        {
            ReadAhead ahead(source.Make(), Md5, false);
            for (int i = 0; i < handedOut; ++i)
                ASSERT_TRUE(ahead.Next().has_value());
        }
        // Destruction must not draw more than the window allowed: the items handed out plus
        // FilesAhead.
        EXPECT_LE(*source.taken, handedOut + ReadAhead::FilesAhead);
        EXPECT_EQ(ThreadCount(), threadsBefore) << "after " << handedOut << " files";
    }
    {
        // Three copies of the 64 MiB file keep the workers in the middle of a file when the
        // ReadAhead goes out of scope.
        ReadAhead ahead(QStringList{large, large, large}, seven, false);
        ASSERT_TRUE(ahead.Next().has_value());
    }
    EXPECT_EQ(ThreadCount(), threadsBefore) << "after a stop in the middle of large files";
    // No descriptor of the half-read file may stay open.
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

} // namespace
