// The aim panel (window 18): the whole sky as a rectangle of one pixel per degree, in right
// ascension and declination or in azimuth and altitude, with the constellation figures, the
// planets, the Sun and the Moon and a circle where the sky window looks.  A click or a drag in
// the rectangle turns the view there; four fields hold the view centre and Aim applies typed
// values.  The panel follows every redraw of the sky.  Owns Mode, CentRect and the circle's
// globals.  Bound into the window table; its host item handler runs the same actions.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>

struct Message_str;
struct State_str;

enum Aim_item : short {
    kAimClose = 1,
    kAimHelp = 2,
    kAimApply = 3,
    kAimOutlines = 4,
    kAimEquatorial = 5,
    kAimLocal = 6,
    kAimFirstLabel = 7,
    kAimCentreLabel = 8,
    kAimSecondLabel = 10,
    kAimHours = 13,  // first angle: hours of right ascension or degrees of azimuth
    kAimMinutes = 14,
    kAimDegrees = 15,  // second angle: declination or altitude
    kAimArcMinutes = 16,
    kAimFirstArrow = 18,
    kAimLastArrow = 25,
    kAimSky = 26,
};

// The panel's frame (sky_frame): equatorial (right ascension, declination) or horizon
// (azimuth, altitude); follows frame_mode at every initialisation.
extern std::int32_t Mode;
extern Rect CentRect;
extern Rect* aRect;
extern std::int32_t Width_center_panel, Height_center_panel;
extern std::int16_t Center_outlines_on;
// The circle drawn last: centre and diameter (0: none drawn).
extern std::int32_t Circle_sx, Circle_sy, Circle_dia;
// Set while a drag in the panel redraws the sky: the redraw leaves the circle to the drag.
extern std::int16_t Drag_flag;

// Mode from frame_mode, the check box and radio buttons from the switches; the local button is
// dimmed while the observer is off the Earth.
void init_center_windowX(State_str* state, long window);
void build_center_window(State_str* state, long window);
// After every sky redraw while window 18 is open: off the Earth or after a change of frame the
// panel is initialised and repainted, otherwise only its circle moves.
void update_center_window(State_str* state, long window);
// The labels and the four fields from the view centre; a negative angle under one degree shows
// its sign as "-0".
void set_center_window_aim_items(State_str* state, long window);
// Aims the view at the fields' values (the minutes count away from zero on the degrees' side).
void read_center_gads(State_str* state, long window);
// The view circle at the view centre; mode 3 first removes the circle drawn last.
void display_view_circle(State_str* state, long window, long mode);
void update_view_circle(long window, const Rect* rect, long x, long y, long diameter, long colour, long mode);
// A press at (x, y) in the rectangle (a point outside is taken at the nearest edge): the view
// turns there and the fields follow.
void aim_at_panel_point(State_str* state, long window, long x, long y);
// Follows the pointer until the button is released, the view and the circle with it, drawing
// only the stars of magnitude 4.0 or brighter meanwhile.
void drag_center_window_sky(State_str* state, long window);
// The action of item `item` of window 18 (the help button is the help buttons'; the spin arrows
// are the host's).
void aim_item_action(State_str* state, short item);
long process_center_window(State_str* state, Message_str* message, long window);
