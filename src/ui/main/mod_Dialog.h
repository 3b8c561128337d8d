#pragma once

#include "hashfile/HashFileForm.h"

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// The program's common dialogs. An empty result means the user cancelled.
namespace mod_Dialog {

// Files to add, several at once; their full paths in the order chosen.
QStringList ShowOpenFilesDialog(QWidget* owner, const QString& title);
// A hash file to open: the program's own forms first, common checksum files second.
QString ShowOpenHashDialog(QWidget* owner, const QString& title);
// Where to save a hash file, offering the forms as filters, the first
// selected. A name typed without an extension gets the chosen filter's. form
// becomes the form the name's extension names, else the chosen filter's; it
// is left alone when nothing was chosen.
QString ShowSaveHashDialog(QWidget* owner, const QString& title, const std::vector<HashFileForm>& forms,
                           HashFileForm& form);
// Where to save the CSV export.
QString ShowSaveListDialog(QWidget* owner, const QString& title);
// A local folder to walk.
QString ShowBrowseFolder(QWidget* owner);
// Lets the user pick the list's font, 5 to 72 points; applies name, italic,
// weight and size (in tenths of a point) to the list and keeps its underline.
// False, with nothing changed, when cancelled.
bool ShowFontDialog(QWidget* owner, QWidget& list);

} // namespace mod_Dialog
