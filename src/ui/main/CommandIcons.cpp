/*
 * Gives listed menu items a theme icon, falling back to a bundled SVG resource of the same name
 * when the theme lacks it. The table holds pointers to members, so one table serves any MainMenus
 * instance. SetCommandIcons dereferences every listed pointer, so it must run after those actions
 * exist.
 */
#include "ui/main/CommandIcons.h"

#include "ui/main/MainMenus.h"

#include <QAction>
#include <QIcon>

namespace {

struct CommandIcon {
    QAction* MainMenus::*item;
    const char* name; // a freedesktop icon name; tallyfern-… for commands the standard names lack
};

// Items may share a name, such as Copy and its popup twin; items not listed here, like
// mnuSaveList, are left without an icon.
constexpr CommandIcon CommandIcons[] = {
    {&MainMenus::mnuOpenHash, "document-open"},
    {&MainMenus::mnuCheckHash, "tallyfern-check-hash"},
    {&MainMenus::mnuSaveHash, "document-save"},
    {&MainMenus::mnuCalcFile, "document-new"},
    {&MainMenus::mnuCalcDir, "folder"},
    {&MainMenus::mnuStopCalc, "process-stop"},
    {&MainMenus::mnuStartCalc, "view-refresh"},
    {&MainMenus::mnuExit, "application-exit"},
    {&MainMenus::mnuFind, "edit-find"},
    {&MainMenus::mnuCopy, "edit-copy"},
    {&MainMenus::mnuDel, "edit-delete"},
    {&MainMenus::mnuDelAll, "edit-clear"},
    {&MainMenus::mnuShowFullPath, "view-list-details"},
    {&MainMenus::mnuAutoColumn, "zoom-fit-best"},
    {&MainMenus::mnuFont, "preferences-desktop-font"},
    {&MainMenus::mnuCalc, "accessories-calculator"},
    {&MainMenus::mnuHashComp, "tallyfern-compare-hash"},
    {&MainMenus::mnuSet, "preferences-system"},
    {&MainMenus::mnuAbout, "help-about"},
    {&MainMenus::mnuPop_Copy, "edit-copy"},
    {&MainMenus::mnuPop_Comp, "tallyfern-compare-hash"},
    {&MainMenus::mnuPop_Del, "edit-delete"},
    {&MainMenus::mnuPop_DelAll, "edit-clear"},
};

} // namespace

void SetCommandIcons(const MainMenus& menus)
{
    for (const CommandIcon& command : CommandIcons) {
        // One name picks both icons: "edit-copy" asks the theme first, then falls back to
        // :/icons/edit-copy.svg.
        const QString name = QString::fromLatin1(command.name);
        (menus.*command.item)->setIcon(QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name))));
    }
}
