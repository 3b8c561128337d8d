/*
 * Exercises WriteTextFile's replace-on-save behaviour on POSIX. A saved file keeps its mode, owner
 * and group. A chain of symlinks is followed to the file it ends at. Other hard links keep the old
 * content, names at the length limit still save, and a failed or killed save leaves the old file
 * and nothing beside it. Tests that change ownership or switch user run only as root and skip
 * otherwise. SaveAsNobody forks a child that drops to uid and gid 65534 and reports its result
 * back through a pipe.
 */
#include "TestSupport.h"
#include "hashfile/TextFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Line i reads "line i"; the expected bytes below add CRLF after each.
QString LineOf(qsizetype index) { return QStringLiteral("line %1").arg(index); }

// An unopenable file yields a marker rather than empty bytes, so a missing file never matches
// expected empty content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every name in the folder, hidden ones included.
QStringList Names(const QString& folder)
{
    // Sorted by name, so the result can be compared with a fixed list and any leftover temporary,
    // hidden or not, shows up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool Save(const QString& path, qsizetype lines = 1)
{
    QString error;
    const bool saved = WriteTextFile(path, lines, LineOf, error);
    // A failed save must set an error, and a successful one must leave it empty.
    EXPECT_EQ(saved, error.isEmpty()) << error.toStdString();
    return saved;
}

TEST(SafeSave, KeepsOwnerGroupAndMode)
{
    TempDir dir;
    const QString own = dir.Write("own.hash", "old\r\n");
    // The mode check after the save passes only if the save carries this mode over to the new
    // file.
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0604), 0);
    ASSERT_TRUE(Save(own));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadAll(own), "line 0\r\n");

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    const QString theirs = dir.Write("theirs.hash", "old\r\n");
    const QByteArray name = QFile::encodeName(theirs);
    ASSERT_EQ(::chown(name.constData(), nobody, nogroup), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    ASSERT_TRUE(Save(theirs, 2));
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, nogroup);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(theirs), "line 0\r\nline 1\r\n");
}

// What the child reported: whether it exited with 0, and the error text it wrote to the pipe.
struct Outcome {
    bool saved = false;
    QByteArray error;
};

// Saves one line to the path from a child process that runs as nobody.
Outcome SaveAsNobody(const QString& path)
{
    // The parent reads from result[0] and the child writes to result[1].
    int result[2];
    if (::pipe(result) != 0)
        return {false, "no pipe"};
    // If fork fails, child is -1. The parent then skips reading and waiting and reports "the child
    // failed".
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        // Supplementary groups are cleared and the gid is set before the uid, because once setuid
        // drops root the process can no longer change its groups. Exit code 2 with no text marks a
        // failed drop.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        QString error;
        const bool saved = WriteTextFile(path, 1, LineOf, error);
        // Empty on success, so the parent collects text only when the save failed.
        const QByteArray text = error.toUtf8();
        (void)::write(result[1], text.constData(), size_t(text.size()));
        ::_exit(saved ? 0 : 1);
    }
    ::close(result[1]);
    Outcome outcome;
    char buffer[256];
    // Reads until EOF, which arrives when the child exits and its write end closes. The parent
    // closed its own copy of that end just above, or EOF would never come.
    for (ssize_t got; child > 0 && (got = ::read(result[0], buffer, sizeof buffer)) > 0;)
        outcome.error.append(buffer, got);
    ::close(result[0]);
    int status = 0;
    // Only a normal exit with status 0 counts as saved. Exit 1 or 2, or death by a signal, is a
    // failure and gets a generic message if the child wrote none.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        outcome.saved = true;
    else if (outcome.error.isEmpty())
        outcome.error = "the child failed";
    return outcome;
}

// Another user replaces their own file in a folder open to all, but cannot
// give a file of root's back to root: that save says so and the old file stays.
TEST(SafeSave, AnOwnerThatCannotBeKeptFailsTheSave)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    TempDir dir;
    // Opening the folder to everyone lets nobody create files beside the target.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path("")).constData(), 0777), 0);
    const QString theirs = dir.Write("theirs.hash", "old\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    // Nobody owns this file, so its owner and group can be kept and the save succeeds.
    const Outcome own = SaveAsNobody(theirs);
    EXPECT_TRUE(own.saved) << own.error.toStdString();
    EXPECT_EQ(ReadAll(theirs), "line 0\r\n");
    const Outcome fresh = SaveAsNobody(dir.Path("new.hash"));
    EXPECT_TRUE(fresh.saved) << fresh.error.toStdString();

    // Written by the test as root, so root owns it. Nobody may create a replacement in the open
    // folder but cannot hand it to root, so the save must fail without leaving new content or a
    // temporary behind.
    const QString root = dir.Write("root.hash", "old\r\n");
    const Outcome refused = SaveAsNobody(root);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.error, "The file's owner and group cannot be kept: Operation not permitted");
    EXPECT_EQ(ReadAll(root), "old\r\n");
    EXPECT_EQ(Names(dir.Path("")), QStringList({"new.hash", "root.hash", "theirs.hash"}));
}

TEST(SafeSave, ADanglingLinkGetsItsFileAndStays)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.Path("store")));
    // A relative link, through a second link: both lead from their own folder.
    ASSERT_EQ(::symlink("store/hop", QFile::encodeName(dir.Path("list.md5")).constData()), 0);
    ASSERT_EQ(::symlink("real.md5", QFile::encodeName(dir.Path("store/hop")).constData()), 0);
    // Saving through list.md5 must follow both hops and create store/real.md5, leaving both links
    // as links.
    ASSERT_TRUE(Save(dir.Path("list.md5")));
    // symLinkTarget gives the relative target resolved against the link's own folder.
    EXPECT_EQ(QFileInfo(dir.Path("list.md5")).symLinkTarget(), dir.Path("store/hop"));
    EXPECT_TRUE(QFileInfo(dir.Path("store/hop")).isSymLink());
    EXPECT_EQ(ReadAll(dir.Path("store/real.md5")), "line 0\r\n");
    EXPECT_EQ(Names(dir.Path("store")), QStringList({"hop", "real.md5"}));
}

TEST(SafeSave, ANameOfTheLongestLengthSavesAndReplaces)
{
    TempDir dir;
    // A 250-character name sits five bytes under the usual 255-byte limit for one name, and the
    // second name sits right at it. Both must save twice, and only those two names may remain
    // afterwards.
    const QString path = dir.Path(QString(245, u'n') + ".hash");
    ASSERT_EQ(QFileInfo(path).fileName().size(), 250);
    ASSERT_TRUE(Save(path));
    ASSERT_TRUE(Save(path, 2));
    EXPECT_EQ(ReadAll(path), "line 0\r\nline 1\r\n");
    const QString longest = dir.Path(QString(255, u'x'));
    ASSERT_TRUE(Save(longest));
    ASSERT_TRUE(Save(longest, 3));
    EXPECT_EQ(Names(dir.Path("")), QStringList({QFileInfo(path).fileName(), QString(255, u'x')}));
}

// The other names of a hard-linked file keep what they held: only the name
// saved to gets the new list.
TEST(SafeSave, OtherHardLinksKeepTheOldList)
{
    TempDir dir;
    const QString path = dir.Write("list.hash", "old\r\n");
    // A second name for the same file. Rewriting in place would change both names, so copy.hash
    // keeping "old" shows the saved name got a new file.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.Path("copy.hash")).constData()), 0);
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(ReadAll(path), "line 0\r\n");
    EXPECT_EQ(ReadAll(dir.Path("copy.hash")), "old\r\n");
}

// A save killed halfway leaves the old file as it was and nothing beside it.
TEST(SafeSave, AKilledSaveLeavesOnlyTheOldFile)
{
    TempDir dir;
    const QString path = dir.Write("list.hash", "old\r\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        QString error;
        // Well past the first flushes to disk, the writer stops and tells.
        WriteTextFile(path, 10'000'000, [&](qsizetype index) {
            if (index == 500'000) {
                (void)::write(ready[1], "w", 1);
                // pause holds the child mid-save until SIGKILL arrives; the loop covers a wake-up
                // from any other signal.
                for (;;)
                    ::pause();
            }
            return LineOf(index);
        }, error);
        ::_exit(1);
    }
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    // Waits up to 30 seconds for the byte. The child is killed either way, so a stuck writer
    // cannot outlive the test.
    const bool written = ::poll(&wait, 1, 30'000) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    // Checked only after the kill and waitpid, so a failed wait still reaps the child.
    ASSERT_TRUE(written) << "the writer never got halfway";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(path), "old\r\n");
    // No temporary may remain beside the old file.
    EXPECT_EQ(Names(dir.Path("")), QStringList{"list.hash"});
}

} // namespace
