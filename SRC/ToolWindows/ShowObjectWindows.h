// The two windows that choose which objects the sky shows: show-other (window 28: stars, the
// deep-sky classes and their detail) and show-planets (window 35: each planet with its orbit
// trace, the Sun, the Moon, the minor bodies and the planets' moons).  Each works on a copy of
// the display switches and writes back only the bits it owns.  Owns Tmp_flags, Tmp_flags2,
// Other_value_changed and Planet_value_changed.  Opened by the menu commands; their host
// handlers are DoShowOtherContent/Item and DoShowPlanetContent/Item.
#pragma once

#include "Catalogues/STATE.h"

#include <cstdint>

struct Message_str;

extern Switch_block Tmp_flags;             // window 28's copy
extern Switch_block Tmp_flags2;            // window 35's copy
extern std::int32_t Other_value_changed;   // 1 while window 28's copy holds changes not applied
extern std::int32_t Planet_value_changed;  // the same for window 35

void build_show_other_window(State_str* state, long window);
void build_show_planet_window(State_str* state, long window);
// A click on an item of window 28 or 35: the check boxes and radio buttons change the copy,
// OK (and the apply button of 35) write the copy's bits into the live switches.
void show_other_item(State_str* state, short item);
void show_planet_item(State_str* state, short item);
// What the close boxes do: apply the window's choices, as OK does.
void apply_show_other(State_str* state);
void apply_show_planets(State_str* state, bool close);
// The planets' switches onto the planet records (their enabled field) and their orbit traces
// (the trace's shown word).
void map_ss_flags_to_orbits(const Flag_str& flags);
long process_show_other_window(State_str* state, Message_str* message, long window);
long process_show_planet_window(State_str* state, Message_str* message, long window);
