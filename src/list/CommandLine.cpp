#include "list/CommandLine.h"

#include "platform/posix/FileFacts.h"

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
    const QString whole = rest.join(QLatin1Char(' '));
    const QString text = whole.trimmed();
    if (!openHash && !checkHash && text.isEmpty())
        return {};
    CommandLineRequest request;
    request.kind = checkHash  ? CommandLineRequest::Kind::CheckHashFile
                   : openHash ? CommandLineRequest::Kind::OpenHashFile
                              : CommandLineRequest::Kind::AddPath;
    // An empty hash-file path stays empty, so that opening it fails visibly.
    if (text.isEmpty())
        return request;
    // A file manager passes a real name that ends in a space as it is: such a
    // name wins over the trimmed one.
    const QString exact = QDir(currentDirectory).absoluteFilePath(whole);
    request.path = whole != text && platform::QueryPath(exact).type != platform::FileType::Missing
                       ? exact
                       : QDir(currentDirectory).absoluteFilePath(text);
    return request;
}
