#pragma once

#include <QString>

class QWidget;

namespace platform {
class ListView;
}

// The texts and actions behind the list's Edit and context-menu commands.
namespace mod_Main {

// The selected rows in list order, one line each: every cell left-aligned in a
// field of fieldWidth (as AnsiByteLength counts), a cell that fills its field
// followed by two spaces; each line right-trimmed and ended with CR LF.
QString BuildCopyText(const platform::ListView& list, int fieldWidth);

// The digests of the selected rows' files, computed afresh, one line a file.
// A kind's copy-menu index gives that kind; CopyAllIndex (9) gives every kind on one line,
// in the table's order, separated by two spaces. Any other index gives "".
QString BuildCopyHashText(const platform::ListView& list, int index);

// The full paths of the selected rows in list order, each ended with CR LF.
QString BuildCopyPathText(const platform::ListView& list);

// Fits every column to the wider of its header and its widest cell; nothing
// happens to a list without rows.
void AutoSizeColumns(platform::ListView& list);

// Shows the file in the file manager, or "File Not Exist" when the path names
// no regular file.
void LocateFile(QWidget* owner, const QString& path);

} // namespace mod_Main
