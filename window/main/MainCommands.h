#pragma once

#include "window/bars/BarDefs.h"

#include <array>
#include <vector>

// The commands of the main window: its item categories, items, main menu,
// toolbars, menus and the file-mask combo. The bar manager, the customise
// dialog and the window's event wiring all read these tables.
namespace MainCommands {

extern const std::vector<const char*> Categories;
extern const std::vector<TBarItemDef> Items;
// The name and caption of the main menu bar, and its sub-menus in order.
extern const char* const MainMenuName;
extern const char* const MainMenuCaption;
extern const std::vector<const char*> MainMenuItems;
// The toolbars in the order the bar manager keeps them.
extern const std::vector<TBarDef> Bars;
// The order of the toolbars on their row, left to right.
extern const std::vector<const char*> DockOrder;
extern const std::vector<TMenuDef> Menus;
extern const TComboDef FileMask;

} // namespace MainCommands
