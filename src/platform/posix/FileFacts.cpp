/*
 * Tells what kind of thing a path or an open file is, with its length and times, through stat and
 * statx. A path is looked at through the folder descriptor and final name that PathAt gives.
 * QueryReadableFile gets the type, length and times in one statx, and only afterwards opens the
 * file to learn whether it can be read. FactsOfOpenFile also returns nanosecond write and change
 * times as a ChangeStamp, which ReadableFileTimes leaves out.
 */
#include "platform/posix/FileFacts.h"

#include "platform/posix/PathAt.h"
#include "platform/posix/PathCodec.h"
#include "platform/posix/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileType TypeOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return FileType::Regular;
    return S_ISDIR(mode) ? FileType::Directory : FileType::Other;
}

PathFacts QueryPath(const QString& path)
{
    PathFacts facts;
    struct stat st {};
    if (path.isEmpty()) {
        facts.error = ENOENT;
        return facts;
    }
    const PathAt at(EncodePath(path));
    // Flag 0 follows a final symbolic link, so a link to a file reports that file.
    if (!at.Reached() || ::fstatat(at.Dir(), at.Name(), &st, 0) != 0) {
        facts.error = errno;
        return facts;
    }
    facts.type = TypeOfMode(st.st_mode);
    if (facts.type == FileType::Regular)
        facts.size = st.st_size;
    return facts;
}

std::optional<FileTimes> ReadableFileTimes(const QString& path)
{
    RegularFile file;
    if (!file.Open(path))
        return std::nullopt;
    const std::optional<OpenFileFacts> facts = FactsOfOpenFile(file.Descriptor());
    if (!facts)
        return std::nullopt;
    return facts->times;
}

ReadableFileFacts QueryReadableFile(const QString& path)
{
    ReadableFileFacts facts;
    struct statx stx {};
    const PathAt at(EncodePath(path));
    // Any failure here leaves type Missing and size -1. A missing path and one that cannot be
    // examined therefore look the same.
    if (path.isEmpty() || !at.Reached()
        || ::statx(at.Dir(), at.Name(), 0, STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME, &stx) != 0)
        return facts;
    facts.type = TypeOfMode(stx.stx_mode);
    if (facts.type != FileType::Regular)
        return facts;
    facts.size = static_cast<qint64>(stx.stx_size);
    // Opening only tells whether the file can be read; O_NONBLOCK keeps the open
    // from waiting should the path have become a FIFO since the look.
    const int fd = ::openat(at.Dir(), at.Name(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return facts;
    ::close(fd);
    FileTimes times;
    if (stx.stx_mask & STATX_BTIME)
        times.birth = stx.stx_btime.tv_sec;
    if (stx.stx_mask & STATX_MTIME)
        times.write = stx.stx_mtime.tv_sec;
    facts.times = times;
    return facts;
}

std::optional<OpenFileFacts> FactsOfOpenFile(int fd)
{
    struct statx stx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME | STATX_CTIME, &stx)
        != 0)
        return std::nullopt;
    OpenFileFacts facts;
    facts.type = TypeOfMode(stx.stx_mode);
    facts.size = static_cast<qint64>(stx.stx_size);
    if (stx.stx_mask & STATX_BTIME)
        facts.times.birth = stx.stx_btime.tv_sec;
    if (stx.stx_mask & STATX_MTIME)
        facts.times.write = stx.stx_mtime.tv_sec;
    // One second and 5 nanoseconds give 1000000005, so two writes within the same second can still
    // give different stamps.
    const auto nanoseconds = [](const statx_timestamp& t) { return t.tv_sec * 1'000'000'000 + t.tv_nsec; };
    facts.stamp = {nanoseconds(stx.stx_mtime), nanoseconds(stx.stx_ctime)};
    return facts;
}

} // namespace platform
