// What the Menu Manager's modules share: the bar and the hierarchical list, the highlighted
// title, the menus open on the desktop, and the geometry of titles, menus and items.
//
// Metrics: titles 10 pixels of padding each side, the first 8 pixels from the left; items
// 20 pixels high, separators 8, 3 pixels of padding above and below the items; a 20-pixel
// mark column, 12 pixels of room after the text, then the command key ("Ctrl+K") or the
// submenu arrow; a 1-pixel border and a 2-pixel shadow below and right.  A menu taller than
// the desktop below the bar is cut to it and scrolls: a 16-pixel strip with an arrow at its
// top while items lie above, and one at its bottom while items lie below.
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
    Rect frame;        // global, border included, shadow excluded: the part shown
    short hilited;     // item under the pointer, 0 for none
    short scroll = 0;  // pixels of the items scrolled up past the frame's top
    short height = 0;  // the whole menu's height (MenuFrame's), more than the frame's when cut
};
// The menus pulled down or popped up, parents first.
std::vector<OpenMenu>& OpenMenus();

Rect TitleRectOf(size_t barIndex);  // global; empty when beyond the desktop
// The bar menu whose title lies under pt (global), as an index; -1 for none.
int TitleAt(Point pt);

Rect MenuFrame(MenuHandle menu, Point topLeft);   // a menu's whole frame placed at topLeft
short ItemTop(MenuHandle menu, short item);       // from the whole frame's top
Rect ItemRect(const OpenMenu& open, short item);  // where the item lies now, scrolled
// The item under pt; 0 when pt is on none, or on a scroll arrow.
short ItemAt(const OpenMenu& open, Point pt);
bool ItemChoosable(MenuHandle menu, short item);
// The menu whose whole frame (MenuFrame) would lie at whole, moved into the desktop below the
// bar; one taller than that room is cut to it, scrolled so that what would lie at the room's
// top lies there.
OpenMenu PlacedMenu(MenuHandle menu, Rect whole);
// The scroll arrow under pt: -1 the one at the top, 1 the one at the bottom, 0 none.
int ScrollArrowAt(const OpenMenu& open, Point pt);
// Scrolls by items of the standard height (negative: towards the first item), within the
// menu; false when it could not move.
bool ScrollMenuBy(OpenMenu& open, int items);
// Scrolls the least that shows the whole item between the arrows.
void ScrollItemIntoView(OpenMenu& open, short item);
