/*
 * Builds the clipboard texts for the list's copy commands and runs the column-fitting and
 * locate-file commands. Each builder walks SelectedItems in order and ends every line with CR LF.
 * The hash builder recomputes digests from each row's stored path instead of reading the cells
 * shown.
 */
#include "ui/main/ListCommands.h"

#include "digest/DigestKinds.h"
#include "digest/mod_Hash.h"
#include "list/HashListModel.h"
#include "platform/posix/mod_Main.h"
#include "platform/widgets/FileManager.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "ui/main/MainMenus.h"

#include <QCoreApplication>
#include <algorithm>

namespace mod_Main {

namespace {

// Every copied line ends with CR LF, whatever the platform.
const QString LineEnd = QStringLiteral("\r\n");

// Column 1 is the item's own text; any column n above it is subitem n - 1.
QString Cell(const HashListModel& model, int row, int column)
{
    return column == 1 ? model.ItemText(row) : model.SubItem(row, column - 1);
}

void TrimTrailingSpaces(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
}

} // namespace

QString BuildCopyText(const platform::ListView& list, int fieldWidth)
{
    const HashListModel& model = list.Model();
    QString text;
    for (int row : list.SelectedItems()) {
        for (int column = 1; column <= model.ColumnCount(); ++column) {
            const QString cell = Cell(model, row, column);
            const int width = AnsiByteLength(cell);
            text += cell;
            // Pads by AnsiByteLength, not character count. With fieldWidth 10, a 7-byte cell gets
            // 3 spaces and a 12-byte cell gets 2.
            text += QString(width >= fieldWidth ? 2 : fieldWidth - width, QLatin1Char(' '));
        }
        // Removes the padding after the last cell so each line ends at its text.
        TrimTrailingSpaces(text);
        text += LineEnd;
    }
    return text;
}

QString BuildCopyHashText(const platform::ListView& list, int index)
{
    // The index selects a kind through its copyMenuIndex; CopyAllIndex asks for every kind.
    const bool all = index == CopyAllIndex;
    const auto kind = std::find_if(DigestKinds.begin(), DigestKinds.end(),
                                   [index](const DigestKindInfo& info) { return info.copyMenuIndex == index; });
    // An index naming neither, such as a separator's, returns an empty text before any file is
    // read.
    if (!all && kind == DigestKinds.end())
        return {};
    DigestKindSet kinds;
    if (all)
        kinds.set();
    else
        kinds = SetOf(kind->kind);
    QString text;
    for (int row : list.SelectedItems()) {
        // Only the chosen kinds are computed, from the file at the row's tag.
        const mod_Hash::FileHashes hashes = mod_Hash::GetFileHashes(list.Model().ItemTag(row), kinds);
        if (all)
            text += QStringList(hashes.texts.begin(), hashes.texts.end()).join(QStringLiteral("  "));
        else
            text += hashes.texts[IndexOf(kind->kind)];
        text += LineEnd;
    }
    return text;
}

QString BuildCopyPathText(const platform::ListView& list)
{
    QString text;
    for (int row : list.SelectedItems())
        text += list.Model().ItemTag(row) + LineEnd;
    return text;
}

void AutoSizeColumns(platform::ListView& list)
{
    if (list.Model().ItemCount() == 0)
        return;
    for (int column = 1; column <= list.Model().ColumnCount(); ++column)
        list.AutoSizeColumn(column);
}

void LocateFile(QWidget* owner, const QString& path)
{
    // A path that is not a file gets a warning box, and the file manager is not opened.
    if (!IsFile(path)) {
        platform::ShowMessage(owner, QCoreApplication::translate("ListCommands", "File Not Exist"), QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    platform::ShowInFileManager(path);
}

} // namespace mod_Main
