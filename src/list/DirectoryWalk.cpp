#include "list/DirectoryWalk.h"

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

// The folders from the walk's start down to the one being listed.
using FolderChain = std::vector<FolderId>;

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};
using Listing = std::unique_ptr<DIR, CloseListing>;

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

bool IsAccepted(const QString& fullPath)
{
    if (!Settings.CalcFilter)
        return true;
    const QStringList patterns = Settings.FilterType.split(u';');
    return std::ranges::any_of(patterns, [&](const QString& pattern) { return WalkPatternMatches(fullPath, pattern); });
}

bool Walk(const QString& path, WalkTarget& target, FolderChain& chain);

void VisitEntry(const QString& prefix, int folderFd, const dirent& entry, bool firstEntry, WalkTarget& target,
                FolderChain& chain)
{
    const QByteArray name(entry.d_name);
    if (name == "." || name == "..")
        return;
    const QString fullPath = prefix + u'/' + platform::DecodePath(name);
    if (IsFolder(folderFd, entry)) {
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
    const Listing listing(::opendir(platform::EncodePath(path).constData()));
    if (!listing)
        return false;
    const int folderFd = ::dirfd(listing.get());
    struct stat facts {};
    if (::fstat(folderFd, &facts) != 0)
        return false;
    const FolderId id {facts.st_dev, facts.st_ino};
    if (std::ranges::find(chain, id) != chain.end())
        return false;
    chain.push_back(id);

    // Joining below the root "/" (or a path given with a final "/") must not double the "/".
    QString prefix = path;
    while (prefix.endsWith(u'/'))
        prefix.chop(1);
    bool firstEntry = true;
    while (const dirent* entry = ::readdir(listing.get())) {
        VisitEntry(prefix, folderFd, *entry, firstEntry, target, chain);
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
