/*
 * Opens an address with the desktop's handler, or hands it to a replacement opener while one is
 * set.
 */
#include "platform/widgets/WebPage.h"

#include <QDesktopServices>

namespace platform {

namespace {
WebPageOpener ReplacedOpener;
}

bool OpenWebPage(const QUrl& address)
{
    if (ReplacedOpener)
        return ReplacedOpener(address);
    return QDesktopServices::openUrl(address);
}

void SetWebPageOpener(WebPageOpener opener) { ReplacedOpener = std::move(opener); }

} // namespace platform
