#include "TestSupport.h"
#include "digest/mod_Hash.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs a checksum tool in the folder over the names given, as a user would,
// and saves what it prints as the checksum file.
QString WriteWithTool(const TempDir& dir, const QString& sums, const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setWorkingDirectory(dir.Path(""));
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return dir.Write(sums, tool.readAllStandardOutput());
}

// Files that the checksum tools of this machine list, opened in a window with
// MD5, SHA256 and CRC32 selected, then checked with Restart.
class ChecksumFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        Settings.ShowFullPath = true;
        DigestSelection[5] = DigestSelection[9] = true;
        window.InitSet();
        platform::SetMessageAnswerer([](const platform::ShownMessage& message) {
            ADD_FAILURE() << "unexpected message: " << message.text.toStdString();
            return QMessageBox::Ok;
        });
        ASSERT_TRUE(QDir(dir.Path("")).mkdir("sub"));
        const QByteArray contents[] = {"abc", "", "two spaces", "back slash", "new line"};
        for (int i = 0; i < int(std::size(names)); ++i)
            dir.Write(names[i], contents[i] + PatternBytes(i * 1000));
    }
    void TearDown() override { platform::SetMessageAnswerer(nullptr); }

    // Opens the checksum file and expects a row for each name, in order, whose
    // cell of that kind holds the file's digest as the program computes it.
    void ExpectOpened(const QString& sums, const QStringList& listed, DigestKind kind, int algId)
    {
        ASSERT_FALSE(sums.isEmpty()) << "the tool failed";
        HashListModel& model = window.lvMain().Model();
        model.RemoveAllItems();
        window.OpenHashFile(sums);
        ASSERT_EQ(model.ItemCount(), listed.size()) << sums.toStdString();
        const int subItem = HashList::DigestSubItem(model, kind);
        for (int row = 1; row <= model.ItemCount(); ++row) {
            const QString path = dir.Path(listed[row - 1]);
            EXPECT_EQ(model.ItemTag(row), path);
            const QString computed = algId != 0 ? mod_Hash::GetFileHash(path, algId)
                                                : mod_Hash::GetFileHashes(path, SetOf(kind)).texts[IndexOf(kind)];
            EXPECT_EQ(model.SubItem(row, subItem), computed) << path.toStdString();
        }
        // The check in one step: every file matches.
        window.RestartCalc();
        for (int row = 1; row <= model.ItemCount(); ++row) {
            EXPECT_EQ(model.SubItem(row, HashList::ResultSubItem(model)), "*") << model.ItemTag(row).toStdString();
            EXPECT_EQ(model.ItemIcon(row), HashList::ImageComputed);
        }
    }

    const QStringList names{"a", "sub/empty", "two  spaces", "back\\slash", "new\nline"};
    TempDir dir;
    frm_Main window;
};

TEST_F(ChecksumFilesTest, Md5sumOutputOpens)
{
    ExpectOpened(WriteWithTool(dir, "list.md5", "md5sum", names), names, DigestKind::MD5, CALG_MD5);
}

TEST_F(ChecksumFilesTest, Sha256sumTagOutputOpens)
{
    ExpectOpened(WriteWithTool(dir, "list.sha256", "sha256sum", QStringList{"--tag"} + names), names,
                 DigestKind::SHA256, CALG_SHA_256);
}

TEST_F(ChecksumFilesTest, RhashSfvOutputOpens)
{
    // SFV has no escapes: names holding a newline or a backslash cannot be listed.
    const QStringList plain = names.mid(0, 3);
    ExpectOpened(WriteWithTool(dir, "list.sfv", "rhash", QStringList{"--sfv"} + plain), plain, DigestKind::CRC32, 0);
}

} // namespace
