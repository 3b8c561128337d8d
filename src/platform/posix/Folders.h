#pragma once

#include <QString>

namespace platform {

// Makes the folder and every missing folder above it. "" when the folder is
// there afterwards, else the system's reason (such as "Not a directory" where
// a regular file stands on the way).
QString MakeFolders(const QString& path);

} // namespace platform
