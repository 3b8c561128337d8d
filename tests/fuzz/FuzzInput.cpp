/*
 * Turns libFuzzer's bytes into what the parsers read: one temporary file rewritten on each call,
 * or NUL-separated UTF-8 texts.
 */
#include "FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace fuzz {

QString WriteInputFile(const QByteArray& bytes)
{
    // Static, so one folder serves the whole process and is removed when the process exits.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the target would test nothing
    return path;
}

QStringList Parts(const QByteArray& bytes)
{
    QStringList parts;
    for (const QByteArray& part : bytes.split('\0'))
        parts.append(QString::fromUtf8(part));
    return parts;
}

} // namespace fuzz
