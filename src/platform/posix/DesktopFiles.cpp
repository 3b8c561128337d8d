/*
 * Builds the text of desktop entries and shell scripts, and writes, removes and runs the files the
 * desktop integration needs. The quoting functions each walk their input one character or byte at
 * a time and insert escapes. WriteGeneratedFile and RemoveGeneratedFile pair up through
 * GeneratedMarker: removal deletes only a file whose opening bytes hold it.
 */
#include "platform/posix/DesktopFiles.h"

#include "platform/posix/Folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

// Thirty seconds. A tool still running after that is killed and counts as failed.
constexpr int ToolTimeoutMs = 30000;

} // namespace

QString DesktopExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // For a$b%c the result is "a\$b%%c", in double quotes: the dollar sign gets a backslash
        // and the percent sign is written twice.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

QString DesktopStringValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QByteArray ShellWord(QByteArrayView bytes)
{
    QByteArray word = "'";
    for (const char c : bytes) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    return word + '\'';
}

bool WriteGeneratedFile(const QString& path, const QByteArray& content, bool executable, QString* reason)
{
    // An empty text from MakeFolders means the folder is there, and only then is the file written.
    QString failure = MakeFolders(QFileInfo(path).absolutePath());
    if (failure.isEmpty()) {
        QSaveFile file(path);
        QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther;
        if (executable)
            mode |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        // Unbuffered, as in IniFile::Save: a failed buffered write would commit an empty file.
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(content) == content.size()
            && file.setPermissions(mode) && file.commit())
            return true;
        // Reached when any step fails. The QSaveFile goes out of scope without a commit, so its
        // temporary file is discarded and the old file stays as it was.
        failure = file.errorString();
    }
    if (reason)
        *reason = failure;
    return false;
}

bool RemoveGeneratedFile(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.exists())
        return true;
    // The marker stands near the top; a file without it is not ours to delete.
    QString failure;
    if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
    } else if (!file.read(512).contains(GeneratedMarker)) {
        failure = QCoreApplication::translate("platform", "Not written by Tallyfern, so it is left in place");
    } else {
        file.close();
        if (file.remove())
            return true;
        failure = file.errorString();
    }
    if (reason)
        *reason = failure;
    return false;
}

bool RunTool(const QString& program, const QStringList& arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return false;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(found, arguments);
    // After a timeout the process is killed and waited for, so no running child is left behind.
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A crash counts as a failure even when its exit code reads 0.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace platform
