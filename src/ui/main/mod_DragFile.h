#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class frm_Main;

// Files and folders dragged from the desktop onto the main window.
namespace mod_DragFile {

// The window accepts drops of local files from now on; each drop becomes one
// call of HandleDroppedFiles, made once the drop itself has been answered so
// that the dragging program is not kept waiting for the run.
void EnableFileDrop(frm_Main& window);
// The window refuses drops again; called when it closes.
void DisableFileDrop(frm_Main& window);

// The local paths among the URLs, in their order; other URLs are left out.
// Names that are not UTF-8 keep their bytes (see platform::DecodePath).
QStringList LocalPaths(const QList<QUrl>& urls);

} // namespace mod_DragFile
