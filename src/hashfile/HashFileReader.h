#pragma once

#include "hashfile/ChecksumLine.h"
#include "hashfile/LineReader.h"

// Reads the usable lines of a hash file one after another, in any form that
// ReadChecksumLine knows. Blank and comment lines are passed over; a line in
// no form, one holding a NUL and one longer than LineReader::MaxLineBytes are
// passed over and counted. Bytes that are not UTF-8 are kept as lone
// surrogates, so that a path read names the same file it named when saved. A
// UTF-8 byte-order mark is no part of the first line; a file that starts with
// a UTF-16 one fails to read, with a reason.
class HashFileReader {
public:
    // False, with ErrorText() set, when the path is not a regular file that opens.
    bool Open(const QString& path);
    // The next usable line into entry, its digest texts cased as ReadChecksumLine does.
    LineReader::Status Next(ChecksumEntry& entry, bool bLower);
    // The lines passed over so far that are neither blank nor comments.
    qint64 SkippedLines() const { return m_skipped; }
    const QString& ErrorText() const { return m_error.isEmpty() ? m_lines.ErrorText() : m_error; }

private:
    // Takes a byte-order mark off the first line; false for a UTF-16 one.
    bool TakeByteOrderMark();
    bool IsBlankOrComment() const;

    LineReader m_lines;
    ChecksumSource m_source;
    QByteArray m_bytes;
    qint64 m_lineNumber = 0;
    qint64 m_skipped = 0;
    QString m_error;
};
