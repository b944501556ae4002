// The magnitude legends: a small floating window with the star glyph drawn for each magnitude,
// one column for magnitudes -2 to 7 (window 23) or, while the guide stars are shown, two columns
// for -2 to 17 (window 97); which layout is drawn follows the guide-star switch.  Owns
// window_is_small.  Opened by the menus; swapped when the guide-star switch changes.
#pragma once

#include <cstdint>

struct State_str;

// 1 after a one-column drawing, 0 after a two-column one.
extern std::int32_t window_is_small;

// The build procedure of both windows; nothing for a window without dialog.
void build_mag_legend_window(State_str* state, long window);
// After the guide-star switch changed: an open legend of the other layout is replaced.
void handle_mag_legend_window(State_str* state);
