/*
 * Checks how a hashed file is shown when its file system keeps no creation time. SetUp builds an 8
 * MiB sparse image, formats it with 128-byte inodes and loop-mounts it. The test is skipped where
 * mounting is not allowed, and TearDown unmounts only what was mounted.
 */
#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StatusPanels.h"
#include "ui/main/frm_Main.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

bool Ran(const QString& program, const QStringList& arguments)
{
    // Returns true only when the program finishes within 30 seconds, exits normally and returns 0.
    // A program that cannot start also gives false.
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An ext4 file system made with 128-byte inodes keeps no creation time, as
// NFS, sshfs and ISO images do not.
class NoCreationTime : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        const QString image = dir.WriteSparse("small.ext4", qint64(8) << 20);
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        // A missing mkfs.ext4 fails the test with its message rather than skipping it.
        ASSERT_TRUE(Ran("mkfs.ext4", {"-q", "-F", "-I", "128", image})) << "mkfs.ext4 (e2fsprogs) is needed";
        mounted = Ran("mount", {"-o", "loop", image, mountPoint});
        if (!mounted) {
            GTEST_SKIP() << "this machine cannot mount a file system image (needs root with loop devices)";
        }
    }
    void TearDown() override
    {
        if (mounted) {
            EXPECT_TRUE(Ran("umount", {mountPoint}));
        }
    }

    TempDir dir;
    // Declared after dir so that dir is built first, since mountPoint is initialised from it.
    const QString mountPoint = dir.Path("mnt");
    bool mounted = false;
};

TEST_F(NoCreationTime, RowsSayItPlainlyAndCountAsSuccesses)
{
    const QString path = mountPoint + "/file.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();

    frm_Main window;
    window.InitSet();
    // The row is added inside a run marked by SetExeStatus(true), and RestartCalc is called before
    // the checks.
    window.SetExeStatus(true, false);
    window.AddHash(path);
    window.SetExeStatus(false, false);
    window.RestartCalc();
    HashListModel& model = window.lvMain().Model();
    ASSERT_EQ(model.ItemCount(), 1);
    EXPECT_EQ(model.SubItem(1, 1), "900150983CD24FB0D6963F7D28E17F72");
    // Sub-item columns are looked up through HashList rather than fixed numbers. The missing
    // creation time shows as text, while the write time and result are normal and the row counts
    // as a success.
    EXPECT_EQ(model.SubItem(1, HashList::CreationTimeSubItem(model)), "Not recorded");
    EXPECT_NE(model.SubItem(1, HashList::WriteTimeSubItem(model)), "*");
    EXPECT_EQ(model.SubItem(1, HashList::ResultSubItem(model)), "*");
    EXPECT_EQ(model.ItemIcon(1), HashList::ImageComputed);
    EXPECT_EQ(window.sbMain().Text(1), "Count-> 1, Success-> 1, Fail-> 0");
}

} // namespace
