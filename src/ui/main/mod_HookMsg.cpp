#include "ui/main/mod_HookMsg.h"

#include "list/RunState.h"
#include "platform/widgets/ListView.h"
#include "ui/main/frm_Main.h"

#include <QHeaderView>
#include <QMouseEvent>

ListHooks::ListHooks(frm_Main& window, platform::ListView& list, const QList<QWidget*>& bars)
    : QObject(&window), m_window(window), m_list(list), m_viewport(list.viewport()), m_headerViewport(list.header()->viewport())
{
    m_list.viewport()->setMouseTracking(true);
    for (QWidget* bar : bars)
        bar->installEventFilter(this);
    m_list.installEventFilter(this);
    m_list.viewport()->installEventFilter(this);
    // A click on the header arrives at its viewport, as on the list.
    m_list.header()->viewport()->installEventFilter(this);
}

bool ListHooks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport)
        return ViewportEvent(event);
    if (watched == m_headerViewport)
        HeaderEvent(event);
    else if (watched != &m_list && event->type() == QEvent::Enter)
        m_window.HideListToolTip();
    // A shortcut key brings the Edit items up to date first, as opening the
    // menu would: the selection may have changed since.
    if (watched == &m_list && event->type() == QEvent::ShortcutOverride && !RunState.Running)
        m_window.SetMenuStatus();
    return false;
}

bool ListHooks::ViewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_window.lvMain_MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::MouseMove:
        m_window.lvMain_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_window.lvMain_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
        return false;
    }
    default:
        return false;
    }
}

// A release beyond the last column finds no column and sorts nothing.
void ListHooks::HeaderEvent(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return;
    const int column = m_list.header()->logicalIndexAt(mouse->position().toPoint());
    if (column >= 0)
        m_window.LvwSort(column);
}
