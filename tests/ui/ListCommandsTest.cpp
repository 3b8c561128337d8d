/*
 * Tests the main window's list commands: fixed-width copy text, copying digests and paths,
 * deleting and selecting rows, clicks and keys on the list, auto column width and header sorting.
 * BuildCopyText is first tested on a bare ListView with cells set by hand. The fixture then uses a
 * shown frm_Main after ResetOptions and InitSet, adding files that each hold "abc" so every
 * expected digest comes from one table. Menu actions are enabled only after SetMenuStatus and
 * SetPopMenuStatus, so Select runs both after changing the selection and before any trigger.
 */
#include "TestSupport.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/ListCommands.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// BuildCopyText on a bare list: one row with the given cells, selected.
QString CopyTextOf(const QStringList& cells)
{
    platform::ListView list;
    HashListModel& model = list.Model();
    // One column per cell, whose names do not matter here.
    for (int i = 0; i < cells.size(); ++i)
        model.AddColumn(QStringLiteral("c%1").arg(i), QStringLiteral("C%1").arg(i), 1500);
    const int row = model.AddItem(cells.value(0));
    for (int i = 1; i < cells.size(); ++i)
        model.SetSubItem(row, i, cells[i]);
    // Only selected rows are copied, so the one row is selected.
    list.SetItemSelected(row, true);
    // 40 is the width each cell is padded to.
    return mod_Main::BuildCopyText(list, 40);
}

QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }

TEST(BuildCopyText, PadsEachCellToFortyColumnsAndTrimsTheLine)
{
    // Traces: "a.txt" is 5 wide, plus 35 spaces, gives 40; a cell already 40 or wider is followed
    // by two spaces; the last cell is never padded.
    const QString forty(40, QLatin1Char('x'));
    const QString sha256(64, QLatin1Char('A'));
    // Each of these characters takes two columns, so 20 spaces bring the cell to 40.
    const QString wide = QString::fromUtf8("文件名称文件名称文件"); // ten wide characters, width 20
    struct Case {
        const char* name;
        QStringList cells;
        QString expected;
    } cases[] = {
        {"short cells", {"a.txt", "12", "*"}, "a.txt" + Spaces(35) + "12" + Spaces(38) + "*\r\n"},
        {"a cell of exactly forty", {forty, "b"}, forty + "  b\r\n"},
        {"a 64-digit digest", {"f", sha256, "3"}, "f" + Spaces(39) + sha256 + "  3\r\n"},
        {"wide characters count two", {wide, "x"}, wide + Spaces(20) + "x\r\n"},
        {"empty trailing cells are trimmed", {"a", "", ""}, "a\r\n"},
    };
    // The case name is streamed so a failing case is identified.
    for (const Case& c : cases)
        EXPECT_EQ(CopyTextOf(c.cells), c.expected) << c.name;
}

TEST(BuildCopyText, TakesOnlySelectedRowsInListOrder)
{
    platform::ListView list;
    list.Model().AddColumn(QStringLiteral("f"), QStringLiteral("File"), 1500);
    for (const char* name : {"one", "two", "three"})
        list.Model().AddItem(QString::fromLatin1(name));
    // With no row selected the text is empty, not a bare CRLF.
    EXPECT_EQ(mod_Main::BuildCopyText(list, 40), "") << "nothing selected";
    // Selected as row 3 then row 1, but the text follows list order.
    list.SetItemSelected(3, true);
    list.SetItemSelected(1, true);
    EXPECT_EQ(mod_Main::BuildCopyText(list, 40), "one\r\nthree\r\n");
}

// A main window set up as at start, showing MD5 only.
class ListCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Starts from the default options, which show MD5 only.
        ResetOptions();
        window.InitSet();
        // Shown so the viewport has real geometry for hit tests and clicks.
        window.show();
    }
    void TearDown() override { platform::SetMessageAnswerer(nullptr); }

    HashListModel& Model() const { return window.lvMain().Model(); }
    platform::ListView& List() const { return window.lvMain(); }
    // Adds files named by their number, each holding "abc".
    void AddFiles(int count)
    {
        for (int i = 1; i <= count; ++i)
            window.AddHash_File(dir.Write(QString::number(i), "abc"));
    }
    QStringList Names() const
    {
        QStringList names;
        for (int row = 1; row <= Model().ItemCount(); ++row)
            names << Model().ItemText(row);
        return names;
    }
    // Selects the rows and brings the menus up to date, as opening Edit does.
    void Select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            List().SetItemSelected(row, true);
        window.SetMenuStatus();
        window.SetPopMenuStatus();
    }

    frm_Main window;
    TempDir dir;
};

// The digests of "abc", indexed by the digest kind's index; joined with two spaces, the whole
// table is the line the "All" item gives.
const QString AbcDigests[] = {
    "900150983CD24FB0D6963F7D28E17F72",
    "A448017AAF21D8525FC10AE87AA6729D",
    "DA853B0D3F88D99B30283A69E6DED6BB",
    "A9993E364706816ABA3E25717850C26C9CD0D89D",
    "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
    "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7",
    "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F",
    "352441C2",
    "23097D223405D8228642A477BDA255B32AADBCE4BDA0B3F7E36C9DA7",
    "53048E2681941EF99B2E29B76B4C7DABE4C2D0C634FC6D46E0E2F13107E7AF23",
    "3A985DA74FE225B2045C172D6BD390BD855F086E3E9D525B46BFE24511431532",
    "B751850B1A57168A5693CD924B6B096E08F621827444F70D884F5D0240D2712E10E116E9192AF3C91A7EC57647E3934057340B4CF408D5A56592F8274EEC53F0",
    "BA80A53F981C4D0D6A2797B69F12F6E94C212F14685AC4B74B12BB6FDBFFA2D17D87C5392AAB792DC252D5DE4533CC9518D38AA8DBF1925AB92386EDD4009923",
    "508C5E8C327C14E2E1A72BA34EEB452F37458B209ED63A294D999B4C86675982",
    "06B05AB6733A618578AF5F94892F3950",
};

TEST_F(ListCommandsTest, CopyHashComputesKindsThatAreNotShown)
{
    AddFiles(2);
    Select({2});
    // Only MD5 has a column, so this digest is computed from the file when copied.
    window.Menus().mnuCopyHashType[4]->trigger();
    EXPECT_EQ(Clipboard(), AbcDigests[4] + "\r\n") << "SHA256 has no column";
    // The popup copy menu gives the same result as the Edit menu.
    window.Menus().mnuPop_CopyHashType[7]->trigger();
    EXPECT_EQ(Clipboard(), AbcDigests[7] + "\r\n");
    // A later kind sits after "All", at its own copy-menu index.
    window.Menus().mnuPop_CopyHashType[InfoOf(DigestKind::SHA3_256).copyMenuIndex]->trigger();
    EXPECT_EQ(Clipboard(), AbcDigests[IndexOf(DigestKind::SHA3_256)] + "\r\n");
}

TEST_F(ListCommandsTest, CopyHashAllGivesEveryKindALine)
{
    AddFiles(3);
    Select({1, 3});
    // Index 9 is "All"; both selected files hold "abc", so the clipboard holds the same line
    // twice.
    window.Menus().mnuCopyHashType[9]->trigger();
    const QString line = QStringList(std::begin(AbcDigests), std::end(AbcDigests)).join("  ") + "\r\n";
    EXPECT_EQ(Clipboard(), line + line);
}

TEST_F(ListCommandsTest, CopyHashOfAGoneFileGivesTheFailureMarker)
{
    AddFiles(1);
    // Removed after hashing, so the copy must read the file again and fails.
    QFile::remove(Model().ItemTag(1));
    Select({1});
    window.Menus().mnuCopyHashType[0]->trigger();
    EXPECT_EQ(Clipboard(), "*\r\n");
}

TEST_F(ListCommandsTest, CopyPathGivesFullPathsInListOrder)
{
    AddFiles(4);
    // Selected out of order; the full paths come from the item tags in list order.
    Select({4, 1, 2});
    window.Menus().mnuCopyPath->trigger();
    EXPECT_EQ(Clipboard(), Model().ItemTag(1) + "\r\n" + Model().ItemTag(2) + "\r\n" + Model().ItemTag(4) + "\r\n");
}

TEST_F(ListCommandsTest, CopyGivesTheFixedWidthTextOfTheSelectedRows)
{
    AddFiles(2);
    Select({1, 2});
    const QString expected = mod_Main::BuildCopyText(List(), 40);
    // Cleared so the check cannot pass on text left by an earlier test.
    QGuiApplication::clipboard()->clear();
    window.Menus().mnuCopy->trigger();
    EXPECT_EQ(Clipboard(), expected);
    // Name "1" padded to 40, the 32-digit MD5 plus 8 spaces, size "3" padded, then the next
    // column's text.
    EXPECT_TRUE(expected.startsWith("1" + Spaces(39) + AbcDigests[0] + Spaces(8) + "3" + Spaces(39) + "20"));
}

TEST_F(ListCommandsTest, AShortcutKeyInTheListRecomputesTheEditItems)
{
    AddFiles(2);
    List().SetItemSelected(1, true);
    // Selecting without SetMenuStatus leaves Copy disabled.
    ASSERT_FALSE(window.Menus().mnuCopy->isEnabled());
    // The override event for Ctrl+C makes the window recompute the Edit items before the shortcut
    // is matched.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(&List(), &override);
    EXPECT_TRUE(window.Menus().mnuCopy->isEnabled());
}

TEST_F(ListCommandsTest, DelDoesNothingDuringARun)
{
    AddFiles(2);
    Select({1});
    // Marks a run in progress; both delete commands must do nothing while it lasts.
    window.SetExeStatus(true, false);
    window.Menus().mnuDel->trigger();
    window.Menus().mnuDelAll->trigger();
    window.SetExeStatus(false, false);
    EXPECT_EQ(Model().ItemCount(), 2);
}

TEST_F(ListCommandsTest, DelRemovesTheSelectedRowsAndDelAllEmptiesTheList)
{
    AddFiles(5);
    Select({2, 4});
    window.Menus().mnuDel->trigger();
    EXPECT_EQ(Names(), QStringList({"1", "3", "5"}));
    EXPECT_EQ(List().SelectedCount(), 0);
    EXPECT_TRUE(window.Menus().mnuDelAll->isEnabled());
    // Toolbar button 8 runs Delete All.
    window.ToolbarButton(8)->trigger();
    EXPECT_EQ(Model().ItemCount(), 0);
    EXPECT_FALSE(window.Menus().mnuDelAll->isEnabled()) << "menu state recomputed";
}

TEST_F(ListCommandsTest, RemovingScatteredRowsKeepsTheCurrentItemOnItsFile)
{
    AddFiles(7);
    // Row 4 is current before rows 1, 3, 5 and 7 go.
    List().SetCurrentItem(4);
    Select({1, 3, 5, 7});
    List().RemoveSelectedItems();
    EXPECT_EQ(Names(), QStringList({"2", "4", "6"}));
    EXPECT_EQ(List().CurrentItem(), 2) << "file 4 is now row 2";
    EXPECT_EQ(List().SelectedCount(), 0);
    // The lookup from path to row is renumbered along with the rows.
    EXPECT_EQ(Model().FindTag(Model().ItemTag(3)), 3) << "the path lookup follows the moved rows";
}

TEST_F(ListCommandsTest, SelectAllKeepsTheCurrentItemAndInvertClearsIt)
{
    AddFiles(3);
    List().SetCurrentItem(2);
    window.SetMenuStatus();
    // Item 0 selects all and keeps the current item; item 1 inverts the selection.
    window.Menus().mnuSelect[0]->trigger();
    EXPECT_EQ(List().SelectedCount(), 3);
    EXPECT_EQ(List().CurrentItem(), 2);

    window.Menus().mnuSelect[1]->trigger();
    EXPECT_EQ(List().SelectedCount(), 0);
    // Inverting with no row selected selects every row and clears the current item.
    window.Menus().mnuSelect[1]->trigger();
    EXPECT_EQ(List().SelectedCount(), 3) << "no row selected: all become selected";
    EXPECT_EQ(List().CurrentItem(), 0);
    window.SetPopMenuStatus();
    // Copy needs only a selection; locating and comparing need a current item.
    EXPECT_TRUE(window.Menus().mnuPop_Copy->isEnabled());
    EXPECT_FALSE(window.Menus().mnuPop_LocalFile->isEnabled());
    EXPECT_FALSE(window.Menus().mnuPop_Comp->isEnabled());
}

TEST_F(ListCommandsTest, ClicksOnTheListMoveTheCurrentItemAndTheStatusPath)
{
    AddFiles(2);
    // Publishes the rows and lets the view lay them out so the clicks and hit tests below see
    // them.
    Model().PublishRows();
    QCoreApplication::processEvents();
    List().SetCurrentItem(2);
    // Row 1 is clicked while row 2 is current, so the path panel stays empty.
    window.Call_LvMain_ItemClick(1);
    EXPECT_EQ(window.sbMain().Text(3), "") << "only the current item shows its path";
    window.Call_LvMain_ItemClick(2);
    EXPECT_EQ(window.sbMain().Text(3), Model().ItemTag(2));

    // A point below the two rows hits no item (0).
    const QPoint below(5, List().viewport()->height() - 2);
    ASSERT_EQ(List().HitTestItem(below), 0);
    QMouseEvent press(QEvent::MouseButtonPress, below, List().viewport()->mapToGlobal(below), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Pressing on empty space clears the current item and the path.
    QCoreApplication::sendEvent(List().viewport(), &press);
    EXPECT_EQ(List().CurrentItem(), 0);
    EXPECT_EQ(window.sbMain().Text(3), "");
}

TEST_F(ListCommandsTest, LocatingAGoneFileSaysSo)
{
    AddFiles(1);
    QFile::remove(Model().ItemTag(1));
    List().SetCurrentItem(1);
    window.SetPopMenuStatus();
    QList<platform::ShownMessage> shown;
    // Replaced here so the warning is recorded instead of shown.
    platform::SetMessageAnswerer([&](const platform::ShownMessage& message) {
        shown << message;
        return QMessageBox::Ok;
    });
    window.Menus().mnuPop_LocalFile->trigger();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "File Not Exist");
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Model().ItemCount(), 1);
}

TEST_F(ListCommandsTest, AutoColumnWidthLeavesAnEmptyListAlone)
{
    // An empty list leaves the first column's width as it was.
    const int before = List().header()->sectionSize(0);
    window.Menus().mnuAutoColumn->trigger();
    EXPECT_EQ(List().header()->sectionSize(0), before);
    window.AddHash_File(dir.Write(QString(120, QLatin1Char('n')), "abc"));
    // Toolbar button 11 runs the same command; the 120-character name widens the column.
    window.ToolbarButton(11)->trigger();
    EXPECT_GT(List().header()->sectionSize(0), before);
}

// The size column holds texts the sort compares as text.
TEST_F(ListCommandsTest, HeaderSortFlipsOneSharedDirectionFirst)
{
    AddFiles(3);
    // The sizes are compared as text: descending gives "999", "5", "1,024" since '9' > '5' > '1'.
    const int size = 2; // File, MD5, Size: the 0-based column of the sizes
    const QStringList sizes{"999", "1,024", "5"};
    for (int row = 1; row <= 3; ++row)
        Model().SetSubItem(row, size, sizes[row - 1]);
    const auto sizesNow = [&] {
        QStringList texts;
        for (int row = 1; row <= Model().ItemCount(); ++row)
            texts << Model().SubItem(row, size);
        return texts;
    };
    window.LvwSort(size);
    EXPECT_EQ(sizesNow(), QStringList({"999", "5", "1,024"})) << "first sort is descending";
    window.LvwSort(size);
    EXPECT_EQ(sizesNow(), QStringList({"1,024", "5", "999"})) << "then ascending";
    // Sorting another column flips the shared direction again, so names come out descending.
    window.LvwSort(0);
    EXPECT_EQ(Names(), QStringList({"3", "2", "1"})) << "the direction is shared by all columns";
    // A new row is added at the end rather than sorted in.
    window.AddHash_File(dir.Write("0", "abc"));
    EXPECT_EQ(Names(), QStringList({"3", "2", "1", "0"})) << "later rows are appended";
}

TEST_F(ListCommandsTest, ReleaseOnTheHeaderSortsByTheColumnUnderIt)
{
    AddFiles(3);
    QHeaderView* header = List().header();
    // Each release is sent at mid-height of the header to its viewport.
    const auto release = [&](int x) {
        const QPoint at(x, header->height() / 2);
        QMouseEvent event(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        // Where a person's click arrives.
        QCoreApplication::sendEvent(header->viewport(), &event);
    };
    release(header->sectionPosition(0) + 3);
    EXPECT_EQ(Names(), QStringList({"3", "2", "1"}));
    // A release past the last column neither sorts nor flips the direction, so the next release on
    // column 0 gives ascending order.
    release(header->length() + 50);
    EXPECT_EQ(Names(), QStringList({"3", "2", "1"})) << "beyond the last column nothing happens";
    release(header->sectionPosition(0) + 3);
    EXPECT_EQ(Names(), QStringList({"1", "2", "3"}));
}

} // namespace
