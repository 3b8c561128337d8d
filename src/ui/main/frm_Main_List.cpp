#include "list/HashList.h"
#include "list/HashListModel.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>

void frm_Main::InitLVColumn()
{
    sbMain().SetText(2, QString());
    HashList::InitLVColumn(lvMain().Model());
}

void frm_Main::ShowFullPath(bool bShow)
{
    HashList::ShowFullPath(lvMain().Model(), bShow);
    RefreshListStatus();
}

// Reached from the menu and from toolbar button 10; the setting, not either
// control's own check state, says what the new state is.
void frm_Main::mnuShowFullPath_Click()
{
    const bool show = !Settings.ShowFullPath;
    m_menus.mnuShowFullPath->setChecked(show);
    Settings.ShowFullPath = show;
    ShowFullPath(show);
    ToolbarButton(10)->setChecked(show);
}

int frm_Main::CountFailedRows() const { return HashList::CountFailedRows(lvMain().Model()); }

void frm_Main::RefreshListStatus()
{
    mod_Main::ClearSelection(lvMain());
    UpdateStatus();
    if (lvMain().Model().ItemCount() == 0)
        sbMain().SetText(2, QString());
    sbMain().SetText(3, QString());
    HideListToolTip();
}
