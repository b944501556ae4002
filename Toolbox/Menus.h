// Menu Manager of the stand-in: menus made from 'MENU' resources or in code, the menu bar
// (drawn on the desktop's menu bar through its hook), hierarchical submenus and pop-up menus
// (kept in the hierarchical list, InsertMenu with hierMenu), pulled-down menus drawn over the
// desktop, mouse tracking, command keys, marks and enabled states.
//
// A choice is the 32-bit value menu id × 65536 + item number; 0 means no choice.  Command keys
// are compared case-insensitively (on a PC keyboard the command key is Ctrl).  Item 0 of the
// enable calls stands for the whole menu.  Texts are Mac Roman.
//
// Tracking (MenuSelect, PopUpMenuSelect) follows the pointer until the button is released; a
// release on a title (or, for a pop-up, where it was pressed) before the pointer moved leaves
// the menu open until the next click, which then chooses or, away from the menus, cancels.
// Escape cancels an open menu.  A menu taller than the desktop is cut to it and scrolls while
// the pointer rests on the arrow at its top or bottom, and by the wheel (three items a notch).
// A menu left open by a click answers the keys: up and down move the highlight, right and
// left go into and out of submenus (and along the bar), Return or Enter chooses, and typed
// letters move to the first item whose text starts with them (a pause of a second starts a new
// name; the same letter again steps through the items it starts).  On the headless desktop,
// once the script is exhausted, an open menu closes without a choice.
#pragma once

#include "Types.h"

#include <string>
#include <vector>

struct MenuItemRecord {
    std::string text;  // "-" (or a text starting with "-", from AppendMenu) is a separator
    UInt8 key = 0;     // command-key character, 0 for none
    UInt8 mark = 0;    // mark character (kCheckMark for a check), 0 for none
    Style style = 0;
    SInt16 submenuID = 0;  // the id of a hierarchical menu this item opens, 0 for none
    bool enabled = true;
};

struct MenuInfo {
    short menuID = 0;
    bool enabled = true;  // the menu as a whole
    std::string title;
    std::vector<MenuItemRecord> items;
    short resourceID = 0;  // the 'MENU' it was read from (GetMenu), 0 for a menu made in code
    bool fromResource = false;
};
using MenuPtr = MenuInfo*;
using MenuHandle = MenuInfo**;
using MenuRef = MenuHandle;

// A menu list (GetNewMBar, GetMenuBar): a handle whose block holds the bar's menus in order,
// a null entry, then the hierarchical menus.  Dispose of it with DisposeHandle.
using MenuBarHandle = Handle;

constexpr short hierMenu = -1;  // InsertMenu: into the hierarchical list, not the bar

// The menus of 'MBAR' menuBarID, each read with GetMenu; null when the bar or one of its menus
// is missing.
MenuBarHandle GetNewMBar(short menuBarID);
MenuBarHandle GetMenuBar();
// Installs a copy of the list as the bar and the hierarchical list; null empties both.
void SetMenuBar(MenuBarHandle menuList);
void ClearMenuBar();
void DrawMenuBar();
void InvalMenuBar();

// A menu of the bar or of the hierarchical list by id; null when it is in neither.
MenuHandle GetMenuHandle(short menuID);
// The menu of 'MENU' resourceID; a menu already read and not disposed of is returned again.
// Null when the resource is missing or damaged.
MenuHandle GetMenu(short resourceID);
MenuHandle NewMenu(short menuID, ConstStr255Param menuTitle);
// Appends items described by data: items are separated by ';' or CR; within an item '(' makes
// it disabled, '/' followed by a character gives its command key, '!' followed by a character
// its mark, '<' followed by B, I, U, O or S a style, '^' followed by a character is skipped (no
// icons); an item beginning with '-' is a separator.  SetMenuItemText sets a literal text.
void AppendMenu(MenuHandle menu, ConstStr255Param data);
// Appends the names of every resource of the type in the chain, in alphabetical order.
void AppendResMenu(MenuHandle menu, ResType theType);
// Into the bar before the menu beforeID (0 or an id not in the bar: at the end), or with
// hierMenu into the hierarchical list.  A menu whose id is already there is not added again.
void InsertMenu(MenuHandle menu, short beforeID);
void DeleteMenu(short menuID);
// Takes the menu out of the bar and the lists and frees it.
void DisposeMenu(MenuHandle menu);

void DeleteMenuItem(MenuHandle menu, short item);
short CountMenuItems(MenuHandle menu);
short GetMenuID(MenuHandle menu);
void CheckMenuItem(MenuHandle menu, short item, Boolean checked);
void SetItemMark(MenuHandle menu, short item, short markChar);
void GetItemMark(MenuHandle menu, short item, short* markChar);
void EnableMenuItem(MenuHandle menu, UInt16 item);
void DisableMenuItem(MenuHandle menu, UInt16 item);
Boolean IsMenuItemEnabled(MenuHandle menu, UInt16 item);
void GetMenuItemText(MenuHandle menu, short item, Str255 itemString);
void SetMenuItemText(MenuHandle menu, short item, ConstStr255Param itemString);

// Highlights the title of menuID in the bar; 0 removes the highlight.
void HiliteMenu(short menuID);
// Tracks a press in the menu bar at startPt (global); the title of the menu chosen from stays
// highlighted until HiliteMenu(0).
long MenuSelect(Point startPt);
// The enabled item of an enabled menu (the bar's menus first, then the hierarchical ones)
// whose command key is ch, any case; its menu's title is highlighted.  0 when none.
long MenuKey(short ch);
// Shows the menu with item popUpItem's top-left corner at (top, left) (global) and tracks
// the pointer as MenuSelect does.
long PopUpMenuSelect(MenuHandle menu, short top, short left, short popUpItem);

// Frees every menu and forgets the bar (at toolbox stop).
void MenusShutdown();
