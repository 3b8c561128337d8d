#include "hashfile/HashFileReader.h"
#include "list/CheckSummary.h"
#include "list/HashChange.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_Dialog.h"

#include <QAction>
#include <QElapsedTimer>

namespace {

// Where a line read goes in the list: the columns of the kinds shown
// (0 for the others) and of the file's facts, looked up again only when a
// kind gains its column.
struct RowColumns {
    explicit RowColumns(const HashListModel& model)
        : size(HashList::SizeSubItem(model)), creationTime(HashList::CreationTimeSubItem(model)),
          writeTime(HashList::WriteTimeSubItem(model)), result(HashList::ResultSubItem(model))
    {
        for (const DigestKindInfo& info : DigestKinds)
            digests[IndexOf(info.kind)] = HashList::DigestSubItem(model, info.kind);
    }
    std::array<int, DigestKindCount> digests{};
    int size;
    int creationTime;
    int writeTime;
    int result;
};

// One list row from a line read: the stored digests, the file's size and
// times as they are now (when bFacts), "*" in every cell left empty. A row
// with nothing it can be checked by fails at once and says why.
void AddHashFileRow(HashListModel& model, const RowColumns& columns, const ChecksumEntry& entry, bool bFacts)
{
    const HashLine& line = entry.line;
    const int row = model.AddItem(Settings.ShowFullPath ? line.path : mod_Main::GetFileName(line.path), line.path);
    for (int kind = 0; kind < DigestKindCount; ++kind) {
        if (line.digests[kind])
            model.SetSubItem(row, columns.digests[kind], *line.digests[kind]);
    }
    if (bFacts)
        HashList::SetFileFacts(model, row, line.path);
    const QString unchecked = UncheckedKinds(entry);
    model.SetItemUnchecked(row, unchecked);
    model.SetSubItem(row, columns.result, HashChange::ResultText({}, {}, unchecked));
    for (int subItem = 1; subItem < model.ColumnCount(); ++subItem) {
        if (model.IsEmpty(row, subItem))
            model.SetSubItem(row, subItem, QStringLiteral("*"));
    }
    HashList::SetLvwIcon(model, row, true);
    if (!unchecked.isEmpty())
        model.SetItemIcon(row, HashList::ImageFailed);
}

// The window paints and takes a Stop click at least this often while a long
// file is read.
constexpr qint64 YieldIntervalMs = 15;

} // namespace

void frm_Main::OpenHashFile(const QString& strFileName) { ReadHashFile(strFileName, true); }

// Reading is a run: the list is locked, the window goes on painting, and Stop
// ends it after the line in hand. Every kind the file holds gets its column.
frm_Main::HashFileRead frm_Main::ReadHashFile(const QString& path, bool bFacts)
{
    HashFileRead read;
    HashFileReader reader;
    if (!reader.Open(path)) {
        read.failed = true;
        platform::ShowFailure(this, tr("Cannot Open File."), reader.ErrorText());
        return read;
    }
    SetExeStatus(true, false);
    HashListModel& model = lvMain().Model();
    read.firstRow = model.ItemCount() + 1;
    RowColumns columns(model);
    QElapsedTimer sinceYield;
    sinceYield.start();
    ChecksumEntry entry;
    LineReader::Status status;
    while ((status = reader.Next(entry, Settings.LowerHash)) == LineReader::Status::Line) {
        for (const DigestKindInfo& info : DigestKinds) {
            if (entry.line.digests[IndexOf(info.kind)] && columns.digests[IndexOf(info.kind)] == 0) {
                ShowDigestColumn(info.kind);
                columns = RowColumns(model);
            }
        }
        AddHashFileRow(model, columns, entry, bFacts);
        RunState.CurrentIndex = int(++read.rows);
        RunState.CurrentFile = entry.line.path;
        if (sinceYield.elapsed() >= YieldIntervalMs) {
            Yield();
            sinceYield.restart();
            if (RunState.StopRequested)
                break;
        }
    }
    read.skippedLines = reader.SkippedLines();
    read.complete = status == LineReader::Status::End;
    read.failed = status == LineReader::Status::Failed;
    SetExeStatus(false, false);
    if (read.failed)
        platform::ShowFailure(this, tr("Cannot Open File."), reader.ErrorText());
    mod_Main::ClearSelection(lvMain());
    UpdateStatus();
    sbMain().SetText(platform::RunPanel, tr("Hash Count-> %1, Skipped-> %2")
                            .arg(mod_Main::FormatCount(read.rows), mod_Main::FormatCount(read.skippedLines)));
    SetMenuStatus();
    return read;
}

void frm_Main::ShowDigestColumn(DigestKind kind)
{
    const int index = InfoOf(kind).selectionIndex;
    DigestSelection[index] = true;
    m_menus.mnuHashType[index]->setChecked(true);
    HashList::InsertDigestColumn(lvMain().Model(), kind);
}

void frm_Main::mnuOpenHash_Click()
{
    // Reading is a run of its own.
    if (RefusedDuringRun())
        return;
    const QString path = mod_Dialog::ShowOpenHashDialog(this, tr("Open Hash"));
    if (!path.isEmpty())
        OpenHashFile(path);
}

void frm_Main::mnuCheckHash_Click()
{
    if (RefusedDuringRun())
        return;
    const QString path = mod_Dialog::ShowOpenHashDialog(this, tr("Check Hash"));
    if (!path.isEmpty())
        CheckHashFile(path);
}

// Rows already in the list are neither recomputed nor counted: only the rows
// this file adds are checked. A file that cannot be read has shown its own
// message; a Stop during the reading checks nothing.
void frm_Main::CheckHashFile(const QString& strFileName)
{
    const HashFileRead read = ReadHashFile(strFileName, false);
    if (read.failed)
        return;
    CheckTally tally;
    bool stopped = !read.complete;
    if (read.complete && read.rows > 0) {
        // The window paints between the two long steps.
        Yield();
        tally = RestartCalc(read.firstRow);
        stopped = RunState.StopRequested;
        SetMenuStatus();
    }
    tally.skippedLines = read.skippedLines;
    const bool clean = !stopped && tally.AllMatched() && tally.Files() > 0;
    platform::ShowMessage(this, CheckSummaryText(tally, stopped),
                          clean ? QMessageBox::Information : QMessageBox::Warning, QMessageBox::Ok);
}
