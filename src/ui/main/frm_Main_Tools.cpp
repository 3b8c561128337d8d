#include "list/HashList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/WindowOps.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/settings/frm_Set.h"
#include "ui/tools/frm_About.h"
#include "ui/tools/frm_Calc.h"
#include "ui/tools/frm_Comp.h"
#include "ui/tools/frm_Find.h"

#include <QAction>

// The windows the main window opens. Each is given the window as its owner
// and, where it reads or selects rows, the list and what a row click does;
// the Options dialog reports its changes, which the window applies here.

namespace {

// A row Find selects counts as clicked.
RowClicked RowClickOf(frm_Main& window)
{
    return [&window](int row) { window.Call_LvMain_ItemClick(row); };
}

} // namespace

void frm_Main::mnuFind_Click() { ShowFindWindow(*this, lvMain(), RowClickOf(*this)); }

void frm_Main::mnuFindNext_Click()
{
    if (!LastFindText.isEmpty())
        FindInList(lvMain(), RowClickOf(*this), this, LastFindText);
}

void frm_Main::mnuCalc_Click() { ShowCalcWindow(*this); }

void frm_Main::mnuHashComp_Click() { ShowCompareWindow(*this, lvMain()); }

// The Options command, from the Tools menu and toolbar button 15: a new dialog
// each time, shown modal; the command returns when it closes.
void frm_Main::mnuSet_Click()
{
    frm_Set dialog(this);
    connect(&dialog, &frm_Set::OptionsApplied, this, &frm_Main::ApplyOptions);
    dialog.exec();
}

// The topmost state and the full paths are shown again on every OK, changed
// or not; the digests are converted only when their case changed.
void frm_Main::ApplyOptions(const OptionChanges& changed)
{
    mod_Main::SetTopMost(this, Settings.AlwaysOnTop, false);
    m_menus.mnuShowFullPath->setChecked(Settings.ShowFullPath);
    ToolbarButton(&MainMenus::mnuShowFullPath)->setChecked(Settings.ShowFullPath);
    ShowFullPath(Settings.ShowFullPath);
    if (changed.LowerHash)
        HashList::ChangeHashFormat(lvMain().Model(), Settings.LowerHash);
}

void frm_Main::mnuAbout_Click() { ShowAboutBox(this); }

void frm_Main::mnuUpdate_Click() { OpenUpdatePage(); }
