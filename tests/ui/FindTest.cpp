/*
 * Tests searching the main list. FindInList scans rows from a start row, up or down, for text; it
 * selects and reports the hit through a RowClicked callback, or shows an end-of-list message. The
 * globals FindState and LastFindText carry the direction, case setting and last text between
 * searches, so each test resets them first. Find Next reuses LastFindText, and the frm_Find dialog
 * fills its box from it. A message answerer replaces message boxes and records each shown message
 * for the checks.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_Find.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A main window whose five rows read "row1 one".."row5 five" in their first
// two columns; rows 3 and 5 hold "needle", row 2 "ABC".
class FindTest : public testing::Test {
protected:
    // Rows are numbered from 1, as AddItem returns them. Each gets the tag /data/<name>, which the
    // status bar later shows, and digest<row> in column 1.
    void SetUp() override
    {
        ResetOptions();
        FindState = {};
        LastFindText.clear();
        window.InitSet();
        window.show();
        const QStringList names{"row1", "row2 ABC", "row3 needle", "row4", "row5 needle"};
        for (const QString& name : names) {
            const int row = Model().AddItem(name);
            Model().SetItemTag(row, "/data/" + name);
            Model().SetSubItem(row, 1, QStringLiteral("digest%1").arg(row));
        }
        window.SetMenuStatus();
        // Every message box is answered OK at once and kept, so an end-of-list report can be
        // checked by text, caption and icon.
        platform::SetMessageAnswerer([this](const platform::ShownMessage& message) {
            messages << message;
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        platform::SetMessageAnswerer(nullptr);
        // Unloads the Find window, then runs pending events while the main window still exists.
        UnloadFindWindow();
        QCoreApplication::processEvents();
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    platform::ListView& List() const { return window.lvMain(); }
    // What the main window gives Find for a selected row.
    RowClicked Clicked() { return [this](int row) { window.Call_LvMain_ItemClick(row); }; }
    // Returns the selected rows as a list, so one comparison checks both which row is selected and
    // that it is the only one.
    QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (int row : List().SelectedItems())
            rows << row;
        return rows;
    }

    frm_Main window;
    QList<platform::ShownMessage> messages;
};

// Traces: StartRow 3 with row 3 current finds row 5, since a later search starts past the last
// hit. StartRow 99 lies past the five rows and falls back to the selected row 4. With no current
// item, row 1 becomes current and the pass starts at row 2. From row 4 downward, row1 is not found
// because the search does not wrap. needledigest fails because each column is matched alone.
TEST_F(FindTest, StartRowRulesAndEdgeCases)
{
    struct Case {
        const char* name;
        int startRow;   // FindState.StartRow before the search
        int current;    // the current item before; 0 for none
        QString text;
        FindFlags flags;
        int found;      // the row selected afterwards; 0 when the end was reported
    } cases[] = {
        {"first search begins at the selected row", 0, 3, "needle", {false, false}, 3},
        {"a later search begins after it", 3, 3, "needle", {false, false}, 5},
        {"upward from row 1 reaches the end at once", 2, 1, "row", {false, true}, 0},
        {"upward finds the nearest row above", 1, 5, "needle", {false, true}, 3},
        {"no current item: row 1 becomes it, the pass begins at row 2", 2, 0, "row", {false, false}, 2},
        {"no current item, upward: the end at once", 2, 0, "row", {false, true}, 0},
        {"StartRow past the list begins at the selected row", 99, 4, "row4", {false, false}, 4},
        {"without Match Case abc finds ABC", 0, 1, "abc", {false, false}, 2},
        {"with Match Case abc is not ABC", 0, 1, "abc", {true, false}, 0},
        {"no match across two columns", 0, 1, "needledigest", {false, false}, 0},
        {"no wrap-around", 4, 4, "row1", {false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FindState.StartRow = c.startRow;
        // Set to a non-empty value so the checks show whether the search replaced it on success or
        // cleared it on failure.
        LastFindText = "before";
        List().selectionModel()->clearSelection();
        List().SetCurrentItem(c.current);
        messages.clear();
        const bool found = FindInList(List(), Clicked(), &window, c.text, c.flags);
        EXPECT_EQ(found, c.found != 0);
        EXPECT_EQ(FindState.MatchCase, c.flags.MatchCase);
        EXPECT_EQ(FindState.SearchUp, c.flags.SearchUp);
        if (c.found) {
            EXPECT_EQ(SelectedRows(), QList<int>{c.found});
            EXPECT_EQ(List().CurrentItem(), c.found);
            EXPECT_EQ(LastFindText, c.text);
            EXPECT_TRUE(messages.isEmpty());
        } else {
            // A miss clears LastFindText and shows exactly one information message carrying the
            // end text.
            EXPECT_EQ(LastFindText, "");
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, "To find the end");
            EXPECT_EQ(messages[0].caption, "Prompt");
            EXPECT_EQ(messages[0].icon, QMessageBox::Information);
        }
    }
}

// The first search ignores case, so NEEDLE finds row 3. Each Find Next starts after the last hit,
// reaching row 5 and then the end. The end report clears LastFindText, after which Find Next has
// nothing to search for and shows no message.
TEST_F(FindTest, FindNextRepeatsTheLastSuccessfulSearch)
{
    List().SetCurrentItem(3);
    ASSERT_TRUE(FindInList(List(), Clicked(), &window, "NEEDLE", FindFlags{false, false}));
    EXPECT_EQ(List().CurrentItem(), 3);
    window.Menus().mnuFindNext->trigger();
    EXPECT_EQ(List().CurrentItem(), 5);
    // Selecting through the callback puts the row's tag into status panel 3.
    EXPECT_EQ(window.sbMain().Text(3), "/data/row5 needle");

    window.Menus().mnuFindNext->trigger();
    EXPECT_EQ(messages.size(), 1) << "the end";
    EXPECT_EQ(LastFindText, "");
    window.Menus().mnuFindNext->trigger();
    EXPECT_EQ(messages.size(), 1) << "after a failed search F3 does nothing";
}

// Unlike reaching the end, an empty list returns false with no message and keeps the last text.
TEST_F(FindTest, AnEmptyListAnswersNoSilently)
{
    Model().RemoveAllItems();
    LastFindText = "kept";
    EXPECT_FALSE(FindInList(List(), Clicked(), &window, "x", FindFlags{false, false}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(LastFindText, "kept");
}

TEST_F(FindTest, TheDialogSearchesAndClosesOnSuccess)
{
    window.Menus().mnuFind->trigger();
    QPointer<frm_Find> dialog = FindWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(FindWindowOpen);
    EXPECT_EQ(dialog->windowTitle(), "Find");
    // A fresh dialog has Option2 checked and Check1 unchecked, and its Find button stays disabled
    // until text is typed.
    EXPECT_TRUE(dialog->Option2().isChecked());
    EXPECT_FALSE(dialog->Check1().isChecked());
    EXPECT_FALSE(dialog->cmdFind().isEnabled());
    dialog->txtFind().setText("row4");
    EXPECT_TRUE(dialog->cmdFind().isEnabled());

    // Row 1 is selected, so the search starts there and finds row4 below it.
    List().SetItemSelected(1, true);
    dialog->cmdFind().click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(FindWindowOpen);
    // The QPointer becomes null if the dialog was deleted; being either deleted or hidden counts
    // as closed.
    EXPECT_TRUE(dialog.isNull() || dialog->isHidden()) << "closed, not only marked closed";
    EXPECT_EQ(SelectedRows(), QList<int>{4});
    EXPECT_EQ(window.sbMain().Text(3), "/data/row4");

    window.Menus().mnuFind->trigger();
    EXPECT_EQ(FindWindow()->txtFind().text(), "row4") << "the last text is offered again";
    FindWindow()->txtFind().setText("nowhere");
    FindWindow()->cmdFind().click();
    EXPECT_TRUE(FindWindowOpen) << "a failed search leaves the dialog open";
    dialog = FindWindow();
    dialog->reject();
    QCoreApplication::processEvents();
    EXPECT_FALSE(FindWindowOpen);
    EXPECT_TRUE(dialog.isNull() || dialog->isHidden()) << "Esc and Cancel close it";
    // The failed search for nowhere cleared LastFindText, so the reopened dialog starts empty with
    // its button disabled.
    window.Menus().mnuFind->trigger();
    EXPECT_EQ(FindWindow()->txtFind().text(), "");
    EXPECT_FALSE(FindWindow()->cmdFind().isEnabled());
}

// Starting a run with SetExeStatus(true, false) closes an open Find dialog; the run state is
// switched back at the end.
TEST_F(FindTest, ARunClosesTheDialog)
{
    window.Menus().mnuFind->trigger();
    ASSERT_TRUE(FindWindowOpen);
    const QPointer<frm_Find> dialog = FindWindow();
    window.SetExeStatus(true, false);
    EXPECT_FALSE(FindWindowOpen);
    EXPECT_TRUE(dialog.isNull() || dialog->isHidden());
    window.SetExeStatus(false, false);
}

// Find needs only a list and what a selected row does: no main window.
TEST(FindOnAListTest, TellsTheRowItSelectedAndNothingElse)
{
    // The globals are reset here because this test has no fixture to do it.
    FindState = {};
    LastFindText.clear();
    platform::ListView list;
    // InitLVColumn prepares the columns on the bare model before rows are added.
    HashList::InitLVColumn(list.Model());
    for (const char* name : {"alpha", "beta", "gamma"})
        list.Model().SetItemTag(list.Model().AddItem(name), name);
    QWidget owner;
    QList<int> told;
    const RowClicked clicked = [&told](int row) { told << row; };
    QList<platform::ShownMessage> messages;
    platform::SetMessageAnswerer([&messages](const platform::ShownMessage& message) {
        messages << message;
        return QMessageBox::Ok;
    });

    list.SetCurrentItem(1);
    // Starting from row 1 and ignoring case, GAMMA matches row 3. The callback is told that row
    // once, and it becomes the current, selected item.
    EXPECT_TRUE(FindInList(list, clicked, &owner, "GAMMA", FindFlags{false, false}));
    EXPECT_EQ(told, QList<int>{3});
    EXPECT_EQ(list.CurrentItem(), 3);
    EXPECT_TRUE(list.ItemSelected(3));

    told.clear();
    // Called without flags, so FindInList's default is used. The miss shows one message and never
    // calls the callback.
    EXPECT_FALSE(FindInList(list, clicked, &owner, "delta"));
    EXPECT_TRUE(told.isEmpty()) << "a failed search selects nothing to tell of";
    EXPECT_EQ(messages.size(), 1);
    // Cleared so the lambda holding the local messages list is not called after this test.
    platform::SetMessageAnswerer(nullptr);
}

} // namespace
