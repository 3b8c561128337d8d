#pragma once

#include <QString>

class QWidget;

// The window helpers the program's windows share.
namespace mod_Main {

// Puts a window into the topmost band, or takes it out; without activation
// when bNoActivate is set.
void SetTopMost(QWidget* window, bool bOn, bool bNoActivate);
// Sets the font name, then the size, of every control of a window.
void ApplyFontToControls(QWidget* window, const QString& fontName, double fontSize);
void ApplyFontToControl(QWidget* control, const QString& fontName, double fontSize);

} // namespace mod_Main
