/*
 * Builds a tree of files with awkward names and writes one list in every form from it. It then
 * reads each list back into a fresh window and rechecks it, and also checks it with the coreutils
 * tools and RHash in the list's folder. Each test gets a fixture-owned window, and the dialog and
 * message answerers are set in SetUp and cleared in TearDown. SaveAs sets the path the file dialog
 * will answer before it triggers Save. The message answerer collects every text a message box
 * would have shown, so a test can require that no message appeared.
 */
#include "TestSupport.h"
#include "list/HashListModel.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/posix/PathCodec.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Names that every form must carry to the checking tools and back.
const QStringList TreeNames = {
    "plain.txt",
    "sub/deep/nested.txt",
    "sub/ lead space.txt",
    " lead space.txt",
    ";semicolon.txt",
    "#hash.txt",
    "two  spaces.txt",
    "line\nbreak.txt",
    "carriage\rreturn.txt",
    "back\\slash.txt",
    QString("not utf8 ") + QChar(0xDCFF) + QChar(0xDCFE) + ".txt",
    "-leading-dash.txt",
    "-",
    QString(250, u'l'),
    "../other/outside.txt",
};

// One list form: its file extension, plus the external checkers expected to accept it.
struct FormCase {
    const char* extension;
    // The coreutils tool that checks the form, or "" for none.
    const char* tool;
    // RHash checks the form.
    bool rhash;
};

// Eight forms; the "hash" form is read back only by the program itself.
const FormCase Forms[] = {
    {"hash", "", false},          {"md5", "md5sum", true},       {"md4", "", true},
    {"sha1", "sha1sum", true},    {"sha256", "sha256sum", true}, {"sha384", "sha384sum", true},
    {"sha512", "sha512sum", true}, {"sfv", "", true},
};

bool WriteRaw(const QString& path, const QByteArray& bytes)
{
    // The file is opened through the bytes platform::EncodePath gives for the name, so names
    // holding QChar 0xDCFF and 0xDCFE reach the file system as EncodePath maps them.
    const int fd = ::open(platform::EncodePath(path).constData(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure; the comparison needs the whole QByteArray written in one
    // call.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // The descriptor is closed even when the write failed, and either failure returns false.
    return ::close(fd) == 0 && written;
}

QString Canonical(const QString& path)
{
    // With a null buffer, realpath allocates the result, which must be released with free.
    char* resolved = ::realpath(platform::EncodePath(path).constData(), nullptr);
    // An unresolvable path gives a marked string rather than an empty one, so a failed comparison
    // still shows which path was gone.
    const QString result = resolved ? platform::DecodePath(resolved) : QStringLiteral("(gone) ") + path;
    std::free(resolved);
    return result;
}

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun RunTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    ToolRun run;
    // After two minutes without finishing, the run is returned with exitCode -1 and empty output.
    if (!tool.waitForFinished(120000))
        return run;
    // A crash also reads as -1, so it can never match an expected exit code of 0 or 1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// RHash's closing count, such as "Errors:0 Miss:1 Success:11".
QString RhashCounts(const ToolRun& run)
{
    const QRegularExpressionMatch errors = QRegularExpression(R"(Errors:\s*(\d+))").match(run.out);
    const QRegularExpressionMatch miss = QRegularExpression(R"(Miss:\s*(\d+))").match(run.out);
    const QRegularExpressionMatch success = QRegularExpression(R"(Success:\s*(\d+))").match(run.out);
    // "Everything OK" is returned as its own text, so any test expecting error counts fails on it
    // and shows the output.
    if (run.out.contains("Everything OK"))
        return QStringLiteral("everything OK");
    // A count missing from the output captures as an empty string, for example "Errors: Miss:2
    // Success:".
    return QStringLiteral("Errors:%1 Miss:%2 Success:%3").arg(errors.captured(1), miss.captured(1), success.captured(1));
}

// A tree with hostile names under top/, every kind selected, a list computed
// and saved in every form into top/.
class SaveRoundTripTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Settings are reset, then full paths are shown, so the hash form stores the same tags the
        // list shows.
        Settings = {};
        Settings.ShowFullPath = true;
        DigestSelection = {};
        // Eight selection indices are set, matching the eight digest cells, subitems 1 to 8,
        // checked after reading back.
        for (int index : {0, 1, 2, 4, 5, 6, 7, 9})
            DigestSelection[index] = true;
        // The file dialog always answers with the current value of chosen, so Save writes wherever
        // SaveAs last pointed.
        platform::SetDialogAnswerers(
            {[this](const platform::FileDialogRequest&) { return platform::FileDialogResult{{chosen}, 1}; }, {}, {}});
        platform::SetMessageAnswerer([this](const platform::ShownMessage& message) {
            messages << message.text;
            return QMessageBox::Ok;
        });
        top = dir.Path("top");
        // The "other" folder is created beside top because "../other/outside.txt" is cleaned to
        // dir/other/outside.txt, outside the list's folder.
        ASSERT_TRUE(QDir().mkpath(top + "/sub/deep"));
        ASSERT_TRUE(QDir().mkpath(dir.Path("other")));
        for (qsizetype i = 0; i < TreeNames.size(); ++i) {
            paths << QDir::cleanPath(top + "/" + TreeNames[i]);
            // Each file gets a different length (7, 1007, 2007 bytes and so on), so no two rows
            // share digests.
            ASSERT_TRUE(WriteRaw(paths.last(), PatternBytes(1000 * i + 7))) << i;
        }
        window.InitSet();
        for (const QString& path : paths)
            window.AddHash_File(path);
        // Exactly one row per name is required, duplicates included, before any list is saved.
        ASSERT_EQ(window.lvMain().Model().ItemCount(), paths.size());
        window.SetMenuStatus();
    }
    void TearDown() override
    {
        platform::SetDialogAnswerers({});
        platform::SetMessageAnswerer(nullptr);
    }

    QStringList Row(const HashListModel& model, int row) const
    {
        // Gives ColumnCount cells: the item text first, then subitems 1 to ColumnCount-1, the same
        // count as the header row.
        QStringList cells{model.ItemText(row)};
        for (int subItem = 1; subItem < model.ColumnCount(); ++subItem)
            cells << model.SubItem(row, subItem);
        return cells;
    }
    QString SaveAs(const char* extension)
    {
        chosen = top + "/list." + extension;
        window.Menus().mnuSaveHash->trigger();
        return chosen;
    }

    TempDir dir;
    QString top;
    QStringList paths;
    frm_Main window;
    QString chosen;
    QStringList messages;
};

// Read back by the program, and by the checking tools run in the list's folder.
TEST_F(SaveRoundTripTest, EveryFormReadsBackTheSameFilesAndDigests)
{
    const HashListModel& computed = window.lvMain().Model();
    for (const FormCase& form : Forms)
        SaveAs(form.extension);
    // Any message shown during the eight saves fails the test, and the failure prints their texts.
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The second pass overwrites plain.txt after the lists were saved, so every form must then
    // report exactly that one file as changed.
    for (bool changed : {false, true}) {
        if (changed) {
            ASSERT_TRUE(WriteRaw(paths[0], "changed"));
        }
        for (const FormCase& form : Forms) {
            SCOPED_TRACE(std::string(form.extension) + (changed ? " after a change" : ""));
            frm_Main reopened;
            reopened.InitSet();
            // "/HASH" makes the window read the file as a hash list rather than count it.
            reopened.OpenCmdline({"/HASH", top + "/list." + form.extension});
            const HashListModel& model = reopened.lvMain().Model();
            ASSERT_EQ(model.ItemCount(), paths.size());
            for (int row = 1; row <= model.ItemCount(); ++row) {
                // Only the hash form keeps the list's own tags; the other forms must give back the
                // cleaned path that was written.
                EXPECT_EQ(model.ItemTag(row), form.extension == QLatin1String("hash") ? computed.ItemTag(row) : paths[row - 1])
                    << row;
                // Both sides are resolved to real paths, so a tag read back in another spelling
                // still has to name the same file.
                EXPECT_EQ(Canonical(model.ItemTag(row)), Canonical(paths[row - 1])) << row;
                // The digests the form carries; the others read as "*".
                for (int subItem = 1; subItem <= 8; ++subItem) {
                    const QString read = model.SubItem(row, subItem);
                    if (read != "*") {
                        EXPECT_EQ(read, computed.SubItem(row, subItem)) << row << " " << subItem;
                    }
                }
            }
            // Recounting the files the list names must leave "*" as the result for each unchanged
            // file.
            reopened.RestartCalc();
            for (int row = 1; row <= model.ItemCount(); ++row) {
                const QString result = model.SubItem(row, model.ColumnCount() - 1);
                if (changed && row == 1)
                    EXPECT_TRUE(result.startsWith("Hash Changed: ")) << result.toStdString();
                else
                    EXPECT_EQ(result, "*") << row;
            }

            const QString list = "list." + QString(form.extension);
            // An empty tool name means no coreutils checker for this form.
            if (*form.tool) {
                const ToolRun run = RunTool(form.tool, {"-c", list}, top);
                EXPECT_EQ(run.exitCode, changed ? 1 : 0) << run.out.toStdString() << run.err.toStdString();
                // With 15 names, 15 ": OK" lines are expected, or 14 after the change.
                EXPECT_EQ(run.out.count(": OK\n"), paths.size() - (changed ? 1 : 0)) << run.out.toStdString();
                // plain.txt is the first name, so its failure must be the first line the checker
                // prints.
                EXPECT_EQ(run.out.startsWith("plain.txt: FAILED\n"), changed) << run.out.toStdString();
            }
            if (form.rhash) {
                // RHash 1.4 takes a backslash for a folder separator and knows no "\r"
                // escape (it writes a carriage return raw): those two files it cannot find.
                const ToolRun run = RunTool("rhash", {"-c", list}, top);
                // With 15 names the expectation is Errors:0 Success:13, and after the change
                // Errors:1 Success:12.
                EXPECT_EQ(RhashCounts(run), QStringLiteral("Errors:%1 Miss:2 Success:%2")
                                                .arg(changed ? 1 : 0)
                                                .arg(paths.size() - 2 - (changed ? 1 : 0)))
                    << run.out.toStdString() << run.err.toStdString();
                EXPECT_EQ(run.out.count("No such file or directory"), 2) << run.out.toStdString();
            }
        }
    }
}

// Python's csv module reads the export back into the list's very cells.
TEST_F(SaveRoundTripTest, CsvReadsBackWithTheSameCells)
{
    // One cell is given a quote, a comma and a CRLF, so the export has to quote and escape it for
    // csv to read it back as a single cell.
    window.lvMain().Model().SetSubItem(2, 12, "a \"quoted\", result\r\nover two lines");
    chosen = top + "/list.csv";
    window.Menus().mnuSaveList->trigger();
    ASSERT_TRUE(messages.isEmpty());
    // Python prints every cell as the hex of its bytes, with surrogateescape keeping non-UTF-8
    // bytes. Embedded line breaks therefore cannot split an output line.
    const ToolRun run = RunTool("python3",
                            {"-c", "import csv, sys\n"
                                   "with open(sys.argv[1], newline='', encoding='utf-8', errors='surrogateescape') as f:\n"
                                   "    for row in csv.reader(f):\n"
                                   "        print(','.join(c.encode('utf-8', 'surrogateescape').hex() for c in row))\n",
                             chosen},
                            top);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const HashListModel& model = window.lvMain().Model();
    QStringList expected;
    QStringList header;
    for (int column = 1; column <= model.ColumnCount(); ++column)
        header << platform::EncodePath(model.HeaderText(column)).toHex();
    expected << header.join(',');
    for (int row = 1; row <= model.ItemCount(); ++row) {
        QStringList cells;
        for (const QString& cell : Row(model, row))
            cells << platform::EncodePath(cell).toHex();
        expected << cells.join(',');
    }
    // SkipEmptyParts drops the empty piece after the final newline.
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts), expected);
}

} // namespace
