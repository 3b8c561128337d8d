/*
 * Tests the hash comparison tool. The fixture lists two real files in the main window's model.
 * Selecting a row and triggering Compare opens the tool on that file's digests. Text typed or
 * pasted into the tool is compared with the digest of the kind chosen in the combo box, and the
 * status label reads Wait, the same or different, with a colour for each answer. Later tests
 * follow the tool as rows are clicked and as it closes, and the last opens it on a bare list view
 * with no main window.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_Comp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// MD5 kept lower case and SHA-1 upper case, so the cases below show that comparison ignores letter
// case.
constexpr const char* AbcMd5 = "900150983cd24fb0d6963f7d28e17f72";
constexpr const char* AbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// A main window whose rows 1 and 2 stand for files holding "abc" and "abcd".
class CompTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.show();
        for (const char* content : {"abc", "abcd"}) {
            const QString path = dir.Write(QString::fromLatin1(content) + ".txt", content);
            const int row = Model().AddItem(path);
            // The tag holds the path the tools read the file from; deleting the tagged file later
            // makes its digests unreadable.
            Model().SetItemTag(row, path);
        }
    }
    void TearDown() override
    {
        if (CompareWindow())
            CompareWindow()->close();
        QApplication::processEvents();
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    void SelectRow(int row)
    {
        window.lvMain().SetCurrentItem(row);
        // Both the current item and the selection are set; the model index is zero-based, hence
        // row - 1.
        window.lvMain().selectionModel()->select(Model().index(row - 1, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    frm_Comp& Comp() const { return *CompareWindow(); }
    QString Status() const { return Comp().lblStatus().text(); }

    TempDir dir;
    frm_Main window;
};

TEST_F(CompTest, CompareRules)
{
    SelectRow(1);
    window.Menus().mnuHashComp->trigger();
    ASSERT_TRUE(CompareWindowOpen);
    EXPECT_EQ(Comp().txtHash(0).text().toLower(), AbcMd5);
    struct Case {
        const char* name;
        int type;
        QString text;
        const char* status;
        QString after; // the text left in the box
    } cases[] = {
        {"empty waits", 0, "", "Wait", ""},
        {"same", 0, AbcMd5, "the same", AbcMd5},
        {"upper case is the same", 0, QString(AbcMd5).toUpper(), "the same", QString(AbcMd5).toUpper()},
        {"pasted CR LF is removed", 0, QString(AbcMd5) + "\r\n", "the same", AbcMd5},
        {"leading space differs", 0, QString(" ") + AbcMd5, "different", QString(" ") + AbcMd5},
        {"other kind differs", 3, AbcMd5, "different", AbcMd5},
        {"lower-case SHA-1 is the same", 3, QString(AbcSha1).toLower(), "the same", QString(AbcSha1).toLower()},
        // A later kind, as xxh128sum prints it, at its place in the kind box.
        {"XXH3-128 is the same", IndexOf(DigestKind::XXH3_128), "06b05ab6733a618578af5f94892f3950", "the same",
         "06b05ab6733a618578af5f94892f3950"},
    };
    // Each case sets the kind before the text, and the status and box are read at once, so the
    // comparison reruns on every change.
    for (const Case& c : cases) {
        Comp().cmbType().setCurrentIndex(c.type);
        Comp().txtComp().setText(c.text);
        EXPECT_EQ(Status(), c.status) << c.name;
        EXPECT_EQ(Comp().txtComp().text(), c.after) << c.name;
    }
    Comp().txtComp().setText(AbcMd5);
    // Same text, kind 0 matches and shows the teal colour; switching to kind 1 flips the answer
    // and the colour.
    Comp().cmbType().setCurrentIndex(0);
    EXPECT_EQ(Comp().lblStatus().styleSheet(), "color: #008080");
    Comp().cmbType().setCurrentIndex(1);
    EXPECT_EQ(Status(), "different");
    EXPECT_EQ(Comp().lblStatus().styleSheet(), "color: #c00000");
}

TEST_F(CompTest, UnreadableFileShowsStarAndDiffers)
{
    SelectRow(1);
    // Deleting the file before opening the tool makes each digest box show "*", and typing "*"
    // itself then reports the same.
    QFile::remove(Model().ItemTag(1));
    window.Menus().mnuHashComp->trigger();
    EXPECT_EQ(Comp().txtHash(0).text(), "*");
    EXPECT_EQ(Comp().txtHash(7).text(), "*");
    Comp().txtComp().setText("*");
    EXPECT_EQ(Status(), "the same");
    Comp().txtComp().setText(AbcMd5);
    EXPECT_EQ(Status(), "different");
}

TEST_F(CompTest, NoSelectedRowWaits)
{
    window.Menus().mnuHashComp->trigger();
    // With no row current, the file box shows a placeholder, the digests stay empty and any text
    // waits.
    EXPECT_EQ(Comp().txtFile().text(), "<Select A Item>");
    EXPECT_TRUE(Comp().txtHash(0).text().isEmpty());
    Comp().txtComp().setText("abc");
    EXPECT_EQ(Status(), "Wait");
}

TEST_F(CompTest, RowClickRefreshesAndClosingClearsTheFlag)
{
    SelectRow(1);
    window.Menus().mnuHashComp->trigger();
    Comp().txtComp().setText(AbcMd5);
    EXPECT_EQ(Status(), "the same");
    SelectRow(2);
    // The item-click path refreshes the open tool to row 2, whose content "abcd" no longer matches
    // the typed MD5 of "abc".
    window.Call_LvMain_ItemClick(2);
    EXPECT_EQ(Comp().txtFile().text(), Model().ItemTag(2));
    EXPECT_EQ(Status(), "different");

    Comp().cmdClose().click();
    // Close clears both the open flag and CompareWindow(); the click after it runs with no tool
    // open.
    EXPECT_FALSE(CompareWindowOpen);
    EXPECT_EQ(CompareWindow(), nullptr);
    window.Call_LvMain_ItemClick(2);
}

TEST_F(CompTest, PasteInsertsAndClearEmpties)
{
    SelectRow(1);
    window.Menus().mnuHashComp->trigger();
    QApplication::clipboard()->setText(QString(AbcMd5) + "\r\n");
    // The pasted CR LF is trimmed, leaving exactly the MD5.
    Comp().cmdPaste().click();
    EXPECT_EQ(Comp().txtComp().text(), AbcMd5);
    EXPECT_EQ(Status(), "the same");
    Comp().cmdClear().click();
    EXPECT_TRUE(Comp().txtComp().text().isEmpty());
    EXPECT_EQ(Status(), "Wait");
}

// Compare needs only an owner and the list it reads: no main window.
TEST(CompareOnAListTest, ShowsTheCurrentRowOfTheListItWasGiven)
{
    ResetOptions();
    TempDir dir;
    platform::ListView list;
    HashList::InitLVColumn(list.Model());
    for (const char* content : {"abc", "abcd"}) {
        const QString path = dir.Write(QString::fromLatin1(content) + ".txt", content);
        list.Model().SetItemTag(list.Model().AddItem(path), path);
    }
    QWidget owner;
    list.SetCurrentItem(2);
    list.SetItemSelected(2, true);
    // The tool becomes a child of owner and shows the list's current, selected row 2.
    ShowCompareWindow(owner, list);
    ASSERT_NE(CompareWindow(), nullptr);
    EXPECT_EQ(CompareWindow()->parentWidget(), &owner);
    EXPECT_EQ(CompareWindow()->txtFile().text(), list.Model().ItemTag(2));

    list.SetItemSelected(2, false);
    list.SetCurrentItem(1);
    list.SetItemSelected(1, true);
    // ShowHashInfo reads the list again, so after the selection moves to row 1 the tool shows
    // abc's path and MD5.
    CompareWindow()->ShowHashInfo();
    EXPECT_EQ(CompareWindow()->txtFile().text(), list.Model().ItemTag(1));
    EXPECT_EQ(CompareWindow()->txtHash(0).text().toLower(), AbcMd5);
    CompareWindow()->close();
}

} // namespace
