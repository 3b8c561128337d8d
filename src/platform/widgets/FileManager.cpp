/*
 * Shows a file in the desktop's file manager through a blocking D-Bus ShowItems call with the
 * file's URL. When there is no session bus, or the call gets no normal reply, the folder holding
 * the file is opened instead.
 */
#include "platform/widgets/FileManager.h"

#include "platform/posix/PathCodec.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

// A file URL from the path's own bytes, so that a name that is not UTF-8 survives.
QUrl FileUrl(const QByteArray& path)
{
    // Bytes other than unreserved characters and '/' become %XX; for example, a space becomes %20.
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
}

bool AskFileManager(const QUrl& file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QString::fromLatin1(file.toEncoded())} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

void ShowInFileManager(const QString& path)
{
    const QByteArray bytes = EncodePath(path);
    if (AskFileManager(FileUrl(bytes)))
        return;
    const int slash = bytes.lastIndexOf('/');
    // '/home/u/a.txt' gives '/home/u'; '/a.txt' or a path without '/' gives '/'.
    const QByteArray folder = slash <= 0 ? QByteArray("/") : bytes.left(slash);
    QDesktopServices::openUrl(FileUrl(folder));
}

} // namespace platform
