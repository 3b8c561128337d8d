#pragma once

#include "platform/posix/FileFacts.h"

#include <QString>

namespace platform {

// A regular file open for reading. Anything else (a folder, FIFO, socket or
// device) is refused without blocking: opening a FIFO for reading can wait
// forever for a writer.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // False with ErrorText() set when the path is not a regular file that opens.
    bool Open(const QString& path);

    // Fills the buffer unless the file ends first; returns the bytes read,
    // 0 at the end of the file, -1 on a failed read (ErrorText() says why).
    // Once the end has been met, the file is not asked again.
    qint64 Read(char* buffer, qint64 capacity);

    int Descriptor() const { return m_fd; }
    qint64 Size() const { return m_opened.size; }
    // The file's length and times as it was opened.
    const OpenFileFacts& FactsAtOpen() const { return m_opened; }
    const QString& ErrorText() const { return m_error; }

private:
    bool Refuse(const QString& errorText);

    int m_fd = -1;
    OpenFileFacts m_opened;
    bool m_atEnd = false;
    QString m_error;
};

} // namespace platform
