#include "hashfile/HashFileReader.h"
#include "hashfile/HashLine.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/SelectedKinds.h"
#include "list/mod_Main.h"
#include "platform/ListView.h"
#include "platform/MessageBox.h"
#include "platform/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_Dialog.h"

namespace {

void ShowFailure(QWidget* owner, QString text, const QString& reason)
{
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    platform::ShowMessage(owner, text, QMessageBox::NoIcon, QMessageBox::Ok);
}

// Where a line read goes in the list: the columns of the selected kinds
// (0 for the others) and of the file's facts, looked up once for all lines.
struct RowColumns {
    explicit RowColumns(const HashListModel& model)
        : size(HashList::SizeSubItem(model)), creationTime(HashList::CreationTimeSubItem(model)),
          writeTime(HashList::WriteTimeSubItem(model))
    {
        const DigestKindSet kinds = SelectedKinds();
        for (const DigestKindInfo& info : DigestKinds)
            digests[IndexOf(info.kind)] = kinds.test(IndexOf(info.kind)) ? HashList::DigestSubItem(model, info.kind) : 0;
    }
    std::array<int, DigestKindCount> digests{};
    int size;
    int creationTime;
    int writeTime;
};

// One list row from a line read: the stored digests of the selected kinds, the
// file's size and times as they are now, "*" in every cell left empty.
void AddHashFileRow(HashListModel& model, const RowColumns& columns, const HashLine& line)
{
    const int row = model.AddRow(Settings.ShowFullPath ? line.path : mod_Main::GetFileName(line.path));
    model.SetTag(row, line.path);
    for (int kind = 0; kind < DigestKindCount; ++kind) {
        if (line.digests[kind] && columns.digests[kind] != 0)
            model.SetSubItem(row, columns.digests[kind], *line.digests[kind]);
    }
    const mod_Main::FileFactsText facts = mod_Main::GetFileFactsText(line.path);
    model.SetSubItem(row, columns.size, facts.size);
    model.SetSubItem(row, columns.creationTime, facts.creationTime);
    model.SetSubItem(row, columns.writeTime, facts.writeTime);
    for (int subItem = 1; subItem < model.ColumnCount(); ++subItem) {
        if (model.SubItem(row, subItem).isEmpty())
            model.SetSubItem(row, subItem, QStringLiteral("*"));
    }
    HashList::SetLvwIcon(model, row, true);
}

} // namespace

void frm_Main::OpenHashFile(const QString& strFileName)
{
    HashFileReader reader;
    if (!reader.Open(strFileName)) {
        ShowFailure(this, QStringLiteral("Cannot Open File."), reader.ErrorText());
        return;
    }
    HashListModel& model = lvMain().Model();
    const RowColumns columns(model);
    qint64 count = 0;
    HashLine line;
    LineReader::Status status;
    while ((status = reader.Next(line, Settings.LowerHash)) == LineReader::Status::Line) {
        AddHashFileRow(model, columns, line);
        ++count;
    }
    if (status == LineReader::Status::Failed) {
        ShowFailure(this, QStringLiteral("Cannot Open File."), reader.ErrorText());
        return;
    }
    mod_Main::ClearSelection(lvMain());
    UpdateStatus();
    sbMain().SetText(2, QStringLiteral("Hash Count-> ") + mod_Main::FormatCount(count));
    SetMenuStatus();
}

void frm_Main::mnuOpenHash_Click()
{
    const QString path = mod_Dialog::ShowOpenHashDialog(this, QStringLiteral("Open Hash"));
    if (!path.isEmpty())
        OpenHashFile(path);
}
