// The help windows: the help window (12) with its page, scroll bar and buttons, the small
// pop-up help window (14) and the help picture window (17) that shows one picture at its own
// size; their window procedures, the help window's scroll action and the host content
// handlers.  Owns check mode (gHelpCheckEnabled) and the picture shown in window 17
// (helpimage).  Bound into the window table; the event routing calls the content handlers.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"

struct State_str;
struct Image_str;

// Items of window 12 (dialog 140).
enum Help_item : short {
    kHelpClose = 1,
    kHelpText = 2,
    kHelpScroll = 3,
    kHelpCheckSwitch = 4,
    kHelpBack = 5,
    kHelpHistory = 6,
    kHelpForward = 7,
    kHelpFirstPage = 8,
    kHelpNextPage = 9,
    kHelpPreviousPage = 10,
    kHelpPageField = 11,
    kHelpGoTo = 12,
    kHelpPrint = 13,
};
// Items of window 14 (dialog 142).
enum Help_popup_item : short { kPopupClose = 1, kPopupText = 2, kPopupBack = 3 };

// Check mode: the page-number controls (items 9 to 12) are shown, pages are drawn while they
// are built and the link editor can be opened.  Off at start.
extern Boolean gHelpCheckEnabled;
extern Image_str* helpimage;

void build_help_window(State_str* state, long window);
// Hides items 9 to 12 unless check mode is on.
void init_help_window(State_str* state, long window);
void build_help_popup_window(State_str* state, long window);
// Window 17: black, with its picture over it.
void build_help_pict_window(State_str* state, long window);
void init_help_pict_window(State_str* state, long window);
// The close procedures: whatever closes a window, what it held is released with it.
void close_help_windowX(State_str* state, long window);
void close_help_popup_windowX(State_str* state, long window);
void close_help_pict_windowX(State_str* state, long window);

// Items 9 to 12 shown while check mode is on, hidden otherwise.
void show_check_mode_items();
// Closes the help window with its picture and pop-up windows (item 1 and the close box).
void close_help_windows();

// Shows the picture of the length-prefixed name, from the help's images folder, in window 17 at
// its own size.  0.
long show_help_pictX(unsigned char* name);
// The scroll bar's live action: scrolls the page by the lines between the two values and
// redraws the pictures (and, while the link editor is open, the link frames) where they now are.
void HelpScrollAction(short old_value, short new_value);

void DoHelpContent(EventRecord* event, DialogPtr dialog);
void DoHelpPopupContent(EventRecord* event, DialogPtr dialog);
