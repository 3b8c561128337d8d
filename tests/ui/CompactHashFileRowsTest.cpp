/*
 * Checks that rows read from a hash file written in "KIND->digest  path" lines show the same cells
 * a computed row would. Digests follow LowerHash, and size, birth and modification time match what
 * the stat and date tools report. The fixture keeps a TimeZone for America/New_York alive for the
 * whole test. FactsByTools builds the expected size and time texts, and Row flattens one model row
 * into a list of cells.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString ToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    // Output is trimmed, so the tool's trailing newline does not end up in the compared text.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// What `stat` and `date` say of a file, as the size and time cells show it.
QStringList FactsByTools(const QString& path)
{
    // %s is the size, %W the birth time and %Y the modification time, in seconds; -L follows
    // links.
    const QStringList numbers = ToolOutput("stat", {"-L", "-c", "%s %W %Y", path}).split(' ');
    const auto local = [](const QString& seconds) {
        return ToolOutput("date", {"-d", "@" + seconds, "+%Y-%m-%d %H:%M:%S"});
    };
    // US English grouping, so 1234567 becomes "1,234,567".
    const QString size = QLocale(QLocale::English, QLocale::UnitedStates).toString(numbers[0].toLongLong());
    // A birth time of "0" or "-" means none is known and shows as "Not recorded".
    const QString birth = numbers[1] == "0" || numbers[1] == "-" ? "Not recorded" : local(numbers[1]);
    return {size, birth, local(numbers[2])};
}

// Rows read from a hash file hold their digests and facts as values too, and
// show the same texts a computed row shows.
class CompactHashFileRowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Settings and DigestSelection are replaced wholesale here, and Settings is emptied again
        // in TearDown.
        Settings = {};
        Settings.ShowFullPath = true;
        DigestSelection = {};
        DigestSelection[0] = DigestSelection[4] = DigestSelection[9] = true;
        window.InitSet();
        platform::SetMessageAnswerer([](const platform::ShownMessage&) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        platform::SetMessageAnswerer(nullptr);
        Settings = {};
    }

    QStringList Row(int row) const
    {
        const HashListModel& model = window.lvMain().Model();
        // Cell 0 is the item text, followed by every sub item from 1 to ColumnCount - 1.
        QStringList cells{model.ItemText(row)};
        for (int subItem = 1; subItem < model.ColumnCount(); ++subItem)
            cells << model.SubItem(row, subItem);
        return cells;
    }

    frm_Main window;
    TempDir dir;

private:
    TimeZone m_zone{"America/New_York"};
};

TEST_F(CompactHashFileRowsTest, CellsOfRowsReadShowTheDescribedTexts)
{
    const QString big = dir.Write("big", QByteArray(1234567, 'x'));
    const QString abc = dir.Write("abc", "abc");
    // A summer date: the time shows that date's offset, not today's.
    const timespec summer[2] = {{0, UTIME_OMIT}, {1371294000, 0}};
    // UTIME_OMIT leaves the access time alone; only the modification time moves to the given
    // instant.
    ASSERT_EQ(utimensat(AT_FDCWD, big.toUtf8().constData(), summer, 0), 0);
    const QString md5Big = ToolOutput("md5sum", {big}).left(32);
    // The lines give big an MD5, a "*" SHA1 and a CRC32, give abc an MD5 and the short text "ABC"
    // as SHA1, and give a path that does not exist only an MD5.
    const QString list = dir.Write("list.hash",
                                   ("MD5->" + md5Big + "  SHA1->*  CRC32->0badcafe  " + big + "\r\n"
                                    "MD5->900150983CD24FB0D6963F7D28E17F72  SHA1->ABC  " + abc + "\r\n"
                                    "MD5->900150983CD24FB0D6963F7D28E17F72  " + dir.Path("gone") + "\r\n")
                                       .toUtf8());

    // The rows are cleared and the file is read again for each LowerHash value, so the digest
    // cells must follow the current option.
    for (const bool lower : {false, true}) {
        Settings.LowerHash = lower;
        window.lvMain().Model().RemoveAllItems();
        window.OpenHashFile(list);
        const auto digest = [lower](const QString& text) { return lower ? text.toLower() : text.toUpper(); };
        EXPECT_EQ(Row(1), QStringList({big, digest(md5Big), "*", digest("0BADCAFE")}) + FactsByTools(big)
                              + QStringList{"Not Checked: SHA1"});
        EXPECT_EQ(Row(2), QStringList({abc, digest("900150983CD24FB0D6963F7D28E17F72"), digest("ABC"), "*"})
                              + FactsByTools(abc) + QStringList{"Not Checked: SHA1"});
        // The missing file has no facts, so every cell after its MD5 is "*".
        EXPECT_EQ(Row(3), QStringList({dir.Path("gone"), digest("900150983CD24FB0D6963F7D28E17F72"), "*", "*", "*",
                                       "*", "*", "*"}));
        // Cell 6 is the modification time, after the path, three digests, the size and the birth
        // time.
        EXPECT_EQ(Row(1)[6], ToolOutput("date", {"-d", "@1371294000", "+%Y-%m-%d %H:%M:%S"}));
        EXPECT_EQ(Row(1)[6], "2013-06-15 07:00:00") << "summer time in New York";
    }
}

} // namespace
