// The pictures of the toolbar and the menus where the desktop has no icon
// theme: the program's own, one for each command, greyed when disabled.

#include "TestSupport.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Every picture is rendered at one fixed size, so images can be compared pixel for pixel.
constexpr QSize Size(24, 24);

QImage Picture(const QIcon& icon, QIcon::Mode mode) { return icon.pixmap(Size, mode).toImage(); }

// True once any pixel has non-zero alpha; an image that is fully transparent counts as nothing
// drawn.
bool Drawn(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}

// Every item of the menu and its submenus.
void CollectItems(const QMenu& menu, std::vector<const QAction*>& items)
{
    // Descends into each submenu instead of collecting its entry, and skips separators.
    for (const QAction* item : menu.actions()) {
        if (item->menu())
            CollectItems(*item->menu(), items);
        else if (!item->isSeparator())
            items.push_back(item);
    }
}

class CommandIcons : public testing::Test {
protected:
    void SetUp() override
    {
        // Saves the theme name and search paths, then clears both so no icon can come from a
        // desktop theme; TearDown restores them.
        m_theme = QIcon::themeName();
        m_paths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QString());
        ResetOptions();
        // The window is built after the theme is cleared, so its icons are chosen with no theme
        // present.
        window = std::make_unique<frm_Main>();
        window->InitSet();
    }
    void TearDown() override
    {
        // The window is destroyed before the theme settings are restored.
        window.reset();
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setThemeName(m_theme);
    }

    std::unique_ptr<frm_Main> window;

private:
    QString m_theme;
    QStringList m_paths;
};

TEST_F(CommandIcons, EveryToolbarButtonShowsAPictureOfItsOwnGreyedWhenDisabled)
{
    std::vector<QImage> seen;
    // Indices 1 to 17 include separators, which are skipped; 14 buttons remain, the count checked
    // below.
    for (int index = 1; index <= 17; ++index) {
        const QAction* button = window->ToolbarButton(index);
        if (button->isSeparator())
            continue;
        const QImage normal = Picture(button->icon(), QIcon::Normal);
        EXPECT_TRUE(Drawn(normal)) << "button " << index;
        EXPECT_NE(Picture(button->icon(), QIcon::Disabled), normal) << "button " << index;
        // Each picture is compared with every earlier one, so no two buttons may share a picture.
        for (std::size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(seen[other], normal) << "button " << index << " looks like another";
        seen.push_back(normal);
    }
    EXPECT_EQ(seen.size(), 14u);
}

TEST_F(CommandIcons, MenuItemsWithAPictureShowTheirButtonsAndGreyWhenDisabled)
{
    std::vector<const QAction*> items;
    // Gathers the items of every top-level menu and of the popup menu.
    for (const QAction* top : window->menuBar()->actions())
        CollectItems(*top->menu(), items);
    CollectItems(*window->Menus().mnuPopup, items);
    int pictured = 0;
    for (const QAction* item : items) {
        if (item->icon().isNull())
            continue;
        ++pictured;
        const QImage normal = Picture(item->icon(), QIcon::Normal);
        EXPECT_TRUE(Drawn(normal)) << item->text().toStdString();
        EXPECT_NE(Picture(item->icon(), QIcon::Disabled), normal) << item->text().toStdString();
    }
    EXPECT_GE(pictured, 14);
    // A button and its menu item show the same picture.
    EXPECT_EQ(Picture(window->ToolbarButton(17)->icon(), QIcon::Normal),
              Picture(window->Menus().mnuAbout->icon(), QIcon::Normal));
    EXPECT_EQ(Picture(window->Menus().mnuPop_DelAll->icon(), QIcon::Normal),
              Picture(window->Menus().mnuDelAll->icon(), QIcon::Normal));
}

} // namespace
