/*
 * Checks the POSIX file helpers on real files made in a temporary folder and on hand-built fact
 * records. It covers sizes, digit-grouped size text, local-time stamps, the "*" marker for paths
 * that give no facts, NUL trimming, display widths and the error text read from errno. UtcSeconds
 * builds each expected instant without depending on the machine's zone. Each time test holds a
 * TimeZone object for its whole body, named for the zone its expected strings are written in.
 */
#include "TestSupport.h"
#include "platform/posix/mod_Main.h"
#include "platform/posix/FileFacts.h"

#include <QFile>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Turns calendar fields read as UTC into seconds since the epoch. timegm ignores the local zone;
// tm_year counts from 1900 and tm_mon from 0, so 2013-09-15 goes in as year 113, month 8.
qint64 UtcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return timegm(&fields);
}

TEST(FileFacts, SizeAndTimesOfFilesAndOtherPaths)
{
    TimeZone utc("UTC");
    TempDir dir;
    const QString empty = dir.Write("empty", "");
    const QString small = dir.Write("small", QByteArray(1234567, 'x'));
    const QString fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The first entry sets the access time to the epoch, and the second sets the modification time
    // that GetWriteTimeText must read back as 2013-09-15 06:07:08.
    const timespec times[2] = {{0, 0}, {UtcSeconds(2013, 9, 15, 6, 7, 8), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(small).constData(), times, 0), 0);

    EXPECT_EQ(mod_Main::FormatFileSize(empty), "0");
    EXPECT_EQ(mod_Main::FormatFileSize(small), "1,234,567");
    EXPECT_EQ(mod_Main::GetWriteTimeText(small), "2013-09-15 06:07:08");
    EXPECT_NE(mod_Main::GetCreationTimeText(empty), "") << "a time, or * where the file system keeps none";

    struct Case {
        QString path;
        bool isFile;
        bool isDirectory;
    };
    // The paths are a missing name, a folder, the FIFO, a name under a regular file (which fails
    // because a file is not a folder) and the empty path. Each gives size -1 and "*" for every
    // text, yet the FIFO still counts as a file and the folder as a directory.
    const Case others[] = {
        {dir.Path("missing"), false, false},
        {dir.Path("."), false, true},
        {fifo, true, false},
        {small + "/x", false, false},
        {"", false, false},
    };
    for (const Case& c : others) {
        EXPECT_EQ(mod_Main::GetFileSize(c.path), -1) << c.path.toStdString();
        EXPECT_EQ(mod_Main::FormatFileSize(c.path), "*") << c.path.toStdString();
        EXPECT_EQ(mod_Main::GetCreationTimeText(c.path), "*") << c.path.toStdString();
        EXPECT_EQ(mod_Main::GetWriteTimeText(c.path), "*") << c.path.toStdString();
        EXPECT_EQ(mod_Main::IsFile(c.path), c.isFile) << c.path.toStdString();
        EXPECT_EQ(mod_Main::IsDirectory(c.path), c.isDirectory) << c.path.toStdString();
    }
    EXPECT_TRUE(mod_Main::IsFile(small));
    EXPECT_FALSE(mod_Main::IsDirectory(small));
}

// Where the file system keeps no creation time, the cell says so, not "*".
TEST(FileFacts, CreationTimeNotRecordedIsNoFailure)
{
    TimeZone utc("UTC");
    platform::OpenFileFacts facts;
    facts.type = platform::FileType::Regular;
    facts.size = 3;
    facts.times.write = UtcSeconds(2013, 9, 15, 6, 7, 8);
    const mod_Main::FileFactsText text = mod_Main::FactsText(facts);
    EXPECT_EQ(text.creationTime, "Not recorded");
    EXPECT_EQ(text.writeTime, "2013-09-15 06:07:08");
    // Giving the record a birth time turns the same cell from "Not recorded" into a formatted
    // stamp.
    facts.times.birth = UtcSeconds(2012, 1, 2, 3, 4, 5);
    EXPECT_EQ(mod_Main::FactsText(facts).creationTime, "2012-01-02 03:04:05");
}

TEST(FileFacts, SizesPastTheThirtyTwoBitRange)
{
    TempDir dir;
    // 4 shifted left by 30 is 4,294,967,296, so the size is one byte past what an unsigned 32-bit
    // count can hold.
    const QString path = dir.WriteSparse("sparse", (qint64(4) << 30) + 1);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(mod_Main::GetFileSize(path), 4294967297);
    EXPECT_EQ(mod_Main::FormatFileSize(path), "4,294,967,297");
}

TEST(FormatFileTime, LocalTimeUsesTheRulesInForceAtThatDate)
{
    // Berlin is one hour ahead of UTC in January and two in July, so noon UTC shows as 13:00 and
    // 14:00. The year-999 case checks that the year is zero-padded to four digits.
    TimeZone berlin("Europe/Berlin");
    EXPECT_EQ(mod_Main::FormatFileTime(UtcSeconds(2013, 1, 15, 12, 0, 0)), "2013-01-15 13:00:00");
    EXPECT_EQ(mod_Main::FormatFileTime(UtcSeconds(2013, 7, 15, 12, 0, 0)), "2013-07-15 14:00:00");
    EXPECT_EQ(mod_Main::FormatFileTime(UtcSeconds(2013, 9, 15, 4, 7, 8)), "2013-09-15 06:07:08");
    EXPECT_EQ(mod_Main::FormatFileTime(std::nullopt), "*");
    EXPECT_EQ(mod_Main::FormatFileTime(UtcSeconds(999, 3, 4, 12, 0, 0)).left(10), "0999-03-04") << "four-digit year";
}

TEST(FormatCount, GroupsDigitsByThrees)
{
    // Digits are grouped in threes from the right, and the sign stays in front, so -1234 gives
    // "-1,234". Values past 32 bits group the same way.
    const std::pair<qint64, const char*> cases[] = {
        {1234567, "1,234,567"}, {999, "999"}, {0, "0"}, {-1234, "-1,234"}, {5368709120, "5,368,709,120"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(mod_Main::FormatCount(count), text);
}

TEST(TextHelpers, TrimNullAndWidth)
{
    EXPECT_EQ(mod_Main::TrimNull("abc"), "abc");
    // Text is cut at the first NUL, so a leading NUL leaves nothing.
    EXPECT_EQ(mod_Main::TrimNull(QString(QChar(u'\0')) + "abc"), "");
    EXPECT_EQ(mod_Main::TrimNull(QStringLiteral("ab") + QChar(u'\0') + "c"), "ab");

    // Widths count display columns, not UTF-16 units. Wide and fullwidth characters take two,
    // halfwidth katakana one, and a base letter plus a combining accent two.
    const std::pair<QString, int> widths[] = {
        {"abc", 3},
        {QStringLiteral("中文"), 4},
        {QStringLiteral("Ａ"), 2},        // fullwidth
        {QStringLiteral("ｱ"), 1},         // halfwidth katakana
        {QStringLiteral("😀"), 2},        // one character, two UTF-16 units
        {QStringLiteral("e\u0301"), 2},   // a combining mark counts as a character
        {"", 0},
    };
    for (const auto& [text, width] : widths)
        EXPECT_EQ(mod_Main::AnsiByteLength(text), width) << text.toStdString();
}

TEST(TextHelpers, LastErrorText)
{
    // errno 0 gives empty text. A failing GetFileSize must leave its errno in place for
    // GetLastDllErrorText to read afterwards.
    errno = 0;
    EXPECT_EQ(mod_Main::GetLastDllErrorText(), "");
    errno = ENOENT;
    EXPECT_EQ(mod_Main::GetLastDllErrorText(), "No such file or directory");
    EXPECT_EQ(mod_Main::GetFileSize("/nonexistent/path"), -1);
    EXPECT_EQ(mod_Main::GetLastDllErrorText(), "No such file or directory");
}

} // namespace
