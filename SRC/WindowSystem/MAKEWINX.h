// The make procedures of the windows and the pop-up menus they set up: each pop-up is a host
// menu of a fixed number, a global holding it, a global holding its choice (counted from 1) and
// a draw procedure that draws its box at its dialog item.  Installing a draw procedure as a user
// item does nothing on this host, so the build procedures call them; the make procedures record
// each one in a global of its own.  Owns the menu, choice and draw-procedure globals below.
// Bound into the window table; the list windows and the item handlers use the pop-ups.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Menus.h"

#include <string_view>

struct State_str;

// Menu numbers of the pop-ups.
enum Popup_menu : short {
    kCenterOtherMenu = 601,
    kFlybyMenu = 602,
    kHoverObjectMenu = 603,
    kHoverDistanceMenu = 604,
    kHoverShapeMenu = 605,
    kHoverUpdateMenu = 606,
    kHoverIncrementsMenu = 607,
    kClockIncMenu = 608,
    kClockStepMenu = 609,
    kOrbitColorMenu = 610,
    kOrbitSizeMenu = 611,
    kVPPrefsMenu = 612,
    kAnimFPSMenu = 613,
    kAnimSizeMenu = 614,
};

extern MenuHandle gCenterOtherMenu;  // the list windows' pop-up (item 3), filled by load_listviewX
extern short gCenterOtherMenuChoice;
extern UserItemUPP gDrawCenterOtherPopupRD;
extern MenuHandle gFlybyMenu;
extern short gFlybyMenuChoice;
extern UserItemUPP gDrawFlybyPopupRD;
extern MenuHandle gHoverObjectMenu;
extern short gHoverObjectMenuChoice;
extern UserItemUPP gDrawHoverObjectPopupRD;
extern MenuHandle gHoverDistanceMenu;
extern short gHoverDistanceMenuChoice;
extern UserItemUPP gDrawHoverDistancePopupRD;
extern MenuHandle gHoverShapeMenu;
extern short gHoverShapeMenuChoice;
extern UserItemUPP gDrawHoverShapePopupRD;
extern MenuHandle gHoverUpdateMenu;
extern short gHoverUpdateMenuChoice;
extern UserItemUPP gDrawHoverUpdatePopupRD;
extern MenuHandle gHoverIncrementsMenu;
extern short gHoverIncrementsMenuChoice;
extern UserItemUPP gDrawHoverIncrementsPopupRD;
extern MenuHandle gClockIncMenuHdl;  // its choice and draw procedure are the clock window's
extern MenuHandle gClockStepMenuHdl;
extern MenuHandle gOrbitColorMenuHdl;
extern short gOrbitColorMenuChoice;
extern UserItemUPP gDrawOrbitColorPopupRD;
extern MenuHandle gOrbitSizeMenuHdl;
extern short gOrbitSizeMenuChoice;
extern UserItemUPP gDrawOrbitSizePopupRD;
extern MenuHandle gVPPrefsMenuHdl;
extern short gVPPrefsMenuChoice;
extern UserItemUPP gDrawVPPrefsPopupRD;
extern MenuHandle gAnimFPSMenuHdl;
extern short gAnimFPSMenuChoice;
extern UserItemUPP gDrawAnimFPSPopupRD;
extern MenuHandle gAnimSizeMenuHdl;
extern short gAnimSizeMenuChoice;
extern UserItemUPP gDrawAnimSizePopupRD;

// The movie frame sizes offered by menu 614, in pixels.
struct Frame_size {
    short width;
    short height;
};
constexpr int kFrameSizes = 5;
extern const Frame_size SR_sizes[kFrameSizes];

// Each draws its pop-up's box at the dialog's item with the current choice.
void DrawCenterOtherPopup(DialogPtr dialog, short item);
void DrawFlybyPopup(DialogPtr dialog, short item);
void DrawHoverObjectPopup(DialogPtr dialog, short item);
void DrawHoverDistancePopup(DialogPtr dialog, short item);
void DrawHoverShapePopup(DialogPtr dialog, short item);
void DrawHoverUpdatePopup(DialogPtr dialog, short item);
void DrawHoverIncrementsPopup(DialogPtr dialog, short item);
void DrawOrbitColorPopup(DialogPtr dialog, short item);
void DrawOrbitSizePopup(DialogPtr dialog, short item);
void DrawVPPrefsPopup(DialogPtr dialog, short item);
void DrawAnimFPSPopup(DialogPtr dialog, short item);
void DrawAnimSizePopup(DialogPtr dialog, short item);

// Appends an item showing the text as it stands (a placeholder item whose text is then set, so
// that characters with a meaning in item descriptions are not read as such).
void append_popup_item(MenuHandle menu, std::string_view text);
// The pop-up emptied when it exists, else made with an empty title; null when it cannot be made.
MenuHandle emptied_or_new_popup(MenuHandle menu, short id);
// Appends string resource `id` as the menu's new last item, shown as it stands (an empty item
// when the string is missing).
void dlg_CBAddItem(MenuHandle menu, long id);

// Make procedures.
// Hover (66): pop-ups 603 to 607 filled anew, choices object 1, distance 3, shape 2, update 2,
// increments 2; marks the window constructed.
void make_hover_windowX(State_str* state, long n);
// Fly-by (86): pop-up 602 filled anew from Flyby_labels; its choice is kept.
void make_flyby_windowX(State_str* state, long n);
// Clock control (40): menus 608 (string resources 418 to 424) and 609 (108 to 114) made anew;
// marks the window constructed.
void make_clock_control_windowX(State_str* state, long n);
// New orbit (31): menus 610 (Color_labels) and 611 (Size_labels) made anew, choices 1.
void make_new_orbit_windowX(State_str* state, long n);
// Viewpoint preferences (4): menu 612 (Grid_size_labels) made anew, choice 2.
void make_vp_prefs_windowX(State_str* state, long n);
// Movie making (34): menus 613 ("1" to "15" frames a second, choice 5) and 614 (the frame sizes
// that fit the screen, at most four on screens up to 640 wide, then message 237; choice 4).
void make_movie_control_windowX(State_str* state, long n);
// Entry windows (21, 61, 65): the page-title window (65) shows the page title, once one was
// set, in item 3; the find and add-view windows open without it.
void make_enter_windowX(State_str* state, long n);
// Message window (50): centred.
void make_message_windowX(State_str* state, long n);
// Month calendar (75): 640 x 480, centred.
void make_month_windowX(State_str* state, long n);
// The windows whose make procedure has nothing to set up.
void make_list_windowX(State_str* state, long n);
void make_simple_windowX(State_str* state, long n);
void make_show_planet_windowX(State_str* state, long n);
void make_show_other_windowX(State_str* state, long n);
void make_flashcard_windowX(State_str* state, long n);
void make_wu_windowX(State_str* state, long n);
void make_planet_data_windowX(State_str* state, long n);
void make_ssearch_windowX(State_str* state, long n);
void make_planning_windowX(State_str* state, long n);
void make_ephem_windowX(State_str* state, long n);
void make_loc_windowX(State_str* state, long n);
void make_show_mag_windowX(State_str* state, long n);
void make_sw_prefs_windowX(State_str* state, long n);
void make_ww_windowX(State_str* state, long n);
