#pragma once

#include <QString>
#include <QStringList>

// The context-menu entry on every file and folder and the association of .hash
// files, as per-user freedesktop files (see desktop/DesktopEntries.h). Nothing
// here shows a message: the caller is told what failed and tells the user.
namespace mod_Menu {

// Writes (bAdd) or removes the Dolphin service menu, the Nautilus script and
// the Nemo action. True when every file was written, or none of ours is left.
// failures, when given, receives a line for each file that could not be
// written or removed: its path and why.
bool SetContextMenu(bool bAdd, QStringList* failures = nullptr);
// Adding writes the icon, the MIME package, the desktop entry and the
// default-application line; removing rewrites the icon and deletes only the
// MIME package. Either way the desktop's databases are refreshed. True when
// the MIME package, the desktop entry and the default-application line were
// all written, or the removal succeeded; failures as for SetContextMenu. The
// icon is a look only: its failures are not counted.
bool SetHashFileAssoc(bool bAdd, QStringList* failures = nullptr);
// The full path of the running program.
QString GetExePath();
// Writes HashIconClass.ico (and its PNG twin for icon themes) and returns the
// ICO's path, whether or not the writing succeeded.
QString WriteIconFile();
// Refreshes the per-user MIME and desktop databases where their tools are installed.
void NotifyAssocChanged();

} // namespace mod_Menu
