// The planets (list slot 5), the comets and asteroids (slot 19) and the spacecraft (slot 28) on
// the sky: each list projected once per redraw into its bodies' screen places, then drawn as
// star-like glyphs in the bodies' preference colours with their names, comet tails, trails of
// earlier places, and off the Earth drop lines to the ecliptic and the Moon as a dot; and the
// switch that shows or hides one body by name.  Owns the view of the last drawing (for the
// trails).  Called by the solar-system update, the sky redraw, the tracking display and the
// show-planets window.
#pragma once

#include "Astronomy/ScreenPlaces.h"

struct Flag_str;
struct Orbit_str;
struct State_str;

// Draws the shown bodies of the list from their stored places.
void display_ss_objects(State_str* state, long window, long slot);
// One body's glyph and, with the labels on and `label` non-zero, its name beside it.
void display_ss_object(State_str* state, long window, Orbit_str* object, long glyph, long label);
// A comet's tail, away from the Sun, while it is within 7 degrees of mean anomaly of its
// perihelion; its end points are kept in the comet (-1000 when none is drawn).
void draw_tail(State_str* state, long window, Orbit_str* comet);
// Off the Earth with drop lines on: the line from the body down to the ecliptic plane, on the
// window and on `second` (each when 0 or more).
void draw_dropline(State_str* state, long window, long second, Orbit_str* object);
void draw_all_droplines(State_str* state, long window, long second, long slot);
// Off the Earth: the Moon as a dot beside the Earth, with its name.
void display_oev_moon(State_str* state, long window);
// Shows (show 1) or hides (0) the named body: a planet, comet or asteroid with its orbit trace,
// or the Sun or the Moon; keeps its show flag in the display flags.  Every other body keeps its
// own show flag.
void toggle_ss_object(Flag_str* flags, const char* name, long show);
