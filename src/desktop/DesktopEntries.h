#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The per-user files that stand for Tallyfern's registry entries on a Linux
// desktop, built from the program's path. Folders follow $XDG_DATA_HOME and
// $XDG_CONFIG_HOME (defaults ~/.local/share and ~/.config).
namespace DesktopEntries {

struct GeneratedFile {
    QString path;
    QByteArray content;
    bool executable = false;
};

inline constexpr char HashMimeType[] = "application/x-tallyfern-hash";
inline constexpr char HashDesktopFileName[] = "tallyfern-hash.desktop";

// The context-menu entry "Tallyfern" on every file and folder: a Dolphin
// service menu, a Nautilus script and a Nemo action, each starting the program
// with one chosen path. The Nemo action is left out when the program's path
// holds a '%', which Nemo would take for a field code.
std::vector<GeneratedFile> ContextMenuFiles(const QString& programPath);
// Every file ContextMenuFiles can write, for removal.
std::vector<QString> ContextMenuPaths();

// The shared-MIME package that gives *.hash files their type, description and icon.
GeneratedFile MimePackage();
// The desktop entry that opens a hash file with "/HASH" and the file.
GeneratedFile HashDesktopEntry(const QString& programPath);

// Makes the hash desktop entry the default application of the hash type in
// $XDG_CONFIG_HOME/mimeapps.list, keeping every other line as it was. On a
// failure, reason (when given) receives the system's reason.
bool SetDefaultApplication(QString* reason = nullptr);
QString MimeAppsListPath();

QString DataHome();
QString ConfigHome();
QString IconFilePath();
QString IconPngPath();

} // namespace DesktopEntries
