#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// File names on Linux are bytes, not always valid UTF-8, while Qt's own
// QFile::decodeName replaces what is not UTF-8 and so loses the name. These two
// keep every name: each byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80..U+DCFF and turns back into that byte.
QString DecodePath(QByteArrayView bytes);
QByteArray EncodePath(const QString& path);

} // namespace platform
