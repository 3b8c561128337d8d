#include "TestSupport.h"
#include "hashfile/HashFileReader.h"
#include "hashfile/LineReader.h"
#include "hashfile/TextFileWriter.h"
#include "platform/PathCodec.h"

#include <QDir>
#include <QFile>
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
    EXPECT_EQ(Lines(dir.Write("nul", QByteArray("a\0b\r\n", 5))), L{QByteArray("a\0b", 3)});
}

TEST(LineReader, CrLfSplitAcrossReadsIsOneEnd)
{
    TempDir dir;
    // The reader fills 1 MiB at a time: put the CR last in the first fill.
    const QByteArray first((1 << 20) - 1, 'x');
    const QList<QByteArray> lines = Lines(dir.Write("split", first + "\r\ny\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "y");
}

TEST(LineReader, OneLongLineAndAMillionLines)
{
    TempDir dir;
    const QList<QByteArray> longLine = Lines(dir.Write("long", QByteArray(100 << 20, 'a')));
    ASSERT_EQ(longLine.size(), 1);
    EXPECT_EQ(longLine[0].size(), 100 << 20);

    QByteArray many;
    for (int i = 0; i < 1'000'000; ++i)
        many += "MD5->AA  /f\r\n";
    HashFileReader reader;
    ASSERT_TRUE(reader.Open(dir.Write("many", many)));
    HashLine line;
    int count = 0;
    while (reader.Next(line, false) == LineReader::Status::Line)
        ++count;
    EXPECT_EQ(count, 1'000'000);
}

TEST(LineReader, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    for (const QString& path : {dir.Path("missing"), dir.Path(""), QString("/dev/zero")}) {
        LineReader reader;
        EXPECT_FALSE(reader.Open(path)) << path.toStdString();
        EXPECT_FALSE(reader.ErrorText().isEmpty());
    }
    LineReader folder;
    EXPECT_FALSE(folder.Open(QDir::tempPath()));
    EXPECT_EQ(folder.ErrorText(), "Is a directory");
}

TEST(HashFileReader, SkipsUnusableLinesAndKeepsBytesThatAreNotUtf8)
{
    TempDir dir;
    HashFileReader reader;
    ASSERT_TRUE(reader.Open(dir.Write("list", "\r\nno pair here\nMD5->aa  /x\xff\xfey\r\n\x01\x02\x03")));
    HashLine line;
    ASSERT_EQ(reader.Next(line, false), LineReader::Status::Line);
    EXPECT_EQ(platform::EncodePath(line.path), "/x\xff\xfey");
    EXPECT_EQ(line.digests[IndexOf(DigestKind::MD5)], "AA");
    EXPECT_EQ(reader.Next(line, false), LineReader::Status::End);
}

QString LineOf(qsizetype index) { return QStringLiteral("line %1").arg(index); }

TEST(WriteTextFile, WritesCrLfAfterEveryLineWithoutAByteOrderMark)
{
    TempDir dir;
    QString error;
    const QString path = dir.Path("out.txt");
    ASSERT_TRUE(WriteTextFile(path, 2, [](qsizetype i) { return i == 0 ? QString("ä,b") : QString("/x") + QChar(0xDCFF); },
                              error));
    EXPECT_EQ(ReadAll(path), "\xc3\xa4,b\r\n/x\xff\r\n");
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
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool written = WriteTextFile(path, 1'000'000, LineOf, error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"old.hash"});
}

TEST(WriteTextFile, ReplacesTheFileALinkLeadsTo)
{
    TempDir dir;
    const QString real = dir.Write("real.hash", "old\r\n");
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
    EXPECT_FALSE(WriteTextFile(dir.Path("gone/out.hash"), 1, LineOf, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.Path("gone")));
}

} // namespace
