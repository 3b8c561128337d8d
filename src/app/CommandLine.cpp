/*
 * Turns the program's arguments into one request: every exact "/HASH" and "/CHECK" is taken out
 * wherever it stands, and the rest is joined with spaces into one path made absolute against the
 * given directory. "/CHECK" outranks "/HASH", and with neither switch nor text the default request
 * comes back.
 */
#include "app/CommandLine.h"

#include <QDir>

namespace {
const QString HashSwitch = QStringLiteral("/HASH");
const QString CheckSwitch = QStringLiteral("/CHECK");
} // namespace

CommandLineRequest ReadCommandLine(const QStringList& arguments, const QString& currentDirectory)
{
    QStringList rest = arguments;
    const bool openHash = rest.removeAll(HashSwitch) > 0;
    const bool checkHash = rest.removeAll(CheckSwitch) > 0;
    const QString text = rest.join(QLatin1Char(' ')).trimmed();
    if (!openHash && !checkHash && text.isEmpty())
        return {};
    CommandLineRequest request;
    request.kind = checkHash  ? CommandLineRequest::Kind::CheckHashFile
                   : openHash ? CommandLineRequest::Kind::OpenHashFile
                              : CommandLineRequest::Kind::AddPath;
    // An empty hash-file path stays empty, so that opening it fails visibly.
    request.path = text.isEmpty() ? text : QDir(currentDirectory).absoluteFilePath(text);
    return request;
}
