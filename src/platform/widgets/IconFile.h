#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The image as an ICO file of one 24-bit image: the 6-byte header, one 16-byte
// directory entry, a 40-byte BITMAPINFOHEADER, the rows bottom-up in BGR order
// padded to 4 bytes, and an all-clear AND mask. A 32 × 32 image takes 3,262
// bytes. Empty for an image that is empty or larger than 256 pixels a side.
QByteArray IcoBytes24(const QImage& image);

} // namespace platform
