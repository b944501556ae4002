// The viewpoint windows of the off-Earth view: the set-viewpoint window (window 3), which moves
// the observer to a heliocentric latitude, longitude and distance and looks at the Sun, and the
// viewpoint preferences (window 4), which switch the orbits, the lines from the orbits and from
// the bodies down to the ecliptic, and the AU grid with its step.  Owns Gridsize.  Bound into
// the window table; opened from the viewpoint menu; init_vp_window also runs whenever the
// viewpoint moves while window 3 is open.
#pragma once

#include "Catalogues/STATE.h"

#include <cstdint>

struct Message_str;

enum Set_viewpoint_item : short {
    kVpOk = 1,
    kVpCancel = 2,
    kVpApply = 3,
    kVpHelp = 4,
    kVpLatitude = 8,
    kVpLongitude = 9,
    kVpDistance = 10,
};

enum Vp_prefs_item : short {
    kVpPrefsOk = 1,
    kVpPrefsApply = 2,
    kVpPrefsHelp = 3,
    kVpPrefsOrbits = 4,
    kVpPrefsOrbitLines = 5,
    kVpPrefsBodyLines = 6,
    kVpPrefsGrid = 7,
    kVpPrefsGridStep = 9,
};

// The chosen entry of the grid-step pop-up, counted from 0.
extern std::int32_t Gridsize;

// The switches window 4 works on until OK or apply; the host handler and the portable procedure
// each keep one.  Taken from the live switches at the first click after start-up and after OK.
struct Vp_prefs_work {
    Switch_block copy;
    bool first_time = true;
};

// Window 3's fields from the viewpoint: latitude, longitude (both brought into 0 to 360 degrees
// from above) and distance, the latitude selected.
void init_vp_window(State_str* state, long win);
void build_set_vp_window(State_str* state, long win);
// OK (item 1) and apply (item 3): the observer moves to the fields' place, looking at the Sun; a
// field out of range (longitude 0 to 360, latitude -90 to 90, distance 0.1 to 400 AU, tested in
// that order) changes nothing and keeps the window open.  1 when the viewpoint was set.
long set_viewpoint_from_window(State_str* state, long win, short item);
// The action of item 1 to 4 of window 3; the help button is the help buttons' (Help/HelpButtons.h).
void set_vp_item_action(State_str* state, short item);
long process_set_vp_window(State_str* state, Message_str* message, long win);

void init_vp_prefs_window(State_str* state, long win);
void build_vp_prefs_window(State_str* state, long win);
void close_vpprefs_window(State_str* state, long win);
// Takes the work copy at the first click since it was last applied with OK.
void begin_vp_prefs_click(State_str* state, Vp_prefs_work& work);
// The switch of check box `item` (4 to 7) in the work copy.
bool vp_prefs_switch(const Vp_prefs_work& work, short item);
// Sets the switch of check box `item` in the work copy; after the orbits, the lines from the
// orbits are offered only while the orbits are on.
void set_vp_prefs_switch(long win, Vp_prefs_work& work, short item, bool on);
// OK (item 1) and apply (item 2): the window's switches and the chosen grid step become live;
// OK also closes the window and starts a new work copy at the next click.
void apply_vp_prefs(State_str* state, long win, Vp_prefs_work& work, short item);
long process_vp_prefs_window(State_str* state, Message_str* message, long win);
long process_vp_prefs_gads(State_str* state, Message_str* message, long win);
