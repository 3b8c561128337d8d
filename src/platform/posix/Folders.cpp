#include "platform/posix/Folders.h"

#include "platform/posix/ErrorText.h"
#include "platform/posix/PathCodec.h"

#include <QDir>
#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

QString MakeEncoded(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? QString() : ErrorText(ENOTDIR);
    if (errno != ENOENT)
        return ErrorText(errno);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0) {
        const QString above = MakeEncoded(path.left(slash));
        if (!above.isEmpty())
            return above;
    }
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        return ErrorText(errno);
    return {};
}

} // namespace

// QDir::mkpath says only whether it worked; this keeps the system's reason.
QString MakeFolders(const QString& path)
{
    return MakeEncoded(EncodePath(QDir::cleanPath(QDir().absoluteFilePath(path))));
}

} // namespace platform
