#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// A new version of a file, written to an unnamed file in the target's folder
// and put in its place by Commit(), so that the old file stays whole until the
// new one is complete and a save that is killed leaves nothing behind. Where
// the file system has no unnamed files, a short hidden name stands in.
//
// A symbolic link stays, even one that leads nowhere yet: the file it leads to
// is written. The new file takes the old one's owner, group and mode; when
// they cannot be kept the save fails and the old file stays. Other hard links
// of the old file keep the old contents: only the name saved to is replaced.
//
// Each step returns false, with ErrorText() set, on a failure; after one,
// later steps fail too. Without a Commit() nothing is left behind.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    bool Open(const QString& path);
    bool Write(QByteArrayView bytes);
    // Makes the data durable, gives the file the old one's owner, group and
    // mode (or the usual mode for a new file) and puts it in place.
    bool Commit();
    const QString& ErrorText() const { return m_error; }

private:
    bool Fail(int errnum, const QString& context = QString());
    void Discard();
    bool KeepOwnerAndMode();
    bool PutInPlace();
    bool LinkUnnamedAs(const QByteArray& name);

    QByteArray m_target;
    QByteArray m_folder;
    // The stand-in name where the file system has no unnamed files, else empty.
    QByteArray m_temporary;
    int m_fd = -1;
    QString m_error;
};

} // namespace platform
