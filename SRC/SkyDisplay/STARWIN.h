// The sky window (window 1): the full redraw into the back buffer in its layer order, the front
// stage, the redraw after a change of date, its process procedure, opening, resizing and mode
// caption, and the mouse navigation (pan drags, the rubber zoom box, centring on a point).
// Owns gShowHover, gSkytextIs, Flash_string and the mouse globals Mouse_op, Old_mouse_md,
// Just_dragged_window, Win_resized and Menu_down.  Called by start-up, the main loop, the menu
// commands, the tool windows and the host's sky handlers.
#pragma once

#include <cstdint>

struct Display_str;
struct Message_str;
struct State_str;

// 1 after the hover box was shown, so that a front-only redraw shows it again.
extern std::uint8_t gShowHover;
// The text list display_skytext is drawing: 14 constellation names, 16 star names, 12 user
// objects.
extern std::int16_t gSkytextIs;

// The mouse operation in progress.
inline constexpr std::int16_t Mouse_none = 0;
inline constexpr std::int16_t Mouse_zoom_box = 3;
inline constexpr std::int16_t Mouse_pan = 10001;
extern std::int16_t Mouse_op;
extern std::int16_t Old_mouse_md;         // mouse_mode before a pan
extern std::int16_t Just_dragged_window;  // a pan moved: the next centring request is ignored once
extern std::int16_t Win_resized;
extern std::int16_t Menu_down;  // 1 while a menu is pulled down

// The full redraw; 1 when it drew, 0 when drawing is not allowed yet, it was re-entered, the
// state is being loaded or the sky window is closed.
long refresh_display(State_str* state);
// The layers that cover the sky, the copy of the back buffer to the window and the marks on it.
void build_front_window(State_str* state);
// The 3-D planets over the other layers of the sky, the drawing port kept.
void weave_3d_planets(State_str* state, long surface);
// The constellation names into window `win`: small and coloured in fields of 35 degrees or
// less, else in the current colour.
void draw_constellation_names(State_str* state, long win);
// After a change of date or time: moves the bodies (and a viewpoint riding on one of them) and
// redraws all or the front stage only.
void update_display_to_new_date(State_str* state);
// A viewpoint riding on a body takes the body's heliocentric place (the Sun's: just above its
// surface); a craft without an orbit for the date leaves it where it was, detached and looking
// at the Sun.  The result of that centring, else 1.
long update_vp_location(State_str* state);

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
// 1 once after a resize message, else 0.
long star_window_resized();
// The process procedure of window 1; 0.  Nothing while the state is loading or re-entered.
long process_star_window(State_str* state, Message_str* message, long window);
// Adapts the back buffer, the drawing geometry and the status bar to a new client size; the
// front stage only when the size is the same.
void process_window_resizeX(State_str* state);
// Opens the sky window (and on the first call what the start-up preferences ask for).
void open_star_window(State_str* state);
// The sky window's title: the program's and the coming event of the sky's date; renewed by the
// front stage when the sky's day changes, while the title is not taken by something else.
void set_front_window_title(State_str* state, long window);
// The caption of the viewing mode, rebuilt every 60 ticks while timer 3 runs (not while a menu
// is down).
void handle_flashy_status_stuff(State_str* state, long window);
// The caption text last built.
extern char Flash_string[256];
