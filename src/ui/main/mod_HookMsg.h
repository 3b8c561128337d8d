#pragma once

#include <QObject>

class frm_Main;

namespace platform {
class ListView;
}

// The list's hooks: event filters on its viewport and its header that stand in
// for replaced window procedures. The viewport's mouse events become the list's
// MouseDown and MouseUp; a left-button release on the header sorts by the column
// under it (also at the end of dragging a divider). Removed again by deleting
// the object, which removes both filters.
class ListHooks : public QObject {
public:
    ListHooks(frm_Main& window, platform::ListView& list);
    ~ListHooks() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ViewportEvent(QEvent* event);
    void HeaderEvent(QEvent* event);

    frm_Main& m_window;
    platform::ListView& m_list;
};

namespace mod_MakeFlat {

// Takes the push-button look off the list's column header: its sections do not
// press in or light up.
void MakeHeaderFlat(platform::ListView& list);

} // namespace mod_MakeFlat
