// Layouts of the resources only the managers read ('MENU', 'MBAR', 'DLOG', 'DITL', 'ALRT',
// 'CNTL', 'CURS', 'crsr'): plain records and the one decoder and encoder of each, as
// documented in Resources/FORMAT.md.  tools/rescomp encodes; the Menu, Dialog, Control and
// cursor calls decode.  Decoders check every length and return false on a bad resource.
#pragma once

#include "Types.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// 'MENU'
constexpr UInt8 kCheckMark = 0x12;  // the mark character of a checked item
struct MenuItemResource {
    std::string text;      // Mac Roman; "-" is a separator line
    UInt8 key = 0;         // command-key character, 0 for none
    UInt8 mark = 0;        // mark character, 0 for none
    Style style = 0;       // face bits
    SInt16 submenuID = 0;  // 0 for none
    bool enabled = true;
};
struct MenuResource {
    SInt16 menuID = 0;
    bool enabled = true;  // the menu as a whole (its title)
    std::string title;
    std::vector<MenuItemResource> items;
};

// 'MBAR'
struct MenuBarResource {
    std::vector<SInt16> menuIDs;
};

// 'DLOG'
struct DialogResource {
    Rect bounds{};      // global coordinates
    SInt16 procID = 0;  // window kind
    bool visible = false;
    bool goAway = false;  // close box
    SInt32 refCon = 0;
    SInt16 itemsID = 0;  // its 'DITL'
    std::string title;
};

// 'DITL' item types: a kind, plus itemDisable for an item that reports no hits.
constexpr UInt8 userItem = 0;
constexpr UInt8 ctrlItem = 4;
constexpr UInt8 btnCtrl = 0;
constexpr UInt8 chkCtrl = 1;
constexpr UInt8 radCtrl = 2;
constexpr UInt8 resCtrl = 3;
constexpr UInt8 statText = 8;
constexpr UInt8 editText = 16;
constexpr UInt8 iconItem = 32;
constexpr UInt8 picItem = 64;
constexpr UInt8 itemDisable = 128;

struct DialogItemResource {
    Rect bounds{};
    UInt8 type = userItem;  // with itemDisable when disabled
    std::string text;       // buttons, check boxes, radio buttons, static and edit texts
    SInt16 resourceID = 0;  // control items ('CNTL'), icons and pictures
};
struct DialogItemListResource {
    std::vector<DialogItemResource> items;  // item n is items[n - 1]
};

// 'ALRT'
struct AlertResource {
    Rect bounds{};
    SInt16 itemsID = 0;
    SInt16 defaultItem = 1;  // outlined; Return and Enter press it
    SInt16 cancelItem = 0;   // Escape and command-period press it; 0 for none
};

// 'CNTL' control kinds
constexpr SInt16 pushButProc = 0;
constexpr SInt16 checkBoxProc = 1;
constexpr SInt16 radioButProc = 2;
constexpr SInt16 scrollBarProc = 16;
constexpr SInt16 popupMenuProc = 1008;
struct ControlResource {
    Rect bounds{};
    SInt16 value = 0;
    SInt16 minimum = 0;
    SInt16 maximum = 0;
    SInt16 procID = pushButProc;
    bool visible = true;
    SInt32 refCon = 0;
    std::string title;
};

// 'CURS': 16 x 16 pixels, one row per 16-bit word, most significant bit leftmost.  Data 1 and
// mask 1 is black, data 0 and mask 1 white, data 0 and mask 0 transparent, data 1 and mask 0
// inverts the screen.
struct CursorResource {
    std::array<UInt16, 16> data{};
    std::array<UInt16, 16> mask{};
    Point hotSpot{};
};

// 'crsr': the monochrome cursor, a palette and one palette index per pixel (row by row);
// pixels whose mask bit is 0 are transparent.
struct ColorCursorResource {
    CursorResource mono;
    std::vector<RGBColor> colors;  // 1 to 256 entries
    std::array<UInt8, 256> pixels{};
};

bool DecodeMenuResource(std::span<const UInt8> bytes, MenuResource& menu);
bool DecodeMenuBarResource(std::span<const UInt8> bytes, MenuBarResource& bar);
bool DecodeDialogResource(std::span<const UInt8> bytes, DialogResource& dialog);
bool DecodeDialogItemListResource(std::span<const UInt8> bytes, DialogItemListResource& list);
bool DecodeAlertResource(std::span<const UInt8> bytes, AlertResource& alert);
bool DecodeControlResource(std::span<const UInt8> bytes, ControlResource& control);
bool DecodeCursorResource(std::span<const UInt8> bytes, CursorResource& cursor);
bool DecodeColorCursorResource(std::span<const UInt8> bytes, ColorCursorResource& cursor);

// The caller keeps texts within 255 bytes, up to 32767 items, and a valid palette.
std::vector<UInt8> EncodeMenuResource(const MenuResource& menu);
std::vector<UInt8> EncodeMenuBarResource(const MenuBarResource& bar);
std::vector<UInt8> EncodeDialogResource(const DialogResource& dialog);
std::vector<UInt8> EncodeDialogItemListResource(const DialogItemListResource& list);
std::vector<UInt8> EncodeAlertResource(const AlertResource& alert);
std::vector<UInt8> EncodeControlResource(const ControlResource& control);
std::vector<UInt8> EncodeCursorResource(const CursorResource& cursor);
std::vector<UInt8> EncodeColorCursorResource(const ColorCursorResource& cursor);
