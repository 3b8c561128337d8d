#include "ui/main/MenuShortcuts.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>

namespace MenuShortcuts {

namespace {

// True when the item, or a menu above it, is in a disabled menu.
bool InDisabledMenu(const QAction& item)
{
    for (QObject* owner : item.associatedObjects()) {
        const auto* menu = qobject_cast<QMenu*>(owner);
        if (!menu)
            continue;
        const QAction* menuItem = menu->menuAction();
        if (!menuItem->isEnabled() || InDisabledMenu(*menuItem))
            return true;
    }
    return false;
}

// Watches the menus for items added and the items for their shortcut events.
class Guard : public QObject {
public:
    using QObject::QObject;

    void Watch(QMenu& menu)
    {
        menu.installEventFilter(this);
        for (QAction* item : menu.actions())
            WatchItem(*item);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded) {
            WatchItem(*static_cast<QActionEvent*>(event)->action());
            return false;
        }
        const auto* item = qobject_cast<QAction*>(watched);
        return event->type() == QEvent::Shortcut && item && InDisabledMenu(*item);
    }

private:
    void WatchItem(QAction& item)
    {
        item.installEventFilter(this);
        if (QMenu* submenu = item.menu())
            Watch(*submenu);
    }
};

} // namespace

void GuardDisabledMenus(QMenuBar& bar)
{
    auto* guard = new Guard(&bar);
    for (QAction* top : bar.actions()) {
        if (QMenu* menu = top->menu())
            guard->Watch(*menu);
    }
}

} // namespace MenuShortcuts
