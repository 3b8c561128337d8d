#pragma once

#include "settings/Settings.h"

#include <QSizeF>
#include <QString>

// Loading the options from Set.ini at start-up and saving them at shutdown.
namespace mod_Config {

// The main window as it is when the settings are saved; geometry in twips.
struct MainWindowState {
    enum class Shape { Normal, Minimized, Maximized } shape = Shape::Normal;
    double left = 0, top = 0, width = 0, height = 0;
};

// Set.ini in the program's folder when that folder is writable, otherwise
// Tallyfern/Set.ini in the user's configuration folder ($XDG_CONFIG_HOME).
QString SettingsFilePath();
// The same choice for a given program folder.
QString SettingsFilePathFor(const QString& programFolder);

// Fills Settings, WindowPlacement, FontSettings and DigestSelection. The screen's
// size centres a window whose position is not stored.
void LoadSettings(QSizeF screenTwips);
void LoadSettingsFrom(const QString& filePath, QSizeF screenTwips);

// Writes every record back, with the window's state and the list's font as they
// are now. False when the file could not be written, with the system's reason
// in reason when one is given; the old file then stays.
bool SaveSettings(const MainWindowState& window, const FontSettingsRecord& listFont, QString* reason = nullptr);
bool SaveSettingsTo(const QString& filePath, const MainWindowState& window, const FontSettingsRecord& listFont,
                    QString* reason = nullptr);

} // namespace mod_Config
