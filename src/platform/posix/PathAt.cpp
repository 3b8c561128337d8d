#include "platform/posix/PathAt.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

PathAt::PathAt(const QByteArray& path) : m_dir(AT_FDCWD)
{
    qsizetype at = 0;
    while (path.size() - at >= PATH_MAX) {
        // The longest run of whole folder names that the system takes at once.
        const qsizetype cut = path.lastIndexOf('/', at + PATH_MAX - 2);
        if (cut < at || (cut == at && at != 0)) {
            if (m_dir >= 0)
                ::close(m_dir);
            errno = ENAMETOOLONG; // one name longer than the system allows
            m_dir = -1;
            break;
        }
        const QByteArray piece = cut == 0 ? QByteArray("/") : path.mid(at, cut - at);
        const int next = ::openat(m_dir, piece.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        if (m_dir >= 0)
            ::close(m_dir);
        m_dir = next;
        errno = error;
        if (next < 0)
            break;
        at = cut + 1;
    }
    if (m_dir != -1)
        m_name = path.mid(at);
}

PathAt::~PathAt()
{
    if (m_dir >= 0)
        ::close(m_dir);
}

} // namespace platform
