// The navigator (window 80): a small turning wire-frame map of where the sky window looks: a
// celestial globe with a view cone and the Sun, Moon and planets (equatorial frame), a horizon
// dome with the cone, the pole and the bodies above the horizon (horizon frame), or the
// planets' orbits with the off-Earth viewpoint.  Dragging in the map moves the view cone or the
// viewpoint; with the command key it turns the map.  Owns the three object lists, the map's
// viewer, tilt and spin, its off-screen surface (where_bmap, surface -3), Markers_on and the
// animation state.  Bound into the window table; every full sky redraw ends with
// update_nav_window while the window is open; its host item handler runs nav_item_action.
#pragma once

#include "SkyDisplay/GEN_3D.h"

#include <cstdint>

struct Message_str;
struct State_str;

enum Nav_item : short {
    kNavClose = 1,
    kNavHelp = 2,
    kNavFind = 3,
    kNavList = 4,
    kNavDateTime = 5,
    kNavPlanets = 6,
    kNavMarkers = 7,
    kNavInfo = 9,
    kNavEquatorial = 10,
    kNavOffEarth = 11,
    kNavHorizon = 12,
    kNavMap = 13,
};

extern Object_list_3d Equ_objlist;    // 0 the celestial globe, 1 the view cone
extern Object_list_3d Local_objlist;  // 0 the horizon dome, 1 the view cone
extern Object_list_3d Oev_objlist;    // 0 the planets' orbits (group i: planet 101 + i), 2 the ecliptic axes
extern double Local_roty;             // the map's tilt, radians, within +-pi/2
extern double Local_rotz;             // its spin, radians, one turn
extern std::int32_t Map_activity;     // the animation mode; 3 stopped
extern std::int16_t Markers_on;
extern std::int16_t Nav_window_animation_shown;
extern const char* Nav_markers_default;  // the saved state the markers switch restores

// The maps' objects, loaded on first need.
void display_map_init(State_str* state, long win);
// Flag 1: the map and information areas from the dialog and the off-screen surface; flag 8:
// the surface released.
void init_where_display(State_str* state, long win, long flags);
void init_nav_window(State_str* state, long win);
void close_nav_window(State_str* state, long win);
void init_nav_controls(State_str* state, long win);
void build_nav_window(State_str* state, long win);
// The current map drawn and copied into the window, with the information box.
void update_nav_window(State_str* state, long win);
void display_equatorial_map(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin);
void display_local_map(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin);
void display_oev_map(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin);
// The view cone's stroke group for the field of view: one per 10 degrees, at most 10.
std::uint32_t cone_group_mask(double field_rad);
void rotate_nav_map2(long win, double spin_step, double tilt_step);
void rotate_nav_map(long win, long count, long mode);
// One step of the drags, by the pointer's move dx, dy in pixels and the drag code of
// left_mouse_draggedX (5 plain, 7 option).
void nav_vp_step(State_str* state, long code, long dx, long dy);
void nav_viewcone_step(State_str* state, long code, long dx, long dy);
void drag_nav_window(State_str* state);
void drag_nav_vp(State_str* state);
void drag_nav_viewcone(State_str* state);
void show_nav_infoX(State_str* state, long win, long colour, long mode, long parts, long font);
// The markers switch (item 7).
void toggle_nav_markers(State_str* state);
// The action of item `item`; `modifiers` are the event's for the map.
void nav_item_action(State_str* state, short item, long modifiers);
long process_nav_window(State_str* state, Message_str* message, long win);
