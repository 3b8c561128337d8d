/*
 * Builds an ICO file in memory from a QImage. Small helpers append little-endian fields, then the
 * directory, the bitmap header, the bottom-up BGR pixel rows and a zero AND mask are written in
 * that order.
 */
#include "platform/widgets/IconFile.h"

#include <QtEndian>

namespace platform {

namespace {

void AppendLE16(QByteArray& bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void AppendLE32(QByteArray& bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Rounds a row up to a multiple of 4 bytes: 15 gives 16, and 12 stays 12.
int Padded(int rowBytes) { return (rowBytes + 3) / 4 * 4; }

} // namespace

QByteArray IcoBytes24(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width > 256 || height > 256)
        return {};
    const int colorRow = Padded(width * 3);
    const int maskRow = Padded((width + 7) / 8);
    // For 32 × 32, colour rows take 96 bytes and mask rows 4, so 40 + 100 × 32 = 3,240 bytes.
    const quint32 imageSize = 40 + quint32(colorRow + maskRow) * height;

    QByteArray bytes;
    AppendLE16(bytes, 0);     // reserved
    AppendLE16(bytes, 1);     // type: icon
    AppendLE16(bytes, 1);     // one image
    // The entry's size fields are one byte each, so 0 stands for 256.
    bytes.append(char(width == 256 ? 0 : width));
    bytes.append(char(height == 256 ? 0 : height));
    bytes.append(char(0));    // no palette
    bytes.append(char(0));    // reserved
    AppendLE16(bytes, 1);     // planes
    AppendLE16(bytes, 24);    // bits per pixel
    AppendLE32(bytes, imageSize);
    // The image data begins after the 6-byte header and the single 16-byte entry.
    AppendLE32(bytes, 6 + 16);

    AppendLE32(bytes, 40);
    AppendLE32(bytes, quint32(width));
    AppendLE32(bytes, quint32(height * 2)); // colour rows and mask rows together
    AppendLE16(bytes, 1);
    AppendLE16(bytes, 24);
    for (int i = 0; i < 6; ++i)
        AppendLE32(bytes, 0); // no compression, no sizes, no palette

    // RGB32 gives every source format the same 4-byte pixels, read as QRgb below; any alpha is
    // dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            bytes.append(char(qBlue(line[x])));
            bytes.append(char(qGreen(line[x])));
            bytes.append(char(qRed(line[x])));
        }
        bytes.append(colorRow - width * 3, '\0');
    }
    bytes.append(maskRow * height, '\0');
    return bytes;
}

} // namespace platform
