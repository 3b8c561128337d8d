#include "platform/widgets/WindowOps.h"

#include <QFont>
#include <QWidget>
#include <QWindow>

namespace mod_Main {

void SetTopMost(QWidget* window, bool bOn, bool bNoActivate)
{
    if (!window)
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating, bNoActivate);
    // setWindowFlag would recreate a shown window under a new native window,
    // leaving the tool windows transient for one that is gone: the widget only
    // records the flag, and the native window, if any, changes its state.
    window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, bOn));
    if (QWindow* native = window->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, bOn);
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
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    control->setFont(font);
}

} // namespace mod_Main
