#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's common dialogs. An empty result means the user cancelled.
namespace mod_Dialog {

// Files to add, several at once; their full paths in the order chosen.
QStringList ShowOpenFilesDialog(QWidget* owner, const QString& title);
// A hash file to open: the program's own forms first, common checksum files second.
QString ShowOpenHashDialog(QWidget* owner, const QString& title);
// Where to save a hash file; filterIndex becomes 1 for the ".hash" form and 2
// for the ".md5" form, and is left alone when nothing was chosen.
QString ShowSaveHashDialog(QWidget* owner, const QString& title, int& filterIndex);
// Where to save the CSV export.
QString ShowSaveListDialog(QWidget* owner, const QString& title);
// A local folder to walk.
QString ShowBrowseFolder(QWidget* owner);
// Lets the user pick the list's font, 5 to 72 points; applies name, italic,
// weight and size (in tenths of a point) to the list and keeps its underline.
// False, with nothing changed, when cancelled.
bool ShowFontDialog(QWidget* owner, QWidget& list);

} // namespace mod_Dialog
