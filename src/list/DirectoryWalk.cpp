#include "list/DirectoryWalk.h"

#include "list/CalcRun.h"
#include "list/ReadAhead.h"
#include "list/RunState.h"
#include "list/WalkPattern.h"
#include "platform/PathCodec.h"
#include "settings/Settings.h"

#include <QStringList>
#include <algorithm>
#include <dirent.h>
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

// The walk's file entries one at a time, depth-first and pre-order: a folder met
// in a listing is listed completely before that listing goes on. Each listing
// is read whole and closed before the walk goes down, so a deep tree holds no
// descriptor per level and its depth is bounded only by the length of its paths.
class WalkCursor {
public:
    WalkCursor(const QString& start, WalkOptions options) : m_options(std::move(options)) { Enter(start); }

    bool Opened() const { return !m_levels.empty(); }

    std::optional<ReadAhead::Item> Next()
    {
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
                return ReadAhead::Item{fullPath, m_options.Accepts(fullPath), first};
            const bool removed = !m_options.removedFolder.isEmpty() && fullPath == m_options.removedFolder;
            if (m_options.subfolders && !removed)
                Enter(fullPath);
        }
        return std::nullopt;
    }

private:
    struct Level {
        std::vector<Entry> entries;
        std::size_t next = 0;
        FolderId id;
        QString prefix; // the folder's path without a final "/"
        bool first = true;
    };

    // Starts listing a folder, unless it cannot be listed or is already on the way down.
    void Enter(const QString& path)
    {
        Listing listing(::opendir(platform::EncodePath(path).constData()));
        if (!listing)
            return;
        struct stat facts {};
        if (::fstat(::dirfd(listing.get()), &facts) != 0)
            return;
        const FolderId id{facts.st_dev, facts.st_ino};
        if (std::ranges::any_of(m_levels, [&](const Level& level) { return level.id == id; }))
            return;
        // Joining below the root "/" (or a path given with a final "/") must not double the "/".
        QString prefix = path;
        while (prefix.endsWith(u'/'))
            prefix.chop(1);
        std::vector<Entry> entries;
        while (const dirent* entry = ::readdir(listing.get()))
            entries.push_back({QByteArray(entry->d_name), IsFolder(::dirfd(listing.get()), *entry)});
        m_levels.push_back({std::move(entries), 0, id, prefix});
    }

    const WalkOptions m_options;
    std::vector<Level> m_levels;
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
