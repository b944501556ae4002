// The lunar phase chart (window 53): the Moon's phase through the state's year as a sawtooth
// from new moon to new moon, each new moon marked with its local day of the month, today
// marked with its phase and a picture of today's Moon.  The new moons are the engine's.  No
// globals of its own beyond the title text.  Bound into the window table; opened from the Moon
// menu.
#pragma once

struct State_str;
struct Message_str;

void build_lunar_phase_window(State_str* state, long win);
long process_lunar_phase_window(State_str* state, Message_str* message, long win);
