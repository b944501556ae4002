// The off-Earth view's overlay: the AU grid in the plane of the ecliptic, the orbit traces of
// the planets, of loaded comets and asteroids and of loaded spacecraft in perspective from the
// viewpoint, drop lines from the orbits to the ecliptic, and the Sun.  Also the general objects
// (a comet or asteroid of slot 19 paired by name with its trace in slot 20; a spacecraft of
// slot 28 with its trace in slot 29): their making, tracing and unloading; the screen place of
// one body in the off-Earth view.  Owns the statics of the trace stepping.  Called by the sky
// redraw, the object loader and the solar-system layer.
#pragma once

#include <cstdint>

struct dNode;
struct Orbit_str;
struct State_str;

// Makes a general object of the element file folder + file (file alone when folder is null)
// in `object_slot` with its trace in `trace_slot`; the new object, or null when the file cannot
// be read or an object of that name is loaded already (nothing is then kept).
Orbit_str* create_gen_ss_object(State_str* state, long object_slot, long trace_slot, const char* folder,
                                const char* file);
// Fills the trace buffer of `trace` with 100 points of the object's orbit; nothing for a null
// node.  An ellipse is traced once round from perihelion; a parabola and a hyperbola from 1096
// days before to about 1062 days after perihelion, densest near it.
void build_gen_orb_trace(State_str* state, dNode* trace, Orbit_str* object);
// The next trace point's heliocentric l, b, r into the object's position fields; flag bit 1
// starts a new trace of `count` points.
void calc_orb_trace_hcoords(Orbit_str* object, long count, long flag);
// Unlinks and frees the object of that name in slot 19 or 28 (19 with its label, 28 with its
// chain of segments) and its trace in `trace_slot`; a name found nowhere changes nothing.
void destroy_gen_ss_object(long object_slot, long trace_slot, const char* name);
// Unloads the loaded comet, asteroid or spacecraft of that name and redraws; 1 when one was
// unloaded, 0 when none has that name.  The action of the unload list window (window and flags
// unused).
long unload_gen_ss_object(State_str* state, long window, char* name, long flags = 0);
// Unloads every object of slot 19 or 28; 0 when the slot held none, else 1.
long unload_all_gen_ss_objects(State_str* state, long slot);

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
