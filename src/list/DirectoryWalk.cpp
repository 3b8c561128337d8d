#include "list/DirectoryWalk.h"

#include "list/CalcRun.h"
#include "list/ReadAhead.h"
#include "list/RunState.h"
#include "list/WalkPattern.h"
#include "platform/posix/ErrorText.h"
#include "platform/posix/PathAt.h"
#include "platform/posix/PathCodec.h"
#include "settings/Settings.h"

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unordered_set>
#include <utility>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};
using Listing = std::unique_ptr<DIR, CloseListing>;

// One entry of a folder as the system listed it.
struct Entry {
    QByteArray name;
    bool folder = false;
};

// The walk's settings, taken once on the window's thread: the listing runs on
// a worker thread.
struct WalkOptions {
    bool subfolders = true;
    bool filter = false;
    QStringList patterns;
    QString removedFolder;

    static WalkOptions FromSettings()
    {
        return {Settings.CalcType == 0, Settings.CalcFilter, Settings.FilterType.split(u';'), Settings.RemoveDir};
    }

    bool Accepts(const QString& fullPath) const
    {
        return !filter || std::ranges::any_of(patterns, [&](const QString& p) { return WalkPatternMatches(fullPath, p); });
    }
};

// A folder, or a symbolic link that leads to one. Anything else, a dangling
// link included, is treated as a file.
bool IsFolder(int folderFd, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat facts {};
    return ::fstatat(folderFd, entry.d_name, &facts, 0) == 0 && S_ISDIR(facts.st_mode);
}

// Why a folder met on the walk is not listed.
const QString AboveTheStart = QStringLiteral("Not followed: a link to a folder above the starting folder");

// The walk's entries one at a time, depth-first and pre-order: a folder met in
// a listing is listed completely before that listing goes on. Each listing is
// read whole and closed before the walk goes down, so a deep tree holds no
// descriptor per level; folders are opened relative to descriptors (PathAt),
// so no length of path stops the walk. Each folder is listed once, whatever
// links lead to it again; a folder that cannot be listed, and a link to a
// folder above the start, come back as an entry that says why.
class WalkCursor {
public:
    WalkCursor(const QString& start, WalkOptions options) : m_options(std::move(options))
    {
        const int fd = OpenFolder(start);
        if (fd < 0) {
            // Only folders are walked; one that is there and does not open gets a row.
            if (errno != ENOENT && errno != ENOTDIR && !start.isEmpty())
                m_pending = ReadAhead::Item{start, false, true, platform::ErrorText(errno)};
            return;
        }
        NoteAncestors(fd);
        if (const QString failure = List(fd, start); !failure.isEmpty())
            m_pending = ReadAhead::Item{start, false, true, failure};
    }

    bool Opened() const { return !m_levels.empty() || m_pending; }

    std::optional<ReadAhead::Item> Next()
    {
        if (m_pending)
            return std::exchange(m_pending, std::nullopt);
        while (!m_levels.empty()) {
            Level& level = m_levels.back();
            if (level.next == level.entries.size()) {
                m_levels.pop_back();
                continue;
            }
            const bool first = level.next == 0;
            const Entry entry = level.entries[level.next++];
            if (entry.name == "." || entry.name == "..")
                continue;
            const QString fullPath = level.prefix + u'/' + platform::DecodePath(entry.name);
            if (!entry.folder)
                return ReadAhead::Item{.path = fullPath, .read = m_options.Accepts(fullPath), .listingStart = first};
            const bool removed = !m_options.removedFolder.isEmpty() && fullPath == m_options.removedFolder;
            if (!m_options.subfolders || removed)
                continue;
            if (const QString failure = Enter(fullPath); !failure.isEmpty())
                return ReadAhead::Item{fullPath, false, first, failure};
        }
        return std::nullopt;
    }

private:
    struct Level {
        std::vector<Entry> entries;
        std::size_t next = 0;
        QString prefix; // the folder's path without a final "/"
    };

    static int OpenFolder(const QString& path)
    {
        const platform::PathAt at(platform::EncodePath(path));
        return at.Reached() ? ::openat(at.Dir(), at.Name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    }

    static std::optional<FolderId> IdOf(int fd)
    {
        struct stat facts {};
        if (::fstat(fd, &facts) != 0)
            return std::nullopt;
        return FolderId{facts.st_dev, facts.st_ino};
    }

    // The folders above the start, up to the root.
    void NoteAncestors(int start)
    {
        int folder = ::openat(start, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        std::optional<FolderId> below = IdOf(start);
        while (folder >= 0) {
            const std::optional<FolderId> id = IdOf(folder);
            if (!id || id == below)
                break;
            m_above.push_back(*id);
            below = id;
            const int up = ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = up;
        }
        if (folder >= 0)
            ::close(folder);
    }

    // Lists a folder met on the walk; the reason when it is not listed and must say so.
    QString Enter(const QString& path)
    {
        const int fd = OpenFolder(path);
        if (fd < 0)
            return platform::ErrorText(errno);
        const std::optional<FolderId> id = IdOf(fd);
        if (id && std::ranges::find(m_above, *id) != m_above.end()) {
            ::close(fd);
            return AboveTheStart;
        }
        return List(fd, path);
    }

    // Reads the folder's listing whole and closes it, unless it was listed before.
    QString List(int fd, const QString& path)
    {
        const std::optional<FolderId> id = IdOf(fd);
        if (id && !m_listed.insert(*id).second) {
            ::close(fd);
            return {};
        }
        Listing listing(::fdopendir(fd));
        if (!listing) {
            const int error = errno;
            ::close(fd);
            return platform::ErrorText(error);
        }
        // Joining below the root "/" (or a path given with a final "/") must not double the "/".
        QString prefix = path;
        while (prefix.endsWith(u'/'))
            prefix.chop(1);
        std::vector<Entry> entries;
        int error = 0;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(listing.get());
            if (!entry) {
                error = errno;
                break;
            }
            entries.push_back({QByteArray(entry->d_name), IsFolder(::dirfd(listing.get()), *entry)});
        }
        // A listing that fails part-way says so, and what it gave is walked.
        const QString failure = error != 0 ? platform::ErrorText(error) : QString();
        m_levels.push_back({std::move(entries), 0, prefix});
        return failure;
    }

    struct FolderIdHash {
        std::size_t operator()(const FolderId& id) const { return std::hash<ino_t>()(id.inode) ^ id.device; }
    };

    const WalkOptions m_options;
    std::vector<Level> m_levels;
    std::vector<FolderId> m_above;
    std::unordered_set<FolderId, FolderIdHash> m_listed;
    std::optional<ReadAhead::Item> m_pending;
};

} // namespace

bool WalkDirectory(const QString& path, RunTarget& target)
{
    if (RunState.StopRequested)
        return false;
    auto cursor = std::make_shared<WalkCursor>(path, WalkOptions::FromSettings());
    if (!cursor->Opened())
        return false;
    CalcRun(target).Walk([cursor] { return cursor->Next(); });
    return true;
}
