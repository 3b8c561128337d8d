#pragma once

#include "digest/DigestKinds.h"

#include <array>

class QAction;

// The copy-hash menus: each kind at its copy-menu index, "All" at 9.
inline constexpr int CopyAllIndex = 9;
inline constexpr int CopyMenuCount = MenuLength(&DigestKindInfo::copyMenuIndex);
class QMenu;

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

    std::array<QAction*, 2> mnuSelect{};
    // Index 8 of the copy menus and 3, 8 and 10 of the Hash menu are separators.
    std::array<QAction*, CopyMenuCount> mnuCopyHashType{};
    std::array<QAction*, CopyMenuCount> mnuPop_CopyHashType{};
    std::array<QAction*, HashMenuCount> mnuHashType{};
};
