// The menu state: check marks on the switches that are on, items disabled where their command
// makes no sense in the current frame, view or mode, the Windows item's text, and the choice
// between the expert and the simple menu bar.  An item whose command is not carried out by
// this build stays disabled whatever the state.  No globals of its own (the menus are the
// host's, MacSrc/STUBS_MENUS.h).  Called after start-up, state loads, menu commands, a click in
// the menu bar, a command key and the program's activation.
#pragma once

#include "Toolbox/Menus.h"

struct State_str;

// Single items; every one of them does nothing for a null menu.
void check_onX(MenuHandle menu, short item);
void check_offX(MenuHandle menu, short item);
// The check mark on when `on` is 1, else off.
void check_on_offX(MenuHandle menu, short item, long on);
void menu_toggleX(MenuHandle menu, short item, long on);
// Enables the item, unless it carries a command this build does not carry out.
void menu_enableX(MenuHandle menu, short item);
void menu_disableX(MenuHandle menu, short item);

// Kind 5 puts up the expert bar, 6 the simple bar, any other kind changes no bar; the menus are
// then made consistent.  The window is not used.
void set_menuX(long window, long kind);
// What depends on the frame, right after it changed: frame 1 (equatorial) disables the
// landscape, the altitude lines and the star trails and enables the quiz, frame 2 (horizon)
// the opposite; the Orientation marks follow.  Other frames change nothing.
void set_menus_to_mode(long frame_mode);
// Every menu of the current bar brought into line with the state.
void consistify_menusX(State_str* state);
