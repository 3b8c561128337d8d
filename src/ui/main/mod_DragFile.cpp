/*
 * Lets the main window take local files dropped onto it. An event filter owned by the window
 * accepts drags that carry at least one local path. On a drop it queues a call of
 * HandleDroppedFiles, so the drop is answered before the run starts. DisableFileDrop finds the
 * filter by its object name and deletes it. LocalPaths turns file URLs into paths, keeping their
 * raw bytes.
 */
#include "ui/main/mod_DragFile.h"

#include "platform/posix/PathCodec.h"
#include "ui/main/frm_Main.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace mod_DragFile {

namespace {

bool IsLocal(const QUrl& url)
{
    // Only file URLs with no host or with localhost count; a file URL naming another host is
    // refused.
    return url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

// Watches the main window for drags and drops of local files.
class DropFilter : public QObject {
public:
    // The window owns the filter and deletes it with itself; the object name lets DisableFileDrop
    // find it.
    explicit DropFilter(frm_Main& window) : QObject(&window), m_window(window) { setObjectName(FilterName); }
    static constexpr const char* FilterName = "mod_DragFile";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!LocalPaths(drag->mimeData()->urls()).isEmpty())
                drag->acceptProposedAction();
            // Returning true consumes the event, so a drag with no local path is never accepted
            // and is refused.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = LocalPaths(drop->mimeData()->urls());
            if (paths.isEmpty())
                return true;
            drop->acceptProposedAction();
            QMetaObject::invokeMethod(
                &m_window, [window = &m_window, paths] { window->HandleDroppedFiles(paths); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    frm_Main& m_window;
};

} // namespace

void EnableFileDrop(frm_Main& window)
{
    window.setAcceptDrops(true);
    window.installEventFilter(new DropFilter(window));
}

void DisableFileDrop(frm_Main& window)
{
    window.setAcceptDrops(false);
    // Deleting the filter takes it off the window.
    delete window.findChild<QObject*>(QString::fromLatin1(DropFilter::FilterName), Qt::FindDirectChildrenOnly);
}

QStringList LocalPaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!IsLocal(url))
            continue;
        // The fully encoded path is turned from percent escapes into raw bytes, so names that are
        // not UTF-8 keep their bytes.
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!bytes.isEmpty())
            paths << platform::DecodePath(bytes);
    }
    return paths;
}

} // namespace mod_DragFile
