/*
 * Tests platform::IniFile, which reads an INI file into memory, answers lookups by section and key
 * without regard to case or surrounding blanks, and applies WriteString changes in memory until
 * Save writes the whole file back. Saving keeps unknown lines, comments and order. It updates
 * existing keys where they stand, adds new keys to their section and new sections at the end, and
 * writes CRLF line endings. The tests also cover integer parsing, quoting of values that would not
 * read back, refusal of line breaks, and how loading and Save treat missing folders, folders in
 * the way, fifos, devices, oversized files and links.
 */
#include "platform/posix/IniFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using platform::IniFile;

namespace {

class IniFileTest : public testing::Test {
protected:
    // Each call overwrites the same Set.ini in the temporary folder and returns its path.
    QString WriteIni(const QByteArray& bytes) { return m_dir.Write(QStringLiteral("Set.ini"), bytes); }

    // Saves, then returns the bytes actually on disk, or an empty array if the file cannot be
    // opened, which then fails the caller's comparison.
    QByteArray Saved(const IniFile& ini)
    {
        EXPECT_TRUE(ini.Save());
        QFile file(ini.Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDir m_dir;
};

TEST_F(IniFileTest, ReadsEveryLineEnding)
{
    // CRLF, LF and a lone CR must each split lines; the trace shows the ending as hex.
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(ending).toHex().toStdString());
        const QByteArray text = QByteArray("[Set]") + ending + "A=1" + ending + "B=two" + ending + "[Font]" + ending
            + "A=3";
        const IniFile ini(WriteIni(text));
        EXPECT_EQ(ini.ReadInt("Set", "A", -1), 1);
        EXPECT_EQ(ini.ReadString("Set", "B", {}), QStringLiteral("two"));
        EXPECT_EQ(ini.ReadInt("Font", "A", -1), 3);
        // Key B exists only in Set, so the lookup in Font falls back to the default: sections do
        // not share keys.
        EXPECT_EQ(ini.ReadInt("Font", "B", -1), -1);
    }
}

TEST_F(IniFileTest, MatchesNamesWithoutCaseOrBlanksAndSkipsAByteOrderMark)
{
    // Leading blanks, spaces inside the brackets and blanks around "=" and around the value are
    // dropped; the line starting with ";" is a comment, so Name takes the later line's value.
    const IniFile ini(WriteIni("\xEF\xBB\xBF  [ Set ]  \n  alwaysONtop  =  1  \n; Name=comment\nName =  spaced out  \n"));
    EXPECT_EQ(ini.ReadInt("SET", "AlwaysOnTop", 0), 1);
    EXPECT_EQ(ini.ReadString("set", "NAME", {}), QStringLiteral("spaced out"));
}

TEST_F(IniFileTest, SeveralByteOrderMarksReadAsOneAndSurviveASave)
{
    // Every repeated mark is skipped on reading and none is written back; the saved file uses CRLF
    // and keeps the section's lowercase name.
    IniFile ini(WriteIni("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[set]\nOther=1\n"));
    EXPECT_EQ(ini.ReadInt("Set", "Other", 0), 1);
    ASSERT_TRUE(ini.WriteString("Set", "Tally", QStringLiteral("2")));
    EXPECT_EQ(Saved(ini), "[set]\r\nOther=1\r\nTally=2\r\n");
    // A fresh load from disk confirms that the new key survived.
    EXPECT_EQ(IniFile(ini.Path()).ReadInt("Set", "Tally", 0), 2);
}

TEST_F(IniFileTest, ReadsIntegersLikeTheProfileFunctions)
{
    // Parsing takes the leading digits with an optional sign, stops at the first other character,
    // has no hex prefix, clamps to int range and gives 0 when there are no digits; "0x10"
    // therefore stops after its "0".
    const struct {
        const char* stored;
        int expected;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"-7", -7},
        {"+3", 3},
        {"abc", 0},
        {"0x10", 0},
        {"- 5", 0},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
        {"", 42}, // an empty value counts as absent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const IniFile ini(WriteIni(QByteArray("[S]\nK=") + c.stored + "\n"));
        EXPECT_EQ(ini.ReadInt("S", "K", 42), c.expected);
    }
    const IniFile ini(WriteIni("[S]\nK=1\n"));
    // A missing key and a missing section both give the default.
    EXPECT_EQ(ini.ReadInt("S", "Other", 42), 42);
    EXPECT_EQ(ini.ReadInt("Other", "K", 42), 42);
}

TEST_F(IniFileTest, AMissingFileReadsEmptyAndIsCreatedOnSave)
{
    // Neither the file nor its folders exist: reading gives defaults, and Save must make the
    // folders.
    IniFile ini(m_dir.Path(QStringLiteral("new/folder/Set.ini")));
    EXPECT_EQ(ini.ReadString("Set", "Key", QStringLiteral("default")), QStringLiteral("default"));
    ini.WriteString("Set", "Key", QStringLiteral("1"));
    ini.WriteString("Set", "Name", QStringLiteral("Grüße 宋体"));
    ini.WriteString("Hash", "MD5", QStringLiteral("0"));
    // New sections come out in the order they were first written and keys in write order.
    EXPECT_EQ(Saved(ini), QByteArray("[Set]\r\nKey=1\r\nName=Grüße 宋体\r\n[Hash]\r\nMD5=0\r\n"));
}

TEST_F(IniFileTest, KeepsWhatItDoesNotWriteInPlace)
{
    // Sections match without regard to case, so [set] takes the writes to Set, while the second
    // [Set] further down is not merged with it.
    IniFile ini(WriteIni("; written by hand\n"
                         "[set]\n"
                         "alwaysontop = 0\n"
                         "Unknown=keep me\n"
                         "; a comment\n"
                         "\n"
                         "[Other]\n"
                         "x=y\n"
                         "\n"
                         "[Set]\n"
                         "Late=second section of that name\n"));
    // The existing key is rewritten in place, keeping its case and losing its blanks.
    ini.WriteString("Set", "AlwaysOnTop", QStringLiteral("1"));
    // A new key goes after the section's last non-blank line and before the blank line, so
    // ShowFullPath follows the comment in the first matching section.
    ini.WriteString("Set", "ShowFullPath", QStringLiteral("1"));
    ini.WriteString("Other", "z", QStringLiteral("w"));
    // A section the file lacks is appended at the end.
    ini.WriteString("Display", "Width", QStringLiteral("15000"));
    EXPECT_EQ(Saved(ini), QByteArray("; written by hand\r\n"
                                     "[set]\r\n"
                                     "alwaysontop=1\r\n"
                                     "Unknown=keep me\r\n"
                                     "; a comment\r\n"
                                     "ShowFullPath=1\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "x=y\r\n"
                                     "z=w\r\n"
                                     "\r\n"
                                     "[Set]\r\n"
                                     "Late=second section of that name\r\n"
                                     "[Display]\r\n"
                                     "Width=15000\r\n"));
}

TEST_F(IniFileTest, ValuesThatReadingWouldAlterRoundTripInQuotes)
{
    // Leading and trailing blanks, quotes, and "=" or ";" in a value would be altered by reading;
    // the null QString covers the empty value.
    const QString values[] = {QStringLiteral(" /data/leading and trailing "), QStringLiteral("'quoted'"),
                              QStringLiteral("\"x\""), QStringLiteral("a=b;c"), QString()};
    IniFile ini(m_dir.Path(QStringLiteral("Set.ini")));
    for (std::size_t i = 0; i < std::size(values); ++i)
        ini.WriteString("S", QString::number(i), values[i]);
    ASSERT_TRUE(ini.Save());
    const IniFile reread(ini.Path());
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reread.Value("S", QString::number(i)), values[i]);
}

TEST_F(IniFileTest, RefusesAValueThatWouldSplitItsLine)
{
    IniFile ini(WriteIni("[Set]\r\nRemoveDir=/old\r\n"));
    // A value holding LF or CR is refused and the old value is kept, so a value cannot add a line
    // of its own.
    EXPECT_FALSE(ini.WriteString("Set", "RemoveDir", QStringLiteral("/new\nEvil=1")));
    EXPECT_FALSE(ini.WriteString("Set", "RemoveDir", QStringLiteral("/new\r")));
    EXPECT_EQ(Saved(ini), QByteArray("[Set]\r\nRemoveDir=/old\r\n"));
}

TEST_F(IniFileTest, SaveLeavesNoTemporaryFileAndReportsFailure)
{
    IniFile ini(WriteIni("[Set]\nA=1\n"));
    ini.WriteString("Set", "A", QStringLiteral("2"));
    ASSERT_TRUE(ini.Save());
    // Only Set.ini remains, hidden files included, so the temporary file Save uses is gone.
    EXPECT_EQ(QDir(m_dir.Path({})).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Set.ini")});

    const QString notAFolder = m_dir.Write(QStringLiteral("plain"), "x");
    // The intended folder is a regular file, so Save cannot create it and returns false.
    IniFile blocked(notAFolder + QStringLiteral("/Set.ini"));
    blocked.WriteString("Set", "A", QStringLiteral("1"));
    EXPECT_FALSE(blocked.Save());

    const QString folderInTheWay = m_dir.Path(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay + QStringLiteral("/inside")));
    // A folder at the target path must make Save fail without replacing or emptying it.
    IniFile overFolder(folderInTheWay);
    overFolder.WriteString("Set", "A", QStringLiteral("1"));
    EXPECT_FALSE(overFolder.Save());
    EXPECT_TRUE(QFileInfo::exists(folderInTheWay + QStringLiteral("/inside")));
}

} // namespace

// What is no INI file reads as empty at once, and the next save puts a regular
// file in its place; a link to a regular file is read and written through.
TEST(IniFileKinds, OnlyARegularFileOfReasonableSizeIsRead)
{
    TempDir dir;
    const QString fifo = dir.Path("fifo.ini");
    // A named pipe, a link to a device and a file past MaxFileBytes each read as empty.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.Path("device.ini");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    // The header plus MaxFileBytes of filler puts the file over the limit.
    const QString huge = dir.Write("huge.ini", "[Set]\r\nA=1\r\n" + QByteArray(IniFile::MaxFileBytes, ';'));
    const QString target = dir.Write("target.ini", "[Set]\r\nA=1\r\n");
    const QString linked = dir.Path("linked.ini");
    ASSERT_TRUE(QFile::link(target, linked));
    struct Case {
        QString path;
        int read;         // A as read
        QString written;  // the regular file that holds the save
    };
    // For the first three paths the save puts a regular file at the path itself; through a link it
    // writes the link's target.
    const Case cases[] = {{fifo, -1, fifo}, {device, -1, device}, {huge, -1, huge}, {linked, 1, target}};
    for (const Case& c : cases) {
        IniFile ini(c.path);
        EXPECT_EQ(ini.ReadInt("Set", "A", -1), c.read) << c.path.toStdString();
        ASSERT_TRUE(ini.WriteString("Set", "B", "2"));
        ASSERT_TRUE(ini.Save()) << c.path.toStdString();
        QFile saved(c.written);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.path.toStdString();
        EXPECT_TRUE(saved.readAll().contains("B=2\r\n")) << c.path.toStdString();
        // Reloading from the same path finds the saved key, so what replaced the path is a real
        // INI file.
        EXPECT_EQ(IniFile(c.path).ReadInt("Set", "B", -1), 2) << c.path.toStdString();
    }
    // Save leaves the link itself as a link.
    EXPECT_TRUE(QFileInfo(linked).isSymLink()) << "a link to a regular file stays";
}
