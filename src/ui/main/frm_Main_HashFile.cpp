#include "hashfile/CsvLine.h"
#include "hashfile/HashFileReader.h"
#include "hashfile/HashLine.h"
#include "hashfile/TextFileWriter.h"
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

void frm_Main::mnuSaveHash_Click()
{
    const DigestKindSet kinds = SelectedKinds();
    if (kinds.none()) {
        platform::ShowMessage(this, QStringLiteral("none"), QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    int filterIndex = 1;
    const QString path = mod_Dialog::ShowSaveHashDialog(this, QStringLiteral("Save Hash"), filterIndex);
    if (path.isEmpty())
        return;
    const HashListModel& model = lvMain().Model();
    // The columns each line needs, looked up once; a missing one fails before
    // anything is written.
    std::array<int, DigestKindCount> subItems{};
    for (const DigestKindInfo& info : DigestKinds) {
        const bool needed = filterIndex == 1 ? kinds.test(IndexOf(info.kind)) : info.kind == DigestKind::MD5;
        if (!needed)
            continue;
        subItems[IndexOf(info.kind)] = HashList::DigestSubItem(model, info.kind);
        if (subItems[IndexOf(info.kind)] == 0) {
            ShowFailure(this, QStringLiteral("Operation Failure"), QString());
            return;
        }
    }
    const auto lineAt = [&](qsizetype index) {
        const int row = int(index) + 1;
        if (filterIndex != 1)
            return Md5HashLine(model.SubItem(row, subItems[IndexOf(DigestKind::MD5)]), model.Tag(row));
        std::array<std::optional<QString>, DigestKindCount> digests;
        for (int kind = 0; kind < DigestKindCount; ++kind) {
            if (subItems[kind] != 0)
                digests[kind] = model.SubItem(row, subItems[kind]);
        }
        return LabelledHashLine(digests, model.Tag(row));
    };
    QString reason;
    if (!WriteTextFile(path, model.RowCount(), lineAt, reason))
        ShowFailure(this, QStringLiteral("Operation Failure"), reason);
}

void frm_Main::mnuSaveList_Click()
{
    const QString path = mod_Dialog::ShowSaveListDialog(this, QStringLiteral("Save"));
    if (path.isEmpty())
        return;
    const HashListModel& model = lvMain().Model();
    QStringList header;
    for (int column = 1; column <= model.ColumnCount(); ++column)
        header << model.HeaderText(column);
    const auto lineAt = [&](qsizetype index) {
        if (index == 0)
            return CsvLine(header, false);
        const int row = int(index);
        QStringList cells{model.Text(row)};
        for (int subItem = 1; subItem < model.ColumnCount(); ++subItem)
            cells << model.SubItem(row, subItem);
        return CsvLine(cells, true);
    };
    QString reason;
    if (!WriteTextFile(path, qsizetype(model.RowCount()) + 1, lineAt, reason))
        ShowFailure(this, QStringLiteral("Operation Failure"), reason);
}
