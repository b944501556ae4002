// The sky window's mouse navigation: pan drags in the equatorial, horizon and hover views, the
// rubber zoom box and its animated zoom, centring on a pixel, and the click on the sky.  Owns
// the mouse globals Mouse_op, Old_mouse_md and Just_dragged_window.  Called by the sky window's
// messages, the host's sky handlers, the keyboard's steps and the pointer shapes.
#pragma once

#include <cstdint>

struct Display_str;
struct State_str;

// The mouse operation in progress.
inline constexpr std::int16_t Mouse_none = 0;
inline constexpr std::int16_t Mouse_zoom_box = 3;
inline constexpr std::int16_t Mouse_pan = 10001;
extern std::int16_t Mouse_op;
extern std::int16_t Old_mouse_md;         // mouse_mode before a pan
extern std::int16_t Just_dragged_window;  // a pan moved: the next centring request is ignored once

// Pan drags of window 1 until the button is released: equatorial, horizon and hover views.
void drag_sky(State_str* state, long window);
void drag_sky_local(State_str* state, long window);
void drag_sky_hover(State_str* state, long window);
// Tracks the zoom box from the anchor while the button is held; 1 when the final box is more
// than 20 pixels wide either way.  The box keeps the window's aspect when keep_aspect is 1.
long rubber_box(Display_str* display, long window, long anchor_x, long anchor_y, long keep_aspect);
// Animated zoom into the box (out of it for a negative width).
void perform_zoom_box_zoom(State_str* state, long window, long anchor_x, long anchor_y, long w, long h);
// Centres the view on the sky point under pixel (x, y) of window 1 and redraws.
void point_and_center(State_str* state, long x, long y);
// The pan of a control-drag from the press: lightened view, the drag of the current frame,
// then the flags restored except the lock (and with keep_hover the hover state) the drag
// changed.
void pan_from_press(State_str* state, bool keep_hover);
// The hover view while it moves: the body, its orbit (only the Sun's) and the status bar,
// without the star and deep-sky layers.
void lighten_hover_view(State_str* state);
// A click on the sky: in reticle click mode the reticle is placed and shown.
void click_on_sky(State_str* state);
// The zoom box from the press point (window coordinates).
void zoom_box_from_press(State_str* state, long anchor_x, long anchor_y);
