/*
 * Changes window-wide settings of Qt widgets: keeping a window above others, and giving every
 * child widget a font family. Each function returns at once when given a null widget.
 */
#include "platform/WindowOps.h"

#include <QFont>
#include <QWidget>

namespace mod_Main {

void SetTopMost(QWidget* window, bool bOn, bool bNoActivate)
{
    if (!window)
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, bOn);
    window->setAttribute(Qt::WA_ShowWithoutActivating, bNoActivate);
    // Changing a window's flags hides it; a window that was shown comes back.
    if (visible)
        window->show();
}

void ApplyFontToControls(QWidget* window, const QString& fontName, double fontSize)
{
    if (!window)
        return;
    for (QWidget* control : window->findChildren<QWidget*>())
        ApplyFontToControl(control, fontName, fontSize);
}

void ApplyFontToControl(QWidget* control, const QString& fontName, double fontSize)
{
    if (!control)
        return;
    QFont font = control->font();
    font.setFamily(fontName);
    // A size of 0 or less keeps the control's own point size.
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    control->setFont(font);
}

} // namespace mod_Main
