#include "TestSupport.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a script on a server runs it: no display, no Qt platform
// chosen, standard error not a terminal.
Outcome RunCli(const QStringList& arguments, const QString& folder)
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(folder);
    cli.start(QStringLiteral(TALLYFERN_CLI), arguments);
    if (!cli.waitForFinished(120000))
        return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

Outcome Tool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    if (!tool.waitForFinished(120000))
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// A folder "d" of files with awkward names: spaces, a line break, a subfolder.
class CliTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.Path({})).mkpath("d/sub");
        dir.Write("d/plain", "abc");
        dir.Write("d/two  spaces", "abcd");
        dir.Write("d/sub/line\nbreak", "");
    }
    QString Folder() const { return dir.Path({}); }

    TempDir dir;
};

// What each form writes is read back by the tool that owns the form, run in
// the same folder, and every file is checked.
TEST_F(CliTest, OutputIsReadBackByTheCheckingTools)
{
    struct Case {
        const char* format;
        const char* kinds;
        const char* checker;
        QStringList checkerArguments;
        bool lineBreakNames; // RHash 1.4 cannot find names with escapes
    };
    const Case cases[] = {
        {"gnu", "sha256", "sha256sum", {"-c", "--strict"}, true},
        {"gnu", "md5", "md5sum", {"-c", "--strict"}, true},
        {"bsd", "sha224,sha256,blake2b", "cksum", {"-c", "--strict"}, true},
        {"gnu", "blake2b", "b2sum", {"-c", "--strict"}, true},
        {"bsd", "blake2b", "b2sum", {"-c", "--strict"}, true},
        {"gnu", "xxh128", "xxh128sum", {"-c", "--strict"}, false},
        {"bsd", "sha1,sha3-256,sha3-512,blake2s,crc32", "rhash", {"-c"}, false},
        {"gnu", "sha512", "rhash", {"-c"}, false},
        {"sfv", "crc32", "rhash", {"-c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.kinds + " by " + c.checker);
        const QStringList paths = c.lineBreakNames ? QStringList{"d"} : QStringList{"d/plain", "d/two  spaces"};
        const Outcome written = RunCli(QStringList{"-r", "-k", c.kinds, "--format", c.format} + paths, Folder());
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        dir.Write("list", written.out.toUtf8());
        const Outcome checked = Tool(c.checker, c.checkerArguments + QStringList{"list"}, Folder());
        EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.err.toStdString();
        EXPECT_EQ(written.out.count('\n'), (c.lineBreakNames ? 3 : 2) * (QString(c.kinds).count(',') + 1));
        if (QLatin1String(c.checker) == QLatin1String("rhash"))
            EXPECT_TRUE(checked.out.contains("Everything OK")) << checked.out.toStdString();
        else
            EXPECT_EQ(checked.out.count(": OK"), written.out.count('\n')) << checked.out.toStdString();
    }
}

// The labelled form holds every kind asked for, full paths, and reads back
// through the program's own check.
TEST_F(CliTest, LabelledFormChecksBack)
{
    const Outcome written = RunCli({"-r", "-k", "md5,sha512/256,xxh3-128", "d"}, Folder());
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_TRUE(written.out.contains("MD5->900150983cd24fb0d6963f7d28e17f72  SHA512/256->"
                                     "53048e2681941ef99b2e29b76b4c7dabe4c2d0c634fc6d46e0e2f13107e7af23  XXH3-128->"
                                     "06b05ab6733a618578af5f94892f3950  " +
                                     dir.Path("d/plain") + "\n"))
        << written.out.toStdString();
    EXPECT_TRUE(written.out.contains("\\MD5->d41d8cd98f00b204e9800998ecf8427e")) << "the escaped line break";
    EXPECT_EQ(written.err, "") << "no progress line when standard error is no terminal";
    dir.Write("list.hash", written.out.toUtf8());
    const Outcome checked = RunCli({"--check", "list.hash"}, Folder());
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.err.toStdString();
    EXPECT_EQ(checked.out.count(": OK\n"), 3);
    EXPECT_TRUE(checked.out.contains("\\" + dir.Path("d/sub/line\\nbreak") + ": OK\n")) << checked.out.toStdString();
}

// Each outcome of a check, its lines and its exit status.
TEST_F(CliTest, CheckExitStatusForEachOutcome)
{
    const QString md5abc = "900150983cd24fb0d6963f7d28e17f72";
    const QString md5abcd = "e2fc714c4727ee9395f324cd2e7f331f";
    struct Case {
        const char* name;
        QString list;
        QStringList options;
        int exitCode;
        QString out;
    };
    const Case cases[] = {
        {"AllMatch", md5abc + "  d/plain\n" + md5abcd + "  d/two  spaces\n", {}, 0, "plain: OK\n"},
        {"Changed", md5abcd + "  d/plain\n", {}, 1, "plain: FAILED\n"},
        {"Missing", md5abc + "  d/plain\n" + md5abc + "  d/gone\n", {}, 1, "gone: FAILED open or read\n"},
        {"MissingIgnored", md5abc + "  d/plain\n" + md5abc + "  d/gone\n", {"--ignore-missing"}, 0, "plain: OK\n"},
        {"NothingLeftButMissing", md5abc + "  d/gone\n", {"--ignore-missing"}, 1, ""},
        {"Unreadable", md5abc + "  d/sub\n", {}, 1, "sub: FAILED open or read\n"},
        {"KindNotComputed", "SM3 (d/plain) = " + QString(64, 'a') + "\n", {}, 1, "plain: Not Checked: SM3\n"},
        {"LineInNoForm", md5abc + "  d/plain\nnot a line\n", {}, 1, "plain: OK\n"},
        {"QuietHidesMatches", md5abc + "  d/plain\n" + md5abc + "  d/two  spaces\n", {"--quiet"}, 1,
         "spaces: FAILED\n"},
        {"LaterKind", "BLAKE2b (d/plain) = ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792"
                      "dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923\n",
         {}, 0, "plain: OK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("list.md5", c.list.toUtf8());
        const Outcome checked = RunCli(QStringList{"--check"} + c.options + QStringList{"list.md5"}, Folder());
        EXPECT_EQ(checked.exitCode, c.exitCode) << checked.out.toStdString() << checked.err.toStdString();
        EXPECT_TRUE(checked.out.contains(c.out)) << checked.out.toStdString();
        if (c.options.contains("--quiet")) {
            EXPECT_FALSE(checked.out.contains(": OK")) << checked.out.toStdString();
        }
        EXPECT_TRUE(checked.err.contains(c.exitCode == 0 ? "Matched-> " : "files match.")) << checked.err.toStdString();
    }
}

// A list longer than a round of lines: every line gets its verdict, the ones
// past the round's end too.
TEST_F(CliTest, ALongListIsCheckedLineByLine)
{
    QByteArray list;
    for (int line = 0; line < 70000; ++line)
        list += "900150983cd24fb0d6963f7d28e17f72  d/plain\n";
    list += "900150983cd24fb0d6963f7d28e17f72  d/two  spaces\n";
    dir.Write("long.md5", list);
    const Outcome checked = RunCli({"--check", "long.md5"}, Folder());
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.out.count("d/plain: OK\n"), 70000);
    EXPECT_TRUE(checked.out.endsWith("\nd/two  spaces: FAILED\n"));
    EXPECT_TRUE(checked.err.contains("Changed-> 1\n")) << checked.err.toStdString();
}

// The lines of a check are those of sha256sum -c on the same list, in order:
// names as the list gives them, escaped names, changed and missing files.
TEST_F(CliTest, CheckPrintsTheLinesOfSha256sum)
{
    const Outcome written = RunCli({"-r", "-k", "sha256", "--format", "gnu", "d"}, Folder());
    dir.Write("SHA256SUMS", (written.out + QString(64, 'a') + "  d/gone\n").toUtf8());
    dir.Write("d/plain", "changed");
    const Outcome ours = RunCli({"--check", "SHA256SUMS"}, Folder());
    const Outcome theirs = Tool("sha256sum", {"-c", "SHA256SUMS"}, Folder());
    EXPECT_EQ(ours.out, theirs.out);
    EXPECT_EQ(ours.exitCode, theirs.exitCode);
    EXPECT_EQ(ours.out.count('\n'), 4);
}

TEST_F(CliTest, StatusPrintsNothingAndBadCallsOrListsGiveTwo)
{
    dir.Write("list.md5", "e2fc714c4727ee9395f324cd2e7f331f  d/plain\n");
    const Outcome quiet = RunCli({"--check", "--status", "list.md5"}, Folder());
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.out + quiet.err, "");

    dir.Write("wide.md5", QByteArray("\xFF\xFE") + QByteArray("d\0 \0", 4));
    const std::pair<QStringList, const char*> refused[] = {
        {{"--check", "nothing.md5"}, "No such file or directory"},
        {{"--check", "wide.md5"}, "UTF-16"},
        {{"--check", "d"}, ""},
        {{"-k", "sm3", "d"}, "unknown digest kind"},
        {{"--format", "gnu", "-k", "md5,sha1", "d"}, "one digest kind"},
        {{"--frobnicate"}, "unknown option"},
        {{}, "no file or folder"},
        {{"--quiet", "d"}, "--check"},
    };
    for (const auto& [arguments, reason] : refused) {
        const Outcome outcome = RunCli(arguments, Folder());
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.contains(QString::fromLatin1(reason))) << outcome.err.toStdString();
    }
}

TEST_F(CliTest, AFileThatCannotBeReadIsNamedAndFailsTheRun)
{
    const Outcome gnu = RunCli({"--format", "gnu", "d/plain", "d/gone"}, Folder());
    EXPECT_EQ(gnu.exitCode, 1);
    EXPECT_EQ(gnu.out, "900150983cd24fb0d6963f7d28e17f72  d/plain\n");
    EXPECT_EQ(gnu.err, "tallyfern-cli: d/gone: No such file or directory\n");
    const Outcome labelled = RunCli({"d/gone"}, Folder());
    EXPECT_EQ(labelled.out, "MD5->*  " + dir.Path("d/gone") + "\n") << "the labelled form keeps the row";
}

// Without OpenSSL's legacy provider MD4 alone cannot be computed: asked for, it
// is named on standard error with OpenSSL's reason, and the call is refused
// with 2 before any file is read; the other kinds are what the checking tools
// compute. With the provider, MD4 is OpenSSL's own.
TEST_F(CliTest, AKindThatCannotBeComputedIsNamedAndRefused)
{
    {
        const NoLegacyProvider noLegacy;
        const Outcome md4 = RunCli({"-k", "md5,md4", "d/plain"}, Folder());
        EXPECT_EQ(md4.exitCode, 2);
        EXPECT_EQ(md4.out, "");
        EXPECT_TRUE(md4.err.startsWith("tallyfern-cli: MD4: OpenSSL's legacy provider did not load: "))
            << md4.err.toStdString();
        EXPECT_TRUE(md4.err.contains(noLegacy.Folder() + "/legacy.so")) << md4.err.toStdString();
        const Outcome others = RunCli({"-k", "md5,sha256", "--format", "bsd", "d/plain"}, Folder());
        EXPECT_EQ(others.exitCode, 0);
        EXPECT_EQ(others.out, Tool("md5sum", {"--tag", "d/plain"}, Folder()).out
                                  + Tool("sha256sum", {"--tag", "d/plain"}, Folder()).out);
        // A check leaves the MD4 line not checked, with the reason, and checks the rest.
        dir.Write("mixed.bsd", "MD4 (d/plain) = a448017aaf21d8525fc10ae87aa6729d\n"
                               "MD5 (d/plain) = 900150983cd24fb0d6963f7d28e17f72\n");
        const Outcome check = RunCli({"--check", "mixed.bsd"}, Folder());
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(check.out, "d/plain: Not Checked: MD4\nd/plain: OK\n");
        EXPECT_TRUE(check.err.startsWith("tallyfern-cli: d/plain: MD4: OpenSSL's legacy provider did not load: "))
            << check.err.toStdString();
    }
    const Outcome md4 = RunCli({"-k", "md4", "--format", "gnu", "d/plain"}, Folder());
    EXPECT_EQ(md4.exitCode, 0);
    const Outcome openssl =
        Tool("openssl", {"dgst", "-provider", "legacy", "-provider", "default", "-md4", "-r", "d/plain"}, Folder());
    EXPECT_EQ(md4.out.section(' ', 0, 0), openssl.out.section(' ', 0, 0));
    EXPECT_EQ(md4.out.size(), 32 + 2 + 8);
}

// On a terminal the count and the file in work show on standard error, and
// are cleared before the program ends; `script` gives it one.
TEST_F(CliTest, ProgressLineOnlyOnATerminal)
{
    const Outcome terminal =
        Tool("script", {"-qec", QStringLiteral("%1 -r d 2>&1 >/dev/null").arg(TALLYFERN_CLI), "/dev/null"}, Folder());
    EXPECT_EQ(terminal.exitCode, 0);
    EXPECT_TRUE(terminal.out.contains("Current-> 1  d/")) << terminal.out.toStdString();
    EXPECT_TRUE(terminal.out.endsWith("\r\033[K")) << "the line is cleared at the end";
    const Outcome pipe = RunCli({"-r", "d"}, Folder());
    EXPECT_EQ(pipe.err, "");
}

TEST_F(CliTest, HelpAndVersion)
{
    const Outcome help = RunCli({"--help"}, Folder());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tallyfern-cli")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("blake2b-512")) << "the kinds come from the table";
    const Outcome version = RunCli({"--version"}, Folder());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("tallyfern-cli (Tallyfern) ")) << version.out.toStdString();
}

// The folder walk gives the rows the window lists for the same folder, in the
// same order, with and without its subfolders.
TEST_F(CliTest, FolderWalkGivesTheWindowsRows)
{
    for (const bool recursive : {true, false}) {
        SCOPED_TRACE(recursive ? "-r" : "one level");
        ResetOptions();
        Settings.CalcType = recursive ? 0 : 1;
        frm_Main window;
        window.InitSet();
        window.AddHash(dir.Path("d"));
        QStringList rows;
        const HashListModel& model = window.lvMain().Model();
        for (int row = 1; row <= model.ItemCount(); ++row)
            rows << "MD5->" + model.SubItem(row, 1) + "  " + model.ItemTag(row);
        const Outcome walked = RunCli(recursive ? QStringList{"-r", dir.Path("d")} : QStringList{dir.Path("d")}, Folder());
        QStringList lines = walked.out.split('\n', Qt::SkipEmptyParts);
        // The window's cells show the line break as it is; the line escapes it.
        for (QString& line : lines) {
            if (line.startsWith('\\'))
                line = line.mid(1).replace("\\n", "\n");
        }
        EXPECT_EQ(lines.join('\n').toUpper(), rows.join('\n').toUpper());
        EXPECT_EQ(lines.size(), recursive ? 3 : 2);
    }
    ResetOptions();
}

} // namespace
