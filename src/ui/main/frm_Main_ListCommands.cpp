/*
 * Connects the list's Edit and context-menu commands and its mouse events to the window, sorts the
 * list, and keeps the status bar in step after rows change. List items count from 1, and 0 means
 * no item, both for the current item and for hit tests. The compare command and the toolbar reach
 * handlers through m_handlers, so the menu table's handlers must be registered before them. The
 * tooltip and the list hooks exist only after InstallListHooks.
 */
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/ListCommands.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_HookMsg.h"
#include "ui/main/mod_MakeFlat.h"
#include "ui/main/mod_ToolTip.h"
#include "ui/tools/frm_Comp.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

// The commands the menu table does not name; the toolbar reaches Del All
// through m_handlers, so it is registered there too.
void frm_Main::ConnectListCommands()
{
    // Edit and popup actions for the same command share one handler.
    const std::pair<QAction*, Handler> plain[] = {
        {m_menus.mnuCopyPath, &frm_Main::mnuCopyPath_Click},    {m_menus.mnuDel, &frm_Main::mnuDel_Click},
        {m_menus.mnuDelAll, &frm_Main::mnuDelAll_Click},        {m_menus.mnuPop_Copy, &frm_Main::mnuCopy_Click},
        {m_menus.mnuPop_CopyPath, &frm_Main::mnuCopyPath_Click}, {m_menus.mnuPop_Del, &frm_Main::mnuDel_Click},
        {m_menus.mnuPop_DelAll, &frm_Main::mnuDelAll_Click},    {m_menus.mnuPop_LocalFile, &frm_Main::mnuPop_LocalFile_Click},
        {m_menus.mnuPop_Comp, &frm_Main::mnuPop_Comp_Click},
    };
    for (const auto& [action, handler] : plain) {
        connect(action, &QAction::triggered, this, handler);
        // Registering the handler lets the toolbar, and the Del All button among them, run the
        // same command through m_handlers.
        m_handlers.insert(action, handler);
    }
    // The Edit and popup copy-hash submenus share the same slot indexes, so one lambda per slot
    // serves both of them.
    for (int index = 0; index < CopyMenuCount; ++index) {
        for (QAction* item : {m_menus.mnuCopyHashType[index], m_menus.mnuPop_CopyHashType[index]}) {
            // BuildCopyHashMenu assigns no action at a separator slot, and this check skips such a
            // slot when it holds null.
            if (item)
                connect(item, &QAction::triggered, this, [this, index] { mnuCopyHashType_Click(index); });
        }
    }
    for (int index : {SelectAllIndex, SelectInvertIndex})
        connect(m_menus.mnuSelect[index], &QAction::triggered, this, [this, index] { mnuSelect_Click(index); });
    // The view's rows count from 0 and the list's items from 1, hence the plus one.
    connect(&lvMain(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { Call_LvMain_ItemClick(index.row() + 1); });
    connect(&lvMain(), &QAbstractItemView::doubleClicked, this, [this] { lvMain_DblClick(); });
}

void frm_Main::InstallListHooks()
{
    mod_MakeFlat::MakeHeaderFlat(lvMain());
    if (!m_listTip)
        m_listTip = new mod_ToolTip::ListToolTip(*this);
    // The hooks are created only once, and they watch the list, the toolbar and the status bar
    // together.
    if (!m_listHooks)
        m_listHooks = new ListHooks(*this, lvMain(), QList<QWidget*>{m_tbMain, statusBar()});
}

void frm_Main::RemoveListHooks()
{
    delete m_listHooks;
    // Nulling the pointer lets a later InstallListHooks create new hooks; deleting null does
    // nothing.
    m_listHooks = nullptr;
}

void frm_Main::mnuCopy_Click() { mod_Main::SetClipboardText(mod_Main::BuildCopyText(lvMain(), 40)); }

// Reads every selected file again, which can take long: the hourglass shows meanwhile.
void frm_Main::mnuCopyHashType_Click(int index)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = mod_Main::BuildCopyHashText(lvMain(), index);
    mod_Main::SetClipboardText(text);
    QGuiApplication::restoreOverrideCursor();
}

void frm_Main::mnuCopyPath_Click() { mod_Main::SetClipboardText(mod_Main::BuildCopyPathText(lvMain())); }

// A shortcut key reaches these even while a run has the Edit menu disabled;
// the run owns the list then.
void frm_Main::mnuDel_Click()
{
    if (RunState.Running)
        return;
    lvMain().RemoveSelectedItems();
    // The selection, the path panel and the tooltip are reset, and then the command states are
    // updated to match the shorter list.
    RefreshListStatus();
    SetMenuStatus();
}

void frm_Main::mnuDelAll_Click()
{
    if (RunState.Running)
        return;
    lvMain().Model().RemoveAllItems();
    RefreshListStatus();
    SetMenuStatus();
}

void frm_Main::mnuSelect_Click(int index)
{
    if (index == SelectAllIndex) {
        lvMain().selectAll();
        return;
    }
    lvMain().InvertSelection();
    // Any index but SelectAllIndex inverts the selection, and then leaves no row current.
    lvMain().SetCurrentItem(0);
}

void frm_Main::mnuAutoColumn_Click() { mod_Main::AutoSizeColumns(lvMain()); }

void frm_Main::mnuPop_LocalFile_Click()
{
    const int current = lvMain().CurrentItem();
    // The item's tag is the path the row was added with, not the text it shows.
    if (current != 0)
        mod_Main::LocateFile(this, lvMain().Model().ItemTag(current));
}

void frm_Main::mnuPop_Comp_Click()
{
    // This runs the handler registered for the Compare Hash menu item; if none is registered, it
    // does nothing.
    if (const Handler compare = m_handlers.value(m_menus.mnuHashComp))
        (this->*compare)();
}

void frm_Main::lvMain_MouseDown(const QPoint& pos)
{
    // A press on a row leaves the current item alone; a press on empty space clears it and the
    // path panel.
    if (lvMain().HitTestItem(pos) != 0)
        return;
    lvMain().SetCurrentItem(0);
    sbMain().SetText(platform::PathPanel, QString());
}

void frm_Main::lvMain_MouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button != Qt::RightButton)
        return;
    HideListToolTip();
    // The popup's item states are set just before it opens, so they match the list at that moment.
    SetPopMenuStatus();
    m_menus.mnuPopup->popup(globalPos);
}

void frm_Main::lvMain_DblClick()
{
    if (lvMain().CurrentItem() != 0)
        mnuPop_Comp_Click();
}

void frm_Main::lvMain_MouseMove(const QPoint& pos)
{
    // Over empty space the tip is hidden; over a row it is updated for that row.
    if (lvMain().HitTestItem(pos) == 0)
        HideListToolTip();
    else
        m_listTip->UpdateListToolTip(lvMain());
}

void frm_Main::HideListToolTip()
{
    // The tooltip exists only after InstallListHooks, so this can run before it exists.
    if (m_listTip)
        m_listTip->HideListToolTip();
}

void frm_Main::Call_LvMain_ItemClick(int LvwItem)
{
    // A click counts only on the row that is already current.
    if (LvwItem == 0 || LvwItem != lvMain().CurrentItem())
        return;
    sbMain().SetText(platform::PathPanel, lvMain().Model().ItemTag(LvwItem));
    // Pending events are handled here, so the path panel can paint before the compare window
    // updates.
    QCoreApplication::processEvents();
    if (CompareWindowOpen && CompareWindow())
        CompareWindow()->ShowHashInfo();
}

// One direction for all columns, flipped before each sort; rows added later
// are appended, as the model sorts only when asked.
void frm_Main::LvwSort(int iIndex)
{
    // The order starts ascending and flips before each sort, so the first sort of any column is
    // descending; clicking column 2 and then column 3 sorts 2 descending and 3 ascending.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvMain().Model().sort(iIndex, m_sortOrder);
}

void frm_Main::InitLVColumn()
{
    sbMain().SetText(platform::RunPanel, QString());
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
    // The button is found by the menu item it runs, not by a fixed index.
    ToolbarButton(&MainMenus::mnuShowFullPath)->setChecked(show);
}

int frm_Main::CountFailedRows() const { return HashList::CountFailedRows(lvMain().Model()); }

void frm_Main::RefreshListStatus()
{
    mod_Main::ClearSelection(lvMain());
    UpdateStatus();
    // The run panel is cleared only when the list is empty, but the path panel is always cleared.
    if (lvMain().Model().ItemCount() == 0)
        sbMain().SetText(platform::RunPanel, QString());
    sbMain().SetText(platform::PathPanel, QString());
    HideListToolTip();
}
