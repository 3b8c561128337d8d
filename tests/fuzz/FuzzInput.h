#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// Helpers shared by the fuzz targets: the parsers under test read files and
// texts, libFuzzer hands over bytes.
namespace fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input written to the same file each time, in a folder of this process;
// its path.
QString WriteInputFile(const QByteArray& bytes);

// The input cut at each NUL byte, each part read as UTF-8.
QStringList Parts(const QByteArray& bytes);

} // namespace fuzz
