// The menu-command dispatcher: every menu choice of the program ends here as a 16-bit command
// code, menu number x 256 + item number (0x8305 is item 5 of the Planets menu, 131), and is
// carried out: a display switch flipped and the sky redrawn, a setting of the state changed, a
// window opened, a mode started, or the code handed to the handler routine of its submenu
// (NEWMENUS_VIEW, NEWMENUS_LAYERS, NEWMENUS_SETTINGS).  No globals.  Called by the host's menu
// handlers, the windows' menu messages and fake_menu_selection.
#pragma once

#include <cstdint>

struct State_str;

// Carries out one command; a code that is not listed does nothing.  `extra1` and `extra2` (0 from
// the menu bar) are read by no command.
void process_new_menus(State_str* state, std::uint16_t code, long extra1, long extra2);

// True for a code that this build carries out (here or, for the user guide, in the host); the
// menus keep every other command's item disabled.
bool menu_command_wired(std::uint16_t code);

// The field of view (radians) `steps` steps along the Degrees submenu's fields from `field`
// (0.01 to 180 degrees): larger fields for positive steps, smaller for negative ones; `field`
// itself when there are not so many steps that way.
double degree_step_field(double field, int steps);
