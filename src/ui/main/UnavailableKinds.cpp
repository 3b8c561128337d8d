/*
 * Disables Hash-menu items for digest kinds that report an unavailable reason.
 */
#include "ui/main/UnavailableKinds.h"

#include "digest/Hasher.h"

#include <QAction>
#include <QMenu>

void MarkUnavailableKinds(QMenu& menu, const std::array<QAction*, HashMenuCount>& items)
{
    for (const DigestKindInfo& info : DigestKinds) {
        const QString reason = UnavailableReason(info.kind);
        QAction* item = items[info.selectionIndex];
        // An empty reason means the kind works, and kinds with no menu item are skipped.
        if (reason.isEmpty() || !item)
            continue;
        item->setEnabled(false);
        item->setToolTip(reason);
        item->setStatusTip(reason);
        // Menu tooltips are turned on only once some item has one.
        menu.setToolTipsVisible(true);
    }
}
