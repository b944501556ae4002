// Where the expert menu bar's titles and items lie on a desktop of the program's size, measured
// with the program's own resources and menu manager as the program lays them out, where the
// items of a dialog lie when it opens at its resource's place, and the script words that
// point at them.
#pragma once

#include "MacSrc/STUBS_MENUS.h"
#include "Toolbox/Memory.h"
#include "Toolbox/MenuLayout.h"
#include "Toolbox/ResourceLayouts.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"

#include <filesystem>
#include <string>

// Global desktop places of the expert bar's titles and items, for the scripts and the checks.
class Menu_places {
public:
    Menu_places(short width, short height, const std::filesystem::path& program_folder) : width_(width)
    {
        ok_ = ToolboxStartHeadless(width, height);
        resources_ = OpenProgramResFile(program_folder);
        SetMenu(kExpertMenuBar);
        ok_ = ok_ && resources_ != -1 && FileMenu != nullptr;
    }
    ~Menu_places()
    {
        dispose_menu_bars();
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
    }
    Menu_places(const Menu_places&) = delete;
    Menu_places& operator=(const Menu_places&) = delete;
    bool ok() const { return ok_; }

    Point title(short menu) const
    {
        Rect r = TitleRectOf(bar_index(menu));
        return Point{short((r.top + r.bottom) / 2), short((r.left + r.right) / 2)};
    }
    Rect item(short menu, short item) const { return ItemRect(pulled_down(menu), item); }
    // An item of the submenu that item `parent_item` of bar menu `menu` opens.
    Rect sub_item(short menu, short parent_item, short item) const
    {
        const OpenMenu parent = pulled_down(menu);
        const Rect at = ItemRect(parent, parent_item);
        MenuHandle sub = GetMenuHandle((**parent.menu).items[size_t(parent_item) - 1].submenuID);
        Rect frame = MenuFrame(sub, Point{short(at.top - ItemTop(sub, 1)), short(parent.frame.right - 2)});
        if (frame.right > width_)
            OffsetRect(&frame, short(parent.frame.left + 2 - frame.right), 0);
        return ItemRect(PlacedMenu(sub, frame), item);
    }

    // The centre of item `item` of dialog `id` opened at its resource's place, in desktop
    // coordinates; (0, 0) when the dialog is not in the program's resources.
    Point dialog_item(short id, short item) const
    {
        DialogResource dialog;
        DialogItemListResource items;
        if (!decoded(FourCC("DLOG"), id, [&](auto bytes) { return DecodeDialogResource(bytes, dialog); }) ||
            !decoded(FourCC("DITL"), dialog.itemsID,
                     [&](auto bytes) { return DecodeDialogItemListResource(bytes, items); }) ||
            item < 1 || size_t(item) > items.items.size())
            return Point{0, 0};
        const Rect& r = items.items[size_t(item) - 1].bounds;
        return Point{short(dialog.bounds.top + (r.top + r.bottom) / 2),
                     short(dialog.bounds.left + (r.left + r.right) / 2)};
    }

    // The script lines that choose item `item` of bar menu `menu`, and item `item` of the
    // submenu its item `parent` opens, each step `settle` after the last.
    std::string choose(short menu, short item, const std::string& settle) const;
    std::string choose_sub(short menu, short parent, short item, const std::string& settle) const;

private:
    template <typename Decode>
    static bool decoded(ResType type, short id, Decode decode)
    {
        Handle h = GetResource(type, id);
        if (!h)
            return false;
        std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*h), size_t(GetHandleSize(h)));
        return decode(bytes);
    }
    static size_t bar_index(short menu)
    {
        for (size_t i = 0; i < BarMenuList().size(); ++i)
            if ((**BarMenuList()[i]).menuID == menu)
                return i;
        return 0;
    }
    static OpenMenu pulled_down(short menu)
    {
        const size_t i = bar_index(menu);
        MenuHandle handle = BarMenuList()[i];
        return PlacedMenu(handle, MenuFrame(handle, Point{GetMBarHeight(), TitleRectOf(i).left}));
    }
    short width_ = 0;
    bool ok_ = false;
    short resources_ = -1;
};

// The script's words for a desktop point, and for a point inside an item.
inline std::string at(Point p)
{
    return std::to_string(p.h) + " " + std::to_string(p.v);
}
inline std::string at(const Rect& r)
{
    return std::to_string(r.left + 40) + " " + std::to_string((r.top + r.bottom) / 2);
}

inline std::string Menu_places::choose(short menu, short item, const std::string& settle) const
{
    return "click " + at(title(menu)) + "\n" + settle + "click " + at(this->item(menu, item)) + "\n" + settle;
}
inline std::string Menu_places::choose_sub(short menu, short parent, short item, const std::string& settle) const
{
    return "click " + at(title(menu)) + "\n" + settle + "move " + at(this->item(menu, parent)) + "\n" + settle +
           "click " + at(sub_item(menu, parent, item)) + "\n" + settle;
}
