#pragma once

#include "hashfile/ChecksumLine.h"
#include "hashfile/LineReader.h"

// Reads the usable lines of a hash file one after another, in any form that
// ReadChecksumLine knows, skipping the rest. Bytes that are not UTF-8 are kept
// as lone surrogates, so that a path read names the same file it named when
// saved.
class HashFileReader {
public:
    // False, with ErrorText() set, when the path is not a regular file that opens.
    bool Open(const QString& path);
    // The next usable line into line, its digest texts cased as ReadChecksumLine does.
    LineReader::Status Next(HashLine& line, bool bLower);
    const QString& ErrorText() const { return m_lines.ErrorText(); }

private:
    LineReader m_lines;
    ChecksumSource m_source;
    QByteArray m_bytes;
};
