// Menu Manager records and lists: every live menu (gAllMenus), the bar (gBar) and the
// hierarchical list (gHier), the highlighted title (gHilited), menus from resources and in
// code, items and their marks, keys, texts and enabled states.  Drawing is MenuDrawing.cpp,
// tracking and command keys MenuTracking.cpp.
#include "MenuLayout.h"

#include "Desktop.h"
#include "Fonts.h"
#include "Memory.h"
#include "ResourceLayouts.h"
#include "Resources.h"

#include <algorithm>
#include <cstring>

namespace {

// gAllMenus owns the records: new_menu_record adds them, and DisposeMenu and MenusShutdown free
// them. gBar and gHier hold the same handles without owning them, so a menu has to leave both
// lists before its record is freed. A menu can be live and in neither list, as after NewMenu or
// DeleteMenu.
std::vector<MenuHandle> gAllMenus;
std::vector<MenuHandle> gBar;
std::vector<MenuHandle> gHier;
short gHilited = 0;

// Items count from 1, so item 1 is items[0]. A dead menu, item 0, a negative number or one past
// the last gives null, which callers take as nothing to do. The pointer goes stale once items are
// added or removed.
MenuItemRecord* item_of(MenuHandle menu, short item)
{
    if (!IsLiveMenu(menu) || item < 1 || size_t(item) > (**menu).items.size())
        return nullptr;
    return &(**menu).items[size_t(item) - 1];
}

MenuHandle new_menu_record()
{
    // A handle is a pointer to a pointer, so each menu takes two allocations, and freeing it takes
    // two deletes, the inner one first.
    MenuHandle menu = new MenuInfo*(new MenuInfo{});
    gAllMenus.push_back(menu);
    return menu;
}

void remove_from(std::vector<MenuHandle>& list, MenuHandle menu)
{
    list.erase(std::remove(list.begin(), list.end(), menu), list.end());
}

bool holds_id(const std::vector<MenuHandle>& list, short menuID)
{
    return std::any_of(list.begin(), list.end(), [&](MenuHandle m) { return (**m).menuID == menuID; });
}

std::string text_of(ConstStr255Param s)
{
    // The first byte of a Pascal string is its length: 3, 'C', 'u', 't' gives "Cut". Null gives an
    // empty text.
    return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}

// One item of AppendMenu's data, its meta-characters taken out.
MenuItemRecord parse_item(std::string_view spec)
{
    MenuItemRecord item;
    // A leading '-' makes the whole spec a disabled separator; whatever follows it is dropped.
    if (!spec.empty() && spec.front() == '-') {
        item.text = "-";
        item.enabled = false;
        return item;
    }
    for (size_t i = 0; i < spec.size(); ++i) {
        char c = spec[i];
        // A meta-character that needs an argument but ends the spec stays in the text: "Save/" is
        // named "Save/", while "(Undo/Z" gives a disabled "Undo" with key 'Z'.
        bool hasArgument = i + 1 < spec.size();
        if (c == '(') {
            item.enabled = false;
        } else if ((c == '/' || c == '!' || c == '<' || c == '^') && hasArgument) {
            // The argument is consumed here, so it never reaches the text. Styles add up: "<B<I"
            // is bold and italic, and an unknown style letter adds nothing.
            char argument = spec[++i];
            if (c == '/')
                item.key = UInt8(argument);
            else if (c == '!')
                item.mark = UInt8(argument);
            else if (c == '<')
                item.style = Style(item.style | (argument == 'B'   ? bold
                                                 : argument == 'I' ? italic
                                                 : argument == 'U' ? underline
                                                 : argument == 'O' ? outline
                                                 : argument == 'S' ? shadow
                                                                   : 0));
        } else {
            item.text += c;
        }
    }
    return item;
}

// The menu bar shows the change (an open menu is part of the overlay, which is composited
// whole).
void changed()
{
    DesktopNoteChangeIn(Rect{0, 0, GetMBarHeight(), DesktopWidth()});
}

void set_enabled(MenuHandle menu, UInt16 item, bool enabled)
{
    // Item 0 stands for the menu itself, whose state shows in its title, so only this case
    // repaints the bar. A number above 32767 turns negative in the cast below and item_of refuses
    // it.
    if (item == 0 && IsLiveMenu(menu)) {
        (**menu).enabled = enabled;
        changed();
    } else if (MenuItemRecord* record = item_of(menu, short(item))) {
        record->enabled = enabled;
    }
}

}  // namespace

std::vector<MenuHandle>& BarMenuList()
{
    return gBar;
}

std::vector<MenuHandle>& HierMenuList()
{
    return gHier;
}

short& HilitedTitle()
{
    return gHilited;
}

bool IsLiveMenu(MenuHandle menu)
{
    // Compares handles without dereferencing them, so a handle whose menu was disposed of can be
    // asked about.
    return menu && std::find(gAllMenus.begin(), gAllMenus.end(), menu) != gAllMenus.end();
}

MenuBarHandle GetNewMBar(short menuBarID)
{
    Handle resource = GetResource(FourCC("MBAR"), menuBarID);
    MenuBarResource bar;
    if (!resource || !DecodeMenuBarResource(HandleBytes(resource), bar))
        return nullptr;
    std::vector<MenuHandle> menus;
    for (SInt16 id : bar.menuIDs) {
        MenuHandle menu = GetMenu(id);
        if (!menu)
            return nullptr;
        menus.push_back(menu);
    }
    // The null closes the bar part of the list, the layout SetMenuBar reads: two menus make a
    // block of three handles.
    menus.push_back(nullptr);
    Handle list = NewHandle(Size(menus.size() * sizeof(MenuHandle)));
    if (list)
        std::memcpy(*list, menus.data(), menus.size() * sizeof(MenuHandle));
    return list;
}

MenuBarHandle GetMenuBar()
{
    // Bar menus A and B with hierarchical menu C give A, B, null, C. The list copies handles, not
    // menus, so later changes to a menu show through a saved list too.
    std::vector<MenuHandle> menus = gBar;
    menus.push_back(nullptr);
    menus.insert(menus.end(), gHier.begin(), gHier.end());
    Handle list = NewHandle(Size(menus.size() * sizeof(MenuHandle)));
    if (list)
        std::memcpy(*list, menus.data(), menus.size() * sizeof(MenuHandle));
    return list;
}

void SetMenuBar(MenuBarHandle menuList)
{
    // The old lists are emptied first, so a null list leaves an empty bar. The menus taken off
    // stay live.
    gBar.clear();
    gHier.clear();
    if (menuList && *menuList) {
        size_t count = size_t(GetHandleSize(menuList)) / sizeof(MenuHandle);
        std::vector<MenuHandle> menus(count);
        std::memcpy(menus.data(), *menuList, count * sizeof(MenuHandle));
        std::vector<MenuHandle>* target = &gBar;
        for (MenuHandle menu : menus) {
            // Handles before the first null go to the bar and those after it to the hierarchical
            // list. Menus disposed of since the list was made are skipped.
            if (!menu)
                target = &gHier;
            else if (IsLiveMenu(menu))
                target->push_back(menu);
        }
    }
    gHilited = 0;
    EnsureMenuHooks();
    changed();
}

void ClearMenuBar()
{
    SetMenuBar(nullptr);
}

void DrawMenuBar()
{
    EnsureMenuHooks();
    changed();
}

void InvalMenuBar()
{
    DrawMenuBar();
}

MenuHandle GetMenuHandle(short menuID)
{
    // The bar is searched first, so it wins when both lists hold the same ID. A live menu in
    // neither list is not found, so a submenu must be inserted before it can open.
    for (const std::vector<MenuHandle>* list : {&gBar, &gHier})
        for (MenuHandle menu : *list)
            if ((**menu).menuID == menuID)
                return menu;
    return nullptr;
}

MenuHandle GetMenu(short resourceID)
{
    // One resource makes one live menu: asking again returns the same handle, with any changes
    // made to it. The match is on the resource ID, since the menu ID comes from the resource's
    // data and may differ.
    for (MenuHandle menu : gAllMenus)
        if ((**menu).fromResource && (**menu).resourceID == resourceID)
            return menu;
    Handle resource = GetResource(FourCC("MENU"), resourceID);
    MenuResource decoded;
    if (!resource || !DecodeMenuResource(HandleBytes(resource), decoded))
        return nullptr;
    // The record is made only once decoding has succeeded, so a failure adds nothing to gAllMenus.
    MenuHandle menu = new_menu_record();
    MenuInfo& info = **menu;
    info.menuID = decoded.menuID;
    info.enabled = decoded.enabled;
    info.title = decoded.title;
    info.resourceID = resourceID;
    info.fromResource = true;
    for (const MenuItemResource& item : decoded.items)
        info.items.push_back(MenuItemRecord{item.text, item.key, item.mark, item.style, item.submenuID, item.enabled});
    return menu;
}

MenuHandle NewMenu(short menuID, ConstStr255Param menuTitle)
{
    MenuHandle menu = new_menu_record();
    (**menu).menuID = menuID;
    (**menu).title = text_of(menuTitle);
    return menu;
}

void AppendMenu(MenuHandle menu, ConstStr255Param data)
{
    if (!IsLiveMenu(menu) || !data)
        return;
    std::string_view all(reinterpret_cast<const char*>(data + 1), data[0]);
    size_t start = 0;
    // The loop runs one step past the end to flush the last item: "Cut;Copy" appends at i = 3 and
    // i = 8. Empty data appends one item with no text.
    for (size_t i = 0; i <= all.size(); ++i)
        if (i == all.size() || all[i] == ';' || all[i] == '\r') {
            (**menu).items.push_back(parse_item(all.substr(start, i - start)));
            start = i + 1;
        }
}

void AppendResMenu(MenuHandle menu, ResType theType)
{
    if (!IsLiveMenu(menu))
        return;
    std::vector<std::string> names;
    // Only names are needed, so resource data is not loaded. Loading must be switched back on
    // after the loop, or later GetResource calls would give empty handles.
    SetResLoad(false);
    for (short index = 1, count = CountResources(theType); index <= count; ++index) {
        Handle resource = GetIndResource(theType, index);
        Str255 name;
        GetResInfo(resource, nullptr, nullptr, name);
        if (name[0] > 0 && name[1] != '.' && name[1] != '%')
            names.push_back(text_of(name));
    }
    SetResLoad(true);
    // Order is by byte value, so capitals sort ahead of small letters. The names skip parse_item,
    // so a '/' or '(' in one stays in the text.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        (**menu).items.push_back(MenuItemRecord{name});
}

void InsertMenu(MenuHandle menu, short beforeID)
{
    if (!IsLiveMenu(menu))
        return;
    EnsureMenuHooks();
    short id = (**menu).menuID;
    // Hierarchical menus have no title in the bar, so nothing is repainted.
    if (beforeID == hierMenu) {
        if (!holds_id(gHier, id))
            gHier.push_back(menu);
        return;
    }
    if (holds_id(gBar, id))
        return;
    // An unknown beforeID leaves this at the end, the same place as 0. With 128 and 129 in the
    // bar, a beforeID of 129 inserts between them.
    auto before = std::find_if(gBar.begin(), gBar.end(), [&](MenuHandle m) { return (**m).menuID == beforeID; });
    gBar.insert(beforeID == 0 ? gBar.end() : before, menu);
    changed();
}

void DeleteMenu(short menuID)
{
    // The menu only leaves the lists; its record stays live and can be inserted again.
    auto matches = [&](MenuHandle m) { return (**m).menuID == menuID; };
    gBar.erase(std::remove_if(gBar.begin(), gBar.end(), matches), gBar.end());
    gHier.erase(std::remove_if(gHier.begin(), gHier.end(), matches), gHier.end());
    if (gHilited == menuID)
        gHilited = 0;
    changed();
}

void DisposeMenu(MenuHandle menu)
{
    if (!IsLiveMenu(menu))
        return;
    // Every list and the open menus let go of the handle before the deletes, since their users
    // dereference it without checking.
    remove_from(gBar, menu);
    remove_from(gHier, menu);
    remove_from(gAllMenus, menu);
    std::vector<OpenMenu>& open = OpenMenus();
    open.erase(std::remove_if(open.begin(), open.end(), [&](const OpenMenu& o) { return o.menu == menu; }), open.end());
    delete *menu;
    delete menu;
    changed();
}

void DeleteMenuItem(MenuHandle menu, short item)
{
    // Items after the deleted one move down a number: deleting item 2 makes the old item 3 the new
    // 2.
    if (item_of(menu, item))
        (**menu).items.erase((**menu).items.begin() + (item - 1));
}

short CountMenuItems(MenuHandle menu)
{
    return IsLiveMenu(menu) ? short((**menu).items.size()) : 0;
}

short GetMenuID(MenuHandle menu)
{
    return IsLiveMenu(menu) ? (**menu).menuID : 0;
}

void CheckMenuItem(MenuHandle menu, short item, Boolean checked)
{
    // Unchecking clears whatever mark the item has, not just a check mark.
    SetItemMark(menu, item, checked ? kCheckMark : 0);
}

void SetItemMark(MenuHandle menu, short item, short markChar)
{
    if (MenuItemRecord* record = item_of(menu, item))
        record->mark = UInt8(markChar);
}

void GetItemMark(MenuHandle menu, short item, short* markChar)
{
    MenuItemRecord* record = item_of(menu, item);
    if (markChar)
        *markChar = record ? record->mark : 0;
}

void EnableMenuItem(MenuHandle menu, UInt16 item)
{
    set_enabled(menu, item, true);
}

void DisableMenuItem(MenuHandle menu, UInt16 item)
{
    set_enabled(menu, item, false);
}

Boolean IsMenuItemEnabled(MenuHandle menu, UInt16 item)
{
    if (item == 0)
        return IsLiveMenu(menu) && (**menu).enabled;
    // This is the item's own flag; an enabled item in a disabled menu still gives true.
    MenuItemRecord* record = item_of(menu, short(item));
    return record && record->enabled;
}

void GetMenuItemText(MenuHandle menu, short item, Str255 itemString)
{
    if (!itemString)
        return;
    MenuItemRecord* record = item_of(menu, item);
    // Cut to 255 bytes, the most the length byte can hold; a missing item gives an empty string.
    size_t length = record ? std::min<size_t>(record->text.size(), 255) : 0;
    itemString[0] = UInt8(length);
    if (length)
        std::memcpy(itemString + 1, record->text.data(), length);
}

void SetMenuItemText(MenuHandle menu, short item, ConstStr255Param itemString)
{
    if (MenuItemRecord* record = item_of(menu, item))
        record->text = text_of(itemString);
}

void HiliteMenu(short menuID)
{
    if (gHilited == menuID)
        return;
    gHilited = menuID;
    EnsureMenuHooks();
    changed();
}

void MenusShutdown()
{
    // The open menus hold handles to the records freed below, so they go first.
    OpenMenus().clear();
    ForgetMenuHooks();
    for (MenuHandle menu : gAllMenus) {
        delete *menu;
        delete menu;
    }
    gAllMenus.clear();
    gBar.clear();
    gHier.clear();
    gHilited = 0;
}
