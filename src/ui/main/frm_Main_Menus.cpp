/*
 * Builds the menu bar, the list's context menu and the toolbar. The File, Edit, View, Tools and
 * Help entries come from a table. Each entry's action is stored in its MainMenus member. Its
 * handler is connected and recorded in m_handlers. The Hash menu and both copy-hash submenus take
 * their items from the digest-kind table by index, with separators at indexes no kind holds. The
 * toolbar runs after the menus, because each button copies its menu item's icon and takes its
 * handler from m_handlers.
 */
#include "digest/DigestKinds.h"
#include "ui/main/CommandIcons.h"
#include "ui/main/UnavailableKinds.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

namespace {

using Handler = frm_Main::Handler;

// One menu entry: a separator when it names no action.
struct MenuEntry {
    // This is the MainMenus member that receives the created action; null marks a separator.
    QAction* MainMenus::*action;
    // The caption is marked with QT_TR_NOOP and translated only when the menu is built.
    const char* caption;
    // A null shortcut leaves the action without one.
    const char* shortcut;
    // A null handler leaves the action unconnected and out of m_handlers.
    Handler handler;
};

struct MenuSpec {
    // This is the MainMenus member that receives the top-level menu.
    QMenu* MainMenus::*menu;
    const char* caption;
    std::initializer_list<MenuEntry> entries;
};

// A copy-hash menu: the first kinds in their copy-menu order, "All" after a
// separator, then the later kinds after another.
void BuildCopyHashMenu(QMenu& menu, std::array<QAction*, CopyMenuCount>& items)
{
    for (int index = 0; index < CopyMenuCount; ++index) {
        // Each slot looks for the kind whose copy-menu index equals the slot.
        const auto kind = std::find_if(DigestKinds.begin(), DigestKinds.end(),
                                       [index](const DigestKindInfo& info) { return info.copyMenuIndex == index; });
        // The All slot is tested first, so it becomes All even if a kind held that index.
        if (index == CopyAllIndex)
            items[index] = menu.addAction(QCoreApplication::translate("frm_Main", "&All"));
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
    // Entries of nulls are separators, and the Hash menu's entries are left empty here because
    // they are added from the digest-kind table below.
    const MenuSpec menus[] = {
        {&MainMenus::mnuFile, QT_TR_NOOP("&File  "),
         {{&MainMenus::mnuOpenHash, QT_TR_NOOP("&Open Hash..."), "Ctrl+O", &frm_Main::mnuOpenHash_Click},
          {&MainMenus::mnuCheckHash, QT_TR_NOOP("&Check Hash..."), "Ctrl+K", &frm_Main::mnuCheckHash_Click},
          {&MainMenus::mnuSaveHash, QT_TR_NOOP("&Save Hash..."), "Ctrl+S", &frm_Main::mnuSaveHash_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuCalcFile, QT_TR_NOOP("Count &File..."), "F1", &frm_Main::mnuCalcFile_Click},
          {&MainMenus::mnuCalcDir, QT_TR_NOOP("Count &Dir..."), "F2", &frm_Main::mnuCalcDir_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuStopCalc, QT_TR_NOOP("Sto&p"), "F7", &frm_Main::mnuStopCalc_Click},
          {&MainMenus::mnuStartCalc, QT_TR_NOOP("&Restart"), "F8", &frm_Main::mnuStartCalc_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuSaveList, QT_TR_NOOP("S&ave..."), nullptr, &frm_Main::mnuSaveList_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuExit, QT_TR_NOOP("&Exit"), nullptr, &frm_Main::mnuExit_Click}}},
        {&MainMenus::mnuEdit, QT_TR_NOOP("&Edit  "),
         {{&MainMenus::mnuFind, QT_TR_NOOP("&Find..."), "Ctrl+F", &frm_Main::mnuFind_Click},
          {&MainMenus::mnuFindNext, QT_TR_NOOP("Find &Next"), "F3", &frm_Main::mnuFindNext_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuCopy, QT_TR_NOOP("&Copy"), "Ctrl+C", &frm_Main::mnuCopy_Click}}},
        {&MainMenus::mnuView, QT_TR_NOOP("&View  "),
         {{&MainMenus::mnuShowFullPath, QT_TR_NOOP("&Show FullPath"), nullptr, &frm_Main::mnuShowFullPath_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuAutoColumn, QT_TR_NOOP("&Auto Column Width"), "F6", &frm_Main::mnuAutoColumn_Click},
          {&MainMenus::mnuFont, QT_TR_NOOP("&Font..."), nullptr, &frm_Main::mnuFont_Click}}},
        {&MainMenus::mnuTools, QT_TR_NOOP("&Tools  "),
         {{&MainMenus::mnuCalc, QT_TR_NOOP("&Hash Calculator"), "F11", &frm_Main::mnuCalc_Click},
          {&MainMenus::mnuHashComp, QT_TR_NOOP("&Compare Hash"), "F12", &frm_Main::mnuHashComp_Click},
          {nullptr, nullptr, nullptr, nullptr},
          {&MainMenus::mnuSet, QT_TR_NOOP("&Options..."), nullptr, &frm_Main::mnuSet_Click}}},
        {&MainMenus::mnuHash, QT_TR_NOOP("&Hash  "), {}},
        {&MainMenus::mnuHelp, QT_TR_NOOP("&Help"),
         {{&MainMenus::mnuUpdate, QT_TR_NOOP("&Update"), nullptr, &frm_Main::mnuUpdate_Click},
          {&MainMenus::mnuAbout, QT_TR_NOOP("&About..."), nullptr, &frm_Main::mnuAbout_Click}}},
    };
    for (const MenuSpec& top : menus) {
        // tr translates the caption that QT_TR_NOOP only marked, in frm_Main's context.
        QMenu* menu = menuBar()->addMenu(tr(top.caption));
        m_menus.*top.menu = menu;
        for (const MenuEntry& entry : top.entries) {
            if (!entry.action) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(tr(entry.caption));
            // Shortcuts are written as portable text such as Ctrl+O and parsed here.
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            if (entry.handler) {
                connect(action, &QAction::triggered, this, entry.handler);
                // Only actions registered here can be reached by their toolbar buttons.
                m_handlers.insert(action, entry.handler);
            }
            m_menus.*entry.action = action;
        }
    }
    // The item is checkable so it can show the full-path setting.
    m_menus.mnuShowFullPath->setCheckable(true);

    // The rest of the Edit menu: the copy-hash submenu comes between Copy and Copy Path.
    m_menus.mnuCopyHash = m_menus.mnuEdit->addMenu(tr("Copy &Hash"));
    // The copy-hash submenu is added before Copy Path, so it sits between Copy and Copy Path.
    BuildCopyHashMenu(*m_menus.mnuCopyHash, m_menus.mnuCopyHashType);
    m_menus.mnuCopyPath = m_menus.mnuEdit->addAction(tr("Copy &Path"));
    m_menus.mnuEdit->addSeparator();
    m_menus.mnuDel = m_menus.mnuEdit->addAction(tr("&Del"));
    // The Delete key reaches mnuDel_Click even while the menu is disabled, which is why that
    // handler checks for a run.
    m_menus.mnuDel->setShortcut(QKeySequence(Qt::Key_Delete));
    m_menus.mnuDelAll = m_menus.mnuEdit->addAction(tr("D&el All"));
    m_menus.mnuEdit->addSeparator();
    m_menus.mnuSelect[SelectAllIndex] = m_menus.mnuEdit->addAction(tr("Select &All"));
    m_menus.mnuSelect[SelectAllIndex]->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_menus.mnuSelect[SelectInvertIndex] = m_menus.mnuEdit->addAction(tr("Select &Invert"));
    m_menus.mnuSelect[SelectInvertIndex]->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));

    // The Hash menu: its index is the DigestSelection index, separators where no kind has it.
    for (int index = 0; index < HashMenuCount; ++index) {
        // Each Hash menu index looks for the kind whose selection index equals it; at a separator
        // index, mnuHashType is left unset.
        const auto kind = std::find_if(DigestKinds.begin(), DigestKinds.end(),
                                       [index](const DigestKindInfo& info) { return info.selectionIndex == index; });
        if (kind == DigestKinds.end()) {
            m_menus.mnuHash->addSeparator();
            continue;
        }
        QAction* item = m_menus.mnuHash->addAction(QStringLiteral("&") + QString::fromUtf8(kind->name.data(), kind->name.size()));
        // Checkable items show which kinds are selected; ShowDigestColumn checks an item when a
        // hash file brings a new kind.
        item->setCheckable(true);
        // The lambda carries the index, so mnuHashType_Click knows which kind was toggled.
        connect(item, &QAction::triggered, this, [this, index] { mnuHashType_Click(index); });
        m_menus.mnuHashType[index] = item;
    }
    MarkUnavailableKinds(*m_menus.mnuHash, m_menus.mnuHashType);

    // Command states are refreshed each time the File or Edit menu opens.
    connect(m_menus.mnuFile, &QMenu::aboutToShow, this, &frm_Main::SetMenuStatus);
    connect(m_menus.mnuEdit, &QMenu::aboutToShow, this, &frm_Main::SetMenuStatus);
    // The popup must exist before ConnectListCommands, which connects its actions.
    BuildPopupMenu();
    ConnectListCommands();
}

// The list's context menu, never shown in the menu bar.
void frm_Main::BuildPopupMenu()
{
    // The popup is a child of the window and is opened only from lvMain_MouseUp; its actions are
    // connected in ConnectListCommands.
    QMenu* popup = new QMenu(tr("Menu"), this);
    m_menus.mnuPopup = popup;
    m_menus.mnuPop_Copy = popup->addAction(tr("&Copy"));
    popup->addSeparator();
    m_menus.mnuPop_CopyPath = popup->addAction(tr("Copy &Path"));
    m_menus.mnuPop_CopyHash = popup->addMenu(tr("Copy &Hash"));
    BuildCopyHashMenu(*m_menus.mnuPop_CopyHash, m_menus.mnuPop_CopyHashType);
    popup->addSeparator();
    m_menus.mnuPop_Comp = popup->addAction(tr("&Compare Hash"));
    popup->addSeparator();
    m_menus.mnuPop_Del = popup->addAction(tr("&Del"));
    m_menus.mnuPop_DelAll = popup->addAction(tr("D&el All"));
    popup->addSeparator();
    m_menus.mnuPop_LocalFile = popup->addAction(tr("&Locating File"));
}

// The 17 toolbar buttons; each runs its menu item's handler directly, so a
// button works whatever state its menu item is in.
void frm_Main::BuildToolbar()
{
    // Icons go on the menu actions first, since each button copies its item's icon when it is
    // created.
    SetCommandIcons(m_menus);
    for (QAction* MainMenus::*runs : ToolbarItems) {
        if (!runs) {
            // A separator takes a slot in m_buttons too, so ToolbarButton indexes count
            // separators.
            m_buttons.push_back(m_tbMain->addSeparator());
            continue;
        }
        QAction* button = m_tbMain->addAction((m_menus.*runs)->icon(), QString());
        // A menu item with no registered handler gives a button that does nothing.
        if (const Handler handler = m_handlers.value(m_menus.*runs))
            connect(button, &QAction::triggered, this, handler);
        m_buttons.push_back(button);
    }
    // mnuShowFullPath_Click sets this button's check state to match the setting.
    ToolbarButton(&MainMenus::mnuShowFullPath)->setCheckable(true);
}
