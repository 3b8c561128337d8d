#pragma once

class QMenuBar;

// The items of a disabled menu answer no shortcut key, as on the desktop the
// program was first made for: a run disables whole menus (Edit, View, Tools,
// Hash, Help) and leaves their items' own states alone, yet Qt would still
// run an item whose menu is disabled from its key (F11, Ctrl+F, Delete).
namespace MenuShortcuts {

// Guards every item of the menu bar's menus and their submenus, also items
// added later to a menu already guarded.
void GuardDisabledMenus(QMenuBar& bar);

} // namespace MenuShortcuts
