#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QString>

// Reads a text file line by line. A line ends at CR LF, at a lone CR or at a
// lone LF; the end of the file ends the last line too. The line ends are not
// part of the lines.
class LineReader {
public:
    enum class Status { Line, End, Failed };

    // False, with ErrorText() set, when the path is not a regular file that opens.
    bool Open(const QString& path);
    // The next line into line; Failed, with ErrorText() set, when a read fails.
    Status Next(QByteArray& line);
    const QString& ErrorText() const { return m_file.ErrorText(); }

private:
    // Reads more of the file into the buffer; false at the end or on a failure.
    bool Fill();

    platform::RegularFile m_file;
    QByteArray m_buffer;
    qsizetype m_start = 0; // where the unread part of the buffer begins
    bool m_atEnd = false;
    bool m_failed = false;
};
