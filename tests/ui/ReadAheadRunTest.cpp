// The run commands with more files than are read ahead: rows, texts and stop
// points come out as without read-ahead, and a stopped run leaves no worker behind.

#include "TestSupport.h"
#include "list/HashListModel.h"
#include "list/ReadAhead.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Three times the read-ahead bound, so a run crosses the bound more than once and the stop points
// below fall on both sides of it.
constexpr int FileCount = 3 * ReadAhead::FilesAhead;

// Upper-case hex, the form the list shows digests in, so the results can be compared as plain
// strings.
QString Reference(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex().toUpper());
}

// Each thread of this process is a directory under /proc/self/task. A worker still alive after a
// run therefore raises the count.
int ThreadCount() { return static_cast<int>(QDir("/proc/self/task").entryList(QDir::NoDotAndDotDot | QDir::Dirs).size()); }

// The window with its yields counted; at a chosen yield a Stop is requested, as
// a click on Stop during that yield does.
class YieldCountingWindow : public frm_Main {
public:
    // Yields counted since the last reset. stopAtYield 0 never matches, because the counter is at
    // least 1 after its increment, so 0 means no Stop.
    int yields = 0;
    int stopAtYield = 0;

private:
    void Yield() override
    {
        // Pre-increment makes the first yield number 1. With stopAtYield 3, the Stop is requested
        // during the third yield.
        if (++yields == stopAtYield)
            RunState.StopRequested = true;
        QCoreApplication::processEvents();
    }
};

class ReadAheadRun : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.show();
        for (int i = 0; i < FileCount; ++i) {
            // The sizes step by 61 bytes and the index is appended, so every file has its own
            // contents and digest. File 0, for example, is 200 pattern bytes followed by "0".
            contents << PatternBytes(200 + 61 * i) + QByteArray::number(i);
            // Two-digit names f00, f01, and so on.
            paths << dir.Write(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')), contents.last());
        }
        // The file dialog hands back every path at once with result 1, so one Count File run adds
        // all FileCount files.
        platform::SetDialogAnswerers(
            {[this](const platform::FileDialogRequest&) { return platform::FileDialogResult{paths, 1}; }, {}, {}});
    }
    void TearDown() override { platform::SetDialogAnswerers({}); }

    HashListModel& Model() const { return window.lvMain().Model(); }

    // Rows 1 to count hold files 0 to count - 1 with their digests, in that order.
    void ExpectRowsInOrder(int count) const
    {
        ASSERT_EQ(Model().ItemCount(), count);
        for (int row = 1; row <= count; ++row) {
            EXPECT_EQ(Model().ItemTag(row), paths[row - 1]);
            EXPECT_EQ(Model().SubItem(row, 1), Reference(contents[row - 1], QCryptographicHash::Md5)) << row;
            EXPECT_EQ(Model().SubItem(row, 2), mod_Main::FormatCount(contents[row - 1].size())) << row;
            EXPECT_EQ(Model().SubItem(row, 5), "*") << row;
        }
    }

    void CountFiles(int stopAtYield)
    {
        // Both counters are reset before each run, so stopAtYield counts from that run's first
        // yield.
        window.yields = 0;
        window.stopAtYield = stopAtYield;
        window.Menus().mnuCalcFile->trigger();
    }

    YieldCountingWindow window;
    TempDir dir;
    QStringList paths;
    QList<QByteArray> contents;
};

// Stops before the first file read ahead, at the bound's edges and at the last file.
const int StopPoints[] = {1, ReadAhead::FilesAhead - 1, ReadAhead::FilesAhead, ReadAhead::FilesAhead + 1,
                          FileCount - 1};

TEST_F(ReadAheadRun, CountFileStopsBeforeTheNextFile)
{
    CountFiles(0);
    ExpectRowsInOrder(FileCount);
    EXPECT_EQ(window.sbMain().Text(2), QStringLiteral("Complete-> %1").arg(FileCount));
    // Taken after a full run as the baseline that each stopped run must come back to.
    const int threads = ThreadCount();
    for (const int stop : StopPoints) {
        // The list is emptied before each run, so a run stopped at yield n must hold exactly rows
        // 1 to n. Stopping at 1, for example, leaves only f00, and files already read ahead are
        // dropped.
        Model().RemoveAllItems();
        CountFiles(stop);
        ExpectRowsInOrder(stop);
        EXPECT_EQ(window.sbMain().Text(2), QStringLiteral("Complete-> %1").arg(stop));
        EXPECT_EQ(ThreadCount(), threads) << "no worker outlives a run stopped at " << stop;
    }
}

TEST_F(ReadAheadRun, RestartStopsAfterOneMoreRow)
{
    CountFiles(0);
    const int threads = ThreadCount();
    for (const int stop : StopPoints) {
        // Every digest is marked stale, so the rows the restart recomputes can be told from the
        // ones it never reached.
        for (int row = 1; row <= FileCount; ++row)
            Model().SetSubItem(row, 1, "stale");
        window.yields = 0;
        window.stopAtYield = stop;
        window.RestartCalc();
        for (int row = 1; row <= FileCount; ++row) {
            // A restart stops one row later than Count File: a Stop at yield 1 rewrites rows 1 and
            // 2 and leaves row 3 onward stale.
            const QString expected =
                row <= stop + 1 ? Reference(contents[row - 1], QCryptographicHash::Md5) : QStringLiteral("stale");
            EXPECT_EQ(Model().SubItem(row, 1), expected) << "row " << row << ", stop at " << stop;
        }
        EXPECT_EQ(window.sbMain().Text(2), QStringLiteral("Complete-> %1").arg(stop + 1));
        EXPECT_EQ(ThreadCount(), threads);
    }
}

TEST_F(ReadAheadRun, HashMenuRebuildIgnoresStop)
{
    CountFiles(0);
    window.yields = 0;
    // The Stop requested at yield 2 must not cut the rebuild short.
    window.stopAtYield = 2;
    window.Menus().mnuHashType[4]->trigger(); // SHA1 on
    ASSERT_EQ(Model().ColumnCount(), 7);
    for (int row = 1; row <= FileCount; ++row) {
        EXPECT_EQ(Model().ItemTag(row), paths[row - 1]);
        EXPECT_EQ(Model().SubItem(row, 1), Reference(contents[row - 1], QCryptographicHash::Md5));
        EXPECT_EQ(Model().SubItem(row, 2), Reference(contents[row - 1], QCryptographicHash::Sha1));
    }
    // One yield per file, so the rebuild went through every row despite the Stop.
    EXPECT_EQ(window.yields, FileCount);
    EXPECT_EQ(window.sbMain().Text(2), QStringLiteral("Complete-> %1").arg(FileCount));
}

} // namespace
