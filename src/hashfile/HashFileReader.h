#pragma once

#include "hashfile/HashLine.h"
#include "hashfile/LineReader.h"

// Reads the usable lines of a hash file one after another, skipping the rest.
// Bytes that are not UTF-8 are kept as lone surrogates, so that a path read
// names the same file it named when saved.
class HashFileReader {
public:
    // False, with ErrorText() set, when the path is not a regular file that opens.
    bool Open(const QString& path) { return m_lines.Open(path); }
    // The next usable line into line, its digest texts cased as ReadHashLine does.
    LineReader::Status Next(HashLine& line, bool bLower);
    const QString& ErrorText() const { return m_lines.ErrorText(); }

private:
    LineReader m_lines;
    QByteArray m_bytes;
};
