// The 3-D map of the stars nearest to the Sun (window 84): each star at its place in space
// around the Sun with a glyph for its brightness and optionally its name, range rings with
// their labels and a caption with the range.  The map turns with the command key and the
// mouse, a plain drag up or down changes the range.  Owns the map's object list
// (Stars_3d_objlist: 0 the stars, 1 the rings), viewer, tilt, spin, its off-screen surface
// (stars_3d_bmap, surface -2) and the name and line switches, which last for the run.  Bound
// into the window table; its host item handler runs stars_3d_item_action.
#pragma once

#include "SkyDisplay/GEN_3D.h"

#include <cstdint>

struct Message_str;
struct State_str;

enum Stars_3d_item : short {
    kS3Close = 1,
    kS3Table = 2,
    kS3Help = 3,
    kS3FirstNames = 4,
    kS3SecondNames = 5,
    kS3NoNames = 6,
    kS3Lines = 7,
    kS3Map = 12,
};

extern Object_list_3d Stars_3d_objlist;
extern double Stars_roty;               // tilt, radians, within +-pi/2
extern double Stars_rotz;               // spin, radians, one turn
extern std::int16_t Stars_3D_distance;  // the range: stars out to twice it are shown; the caption shows a tenth
extern std::int16_t Stars_3D_labels;
extern std::int16_t Stars_3D_names;
extern std::int16_t Stars_3D_lines;

// Flag 1: the map area from item 12 and the off-screen surface; flag 8: the surface released.
void init_stars_3d_display(State_str* state, long win, long flags);
void init_stars_3d_window(State_str* state, long win);
void build_stars_3d_window(State_str* state, long win);
void close_stars_3d_window(State_str* state, long win);
void rotate_stars_3d(State_str* state, long win, double tilt_step, double spin_step);
void display_stars_3d(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin);
void draw_stars_3d(long surface, Viewpoint_str* vp, Object_3d_str* object, long flags);
// The first ring label vertex for the range: 0 up to 150, 6 up to 500, else 12.
long ring_label_offset(long range);
// One step of the range drag: the pointer moved dy pixels down; the range stays at 50 or more.
void stars_3d_zoom_step(long dy);
void drag_stars_3d_window(State_str* state);
void drag_zoom_stars_3d_window(State_str* state);
// The name radio buttons and the lines check box; `redraw_always` redraws even when nothing
// changed (the portable procedure's way).
void choose_stars_3d_names(State_str* state, short item, bool redraw_always);
void set_stars_3d_lines(State_str* state, short on);
void stars_3d_item_action(State_str* state, short item, long modifiers);
long process_stars_3d_window(State_str* state, Message_str* message, long win);
