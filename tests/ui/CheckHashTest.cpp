/*
 * Exercises Check Hash, Open Hash and Restart on a main window. Each test writes real files and a
 * checksum file into a temporary folder, and the injected file dialog answers with the chosen
 * path. The test then inspects the rows, result cells, icons, status-bar texts and the recorded
 * message boxes. The fixture installs its dialog and message answerers before any command runs and
 * removes both in TearDown. Check() stores the path and calls SetMenuStatus before triggering the
 * menu item.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Digests of the three bytes "abc"; BLAKE2b_abc is written lower case into checksum files, and the
// cells are expected in upper case.
const QString MD5_abc = "900150983CD24FB0D6963F7D28E17F72";
const QString SHA256_abc = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
const QString BLAKE2b_abc = "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792dc252d5de4533cc"
                            "9518d38aa8dbf1925ab92386edd4009923";
// GB/T 32905's example: SM3, a kind the program does not compute.
const QString SM3_abc = "66c7f0f462eeedd9d1f2d46bdc10e4e24167c4875cf2f7a2297da02b8f4ba8e0";

// A main window with the first start's options (MD5 only); Check Hash's
// dialog answers with the file the test names, and message boxes are recorded.
class CheckHashTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        Settings.ShowFullPath = true;
        window.InitSet();
        // Every dialog title is recorded; multi-file requests (Count File's) are answered with
        // countFiles and every other request with the single chosen path, while the other two
        // answerer slots stay empty.
        platform::SetDialogAnswerers({[this](const platform::FileDialogRequest& request) {
                                          dialogTitles << request.title;
                                          if (request.mode == platform::FileDialogRequest::Mode::OpenFiles)
                                              return platform::FileDialogResult{countFiles, 1};
                                          return platform::FileDialogResult{{chosen}, 1};
                                      },
                                      {},
                                      {}});
        // Every message box is recorded and answered with Ok, so no test waits on a modal box.
        platform::SetMessageAnswerer([this](const platform::ShownMessage& message) {
            messages.push_back(message);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        platform::SetDialogAnswerers({});
        platform::SetMessageAnswerer(nullptr);
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    QString Cell(int row, const char* key) const
    {
        // ColumnIndex gives 0 for a column that does not exist (the h_SHA256 check relies on
        // that), and SubItem takes one less than it.
        return Model().SubItem(row, Model().ColumnIndex(QString::fromLatin1(key)) - 1);
    }
    QString Result(int row) const { return Model().SubItem(row, HashList::ResultSubItem(Model())); }
    void Check(const QString& path)
    {
        chosen = path;
        window.SetMenuStatus();
        window.Menus().mnuCheckHash->trigger();
    }

    frm_Main window;
    TempDir dir;
    QString chosen;
    QStringList countFiles; // what Count File's dialog answers
    QStringList dialogTitles;
    std::vector<platform::ShownMessage> messages;
};

TEST_F(CheckHashTest, ChecksJustTheRowsItAddsAndSumsUp)
{
    const QString earlier = dir.Write("earlier", "abc");
    // The file is listed and then rewritten, so row 1 keeps the MD5 of "abc" only if Check Hash
    // leaves existing rows alone.
    window.AddHash_File(earlier);
    dir.Write("earlier", "changed since it was listed");
    const QString same = dir.Write("same", "abc");
    dir.Write("changed", "abcd");
    // A FIFO exists but cannot be read as a regular file; it supplies the one Unreadable count.
    mkfifo(dir.Path("fifo").toUtf8().constData(), 0600);
    // Lines in order are a "#" comment, four sha256sum-style lines (" *gone" in binary form), an
    // SM3 tagged line and one unparsable line. The tally is: same matches, changed differs, gone
    // is missing, fifo is unreadable, SM3 is not checked and the junk line is skipped. The "#"
    // line counts nowhere.
    const QString sums = dir.Write("SHA256SUMS", ("# made by hand\n" + SHA256_abc.toLower() + "  same\n" +
                                                  SHA256_abc.toLower() + "  changed\n" + SHA256_abc.toLower() +
                                                  " *gone\n" + SHA256_abc.toLower() + "  fifo\nSM3 (same) = " +
                                                  SM3_abc + "\nnot a checksum line\n")
                                                     .toUtf8());
    Check(sums);

    EXPECT_EQ(dialogTitles, QStringList{"Check Hash"});
    ASSERT_EQ(messages.size(), 1u);
    // Five lines name files and only "same" matches, so the summary reads 1 of 5 and uses a
    // warning icon.
    EXPECT_EQ(messages[0].text, "1 of 5 files match.\nMatched-> 1\nChanged-> 1\nMissing-> 1\nUnreadable-> 1\n"
                                "Not Checked-> 1\nLines Skipped-> 1");
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    // Six rows: the earlier row plus one per file line, including gone, fifo and the SM3 line.
    ASSERT_EQ(Model().ItemCount(), 6);
    EXPECT_NE(Model().ColumnIndex("h_SHA256"), 0) << "the file's kind gains its column";
    EXPECT_EQ(Cell(1, "h_MD5"), MD5_abc) << "a row listed before is not recomputed";
    EXPECT_EQ(Cell(1, "h_SHA256"), "*");
    EXPECT_EQ(Model().ItemIcon(1), HashList::ImageComputed);
    EXPECT_EQ(Cell(2, "h_SHA256"), SHA256_abc);
    EXPECT_EQ(Cell(2, "h_MD5"), MD5_abc) << "the kinds selected are computed for the new rows";
    EXPECT_EQ(Result(2), "*");
    EXPECT_EQ(Result(3), "Hash Changed: SHA256");
    EXPECT_EQ(Result(4), "No such file or directory");
    EXPECT_EQ(Cell(4, "h_SHA256"), SHA256_abc) << "the digest to check by stays";
    EXPECT_EQ(Result(6), "Not Checked: SM3");
    // Rows 3 to 6 are changed, gone, fifo and the SM3 row, and every one of them fails.
    for (int row = 3; row <= 6; ++row)
        EXPECT_EQ(Model().ItemIcon(row), HashList::ImageFailed) << row;
    // Success 2 counts row 1 (listed before) and row 2 (matched); the other four rows fail.
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 6, Success-> 2, Fail-> 4");
    EXPECT_FALSE(RunState.Running);
    EXPECT_TRUE(window.Menus().mnuCheckHash->isEnabled());
}

TEST_F(CheckHashTest, AllMatchingIsTheOnlyCleanEnd)
{
    dir.Write("a", "abc");
    dir.Write("b", "abc");
    // CR LF line ends are read like LF ones, and both files match, which alone yields the
    // Information icon.
    Check(dir.Write("list.md5", (MD5_abc + "  a\r\n" + MD5_abc + "  b\r\n").toUtf8()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "All 2 files match.\nMatched-> 2\nChanged-> 0\nMissing-> 0\nUnreadable-> 0\n"
                                "Not Checked-> 0\nLines Skipped-> 0");
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);

    messages.clear();
    // A file with no usable line reports 0 of 0 with a warning.
    Check(dir.Write("nothing.md5", "junk\n"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("0 of 0 files match.")) << "a file of no usable line is no success";
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);

    messages.clear();
    // A checksum file that cannot be opened gives the open error alone, with no tally.
    Check(dir.Path("missing.md5"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot Open File.\nNo such file or directory") << "no summary after a failure";

    messages.clear();
    // A UTF-16 byte-order mark followed by UTF-16 text is refused with a hint rather than read.
    Check(dir.Write("wide.md5", QByteArray("\xFF\xFE") + QByteArray("d\0 \0e\0\n\0", 8)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot Open File.\nThe file is UTF-16 text; save it as UTF-8 to open it.");
}

// A kind the program does not compute keeps its row failed through every
// Restart, while the kinds it does compute are checked.
TEST_F(CheckHashTest, ARowWithAnUncomparedKindNeverPasses)
{
    dir.Write("f", "abc");
    // OpenHashFile reads without checking, yet the SM3 row is already failed before any Restart.
    window.OpenHashFile(dir.Write("list.txt", ("SM3 (f) = " + SM3_abc + "\n").toUtf8()));
    EXPECT_EQ(Result(1), "Not Checked: SM3");
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 1, Success-> 0, Fail-> 1");
    // Two passes show that no later Restart clears the failure, while the selected MD5 is filled
    // in each time.
    for (int restart = 0; restart < 2; ++restart) {
        window.RestartCalc();
        EXPECT_EQ(Cell(1, "h_MD5"), MD5_abc);
        EXPECT_EQ(Result(1), "Not Checked: SM3");
        EXPECT_EQ(Model().ItemIcon(1), HashList::ImageFailed);
    }
}

// Lines of kinds the program once listed as not checked are compared now:
// b2sum's, sha224sum's and xxh128sum's own lines, a match and a mismatch.
TEST_F(CheckHashTest, LaterKindsAreComparedForReal)
{
    dir.Write("a", "abc");
    dir.Write("b", "abcd");
    Check(dir.Write("list.txt", ("BLAKE2b (a) = " + BLAKE2b_abc + "\nBLAKE2b (b) = " + BLAKE2b_abc +
                                 "\nSHA224 (a) = 23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7" +
                                 "\nXXH128 (a) = 06b05ab6733a618578af5f94892f3950\n")
                                    .toUtf8()));
    ASSERT_EQ(messages.size(), 1u);
    // Four file lines: "a" matches by BLAKE2b, "b" does not, and "a" also matches by SHA224 and by
    // XXH128.
    EXPECT_TRUE(messages[0].text.startsWith("3 of 4 files match.\nMatched-> 3\nChanged-> 1\n")) << messages[0].text.toStdString();
    EXPECT_EQ(Result(1), "*");
    EXPECT_EQ(Result(2), "Hash Changed: BLAKE2b-512");
    // Digests read from the file land upper case in the columns their kinds add.
    EXPECT_EQ(Cell(3, "h_SHA224"), "23097D223405D8228642A477BDA255B32AADBCE4BDA0B3F7E36C9DA7");
    EXPECT_EQ(Cell(4, "h_XXH3-128"), "06B05AB6733A618578AF5F94892F3950");
}

TEST_F(CheckHashTest, StatusBarBeforeAndAfterRestart)
{
    dir.Write("a", "abc");
    dir.Write("b", "abcd");
    window.OpenHashFile(
        dir.Write("list.md5", (MD5_abc + "  a\n" + MD5_abc + "  b\n*  c\nno form\n\n; comment\n").toUtf8()));
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 3, Success-> 0, Fail-> 1, Not Checked Yet-> 2");
    EXPECT_EQ(window.sbMain().Text(2), "Hash Count-> 3, Skipped-> 1");
    window.RestartCalc();
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 3, Success-> 1, Fail-> 2");
}

// Count File leaves the menus enabled; reading a hash file is a run of its
// own, so Open Hash and Check Hash are refused until Count File ends.
TEST_F(CheckHashTest, HashFileCommandsWaitForCountFile)
{
    for (int i = 0; i < 4; ++i)
        countFiles << dir.Write(QStringLiteral("f%1").arg(i), "abc");
    chosen = dir.Write("list.md5", (MD5_abc + "  f0\n").toUtf8());
    bool triedDuringRun = false;
    // The zero-delay timer runs once Count File's run processes events, so all three commands are
    // triggered while RunState.Running is set.
    QTimer::singleShot(0, &window, [&] {
        triedDuringRun = RunState.Running;
        for (QAction* command : {window.Menus().mnuOpenHash, window.ToolbarButton(1), window.Menus().mnuCheckHash})
            command->trigger();
    });
    window.Menus().mnuCalcFile->trigger();
    EXPECT_TRUE(triedDuringRun);
    // Only Count File's own dialog title was recorded, so none of the three commands reached a
    // file dialog, and no message was shown either.
    EXPECT_EQ(dialogTitles, QStringList{"选择一个或多个文件"}) << "no hash file was asked for";
    EXPECT_EQ(Model().ItemCount(), 4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CheckHashTest, StopEndsALongReadAndChecksNothing)
{
    QByteArray lines;
    // 300,000 lines keep the read going long enough for the queued Stop to arrive while lines are
    // still being read.
    for (int i = 0; i < 300'000; ++i)
        lines += MD5_abc.toLatin1() + "  f" + QByteArray::number(i) + "\n";
    const QString sums = dir.Write("long.md5", lines);
    // Queued before Check so that Stop fires from inside the run's own event processing.
    QTimer::singleShot(0, &window, [this] { window.Menus().mnuStopCalc->trigger(); });
    Check(sums);
    // Some rows were read, but not every line.
    EXPECT_GT(Model().ItemCount(), 0);
    EXPECT_LT(Model().ItemCount(), 300'000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Check stopped.\nMatched-> 0\n")) << messages[0].text.toStdString();
    EXPECT_EQ(Model().ItemIcon(1), HashList::ImageHashFile) << "rows read stay unchecked";
}

} // namespace
