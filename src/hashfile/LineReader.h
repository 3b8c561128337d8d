#pragma once

#include "platform/posix/RegularFile.h"

#include <QByteArray>
#include <QString>

// Reads a text file line by line. A line ends at CR LF, at a lone CR or at a
// lone LF; the end of the file ends the last line too. The line ends are not
// part of the lines. A line longer than MaxLineBytes is never gathered: it is
// passed over as it is read and reported as TooLong.
class LineReader {
public:
    enum class Status { Line, TooLong, End, Failed };

    // Longer than any line a hash file needs: eight digests with their labels
    // and a path of PATH_MAX bytes, every byte of it escaped.
    static constexpr qsizetype MaxLineBytes = qsizetype(16) << 10;

    // False, with ErrorText() set, when the path is not a regular file that opens.
    bool Open(const QString& path);
    // The next line into line; Failed, with ErrorText() set, when a read fails.
    Status Next(QByteArray& line);
    const QString& ErrorText() const { return m_file.ErrorText(); }

private:
    // Reads more of the file into the buffer; false at the end or on a failure.
    bool Fill();
    // Drops the rest of an over-long line, up to and including its line end.
    Status PassLongLine();

    platform::RegularFile m_file;
    QByteArray m_buffer;
    qsizetype m_start = 0; // where the unread part of the buffer begins
    bool m_atEnd = false;
    bool m_failed = false;
};
