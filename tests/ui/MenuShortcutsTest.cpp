/*
 * Checks that MenuShortcuts::GuardDisabledMenus makes items of a disabled menu ignore their
 * shortcut keys. This includes items added to submenus after the guard was installed, and each
 * item's own enabled state is left untouched.
 */
#include "ui/main/MenuShortcuts.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <gtest/gtest.h>

namespace {

// The event Qt's shortcut map sends an item when its key is pressed.
int Press(QAction& item)
{
    // Counts the triggered signals caused by one shortcut event sent straight to the item. The
    // connection is removed before returning because the lambda holds a reference to the local
    // counter.
    int runs = 0;
    const auto connection = QObject::connect(&item, &QAction::triggered, [&] { ++runs; });
    QShortcutEvent event(item.shortcut(), 0);
    QCoreApplication::sendEvent(&item, &event);
    QObject::disconnect(connection);
    return runs;
}

TEST(MenuShortcuts, ItemsOfADisabledMenuIgnoreTheirKeys)
{
    QMenuBar bar;
    QMenu* tools = bar.addMenu(QStringLiteral("&Tools"));
    QAction* calc = tools->addAction(QStringLiteral("&Hash Calculator"));
    calc->setShortcut(QKeySequence(Qt::Key_F11));
    // The guard is installed before the submenu and its item exist, so the later expectations show
    // that it also covers additions.
    MenuShortcuts::GuardDisabledMenus(bar);
    QMenu* copyHash = tools->addMenu(QStringLiteral("Copy &Hash"));
    QAction* later = copyHash->addAction(QStringLiteral("&All"));
    later->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));

    EXPECT_EQ(Press(*calc), 1);
    EXPECT_EQ(Press(*later), 1);
    tools->menuAction()->setEnabled(false);
    EXPECT_EQ(Press(*calc), 0);
    EXPECT_EQ(Press(*later), 0) << "an item added later, in a submenu";
    EXPECT_TRUE(calc->isEnabled()) << "the item's own state is left alone";
    tools->menuAction()->setEnabled(true);
    EXPECT_EQ(Press(*calc), 1);
}

} // namespace
