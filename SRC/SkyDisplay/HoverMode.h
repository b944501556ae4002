// Hover mode: the viewpoint held at a distance from one body (a planet, the Sun or the Moon),
// looking at it, so that it fills the view as a globe.  The place is kept as an angle pair
// round the body and a distance in body radii, and every redraw works the heliocentric
// viewpoint out from them, so that it moves with the body; an automatic orbit moves the place
// round the body on a timer.  The hover window (66) chooses the body, the distance and the
// orbit.  Owns the hover window's choices (Hover_object, Hover_distance, the orbit indexes) and
// the orbit's own shape.  Called by the sky redraw, the menus, the planet-centre window, the
// explore window and the main loop.
#pragma once

#include <cstdint>

struct Message_str;
struct State_str;

// The hover window's items.
enum Hover_item : short {
    kHoverGo = 1,
    kHoverClose = 2,
    kHoverHelp = 3,
    kHoverApply = 4,
    kHoverMoreLabels = 5,  // surface labels, the extra ones
    kHoverFollow = 6,      // the viewpoint follows the hover place at every redraw
    kHoverLabels = 7,      // surface labels
    kHoverBody = 8,
    kHoverDistance = 9,
    kHoverShape = 10,
    kHoverUpdate = 11,
    kHoverStep = 12,
};

inline constexpr int kHoverDistanceChoices = 6;
// The distances of the distance pop-up, in body radii, by item - 1.
extern const double Hover_distances[kHoverDistanceChoices];
// Ticks between two steps of the automatic orbit, by Orbit_update_index.
extern const std::uint32_t Orbit_time[3];

extern std::int32_t Hover_object;  // body index chosen in the window (Pnames order)
extern double Hover_distance;      // radii
extern std::int16_t Hover_distance_item;
extern std::int16_t Orbit_shape_index;      // eccentricities 0, 0.4, 0.7
extern std::int16_t Orbit_increment_index;  // steps of 1, 2, 5 degrees
extern std::int16_t Orbit_update_index;     // Orbit_time

// Hovers round body `body` (0 Mercury .. 8 Pluto, 9 the Sun, 10 the Moon) at the angles (radians;
// longitude 0 towards the Sun) and the distance (radii from the surface; AU for the Sun).  A fly-by
// shown is left first.  The view is locked on the body; nothing is drawn.
void go_into_hover_mode(State_str* state, long body, double lon, double lat, double distance);
// The arrival from the menu and the planet-centre window: 30 degrees round, 10 radii (the Sun:
// 50 AU), the sky drawn and the arrival text typed out.
void fade_to_hover(State_str* state, long body);
// Leaves hover mode: the hover window closes, the lock and the orbit stop, the menus follow.
void exit_hover_mode(State_str* state);
// The heliocentric viewpoint of the hover place (vp_l, vp_b, vp_r): 0, or -1 for a body that
// cannot be placed (no orbit or no globe), the viewpoint then left where it was.
long place_hover_position(State_str* state, long body, long unused, double lon, double lat);
// The automatic orbit: flag 1 starts it from the present place, 2 takes one step.  With the
// orbit switched off it stops kOrbitTimer.
void orbit(State_str* state, long flag);
// The arrival text typed into `window`: the distance from the body's surface, from the Sun, and
// the body's page of facts.  The first arrival of a run rings and sweeps the lines.
void show_hover_info(State_str* state, long window);
// The hover window opened, the fly-by window closed first.
void open_hover_window(State_str* state);
// The distance the arrival text gives (km): from the body's surface, from the Sun's centre.
double hover_distance_km(const State_str* state);
// Starts kOrbitTimer at the interval of the update choice and the orbit from the present place.
void start_hover_orbit(State_str* state);

// The hover window.
void init_hover_window(State_str* state, long win);
void build_hover_window(State_str* state, long win);
long process_hover_window(State_str* state, Message_str* message, long win);
// Go (closing the window) or Apply: the pop-ups' choices taken when read_choices, the body
// hovered at 30 degrees round and the sky drawn.
void hover_go(State_str* state, bool close, bool read_choices);
// Check box kHoverMoreLabels, kHoverFollow or kHoverLabels set to `value` (-1 flips it) with its
// switch.
void hover_check_box(State_str* state, short item, long value);
