/*
 * Gives the bytes a text is digested as: its UTF-8 as is, or the little-endian UTF-16 of its UTF-8
 * round trip.
 */
#include "digest/TextBytes.h"

#include <QtEndian>

namespace TextBytes {

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

QByteArray Utf16(const QString& text)
{
    const QString roundTrip = QString::fromUtf8(text.toUtf8());
    QByteArray bytes(roundTrip.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(roundTrip.utf16(), roundTrip.size(), bytes.data());
    return bytes;
}

} // namespace TextBytes
