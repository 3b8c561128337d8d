/*
 * Drives the main window's save-hash, save-list and open-hash commands end to end and checks the
 * exact bytes written, plus the rows, icons, status texts and messages that follow. The fixture
 * installs a file-dialog answerer that records each dialog title and returns the path and filter
 * held in chosen and chosenFilter. It also installs a message answerer that records every message
 * and answers Ok, and TearDown removes both. Settings and DigestSelection are shared state reset
 * in SetUp before InitSet builds the window, so each test starts from the same columns. The
 * helpers set chosen before triggering an action because the answerer reads it only when the
 * dialog opens.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/posix/PathCodec.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString MD5_empty = "D41D8CD98F00B204E9800998ECF8427E";
const QString SHA1_empty = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709";
const QString MD5_abc = "900150983CD24FB0D6963F7D28E17F72";
const QString SHA1_abc = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// Gives a marker text instead of empty bytes when the file cannot be opened, so a file that was
// never written cannot match an expected empty content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A main window with MD5, SHA1 and CRC32 selected; the file dialog answers with
// the path and filter the test sets, and message boxes are recorded.
class HashFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Reset before InitSet so no option from an earlier test leaks in; full paths make the
        // File column equal the paths the tests build.
        Settings = {};
        Settings.ShowFullPath = true;
        DigestSelection = {};
        // Cleared first so no kind selected by an earlier test stays on.
        DigestSelection[0] = DigestSelection[4] = DigestSelection[9] = true;
        window.InitSet();
        platform::SetDialogAnswerers({[this](const platform::FileDialogRequest& request) {
                                          dialogTitles << request.title;
                                          // An empty chosen yields an empty result, which the
                                          // window takes as a cancelled dialog.
                                          if (chosen.isEmpty())
                                              return platform::FileDialogResult{};
                                          return platform::FileDialogResult{{chosen}, chosenFilter};
                                      },
                                      {},
                                      {}});
        platform::SetMessageAnswerer([this](const platform::ShownMessage& message) {
            messages.push_back(message);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        // The answerers capture this, so they are removed before the fixture is destroyed.
        platform::SetDialogAnswerers({});
        platform::SetMessageAnswerer(nullptr);
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    // Joins the File text with every sub-item up to the last column; rows are 1-based, as every
    // caller passes 1 for the first row.
    QStringList Row(int row) const
    {
        QStringList cells{Model().ItemText(row)};
        for (int subItem = 1; subItem < Model().ColumnCount(); ++subItem)
            cells << Model().SubItem(row, subItem);
        return cells;
    }
    void SelectOnly(std::initializer_list<int> indexes)
    {
        DigestSelection = {};
        for (int index : indexes)
            DigestSelection[index] = true;
        // Rebuilds the list columns from the new selection; without it the columns stay those
        // built in SetUp.
        window.InitLVColumn();
    }
    void SaveHash(const QString& path, int filter)
    {
        chosen = path;
        chosenFilter = filter;
        // Recomputes the menu state first: a disabled QAction ignores trigger(), so a save right
        // after adding rows would do nothing.
        window.SetMenuStatus();
        window.Menus().mnuSaveHash->trigger();
    }
    void OpenHash(const QString& path)
    {
        chosen = path;
        // Toolbar button 1 opens the dialog titled "Open Hash", as OpensTheExampleFile checks.
        window.ToolbarButton(1)->trigger();
    }

    frm_Main window;
    TempDir dir;
    QString chosen;
    // Filter 1 writes the tagged form ("MD5->digest  SHA1->digest ..."), filter 2 the bare MD5
    // form, as the tests below show.
    int chosenFilter = 1;
    QStringList dialogTitles;
    std::vector<platform::ShownMessage> messages;
};

TEST_F(HashFileTest, SavesBothFormsByteForByte)
{
    const QString empty = dir.Write("empty.txt", "");
    // Never created, so its row fails and every digest it saves is "*".
    const QString missing = dir.Path("locked.bin");
    window.AddHash_File(empty);
    window.AddHash_File(missing);
    window.SetMenuStatus();

    SaveHash(dir.Path("list.hash"), 1);
    // Each selected kind is written as tag, digest and two spaces, then the full path, each line
    // ending in CRLF.
    EXPECT_EQ(ReadAll(dir.Path("list.hash")),
              ("MD5->" + MD5_empty + "  SHA1->" + SHA1_empty + "  CRC32->00000000  " + empty + "\r\n" +
               "MD5->*  SHA1->*  CRC32->*  " + missing + "\r\n")
                  .toUtf8());
    SaveHash(dir.Path("list.md5"), 2);
    // The MD5 form has the digest or "*", two spaces and the file name without its folder.
    EXPECT_EQ(ReadAll(dir.Path("list.md5")), (MD5_empty + "  empty.txt\r\n*  locked.bin\r\n").toUtf8());

    // Only the shown File text gets shorter; the save takes each path from the item tag, so the
    // new file must equal list.hash byte for byte.
    window.ShowFullPath(false);
    SaveHash(dir.Path("short.hash"), 1);
    EXPECT_EQ(ReadAll(dir.Path("short.hash")), ReadAll(dir.Path("list.hash"))) << "the tag is written, not the text";
    EXPECT_EQ(dialogTitles, QStringList({"Save Hash", "Save Hash", "Save Hash"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(HashFileTest, SaveHashWithOnlyCrc32AndWithNothingSelected)
{
    // With CRC32 alone selected, each saved line holds just the CRC32 pair.
    SelectOnly({9});
    const QString empty = dir.Write("e", "");
    window.AddHash_File(empty);
    SaveHash(dir.Path("crc.hash"), 1);
    EXPECT_EQ(ReadAll(dir.Path("crc.hash")), ("CRC32->00000000  " + empty + "\r\n").toUtf8());

    // The MD5 form needs the MD5 column: nothing is created without it.
    SaveHash(dir.Path("crc.md5"), 2);
    ASSERT_EQ(messages.size(), 1u);
    // The text is a heading and a reason joined by a newline, shown with no icon.
    EXPECT_EQ(messages[0].text, "Operation Failure\nThe list has no MD5 column.");
    EXPECT_EQ(messages[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("crc.md5")));

    // The list columns are not rebuilt here: the save command checks the selection itself and
    // warns before any dialog opens.
    DigestSelection = {};
    dialogTitles.clear();
    SaveHash(dir.Path("none.hash"), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "none");
    EXPECT_EQ(messages[1].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[1].buttons, QMessageBox::Ok);
    EXPECT_TRUE(dialogTitles.isEmpty()) << "no dialog when nothing is selected";
}

TEST_F(HashFileTest, ExportsTheListAsCsv)
{
    // The comma in the name forces the CSV writer to quote the File cell.
    const QString named = dir.Write("a,b.txt", QByteArray(1024, 'x'));
    window.AddHash_File(named);
    window.AddHash_File(dir.Path("gone"));
    // Sub-item 7 is the Result column; the comma in the text makes it quoted too.
    Model().SetSubItem(2, 7, "No such file, or directory");
    window.ShowFullPath(false);
    chosen = dir.Path("list.csv");
    window.SetMenuStatus();
    window.Menus().mnuSaveList->trigger();

    // The digests and times are taken from the list itself since the times cannot be fixed; the
    // size is shown with a thousands separator, which the CSV quotes.
    const QStringList r1 = Row(1);
    ASSERT_EQ(r1[4], "1,024");
    const QByteArray expected = "File,MD5,SHA1,CRC32,Size,Creation Time,Write Time,Result\r\n"
                                "\"a,b.txt\"," +
                                QStringList{r1[1], r1[2], r1[3], "\"1,024\"", r1[5], r1[6], "*"}.join(",").toUtf8() +
                                "\r\ngone,*,*,*,*,*,*,\"No such file, or directory\"\r\n";
    EXPECT_EQ(ReadAll(chosen), expected);
    EXPECT_EQ(dialogTitles, QStringList{"Save"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(HashFileTest, AFailedSaveKeepsTheOldFile)
{
    window.AddHash_File(dir.Write("abc", "abc"));
    const QString target = dir.Write("old.hash", "old\r\n");
    // With the file-size limit at zero, writes fail with EFBIG; SIGXFSZ is ignored because its
    // default action ends the process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 0; // as a full disk: not a byte goes in
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    SaveHash(target, 1);
    chosen = target;
    window.Menus().mnuSaveList->trigger();
    // The limit and handler are restored before the checks so later writes in the test run are not
    // blocked.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(messages.size(), 2u);
    for (const platform::ShownMessage& message : messages) {
        // Both the hash save and the CSV save report the system error text under the same heading.
        EXPECT_EQ(message.text, "Operation Failure\nFile too large");
        EXPECT_EQ(message.caption, "Tallyfern");
        EXPECT_EQ(message.icon, QMessageBox::NoIcon);
        EXPECT_EQ(message.buttons, QMessageBox::Ok);
    }
    EXPECT_EQ(ReadAll(target), "old\r\n");
    // Only the two original files remain, so the failed saves leave no extra file behind.
    EXPECT_EQ(QDir(dir.Path("")).entryList(QDir::Files), QStringList({"abc", "old.hash"}));
}

TEST_F(HashFileTest, OpensTheExampleFile)
{
    const QString empty = dir.Write("empty.txt", "");
    // The MD5 is written in lower case to show that reading normalises it to the shown case.
    const QString list = dir.Write("list.hash", ("MD5->" + MD5_empty.toLower() + "  SHA1->" + SHA1_empty +
                                                 "  CRC32->00000000  " + empty + "\r\nMD5->*  SHA1->*  CRC32->*  " +
                                                 dir.Path("locked.bin") + "\r\n")
                                                    .toUtf8());
    OpenHash(list);
    EXPECT_EQ(dialogTitles, QStringList{"Open Hash"});
    ASSERT_EQ(Model().ItemCount(), 2);
    const QStringList first = Row(1);
    // The digests are shown upper case because Settings.LowerHash is off; the size cell is "0" for
    // the empty file.
    EXPECT_EQ(first.mid(0, 5), QStringList({empty, MD5_empty, SHA1_empty, "00000000", "0"}));
    EXPECT_NE(first[6], "*") << "the write time is read from the file";
    EXPECT_EQ(first[7], "*");
    // Every kind with "*" is listed in the Result text and the row is marked failed without any
    // file access.
    EXPECT_EQ(Row(2), QStringList({dir.Path("locked.bin"), "*", "*", "*", "*", "*", "*",
                                   "Not Checked: MD5, SHA1, CRC32"}))
        << "a row with no digest to compare fails at once";
    EXPECT_EQ(Model().ItemIcon(1), HashList::ImageHashFile);
    EXPECT_EQ(Model().ItemIcon(2), HashList::ImageFailed);
    EXPECT_EQ(Model().ItemTag(2), dir.Path("locked.bin"));
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 2, Success-> 0, Fail-> 1, Not Checked Yet-> 1")
        << "nothing passes before it is checked";
    EXPECT_EQ(window.sbMain().Text(2), "Hash Count-> 2, Skipped-> 0");
    EXPECT_TRUE(window.Menus().mnuSaveHash->isEnabled());
    EXPECT_TRUE(messages.empty());

    OpenHash(list);
    // Rows are appended with no check for paths already in the list.
    EXPECT_EQ(Model().ItemCount(), 4) << "reading a file again lists every file again";
}

TEST_F(HashFileTest, ReadsEveryKindInTheChosenCaseAndCountsSkippedLines)
{
    SelectOnly({0, 5});
    Settings.LowerHash = true;
    Settings.ShowFullPath = false;
    // Blank lines are not counted; "no pair" is the one skipped line; tags match in any case; a
    // lone CR ends a line; the last line has an empty name.
    const QString list = dir.Write("odd.hash", "\n\nno pair\r\nsha1->AA  md5->AbC  ->x  /some/file\n"
                                               "D41D8CD98F00B204E9800998ECF8427E  bare.txt\r"
                                               "MD5->AA  ");
    // Opens the path directly, without the file dialog.
    window.OpenHashFile(list);
    ASSERT_EQ(Model().ItemCount(), 3);
    // Reading a SHA1 value turns that kind on in DigestSelection and in the Hash menu and adds its
    // column.
    EXPECT_EQ(Model().HeaderText(3), "SHA1") << "a kind the file holds gains its column";
    EXPECT_TRUE(DigestSelection[4]);
    EXPECT_TRUE(window.Menus().mnuHashType[4]->isChecked());
    // Values are lowered because LowerHash is on; the File cell shows the name alone because
    // ShowFullPath is off.
    EXPECT_EQ(Row(1).mid(0, 4), QStringList({"file", "abc", "aa", "*"}));
    EXPECT_EQ(Row(1).last(), "Not Checked: MD5, SHA1") << "values of the wrong length";
    EXPECT_EQ(Model().ItemTag(1), "/some/file");
    EXPECT_EQ(Row(2).mid(0, 4), QStringList({"bare.txt", MD5_empty.toLower(), "*", "*"})) << "the MD5 form";
    EXPECT_EQ(Model().ItemTag(2), dir.Path("bare.txt")) << "a bare name lives beside the hash file";
    // A line whose name is empty still gives a row, with an empty File cell.
    EXPECT_EQ(Row(3), QStringList({"", "aa", "*", "*", "*", "*", "*", "Not Checked: MD5"}));
    EXPECT_EQ(window.sbMain().Text(2), "Hash Count-> 3, Skipped-> 1") << "the line without a pair";
}

TEST_F(HashFileTest, AnEmptyFileAddsNothing)
{
    // An empty file adds no row and shows neither an error nor a skipped line.
    window.OpenHashFile(dir.Write("empty.hash", ""));
    EXPECT_EQ(Model().ItemCount(), 0);
    EXPECT_EQ(window.sbMain().Text(1), "Not Exist Record");
    EXPECT_EQ(window.sbMain().Text(2), "Hash Count-> 0, Skipped-> 0");
    EXPECT_TRUE(messages.empty());
}

TEST_F(HashFileTest, FilesThatCannotBeReadKeepTheList)
{
    window.AddHash_File(dir.Write("kept", "abc"));
    window.sbMain().SetText(2, "before");
    // The reason comes from the failed open: a missing path, then the folder itself.
    const std::pair<QString, QString> cases[] = {
        {dir.Path("missing.hash"), "Cannot Open File.\nNo such file or directory"},
        {dir.Path(""), "Cannot Open File.\nIs a directory"},
    };
    for (const auto& [path, text] : cases) {
        messages.clear();
        window.OpenHashFile(path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].caption, "Tallyfern");
        EXPECT_EQ(messages[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(messages[0].buttons, QMessageBox::Ok);
        EXPECT_EQ(Model().ItemCount(), 1);
        EXPECT_EQ(window.sbMain().Text(2), "before");
    }
    chosen.clear();
    // chosen was cleared, so the dialog answer is a cancel.
    window.Menus().mnuOpenHash->trigger();
    EXPECT_EQ(Model().ItemCount(), 1) << "a cancelled dialog opens nothing";
}

TEST_F(HashFileTest, OwnMd5FileOpensWithItsDigestsBesideIt)
{
    const QString abc = dir.Write("abc", "abc");
    const QString empty = dir.Write("empty", "");
    const QString missing = dir.Path("locked.bin");
    for (const QString& path : {abc, empty, missing})
        window.AddHash_File(path);
    SaveHash(dir.Path("list.md5"), 2);
    // Cleared so the rows counted afterwards come only from the opened file.
    Model().RemoveAllItems();

    // The bare names in the MD5 form are joined to the folder of list.md5.
    OpenHash(dir.Path("list.md5"));
    ASSERT_EQ(Model().ItemCount(), 3);
    EXPECT_EQ(Model().ItemTag(1), abc) << "the bare name lives beside the list";
    EXPECT_EQ(Row(1).mid(0, 4), QStringList({abc, MD5_abc, "*", "*"}));
    EXPECT_EQ(Row(2).mid(0, 4), QStringList({empty, MD5_empty, "*", "*"}));
    EXPECT_EQ(Row(3), QStringList({missing, "*", "*", "*", "*", "*", "*", "Not Checked: MD5"}));

    // RestartCalc computes each file again and compares it with the digests read from the file.
    window.RestartCalc();
    EXPECT_EQ(Row(1).last(), "*") << "it matches";
    EXPECT_EQ(Row(2).last(), "*");
    // The read error and the kind with nothing to compare are both listed, joined by "; ".
    EXPECT_EQ(Row(3).last(), "No such file or directory; Not Checked: MD5");
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 3, Success-> 2, Fail-> 1");
    EXPECT_TRUE(messages.empty());
}

// The check in one step: open a saved list, Restart, and every row tells
// whether its file matches, changed or is gone.
TEST_F(HashFileTest, RestartOverAHashFileMarksWhatChanged)
{
    // The list is built while all three files hold "abc"; then "changed" is rewritten and
    // "vanished" deleted, so two stored rows go stale.
    const QString same = dir.Write("same", "abc");
    const QString changed = dir.Write("changed", "abc");
    const QString vanished = dir.Write("vanished", "abc");
    QByteArray lines;
    for (const QString& path : {same, changed, vanished})
        lines += ("MD5->" + MD5_abc.toLower() + "  SHA1->" + SHA1_abc + "  CRC32->352441C2  " + path + "\r\n").toUtf8();
    const QString list = dir.Write("check.hash", lines);
    dir.Write("changed", "abcd");
    QFile::remove(vanished);

    OpenHash(list);
    // Enables mnuStartCalc, which the list just opened needs before it can be triggered.
    window.SetMenuStatus();
    window.Menus().mnuStartCalc->trigger();

    // The size and time texts come from the same helper the window uses, since the times cannot be
    // fixed in the test.
    const auto facts = [](const QString& path) {
        const mod_Main::FileFactsText text = mod_Main::GetFileFactsText(path);
        return QStringList{text.size, text.creationTime, text.writeTime};
    };
    EXPECT_EQ(Row(1), QStringList({same, MD5_abc, SHA1_abc, "352441C2"}) + facts(same) + QStringList{"*"});
    // The digests of the new content come from the system tools and are upper-cased to match the
    // shown case.
    const QString md5_abcd = ToolDigest("md5sum", {}, changed).toUpper();
    const QString sha1_abcd = ToolDigest("sha1sum", {}, changed).toUpper();
    EXPECT_EQ(Row(2), QStringList({changed, md5_abcd, sha1_abcd, "ED82CD11"}) + facts(changed) +
                          QStringList{"Hash Changed: MD5, SHA1, CRC32"});
    EXPECT_EQ(Row(3), QStringList({vanished, MD5_abc, SHA1_abc, "352441C2", "*", "*", "*", "No such file or directory"}))
        << "a vanished file has failed, not changed, and keeps the digests to check it by";
    EXPECT_EQ(Model().ItemIcon(1), HashList::ImageComputed);
    EXPECT_EQ(Model().ItemIcon(2), HashList::ImageFailed);
    EXPECT_EQ(Model().ItemIcon(3), HashList::ImageFailed);
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 3, Success-> 1, Fail-> 2");

    // The Hash menu's rebuild computes every row afresh: nothing to compare with.
    window.Menus().mnuHashType[5]->trigger();
    // The last column is Result; "*" there means no failure is reported.
    EXPECT_EQ(Model().SubItem(2, Model().ColumnCount() - 1), "*");
    EXPECT_EQ(Model().ItemIcon(2), HashList::ImageComputed);
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 3, Success-> 2, Fail-> 1");
    EXPECT_TRUE(messages.empty());
}

TEST_F(HashFileTest, SaveOpenRestartGivesTheSameDigests)
{
    const QString abc = dir.Write("abc", "abc");
    // A name that is not UTF-8 must name the same file after the round trip.
    const QString odd = dir.Path("odd ") + QChar(0xDCFF);
    // Created through the path codec and a raw open so the name on disk is the codec's bytes, not
    // those of a Qt file call.
    const int fd = ::open(platform::EncodePath(odd).constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    window.AddHash_File(abc);
    window.AddHash_File(dir.Write("empty", ""));
    window.AddHash_File(odd);
    // Checks that the odd name was hashed before saving, so the round trip starts from a real
    // digest.
    ASSERT_EQ(Model().SubItem(3, 1), MD5_abc);
    // Each row is kept as one '|'-joined text to compare whole rows after reopening.
    const QStringList computed{Row(1).join('|'), Row(2).join('|'), Row(3).join('|')};
    SaveHash(dir.Path("round.hash"), 1);

    // A fresh window shows that nothing carries over from the first window's list.
    frm_Main reopened;
    reopened.InitSet();
    // "/HASH" followed by a path loads the list as if given on the command line.
    reopened.OpenCmdline({"/HASH", dir.Path("round.hash")});
    HashListModel& model = reopened.lvMain().Model();
    ASSERT_EQ(model.ItemCount(), 3);
    EXPECT_EQ(model.SubItem(1, 1), MD5_abc);
    // The path read back from the file must decode to the same QString as the original name.
    EXPECT_EQ(model.ItemTag(3), odd);
    reopened.RestartCalc();
    for (int row = 1; row <= 3; ++row) {
        QStringList cells{model.ItemText(row)};
        for (int subItem = 1; subItem < model.ColumnCount(); ++subItem)
            cells << model.SubItem(row, subItem);
        // After the restart every cell, the times included, equals what the first window computed.
        EXPECT_EQ(cells.join('|'), computed[row - 1]);
        EXPECT_EQ(model.ItemIcon(row), HashList::ImageComputed);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
