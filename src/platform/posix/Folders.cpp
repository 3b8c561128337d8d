#include "platform/posix/Folders.h"

#include "platform/posix/ErrorText.h"
#include "platform/posix/PathCodec.h"

#include <filesystem>
#include <system_error>

namespace platform {

// QDir::mkpath says only whether it worked; the standard library keeps the system's reason.
QString MakeFolders(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(EncodePath(path).toStdString(), error);
    return ErrorText(error.value());
}

} // namespace platform
