/*
 * Gathers the encoded lines in one buffer, writing it out whenever it reaches 1 MiB (1,048,576
 * bytes), then writes the rest and commits; the first failing step ends the work and its message
 * is reported.
 */
#include "hashfile/TextFileWriter.h"

#include "platform/posix/FileReplacement.h"
#include "platform/posix/PathCodec.h"

namespace {

constexpr qsizetype FlushBytes = qsizetype(1) << 20;

} // namespace

bool WriteTextFile(const QString& path, qsizetype lineCount, const std::function<QString(qsizetype)>& lineAt,
                   QString& errorText)
{
    platform::FileReplacement file;
    bool ok = file.Open(path);
    QByteArray pending;
    for (qsizetype i = 0; ok && i < lineCount; ++i) {
        pending += platform::EncodePath(lineAt(i));
        pending += "\r\n";
        if (pending.size() >= FlushBytes) {
            ok = file.Write(pending);
            pending.clear();
        }
    }
    ok = ok && file.Write(pending) && file.Commit();
    if (!ok)
        errorText = file.ErrorText();
    return ok;
}
