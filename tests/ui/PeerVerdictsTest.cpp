// Checksum files in every form the checking tools of this machine accept,
// written by those tools where they can write them and by hand for the edge
// lines, checked by the tools themselves and by Tallyfern's Check Hash on the
// same files. The verdicts must agree file by file, except where a case says
// why they differ; and no file a tool calls FAILED or missing may pass here.
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

// Verdicts by file name, in the order of the lines that name the file.
using Verdicts = std::map<QString, QStringList>;

const QString OK = "OK";
const QString Failed = "FAILED";
const QString Missing = "missing";
const QString NotChecked = "not checked";

struct PeerCase {
    const char* name;
    const char* sumsFile;
    // A bash command run in the folder of the files; what it prints is the checksum file.
    const char* writer;
    QStringList peers; // each run as "<peer> -c <sumsFile>"
    // Files whose verdicts differ on purpose, with the reason.
    std::map<QString, const char*> differs = {};
};

void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

QByteArray RunTool(const QString& folder, const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        ADD_FAILURE() << program.toStdString() << " did not finish";
    return tool.readAllStandardOutput();
}

// coreutils: "name: OK", "name: FAILED", "name: FAILED open or read"; a name
// holding a backslash or a line break comes escaped after a leading "\".
Verdicts CoreutilsVerdicts(const QByteArray& output)
{
    Verdicts verdicts;
    static const QRegularExpression line(QStringLiteral("^(\\\\?)(.*): (OK|FAILED|FAILED open or read)$"));
    for (const QString& text : QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        QString name = match.captured(2);
        if (!match.captured(1).isEmpty())
            name = name.replace("\\n", "\n").replace("\\\\", "\\");
        const QString verdict = match.captured(3);
        verdicts[name] << (verdict == "OK" ? OK : verdict == "FAILED" ? Failed : Missing);
    }
    return verdicts;
}

// rhash: the name, padding, then "OK", "ERR" or the system's message.
Verdicts RhashVerdicts(const QByteArray& output)
{
    Verdicts verdicts;
    static const QRegularExpression line(QStringLiteral("^(.*?)\\s+(OK|ERR|No such file or directory)\\s*$"));
    for (const QString& text : QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch() || text.startsWith("--") || text.startsWith("Errors Occurred"))
            continue;
        const QString verdict = match.captured(2);
        verdicts[match.captured(1)] << (verdict == "OK" ? OK : verdict == "ERR" ? Failed : Missing);
    }
    return verdicts;
}

class PeerVerdictsTest : public testing::TestWithParam<PeerCase> {
protected:
    void SetUp() override
    {
        ResetOptions();
        window.InitSet();
        platform::SetMessageAnswerer([](const platform::ShownMessage&) { return QMessageBox::Ok; });
        for (const char* name : {"a", "b c", "changed", "gone", "back\\slash", "new\nline", "n"})
            dir.Write(name, QByteArray("contents of ") + name);
    }
    void TearDown() override { platform::SetMessageAnswerer(nullptr); }

    QString Folder() const { return QDir(dir.Path("")).absolutePath(); }

    // The verdict of every row Check Hash adds, by its file's name.
    Verdicts TallyfernVerdicts(const QString& sums)
    {
        window.CheckHashFile(sums);
        const HashListModel& model = window.lvMain().Model();
        Verdicts verdicts;
        for (int row = 1; row <= model.ItemCount(); ++row) {
            const QString result = model.SubItem(row, HashList::ResultSubItem(model));
            QString verdict = "unreadable";
            if (result.startsWith("No such file or directory"))
                verdict = Missing;
            else if (result.contains("Hash Changed"))
                verdict = Failed;
            else if (result.contains("Not Checked"))
                verdict = NotChecked;
            else if (result == "*" && model.ItemIcon(row) == HashList::ImageComputed)
                verdict = OK;
            verdicts[QDir(Folder()).relativeFilePath(model.ItemTag(row))] << verdict;
        }
        return verdicts;
    }

    frm_Main window;
    TempDir dir;
};

TEST_P(PeerVerdictsTest, VerdictsAgreeFileByFile)
{
    const PeerCase& c = GetParam();
    const QByteArray sums = RunTool(Folder(), "bash", {"-c", c.writer});
    ASSERT_FALSE(sums.isEmpty()) << c.writer;
    const QString sumsPath = dir.Write(c.sumsFile, sums);
    dir.Write("changed", "changed since the list was made");
    ASSERT_TRUE(QFile::remove(dir.Path("gone")));

    const Verdicts ours = TallyfernVerdicts(sumsPath);
    for (const QString& peer : c.peers) {
        const QByteArray output = RunTool(Folder(), peer, {"-c", c.sumsFile});
        const Verdicts theirs = peer == "rhash" ? RhashVerdicts(output) : CoreutilsVerdicts(output);
        ASSERT_FALSE(theirs.empty()) << peer.toStdString() << " gave no verdict";
        for (const auto& [name, verdicts] : theirs) {
            const auto found = ours.find(name);
            const QStringList mine = found == ours.end() ? QStringList{} : found->second;
            // The one rule that admits no reason: what a peer fails never passes here.
            for (const QString& verdict : mine) {
                if (verdicts.contains(Failed) || verdicts.contains(Missing)) {
                    EXPECT_NE(verdict, OK) << peer.toStdString() << " fails " << name.toStdString();
                }
            }
            if (c.differs.count(name) == 0) {
                EXPECT_EQ(mine, verdicts) << peer.toStdString() << " on " << name.toStdString();
            }
        }
        for (const auto& [name, verdicts] : ours) {
            if (theirs.count(name) == 0 && c.differs.count(name) == 0)
                ADD_FAILURE() << name.toStdString() << " has a row that " << peer.toStdString() << " never checked";
        }
    }
}

const char* const AllNames = "a 'b c' changed gone";
const char* const OwnKindsOnly = "a kind the program does not compute is not checked";

INSTANTIATE_TEST_SUITE_P(
    Forms, PeerVerdictsTest,
    testing::Values(
        PeerCase{"Md5sum", "list.md5", "md5sum a 'b c' changed gone", {"md5sum", "rhash"}},
        PeerCase{"Md5sumBinaryMarker", "check.md5sum", "md5sum -b a 'b c' changed gone", {"md5sum", "rhash"}},
        PeerCase{"Sha1sum", "SHA1SUMS", "sha1sum a 'b c' changed gone", {"sha1sum", "rhash"}},
        PeerCase{"Sha256sum", "distro.iso.sha256sum", "sha256sum a 'b c' changed gone", {"sha256sum", "rhash"}},
        PeerCase{"Sha256sumTag", "list.sha256", "sha256sum --tag a 'b c' changed gone", {"sha256sum", "rhash"}},
        PeerCase{"Sha384sum", "sha384sums", "sha384sum a 'b c' changed gone", {"sha384sum", "rhash"}},
        PeerCase{"Sha512sumTag", "list.sha512", "sha512sum --tag a 'b c' changed gone", {"sha512sum", "rhash"}},
        PeerCase{"EscapedNames", "escaped.md5", "md5sum a 'back\\slash' $'new\\nline' changed gone", {"md5sum"}},
        PeerCase{"EscapedTags", "escaped.sha256", "sha256sum --tag 'back\\slash' $'new\\nline' changed gone",
                 {"sha256sum"}},
        PeerCase{"RhashSfv", "list.sfv", "rhash --sfv a 'b c' changed gone", {"rhash"}},
        PeerCase{"RhashBsdSeveralKinds", "several.txt", "rhash --bsd --md5 --sha1 --crc32 --sha512 a 'b c' changed gone",
                 {"rhash"}},
        PeerCase{"RhashSha224", "SHA224SUMS", "rhash --sha224 a 'b c' changed gone", {"rhash"},
                 {{"a", OwnKindsOnly}, {"b c", OwnKindsOnly}, {"changed", OwnKindsOnly}}},
        PeerCase{"RhashOtherTags", "others.txt",
                 "rhash --bsd --sha224 --sha3-224 --sha3-256 --sha3-384 --sha3-512 --blake2b --blake2s --ripemd160 "
                 "--whirlpool --tiger --gost94 --gost12-256 --has160 --edonr256 --snefru128 --crc32c --tth --aich --ed2k "
                 "--btih "
                 "a 'b c' changed gone",
                 {"rhash"},
                 {{"a", OwnKindsOnly}, {"b c", OwnKindsOnly}, {"changed", OwnKindsOnly}}},
        PeerCase{"OpenSsl", "openssl.md5", "openssl dgst -md5 a 'b c' changed gone", {"md5sum", "rhash"}},
        PeerCase{"OneSpace", "bsd-r.md5", "md5sum a 'b c' changed gone | sed 's/  / /'", {"md5sum", "rhash"}},
        PeerCase{"LeadingWhiteSpace", "indented.md5", "md5sum a 'b c' changed gone | sed 's/^/ \\t /'",
                 {"md5sum", "rhash"}},
        PeerCase{"EdgeLines", "edge.md5",
                 "md5sum a changed gone; printf '%s  n\\0x\\n' $(md5sum n | cut -c1-32);"
                 "printf '%s  %s\\n' $(md5sum a | cut -c1-32) $(head -c 20000 /dev/zero | tr '\\0' x);"
                 "printf 'two  spaces  junk\\n0123  a\\n\\n# comment\\n'",
                 {"md5sum", "rhash"},
                 {{"n", "md5sum cuts the name at its NUL and checks another file; the line is skipped here"},
                  {QString(20000, 'x'), "a line longer than any real one is skipped here, not read"}}}),
    [](const testing::TestParamInfo<PeerCase>& info) { return std::string(info.param.name); });

} // namespace
