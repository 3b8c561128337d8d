#include "hashfile/TextFileWriter.h"

#include "platform/PathCodec.h"

#include <QSaveFile>

namespace {

constexpr qsizetype FlushBytes = qsizetype(1) << 20;

bool WriteAll(QSaveFile& file, QByteArray& pending)
{
    const bool written = file.write(pending) == pending.size();
    pending.clear();
    return written;
}

} // namespace

bool WriteTextFile(const QString& path, qsizetype lineCount, const std::function<QString(qsizetype)>& lineAt,
                   QString& errorText)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    QByteArray pending;
    for (qsizetype i = 0; ok && i < lineCount; ++i) {
        pending += platform::EncodePath(lineAt(i));
        pending += "\r\n";
        if (pending.size() >= FlushBytes)
            ok = WriteAll(file, pending);
    }
    ok = ok && WriteAll(file, pending) && file.commit();
    if (!ok) {
        errorText = file.errorString();
        file.cancelWriting();
    }
    return ok;
}
