// The planet rise/set chart (window 56) and the planet guide (window 52): for the state's date
// and place, a bar for each planet and the Moon over the 24 hours from local noon to the next,
// with the Sun's rise and set and the present moment; and a map of the whole horizon with
// every planet, the Moon and the Sun (when up) where they stand.  Both always show the sky
// from the Earth.  No globals of their own beyond the title texts.  Bound into the window
// table; opened from the Tools menu.
#pragma once

#include "Toolbox/Types.h"

struct State_str;

void build_prise_set_window(State_str* state, long win);
void build_pguide_window(State_str* state, long win);
// The guide drawn into the rectangle of window `win`.
void draw_pguide_window(State_str* state, long win, const Rect& rect);
