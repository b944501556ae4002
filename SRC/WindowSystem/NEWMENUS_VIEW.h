// The menu handler routines that move the view: the quick views of the horizon, the viewpoint
// commands, centring on the zenith, the lock on an object and the landscape.  No globals.
// Called by the menu-command dispatcher, the lock-view list window and the state loader.
#pragma once

#include <cstdint>

struct State_str;

// Quick views 0xc901 (the zenith, a 180-degree field) to 0xc909 (the horizon at azimuth 0, 45,
// 90, 135, 180, 235, 270 and 325 degrees, 15 degrees up, a 90-degree field), always from the
// Earth in the horizon frame; the field before is kept in saved_fov.
void process_quickview(State_str* state, std::uint16_t code);
// The viewpoint commands: 0xcb01 brings the viewer back to the Earth.
void process_vp_menu(State_str* state, std::uint16_t code);
// The centring commands: 0xce05 and 0xd107 turn the view to the zenith, keeping its azimuth.
void process_center(State_str* state, std::uint16_t code);
// Locks the view on the Sun or the Moon by name (at most 10 characters kept in lock_name) and
// turns to it; 1 when locked, 0 for a null or unknown name, the lock then cleared.  The action
// of the lock-view list window (flags unused).
long set_lock_object(State_str* state, long window, char* name, long flags = 0);
// The landscape switched off, or on (loaded the first time) with the view kept above it.
void process_landscape(State_str* state, long code);
