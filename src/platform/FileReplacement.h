#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// A new version of a file, written to a temporary file beside it and renamed
// over it by Commit(), so that the old file stays whole until the new one is
// complete. Without a Commit() the temporary file is removed. Each step returns
// false, with ErrorText() set to the system's message, on a failure; after one,
// later steps fail too. A symbolic link stays: the file it leads to is replaced.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    bool Open(const QString& path);
    bool Write(QByteArrayView bytes);
    // Makes the data durable, gives the file the target's permissions (or the
    // usual ones for a new file) and renames it over the target.
    bool Commit();
    const QString& ErrorText() const { return m_error; }

private:
    bool Fail(int errnum);

    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    QString m_error;
};

} // namespace platform
