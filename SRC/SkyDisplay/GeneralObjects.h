// The general objects: a comet or asteroid of slot 19 paired by name with its trace in slot
// 20, a spacecraft of slot 28 with its trace in slot 29.  Their making from an element file,
// the tracing of their orbits, and their unloading with the list views that offer them.  Owns
// the statics of the trace stepping.  Called by the object and state loaders, the orbit and
// spacecraft windows, the menu commands and the interface's shut-down.
#pragma once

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
