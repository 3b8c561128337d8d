/*
 * Checks WalkDirectory against real folder trees made with raw system calls under a temporary
 * folder, so names may be any bytes, links may loop and folders may be locked. A RecordingTarget
 * stands in for the window. The walk hands it each entry through AddHash_File and calls Yield
 * between entries, and the target keeps both in one event list. It can also raise
 * RunState.StopRequested at a chosen file or yield. ExpectedEvents lists the same tree on its own
 * with opendir and readdir, giving the exact order the walk must follow. The fixture saves
 * Settings and RunState when built and restores them after each test.
 */
#include "TestSupport.h"
#include "list/DirectoryWalk.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "platform/posix/PathCodec.h"
#include "settings/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Every start folder in these tests is absolute, so no path handed over can equal this mark.
const QString YieldMark = QStringLiteral("<yield>");

// Records what the walk hands over and can request a stop at a chosen point.
class RecordingTarget : public RunTarget {
public:
    QStringList events; // paths, with YieldMark for each yield
    QStringList files;
    // This is compared with the file count after each addition, so the default 0 never stops the
    // walk and 1 stops it at the very first file.
    int stopAtFile = 0;  // the stop is requested while adding this file (1-based)
    // The mark is counted after it is appended, so the default 0 never matches.
    int stopAtYield = 0; // or during this yield
    // Left empty, the walk computes no digest; tests that compare md5s set it to MD5.
    DigestKindSet kinds; // what the walk reads ahead
    QStringList md5s;    // the MD5 handed over with each file
    QStringList errors;  // the reason handed over with each file

    DigestKindSet RunKinds() const override { return kinds; }
    // These two give nothing back, because the walk is judged only by what it adds and when it
    // yields.
    void RecalcRow(int, const mod_Hash::FileHashes&) override {}
    QStringList RowPaths(int) const override { return {}; }
    void AddHash_File(const QString& path, const mod_Hash::FileHashes& hashes) override
    {
        events << path;
        files << path;
        md5s << hashes.texts[IndexOf(DigestKind::MD5)];
        errors << hashes.error;
        // The stop is raised after the file is recorded, so that file stays in the list and the
        // tests check that nothing follows it.
        if (files.size() == stopAtFile)
            RunState.StopRequested = true;
    }
    void Yield() override
    {
        // The mark is recorded before the stop is raised, so a stop at yield k leaves that mark
        // and the one file after it in the events.
        events << YieldMark;
        if (events.count(YieldMark) == stopAtYield)
            RunState.StopRequested = true;
    }
};

// What the walk should hand over with the filter off: depth-first, pre-order,
// each folder in the order the system lists it, a yield before every file but
// a listing's first entry.
void ExpectedEvents(const QString& folder, QStringList& events)
{
    // The system's own listing order is used, not a sorted one, because the walk must follow
    // readdir order exactly.
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    ASSERT_NE(listing, nullptr) << folder.toStdString();
    bool first = true;
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        const QString path = folder + "/" + name;
        if (name != "." && name != "..") {
            // QFileInfo::isDir follows links, so a link to a folder would be recursed here; the
            // trees compared against this list hold no links.
            if (QFileInfo(path).isDir()) {
                ExpectedEvents(path, events);
            } else {
                if (!first)
                    events << YieldMark;
                events << path;
            }
        }
        // This is set after every entry, including "." and ".." and folders. So only a file that
        // readdir returns first in its folder comes without a yield, and a file right after a
        // subfolder still gets one.
        first = false;
    }
    ::closedir(listing);
}

// Sorts a copy, for checks where listing order does not matter.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

class DirectoryWalk : public testing::Test {
protected:
    // CalcType 0 walks the whole tree (1 keeps to the start folder, as CurrentDirectoryOnly
    // shows). The filter, the removed folder and any leftover stop are cleared. The mkdir makes
    // top fresh with owner-only rights and fails the test if it already exists.
    void SetUp() override
    {
        Settings.CalcType = 0;
        Settings.CalcFilter = false;
        Settings.RemoveDir.clear();
        RunState.StopRequested = false;
        ASSERT_EQ(::mkdir(Raw("").constData(), 0700), 0);
    }
    void TearDown() override
    {
        // rm copes with names that are not UTF-8 and with paths past the
        // system's limit, which the temporary folder's own cleanup does not.
        QProcess::execute("rm", {"-rf", Top()});
        // Restored from copies taken when the fixture was built, which happens before SetUp
        // changes them.
        Settings = m_savedSettings;
        RunState = m_savedRunState;
    }

    // The walk's start folder; every name below is relative to it.
    QString Top() const { return m_dir.Path("top"); }
    // Joins with a single slash, the form the walk must give, so results compare as exact strings.
    QString At(const QString& relative) const { return Top() + "/" + relative; }
    QByteArray Raw(const QByteArray& relative) const
    {
        // Works in bytes rather than QString so tests can make names that are not valid UTF-8; an
        // empty relative name gives top itself.
        return QFile::encodeName(Top()) + (relative.isEmpty() ? "" : "/" + relative);
    }

    void Folder(const QByteArray& relative) const { ASSERT_EQ(::mkdir(Raw(relative).constData(), 0700), 0); }
    void File(const QByteArray& relative, const QByteArray& content = "x") const
    {
        // O_EXCL makes a name created twice fail the test instead of overwriting the file.
        const int fd = ::open(Raw(relative).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << relative.toStdString();
        ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
    }
    void Link(const QByteArray& target, const QByteArray& relative) const
    {
        // The target is stored as given, so a relative target resolves from the link's own folder:
        // "..", written in sub, leads to top.
        ASSERT_EQ(::symlink(target.constData(), Raw(relative).constData()), 0);
    }

    // Files and folders in several levels, a hidden file and an empty folder.
    void MakeTree() const
    {
        // Each parent is made before its child, since Folder creates one level; "empty" must add
        // no event.
        for (const char* folder : {"sub1", "sub1/deeper", "sub2", "empty"})
            Folder(folder);
        for (const char* file : {"a.txt", ".hidden", "sub1/c.txt", "sub1/deeper/d.txt", "sub1/e.txt", "f.txt",
                                 "sub2/g.txt", "sub2/h.txt"})
            File(file);
    }

    // Uses a fresh target with no digest kinds. EXPECT rather than ASSERT reports a false result
    // and still returns the paths.
    QStringList Walked(const QString& start)
    {
        RecordingTarget target;
        EXPECT_TRUE(WalkDirectory(start, target)) << start.toStdString();
        return target.files;
    }

    TempDir m_dir;

private:
    SettingsRecord m_savedSettings = Settings;
    RunStateRecord m_savedRunState = RunState;
};

TEST_F(DirectoryWalk, DepthFirstPreOrderInListingOrder)
{
    MakeTree();
    QStringList expected;
    ExpectedEvents(Top(), expected);
    RecordingTarget target;
    EXPECT_TRUE(WalkDirectory(Top(), target));
    // The comparison is exact, so both the order and the place of every yield must match
    // ExpectedEvents.
    EXPECT_EQ(target.events, expected);
    // This check is independent of ExpectedEvents: it names the eight files outright, the hidden
    // one included.
    EXPECT_EQ(Sorted(target.files),
              Sorted({At(".hidden"), At("a.txt"), At("f.txt"), At("sub1/c.txt"), At("sub1/deeper/d.txt"),
                      At("sub1/e.txt"), At("sub2/g.txt"), At("sub2/h.txt")}));
}

TEST_F(DirectoryWalk, NoDoubledSlashBelowTheRootOrAFinalSlash)
{
    MakeTree();
    const QStringList plain = Walked(Top());
    // One or two trailing slashes must give the very same paths.
    EXPECT_EQ(Walked(Top() + "/"), plain);
    EXPECT_EQ(Walked(Top() + "//"), plain);

    RecordingTarget target;
    target.stopAtFile = 1;
    // Walks the whole file system from its root. The stop at the first file ends the walk at once,
    // and it still reports success.
    EXPECT_TRUE(WalkDirectory("/", target));
    ASSERT_EQ(target.files.size(), 1);
    EXPECT_TRUE(target.files[0].startsWith("/")) << target.files[0].toStdString();
    EXPECT_FALSE(target.files[0].startsWith("//")) << target.files[0].toStdString();
}

TEST_F(DirectoryWalk, CurrentDirectoryOnly)
{
    MakeTree();
    Settings.CalcType = 1;
    // With CalcType 1, no file in sub1, sub2 or deeper is handed over.
    EXPECT_EQ(Sorted(Walked(Top())), Sorted({At(".hidden"), At("a.txt"), At("f.txt")}));
}

TEST_F(DirectoryWalk, FilterPatterns)
{
    Folder("sub");
    for (const char* file : {"b.exe", "c.dll", "Setup.EXE", "notes.txt", "sub/setup.exe"})
        File(file);
    struct Case {
        bool filter;
        QString patterns;
        QStringList accepted;
    };
    const Case cases[] = {
        {false, "", {"Setup.EXE", "b.exe", "c.dll", "notes.txt", "sub/setup.exe"}},
        {true, "*.EXE; *.dll", {"Setup.EXE", "b.exe", "sub/setup.exe"}},
        {true, "*.dll;*.txt", {"c.dll", "notes.txt"}},
        {true, "*.dll;", {"c.dll"}},
        {true, "", {}},
        {true, "setup.exe", {}},
        {true, "*/setup.exe", {"Setup.EXE", "sub/setup.exe"}},
        {true, "*/sub/*", {"sub/setup.exe"}},
        {true, "*.zip;*[abc.txt", {"Setup.EXE", "b.exe", "c.dll", "notes.txt", "sub/setup.exe"}},
    };
    for (const Case& c : cases) {
        Settings.CalcFilter = c.filter;
        Settings.FilterType = c.patterns;
        QStringList expected;
        for (const QString& name : c.accepted)
            expected << At(name);
        EXPECT_EQ(Sorted(Walked(Top())), expected) << c.patterns.toStdString();
    }
}

TEST_F(DirectoryWalk, RemovedFolderIsComparedExactly)
{
    for (const char* folder : {"keep", "Temp", "Temp/inner", "temp"})
        Folder(folder);
    for (const char* file : {"keep/a", "Temp/b", "Temp/inner/d", "temp/c"})
        File(file);
    struct Case {
        QString removeDir;
        QString start;
        QStringList walked;
    };
    // RemoveDir is compared with each folder's path exactly. "Temp" leaves out Temp and everything
    // below it but keeps "temp", and a trailing slash matches no folder. A start folder equal to
    // RemoveDir is still walked, and naming Temp/inner keeps Temp/b.
    const Case cases[] = {
        {At("Temp"), Top(), {"keep/a", "temp/c"}},
        {At("Temp/"), Top(), {"Temp/b", "Temp/inner/d", "keep/a", "temp/c"}},
        {At("Temp"), At("Temp"), {"Temp/b", "Temp/inner/d"}},
        {At("Temp/inner"), Top(), {"Temp/b", "keep/a", "temp/c"}},
    };
    for (const Case& c : cases) {
        Settings.RemoveDir = c.removeDir;
        QStringList expected;
        for (const QString& name : c.walked)
            expected << At(name);
        EXPECT_EQ(Sorted(Walked(c.start)), expected) << c.removeDir.toStdString();
    }
}

TEST_F(DirectoryWalk, StopRequestedBeforehand)
{
    MakeTree();
    // Set before the call, the stop makes the walk return false and hand over nothing, not even a
    // yield.
    RunState.StopRequested = true;
    RecordingTarget target;
    EXPECT_FALSE(WalkDirectory(Top(), target));
    EXPECT_TRUE(target.events.isEmpty());
}

TEST_F(DirectoryWalk, StopWhileAddingAFileEndsEveryLevel)
{
    MakeTree();
    QStringList all;
    ExpectedEvents(Top(), all);
    int fileCount = 0;
    // Runs the walk once per file, stopping at each in turn. The events must run up to and
    // including that file, so no enclosing level lists anything after the stop, and the walk still
    // returns true.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] == YieldMark)
            continue;
        ++fileCount;
        RunState.StopRequested = false;
        RecordingTarget target;
        target.stopAtFile = fileCount;
        EXPECT_TRUE(WalkDirectory(Top(), target));
        EXPECT_EQ(target.events, all.mid(0, i + 1)) << "stop at file " << fileCount;
    }
}

TEST_F(DirectoryWalk, StopDuringAYieldStillAddsTheFileWhoseTurnItWas)
{
    MakeTree();
    QStringList all;
    ExpectedEvents(Top(), all);
    int yieldCount = 0;
    // For the k-th yield, the expected events run up to the mark plus the one file after it, i + 2
    // items. ExpectedEvents puts every mark directly before a file.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] != YieldMark)
            continue;
        ++yieldCount;
        RunState.StopRequested = false;
        RecordingTarget target;
        target.stopAtYield = yieldCount;
        EXPECT_TRUE(WalkDirectory(Top(), target));
        EXPECT_EQ(target.events, all.mid(0, i + 2)) << "stop at yield " << yieldCount;
    }
    // Guards against a listing that gave no yields, which would let the loop pass without checking
    // anything.
    EXPECT_GT(yieldCount, 0);
}

// Many more files than the walk reads ahead, spread over folders: each file
// comes with its own digest, and a stop anywhere leaves no thread and no open
// listing behind.
TEST_F(DirectoryWalk, ReadAheadKeepsEachFileWithItsDigestAndStopsClean)
{
    for (const char* folder : {"one", "one/two", "three"})
        Folder(folder);
    QHash<QString, QString> md5Of;
    for (int i = 0; i < 40; ++i) {
        // File i goes to one/two, three or top by i modulo 3, so digests read ahead cross folder
        // boundaries.
        const QByteArray relative = QByteArray(i % 3 == 0 ? "one/two/" : i % 3 == 1 ? "three/" : "") +
                                    "file" + QByteArray::number(i);
        const QByteArray content = "content " + QByteArray::number(i);
        File(relative, content);
        // Upper-case hex, the form the walk hands over.
        md5Of[At(QString::fromLatin1(relative))] =
            QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().toUpper());
    }
    QStringList all;
    ExpectedEvents(Top(), all);
    const auto entries = [](const char* folder) { return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(); };
    // Counts threads and open descriptors through /proc before any run; every run, stopped or not,
    // must end with the same counts.
    const qsizetype threads = entries("/proc/self/task");
    const qsizetype descriptors = entries("/proc/self/fd");
    for (const int stopAtYield : {0, 1, 7, 8, 9, 30}) {
        RunState.StopRequested = false;
        RecordingTarget target;
        target.kinds = SetOf(DigestKind::MD5);
        target.stopAtYield = stopAtYield;
        EXPECT_TRUE(WalkDirectory(Top(), target));
        int yields = 0;
        // With 0 the whole list is expected. For other values the end is found as in the yield
        // test: the mark plus the file after it.
        qsizetype end = all.size();
        for (qsizetype i = 0; i < all.size() && stopAtYield != 0; ++i) {
            if (all[i] == YieldMark && ++yields == stopAtYield) {
                end = i + 2;
                break;
            }
        }
        EXPECT_EQ(target.events, all.mid(0, end)) << "stop at yield " << stopAtYield;
        // Each file must carry its own content's digest, which shows a read-ahead result never
        // lands on another path.
        for (qsizetype i = 0; i < target.files.size(); ++i)
            EXPECT_EQ(target.md5s[i], md5Of.value(target.files[i])) << target.files[i].toStdString();
        EXPECT_EQ(entries("/proc/self/task"), threads);
        EXPECT_EQ(entries("/proc/self/fd"), descriptors);
    }
}

TEST_F(DirectoryWalk, EachFolderOnceAndNoLinkAboveTheStart)
{
    // Seen from top, every link leads to top or sub, both already walked, so no link adds a row
    // and each folder is listed once.
    Folder("sub");
    File("a.txt");
    File("sub/b.txt");
    Link("..", "sub/up");
    Link(".", "sub/self");
    Link(".", "loop");
    Link("sub", "side");
    Link(Raw("").constData(), "sub/absolute");
    EXPECT_EQ(Sorted(Walked(Top())), Sorted({At("a.txt"), At("sub/b.txt")}));

    // From sub, "up" leads above the start: a row says it is not followed.
    RecordingTarget target;
    target.kinds = SetOf(DigestKind::MD5);
    // Seen from sub, top lies above the start. Up and absolute both lead there and get rows with
    // the reason and "*" for the digest, while self leads to sub itself and gets none.
    ASSERT_TRUE(WalkDirectory(At("sub"), target));
    ASSERT_EQ(Sorted(target.files), Sorted({At("sub/absolute"), At("sub/b.txt"), At("sub/up")}));
    for (const char* link : {"sub/up", "sub/absolute"}) {
        const qsizetype row = target.files.indexOf(At(link));
        EXPECT_EQ(target.errors[row], "Not followed: a link to a folder above the starting folder") << link;
        EXPECT_EQ(target.md5s[row], "*") << link;
    }
}

TEST_F(DirectoryWalk, FoldersLinkingToEachOtherAreEachListedOnce)
{
    // Eight folders, each with one file and a link to every other.
    for (int i = 0; i < 8; ++i) {
        Folder(QByteArray("d") + QByteArray::number(i));
        File(QByteArray("d") + QByteArray::number(i) + "/f");
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (i != j)
                Link("../d" + QByteArray::number(j), "d" + QByteArray::number(i) + "/to" + QByteArray::number(j));
        }
    }
    // Every link leads to a folder reached anyway, so exactly eight files come out. The pattern
    // accepts each folder's f through either d<i> or to<i>, but only once.
    const QStringList walked = Walked(Top());
    EXPECT_EQ(walked.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(walked.filter(QRegularExpression(QStringLiteral("/(d|to)%1/f$").arg(i))).size(), 1) << i;
}

TEST_F(DirectoryWalk, PathsOfAnyLengthAreWalkedAndRead)
{
    File("a.txt");
    Folder("deep");
    // 21 nested names of 250 characters, each level with an empty file "f":
    // the deeper levels lie beyond the longest path the system takes in one call.
    const QByteArray longName(250, 'n');
    // Built one level at a time through descriptors and openat, because the full path soon
    // outgrows a single call; the O_PATH descriptors serve only as anchors.
    int level = ::open(Raw("deep").constData(), O_PATH | O_DIRECTORY);
    // Stops early if a level cannot be opened, and the ASSERT after the loop then fails.
    for (int depth = 0; depth < 21 && level >= 0; ++depth) {
        ::close(::openat(level, "f", O_WRONLY | O_CREAT, 0600));
        ::mkdirat(level, longName.constData(), 0700);
        const int next = ::openat(level, longName.constData(), O_PATH | O_DIRECTORY);
        ::close(level);
        level = next;
    }
    ASSERT_GE(level, 0);
    ::close(level);

    RecordingTarget target;
    target.kinds = SetOf(DigestKind::MD5);
    ASSERT_TRUE(WalkDirectory(Top(), target));
    // Expects a.txt plus an f in deep and in each of the 20 long-named levels below it, 1 + 21;
    // the innermost folder is left empty.
    EXPECT_EQ(target.files.size(), 22);
    // Twenty names of 250 characters, each with its slash, make the deepest path longer than 5,000
    // characters.
    EXPECT_GT(std::ranges::max(target.files, {}, &QString::size).size(), 5000);
    for (int i = 0; i < target.files.size(); ++i) {
        if (target.files[i].endsWith("/f")) {
            EXPECT_EQ(target.md5s[i], "D41D8CD98F00B204E9800998ECF8427E") << target.files[i].size();
        }
        EXPECT_EQ(target.errors[i], "") << target.files[i].size();
        // The path handed over must itself still reach the file, however long it is.
        EXPECT_TRUE(mod_Main::IsFile(target.files[i])) << target.files[i].size();
    }
}

TEST_F(DirectoryWalk, DepthIsNotBoundByOpenDescriptors)
{
    // 1,500 levels of "d", a file at the top, halfway and at the bottom; the
    // walk must reach them all while this process may hold only 64 descriptors.
    QByteArray relative = "d";
    Folder(relative);
    File("top.txt");
    QStringList expected {At("top.txt")};
    // Besides top.txt, files sit only at depths 750 and 1500, so three paths are expected.
    for (int depth = 2; depth <= 1500; ++depth) {
        relative += "/d";
        Folder(relative);
        if (depth == 750 || depth == 1500) {
            File(relative + "/f");
            expected << At(QString::fromLatin1(relative + "/f"));
        }
    }
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Only the soft limit is lowered so it can be raised back. It is restored right after the walk
    // and before any check, so a failed check does not leave it low.
    rlimit few = saved;
    few.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    const QStringList walked = Walked(Top());
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(Sorted(walked), Sorted(expected));
}

// Root lists any folder: the walk then runs as "nobody", for whom mode 000 locks it.
TEST_F(DirectoryWalk, LockedFolderGetsARowWithTheReason)
{
    File("a.txt");
    Folder("locked");
    File("locked/secret");
    ASSERT_EQ(::chmod(Raw("locked").constData(), 0), 0);
    const uid_t nobody = 65534; // and its group, nogroup
    const bool asRoot = ::geteuid() == 0;
    QByteArray folder = Raw("");
    std::vector<std::pair<QByteArray, mode_t>> opened; // folders on the way made passable for nobody
    // As root, each folder from top up to, but not including, / gets read and execute for others,
    // and its old mode is kept for restoring. The left(max(lastIndexOf('/'), 1)) step turns a
    // one-level path such as /a into /, which ends the loop.
    for (; asRoot && folder != "/"; folder = folder.left(std::max<qsizetype>(folder.lastIndexOf('/'), 1))) {
        struct stat facts {};
        ASSERT_EQ(::stat(folder.constData(), &facts), 0);
        opened.emplace_back(folder, facts.st_mode & 07777);
        ::chmod(folder.constData(), (facts.st_mode & 07777) | 0005);
    }
    // Group first, then user, because once the effective user is nobody it may no longer change
    // its group.
    ASSERT_TRUE(!asRoot || (::setegid(nobody) == 0 && ::seteuid(nobody) == 0));
    RecordingTarget target;
    const bool walked = WalkDirectory(Top(), target);
    // Tried with the walk's own rights, to confirm the folder really could not be listed.
    const int locked = ::open(Raw("locked").constData(), O_RDONLY | O_DIRECTORY);
    // Back to root in reverse order, user first, since only root may set the group back.
    ASSERT_TRUE(!asRoot || (::seteuid(0) == 0 && ::setegid(0) == 0));
    for (const auto& [path, mode] : opened)
        ::chmod(path.constData(), mode);
    ::chmod(Raw("locked").constData(), 0700);
    ASSERT_LT(locked, 0) << "the folder could be listed";
    // Expects two rows, a.txt and locked: the locked folder gets a row with the error text instead
    // of being skipped, and the walk still succeeds.
    ASSERT_EQ(target.errors.size(), 2) << target.errors.join(", ").toStdString();
    EXPECT_TRUE(walked);
    EXPECT_EQ(Sorted(target.files), Sorted({At("a.txt"), At("locked")}));
    EXPECT_EQ(target.errors[target.files.indexOf(At("locked"))], "Permission denied");
}

TEST_F(DirectoryWalk, StartThatCannotBeListed)
{
    File("a.txt");
    ASSERT_EQ(::mkfifo(Raw("fifo").constData(), 0600), 0);
    // A missing path, a plain file, a FIFO and an empty string are each refused with false and no
    // event.
    for (const QString& start : {At("missing"), At("a.txt"), At("fifo"), QString()}) {
        RecordingTarget target;
        EXPECT_FALSE(WalkDirectory(start, target)) << start.toStdString();
        EXPECT_TRUE(target.events.isEmpty());
    }
}

TEST_F(DirectoryWalk, OtherEntriesAreHandedOverUnopened)
{
    File("a.txt");
    ASSERT_EQ(::mkfifo(Raw("fifo").constData(), 0600), 0);
    Link("missing", "dangling");
    Link("a.txt", "to-file");
    Link("fifo", "to-fifo");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = Raw("socket");
    // The path must fit in sun_path with room for the ending zero, which the zeroed address
    // already holds.
    ASSERT_LT(size_t(socketPath.size()), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    // The FIFO, the socket, a dangling link and links to a file or a FIFO all become rows, just
    // like a plain file.
    EXPECT_EQ(Sorted(Walked(Top())), Sorted({At("a.txt"), At("fifo"), At("dangling"), At("to-file"), At("to-fifo"),
                                             At("socket")}));
    ::close(sock);
}

TEST_F(DirectoryWalk, AwkwardNamesReachPathsThatOpen)
{
    const QByteArray names[] = {
        "with space.txt", "quote\"d 'name'", "new\nline", "caf\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87.txt",
        "\xf0\x9f\x98\x80", "latin1-caf\xe9", "stray\xff\xfe", "-leading-dash", "back\\slash",
    };
    Folder("dir with space");
    Folder("\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9");
    Folder("bad\xe9");
    QByteArrayList expected;
    // Each of the 40 files gets a different size, 1 to 40 bytes, so the size read back through the
    // walked path shows it reached that very file.
    int size = 1;
    for (const QByteArray& folder : {QByteArray(), QByteArray("dir with space/"),
                                     QByteArray("\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9/"), QByteArray("bad\xe9/")}) {
        for (const QByteArray& name : names) {
            File(folder + name, QByteArray(size++, 'x'));
            expected << Raw(folder + name);
        }
    }
    const QStringList walked = Walked(Top());
    QByteArrayList reached;
    for (const QString& path : walked) {
        // The walked QString is turned back into raw bytes; names that are not UTF-8 must come
        // back byte for byte for stat to find them.
        const QByteArray raw = platform::EncodePath(path);
        reached << raw;
        struct stat st {};
        ASSERT_EQ(::stat(raw.constData(), &st), 0);
        EXPECT_EQ(mod_Main::GetFileSize(path), st.st_size) << raw.toStdString();
    }
    std::ranges::sort(expected);
    std::ranges::sort(reached);
    // The byte lists match only if every file was walked exactly once and no name was changed on
    // the way.
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(walked.contains(At(QStringLiteral("中文.txt"))));
    EXPECT_TRUE(walked.contains(At("dir with space/new\nline")));
}

} // namespace
