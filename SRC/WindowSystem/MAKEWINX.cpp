// The windows' make procedures and their pop-up menus.  Owns the pop-up globals.
#include "WindowSystem/MAKEWINX.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "ToolWindows/EntryWindows.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Fills the pop-up menus of the tool windows and holds the menu, the choice and the draw procedure
// of each. A typical make procedure sets the port to the window's dialog, empties or remakes its
// menus, appends the entries, resets the choices and records the draw procedures; without a dialog
// it leaves the menus alone. The draw procedures read the menu and choice globals at the moment
// they are called. Choices are item numbers, so the order in which entries are appended must agree
// with the default choices.
MenuHandle gCenterOtherMenu = nullptr;
short gCenterOtherMenuChoice = 1;
UserItemUPP gDrawCenterOtherPopupRD = nullptr;
MenuHandle gFlybyMenu = nullptr;
short gFlybyMenuChoice = 1;
UserItemUPP gDrawFlybyPopupRD = nullptr;
MenuHandle gHoverObjectMenu = nullptr;
short gHoverObjectMenuChoice = 1;
UserItemUPP gDrawHoverObjectPopupRD = nullptr;
MenuHandle gHoverDistanceMenu = nullptr;
short gHoverDistanceMenuChoice = 3;
UserItemUPP gDrawHoverDistancePopupRD = nullptr;
MenuHandle gHoverShapeMenu = nullptr;
short gHoverShapeMenuChoice = 2;
UserItemUPP gDrawHoverShapePopupRD = nullptr;
MenuHandle gHoverUpdateMenu = nullptr;
short gHoverUpdateMenuChoice = 2;
UserItemUPP gDrawHoverUpdatePopupRD = nullptr;
MenuHandle gHoverIncrementsMenu = nullptr;
short gHoverIncrementsMenuChoice = 2;
UserItemUPP gDrawHoverIncrementsPopupRD = nullptr;
MenuHandle gClockIncMenuHdl = nullptr;
MenuHandle gClockStepMenuHdl = nullptr;
MenuHandle gOrbitColorMenuHdl = nullptr;
short gOrbitColorMenuChoice = 1;
UserItemUPP gDrawOrbitColorPopupRD = nullptr;
MenuHandle gOrbitSizeMenuHdl = nullptr;
short gOrbitSizeMenuChoice = 1;
UserItemUPP gDrawOrbitSizePopupRD = nullptr;
MenuHandle gVPPrefsMenuHdl = nullptr;
short gVPPrefsMenuChoice = 2;
UserItemUPP gDrawVPPrefsPopupRD = nullptr;
MenuHandle gAnimFPSMenuHdl = nullptr;
short gAnimFPSMenuChoice = 5;
UserItemUPP gDrawAnimFPSPopupRD = nullptr;
MenuHandle gAnimSizeMenuHdl = nullptr;
short gAnimSizeMenuChoice = 4;
UserItemUPP gDrawAnimSizePopupRD = nullptr;

// Widths must stay in ascending order, because fill_frame_sizes stops at the first one wider than
// the screen.
const Frame_size SR_sizes[kFrameSizes] = {{160, 120}, {240, 180}, {320, 240}, {480, 360}, {640, 480}};

namespace {

constexpr int kHoverOtherLine = 320;  // message-table line of the hover pop-up's "other" entry
constexpr int kCustomSizeLine = 237;  // message-table line of the movie pop-up's last entry
constexpr int kFramesPerSecondMax = 15;
constexpr short kSmallScreenWidth = 640;
constexpr int kSmallScreenSizes = 4;
constexpr long kClockIncStrings = 418;   // string resources 418 to 424
constexpr long kClockStepStrings = 108;  // 108 to 114
constexpr long kClockStringCount = 7;

// The default distance choice 3 stands for the third text, "25.0"; inserting an entry before it
// shifts the default.
const char* const kHoverDistances[] = {"5.0", "10.0", "25.0", "50.0", "100.0", "250.0"};

// The dialog's port made current for a make procedure; false when the window has no dialog.
bool with_dialog_port(long n)
{
    windows_str* record = window_record(n);
    if (!record || !record->dialog)
        return false;
    SetPort(GetDialogPort(record->dialog));
    return true;
}

// Independent of the dialog: the callers run it before with_dialog_port, so a window record is
// marked even when no menus can be filled.
void mark_constructed(long n)
{
    if (windows_str* record = window_record(n))
        record->constructed = 1;
}

// A null text still adds an item, which keeps the numbers of the items after it in step with their
// source.
void append_item(MenuHandle menu, const char* text)
{
    append_popup_item(menu, text ? text : "");
}

// The label array must end with a null pointer, which stops the loop; a null array adds nothing.
void append_labels(MenuHandle menu, char* const* labels)
{
    for (; labels && *labels; ++labels)
        append_item(menu, *labels);
}

MenuHandle new_popup(short id)
{
    static const unsigned char kNoTitle[] = "";
    return NewMenu(id, kNoTitle);
}

// The menu disposed of, then made again.
MenuHandle renewed(MenuHandle menu, short id)
{
    // Unlike emptied_or_new_popup this ends the old handle's life, so the caller must store the
    // result over it and no other copy of the old handle may be used.
    if (menu)
        DisposeMenu(menu);
    return new_popup(id);
}

void fill_frame_sizes(MenuHandle menu, short screen_width)
{
    // A 640-wide screen is offered four sizes, up to 480x360, although 640x480 would pass the
    // width test; a screen of 800 gets all five.
    int offered = screen_width <= kSmallScreenWidth ? kSmallScreenSizes : kFrameSizes;
    for (int i = 0; i < offered && SR_sizes[i].width <= screen_width; ++i) {
        char text[24];
        std::snprintf(text, sizeof text, "%dx%d", SR_sizes[i].width, SR_sizes[i].height);
        append_item(menu, text);
    }
    // The number of this last entry depends on the screen: it is item 4 at a width of 400, item 5
    // at 640 and item 6 at 800.
    append_item(menu, message_line(kCustomSizeLine));
}

}  // namespace

// Like the draw procedures below, it passes the current menu and choice on each call, so a changed
// choice shows only once the box is drawn again.
void DrawCenterOtherPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kCenterOtherMenu, gCenterOtherMenuChoice, gCenterOtherMenu);
}
void DrawFlybyPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kFlybyMenu, gFlybyMenuChoice, gFlybyMenu);
}
void DrawHoverObjectPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kHoverObjectMenu, gHoverObjectMenuChoice, gHoverObjectMenu);
}
void DrawHoverDistancePopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kHoverDistanceMenu, gHoverDistanceMenuChoice, gHoverDistanceMenu);
}
void DrawHoverShapePopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kHoverShapeMenu, gHoverShapeMenuChoice, gHoverShapeMenu);
}
void DrawHoverUpdatePopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kHoverUpdateMenu, gHoverUpdateMenuChoice, gHoverUpdateMenu);
}
void DrawHoverIncrementsPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kHoverIncrementsMenu, gHoverIncrementsMenuChoice, gHoverIncrementsMenu);
}
void DrawOrbitColorPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kOrbitColorMenu, gOrbitColorMenuChoice, gOrbitColorMenuHdl);
}
void DrawOrbitSizePopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kOrbitSizeMenu, gOrbitSizeMenuChoice, gOrbitSizeMenuHdl);
}
void DrawVPPrefsPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kVPPrefsMenu, gVPPrefsMenuChoice, gVPPrefsMenuHdl);
}
void DrawAnimFPSPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kAnimFPSMenu, gAnimFPSMenuChoice, gAnimFPSMenuHdl);
}
void DrawAnimSizePopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kAnimSizeMenu, gAnimSizeMenuChoice, gAnimSizeMenuHdl);
}

void append_popup_item(MenuHandle menu, std::string_view text)
{
    // A Pascal string: the length byte 1, then one blank.
    static const unsigned char kPlaceholder[] = "\x01 ";
    AppendMenu(menu, kPlaceholder);
    Str255 item{};
    // The length has to fit in one byte, so a text of 300 bytes is cut to its first 255.
    item[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(item + 1, text.data(), item[0]);
    // AppendMenu adds at the end, so the item count is also the number of the item just added.
    SetMenuItemText(menu, CountMenuItems(menu), item);
}

MenuHandle emptied_or_new_popup(MenuHandle menu, short id)
{
    if (!menu)
        return new_popup(id);
    // Deleting from the last item down keeps the numbers of the remaining items valid; counting
    // upwards would skip items as they moved up.
    for (short item = CountMenuItems(menu); item > 0; --item)
        DeleteMenuItem(menu, item);
    return menu;
}

void dlg_CBAddItem(MenuHandle menu, long id)
{
    char* text = QorGetString(id);
    append_item(menu, text);
    // The string can be released at once, since append_popup_item has copied it into its own
    // buffer before setting the item text.
    free_X(text);
}

void make_hover_windowX(State_str*, long n)
{
    mark_constructed(n);
    if (!with_dialog_port(n))
        return;
    gHoverObjectMenu = emptied_or_new_popup(gHoverObjectMenu, kHoverObjectMenu);
    gHoverDistanceMenu = emptied_or_new_popup(gHoverDistanceMenu, kHoverDistanceMenu);
    gHoverShapeMenu = emptied_or_new_popup(gHoverShapeMenu, kHoverShapeMenu);
    gHoverUpdateMenu = emptied_or_new_popup(gHoverUpdateMenu, kHoverUpdateMenu);
    gHoverIncrementsMenu = emptied_or_new_popup(gHoverIncrementsMenu, kHoverIncrementsMenu);
    constexpr int kPlanets = 9, kMoon = 10;
    // Item number is name index plus one throughout this menu: names 0 to 8 become items 1 to 9,
    // the "other" entry takes item 10 in place of name 9, and name 10 becomes item 11. Code that
    // turns a choice back into a body depends on this order.
    for (int body = 0; body < kPlanets; ++body)
        append_item(gHoverObjectMenu, locPnames[body]);
    append_item(gHoverObjectMenu, message_line(kHoverOtherLine));
    append_item(gHoverObjectMenu, locPnames[kMoon]);
    for (const char* distance : kHoverDistances)
        append_item(gHoverDistanceMenu, distance);
    append_labels(gHoverShapeMenu, Orbit_shape);
    append_labels(gHoverUpdateMenu, Update_rate);
    append_labels(gHoverIncrementsMenu, Update_increments);
    // The menus were refilled, so every choice goes back to its default and an earlier one is
    // lost; distance 3 is "25.0".
    gHoverObjectMenuChoice = 1;
    gHoverDistanceMenuChoice = 3;
    gHoverShapeMenuChoice = 2;
    gHoverUpdateMenuChoice = 2;
    gHoverIncrementsMenuChoice = 2;
    gDrawHoverObjectPopupRD = DrawHoverObjectPopup;
    gDrawHoverDistancePopupRD = DrawHoverDistancePopup;
    gDrawHoverShapePopupRD = DrawHoverShapePopup;
    gDrawHoverUpdatePopupRD = DrawHoverUpdatePopup;
    gDrawHoverIncrementsPopupRD = DrawHoverIncrementsPopup;
}

void make_flyby_windowX(State_str*, long n)
{
    if (!with_dialog_port(n))
        return;
    // Emptying keeps an existing menu's handle, and nothing here writes gFlybyMenuChoice, which is
    // how the earlier choice survives.
    gFlybyMenu = emptied_or_new_popup(gFlybyMenu, kFlybyMenu);
    append_labels(gFlybyMenu, Flyby_labels);
    gDrawFlybyPopupRD = DrawFlybyPopup;
}

void make_clock_control_windowX(State_str*, long n)
{
    mark_constructed(n);
    if (!with_dialog_port(n))
        return;
    gClockIncMenuHdl = renewed(gClockIncMenuHdl, kClockIncMenu);
    gClockStepMenuHdl = renewed(gClockStepMenuHdl, kClockStepMenu);
    // Both menus are filled in step, so equal item numbers belong together: item 3 comes from
    // string 420 in one and string 110 in the other.
    for (long i = 0; i < kClockStringCount; ++i) {
        dlg_CBAddItem(gClockIncMenuHdl, kClockIncStrings + i);
        dlg_CBAddItem(gClockStepMenuHdl, kClockStepStrings + i);
    }
}

void make_new_orbit_windowX(State_str*, long n)
{
    if (!with_dialog_port(n))
        return;
    // Both menus are remade, so any handle copied from these globals earlier is no longer valid
    // after this call.
    gOrbitColorMenuHdl = renewed(gOrbitColorMenuHdl, kOrbitColorMenu);
    gOrbitSizeMenuHdl = renewed(gOrbitSizeMenuHdl, kOrbitSizeMenu);
    append_labels(gOrbitColorMenuHdl, Color_labels);
    append_labels(gOrbitSizeMenuHdl, Size_labels);
    gOrbitColorMenuChoice = 1;
    gOrbitSizeMenuChoice = 1;
    gDrawOrbitColorPopupRD = DrawOrbitColorPopup;
    gDrawOrbitSizePopupRD = DrawOrbitSizePopup;
}

void make_vp_prefs_windowX(State_str*, long n)
{
    if (!with_dialog_port(n))
        return;
    gVPPrefsMenuHdl = renewed(gVPPrefsMenuHdl, kVPPrefsMenu);
    append_labels(gVPPrefsMenuHdl, Grid_size_labels);
    // Set after the labels are appended, and again on each run, so the second grid size is the
    // default whatever was chosen before.
    gVPPrefsMenuChoice = 2;
    gDrawVPPrefsPopupRD = DrawVPPrefsPopup;
}

void make_movie_control_windowX(State_str* state, long n)
{
    if (!with_dialog_port(n))
        return;
    gAnimFPSMenuHdl = renewed(gAnimFPSMenuHdl, kAnimFPSMenu);
    gAnimSizeMenuHdl = renewed(gAnimSizeMenuHdl, kAnimSizeMenu);
    // Starting at 1 makes the item number equal to the rate, so choice 5 means 5 frames a second.
    for (int fps = 1; fps <= kFramesPerSecondMax; ++fps)
        append_item(gAnimFPSMenuHdl, std::to_string(fps).c_str());
    // Without a state the width counts as 0, no size fits, and the menu holds only the closing
    // entry.
    fill_frame_sizes(gAnimSizeMenuHdl, state ? state->display.screen_width : 0);
    gAnimFPSMenuChoice = 5;
    // Item 4 is 480x360 on screens at least 480 wide; on screens 320 to 479 wide only three sizes
    // fit, and item 4 is the closing entry.
    gAnimSizeMenuChoice = 4;
    gDrawAnimFPSPopupRD = DrawAnimFPSPopup;
    gDrawAnimSizePopupRD = DrawAnimSizePopup;
}

void make_enter_windowX(State_str*, long n)
{
    // Other windows that share this procedure fall through unchanged, as does the page-title
    // window while no title is set.
    if (n == win::page_title && Page_title)
        set_static_text_itemX(n, 3, Page_title, 0);
}

void make_message_windowX(State_str*, long n)
{
    center_windowX(n);
}

void make_month_windowX(State_str*, long n)
{
    constexpr long kWidth = 640, kHeight = 480;
    // The size is set before centring, so that the window is centred at its new size.
    set_window_specsX(n, 0, 0, kWidth, kHeight, nullptr);
    center_windowX(n);
}

// This and the procedures below leave their windows untouched and do not mark them constructed.
// The list windows' pop-up is filled by load_listviewX instead.
void make_list_windowX(State_str*, long) {}
void make_simple_windowX(State_str*, long) {}
void make_show_planet_windowX(State_str*, long) {}
void make_show_other_windowX(State_str*, long) {}
void make_flashcard_windowX(State_str*, long) {}
void make_wu_windowX(State_str*, long) {}
void make_planet_data_windowX(State_str*, long) {}
void make_ssearch_windowX(State_str*, long) {}
void make_planning_windowX(State_str*, long) {}
void make_ephem_windowX(State_str*, long) {}
void make_loc_windowX(State_str*, long) {}
void make_show_mag_windowX(State_str*, long) {}
void make_sw_prefs_windowX(State_str*, long) {}
void make_ww_windowX(State_str*, long) {}
