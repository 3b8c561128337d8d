/*
 * Tests the desktop integration: the context-menu files for Dolphin, Nautilus and Nemo, the
 * hash-file association (MIME package, desktop entry, icons, mimeapps.list), the quoting rules
 * these files need, the ICO encoder, and how failures are reported. DesktopTest gives each test a
 * TempDir and a PrivateHome, so every generated file lands under dir/data or dir/config. Recorder
 * writes a shell script that logs its arguments, and Recorded reads them back. Together they let a
 * test start a generated file and check exactly which arguments reach the program.
 */
#include "TestSupport.h"
#include "platform/posix/DesktopFiles.h"
#include "platform/widgets/IconFile.h"
#include "desktop/DesktopEntries.h"
#include "desktop/HashIcon.h"
#include "desktop/mod_Menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A program folder that every quoting rule has to survive. It has no '%':
// GLib looks for the program before it turns "%%" back into '%'.
const QString OddFolder = QStringLiteral("it's \"odd\" $HOME `id` \\ ü 哈希");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The desktop integration pointed at a private home, so that no test writes
// into the real one.
class DesktopTest : public testing::Test {
protected:
    // PrivateHome points XDG_DATA_HOME at dir/data, so this is where the code under test writes
    // its data files.
    QString Data(const QString& name) const { return dir.Path("data/" + name); }

    // An executable that appends each of its arguments as a line to "record".
    QString Recorder() const
    {
        // The recorder lives in a folder whose name holds quotes, '$', a backtick, a backslash and
        // non-ASCII text, so every generated Exec line and script must quote it correctly.
        QDir().mkpath(dir.Path(OddFolder));
        const QString path = dir.Path(OddFolder + "/tallyfern");
        // printf '%s\n' "$@" writes one line per argument, and >> appends, so several runs add to
        // the same record.
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + platform::ShellWord(dir.Path("record").toUtf8())
                                  + "\n";
        platform::WriteGeneratedFile(path, script, true);
        return path;
    }
    // The recorded arguments, waiting a little for a program started in the background.
    QStringList Recorded(int lines) const
    {
        // Up to 100 tries 50 ms apart, about five seconds. On timeout the list is empty, so the
        // comparison that follows fails instead of hanging.
        for (int i = 0; i < 100; ++i) {
            // SkipEmptyParts drops the empty piece after the final newline, so the count equals
            // the number of arguments recorded.
            const QStringList got = QString::fromUtf8(ReadAll(dir.Path("record"))).split('\n', Qt::SkipEmptyParts);
            if (got.size() >= lines)
                return got;
            QThread::msleep(50);
        }
        return {};
    }

    // dir is declared before home, so home is built after the folder exists and restores the
    // environment before the folder is removed.
    TempDir dir;
    PrivateHome home{dir};
};

TEST(DesktopFormatsTest, QuotingRules)
{
    // An Exec argument is always wrapped in double quotes, even when nothing in it needs escaping.
    EXPECT_EQ(platform::DesktopExecArgument("/usr/bin/tallyfern"), "\"/usr/bin/tallyfern\"");
    // Inside the quotes, '"', '$', '`' and '\' each get a backslash and '%' is doubled.
    EXPECT_EQ(platform::DesktopExecArgument("a \"b\" $c `d` 5% \\e"), "\"a \\\"b\\\" \\$c \\`d\\` 5%% \\\\e\"");
    // A string value escapes backslash, newline, tab and carriage return as two-character
    // sequences.
    EXPECT_EQ(platform::DesktopStringValue("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
    // A single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    EXPECT_EQ(platform::ShellWord("it's $x"), "'it'\\''s $x'");
}

TEST_F(DesktopTest, ContextMenuWritesThreeFilesAndRemovesOnlyThem)
{
    const QString program = mod_Menu::GetExePath();
    // The Exec line applies both layers: exec-argument quoting first, then string-value escaping,
    // which doubles every backslash the first layer added.
    const QString exec = "Exec=" + platform::DesktopStringValue(platform::DesktopExecArgument(program));
    EXPECT_TRUE(mod_Menu::SetContextMenu(true));

    const QString dolphin = Data("kio/servicemenus/tallyfern.desktop");
    const QString nautilus = Data("nautilus/scripts/Tallyfern");
    const QString nemo = Data("nemo/actions/tallyfern.nemo_action");
    EXPECT_TRUE(QString::fromUtf8(ReadAll(dolphin)).contains("\nMimeType=all/all;\n"));
    // Dolphin's action takes one file (%f), and Nemo's takes a list (%F).
    EXPECT_TRUE(QString::fromUtf8(ReadAll(dolphin)).contains("\nName=Tallyfern\n" "Icon=tallyfern\n" + exec + " %f\n"));
    EXPECT_TRUE(QString::fromUtf8(ReadAll(nemo)).contains("\nName=Tallyfern\n"));
    EXPECT_TRUE(QString::fromUtf8(ReadAll(nemo)).endsWith("\n" + exec + " %F\n"));
    EXPECT_TRUE(ReadAll(nautilus).startsWith("#!/bin/sh\n"));
    // The Nautilus script starts the program for "$f" in the background, with the program path
    // quoted for the shell.
    EXPECT_TRUE(ReadAll(nautilus).contains(platform::ShellWord(program.toUtf8()) + " \"$f\" &\n"));
    EXPECT_TRUE(QFileInfo(dolphin).isExecutable());
    EXPECT_TRUE(QFileInfo(nautilus).isExecutable());

    // A file in the same scripts folder that Tallyfern did not write must survive turning the menu
    // off.
    const QString foreign = Data("nautilus/scripts/Other");
    platform::WriteGeneratedFile(foreign, "#!/bin/sh\n", true);
    EXPECT_TRUE(mod_Menu::SetContextMenu(false));
    for (const QString& path : {dolphin, nautilus, nemo})
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(foreign));
}

TEST_F(DesktopTest, ExactContentOfTheDolphinMenuAndTheHashEntry)
{
    // Traced: '"' becomes \" as an exec argument, and string-value escaping then turns that into
    // \\", which is what the expected text holds.
    const QString program = "/opt/My \"Tools\"/tallyfern";
    EXPECT_EQ(DesktopEntries::ContextMenuFiles(program).at(0).content,
              "# Written by Tallyfern for its \"Add Context Menu\" option; turning the option off removes it.\n"
              "[Desktop Entry]\nType=Service\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\nMimeType=all/all;\n"
              "Actions=tallyfern;\n\n[Desktop Action tallyfern]\nName=Tallyfern\nIcon=tallyfern\n"
              "Exec=\"/opt/My \\\\\"Tools\\\\\"/tallyfern\" %f\n");
    // The hash entry passes /HASH before the file, and NoDisplay keeps it out of application
    // menus.
    EXPECT_EQ(DesktopEntries::HashDesktopEntry(program).content,
              "# Written by Tallyfern for its \"Association Hash File\" option.\n"
              "[Desktop Entry]\nType=Application\nName=Tallyfern\nComment=Tallyfern 哈希值数据\n"
              "Icon=application-x-tallyfern-hash\nMimeType=application/x-tallyfern-hash;\nNoDisplay=true\n"
              "Terminal=false\nExec=\"/opt/My \\\\\"Tools\\\\\"/tallyfern\" /HASH %f\n");
}

TEST_F(DesktopTest, APercentInTheProgramPathLeavesTheNemoActionOut)
{
    // With a '%' in the path only two files are produced and the Nemo action is left out, while
    // Dolphin's Exec line doubles the '%'.
    const auto files = DesktopEntries::ContextMenuFiles("/opt/100%/tallyfern");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(QString::fromUtf8(files[0].content).contains("\nExec=\"/opt/100%%/tallyfern\" %f\n"));
}

TEST_F(DesktopTest, RemovalKeepsAFileTallyfernDidNotWrite)
{
    const QString mine = Data("kio/servicemenus/tallyfern.desktop");
    // This file lacks Tallyfern's header comment, so removal leaves it and SetContextMenu reports
    // false.
    platform::WriteGeneratedFile(mine, "[Desktop Entry]\nType=Service\n", false);
    EXPECT_FALSE(mod_Menu::SetContextMenu(false));
    EXPECT_TRUE(QFile::exists(mine));
}

TEST_F(DesktopTest, ANautilusScriptPassesEachChosenPathUnchanged)
{
    const auto files = DesktopEntries::ContextMenuFiles(Recorder());
    ASSERT_EQ(files.size(), 3u);
    // Index 1 is the Nautilus script, as also written to nautilus/scripts in the test above.
    const DesktopEntries::GeneratedFile& script = files[1];
    ASSERT_TRUE(platform::WriteGeneratedFile(script.path, script.content, true));

    QProcess process;
    // With the working folder at dir, the relative arguments come back with "./" in front, so none
    // of them starts with '-'.
    process.setWorkingDirectory(dir.Path(""));
    process.start(script.path, {"/x/a b \"c\" $HOME ü", "-platform", "it's;rm"});
    ASSERT_TRUE(process.waitForFinished(5000));
    QStringList got = Recorded(3);
    // The script starts the program in the background once per path, so the lines can arrive in
    // any order; sorting makes the comparison stable.
    got.sort();
    EXPECT_EQ(got, (QStringList{"./-platform", "./it's;rm", "/x/a b \"c\" $HOME ü"}));
}

TEST_F(DesktopTest, TheHashDesktopEntryStartsTheProgramWithHashAndTheFile)
{
    const DesktopEntries::GeneratedFile entry = DesktopEntries::HashDesktopEntry(Recorder());
    ASSERT_TRUE(platform::WriteGeneratedFile(entry.path, entry.content, false));
    const QString gio = QStandardPaths::findExecutable("gio");
    // Without gio, nothing can parse the entry the way a file manager would, so the test is
    // skipped.
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";

    // gio parses the entry the way GLib-based file managers do.
    const QString hashFile = dir.Write("my \"list\" $x ü.hash", "");
    QProcess process;
    process.start(gio, {"launch", entry.path, hashFile});
    ASSERT_TRUE(process.waitForFinished(5000));
    // /HASH and the file arrive as two separate arguments, the name with its quotes, '$' and ü
    // unchanged.
    EXPECT_EQ(Recorded(2), (QStringList{"/HASH", hashFile}));
}

TEST_F(DesktopTest, TheMimePackageNamesTheTypeGlobAndDescription)
{
    const QByteArray xml = DesktopEntries::MimePackage().content;
    QXmlStreamReader reader(xml);
    QStringList seen;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"mime-type")
            seen << reader.attributes().value("type").toString();
        else if (reader.name() == u"glob")
            seen << reader.attributes().value("pattern").toString();
        else if (reader.name() == u"comment")
            seen << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The order follows the document: the type, then the comment, then the glob.
    EXPECT_EQ(seen, (QStringList{"application/x-tallyfern-hash", "Tallyfern 哈希值数据", "*.hash"}));
}

TEST_F(DesktopTest, TheDefaultApplicationLineKeepsTheRestOfMimeappsList)
{
    const QString list = dir.Path("config/mimeapps.list");
    // An existing list has other sections and an old default for the hash type; only that one line
    // may change.
    platform::WriteGeneratedFile(list,
                                 "[Added Associations]\ntext/plain=a.desktop;\n\n"
                                 "[Default Applications]\napplication/x-tallyfern-hash=old.desktop\n"
                                 "text/html=b.desktop\n\n[Removed Associations]\n",
                                 false);
    const QByteArray expected = "[Added Associations]\ntext/plain=a.desktop;\n\n"
                                "[Default Applications]\napplication/x-tallyfern-hash=tallyfern-hash.desktop\n"
                                "text/html=b.desktop\n\n[Removed Associations]\n";
    ASSERT_TRUE(DesktopEntries::SetDefaultApplication());
    EXPECT_EQ(ReadAll(list), expected);
    // A second call must give the same file, with no duplicate line.
    ASSERT_TRUE(DesktopEntries::SetDefaultApplication());
    EXPECT_EQ(ReadAll(list), expected);

    QFile::remove(list);
    // With no list at all, one is created holding just the section and the line.
    ASSERT_TRUE(DesktopEntries::SetDefaultApplication());
    EXPECT_EQ(ReadAll(list), "[Default Applications]\napplication/x-tallyfern-hash=tallyfern-hash.desktop\n");
}

TEST_F(DesktopTest, AssociationOnWritesItsFilesAndOffRemovesOnlyTheMimePackage)
{
    const QString ico = Data("Tallyfern/HashIconClass.ico");
    const QString png = Data("icons/hicolor/32x32/mimetypes/application-x-tallyfern-hash.png");
    const QString xml = Data("mime/packages/tallyfern-hash.xml");
    const QString desktop = Data("applications/tallyfern-hash.desktop");
    const QString list = dir.Path("config/mimeapps.list");

    EXPECT_TRUE(mod_Menu::SetHashFileAssoc(true));
    for (const QString& path : {ico, png, xml, desktop, list})
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QString::fromUtf8(ReadAll(desktop))
                    .contains("\nExec=" + platform::DesktopStringValue(platform::DesktopExecArgument(mod_Menu::GetExePath()))
                              + " /HASH %f\n"));
    EXPECT_TRUE(ReadAll(list).contains("application/x-tallyfern-hash=tallyfern-hash.desktop\n"));

    // The icon is removed first yet is expected back afterwards, so turning the association off
    // writes the icon again while it removes only the MIME package.
    QFile::remove(ico);
    EXPECT_TRUE(mod_Menu::SetHashFileAssoc(false));
    EXPECT_FALSE(QFile::exists(xml));
    for (const QString& path : {ico, png, desktop, list})
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST(IconFileTest, HashIconIsA24BitIcoOf3262Bytes)
{
    const QImage picture = HashIconPicture();
    const QByteArray ico = platform::IcoBytes24(picture);
    // 3262 = 22 + 3240, and 3240 = 40 for the header + 32·32·3 = 3072 for the pixels + 128 for the
    // mask.
    ASSERT_EQ(ico.size(), 3262);
    // Header: reserved, type 1, one image; entry: 32 × 32, 1 plane, 24 bits,
    // 3,240 bytes at offset 22; then a 40-byte header of height 64.
    EXPECT_EQ(ico.left(22).toHex(), "000001000100" "20200000" "01001800" "a80c0000" "16000000");
    EXPECT_EQ(ico.mid(22, 16).toHex(), "28000000" "20000000" "40000000" "0100" "1800");
    // The first pixel stored is the bottom-left one, in BGR order.
    const auto bgr = [&picture](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        return QByteArray(1, char(qBlue(pixel))) + char(qGreen(pixel)) + char(qRed(pixel));
    };
    // The pixels start at 22 + 40 = 62, and the first one stored is (0, 31).
    EXPECT_EQ(ico.mid(62, 3), bgr(0, 31));
    // Rows are 32·3 = 96 bytes and are stored bottom up, so y = 20 is row 31 − 20 = 11 from the
    // start, and x = 7 is 21 bytes into it.
    EXPECT_EQ(ico.mid(62 + (31 - 20) * 96 + 7 * 3, 3), bgr(7, 20));
    // The last 128 bytes are the mask, 32 rows of 4 bytes, all zero, so no pixel is transparent.
    EXPECT_EQ(ico.right(128), QByteArray(128, '\0'));
    // A null image yields no bytes at all.
    EXPECT_TRUE(platform::IcoBytes24(QImage()).isEmpty());
}

} // namespace

// Where a folder of the private home is a regular file, nothing under it can be
// written: the request fails and names each file it could not write or
// remove, with the reason; what could be done is done.
TEST(DesktopFailureTest, EachFileThatCannotBeWrittenIsNamedWithTheReason)
{
    const QString notAFolder = QStringLiteral(": Not a directory");
    struct Case {
        const char* name;
        const char* blocked; // made a regular file, "" for none
        bool contextMenu;
        bool add;
        // The expected paths depend on HOME and the XDG folders, which PrivateHome sets only
        // inside the loop, so they are computed there.
        std::function<QStringList()> expected; // built once the private home is in place
        const char* done;                      // a file written all the same, "" for none
    };
    const Case cases[] = {
        {"context menu added under a blocked data folder", "data", true, true,
         [&] {
             QStringList lines;
             for (const QString& path : DesktopEntries::ContextMenuPaths())
                 lines << path + notAFolder;
             return lines;
         },
         ""},
        {"association added under a blocked data folder", "data", false, true,
         [&] {
             return QStringList{DesktopEntries::MimePackage().path + notAFolder,
                                DesktopEntries::HashDesktopEntry(mod_Menu::GetExePath()).path + notAFolder};
         },
         "config/mimeapps.list"},
        {"association added under a blocked configuration folder", "config", false, true,
         [&] { return QStringList{DesktopEntries::MimeAppsListPath() + notAFolder}; },
         "data/mime/packages/tallyfern-hash.xml"},
        {"context menu removed where another program's file stands", "", true, false,
         [&] {
             return QStringList{DesktopEntries::ContextMenuPaths().front()
                                + ": Not written by Tallyfern, so it is left in place"};
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder and home, so no case sees files left by another.
        TempDir dir;
        PrivateHome home{dir};
        // A non-empty blocked name turns that folder into a regular file; otherwise a context-menu
        // file without Tallyfern's header is put in place.
        if (*c.blocked)
            dir.Write(c.blocked, "a file, not a folder");
        else
            platform::WriteGeneratedFile(DesktopEntries::ContextMenuPaths().front(), "[Desktop Entry]\n", false);
        QStringList failures;
        const bool ok = c.contextMenu ? mod_Menu::SetContextMenu(c.add, &failures)
                                      : mod_Menu::SetHashFileAssoc(c.add, &failures);
        EXPECT_FALSE(ok);
        // The failures must match in content and in order, one line per file with the system's
        // reason.
        EXPECT_EQ(failures, c.expected());
        if (*c.done) {
            EXPECT_TRUE(QFile::exists(dir.Path(c.done))) << "what could be done is done";
        }
    }
}
