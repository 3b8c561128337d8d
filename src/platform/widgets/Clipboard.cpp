/*
 * Puts plain text on the clipboard, clearing it first so no earlier formats remain.
 */
#include "platform/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mod_Main {

void SetClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace mod_Main
