#pragma once

#include "digest/DigestKinds.h"

#include <array>

class QAction;
class QMenu;

// The copy-hash menus: each kind at its copy-menu index, "All" at 9.
inline constexpr int CopyAllIndex = 9;
inline constexpr int CopyMenuCount = MenuLength(&DigestKindInfo::copyMenuIndex);

inline constexpr int SelectAllIndex = 0;
inline constexpr int SelectInvertIndex = 1;

// The menu items of the main window, named as the program speaks of them.
struct MainMenus {
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHash = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QMenu* mnuCopyHash = nullptr;
    QMenu* mnuPop_CopyHash = nullptr;

    QAction* mnuOpenHash = nullptr;
    QAction* mnuCheckHash = nullptr;
    QAction* mnuSaveHash = nullptr;
    QAction* mnuCalcFile = nullptr;
    QAction* mnuCalcDir = nullptr;
    QAction* mnuStopCalc = nullptr;
    QAction* mnuStartCalc = nullptr;
    QAction* mnuSaveList = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuFindNext = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuCopyPath = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuDelAll = nullptr;
    QAction* mnuShowFullPath = nullptr;
    QAction* mnuAutoColumn = nullptr;
    QAction* mnuFont = nullptr;
    QAction* mnuCalc = nullptr;
    QAction* mnuHashComp = nullptr;
    QAction* mnuSet = nullptr;
    QAction* mnuUpdate = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuPop_Copy = nullptr;
    QAction* mnuPop_CopyPath = nullptr;
    QAction* mnuPop_Comp = nullptr;
    QAction* mnuPop_Del = nullptr;
    QAction* mnuPop_DelAll = nullptr;
    QAction* mnuPop_LocalFile = nullptr;

    // Select All at SelectAllIndex, Select Invert at SelectInvertIndex.
    std::array<QAction*, 2> mnuSelect{};
    // Index 8 of the copy menus and 3, 8 and 10 of the Hash menu are separators.
    std::array<QAction*, CopyMenuCount> mnuCopyHashType{};
    std::array<QAction*, CopyMenuCount> mnuPop_CopyHashType{};
    std::array<QAction*, HashMenuCount> mnuHashType{};
};

// The toolbar's 17 buttons in order, numbered from 1, each by the menu item
// whose icon it shows and whose handler it runs; a separator names none.
inline constexpr std::array<QAction* MainMenus::*, 17> ToolbarItems{
    &MainMenus::mnuOpenHash,
    &MainMenus::mnuSaveHash,
    &MainMenus::mnuCalcFile,
    &MainMenus::mnuCalcDir,
    &MainMenus::mnuStopCalc,
    nullptr,
    &MainMenus::mnuFind,
    &MainMenus::mnuDelAll,
    nullptr,
    &MainMenus::mnuShowFullPath,
    &MainMenus::mnuAutoColumn,
    &MainMenus::mnuFont,
    &MainMenus::mnuCalc,
    &MainMenus::mnuHashComp,
    &MainMenus::mnuSet,
    nullptr,
    &MainMenus::mnuAbout,
};

// The number of the toolbar button that runs a menu item; 0 when none does.
constexpr int ToolbarButtonOf(QAction* MainMenus::*item)
{
    for (std::size_t i = 0; i < ToolbarItems.size(); ++i) {
        if (ToolbarItems[i] == item)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The buttons other commands speak of by number.
static_assert(ToolbarButtonOf(&MainMenus::mnuStopCalc) == 5 && ToolbarButtonOf(&MainMenus::mnuShowFullPath) == 10);
