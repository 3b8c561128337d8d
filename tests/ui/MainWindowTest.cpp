/*
 * Drives the main window through its public methods and checks the state the user sees: status
 * panels, toolbar pictures, which commands are enabled before, during and after a run, and the
 * rows a run fills in. Each test starts from ResetOptions and a window after InitSet, with files
 * written to a TempDir. Runs are started with OpenCmdline, which returns once the run is over, so
 * rows and panels can be checked right after it. Model rows are 1-based in these calls.
 */
#include "TestSupport.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A main window set up as at start, with the default options.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.show();
    }

    // Text of status-bar panel n.
    QString Panel(int n) const { return window.sbMain().Text(n); }
    HashListModel& Model() const { return window.lvMain().Model(); }

    frm_Main window;
    TempDir dir;
};

TEST_F(MainWindowTest, CaptionAndEmptyList)
{
    EXPECT_EQ(window.windowTitle(), "Tallyfern 0.2");
    EXPECT_EQ(Model().ItemCount(), 0);
    EXPECT_EQ(Panel(1), "Not Exist Record");
    // File, MD5, Size, Creation Time, Write Time, Result.
    EXPECT_EQ(Model().ColumnCount(), 6);
}

TEST_F(MainWindowTest, ToolbarButtonsShowDistinctPictures)
{
    QList<QImage> pictures;
    // Buttons 1 to 17 are checked with separators skipped; each picture is rendered at 16 by 16
    // and compared with every earlier one.
    for (int n = 1; n <= 17; ++n) {
        const QAction* button = window.ToolbarButton(n);
        if (button->isSeparator())
            continue;
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(picture.isNull()) << "button " << n;
        EXPECT_FALSE(pictures.contains(picture)) << "button " << n << " looks like an earlier one";
        pictures << picture;
    }
}

TEST_F(MainWindowTest, CommandStateFollowsTheListAndTheRun)
{
    const MainMenus& m = window.Menus();
    // Turns a list of actions into their enabled flags, so a whole group can be compared in one
    // expectation.
    const auto enabled = [](const QList<QAction*>& items) {
        QList<bool> states;
        for (const QAction* item : items)
            states << item->isEnabled();
        return states;
    };
    // Three groups are checked: items that need rows in the list, items that need a selected row,
    // and items enabled whenever no run is going on.
    const QList<QAction*> whenRows{m.mnuSaveHash, m.mnuSaveList, m.mnuStartCalc, m.mnuFind, m.mnuFindNext,
                                   m.mnuDelAll, m.mnuSelect[0], m.mnuSelect[1], window.ToolbarButton(2),
                                   window.ToolbarButton(7), window.ToolbarButton(8)};
    const QList<QAction*> whenSelected{m.mnuCopy, m.mnuCopyHash->menuAction(), m.mnuCopyPath, m.mnuDel};
    const QList<QAction*> always{m.mnuOpenHash, m.mnuCalcFile, m.mnuCalcDir, m.mnuExit, window.ToolbarButton(1)};

    EXPECT_EQ(enabled(whenRows), QList<bool>(whenRows.size(), false)) << "empty list";
    EXPECT_EQ(enabled(whenSelected), QList<bool>(whenSelected.size(), false));
    EXPECT_EQ(enabled(always), QList<bool>(always.size(), true));
    EXPECT_FALSE(m.mnuStopCalc->isEnabled());
    EXPECT_FALSE(window.ToolbarButton(5)->isEnabled());

    // Adding a row does not refresh the commands by itself, so SetMenuStatus is called after each
    // change.
    window.AddHash_File(dir.Write("a", "a"));
    window.SetMenuStatus();
    EXPECT_EQ(enabled(whenRows), QList<bool>(whenRows.size(), true)) << "rows, none selected";
    EXPECT_EQ(enabled(whenSelected), QList<bool>(whenSelected.size(), false));

    // SetItemSelected takes a 1-based row.
    window.lvMain().SetItemSelected(1, true);
    window.SetMenuStatus();
    EXPECT_EQ(enabled(whenSelected), QList<bool>(whenSelected.size(), true)) << "a row selected";

    // During a run only File (kept open for Stop) and Stop itself stay usable. Every other top
    // menu and even the always group are disabled.
    window.SetExeStatus(true, false);
    EXPECT_TRUE(m.mnuStopCalc->isEnabled());
    EXPECT_TRUE(window.ToolbarButton(5)->isEnabled());
    EXPECT_TRUE(m.mnuFile->menuAction()->isEnabled()) << "File stays open for Stop";
    for (QMenu* menu : {m.mnuEdit, m.mnuView, m.mnuTools, m.mnuHash, m.mnuHelp})
        EXPECT_FALSE(menu->menuAction()->isEnabled());
    EXPECT_EQ(enabled(always), QList<bool>(always.size(), false)) << "during a run";
    EXPECT_FALSE(m.mnuSaveHash->isEnabled());

    // Ending the run re-enables the always group and every button but Stop. Row-dependent items
    // such as Save Hash wait for the next SetMenuStatus.
    window.SetExeStatus(false, false);
    EXPECT_EQ(enabled(always), QList<bool>(always.size(), true)) << "after the run";
    EXPECT_TRUE(window.ToolbarButton(2)->isEnabled()) << "every button but Stop";
    EXPECT_FALSE(window.ToolbarButton(5)->isEnabled());
    EXPECT_FALSE(m.mnuSaveHash->isEnabled()) << "left for the next SetMenuStatus";
    window.SetMenuStatus();
    EXPECT_TRUE(m.mnuSaveHash->isEnabled());
}

TEST_F(MainWindowTest, ContextMenuFollowsTheCurrentItem)
{
    const MainMenus& m = window.Menus();
    // With an empty list, every context item checked here is disabled.
    window.SetPopMenuStatus();
    for (QAction* item : {m.mnuPop_DelAll, m.mnuPop_Copy, m.mnuPop_LocalFile, m.mnuPop_Comp})
        EXPECT_FALSE(item->isEnabled());
    window.AddHash_File(dir.Write("a", "a"));
    window.AddHash_File(dir.Write("b", "b"));
    window.lvMain().SetItemSelected(2, true);
    window.SetPopMenuStatus();
    EXPECT_TRUE(m.mnuPop_DelAll->isEnabled());
    EXPECT_TRUE(m.mnuPop_Copy->isEnabled());
    // Comp and LocalFile need a current item, which selecting a row does not set.
    EXPECT_FALSE(m.mnuPop_Comp->isEnabled()) << "selected rows but no current item";
    window.lvMain().SetCurrentItem(2);
    window.SetPopMenuStatus();
    EXPECT_TRUE(m.mnuPop_Comp->isEnabled());
    EXPECT_TRUE(m.mnuPop_LocalFile->isEnabled());
}

TEST_F(MainWindowTest, RunOverAFolderFillsRowsAndStatus)
{
    dir.Write("one", "abc");
    dir.Write("two", "");
    // The first call adds only a row for the missing path; the second walks the folder and adds
    // one row per file.
    window.OpenCmdline({dir.Path(""), "/missing-part"});
    EXPECT_EQ(Model().ItemCount(), 1) << "a path that does not exist still gets its row";
    window.OpenCmdline({dir.Path(".")});
    ASSERT_EQ(Model().ItemCount(), 3);
    // Panel 1 counts every row in the list, including the earlier failed one. Panel 2 reports only
    // the files the last run completed.
    EXPECT_EQ(Panel(1), "Count-> 3, Success-> 2, Fail-> 1");
    EXPECT_EQ(Panel(2), "Complete-> 2");
    EXPECT_FALSE(RunState.Running);
    // Icon 2 marks a failed row and icon 1 a computed one.
    EXPECT_EQ(Model().ItemIcon(1), 2) << "the missing path failed";
    for (int row = 2; row <= 3; ++row) {
        // Which file lands in which row is not fixed, so either expected digest is accepted.
        const QString md5 = Model().SubItem(row, 1);
        EXPECT_TRUE(md5 == "900150983CD24FB0D6963F7D28E17F72" || md5 == "D41D8CD98F00B204E9800998ECF8427E") << md5.toStdString();
        EXPECT_EQ(Model().ItemIcon(row), 1);
        EXPECT_EQ(Model().SubItem(row, 5), "*") << "no error text";
        const QString path = Model().ItemTag(row);
        // Size and both times are compared with mod_Main's formatters applied to the row's tag, so
        // no fixed size or date text is written into the test.
        EXPECT_EQ(Model().SubItem(row, 2), mod_Main::FormatFileSize(path));
        EXPECT_EQ(Model().SubItem(row, 3), mod_Main::GetCreationTimeText(path));
        EXPECT_EQ(Model().SubItem(row, 4), mod_Main::GetWriteTimeText(path));
    }
}

TEST_F(MainWindowTest, ProgressShowsTheCountAndTheShortenedFile)
{
    RunState.CurrentIndex = 1234;
    RunState.CurrentFile = "/home/user/" + QString(100, 'x') + ".iso";
    // Shortened text: "/.../" (5) + 66 x's + "..." (3) + "xx.iso" (6) makes 80 characters, and the
    // index is shown with a thousands separator.
    window.UpdateCurStatus(true);
    // Shortened to 80: the root, "...", and the name cut in its middle.
    EXPECT_EQ(Panel(2), "Current-> 1,234  /.../" + QString(66, 'x') + "...xx.iso");
    RunState.CurrentFile = "/short/path.txt";
    window.UpdateCurStatus(true);
    // A path shorter than 80 characters is shown unchanged.
    EXPECT_EQ(Panel(2), "Current-> 1,234  /short/path.txt");
}

TEST_F(MainWindowTest, FilterFileRefreshesTheExistingRow)
{
    const QString path = dir.Write("same", "abc");
    Settings.FilterFile = true;
    window.OpenCmdline({path});
    // With FilterFile on, the second run of the same path refreshes the existing row and counts it
    // as a repeat instead of adding a row.
    window.OpenCmdline({path});
    EXPECT_EQ(Model().ItemCount(), 1);
    EXPECT_EQ(Panel(2), "Complete-> 1, Repeat-> 1");
    Settings.FilterFile = false;
    // With FilterFile off, the same path gets a second row, and panel 2 reports only that run.
    window.OpenCmdline({path});
    EXPECT_EQ(Model().ItemCount(), 2);
    EXPECT_EQ(Panel(2), "Complete-> 1");
}

TEST_F(MainWindowTest, RowTextFollowsShowFullPath)
{
    const QString path = dir.Write("name.txt", "x");
    window.OpenCmdline({path});
    EXPECT_EQ(Model().ItemText(1), "name.txt");
    EXPECT_EQ(Model().ItemTag(1), path);
    // The menu item and toolbar button 10 toggle the same setting and stay checked together. The
    // row text switches between the name and the full path held in the tag.
    window.Menus().mnuShowFullPath->trigger();
    EXPECT_TRUE(Settings.ShowFullPath);
    EXPECT_EQ(Model().ItemText(1), path);
    EXPECT_TRUE(window.ToolbarButton(10)->isChecked());
    window.ToolbarButton(10)->trigger();
    EXPECT_FALSE(Settings.ShowFullPath);
    EXPECT_FALSE(window.Menus().mnuShowFullPath->isChecked());
    EXPECT_EQ(Model().ItemText(1), "name.txt");
}

TEST_F(MainWindowTest, CloseIsRefusedDuringARun)
{
    // RunState is global, so Running is cleared after the check to keep later tests from starting
    // with a run in progress.
    RunState.Running = true;
    QCloseEvent refused;
    QCoreApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());
    RunState.Running = false;
}

TEST_F(MainWindowTest, StopEndsAFolderRun)
{
    for (int i = 0; i < 50; ++i)
        dir.Write(QStringLiteral("f%1").arg(i), "x");
    // Stop is pressed while the run yields before its third file.
    int yields = 0;
    // A zero-interval timer fires only when the event loop runs, which here happens only when the
    // run yields inside OpenCmdline.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // Counting yields makes Stop trigger once, on the first yield that happens while the run
        // is going.
        if (RunState.Running && ++yields == 1)
            window.Menus().mnuStopCalc->trigger();
    });
    stopper.start(0);
    window.OpenCmdline({dir.Path(".")});
    // Some files but not all of them have rows, and the stop request stays recorded after the run
    // ends.
    EXPECT_LT(Model().ItemCount(), 50);
    EXPECT_GT(Model().ItemCount(), 0);
    EXPECT_TRUE(RunState.StopRequested);
}

TEST_F(MainWindowTest, HashSwitchWithoutReaderReportsTheFile)
{
    std::vector<platform::ShownMessage> shown;
    // The answerer records each message box instead of showing it and answers OK, so the test does
    // not block. It is cleared right after the call.
    platform::SetMessageAnswerer([&](const platform::ShownMessage& message) {
        shown.push_back(message);
        return QMessageBox::Ok;
    });
    window.OpenCmdline({"/HASH", dir.Path("missing.hash")});
    platform::SetMessageAnswerer(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Tallyfern");
    EXPECT_EQ(shown[0].text, "Cannot Open File.\nNo such file or directory");
    EXPECT_EQ(Model().ItemCount(), 0);
}

} // namespace
