#include "digest/mod_Hash.h"
#include "list/CalcRun.h"
#include "list/DirectoryWalk.h"
#include "list/HashChange.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/ReadAhead.h"
#include "list/RunState.h"
#include "list/SelectedKinds.h"
#include "platform/posix/mod_Main.h"
#include "platform/posix/FileFacts.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_Dialog.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

constexpr int DropRetryMs = 10;

} // namespace

void frm_Main::mnuStartCalc_Click()
{
    if (!RefusedDuringRun())
        RestartCalc();
}

// Count File leaves the menus enabled during its run; their commands that
// would start another run or change this one say so and do nothing.
bool frm_Main::RefusedDuringRun()
{
    if (!RunState.Running)
        return false;
    sbMain().SetText(platform::PathPanel, tr("A run is going on: Stop it or wait for its end"));
    return true;
}

CheckTally frm_Main::RestartCalc(int firstRow)
{
    SetExeStatus(true, false);
    RefreshListStatus();
    lvMain().viewport()->update();
    m_checkTally = {};
    CalcRun(*this).Restart(firstRow);
    SetExeStatus(false, false);
    mod_Main::ClearSelection(lvMain());
    return m_checkTally;
}

// One pass over the row's file; a digest that differs from its cell only in
// letter case leaves the cell as it was, and one the file no longer gives
// ("*") leaves the digest held, the value to check against. A digest that
// changed is written and named in the result. The row passes only when every
// digest it held was compared and matched: a changed digest, a failed read
// and a kind that could not be compared each fail it.
void frm_Main::RecalcRow(int row, const mod_Hash::FileHashes& hashes)
{
    RunState.LastError = hashes.error;
    HashListModel& model = lvMain().Model();
    const QString path = model.ItemTag(row);
    const DigestKindSet kinds = SelectedKinds();
    const QString unchecked = model.ItemUnchecked(row);
    const QStringList uncheckedKinds = unchecked.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    std::array<QString, DigestKindCount> held;
    for (const DigestKindInfo& info : DigestKinds) {
        const int subItem = HashList::DigestSubItem(model, info.kind);
        if (!kinds.test(IndexOf(info.kind)) || subItem == 0)
            continue;
        const QString cell = model.SubItem(row, subItem);
        const QString& fresh = hashes.texts[IndexOf(info.kind)];
        if (fresh != QLatin1String("*") && cell.toLower() != fresh.toLower())
            model.SetSubItem(row, subItem, fresh);
        if (!uncheckedKinds.contains(QLatin1StringView(info.name.data(), qsizetype(info.name.size()))))
            held[IndexOf(info.kind)] = cell;
    }
    const QString changed = HashChange::ChangedText(held, hashes.texts);
    HashList::SetFileFacts(model, row, hashes, path);
    model.SetSubItem(row, HashList::ResultSubItem(model), HashChange::ResultText(RunState.LastError, changed, unchecked));
    HashList::SetLvwIcon(model, row, false);
    const bool failedRead = !RunState.LastError.isEmpty();
    if (!changed.isEmpty() || failedRead || !unchecked.isEmpty())
        model.SetItemIcon(row, HashList::ImageFailed);
    const bool missing = failedRead && platform::QueryPath(path).type == platform::FileType::Missing;
    m_checkTally.Add(VerdictOf(missing, failedRead, !changed.isEmpty(), !unchecked.isEmpty()));
}

// Count File leaves the menus as they are; one file is added at once, several
// behind a hidden list that Stop can end between files.
void frm_Main::mnuCalcFile_Click()
{
    if (RefusedDuringRun())
        return;
    const QStringList paths = mod_Dialog::ShowOpenFilesDialog(this, tr("选择一个或多个文件"));
    if (!paths.isEmpty())
        CountFiles(paths);
    mod_Main::ClearSelection(lvMain());
    UpdateStatus();
    SetMenuStatus();
}

void frm_Main::CountFiles(const QStringList& paths)
{
    RunState.Running = true;
    RunState.CurrentIndex = 0;
    RunState.RepeatCount = 0;
    sbMain().SetText(platform::RunPanel, QString());
    BeginRunProgress();
    if (paths.size() == 1) {
        SetListErase(false);
        // No Stop reaches this file; a stop left from an earlier run must not either.
        CalcRun(*this, CalcRun::Stop::Ignored).File(paths.first());
        Yield();
        SetListErase(true);
    } else {
        RunState.StopRequested = false;
        m_menus.mnuStopCalc->setEnabled(true);
        lvMain().hide();
        m_timStatus.start();
        SetListErase(false);
        CalcRun(*this).Files(paths);
        lvMain().show();
        m_timStatus.stop();
        m_menus.mnuStopCalc->setEnabled(false);
        SetListErase(true);
        lvMain().viewport()->update();
    }
    EndRunProgress();
    UpdateCurStatus(false);
    RunState.Running = false;
}

void frm_Main::mnuCalcDir_Click()
{
    if (RefusedDuringRun())
        return;
    const QString folder = mod_Dialog::ShowBrowseFolder(this);
    if (folder.isEmpty())
        return;
    SetExeStatus(true, false);
    WalkDirectory(folder, *this);
    SetExeStatus(false, false);
    SetMenuStatus();
}

// Rebuilds every row with the digests now selected; the rebuild never tests
// the stop request, and the File menu is closed while it goes on.
void frm_Main::mnuHashType_Click(int index)
{
    if (RefusedDuringRun()) {
        // The menu item has already flipped its own check mark.
        m_menus.mnuHashType[index]->setChecked(DigestSelection[index]);
        return;
    }
    SetExeStatus(true, false);
    m_menus.mnuFile->menuAction()->setEnabled(false);
    ToolbarButton(&MainMenus::mnuStopCalc)->setEnabled(false);
    // The menu item has already flipped its own check mark.
    DigestSelection[index] = m_menus.mnuHashType[index]->isChecked();
    HashListModel& model = lvMain().Model();
    QStringList paths;
    for (int row = 1; row <= model.ItemCount(); ++row)
        paths << model.ItemTag(row);
    model.RemoveAllItems();
    InitLVColumn();
    CalcRun(*this, CalcRun::Stop::Ignored).Files(paths);
    SetExeStatus(false, false);
    SetMenuStatus();
    mod_Main::ClearSelection(lvMain());
    sbMain().SetText(platform::PathPanel, QString());
    m_menus.mnuFile->menuAction()->setEnabled(true);
}

void frm_Main::HandleDroppedFiles(const QStringList& paths)
{
    // A drop that arrives while the run waits for a file joins it at the run's next yield.
    if (ReadAhead::Waiting()) {
        QTimer::singleShot(DropRetryMs, this, [this, paths] { HandleDroppedFiles(paths); });
        return;
    }
    // A drop during a run joins it: only the outermost run opens and closes the run state.
    const bool outermost = !RunState.Running;
    if (outermost)
        SetExeStatus(true, true);
    const QString last = CalcRun(*this).Dropped(paths);
    if (!outermost)
        return;
    SetExeStatus(false, true);
    SetMenuStatus();
    if (mod_Main::IsDirectory(last))
        lvMain().viewport()->update();
}

void frm_Main::mnuFont_Click() { mod_Dialog::ShowFontDialog(this, lvMain()); }
