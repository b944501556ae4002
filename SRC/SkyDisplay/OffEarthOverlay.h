// The off-Earth view's overlay: the AU grid in the plane of the ecliptic, the orbit traces of
// the planets, of loaded comets and asteroids and of loaded spacecraft in perspective from the
// viewpoint, drop lines from the orbits to the ecliptic, and the Sun; the screen place of one
// body in the off-Earth view.  Owns no globals.  Called by the sky redraw, the printed chart
// and the solar-system layer.
#pragma once

#include <cstdint>

struct dNode;
struct Orbit_str;
struct State_str;

// The overlay onto `drawing` as the projection of window `projection` (1 the sky window, 48 the
// printer page) shows it: the AU grid, the orbits and the Sun, each under its switch.
void refresh_oev(State_str* state, long projection, long drawing);
void draw_au_grid(State_str* state, long window);
// The traces of one list in `colour` (a palette index; -1 each trace's own colour).
void draw_oblique_orbits(State_str* state, long window, long slot, long colour);
// One trace through every `step`-th point; a closed ellipse is joined up.
void draw_oblique_orbit(State_str* state, long window, dNode* trace, long colour, long step);

// The object's screen place in the off-Earth view from its current heliocentric l, b, r; 1 when
// it lies inside the window.  Flag bit 1 starts a drawing pass (the view's values are checked).
long get_oev_screen_coords(State_str* state, Orbit_str* object, std::int32_t* x, std::int32_t* y, long flag);
