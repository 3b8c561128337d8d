/*
 * Switches the main window's commands and indicators between idle and running. SetMenuStatus and
 * SetPopMenuStatus enable commands according to whether the list has rows, a selection or a
 * current row, and whether the status timer runs. SetExeStatus(true, ...) opens a run: it locks
 * menus, toolbar and list area, resets RunState, and starts the status timer and progress.
 * SetExeStatus(false, ...) undoes all of it, so each opening call needs a closing one with the
 * same erase flag.
 */
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StatusPanels.h"
#include "ui/main/ListArea.h"
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_Find.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

void frm_Main::SetMenuStatus()
{
    const bool hasRows = lvMain().Model().ItemCount() > 0;
    // The status timer runs during SetExeStatus runs and multi-file counts; a one-file Count File
    // leaves it off, so these commands stay enabled then.
    const bool idle = !m_timStatus.isActive();
    const bool selected = lvMain().SelectedCount() != 0;
    for (QAction* item : {m_menus.mnuSaveHash, m_menus.mnuSaveList, m_menus.mnuStartCalc, ToolbarButton(&MainMenus::mnuSaveHash),
                          ToolbarButton(&MainMenus::mnuFind), ToolbarButton(&MainMenus::mnuDelAll)})
        item->setEnabled(hasRows && idle);
    for (QAction* item : {m_menus.mnuFind, m_menus.mnuFindNext, m_menus.mnuDelAll, m_menus.mnuSelect[SelectAllIndex],
                          m_menus.mnuSelect[SelectInvertIndex]})
        item->setEnabled(hasRows);
    for (QAction* item : {m_menus.mnuCopy, m_menus.mnuCopyHash->menuAction(), m_menus.mnuCopyPath, m_menus.mnuDel})
        item->setEnabled(hasRows && selected);
}

void frm_Main::SetPopMenuStatus()
{
    const bool hasRows = lvMain().Model().ItemCount() > 0;
    const bool selected = lvMain().SelectedCount() != 0;
    const bool current = lvMain().CurrentItem() != 0;
    m_menus.mnuPop_DelAll->setEnabled(hasRows);
    for (QAction* item : {m_menus.mnuPop_Copy, m_menus.mnuPop_CopyHash->menuAction(), m_menus.mnuPop_CopyPath,
                          m_menus.mnuPop_Del})
        item->setEnabled(hasRows && selected);
    m_menus.mnuPop_LocalFile->setEnabled(hasRows && current);
    m_menus.mnuPop_Comp->setEnabled(hasRows && current);
}

void frm_Main::SetExeStatus(bool bBeginExec, bool bErase)
{
    // The commands a run switches wholesale; the File menu itself stays, for Stop.
    const QList<QAction*> runCommands{m_menus.mnuOpenHash,          m_menus.mnuCheckHash,
                                      m_menus.mnuCalcFile,
                                      m_menus.mnuCalcDir,           m_menus.mnuExit,
                                      m_menus.mnuEdit->menuAction(), m_menus.mnuView->menuAction(),
                                      m_menus.mnuTools->menuAction(), m_menus.mnuHash->menuAction(),
                                      m_menus.mnuHelp->menuAction(), m_menus.mnuPopup->menuAction()};
    if (bBeginExec) {
        // An open Find window, which works on rows, is closed before the run changes them.
        if (FindWindowOpen)
            UnloadFindWindow();
        for (QAction* item : runCommands)
            item->setEnabled(false);
        for (QAction* item : {m_menus.mnuSaveHash, m_menus.mnuStartCalc, m_menus.mnuSaveList})
            item->setEnabled(false);
        // Every toolbar button is disabled, then Stop's alone is enabled again.
        for (QAction* button : m_buttons)
            button->setEnabled(false);
        ToolbarButton(&MainMenus::mnuStopCalc)->setEnabled(true);
        RunState.Running = true;
        RunState.CurrentIndex = 0;
        RunState.RepeatCount = 0;
        // A stop left over from an earlier run is cleared, so it does not end this one at once.
        RunState.StopRequested = false;
        m_area->SetLocked(true);
        sbMain().SetText(platform::RunPanel, QString());
        m_menus.mnuStopCalc->setEnabled(true);
        lvMain().setAlternatingRowColors(false);
        m_timStatus.start();
        BeginRunProgress();
        // Background erasing is turned off only when asked, as for runs of dropped files.
        if (bErase)
            SetListErase(false);
        return;
    }
    // The save and restart commands are not restored here; callers follow with SetMenuStatus,
    // which sets them from the list.
    for (QAction* item : runCommands)
        item->setEnabled(true);
    for (QAction* button : m_buttons)
        button->setEnabled(true);
    ToolbarButton(&MainMenus::mnuStopCalc)->setEnabled(false);
    m_area->SetLocked(false);
    lvMain().setAlternatingRowColors(true);
    if (bErase) {
        // Pending repaints are handled while erasing is still off, before it is turned back on.
        QCoreApplication::processEvents();
        SetListErase(true);
    }
    m_timStatus.stop();
    m_menus.mnuStopCalc->setEnabled(false);
    RunState.Running = false;
    EndRunProgress();
    UpdateStatus();
    UpdateCurStatus(false);
}

// While the list does not erase its background, repaints during a run of
// dropped files do not flicker.
void frm_Main::SetListErase(bool erase)
{
    SuppressListErase = !erase;
    // WA_OpaquePaintEvent tells Qt that the viewport paints all its pixels itself, so its
    // background is not cleared before each paint.
    lvMain().viewport()->setAttribute(Qt::WA_OpaquePaintEvent, SuppressListErase);
}

// Its own tick, of the status timer's period: Count File with one file runs
// without the status timer.
void frm_Main::BeginRunProgress()
{
    m_runClock.start();
    m_runProgress.Start(0);
    sbMain().SetProgress(-1, QString());
    m_progressTick.start();
}

void frm_Main::UpdateRunProgress()
{
    // Takes a progress sample against the time elapsed since BeginRunProgress started the clock.
    const RunProgress::Sample sample = m_runProgress.Take(m_runClock.elapsed());
    sbMain().SetProgress(sample.percent, RunProgress::Text(sample));
}

void frm_Main::EndRunProgress()
{
    m_progressTick.stop();
    // The tick stops first, so no later sample overwrites the final total shown here.
    sbMain().SetProgress(-1, RunProgress::Text(m_runProgress.Total(m_runClock.elapsed())));
}
