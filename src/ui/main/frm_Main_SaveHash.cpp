/*
 * Writes the list out in two ways: as a hash file in a form the user picks, or as a CSV of every
 * column under a header line. Both build each line from its index in a lambda and hand that
 * lambda, with a line count, to WriteTextFile. A failed write returns a reason that is shown to
 * the user.
 */
#include "hashfile/CsvLine.h"
#include "hashfile/HashFileForm.h"
#include "hashfile/TextFileWriter.h"
#include "list/HashList.h"
#include "list/HashListModel.h"
#include "list/SelectedKinds.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_Dialog.h"

#include <QFileInfo>

namespace {

const char* const SaveFailure = QT_TRANSLATE_NOOP("frm_Main", "Operation Failure");

} // namespace

void frm_Main::mnuSaveHash_Click()
{
    const DigestKindSet kinds = SelectedKinds();
    // With no digest kind selected there is nothing to save, so only a warning is shown.
    if (kinds.none()) {
        platform::ShowMessage(this, tr("none"), QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // The first form is the default given to the dialog, which replaces it with the form the name
    // or the filter picks.
    HashFileForm form = HashFileForms[0];
    const QString path = mod_Dialog::ShowSaveHashDialog(this, tr("Save Hash"), OfferedForms(kinds), form);
    if (path.isEmpty())
        return;
    const HashListModel& model = lvMain().Model();
    // The columns each line needs, looked up once; a missing one fails before
    // anything is written.
    const DigestKindSet written = KindsWritten(form, kinds);
    // A zero entry means the kind is not written; a zero from DigestSubItem means the column is
    // missing, which stops the save.
    std::array<int, DigestKindCount> subItems{};
    for (const DigestKindInfo& info : DigestKinds) {
        if (!written.test(IndexOf(info.kind)))
            continue;
        subItems[IndexOf(info.kind)] = HashList::DigestSubItem(model, info.kind);
        if (subItems[IndexOf(info.kind)] == 0) {
            platform::ShowFailure(this, tr(SaveFailure), tr("The list has no %1 column.")
                                      .arg(QLatin1StringView(info.name.data(), qsizetype(info.name.size()))));
            return;
        }
    }
    // Built with the target file's folder and passed to every FormLine call.
    SavedNames names(QFileInfo(path).absolutePath());
    const auto lineAt = [&](qsizetype index) {
        // Writer indexes start at 0 and list rows at 1, so index 0 writes row 1.
        const int row = int(index) + 1;
        std::array<std::optional<QString>, DigestKindCount> digests;
        for (int kind = 0; kind < DigestKindCount; ++kind) {
            if (subItems[kind] != 0)
                digests[kind] = model.SubItem(row, subItems[kind]);
        }
        return FormLine(form, digests, model.ItemTag(row), names);
    };
    QString reason;
    if (!WriteTextFile(path, model.ItemCount(), lineAt, reason))
        platform::ShowFailure(this, tr(SaveFailure), reason);
}

void frm_Main::mnuSaveList_Click()
{
    const QString path = mod_Dialog::ShowSaveListDialog(this, tr("Save"));
    if (path.isEmpty())
        return;
    const HashListModel& model = lvMain().Model();
    QStringList header;
    for (int column = 1; column <= model.ColumnCount(); ++column)
        header << model.HeaderText(column);
    const auto lineAt = [&](qsizetype index) {
        // Index 0 is the header, so index n writes row n and the count is one more than the rows:
        // 3 rows make 4 lines.
        if (index == 0)
            return CsvLine(header);
        const int row = int(index);
        QStringList cells{model.ItemText(row)};
        // The item text fills the first column, so sub-items run from 1 to ColumnCount-1, one cell
        // under each header.
        for (int subItem = 1; subItem < model.ColumnCount(); ++subItem)
            cells << model.SubItem(row, subItem);
        return CsvLine(cells);
    };
    QString reason;
    if (!WriteTextFile(path, qsizetype(model.ItemCount()) + 1, lineAt, reason))
        platform::ShowFailure(this, tr(SaveFailure), reason);
}
