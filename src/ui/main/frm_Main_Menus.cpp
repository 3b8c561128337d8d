#include "digest/DigestKinds.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

using Handler = frm_Main::Handler;

// One menu entry: a separator when it names no action.
struct MenuEntry {
    QAction* MainMenus::*action;
    const char* caption;
    const char* shortcut;
    Handler handler;
};

struct MenuSpec {
    QMenu* MainMenus::*menu;
    const char* caption;
    std::initializer_list<MenuEntry> entries;
};

// One toolbar button: a separator when it names no menu item.
struct ButtonSpec {
    QAction* MainMenus::*runs;
    QStyle::StandardPixmap picture;
    const char* themeIcon;
};

// A copy-hash menu: the first kinds in their copy-menu order, "All" after a
// separator, then the later kinds after another.
void BuildCopyHashMenu(QMenu& menu, std::array<QAction*, CopyMenuCount>& items)
{
    for (int index = 0; index < CopyMenuCount; ++index) {
        const auto kind = std::find_if(DigestKinds.begin(), DigestKinds.end(),
                                       [index](const DigestKindInfo& info) { return info.copyMenuIndex == index; });
        if (index == CopyAllIndex)
            items[index] = menu.addAction(QStringLiteral("&All"));
        else if (kind != DigestKinds.end())
            items[index] = menu.addAction(QStringLiteral("&") + KindText(kind->name));
        else
            menu.addSeparator();
    }
}

} // namespace

// The menu bar; the copy-hash submenus and the Hash menu are built from the
// digest-kind table. Entries without a handler belong to commands still to come.
void frm_Main::BuildMenus()
{
    const MenuSpec menus[] = {
        {&MainMenus::mnuFile, "&File  ",
         {{&MainMenus::mnuOpenHash, "&Open Hash...", "Ctrl+O", &frm_Main::mnuOpenHash_Click},
          {&MainMenus::mnuCheckHash, "&Check Hash...", "Ctrl+K", &frm_Main::mnuCheckHash_Click},
          {&MainMenus::mnuSaveHash, "&Save Hash...", "Ctrl+S", &frm_Main::mnuSaveHash_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuCalcFile, "Count &File...", "F1", &frm_Main::mnuCalcFile_Click},
          {&MainMenus::mnuCalcDir, "Count &Dir...", "F2", &frm_Main::mnuCalcDir_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuStopCalc, "Sto&p", "F7", &frm_Main::mnuStopCalc_Click},
          {&MainMenus::mnuStartCalc, "&Restart", "F8", &frm_Main::mnuStartCalc_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuSaveList, "S&ave...", nullptr, &frm_Main::mnuSaveList_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuExit, "&Exit", nullptr, &frm_Main::mnuExit_Click}}},
        {&MainMenus::mnuEdit, "&Edit  ",
         {{&MainMenus::mnuFind, "&Find...", "Ctrl+F", &frm_Main::mnuFind_Click},
          {&MainMenus::mnuFindNext, "Find &Next", "F3", &frm_Main::mnuFindNext_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuCopy, "&Copy", "Ctrl+C", &frm_Main::mnuCopy_Click}}},
        {&MainMenus::mnuView, "&View  ",
         {{&MainMenus::mnuShowFullPath, "&Show FullPath", nullptr, &frm_Main::mnuShowFullPath_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuAutoColumn, "&Auto Column Width", "F6", &frm_Main::mnuAutoColumn_Click},
          {&MainMenus::mnuFont, "&Font...", nullptr, &frm_Main::mnuFont_Click}}},
        {&MainMenus::mnuTools, "&Tools  ",
         {{&MainMenus::mnuCalc, "&Hash Calculator", "F11", &frm_Main::mnuCalc_Click},
          {&MainMenus::mnuHashComp, "&Compare Hash", "F12", &frm_Main::mnuHashComp_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuSet, "&Options...", nullptr, &frm_Main::mnuSet_Click}}},
        {&MainMenus::mnuHash, "&Hash  ", {}},
        {&MainMenus::mnuHelp, "&Help",
         {{&MainMenus::mnuUpdate, "&Update", nullptr, &frm_Main::mnuUpdate_Click},
          {&MainMenus::mnuAbout, "&About...", nullptr, &frm_Main::mnuAbout_Click}}},
    };
    for (const MenuSpec& top : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        m_menus.*top.menu = menu;
        for (const MenuEntry& entry : top.entries) {
            if (!entry.action) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            if (entry.handler) {
                connect(action, &QAction::triggered, this, entry.handler);
                m_handlers.insert(action, entry.handler);
            }
            m_menus.*entry.action = action;
        }
    }
    m_menus.mnuShowFullPath->setCheckable(true);

    // The rest of the Edit menu: the copy-hash submenu comes between Copy and Copy Path.
    m_menus.mnuCopyHash = m_menus.mnuEdit->addMenu(QStringLiteral("Copy &Hash"));
    BuildCopyHashMenu(*m_menus.mnuCopyHash, m_menus.mnuCopyHashType);
    m_menus.mnuCopyPath = m_menus.mnuEdit->addAction(QStringLiteral("Copy &Path"));
    m_menus.mnuEdit->addSeparator();
    m_menus.mnuDel = m_menus.mnuEdit->addAction(QStringLiteral("&Del"));
    m_menus.mnuDel->setShortcut(QKeySequence(Qt::Key_Delete));
    m_menus.mnuDelAll = m_menus.mnuEdit->addAction(QStringLiteral("D&el All"));
    m_menus.mnuEdit->addSeparator();
    m_menus.mnuSelect[0] = m_menus.mnuEdit->addAction(QStringLiteral("Select &All"));
    m_menus.mnuSelect[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_menus.mnuSelect[1] = m_menus.mnuEdit->addAction(QStringLiteral("Select &Invert"));
    m_menus.mnuSelect[1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));

    // The Hash menu: its index is the DigestSelection index, separators where no kind has it.
    for (int index = 0; index < HashMenuCount; ++index) {
        const auto kind = std::find_if(DigestKinds.begin(), DigestKinds.end(),
                                       [index](const DigestKindInfo& info) { return info.selectionIndex == index; });
        if (kind == DigestKinds.end()) {
            m_menus.mnuHash->addSeparator();
            continue;
        }
        QAction* item = m_menus.mnuHash->addAction(QStringLiteral("&") + QString::fromUtf8(kind->name.data(), kind->name.size()));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, index] { mnuHashType_Click(index); });
        m_menus.mnuHashType[index] = item;
    }

    connect(m_menus.mnuFile, &QMenu::aboutToShow, this, &frm_Main::SetMenuStatus);
    connect(m_menus.mnuEdit, &QMenu::aboutToShow, this, &frm_Main::SetMenuStatus);
    BuildPopupMenu();
    ConnectListCommands();
}

// The list's context menu, never shown in the menu bar.
void frm_Main::BuildPopupMenu()
{
    QMenu* popup = new QMenu(QStringLiteral("Menu"), this);
    m_menus.mnuPopup = popup;
    m_menus.mnuPop_Copy = popup->addAction(QStringLiteral("&Copy"));
    popup->addSeparator();
    m_menus.mnuPop_CopyPath = popup->addAction(QStringLiteral("Copy &Path"));
    m_menus.mnuPop_CopyHash = popup->addMenu(QStringLiteral("Copy &Hash"));
    BuildCopyHashMenu(*m_menus.mnuPop_CopyHash, m_menus.mnuPop_CopyHashType);
    popup->addSeparator();
    m_menus.mnuPop_Comp = popup->addAction(QStringLiteral("&Compare Hash"));
    popup->addSeparator();
    m_menus.mnuPop_Del = popup->addAction(QStringLiteral("&Del"));
    m_menus.mnuPop_DelAll = popup->addAction(QStringLiteral("D&el All"));
    popup->addSeparator();
    m_menus.mnuPop_LocalFile = popup->addAction(QStringLiteral("&Locating File"));
}

// The 17 toolbar buttons; each runs its menu item's handler directly, so a
// button works whatever state its menu item is in.
void frm_Main::BuildToolbar()
{
    const ButtonSpec buttons[] = {
        {&MainMenus::mnuOpenHash, QStyle::SP_DialogOpenButton, "document-open"},
        {&MainMenus::mnuSaveHash, QStyle::SP_DialogSaveButton, "document-save"},
        {&MainMenus::mnuCalcFile, QStyle::SP_FileIcon, "document-new"},
        {&MainMenus::mnuCalcDir, QStyle::SP_DirIcon, "folder"},
        {&MainMenus::mnuStopCalc, QStyle::SP_BrowserStop, "process-stop"},
        {nullptr, QStyle::SP_CustomBase, nullptr},
        {&MainMenus::mnuFind, QStyle::SP_FileDialogContentsView, "edit-find"},
        {&MainMenus::mnuDelAll, QStyle::SP_TrashIcon, "edit-clear"},
        {nullptr, QStyle::SP_CustomBase, nullptr},
        {&MainMenus::mnuShowFullPath, QStyle::SP_FileDialogDetailedView, "view-list-details"},
        {&MainMenus::mnuAutoColumn, QStyle::SP_FileDialogListView, "zoom-fit-best"},
        {&MainMenus::mnuFont, QStyle::SP_DialogResetButton, "preferences-desktop-font"},
        {&MainMenus::mnuCalc, QStyle::SP_ComputerIcon, "accessories-calculator"},
        {&MainMenus::mnuHashComp, QStyle::SP_DialogApplyButton, "document-properties"},
        {&MainMenus::mnuSet, QStyle::SP_FileDialogInfoView, "preferences-system"},
        {nullptr, QStyle::SP_CustomBase, nullptr},
        {&MainMenus::mnuAbout, QStyle::SP_MessageBoxInformation, "help-about"},
    };
    for (const ButtonSpec& item : buttons) {
        if (!item.runs) {
            m_buttons.push_back(m_tbMain->addSeparator());
            continue;
        }
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(item.themeIcon), style()->standardIcon(item.picture));
        QAction* button = m_tbMain->addAction(icon, QString());
        if (const Handler handler = m_handlers.value(m_menus.*item.runs))
            connect(button, &QAction::triggered, this, handler);
        m_buttons.push_back(button);
    }
    m_buttons[9]->setCheckable(true);
}
