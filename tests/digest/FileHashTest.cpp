/*
 * Tests the file digests: mod_Hash::GetFileHashes, which computes many kinds in one pass,
 * GetFileHash, which computes one kind by algorithm id, the facts and errors each reports, and
 * DigestEngine::FeedFile, which hands a file's bytes to sinks and counts progress. Results are
 * checked against external tools such as md5sum, rhash, b2sum, xxh128sum and openssl, which must
 * be installed. Failures give "*" and leave the system's reason in RunState.LastError, and a later
 * success clears it.
 */
#include "TestSupport.h"
#include "digest/DigestEngine.h"
#include "digest/cls_CRC32.h"
#include "digest/mod_Hash.h"
#include "list/RunState.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// All bits set, so every digest kind is selected.
DigestKindSet AllKinds() { return DigestKindSet().set(); }

// The reference tool for each kind; MD2 has none on a Debian system.
QString ReferenceDigest(DigestKind kind, const QString& path)
{
    switch (kind) {
    case DigestKind::MD5: return ToolDigest("md5sum", {}, path);
    case DigestKind::MD4: return ToolDigest("rhash", {"--simple", "--md4"}, path);
    case DigestKind::SHA1: return ToolDigest("sha1sum", {}, path);
    case DigestKind::SHA256: return ToolDigest("sha256sum", {}, path);
    case DigestKind::SHA384: return ToolDigest("sha384sum", {}, path);
    case DigestKind::SHA512: return ToolDigest("sha512sum", {}, path);
    case DigestKind::CRC32: return ToolDigest("rhash", {"--simple", "--crc32"}, path);
    case DigestKind::SHA224: return ToolDigest("sha224sum", {}, path);
    case DigestKind::SHA512_256: return ToolDigest("openssl", {"dgst", "-sha512-256", "-r"}, path);
    case DigestKind::SHA3_256: return ToolDigest("openssl", {"dgst", "-sha3-256", "-r"}, path);
    case DigestKind::SHA3_512: return ToolDigest("openssl", {"dgst", "-sha3-512", "-r"}, path);
    case DigestKind::BLAKE2b_512: return ToolDigest("b2sum", {}, path);
    case DigestKind::BLAKE2s_256: return ToolDigest("openssl", {"dgst", "-blake2s256", "-r"}, path);
    case DigestKind::XXH3_128: return ToolDigest("xxh128sum", {}, path);
    // MD2 returns empty; the caller computes it in memory instead.
    case DigestKind::MD2: break;
    }
    return {};
}

// Sizes at the edges of 32 KiB and 32 MiB, both below and above the point
// where a file is spread over several threads.
TEST(GetFileHashes, EveryKindMatchesReferenceToolsAtChunkEdges)
{
    TempDir dir;
    Settings.LowerHash = true;
    for (const qint64 size : {0, 1, 32767, 32768, 32769, 33554431, 33554432, 33554433}) {
        const QByteArray content = PatternBytes(size);
        const QString path = dir.Write(QStringLiteral("file%1").arg(size), content);
        // MD2 runs at a few MB/s; its large-file path is the same as every other kind's.
        DigestKindSet kinds = AllKinds();
        // MD2 is kept only below 1 MiB (1 << 20 bytes).
        kinds.set(IndexOf(DigestKind::MD2), size < (1 << 20));
        const auto texts = mod_Hash::GetFileHashes(path, kinds).texts;
        EXPECT_EQ(RunState.LastError, "");
        for (const DigestKindInfo& info : DigestKinds) {
            if (!kinds.test(IndexOf(info.kind)))
                continue;
            // MD2 is checked against DigestEngine::DigestBytes over the same content, lowercased
            // to match LowerHash.
            const QString expected = info.kind == DigestKind::MD2
                                         ? mod_Hash::DigestText(DigestEngine::DigestBytes(content, info.kind)).toLower()
                                         : ReferenceDigest(info.kind, path);
            EXPECT_EQ(texts[IndexOf(info.kind)], expected) << info.name << " of " << size << " bytes";
        }
    }
    Settings.LowerHash = false;
}

TEST(GetFileHash, EachAlgorithmIdGivesTheSameDigestAsTheOnePass)
{
    TempDir dir;
    const QString path = dir.Write("data", PatternBytes(5 * 1024 * 1024 + 3));
    const auto together = mod_Hash::GetFileHashes(path, AllKinds()).texts;
    for (const DigestKindInfo& info : DigestKinds) {
        // A kind with id 0 cannot be asked for through GetFileHash.
        if (info.algId == 0)
            continue;
        EXPECT_EQ(mod_Hash::GetFileHash(path, info.algId), together[IndexOf(info.kind)]) << info.name;
        // Hex text has two characters per byte.
        EXPECT_EQ(mod_Hash::GetFileHash(path, info.algId).size(), info.digestBytes * 2);
    }
    // The named constant must select SHA-256, returned in upper case while LowerHash is off.
    EXPECT_EQ(mod_Hash::GetFileHash(path, CALG_SHA_256), together[IndexOf(DigestKind::SHA256)].toUpper());
    // An id that no kind has gives "*".
    EXPECT_EQ(mod_Hash::GetFileHash(path, 0x1234), "*") << "an unknown algorithm id";
}

TEST(GetFileHash, LowerHashLowerCasesFileDigests)
{
    TempDir dir;
    const QString path = dir.Write("abc", "abc");
    Settings.LowerHash = true;
    EXPECT_EQ(mod_Hash::GetFileHash(path, CALG_MD5), "900150983cd24fb0d6963f7d28e17f72");
    Settings.LowerHash = false;
    EXPECT_EQ(mod_Hash::GetFileHash(path, CALG_MD5), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(GetFileHashes, ReportTheFactsOfTheFileTheyRead)
{
    TempDir dir;
    const QString path = dir.Write("seven", "1234567");
    const mod_Hash::FileHashes hashes = mod_Hash::GetFileHashes(path, SetOf(DigestKind::CRC32));
    ASSERT_TRUE(hashes.facts.has_value());
    EXPECT_EQ(hashes.facts->size, 7);
    EXPECT_EQ(hashes.facts->times.write, platform::ReadableFileTimes(path)->write);
    EXPECT_FALSE(mod_Hash::GetFileHashes(dir.Path("missing"), SetOf(DigestKind::MD5)).facts.has_value());
    // With no kind selected the file is not read, so there are no facts.
    EXPECT_FALSE(mod_Hash::GetFileHashes(path, DigestKindSet()).facts.has_value()) << "nothing asked, nothing read";
}

// Every byte that a read delivers is hashed, whatever its length: a file of
// more than 4 GiB (sparse, so it costs no disk) gets its digest.
TEST(GetFileHash, SparseFileBeyondFourGigabytes)
{
    TempDir dir;
    const QString path = dir.WriteSparse("sparse", (qint64(4) << 30) + 1);
    ASSERT_FALSE(path.isEmpty());
    QProcess md5sum;
    md5sum.start("md5sum", {path});
    // md5sum is started before our pass and awaited after it, so both read the file at the same
    // time; the wait allows ten minutes.
    const QString ours = mod_Hash::GetFileHash(path, CALG_MD5);
    ASSERT_TRUE(md5sum.waitForFinished(600000));
    EXPECT_EQ(ours.toLower(), QString::fromUtf8(md5sum.readAllStandardOutput()).section(' ', 0, 0));
}

TEST(GetFileHash, FailuresGiveStarWithTheSystemsReason)
{
    TempDir dir;
    const QString file = dir.Write("file", "x");
    const QString fifo = dir.Path("fifo");
    // A FIFO, with mode 0600, is rejected as not a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // QFile::link makes "dangling" a symbolic link to "gone", which does not exist.
    ASSERT_TRUE(QFile::link(dir.Path("gone"), dir.Path("dangling")));
    struct Case {
        QString path;
        const char* error;
    };
    const Case cases[] = {
        {dir.Path("missing"), "No such file or directory"},
        {dir.Path("."), "Is a directory"},
        {fifo, "Not a regular file"},
        {dir.Path("dangling"), "No such file or directory"},
        {file + "/x", "Not a directory"},
        {"", "No such file or directory"},
        // Reading the start of this process's memory fails with EIO.
        {"/proc/self/mem", "Input/output error"},
    };
    cls_CRC32 crc;
    for (const Case& c : cases) {
        EXPECT_EQ(mod_Hash::GetFileHash(c.path, CALG_SHA1), "*") << c.path.toStdString();
        EXPECT_EQ(RunState.LastError, c.error) << c.path.toStdString();
        // Every kind of the one-pass call must be "*", not just some of them.
        const auto texts = mod_Hash::GetFileHashes(c.path, AllKinds()).texts;
        for (const QString& text : texts)
            EXPECT_EQ(text, "*") << c.path.toStdString();
        // cls_CRC32 reports the same reasons through the same LastError.
        EXPECT_EQ(crc.GetCRC32Hash_File(c.path), "*");
        EXPECT_EQ(RunState.LastError, c.error);
    }
    EXPECT_NE(mod_Hash::GetFileHash(file, CALG_MD5), "*");
    EXPECT_EQ(RunState.LastError, "") << "a success clears the last error";
}

// Records every byte a sink is given.
class RecordingSink : public ByteSink {
public:
    void Update(QByteArrayView bytes) override { received.append(bytes); }
    QByteArray received;
};

TEST(FeedFile, EverySinkGetsEveryByteInOrder)
{
    TempDir dir;
    for (const qint64 size : {qint64(0), qint64(4 << 20) - 1, qint64(4 << 20), (qint64(19) << 20) + 7}) {
        const QByteArray content = PatternBytes(size);
        const QString path = dir.Write(QStringLiteral("f%1").arg(size), content);
        for (const int sinkCount : {1, 2, 7}) {
            // The vector is not resized after the pointers are taken, so they stay valid.
            std::vector<RecordingSink> sinks(sinkCount);
            std::vector<ByteSink*> pointers;
            for (RecordingSink& sink : sinks)
                pointers.push_back(&sink);
            const DigestEngine::PassOutcome outcome = DigestEngine::FeedFile(path, pointers);
            EXPECT_TRUE(outcome.ok);
            for (const RecordingSink& sink : sinks)
                EXPECT_TRUE(sink.received == content) << size << " bytes, " << sinkCount << " sinks";
        }
    }
}

// Looks at the pass's progress each time it is handed bytes.
class ProgressWatchingSink : public ByteSink {
public:
    // Holds a reference, so the ReadProgress must outlive the sink.
    explicit ProgressWatchingSink(const ReadProgress& progress) : m_progress(progress) {}
    void Update(QByteArrayView bytes) override
    {
        seen += bytes.size();
        // Records the open-file counters at each delivery, so the test can check them afterwards.
        openBytes.push_back(m_progress.openBytes.load());
        openRead.push_back(m_progress.openBytesRead.load());
    }
    qint64 seen = 0;
    std::vector<qint64> openBytes, openRead;

private:
    const ReadProgress& m_progress;
};

TEST(FeedFile, CountsTheBytesItReadsWhileItReadsThem)
{
    TempDir dir;
    for (const qint64 size : {qint64(100), (qint64(19) << 20) + 7}) {
        const QString path = dir.Write(QStringLiteral("f%1").arg(size), PatternBytes(size));
        for (const int sinkCount : {1, 3}) {
            ReadProgress progress;
            // Starting at 5 shows that the pass adds to bytesRead rather than overwriting it:
            // afterwards it is size + 5.
            progress.bytesRead = 5; // read by earlier passes
            std::vector<std::unique_ptr<ProgressWatchingSink>> sinks;
            std::vector<ByteSink*> pointers;
            for (int i = 0; i < sinkCount; ++i)
                pointers.push_back(sinks.emplace_back(std::make_unique<ProgressWatchingSink>(progress)).get());
            ASSERT_TRUE(DigestEngine::FeedFile(path, pointers, {}, &progress).ok);
            const std::string where = std::to_string(size) + " bytes, " + std::to_string(sinkCount) + " sinks";
            EXPECT_EQ(progress.bytesRead, size + 5) << where;
            EXPECT_EQ(progress.openBytes, 0) << where << ": the file no longer counts once read";
            EXPECT_EQ(progress.openBytesRead, 0) << where;
            const ProgressWatchingSink& first = *sinks.front();
            ASSERT_EQ(first.seen, size) << where;
            for (std::size_t i = 0; i < first.openRead.size(); ++i) {
                EXPECT_EQ(first.openBytes[i], size) << where;
                // At each delivery the read count is already above zero, so it is counted before
                // the sinks get the bytes.
                EXPECT_GT(first.openRead[i], 0) << where << ": counted before the sinks get the bytes";
                EXPECT_LE(first.openRead[i], size) << where;
            }
        }
    }
}

TEST(FeedFile, APassThatFailsOrStopsLeavesNoFileCountedAsOpen)
{
    TempDir dir;
    const QString path = dir.Write("large", PatternBytes(qint64(12) << 20));
    std::stop_source stopped;
    stopped.request_stop();
    // Two cases: a file whose stop is requested before the pass starts, and a missing file with no
    // stop token at all.
    for (const auto& [file, stop] : {std::pair{path, stopped.get_token()}, std::pair{dir.Path("missing"), std::stop_token()}}) {
        ReadProgress progress;
        RecordingSink sink;
        ByteSink* sinks[] = {&sink};
        EXPECT_FALSE(DigestEngine::FeedFile(file, sinks, stop, &progress).ok);
        // Whether the pass stops or fails to open the file, both open counters end at zero.
        EXPECT_EQ(progress.openBytes, 0);
        EXPECT_EQ(progress.openBytesRead, 0);
    }
}

} // namespace
