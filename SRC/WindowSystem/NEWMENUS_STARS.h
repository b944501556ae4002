// Handlers of the Stars submenu of the menu-command dispatcher: the guide stars (command
// 0xe402), the proper-motion vectors (0xe403) and the star-data overlay the Data submenu
// chooses.  No globals.  Called by the
// dispatcher and the sky redraw.
#pragma once

#include <cstdint>

struct State_str;

// Toggles the guide stars.  Above a 5-degree field they are refused with message 226; shown,
// they take every magnitude (mag_limit and mag_limit_max 63); hidden, the star colours go back
// to style 3.  The sky is redrawn under the busy pointer and Stars item 2 marked as they are.
void process_show_gsc_stars(State_str* state, std::uint16_t code);

// The star-data overlay of `mode` (the Data submenu's item): beside every star the pick chain
// holds inside the sky window (the object chain on the printer page 48) its data drawn on
// `surface`, and the overlay's label at the lower left (the upper left on the printer page).
// Nothing while a drag or a zoom runs; Escape or the space bar stops the walk.
void process_star_data(State_str* state, long surface, long mode, long font);
// The proper-motion vectors of the stars the pick chain holds inside the sky window (the
// object chain on the printer page), then the bright stars drawn again over them.
void process_proper_motion(State_str* state, long surface);
// Toggles the proper-motion vectors: shown at once, or the sky's foreground redrawn without
// them; Stars item 3 marked as they are.
void process_proper_motion_menu(State_str* state, std::uint16_t code);
