/*
 * Reports what a path is and when a file was made and written, through the system's stat calls.
 * QueryPath follows symbolic links and gives the length only for a regular file. ReadableFileTimes
 * reads the times through the descriptor that RegularFile opened, so they are those of the file
 * that was opened.
 */
#include "platform/FileFacts.h"

#include "platform/PathCodec.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

PathFacts QueryPath(const QString& path)
{
    PathFacts facts;
    struct stat st {};
    if (path.isEmpty()) {
        facts.error = ENOENT;
        return facts;
    }
    if (::stat(EncodePath(path).constData(), &st) != 0) {
        facts.error = errno;
        return facts;
    }
    if (S_ISREG(st.st_mode)) {
        facts.type = FileType::Regular;
        facts.size = st.st_size;
    } else {
        facts.type = S_ISDIR(st.st_mode) ? FileType::Directory : FileType::Other;
    }
    return facts;
}

std::optional<FileTimes> ReadableFileTimes(const QString& path)
{
    RegularFile file;
    if (!file.Open(path))
        return std::nullopt;
    struct statx stx {};
    if (::statx(file.Descriptor(), "", AT_EMPTY_PATH, STATX_BTIME | STATX_MTIME, &stx) != 0)
        return std::nullopt;
    FileTimes times;
    // statx may leave out a time that the file system does not keep. The mask says which times
    // came back, and a missing one stays empty.
    if (stx.stx_mask & STATX_BTIME)
        times.birth = stx.stx_btime.tv_sec;
    if (stx.stx_mask & STATX_MTIME)
        times.write = stx.stx_mtime.tv_sec;
    return times;
}

} // namespace platform
