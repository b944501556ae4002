// The ray-traced view of the off-Earth sky: when a frame is made, the scene and the camera set
// from the view, every body placed, the frame rendered and shown, and its outcome handled; and
// the rendering-preferences window, which has nothing to set.  Owns the frame size of the last
// frame.  Called by the sky redraw.
#pragma once

struct State_str;
struct Message_str;

// One frame into surface `win` under the busy pointer.  `extra` is not read.
void render_sw_planets(State_str* state, long win, long extra);
void render_24(State_str* state, long window, long extra);
// The scene for a frame size: the options the first time, the bodies every time.
void init_sw_render(long width, long height);
// Every body of the scene placed and turned for the state's date.
void init_sw_planet_locations(State_str* state);

void build_sw_prefs_window(State_str* state, long win);
void init_sw_prefs_window(State_str* state, long win);
long process_sw_prefs_window(State_str* state, Message_str* message, long win);
