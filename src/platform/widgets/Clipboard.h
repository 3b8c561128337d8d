#pragma once

#include <QString>

namespace mod_Main {

// Replaces the clipboard's contents with the text as plain text; a clipboard
// that cannot be had is passed over without a message.
void SetClipboardText(const QString& text);

} // namespace mod_Main
