/*
 * Drives the main window's run commands (Restart, Count File, Count Dir, the Hash menu and file
 * drops) through menus, toolbar buttons, direct calls and drag events, on files written into a
 * temporary folder. File and folder dialogs are answered from chosenFiles and chosenFolder, and
 * any message box is recorded as a failure. AtFirstYield polls RunState.CurrentIndex from a
 * zero-interval timer, so a Stop, a second command or a close request lands inside a run once its
 * first file is done. Each test then checks rows, digests, icons, status-bar texts, menu states
 * and that RunState.Running has ended. The last test checks mod_DragFile::LocalPaths on its own.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/posix/PathCodec.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_DragFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Upper-case digests of the contents "abc" and "abcd" that the tests write into their files, in
// the form the list shows.
const QString MD5_abc = "900150983CD24FB0D6963F7D28E17F72";
const QString MD5_abcd = "E2FC714C4727EE9395F324CD2E7F331F";
const QString SHA1_abc = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// A main window as at start, with dialogs answered by the test and any message
// box counted as a fault.
class RunCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        window.show();
        platform::SetDialogAnswerers({[this](const platform::FileDialogRequest&) {
                                          // An empty chosenFiles stands for a cancelled dialog and
                                          // is answered with result 0; any other choice is
                                          // answered with result 1.
                                          return platform::FileDialogResult{chosenFiles, chosenFiles.isEmpty() ? 0 : 1};
                                      },
                                      [this](const QString&) { return chosenFolder; },
                                      {}});
        // Answered Ok so that the command can still finish and the later expectations still run.
        platform::SetMessageAnswerer([](const platform::ShownMessage& message) {
            ADD_FAILURE() << "unexpected message: " << message.text.toStdString();
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        platform::SetDialogAnswerers({});
        platform::SetMessageAnswerer(nullptr);
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    QString Md5(int row) const { return Model().SubItem(row, 1); }
    QStringList Tags() const
    {
        QStringList tags;
        for (int row = 1; row <= Model().ItemCount(); ++row)
            tags << Model().ItemTag(row);
        return tags;
    }
    static QStringList Sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    // Runs the action once the command under test first yields: the first turn
    // of the event loop after its first file. (Earlier turns come while the
    // run waits for that file, and a Stop there would give the file up.)
    static void AtFirstYield(std::function<void()> action)
    {
        // Made on the heap because it must outlive this call; it frees itself with deleteLater
        // after firing. Its zero interval makes it fire on every turn of the event loop until the
        // condition holds.
        auto* poll = new QTimer();
        QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
            // While CurrentIndex is still below 1 the first file is not done, so the timer keeps
            // polling and the action waits.
            if (RunState.CurrentIndex < 1)
                return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start(0);
    }

    frm_Main window;
    TempDir dir;
    QStringList chosenFiles;
    QString chosenFolder;
};

TEST_F(RunCommandsTest, RestartRewritesOnlyWhatChanged)
{
    const QString same = dir.Write("same", "abc");
    const QString changed = dir.Write("changed", "abc");
    const QString deleted = dir.Write("deleted", "abc");
    for (const QString& path : {same, changed, deleted})
        window.AddHash_File(path);
    // With the stored digest in lower case, the check below can tell that a matching digest is
    // left as it was rather than rewritten in upper case.
    Model().SetSubItem(1, 1, MD5_abc.toLower()); // as a hash file written in lower case leaves it
    // A size that could never be computed, so any rewrite of the column shows.
    Model().SetSubItem(1, 2, "old size");
    dir.Write("changed", "abcd");
    QFile::remove(deleted);

    // Menu states are refreshed from the rows just added before Restart is triggered through its
    // menu entry.
    window.SetMenuStatus();
    window.Menus().mnuStartCalc->trigger();

    EXPECT_EQ(Md5(1), MD5_abc.toLower()) << "an unchanged digest keeps its case";
    EXPECT_EQ(Model().SubItem(1, 2), "3") << "size, times and result are always rewritten";
    EXPECT_EQ(Model().ItemIcon(1), HashList::ImageComputed);
    EXPECT_EQ(Md5(2), MD5_abcd);
    EXPECT_EQ(Model().SubItem(2, 2), "4");
    EXPECT_EQ(Model().SubItem(2, 5), "Hash Changed: MD5");
    EXPECT_EQ(Model().ItemIcon(2), HashList::ImageFailed) << "a changed file counts as a failure";
    EXPECT_EQ(Md5(3), MD5_abc) << "a file that is gone keeps the digest to check it by";
    EXPECT_EQ(Model().SubItem(3, 2), "*");
    EXPECT_EQ(Model().SubItem(3, 5), "No such file or directory");
    EXPECT_EQ(Model().ItemIcon(3), HashList::ImageFailed);
    // Row 1 matches, so it is the one success; the changed file and the deleted file are the two
    // failures.
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 3, Success-> 1, Fail-> 2");
    EXPECT_FALSE(RunState.Running);
    EXPECT_TRUE(window.Menus().mnuCalcFile->isEnabled());

    // A second restart compares row 2 against the digest that the first restart wrote, so the row
    // now passes.
    window.RestartCalc();
    EXPECT_EQ(Model().SubItem(2, 5), "*") << "the new digest is the one held now";
    EXPECT_EQ(Model().ItemIcon(2), HashList::ImageComputed);
}

TEST_F(RunCommandsTest, RestartStopsAfterOneMoreRow)
{
    for (int i = 0; i < 4; ++i) {
        window.AddHash_File(dir.Write(QStringLiteral("f%1").arg(i), "abc"));
        // Each size column is set to "stale", so any row the restart recomputes shows "3" instead,
        // the size of "abc".
        Model().SetSubItem(i + 1, 2, "stale");
    }
    // Stop arrives in the yield after the first row.
    AtFirstYield([this] { window.Menus().mnuStopCalc->trigger(); });
    window.RestartCalc();
    EXPECT_EQ(Model().SubItem(1, 2), "3");
    EXPECT_EQ(Model().SubItem(2, 2), "3") << "the row after the click is still done";
    EXPECT_EQ(Model().SubItem(3, 2), "stale");
    EXPECT_EQ(Model().SubItem(4, 2), "stale");
    // The run ended after the second row, one row after the Stop that came during the yield
    // following row 1.
    EXPECT_EQ(RunState.CurrentIndex, 2);
}

TEST_F(RunCommandsTest, CountFileWithOneAndWithSeveralFiles)
{
    const QString one = dir.Write("one", "abc");
    chosenFiles = {one};
    window.Menus().mnuCalcFile->trigger();
    ASSERT_EQ(Model().ItemCount(), 1);
    EXPECT_EQ(Md5(1), MD5_abc);

    // The middle path is never written. It still gets a row, whose digest column holds "*".
    chosenFiles = {dir.Write("a", "abc"), dir.Path("vanished"), dir.Write("b", "abcd")};
    bool sawRun = false;
    AtFirstYield([&] {
        sawRun = true;
        EXPECT_FALSE(window.lvMain().isVisible()) << "the list hides while several files are added";
        EXPECT_TRUE(window.Menus().mnuStopCalc->isEnabled());
        // Toolbar button 5 stays disabled during Count File; only the Stop entry in the menu can
        // stop the run.
        EXPECT_FALSE(window.ToolbarButton(5)->isEnabled()) << "only the menu's Stop is on";
        EXPECT_TRUE(window.Menus().mnuCalcDir->isEnabled()) << "the menus stay as they were";
    });
    window.ToolbarButton(3)->trigger();
    EXPECT_TRUE(sawRun);
    // The new rows follow the earlier one in the order they were chosen, including the absent
    // file.
    ASSERT_EQ(Tags(), QStringList{one} + chosenFiles);
    EXPECT_EQ(Md5(2), MD5_abc);
    EXPECT_EQ(Md5(3), "*") << "a file gone since it was chosen gets its row";
    EXPECT_EQ(Md5(4), MD5_abcd);
    EXPECT_TRUE(window.lvMain().isVisible());
    EXPECT_FALSE(RunState.Running);
    EXPECT_FALSE(window.Menus().mnuStopCalc->isEnabled());
    EXPECT_EQ(window.sbMain().Text(2), "Complete-> 3");
}

TEST_F(RunCommandsTest, CountFileInTheRootKeepsSinglePaths)
{
    // Absent paths directly under the root. Their tags keep the single leading slash, and the
    // shown text is only the name.
    chosenFiles = {"/tallyfern-test-absent-1", "/tallyfern-test-absent-2"};
    window.Menus().mnuCalcFile->trigger();
    EXPECT_EQ(Tags(), chosenFiles);
    EXPECT_EQ(Model().ItemText(1), "tallyfern-test-absent-1");
}

TEST_F(RunCommandsTest, CountFileStopsBetweenFilesAndCancelChangesNothing)
{
    for (int i = 0; i < 5; ++i)
        chosenFiles << dir.Write(QStringLiteral("f%1").arg(i), "abc");
    AtFirstYield([this] { window.Menus().mnuStopCalc->trigger(); });
    window.Menus().mnuCalcFile->trigger();
    // The Stop came after f0 was done, so f1 to f4 are never added.
    EXPECT_EQ(Model().ItemCount(), 1) << "no file after the Stop";

    // An empty choice is answered as a cancel, so the row count stays at 1.
    chosenFiles.clear();
    window.Menus().mnuCalcFile->trigger();
    EXPECT_EQ(Model().ItemCount(), 1);
}

// During each kind of run, Count File, Count Dir, Restart and the Hash menu,
// from the menu or the toolbar, start nothing: a run disables them, and Count
// File, which leaves them enabled, refuses them. A close request is refused.
TEST_F(RunCommandsTest, CommandsThatStartARunAreRefusedDuringEachRun)
{
    ASSERT_TRUE(QDir().mkpath(dir.Path("run")));
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << dir.Write(QStringLiteral("run/f%1").arg(i), "abc");
    const QString folder = dir.Path("run");
    struct Case {
        const char* run;
        std::function<void()> start;
        QStringList rowsBefore;
        // rowsBefore holds the rows the list needs before start: Restart and the Hash menu work on
        // existing rows, while the other runs add the files themselves.
        bool sha1After; // the run is the Hash menu's own rebuild, with SHA1
    };
    const Case cases[] = {
        {"Count File", [&] { window.Menus().mnuCalcFile->trigger(); }, {}, false},
        {"Count Dir", [&] { window.Menus().mnuCalcDir->trigger(); }, {}, false},
        {"Restart", [&] { window.Menus().mnuStartCalc->trigger(); }, files, false},
        {"Hash menu", [&] { window.Menus().mnuHashType[4]->trigger(); }, files, true},
        {"drop", [&] { window.HandleDroppedFiles(files); }, {}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, default options and default columns, so SHA1 turned
        // on in the Hash menu case cannot leak into the next case.
        Model().RemoveAllItems();
        ResetOptions();
        window.InitLVColumn();
        for (const QString& path : c.rowsBefore)
            window.AddHash_File(path);
        window.SetMenuStatus();
        chosenFiles = files;
        chosenFolder = folder;
        bool closed = true;
        bool sawRun = false;
        AtFirstYield([&] {
            sawRun = true;
            // The toolbar buttons 3 and 4 are the Count File and Count Dir buttons triggered
            // elsewhere in these tests. mnuHashType[0] and [9] would change DigestSelection if
            // they were accepted, and the checks after the run look for exactly that.
            for (QAction* command : {window.Menus().mnuCalcFile, window.ToolbarButton(3), window.Menus().mnuCalcDir,
                                     window.ToolbarButton(4), window.Menus().mnuStartCalc, window.Menus().mnuHashType[0],
                                     window.Menus().mnuHashType[9]})
                command->trigger();
            EXPECT_TRUE(RunState.Running) << c.run;
            // close() returns false when the window refuses to close; that false result is checked
            // after the run.
            closed = window.close();
        });
        c.start();
        EXPECT_TRUE(sawRun) << c.run;
        EXPECT_FALSE(closed) << c.run << ": a close request during the run is refused";
        // Sorted on both sides, because the order in which Count Dir walks the folder is not what
        // this test checks.
        EXPECT_EQ(Sorted(Tags()), Sorted(files)) << c.run << ": every file once, none from the refused commands";
        EXPECT_TRUE(DigestSelection[0]) << c.run;
        EXPECT_TRUE(window.Menus().mnuHashType[0]->isChecked()) << c.run;
        EXPECT_FALSE(DigestSelection[9]) << c.run;
        // Only the Hash menu case turns SHA1 on, which adds a seventh column to the six default
        // ones.
        EXPECT_EQ(DigestSelection[4], c.sha1After) << c.run;
        EXPECT_EQ(Model().ColumnCount(), c.sha1After ? 7 : 6) << c.run;
        EXPECT_FALSE(RunState.Running) << c.run;
    }
}

TEST_F(RunCommandsTest, CountDirWalksTheChosenFolder)
{
    dir.Write("x", "abc");
    dir.Write("y", "abc");
    // An empty folder answer is a cancelled dialog.
    chosenFolder = "";
    window.Menus().mnuCalcDir->trigger();
    EXPECT_EQ(Model().ItemCount(), 0) << "cancelled";
    chosenFolder = dir.Path("");
    window.ToolbarButton(4)->trigger();
    EXPECT_EQ(Model().ItemCount(), 2);
    EXPECT_FALSE(RunState.Running);
    EXPECT_TRUE(window.Menus().mnuSaveHash->isEnabled());
}

TEST_F(RunCommandsTest, HashMenuRebuildsEveryRowWithTheNewColumns)
{
    const QString a = dir.Write("a", "abc");
    const QString b = dir.Write("b", "abcd");
    for (const QString& path : {a, b, a})
        window.AddHash_File(path);
    // Row 2 is made to look loaded from a hash file and given a digest that is not real. The
    // rebuild must compute it again.
    HashList::SetLvwIcon(Model(), 2, true); // as if loaded from a hash file
    Model().SetSubItem(2, 1, "0123");
    // With FilterFile on, the rebuild keeps one row per path, so the second row for a disappears.
    Settings.FilterFile = true;
    // A Stop during the rebuild has no effect.
    AtFirstYield([] { RunState.StopRequested = true; });

    window.Menus().mnuHashType[4]->trigger();

    EXPECT_TRUE(DigestSelection[4]);
    EXPECT_TRUE(window.Menus().mnuHashType[4]->isChecked());
    EXPECT_EQ(Model().ColumnCount(), 7);
    EXPECT_EQ(Model().HeaderText(3), "SHA1");
    EXPECT_EQ(Tags(), QStringList({a, b})) << "rows with one path merge";
    EXPECT_EQ(Md5(1), MD5_abc);
    EXPECT_EQ(Model().SubItem(1, 2), SHA1_abc);
    EXPECT_EQ(Md5(2), MD5_abcd) << "a hash-file row comes back computed";
    EXPECT_EQ(Model().ItemIcon(2), HashList::ImageComputed);
    EXPECT_TRUE(window.Menus().mnuFile->menuAction()->isEnabled());
    EXPECT_FALSE(RunState.Running);

    // Turning MD5 off removes its column. SHA1 then moves to subitem 1, shown under header 2.
    window.Menus().mnuHashType[0]->trigger();
    EXPECT_FALSE(DigestSelection[0]);
    EXPECT_EQ(Model().HeaderText(2), "SHA1");
    EXPECT_EQ(Model().SubItem(1, 1), SHA1_abc);
}

TEST_F(RunCommandsTest, DropIsOneRunInTheDroppedOrder)
{
    const QStringList files{dir.Write("c", "abc"), dir.Write("a", "abc"), dir.Write("b", "abc")};
    // Counts the turns of the event loop during which RunState.Running is true. Two or more turns
    // show that a single run stays open across the files instead of each file opening and closing
    // its own run.
    int yieldsWhileRunning = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { yieldsWhileRunning += RunState.Running; });
    watch.start(0);
    window.HandleDroppedFiles(files);
    watch.stop();
    EXPECT_EQ(Tags(), files);
    EXPECT_GE(yieldsWhileRunning, 2) << "the run state stays open from the first file to the last";
    EXPECT_FALSE(RunState.Running);
    EXPECT_EQ(window.sbMain().Text(2), "Complete-> 3");
    EXPECT_TRUE(window.Menus().mnuSaveHash->isEnabled());
}

TEST_F(RunCommandsTest, DropDuringARunJoinsIt)
{
    QDir(dir.Path("")).mkdir("outer");
    QStringList outer;
    for (int i = 0; i < 6; ++i)
        outer << dir.Write(QStringLiteral("outer/f%1").arg(i), "abc");
    const QString dropped = dir.Write("dropped", "abcd");
    bool runningAfterInner = false;
    // The inner drop takes place after the outer run's first file. Its file becomes row 2, the
    // outer run goes on, and the list ends with 6 + 1 = 7 rows.
    AtFirstYield([&] {
        window.HandleDroppedFiles({dropped});
        runningAfterInner = RunState.Running && window.Menus().mnuStopCalc->isEnabled();
    });
    window.HandleDroppedFiles(outer);
    EXPECT_TRUE(runningAfterInner) << "the joined drop does not end the outer run";
    EXPECT_EQ(Model().ItemCount(), 7);
    EXPECT_EQ(Model().ItemTag(2), dropped) << "taken in at once";
    EXPECT_FALSE(RunState.Running);
    EXPECT_EQ(window.sbMain().Text(2), "Complete-> 7");
}

TEST_F(RunCommandsTest, StopDuringADroppedFolderLeavesTheRestAlone)
{
    QDir(dir.Path("")).mkdir("folder");
    for (int i = 0; i < 20; ++i)
        dir.Write(QStringLiteral("folder/f%1").arg(i), "abc");
    const QString after = dir.Write("after", "abc");
    AtFirstYield([this] { window.Menus().mnuStopCalc->trigger(); });
    window.HandleDroppedFiles({dir.Path("folder"), after});
    // The Stop cut the folder walk short, and the path dropped after the folder was never reached.
    EXPECT_LT(Model().ItemCount(), 20);
    EXPECT_FALSE(Tags().contains(after));
    EXPECT_FALSE(RunState.Running);
}

TEST_F(RunCommandsTest, StopWorksThroughALongDropOfFiles)
{
    QStringList paths;
    // None of these 10000 paths exists. A Stop after the first of them must still end the run with
    // exactly one row.
    for (int i = 0; i < 10000; ++i)
        paths << dir.Path(QStringLiteral("absent%1").arg(i));
    AtFirstYield([this] { window.Menus().mnuStopCalc->trigger(); });
    window.HandleDroppedFiles(paths);
    EXPECT_EQ(Model().ItemCount(), 1);
    EXPECT_FALSE(RunState.Running);
}

TEST_F(RunCommandsTest, DropOfAFolderWithALinkCycleEnds)
{
    QDir(dir.Path("")).mkpath("top/sub");
    dir.Write("top/sub/file", "abc");
    // A link back to top inside top/sub makes a cycle. The drop must finish and list the single
    // regular file once.
    QFile::link(dir.Path("top"), dir.Path("top/sub/loop"));
    window.HandleDroppedFiles({dir.Path("top")});
    EXPECT_EQ(Tags(), QStringList({dir.Path("top/sub/file")}));
}

TEST_F(RunCommandsTest, DropEventTakesLocalFilesOnly)
{
    const QString file = dir.Write("dropped", "abc");
    QMimeData data;
    // One remote URL and one local file. The drag is accepted because of the local one.
    data.setUrls({QUrl("https://example.org/x"), QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Nothing is added while the drop event is being handled. The run begins on a later turn of
    // the event loop, which the processEvents call below provides.
    EXPECT_EQ(Model().ItemCount(), 0) << "the run starts once the drop is answered";
    QCoreApplication::processEvents();
    EXPECT_EQ(Tags(), QStringList({file}));

    QMimeData remoteOnly;
    remoteOnly.setUrls({QUrl("sftp://host/file")});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &remoteOnly, Qt::LeftButton, Qt::NoModifier);
    // Cleared beforehand, so that an accepted flag after sendEvent can only come from the window.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());

    mod_DragFile::DisableFileDrop(window);
    QDragEnterEvent afterClose(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    afterClose.setAccepted(false);
    QCoreApplication::sendEvent(&window, &afterClose);
    EXPECT_FALSE(afterClose.isAccepted()) << "a closing window takes no drops";
}

TEST(DroppedPaths, KeepOddNamesAndSkipOtherUrls)
{
    // The percent-encoded 0xFF byte stays in the path. The URL with another host and the http URL
    // are left out, which leaves 2 paths.
    const QStringList paths = mod_DragFile::LocalPaths(
        {QUrl("file:///tmp/odd%FFname"), QUrl("file://otherhost/tmp/x"), QUrl("http://a/b"),
         QUrl::fromLocalFile("/tmp/with space/雪")});
    ASSERT_EQ(paths.size(), 2);
    // Encoding the path gives back the raw 0xFF byte, so the name survives the round trip.
    EXPECT_EQ(platform::EncodePath(paths[0]), QByteArray("/tmp/odd\xFFname"));
    EXPECT_EQ(paths[1], "/tmp/with space/雪");
}

} // namespace
