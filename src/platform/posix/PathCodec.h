#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// File names on Linux are bytes, not always valid UTF-8, while Qt's own
// QFile::decodeName replaces what is not UTF-8 and so loses the name. These two
// keep every name: each byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80..U+DCFF and turns back into that byte.
QString DecodePath(QByteArrayView bytes);
QByteArray EncodePath(const QString& path);

// The path with every link, "." and ".." resolved as the system resolves
// them (realpath); nothing when some part of it cannot be found.
std::optional<QString> RealPath(const QString& path);

} // namespace platform
