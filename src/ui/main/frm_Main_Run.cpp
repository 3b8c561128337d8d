/*
 * Carries out the main window's run work. The command line becomes an open, a check or an add, and
 * adds go through CalcRun. Each file's digests come back through AddHash_File, which creates or
 * reuses a list row. RowPaths hands out row paths in bounded rounds, Yield lets the event loop run
 * between files, and Stop only sets RunState.StopRequested for the run to notice. RunState's
 * counters (CurrentIndex, RepeatCount, LastError) are updated by each row and read by UpdateStatus
 * and UpdateCurStatus to fill the totals and run panels.
 */
#include "list/CommandLine.h"
#include "digest/DigestKinds.h"
#include "digest/mod_Hash.h"
#include "list/CalcRun.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "list/SelectedKinds.h"
#include "list/mod_GetPath.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

void frm_Main::OpenCmdline(const QStringList& arguments)
{
    // Relative paths among the arguments are resolved against the process's current directory.
    const CommandLineRequest request = ReadCommandLine(arguments, QDir::currentPath());
    switch (request.kind) {
    case CommandLineRequest::Kind::Nothing:
        return;
    case CommandLineRequest::Kind::OpenHashFile:
        OpenHashFile(request.path);
        return;
    case CommandLineRequest::Kind::CheckHashFile:
        CheckHashFile(request.path);
        return;
    case CommandLineRequest::Kind::AddPath:
        // The add is bracketed by SetExeStatus, which locks the menus and resets RunState before
        // it and unlocks them and refreshes the totals after it.
        SetExeStatus(true, false);
        AddHash(request.path);
        SetExeStatus(false, false);
        return;
    }
}

void frm_Main::AddHash(const QString& strFileName) { CalcRun(*this).Add(strFileName); }

DigestKindSet frm_Main::RunKinds() const { return SelectedKinds(); }

// A round of at most RoundRows rows, so that listing them never holds up the
// window for long, however long the list.
QStringList frm_Main::RowPaths(int from) const
{
    constexpr int RoundRows = 65536;
    const HashListModel& model = lvMain().Model();
    // Rows count from 1. With 100 rows, from=1 gives last=min(100, 65536)=100, so rows 1 to 100.
    // With 70000 rows, from=65537 gives 70000. Past the end, last is below from, the reserve is
    // clamped to 0 and the list comes back empty.
    const int last = std::min(model.ItemCount(), from + RoundRows - 1);
    QStringList paths;
    paths.reserve(std::max(0, last - from + 1));
    for (int row = from; row <= last; ++row)
        paths << model.ItemTag(row);
    return paths;
}

// The file is read on a worker thread, so that the window goes on painting
// and takes Stop while a large file takes its time.
void frm_Main::AddHash_File(const QString& strFileName) { CalcRun(*this).File(strFileName); }

void frm_Main::AddHash_File(const QString& strFileName, const mod_Hash::FileHashes& hashes)
{
    // The read's error becomes the run's last error, which decides the result cell below.
    RunState.LastError = hashes.error;
    HashListModel& model = lvMain().Model();
    // With FilterFile on, a path already listed reuses its row and counts as a repeat; a zero row
    // means none was found, since rows start at 1.
    int row = Settings.FilterFile ? HashList::FindRowByPath(model, strFileName) : 0;
    if (row != 0) {
        ++RunState.RepeatCount;
        model.SetItemTag(row, strFileName);
    } else {
        row = model.AddItem(Settings.ShowFullPath ? strFileName : mod_Main::GetFileName(strFileName), strFileName);
    }
    // The row's unchecked text is emptied, as all its digests have just been computed.
    model.SetItemUnchecked(row, QString());
    const DigestKindSet kinds = SelectedKinds();
    // Digest columns follow the item column in kind order, one per selected kind. With kinds 0 and
    // 2 selected, kind 0 goes to sub-item 1 and kind 2 to sub-item 2.
    int subItem = 1;
    for (int i = 0; i < DigestKindCount; ++i) {
        if (kinds.test(i))
            model.SetSubItem(row, subItem++, hashes.texts[i]);
    }
    HashList::SetFileFacts(model, row, hashes, strFileName);
    // An asterisk marks a read without error; otherwise the error text is shown in the result
    // cell.
    model.SetSubItem(row, HashList::ResultSubItem(model),
                     RunState.LastError.isEmpty() ? QStringLiteral("*") : RunState.LastError);
    HashList::SetLvwIcon(model, row, false);
    // When this is the only row in the list, any selection is cleared.
    if (model.ItemCount() == 1)
        mod_Main::ClearSelection(lvMain());
    // These feed the run panel that UpdateCurStatus fills.
    ++RunState.CurrentIndex;
    RunState.CurrentFile = strFileName;
}

// Runs pending events, so the window repaints and a Stop click can set StopRequested during a long
// run.
void frm_Main::Yield() { QCoreApplication::processEvents(); }

// Only raises the flag; the running loop decides when to stop.
void frm_Main::mnuStopCalc_Click() { RunState.StopRequested = true; }

void frm_Main::UpdateStatus()
{
    const int rows = lvMain().Model().ItemCount();
    // An empty list clears every panel and the progress display.
    if (rows == 0) {
        sbMain().SetText(platform::TotalsPanel, tr("Not Exist Record"));
        sbMain().SetText(platform::RunPanel, QString());
        sbMain().SetText(platform::PathPanel, QString());
        sbMain().SetProgress(-1, QString());
        return;
    }
    // Rows read from a hash file pass only once a check has compared them.
    const int failed = CountFailedRows();
    const int unchecked = HashList::CountUncheckedRows(lvMain().Model());
    // Success is whatever has neither failed nor awaits a check: 10 rows with 2 failed and 3
    // unchecked give Success 5.
    QString text = tr("Count-> %1, Success-> %2, Fail-> %3")
                       .arg(mod_Main::FormatCount(rows), mod_Main::FormatCount(rows - failed - unchecked),
                            mod_Main::FormatCount(failed));
    if (unchecked > 0)
        text += tr(", Not Checked Yet-> ") + mod_Main::FormatCount(unchecked);
    sbMain().SetText(platform::TotalsPanel, text);
}

void frm_Main::UpdateCurStatus(bool bCalcing)
{
    if (bCalcing) {
        sbMain().SetText(platform::RunPanel, tr("Current-> %1  %2")
                                .arg(mod_Main::FormatCount(RunState.CurrentIndex),
                                     mod_GetPath::ShortenPath(RunState.CurrentFile, 80)));
        return;
    }
    QString text = tr("Complete-> ") + mod_Main::FormatCount(RunState.CurrentIndex);
    // Repeats are only counted when FilterFile is on, so only then are they shown.
    if (Settings.FilterFile)
        text += tr(", Repeat-> %1").arg(RunState.RepeatCount);
    sbMain().SetText(platform::RunPanel, text);
}
