/*
 * Replaces a file's contents in one step. Open makes a uniquely named temporary file beside the
 * target, with the target's name and a random suffix from mkostemp. Write appends to that file.
 * Commit gives it the target's permission bits, flushes it to disk and renames it over the target.
 * m_fd is -1 before Open, after a failure and after a commit; the destructor and Fail then have
 * nothing to close or remove.
 */
#include "platform/FileReplacement.h"

#include "platform/ErrorText.h"
#include "platform/PathCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

mode_t NewFileMode()
{
    // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
    // 022, a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.constData());
    }
}

bool FileReplacement::Fail(int errnum)
{
    m_error = platform::ErrorText(errnum);
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.constData());
        m_fd = -1;
    }
    return false;
}

bool FileReplacement::Open(const QString& path)
{
    if (path.isEmpty())
        return Fail(ENOENT);
    m_target = EncodePath(path);
    // A link is kept and the file it points to is replaced, as editors do.
    if (char* resolved = ::realpath(m_target.constData(), nullptr)) {
        m_target = resolved;
        std::free(resolved);
    }
    m_temporary = m_target + ".XXXXXX";
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    return m_fd >= 0 || Fail(errno);
}

bool FileReplacement::Write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    return true;
}

bool FileReplacement::Commit()
{
    if (m_fd < 0)
        return false;
    struct stat old {};
    // Only the permission bits (07777) of an existing target are kept. A target that does not
    // exist yet gets the mode a newly created file would have.
    const mode_t mode = ::stat(m_target.constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0)
        return Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_temporary.constData(), m_target.constData()) != 0) {
        const int errnum = errno;
        ::unlink(m_temporary.constData());
        m_error = platform::ErrorText(errnum);
        return false;
    }
    return true;
}

} // namespace platform
