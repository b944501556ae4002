// The menu handler routines that move the view: the quick views of the horizon, the viewpoint
// commands, centring, the lock on an object, the display reset and the landscape.  No globals.
// Called by the menu-command dispatcher, the lock-view list window and the state loader.
#pragma once

#include <cstdint>

struct State_str;

// Quick views 0xc901 (the zenith, a 180-degree field) to 0xc909 (the horizon at azimuth 0, 45,
// 90, 135, 180, 235, 270 and 325 degrees, 15 degrees up, a 90-degree field), always from the
// Earth in the horizon frame; the field before is kept in saved_fov.
void process_quickview(State_str* state, std::uint16_t code);
// The saved sky a display reset takes its switches from, in the events folder.
inline constexpr const char* Reset_default = "reset.sta";

// The viewpoint commands: 0xcb01 brings the viewer back to the Earth, looking at the Sun;
// 0xcb03, 0xcb04 and 0xcb05 look down on the inner planets, the outer planets and the whole
// solar system from above the ecliptic pole; 0xcb07 opens the set-viewpoint window, 0xcb08 the
// list of the bodies to stand on, 0x8908 the viewpoint preferences.  Leaving a body keeps the
// viewpoint where it is.
void process_vp_menu(State_str* state, std::uint16_t code);
// The look-down views: off the Earth above the ecliptic pole, 10, 40 or 150 AU from the Sun for
// 0xcb03 to 0xcb05 with fields of 30, 35 and 50 degrees (another code keeps the distance, with
// a field of 1 radian), the orbits and names on, looking at the Sun.
void process_lookdown(State_str* state, std::uint16_t code);
// The centring commands: the list windows of the constellations (0xd101), the galaxies
// (0xd102), the user's own views (0xd104) and the loaded objects (0xce02); the point opposite
// the centre (0xce04); the zenith, keeping the azimuth (0xce05, 0xd107).
void process_center(State_str* state, std::uint16_t code);
// The orbit commands: an asteroid (0xcf01) or a comet (0xcf02) chosen from its list, loaded and
// centred on; an orbit file picked anywhere installed (0xcf05); the orbit entry window (0x8a01).
// Each counts a change of the loaded objects and enables the centring on them while any is
// loaded.
void process_custom_orbits(State_str* state, std::uint16_t code);
// Locks the view on a loaded comet, asteroid or spacecraft, a planet, the Sun or the Moon by
// name (at most 10 characters kept in lock_name) and turns to it; 1 when locked, 0 for a null
// or unknown name, the lock then cleared.  The action of the lock-view list window (flags
// unused).
long set_lock_object(State_str* state, long window, char* name, long flags = 0);
// The lock-view list window on the Sun, the Moon and the planets.
void lock_on_an_object(State_str* state);
// The display switches of the saved sky `file` (in the events folder), but for the ones the
// user keeps (automatic precession, the toolbox read-out, the copy to the window, the attached
// viewpoint, the tracking pictures, the status bar and the expert menus); then the natural star
// colours.  A sky that cannot be loaded leaves the switches alone.
void reset_display(State_str* state, const char* file);
// The landscape switched off, or on (loaded the first time) with the view kept above it.
void process_landscape(State_str* state, long code);
