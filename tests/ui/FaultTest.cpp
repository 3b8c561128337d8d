#include "TestSupport.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/posix/DesktopFiles.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/posix/PathCodec.h"
#include "desktop/DesktopEntries.h"
#include "settings/Settings.h"
#include "settings/mod_Config.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Faults from outside while the program works: files and folders that change
// under it, odd names and shapes of trees, a full disk, bad settings. Each case
// must leave the window working, the rows listed before it as they were, and
// every file that existed before it whole.

namespace {

QString Md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Runs the action on a second thread as soon as this process holds the file
// open, that is while the run is hashing it. True when it ran so.
class WhileOpen {
public:
    WhileOpen(const QString& path, std::function<void()> action)
        : m_target(platform::EncodePath(path)), m_thread([this, action = std::move(action)] { Watch(action); })
    {
    }
    ~WhileOpen()
    {
        m_stop = true;
        m_thread.join();
    }
    bool Finish()
    {
        m_stop = true;
        m_thread.join();
        m_thread = std::thread([] {});
        return m_ran;
    }

private:
    void Watch(const std::function<void()>& action)
    {
        while (!m_stop) {
            if (IsOpen()) {
                action();
                m_ran = true;
                return;
            }
            std::this_thread::yield();
        }
    }
    bool IsOpen() const
    {
        DIR* listing = ::opendir("/proc/self/fd");
        bool open = false;
        while (const dirent* entry = listing ? ::readdir(listing) : nullptr) {
            char target[4096];
            const QByteArray link = QByteArray("/proc/self/fd/") + entry->d_name;
            const ssize_t length = ::readlink(link.constData(), target, sizeof(target));
            open = open || (length > 0 && QByteArray(target, length) == m_target);
        }
        if (listing)
            ::closedir(listing);
        return open;
    }

    QByteArray m_target;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_ran = false;
    std::thread m_thread;
};

// Writes past the given size fail with EFBIG, as on a full disk, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved {};
    void (*m_handler)(int);
};

// Public: the cases below are functions of their own.
class FaultTest : public testing::Test {
public:
    void SetUp() override
    {
        ResetOptions();
        Settings.ShowFullPath = true;
        RunState = {};
        window.InitSet();
        platform::SetDialogAnswerers({[this](const platform::FileDialogRequest&) {
                                          return platform::FileDialogResult {{chosen}, 1};
                                      },
                                      {},
                                      {}});
        platform::SetMessageAnswerer([this](const platform::ShownMessage& message) {
            messages << message.text;
            return QMessageBox::Ok;
        });
        // What exists before every case: a listed file, a hash file, a CSV
        // export, the settings, the user's file associations and a desktop entry.
        ASSERT_TRUE(QDir().mkpath(dir.Path("config")));
        for (const char* name : {"witness.bin", "old.hash", "old.csv", "Set.ini", "config/mimeapps.list", "app.desktop"})
            witnesses[dir.Write(name, PatternBytes(4096 + qsizetype(std::strlen(name))))] = {};
        for (auto& [path, bytes] : witnesses)
            bytes = ReadAll(path);
        window.AddHash_File(dir.Path("witness.bin"));
    }
    void TearDown() override
    {
        // rm copes with paths past the system's limit; the folder's own cleanup does not.
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.Path({})});
        platform::SetDialogAnswerers({});
        platform::SetMessageAnswerer(nullptr);
        RunState = {};
    }

    HashListModel& Model() const { return window.lvMain().Model(); }
    QStringList Row(int row) const
    {
        QStringList cells {Model().ItemTag(row), Model().ItemText(row)};
        for (int subItem = 1; subItem < Model().ColumnCount(); ++subItem)
            cells << Model().SubItem(row, subItem);
        return cells;
    }
    QList<QStringList> Rows() const
    {
        QList<QStringList> rows;
        for (int row = 1; row <= Model().ItemCount(); ++row)
            rows << Row(row);
        return rows;
    }
    // The MD5 cell of the row listing the path; "<no row>" when none does.
    QString Md5Cell(const QString& path) const
    {
        const int row = HashList::FindRowByPath(Model(), path);
        return row == 0 ? QStringLiteral("<no row>") : Model().SubItem(row, 1);
    }
    QString ResultCell(const QString& path) const
    {
        const int row = HashList::FindRowByPath(Model(), path);
        return row == 0 ? QStringLiteral("<no row>") : Model().SubItem(row, Model().ColumnCount() - 1);
    }
    // A run over the file or folder, as the command line starts one.
    void Run(const QString& path)
    {
        window.SetExeStatus(true, false);
        window.AddHash(path);
        window.SetExeStatus(false, false);
    }
    // A folder of the case's own.
    QString Folder(const QString& name) const
    {
        const QString path = dir.Path(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    QString Write(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
        return path;
    }
    // A file of the size holding no data blocks: large to hash, cheap to make.
    QString Sparse(const QString& path, qint64 size) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return path;
    }

    frm_Main window;
    TempDir dir;
    PrivateHome home {dir};
    QString chosen;
    QStringList messages;
    std::map<QString, QByteArray> witnesses;
};

struct FaultCase {
    const char* name;
    std::function<void(FaultTest&)> run;
};

constexpr qint64 LargeFile = qint64(256) << 20;

void DeletedWhileHashed(FaultTest& t)
{
    const QString path = t.Sparse(t.Folder("hashed") + "/deleted.bin", LargeFile);
    WhileOpen remove(path, [&] { QFile::remove(path); });
    t.Run(path);
    EXPECT_TRUE(remove.Finish()) << "removed while open";
    // Removing the file changes its change time: what was read is no longer the file.
    EXPECT_EQ(t.Md5Cell(path), "*");
    EXPECT_EQ(t.ResultCell(path), "File changed while being read");
}

void TruncatedWhileHashed(FaultTest& t)
{
    const QString path = t.Sparse(t.Folder("hashed") + "/truncated.bin", LargeFile);
    WhileOpen truncate(path, [&] { ::truncate(platform::EncodePath(path).constData(), 0); });
    t.Run(path);
    EXPECT_TRUE(truncate.Finish());
    EXPECT_EQ(t.Md5Cell(path), "*") << "a digest of part of the old contents is no digest of the file";
}

void RewrittenInPlaceWhileHashed(FaultTest& t)
{
    const QString path = t.Sparse(t.Folder("hashed") + "/rewritten.bin", LargeFile);
    WhileOpen rewrite(path, [&] {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.write(QByteArray(1 << 20, 'r')); // the same length, other bytes at the start
    });
    t.Run(path);
    EXPECT_TRUE(rewrite.Finish());
    EXPECT_EQ(t.Md5Cell(path), "*") << "no digest of contents that never existed";
    EXPECT_EQ(t.ResultCell(path), "File changed while being read");
}

void GrownWhileHashed(FaultTest& t)
{
    const QString path = t.Sparse(t.Folder("hashed") + "/grown.bin", LargeFile);
    WhileOpen grow(path, [&] {
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write(QByteArray(1 << 20, 'g'));
    });
    t.Run(path);
    EXPECT_TRUE(grow.Finish());
    EXPECT_NE(t.Md5Cell(path), "<no row>");
}

void FolderRemovedDuringTheWalk(FaultTest& t)
{
    const QString top = t.Folder("walk");
    for (const char* name : {"a", "b", "c"}) {
        t.Folder(QStringLiteral("walk/") + name);
        for (const char* file : {"1", "2"})
            t.Write(top + "/" + name + "/" + file, name);
    }
    // At the first yield, every folder not entered yet goes.
    QTimer::singleShot(0, [&] {
        for (const char* name : {"a", "b", "c"}) {
            if (HashList::FindRowByPath(t.Model(), top + "/" + name + "/1") == 0
                && HashList::FindRowByPath(t.Model(), top + "/" + name + "/2") == 0)
                QDir(top + "/" + name).removeRecursively();
        }
    });
    const int before = t.Model().ItemCount();
    t.Run(top);
    EXPECT_GE(t.Model().ItemCount(), before + 2) << "the folder entered first is listed whole";
}

void FileReplacedByAFolder(FaultTest& t)
{
    const QString top = t.Folder("replaced");
    for (const char* name : {"a", "b", "c", "d"})
        t.Write(top + "/" + name, name);
    // At the first yield, the files not listed yet become folders. The run may
    // have read some of them ahead already: such a row holds the digest of what
    // was read; any other is listed as failed, never with a digest of nothing.
    std::vector<QString> replaced;
    QTimer::singleShot(0, [&] {
        for (const char* name : {"a", "b", "c", "d"}) {
            const QString path = top + "/" + name;
            if (HashList::FindRowByPath(t.Model(), path) == 0 && QFile::remove(path) && QDir().mkdir(path))
                replaced.push_back(name);
        }
    });
    t.Run(top);
    EXPECT_GE(replaced.size(), 3u);
    for (const QString& name : replaced) {
        const QString cell = t.Md5Cell(top + "/" + name);
        EXPECT_TRUE(cell == "*" || cell == Md5Of(name.toLatin1())) << qPrintable(name) << ": " << qPrintable(cell);
    }
}

void NameNotUtf8(FaultTest& t)
{
    const QString top = t.Folder("names");
    const QByteArray raw = platform::EncodePath(top) + "/caf\xe9-\xff\xfe.txt";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    t.Run(top);
    const QString path = platform::DecodePath(raw);
    EXPECT_EQ(platform::EncodePath(path), raw);
    EXPECT_EQ(t.Md5Cell(path), Md5Of("abc"));
}

// A file "f.bin" below nested folders with names of the given lengths.
QString DeepFile(FaultTest& t, const QString& top, const QList<int>& nameLengths)
{
    QByteArray folder = platform::EncodePath(top);
    for (const int length : nameLengths)
        folder += "/" + QByteArray(length, 'n');
    EXPECT_TRUE(QDir().mkpath(platform::DecodePath(folder)));
    return t.Write(platform::DecodePath(folder + "/f.bin"), "deep");
}

void PathOf4000Bytes(FaultTest& t)
{
    const QString top = t.Folder("long");
    QList<int> lengths;
    for (qsizetype left = 4000 - platform::EncodePath(top).size() - 6; left > 1; left -= lengths.last() + 1)
        lengths << int(std::min<qsizetype>(200, left - 1));
    const QString file = DeepFile(t, top, lengths);
    ASSERT_GE(platform::EncodePath(file).size(), 3999);
    t.Run(top);
    EXPECT_EQ(t.Md5Cell(file), Md5Of("deep"));
}

void Folder1500LevelsDeep(FaultTest& t)
{
    const QString top = t.Folder("deep");
    const QString file = DeepFile(t, top, QList<int>(1500, 1));
    t.Run(top);
    EXPECT_EQ(t.Md5Cell(file), Md5Of("deep"));
}

void FolderOf200000Entries(FaultTest& t)
{
    const QByteArray top = platform::EncodePath(t.Folder("wide"));
    for (int n = 0; n < 200000; ++n)
        ::close(::open(top + "/f" + QByteArray::number(n), O_WRONLY | O_CREAT, 0600));
    // Every entry is listed and weighed against the pattern; a few are hashed.
    Settings.CalcFilter = true;
    Settings.FilterType = QStringLiteral("*/f1999#9;*/f77777");
    QElapsedTimer timer;
    timer.start();
    t.Run(platform::DecodePath(top));
    const qint64 seconds = timer.elapsed() / 1000;
    Settings.CalcFilter = false;
    EXPECT_LT(seconds, 60);
    EXPECT_EQ(t.Md5Cell(platform::DecodePath(top + "/f199999")), Md5Of(""));
    EXPECT_EQ(t.Md5Cell(platform::DecodePath(top + "/f77777")), Md5Of(""));
    EXPECT_EQ(t.Md5Cell(platform::DecodePath(top + "/f5")), "<no row>");
}

void DiskFullWhileSaving(FaultTest& t)
{
    // No room at all, and room for the first few bytes of each new file.
    for (const rlim_t room : {0, 100}) {
        SCOPED_TRACE(room);
        t.messages.clear();
        {
            const FileSizeLimit full(room);
            t.chosen = t.dir.Path("old.hash");
            t.window.SetMenuStatus();
            t.window.Menus().mnuSaveHash->trigger();
            t.chosen = t.dir.Path("old.csv");
            t.window.Menus().mnuSaveList->trigger();
            EXPECT_FALSE(mod_Config::SaveSettingsTo(t.dir.Path("Set.ini"), {}, {}));
            EXPECT_FALSE(DesktopEntries::SetDefaultApplication());
            EXPECT_FALSE(platform::WriteGeneratedFile(t.dir.Path("app.desktop"), PatternBytes(1000), false));
        }
        EXPECT_EQ(t.messages, QStringList(2, "Operation Failure\nFile too large"));
        QStringList left = QDir(t.dir.Path({})).entryList(QDir::Files, QDir::Name);
        left.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("probe-")); });
        EXPECT_EQ(left, QStringList({"Set.ini", "app.desktop", "old.csv", "old.hash", "witness.bin"}))
            << "no temporary file is left";
    }
}

void SettingsOf10MiBGarbage(FaultTest& t)
{
    // Random bytes, with the characters the reader looks for made common.
    std::mt19937 random(10);
    const char common[] = "[]=;\r\n \"";
    QByteArray garbage(10 << 20, '\0');
    for (char& byte : garbage) {
        const unsigned value = random();
        byte = value % 4 == 0 ? common[(value >> 8) % (sizeof(common) - 1)] : char(value >> 16);
    }
    const QString path = t.Write(t.Folder("garbage") + "/Set.ini", garbage);
    // The window's placement and font read from it must not reach later tests.
    const WindowPlacementRecord placement = WindowPlacement;
    const FontSettingsRecord font = FontSettings;
    QElapsedTimer timer;
    timer.start();
    mod_Config::LoadSettingsFrom(path, QSizeF(19200, 14400));
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_TRUE(Settings.CalcType == 0 || Settings.CalcType == 1);
    {
        // A window started with these options works.
        frm_Main started;
        started.InitSet();
        started.AddHash_File(t.dir.Path("witness.bin"));
        EXPECT_EQ(started.lvMain().Model().ItemCount(), 1);
    }
    // Saving over it keeps what it could not read and reads back.
    ResetOptions();
    Settings.CalcFilter = true;
    Settings.FilterType = QStringLiteral("*.saved");
    ASSERT_TRUE(mod_Config::SaveSettingsTo(path, {}, {}));
    ResetOptions();
    mod_Config::LoadSettingsFrom(path, QSizeF(19200, 14400));
    EXPECT_EQ(Settings.FilterType, "*.saved");
    ResetOptions();
    Settings.ShowFullPath = true;
    WindowPlacement = placement;
    FontSettings = font;
}

TEST_F(FaultTest, EachFaultLeavesTheProgramTheListAndTheFilesWhole)
{
    const FaultCase cases[] = {
        {"a file deleted while it is hashed", DeletedWhileHashed},
        {"a file truncated while it is hashed", TruncatedWhileHashed},
        {"a file rewritten in place while it is hashed", RewrittenInPlaceWhileHashed},
        {"a file grown while it is hashed", GrownWhileHashed},
        {"a folder removed during the walk", FolderRemovedDuringTheWalk},
        {"a file replaced by a folder between listing and hashing", FileReplacedByAFolder},
        {"a name that is not UTF-8", NameNotUtf8},
        {"a path of 4,000 bytes", PathOf4000Bytes},
        {"a folder 1,500 levels deep", Folder1500LevelsDeep},
        {"a folder of 200,000 entries", FolderOf200000Entries},
        {"a full disk while saving the hash file, the CSV and the settings", DiskFullWhileSaving},
        {"settings of 10 MiB of garbage", SettingsOf10MiBGarbage},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault.name);
        const QList<QStringList> before = Rows();
        fault.run(*this);
        EXPECT_EQ(Rows().mid(0, before.size()), before) << "the rows listed before";
        for (const auto& [path, bytes] : witnesses)
            EXPECT_EQ(ReadAll(path), bytes) << path.toStdString();
        // Still working: a file added now is listed with its digest.
        const QString probe = dir.Write(QStringLiteral("probe-%1").arg(Model().ItemCount()), "abc");
        window.AddHash_File(probe);
        EXPECT_EQ(Md5Cell(probe), Md5Of("abc"));
        EXPECT_FALSE(RunState.Running);
    }
}

TEST_F(FaultTest, UnwritableProgramFolderSendsTheSettingsToTheConfigurationFolder)
{
    const QString program = Folder("program");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    if (QFileInfo(program).isWritable()) {
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user can write into any folder";
    }
    const QString path = mod_Config::SettingsFilePathFor(program);
    EXPECT_EQ(path, dir.Path("config/Tallyfern/Set.ini"));
    EXPECT_TRUE(mod_Config::SaveSettingsTo(path, {}, {}));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_FALSE(QFile::exists(program + "/Set.ini"));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
