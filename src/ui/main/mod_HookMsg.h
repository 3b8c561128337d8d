#pragma once

#include <QList>
#include <QObject>

class frm_Main;

namespace platform {
class ListView;
}

// The list's hooks: event filters on the list, its viewport and its header's
// viewport (where the mouse events of each arrive) that stand in for replaced
// window procedures. The viewport's mouse events become the list's MouseDown
// and MouseUp; a left-button release on the header sorts by the column under
// it (also at the end of dragging a divider); a shortcut key pressed in the
// list first recomputes the menu state; mouse moves over the list show its
// tooltip. Deleting the object removes the filters (Qt drops a deleted filter
// by itself).
class ListHooks : public QObject {
public:
    // The mouse entering one of the bars hides the list tooltip.
    ListHooks(frm_Main& window, platform::ListView& list, const QList<QWidget*>& bars);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ViewportEvent(QEvent* event);
    void HeaderEvent(QEvent* event);

    frm_Main& m_window;
    platform::ListView& m_list;
    // Kept from the start: while the list is being destroyed its children
    // still send events here, and the list can no longer be asked for them.
    const QObject* const m_viewport;
    const QObject* const m_headerViewport;
};
