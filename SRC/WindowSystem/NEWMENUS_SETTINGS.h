// The menu handler routines of settings: the saved skies, the clock, the tracking preferences
// and the distance units.  No globals.  Called by the menu-command dispatcher and the start-up
// preferences.
#pragma once

#include <cstdint>

struct State_str;

// The Saved Skies submenu: 0xc807, 0xc808 and 0xc809 save the sky as the start-up sky
// "startup.sta", the quick views' "qv.sta" and the display reset's "reset.sta" of the events
// folder (with the user's own switches while star trails run).  `extra` is not read.
void process_state_menu(State_str* state, std::uint16_t code, long extra);
// The Clock submenu: 0xd803 stop, 0xd804 run in steps (clock mode 1), 0xd805 run in real time
// (mode 4, after asking whether to take the computer's time), 0xd807 one day forward, 0xd808
// now, 0xd809 one day back, 0xd80b and 0xd80c to today's sunrise and sunset.
void process_clock_control_menu(State_str* state, std::uint16_t code);
// The Clock items' marks: Stop while stopped, else the running mode.
void mark_clock_items(const State_str* state);
// 0xdb01 drop lines, 0xdb02 date labels, 0xdb03 track lines, 0xdb04 track dots.
void process_tracking_prefs(State_str* state, std::uint16_t code);
// 0xdd01 miles, 0xdd02 kilometres: the switch, the unit's word in the message table and every
// window showing distances.
void process_units_menu(State_str* state, std::uint16_t code);
