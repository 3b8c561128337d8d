#include "platform/posix/RegularFile.h"

#include "platform/posix/ErrorText.h"
#include "platform/posix/PathAt.h"
#include "platform/posix/PathCodec.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Files this large are worth a wider read-ahead; below it the hint costs more than it gains.
constexpr qint64 SequentialHintBytes = qint64(1) << 20;

QString TypeErrorText(FileType type)
{
    return type == FileType::Directory ? platform::ErrorText(EISDIR) : QCoreApplication::translate("platform", "Not a regular file");
}

} // namespace

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RegularFile::Refuse(const QString& errorText)
{
    m_error = errorText;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return false;
}

bool RegularFile::Open(const QString& path)
{
    if (path.isEmpty())
        return Refuse(platform::ErrorText(ENOENT));
    const PathAt at(platform::EncodePath(path));
    if (!at.Reached())
        return Refuse(platform::ErrorText(errno));
    struct stat st {};
    // Look before opening: opening a device can have side effects.
    if (::fstatat(at.Dir(), at.Name(), &st, 0) != 0)
        return Refuse(platform::ErrorText(errno));
    if (!S_ISREG(st.st_mode))
        return Refuse(TypeErrorText(TypeOfMode(st.st_mode)));
    // O_NONBLOCK keeps the open from waiting should the path have become a
    // FIFO since the look; a look at the open file then settles what was opened.
    m_fd = ::openat(at.Dir(), at.Name(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        return Refuse(platform::ErrorText(errno));
    const std::optional<OpenFileFacts> opened = FactsOfOpenFile(m_fd);
    if (!opened)
        return Refuse(platform::ErrorText(errno));
    if (opened->type != FileType::Regular)
        return Refuse(TypeErrorText(opened->type));
    // O_NONBLOCK does not change how a regular file reads, so it may stay set.
    m_opened = *opened;
    if (m_opened.size >= SequentialHintBytes)
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

qint64 RegularFile::Read(char* buffer, qint64 capacity)
{
    qint64 filled = 0;
    while (filled < capacity && !m_atEnd) {
        const ssize_t got = ::read(m_fd, buffer + filled, static_cast<size_t>(capacity - filled));
        if (got == 0)
            m_atEnd = true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            m_error = platform::ErrorText(errno);
            return -1;
        }
        filled += got;
    }
    return filled;
}

} // namespace platform
