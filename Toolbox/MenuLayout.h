// What the Menu Manager's modules share: the bar and the hierarchical list, the highlighted
// title, the menus open on the desktop, and the geometry of titles, menus and items.
//
// Metrics: titles 10 pixels of padding each side, the first 8 pixels from the left; items
// 20 pixels high, separators 8, 3 pixels of padding above and below the items; a 20-pixel
// mark column, 12 pixels of room after the text, then the command key ("Ctrl+K") or the
// submenu arrow; a 1-pixel border and a 2-pixel shadow below and right.
#pragma once

#include "Menus.h"

#include <vector>

std::vector<MenuHandle>& BarMenuList();
std::vector<MenuHandle>& HierMenuList();
short& HilitedTitle();
// Installs the bar and overlay hooks on the desktop (once per desktop).
void EnsureMenuHooks();
void ForgetMenuHooks();  // the desktop is going away
bool IsLiveMenu(MenuHandle menu);

struct OpenMenu {
    MenuHandle menu;
    Rect frame;     // global, border included, shadow excluded
    short hilited;  // item under the pointer, 0 for none
};
// The menus pulled down or popped up, parents first.
std::vector<OpenMenu>& OpenMenus();

Rect TitleRectOf(size_t barIndex);  // global; empty when beyond the desktop
// The bar menu whose title lies under pt (global), as an index; -1 for none.
int TitleAt(Point pt);

Rect MenuFrame(MenuHandle menu, Point topLeft);  // a menu's frame placed at topLeft
short ItemTop(MenuHandle menu, short item);      // from the frame's top
Rect ItemRect(const OpenMenu& open, short item);
short ItemAt(const OpenMenu& open, Point pt);  // 0 when pt is on none
bool ItemChoosable(MenuHandle menu, short item);
// Moves frame into the desktop (below the bar where it fits).
Rect KeptOnDesktop(Rect frame);
