#include "list/DirectoryWalk.h"

#include "list/RunState.h"
#include "list/WalkPattern.h"
#include "platform/PathCodec.h"
#include "settings/Settings.h"

#include <QStringList>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

// The folders from the walk's start down to the one being listed.
using FolderChain = std::vector<FolderId>;

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};
using Listing = std::unique_ptr<DIR, CloseListing>;

// One entry of a folder as the system listed it.
struct Entry {
    QByteArray name;
    bool folder = false;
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

// The folder's entries in the order the system lists them, or nothing when it
// cannot be listed or is already on the chain. The listing is closed before
// the walk goes down, so a deep tree holds no descriptor per level and its
// depth is bounded only by the length of its paths.
std::optional<std::vector<Entry>> ReadListing(const QString& path, const FolderChain& chain, FolderId& id)
{
    const Listing listing(::opendir(platform::EncodePath(path).constData()));
    if (!listing)
        return std::nullopt;
    const int folderFd = ::dirfd(listing.get());
    struct stat facts {};
    if (::fstat(folderFd, &facts) != 0)
        return std::nullopt;
    id = {facts.st_dev, facts.st_ino};
    if (std::ranges::find(chain, id) != chain.end())
        return std::nullopt;
    std::vector<Entry> entries;
    while (const dirent* entry = ::readdir(listing.get()))
        entries.push_back({QByteArray(entry->d_name), IsFolder(folderFd, *entry)});
    return entries;
}

bool IsAccepted(const QString& fullPath)
{
    if (!Settings.CalcFilter)
        return true;
    const QStringList patterns = Settings.FilterType.split(u';');
    return std::ranges::any_of(patterns, [&](const QString& pattern) { return WalkPatternMatches(fullPath, pattern); });
}

bool Walk(const QString& path, WalkTarget& target, FolderChain& chain);

void VisitEntry(const QString& prefix, const Entry& entry, bool firstEntry, WalkTarget& target, FolderChain& chain)
{
    if (entry.name == "." || entry.name == "..")
        return;
    const QString fullPath = prefix + u'/' + platform::DecodePath(entry.name);
    if (entry.folder) {
        const bool removed = !Settings.RemoveDir.isEmpty() && fullPath == Settings.RemoveDir;
        if (Settings.CalcType == 0 && !removed)
            Walk(fullPath, target, chain);
        return;
    }
    // A stop requested before this point has already ended the listing after
    // the previous entry, so only the yield remains to do here.
    if (!firstEntry)
        target.Yield();
    if (IsAccepted(fullPath))
        target.AddHash_File(fullPath);
}

bool Walk(const QString& path, WalkTarget& target, FolderChain& chain)
{
    if (RunState.StopRequested)
        return false;
    FolderId id {};
    const std::optional<std::vector<Entry>> entries = ReadListing(path, chain, id);
    if (!entries)
        return false;
    chain.push_back(id);

    // Joining below the root "/" (or a path given with a final "/") must not double the "/".
    QString prefix = path;
    while (prefix.endsWith(u'/'))
        prefix.chop(1);
    bool firstEntry = true;
    for (const Entry& entry : *entries) {
        VisitEntry(prefix, entry, firstEntry, target, chain);
        firstEntry = false;
        if (RunState.StopRequested)
            break;
    }
    chain.pop_back();
    return true;
}

} // namespace

bool WalkDirectory(const QString& path, WalkTarget& target)
{
    FolderChain chain;
    return Walk(path, target, chain);
}
