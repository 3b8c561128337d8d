#include "platform/posix/FileReplacement.h"

#include "platform/posix/ErrorText.h"
#include "platform/posix/PathCodec.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A chain or loop of links stops after this many hops, at the name reached by then.
constexpr int MaxLinkHops = 40;

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.first(slash);
}

// The file a name leads to through symbolic links, whether it exists or not.
QByteArray LinkTarget(QByteArray path)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), link.data(), size_t(link.size()));
        // If the link cannot be read, or its target fills the whole buffer and may be cut, the
        // walk ends at the current name.
        if (length <= 0 || length >= link.size())
            return path;
        link.truncate(length);
        // A relative link counts from the link's own folder: dir/l pointing to ../x leads to
        // dir/../x.
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
    return path;
}

// A short hidden name beside the target: a long target name still fits.
QByteArray StandInName(const QByteArray& folder)
{
    return folder + "/.tf" + QByteArray::number(QRandomGenerator::global()->generate64(), 36).left(8);
}

void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    // An unnamed file has no name to unlink; closing it is enough for it to vanish.
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

bool FileReplacement::Fail(int errnum, const QString& context)
{
    m_error = context.isEmpty() ? platform::ErrorText(errnum) : context + platform::ErrorText(errnum);
    Discard();
    return false;
}

bool FileReplacement::Open(const QString& path)
{
    if (path.isEmpty())
        return Fail(ENOENT);
    m_target = LinkTarget(EncodePath(path));
    m_folder = FolderOf(m_target);
    m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode());
    if (m_fd >= 0)
        return true;
    // Only these errors mean the folder or file system cannot make unnamed files. Any other error,
    // such as a denied permission, is final.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return Fail(errno);
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = StandInName(m_folder);
        m_fd = ::open(m_temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, NewFileMode());
        // EEXIST means the random name is taken, so another is drawn, up to 100 times. Any other
        // error ends the loop.
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int errnum = errno;
        m_temporary.clear();
        return Fail(errnum);
    }
    return true;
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

bool FileReplacement::KeepOwnerAndMode()
{
    struct stat old {};
    // With no old file, the new one keeps the mode it was created with.
    if (::stat(m_target.constData(), &old) != 0)
        return true;
    // The owner first: a change of owner clears the set-user-ID bits.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(m_fd, old.st_uid, old.st_gid) != 0)
        return Fail(errno, QCoreApplication::translate("platform", "The file's owner and group cannot be kept: "));
    if (::fchmod(m_fd, old.st_mode & 07777) != 0)
        return Fail(errno);
    return true;
}

bool FileReplacement::LinkUnnamedAs(const QByteArray& name)
{
    // Linking /proc/self/fd/N with AT_SYMLINK_FOLLOW gives the open unnamed file a name.
    const QByteArray open = "/proc/self/fd/" + QByteArray::number(m_fd);
    if (::linkat(AT_FDCWD, open.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // Without /proc, a process allowed to link open files by themselves still can.
    return ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0;
}

bool FileReplacement::PutInPlace()
{
    if (m_temporary.isEmpty()) {
        // A new file appears whole under its own name, with no name between.
        if (LinkUnnamedAs(m_target))
            return true;
        if (errno != EEXIST)
            return Fail(errno);
        for (int attempt = 0; attempt < 100 && m_temporary.isEmpty(); ++attempt) {
            const QByteArray name = StandInName(m_folder);
            if (LinkUnnamedAs(name))
                m_temporary = name;
            else if (errno != EEXIST)
                return Fail(errno);
        }
        if (m_temporary.isEmpty())
            return Fail(EEXIST);
    }
    // rename swaps the name over in one step, so readers see either the old file or the new one.
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return Fail(errno);
    m_temporary.clear();
    return true;
}

bool FileReplacement::Commit()
{
    if (m_fd < 0)
        return false;
    if (!KeepOwnerAndMode())
        return false;
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    if (!PutInPlace())
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(errno);
    // Syncing the folder makes the new name itself durable. A failure here is not reported.
    SyncFolder(m_folder);
    return true;
}

} // namespace platform
