#pragma once

struct MainMenus;

// Gives the menu items that have a picture their icon: the desktop icon
// theme's by its freedesktop name, or the program's own drawing of the same
// name where the theme has none. The toolbar buttons show their items' icons.
void SetCommandIcons(const MainMenus& menus);
