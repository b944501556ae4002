// Body compilers of the menu, dialog, alert, control and cursor types, through the records and
// encoders of Toolbox/ResourceLayouts.h.
#include "Bodies.h"

#include "Toolbox/ResourceLayouts.h"

#include <map>

namespace {

// A kind given by name or by number.
SInt16 kind_of(Cursor& c, const std::map<std::string_view, SInt16>& names)
{
    // A number is taken as it is, without a look at the names, so kinds that have no name here can
    // still be used.
    if (c.next_is_integer())
        return c.int16("the kind");
    std::string name = c.word("the kind");
    auto found = names.find(name);
    if (found == names.end()) {
        std::string known;
        // The map is sorted by name, so the message lists the kinds alphabetically, not in the
        // order of their numbers.
        for (const auto& [known_name, value] : names)
            known += (known.empty() ? "" : ", ") + std::string(known_name);
        c.fail("unknown kind '" + name + "'; known kinds: " + known + ", or a number");
    }
    return found->second;
}

// Called after the body has been read, since the 'rect' line may stand anywhere in it. A 'rect'
// line that failed to parse counts as missing, so it brings this error as well as its own.
void require_rect(const ResourceSource& source, Diagnostics& diagnostics, bool seen)
{
    if (!seen)
        ReportAtHeader(source, diagnostics, "needs a 'rect' line");
}

// The text comes first, then options in any order up to the end of the line; when one is repeated,
// the last wins.
MenuItemResource read_menu_item(Cursor& c)
{
    MenuItemResource item;
    item.text = c.string("the item text", 255);
    while (!c.at_end()) {
        if (c.take("key")) {
            item.key = c.character("the command key");
        } else if (c.take("mark")) {
            // The word "check" and a number are tried before a plain character, so a number here
            // is the code of the mark, from 0 to 255.
            if (c.take("check"))
                item.mark = kCheckMark;
            else if (c.next_is_integer())
                item.mark = UInt8(c.integer("the mark", 0, 255));
            else
                item.mark = c.character("the mark");
        } else if (c.take("submenu")) {
            item.submenuID = SInt16(c.integer("the submenu id", 1, 32767));
        } else if (c.take("style")) {
            item.style = c.faces();
        } else if (c.take("disabled")) {
            item.enabled = false;
        } else {
            c.fail("unknown item option '" + c.word("an item option") + "'");
        }
    }
    return item;
}

// The four control kinds share ctrlItem and differ in the part added to it; the sum is the item's
// type byte, which read_dialog_item compares against.
UInt8 item_type_of(Cursor& c)
{
    static const std::map<std::string_view, UInt8> kTypes = {
        {"button", ctrlItem + btnCtrl},
        {"checkbox", ctrlItem + chkCtrl},
        {"radio", ctrlItem + radCtrl},
        {"control", ctrlItem + resCtrl},
        {"static", statText},
        {"edit", editText},
        {"icon", iconItem},
        {"picture", picItem},
        {"user", userItem},
    };
    std::string name = c.word("the item kind");
    auto found = kTypes.find(name);
    if (found == kTypes.end())
        c.fail("unknown item kind '" + name +
               "'; known kinds: button, checkbox, radio, control, static, edit, icon, picture, user");
    return found->second;
}

// Reads kind, 'rect' and rectangle, then one value that depends on the kind: a resource id for
// control, icon and picture, nothing for user, a text for the others. "disabled" may only come
// last.
DialogItemResource read_dialog_item(Cursor& c)
{
    DialogItemResource item;
    item.type = item_type_of(c);
    if (!c.take("rect"))
        c.fail("expected 'rect' after the item kind");
    item.bounds = c.rect();
    // Copied before the disable bit can be added to item.type, so the tests below see the bare
    // kind.
    UInt8 kind = item.type;
    if (kind == ctrlItem + resCtrl || kind == iconItem || kind == picItem)
        item.resourceID = c.int16("the resource id");
    else if (kind != userItem)
        item.text = c.string("the item text", 255);
    // The bit shares the type byte with the kind, hence it is added by OR and does not replace it.
    if (c.take("disabled"))
        item.type |= itemDisable;
    return item;
}

// 16 rows of 16 characters; `pixel` maps each character and fails on an unknown one.
template <typename Pixel>
void read_cursor_row(Cursor& c, std::vector<std::string>& rows, Pixel pixel)
{
    // The limit of 16 refuses longer rows, and the test after it refuses shorter ones.
    std::string row = c.string("a row of 16 pixels", 16);
    if (row.size() != 16)
        c.fail("a cursor row has 16 pixels, this one " + std::to_string(row.size()));
    if (rows.size() == 16)
        c.fail("a cursor has 16 rows");
    for (size_t x = 0; x < 16; ++x)
        pixel(c, row[x]);
    // Added only after each check has passed. A bad row is therefore not counted, the next good
    // one takes its place, and the caller's count at the end comes out short.
    rows.push_back(row);
}

// The row is read first, then the column; both are 0 to 15 so that the spot lies within the 16 x
// 16 pixels.
Point read_hot_spot(Cursor& c)
{
    Point p;
    p.v = SInt16(c.integer("the hot spot's row", 0, 15));
    p.h = SInt16(c.integer("the hot spot's column", 0, 15));
    return p;
}

// Bit 15 of a row is its leftmost pixel: x = 0 gives 0x8000, x = 3 gives 0x1000. Bits are only
// ever set, so the rows must start out clear.
void set_bits(CursorResource& cursor, size_t y, size_t x, bool data, bool mask)
{
    UInt16 bit = UInt16(0x8000 >> x);
    if (data)
        cursor.data[y] |= bit;
    if (mask)
        cursor.mask[y] |= bit;
}

}  // namespace

std::vector<UInt8> CompileMenu(const ResourceSource& source, Diagnostics& diagnostics)
{
    // The menu takes the resource's own id; the body has no line to change it. Items are stored in
    // the order of their lines, separators included, so a separator takes up an item number.
    MenuResource menu;
    menu.menuID = source.id;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("title"))
            menu.title = c.string("the menu title", 255);
        else if (c.take("disabled"))
            menu.enabled = false;
        else if (c.take("separator"))
            menu.items.push_back(MenuItemResource{"-", 0, 0, 0, 0, false});
        else if (c.take("item"))
            menu.items.push_back(read_menu_item(c));
        else
            c.fail("expected 'title', 'item', 'separator' or 'disabled'");
    });
    return EncodeMenuResource(menu);
}

std::vector<UInt8> CompileMenuBar(const ResourceSource& source, Diagnostics& diagnostics)
{
    MenuBarResource bar;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        // Each line must hold at least one id and may hold more; the ids of all lines form one
        // list in reading order.
        do
            bar.menuIDs.push_back(c.int16("a menu id"));
        while (!c.at_end());
    });
    return EncodeMenuBarResource(bar);
}

std::vector<UInt8> CompileDialog(const ResourceSource& source, Diagnostics& diagnostics)
{
    static const std::map<std::string_view, SInt16> kWindowKinds = {
        {"document", 0}, {"dialog", 1},  {"plain", 2}, {"shadow", 3},
        {"nogrow", 4},   {"movable", 5}, {"zoom", 8},  {"zoomnogrow", 12},
    };
    DialogResource dialog;
    // The item list is taken to have the dialog's own id unless an 'items' line names another, so
    // a 'DLOG' 128 uses 'DITL' 128 by default.
    dialog.itemsID = source.id;
    bool hasRect = false;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("rect")) {
            dialog.bounds = c.rect();
            hasRect = true;
        } else if (c.take("kind"))
            dialog.procID = kind_of(c, kWindowKinds);
        else if (c.take("visible"))
            dialog.visible = true;
        else if (c.take("closebox"))
            dialog.goAway = true;
        else if (c.take("refcon"))
            dialog.refCon = SInt32(c.integer("the reference value", -0x7FFFFFFF, 0x7FFFFFFF));
        else if (c.take("items"))
            dialog.itemsID = c.int16("the item list id");
        else if (c.take("title"))
            dialog.title = c.string("the title", 255);
        else
            c.fail("expected 'rect', 'kind', 'visible', 'closebox', 'refcon', 'items' or 'title'");
    });
    require_rect(source, diagnostics, hasRect);
    return EncodeDialogResource(dialog);
}

// Items are numbered from 1 in the order of their lines. A line may start with its own number to
// leave a gap, but numbers cannot go back or repeat, as an item's place in the list is its number.
std::vector<UInt8> CompileDialogItems(const ResourceSource& source, Diagnostics& diagnostics)
{
    DialogItemListResource list;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        long number = long(list.items.size()) + 1;
        if (c.next_is_integer()) {
            long given = c.integer("the item number", 1, 32767);
            if (given < number)
                c.fail("item " + std::to_string(given) + " comes after item " + std::to_string(number - 1));
            number = given;
        }
        // Read before the list is touched, so a line that fails here adds neither an item nor
        // fillers.
        DialogItemResource item = read_dialog_item(c);
        // Fills a gap with disabled user items that have an empty rectangle. After two items, a
        // line numbered 5 resizes the list to 4, which adds fillers 3 and 4, and is then itself
        // added as item 5. Without a gap the resize changes nothing.
        list.items.resize(size_t(number - 1),
                          DialogItemResource{Rect{0, 0, 0, 0}, UInt8(userItem | itemDisable), {}, 0});
        list.items.push_back(item);
    });
    return EncodeDialogItemListResource(list);
}

std::vector<UInt8> CompileAlert(const ResourceSource& source, Diagnostics& diagnostics)
{
    AlertResource alert;
    // As for dialogs, the item list's id is the alert's own until an 'items' line changes it.
    alert.itemsID = source.id;
    bool hasRect = false;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("rect")) {
            alert.bounds = c.rect();
            hasRect = true;
        } else if (c.take("items"))
            alert.itemsID = c.int16("the item list id");
        else if (c.take("default"))
            alert.defaultItem = SInt16(c.integer("the default item", 0, 32767));
        else if (c.take("cancel"))
            alert.cancelItem = SInt16(c.integer("the cancel item", 0, 32767));
        else
            c.fail("expected 'rect', 'items', 'default' or 'cancel'");
    });
    require_rect(source, diagnostics, hasRect);
    return EncodeAlertResource(alert);
}

// The range check waits until all lines are read, because 'min', 'max' and 'kind' may come in any
// order. It clears the low four bits of the kind before comparing, so variants of the pop-up kind
// are exempt too: 1008 + 3 = 1011 becomes 1008 again.
std::vector<UInt8> CompileControl(const ResourceSource& source, Diagnostics& diagnostics)
{
    static const std::map<std::string_view, SInt16> kControlKinds = {
        {"button", pushButProc},      {"checkbox", checkBoxProc}, {"radio", radioButProc},
        {"scrollbar", scrollBarProc}, {"popup", popupMenuProc},
    };
    ControlResource control;
    bool hasRect = false;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("rect")) {
            control.bounds = c.rect();
            hasRect = true;
        } else if (c.take("kind"))
            control.procID = kind_of(c, kControlKinds);
        else if (c.take("value"))
            control.value = c.int16("the value");
        else if (c.take("min"))
            control.minimum = c.int16("the minimum");
        else if (c.take("max"))
            control.maximum = c.int16("the maximum");
        else if (c.take("hidden"))
            control.visible = false;
        else if (c.take("refcon"))
            control.refCon = SInt32(c.integer("the reference value", -0x7FFFFFFF, 0x7FFFFFFF));
        else if (c.take("title"))
            control.title = c.string("the title", 255);
        else
            c.fail("expected 'rect', 'kind', 'value', 'min', 'max', 'hidden', 'refcon' or 'title'");
    });
    require_rect(source, diagnostics, hasRect);
    // A pop-up menu button's minimum is its menu's id and its maximum the title's width.
    if (control.minimum > control.maximum && (control.procID & ~15) != popupMenuProc)
        ReportAtHeader(source, diagnostics, "the minimum is above the maximum");
    return EncodeControlResource(control);
}

// Each pixel character sets a data and a mask bit: '#' both (black), 'o' the mask alone (white),
// '^' the data alone (inverts what is below), '.' neither (transparent).
std::vector<UInt8> CompileCursor(const ResourceSource& source, Diagnostics& diagnostics)
{
    CursorResource cursor;
    std::vector<std::string> rows;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("hotspot")) {
            cursor.hotSpot = read_hot_spot(c);
            return;
        }
        // Taken before the row is added, so it is the new row's index. read_cursor_row refuses a
        // seventeenth row, which keeps it at 15 or below.
        size_t y = rows.size();
        read_cursor_row(c, rows, [&](Cursor& at, char pixel) {
            if (pixel != '.' && pixel != '#' && pixel != 'o' && pixel != '^')
                at.fail(std::string("unknown cursor pixel '") + pixel + "'; use . # o or ^");
        });
        for (size_t x = 0; x < 16; ++x) {
            char pixel = rows.back()[x];
            set_bits(cursor, y, x, pixel == '#' || pixel == '^', pixel == '#' || pixel == 'o');
        }
    });
    if (rows.size() != 16)
        ReportAtHeader(source, diagnostics, "a cursor needs 16 rows, has " + std::to_string(rows.size()));
    return EncodeCursorResource(cursor);
}

// Works in two passes: the lines give the colours and the rows, then the finished rows are turned
// into colour indexes and a black-and-white form of the same cursor. A 'color' line must stand
// before the first row that uses its character.
std::vector<UInt8> CompileColorCursor(const ResourceSource& source, Diagnostics& diagnostics)
{
    ColorCursorResource cursor;
    std::map<char, UInt8> palette;  // character -> colour index
    std::vector<std::string> rows;
    ForEachBodyLine(source, diagnostics, [&](Cursor& c) {
        if (c.take("hotspot")) {
            cursor.mono.hotSpot = read_hot_spot(c);
        } else if (c.take("color")) {
            char key = char(c.character("the pixel character"));
            // The dot is reserved for transparent pixels and cannot be given a colour.
            if (key == '.' || palette.count(key))
                c.fail(std::string("the character '") + key + "' is already taken");
            // Indexes are stored in a byte, so 255 is the last one that fits.
            if (palette.size() == 256)
                c.fail("a colour cursor has at most 256 colours");
            // The index is taken before the colour is appended, so the first colour gets 0.
            palette[key] = UInt8(cursor.colors.size());
            cursor.colors.push_back(c.colour());
        } else {
            read_cursor_row(c, rows, [&](Cursor& at, char pixel) {
                if (pixel != '.' && !palette.count(pixel))
                    at.fail(std::string("the pixel '") + pixel + "' has no 'color' line before it");
            });
        }
    });
    if (rows.size() != 16)
        ReportAtHeader(source, diagnostics, "a colour cursor needs 16 rows, has " + std::to_string(rows.size()));
    if (cursor.colors.empty())
        ReportAtHeader(source, diagnostics, "a colour cursor needs at least one 'color' line");
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < 16; ++x) {
            char pixel = rows[y][x];
            // A transparent pixel gets no mask bit, and its colour index keeps its initial value.
            if (pixel == '.')
                continue;
            const RGBColor& color = cursor.colors[palette.at(pixel)];
            // Dark means that the three parts average below half of full strength, a sum under
            // 98304. Full red, 65535, becomes black; full yellow, 131070, becomes white. The sum
            // is made in long so that it cannot overflow 16 bits.
            bool dark = long(color.red) + color.green + color.blue < 3L * 0x8000;
            set_bits(cursor.mono, y, x, dark, true);
            cursor.pixels[y * 16 + x] = palette.at(pixel);
        }
    }
    return EncodeColorCursorResource(cursor);
}
