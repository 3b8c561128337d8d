#pragma once

#include <QUrl>
#include <functional>

namespace platform {

// Opens a web address in the user's default browser; false when the desktop
// could not open it.
bool OpenWebPage(const QUrl& address);

// Replaces the browser for tests; nullptr restores it.
using WebPageOpener = std::function<bool(const QUrl&)>;
void SetWebPageOpener(WebPageOpener opener);

} // namespace platform
