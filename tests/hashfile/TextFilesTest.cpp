/*
 * Tests LineReader, which yields a file's lines as raw bytes, HashFileReader, which turns a hash
 * file's lines into ChecksumEntry values and counts the lines it cannot use, and WriteTextFile.
 * LineReader ends a line at CRLF, a lone CR or a lone LF. It reports lines longer than
 * MaxLineBytes as TooLong without returning their bytes and opens only regular files.
 * WriteTextFile writes UTF-8 with CRLF after every line and no byte order mark. When it fails, the
 * old file stays and nothing else is left in the folder.
 */
#include "TestSupport.h"
#include "hashfile/HashFileReader.h"
#include "hashfile/LineReader.h"
#include "hashfile/TextFileWriter.h"
#include "platform/posix/PathCodec.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QList<QByteArray> Lines(const QString& path)
{
    LineReader reader;
    EXPECT_TRUE(reader.Open(path));
    QList<QByteArray> lines;
    QByteArray line;
    // Stops at the first status that is not a line, so TooLong or Failed ends the list early.
    while (reader.Next(line) == LineReader::Status::Line)
        lines << line;
    return lines;
}

TEST(LineReader, EndsLinesAtCrLfLoneCrAndLoneLf)
{
    TempDir dir;
    using L = QList<QByteArray>;
    EXPECT_EQ(Lines(dir.Write("mixed", "a\r\nb\rc\nd")), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(Lines(dir.Write("blank", "\r\n\r\n\n\r")), (L{"", "", "", ""}));
    EXPECT_EQ(Lines(dir.Write("lf-cr", "a\n\rb")), (L{"a", "", "b"})) << "LF then CR are two ends";
    EXPECT_EQ(Lines(dir.Write("cr-end", "a\r")), (L{"a"}));
    EXPECT_EQ(Lines(dir.Write("empty", "")), L{});
    // A NUL byte stays inside its line rather than ending it.
    EXPECT_EQ(Lines(dir.Write("nul", QByteArray("a\0b\r\n", 5))), L{QByteArray("a\0b", 3)});
}

TEST(LineReader, CrLfSplitAcrossReadsIsOneEnd)
{
    TempDir dir;
    // The reader fills 1 MiB at a time: put a CR last in the first fill.
    QByteArray lines = QByteArray(15, 'x') + "\r\n";
    // The first line is 17 bytes and each later one 16. After 65,535 later lines the text is
    // 1,048,577 bytes, so the last CR is the final byte of the first 1 MiB fill and its LF opens
    // the next.
    while (lines.size() < (1 << 20))
        lines += QByteArray(14, 'y') + "\r\n";
    ASSERT_EQ(lines.indexOf('\r', (1 << 20) - 16), (1 << 20) - 1);
    const QList<QByteArray> read = Lines(dir.Write("split", lines + "z\r\n"));
    // 1 first line, 65,535 lines of y's and the "z" line make 65,537. A split CRLF counted as two
    // ends would add an empty line.
    ASSERT_EQ(read.size(), 65537);
    EXPECT_EQ(read.last(), "z");
    EXPECT_TRUE(std::all_of(read.begin() + 1, read.end() - 1, [](const QByteArray& l) { return l.size() == 14; }));
}

// Statuses in order, with the lines read.
QStringList Statuses(const QString& path)
{
    LineReader reader;
    EXPECT_TRUE(reader.Open(path));
    QStringList read;
    QByteArray line;
    for (LineReader::Status status; (status = reader.Next(line)) != LineReader::Status::End;) {
        if (status == LineReader::Status::Failed)
            return read << "failed";
        read << (status == LineReader::Status::TooLong ? QString("too long") : QString::fromLatin1(line));
    }
    return read;
}

TEST(LineReader, PassesOverLinesTooLongToBeRealWithoutGatheringThem)
{
    TempDir dir;
    // A line of exactly MaxLineBytes reads as a line, so that file gives two statuses. One byte
    // more gives TooLong, even when the long line ends the file without a break.
    const QByteArray limit(LineReader::MaxLineBytes, 'a');
    EXPECT_EQ(Statuses(dir.Write("at limit", limit + "\r\nb")).size(), 2);
    EXPECT_EQ(Statuses(dir.Write("past limit", "a\n" + limit + "a\r\nb\n" + limit + "aa")),
              (QStringList{"a", "too long", "b", "too long"}));
    // 64 MiB without a line break: passed over a read at a time.
    const QString huge = dir.Path("huge");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray chunk(1 << 20, 'x');
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(file.write(chunk), chunk.size());
    ASSERT_TRUE(file.write("\r\nMD5->AA  /f\r\n") > 0);
    file.close();
    // The line after the 64 MiB run comes back whole, so skipping the run lost none of the next
    // line's bytes.
    EXPECT_EQ(Statuses(huge), (QStringList{"too long", "MD5->AA  /f"}));
}

TEST(HashFileReader, AMillionLines)
{
    TempDir dir;
    QByteArray many;
    for (int i = 0; i < 1'000'000; ++i)
        many += "MD5->AA  /f\r\n";
    HashFileReader reader;
    ASSERT_TRUE(reader.Open(dir.Write("many", many)));
    ChecksumEntry entry;
    int count = 0;
    while (reader.Next(entry, false) == LineReader::Status::Line)
        ++count;
    EXPECT_EQ(count, 1'000'000);
}

TEST(LineReader, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    // A missing path, a folder and a character device all fail to open, each with some error text.
    for (const QString& path : {dir.Path("missing"), dir.Path(""), QString("/dev/zero")}) {
        LineReader reader;
        EXPECT_FALSE(reader.Open(path)) << path.toStdString();
        EXPECT_FALSE(reader.ErrorText().isEmpty());
    }
    LineReader folder;
    EXPECT_FALSE(folder.Open(QDir::tempPath()));
    // "Is a directory" is the system's message for EISDIR.
    EXPECT_EQ(folder.ErrorText(), "Is a directory");
}

TEST(HashFileReader, CountsUnusableLinesAndKeepsBytesThatAreNotUtf8)
{
    TempDir dir;
    HashFileReader reader;
    // The explicit length keeps the NUL inside the array.
    const QByteArray nul("MD5->AA  /a\0b\n", 14);
    ASSERT_TRUE(reader.Open(dir.Write("list", "\r\nno pair here\nMD5->aa  /x\xff\xfey\r\n# note\r\n\x01\x02\x03\n" + nul +
                                                  QByteArray(LineReader::MaxLineBytes + 1, ' ') + "MD5->AA  /long\n")));
    ChecksumEntry entry;
    ASSERT_EQ(reader.Next(entry, false), LineReader::Status::Line);
    // EncodePath turns the path back into bytes. FF FE come back unchanged, so the invalid UTF-8
    // was kept, not replaced.
    EXPECT_EQ(platform::EncodePath(entry.line.path), "/x\xff\xfey");
    EXPECT_EQ(entry.line.digests[IndexOf(DigestKind::MD5)], "AA");
    EXPECT_EQ(reader.Next(entry, false), LineReader::Status::End);
    // The line without a pair, the control bytes, the NUL and the long line; not the blank line or the comment.
    EXPECT_EQ(reader.SkippedLines(), 4);
}

TEST(HashFileReader, TakesAUtf8ByteOrderMarkAndRefusesUtf16)
{
    TempDir dir;
    HashFileReader utf8;
    // The UTF-8 BOM is dropped, and the relative name "e" resolves against the list's folder.
    ASSERT_TRUE(utf8.Open(dir.Write("bom.md5", "\xEF\xBB\xBF" "d41d8cd98f00b204e9800998ecf8427e  e\n")));
    ChecksumEntry entry;
    ASSERT_EQ(utf8.Next(entry, true), LineReader::Status::Line);
    EXPECT_EQ(entry.line.path, dir.Path("e"));
    for (const QByteArray& bom : {QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")}) {
        HashFileReader utf16;
        // A UTF-16 BOM in either byte order opens fine, but the first Next returns Failed with a
        // message.
        ASSERT_TRUE(utf16.Open(dir.Write("wide.md5", bom + QByteArray("d\0 \0e\0", 6))));
        EXPECT_EQ(utf16.Next(entry, true), LineReader::Status::Failed);
        EXPECT_EQ(utf16.ErrorText(), "The file is UTF-16 text; save it as UTF-8 to open it.");
    }
}

QString LineOf(qsizetype index) { return QStringLiteral("line %1").arg(index); }

TEST(WriteTextFile, WritesCrLfAfterEveryLineWithoutAByteOrderMark)
{
    TempDir dir;
    QString error;
    const QString path = dir.Path("out.txt");
    // The lone surrogate comes out as the single raw byte FF.
    ASSERT_TRUE(WriteTextFile(path, 2, [](qsizetype i) { return i == 0 ? QString("ä,b") : QString("/x") + QChar(0xDCFF); },
                              error));
    EXPECT_EQ(ReadAll(path), "\xc3\xa4,b\r\n/x\xff\r\n");
    // Zero lines give an empty file, not a lone CRLF.
    ASSERT_TRUE(WriteTextFile(path, 0, LineOf, error));
    EXPECT_EQ(ReadAll(path), "");
}

TEST(WriteTextFile, AFailureKeepsTheOldFileAndLeavesNoPartialOne)
{
    TempDir dir;
    const QString path = dir.Write("old.hash", "old contents\r\n");
    // The file size limit stands in for a full disk: writes past it fail with EFBIG.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // A million lines of up to 13 bytes run far past 64 KiB, so the write fails well before the
    // end.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool written = WriteTextFile(path, 1'000'000, LineOf, error);
    // Restored before any check, so later tests never run under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    // Only old.hash remains, so the partial temporary was removed.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"old.hash"});
}

TEST(WriteTextFile, ReplacesTheFileALinkLeadsTo)
{
    TempDir dir;
    const QString real = dir.Write("real.hash", "old\r\n");
    // The save goes through the link to real.hash, and the link itself stays a link.
    ASSERT_TRUE(QFile::link(real, dir.Path("link.hash")));
    QString error;
    ASSERT_TRUE(WriteTextFile(dir.Path("link.hash"), 1, LineOf, error));
    EXPECT_TRUE(QFileInfo(dir.Path("link.hash")).isSymLink());
    EXPECT_EQ(ReadAll(real), "line 0\r\n");
}

TEST(WriteTextFile, AFolderThatIsNotThereFails)
{
    TempDir dir;
    QString error;
    // The save does not create the missing folder, as the final check confirms.
    EXPECT_FALSE(WriteTextFile(dir.Path("gone/out.hash"), 1, LineOf, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.Path("gone")));
}

} // namespace
