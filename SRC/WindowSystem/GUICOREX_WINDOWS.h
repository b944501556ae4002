// The life cycle of the numbered windows: creating a window from its dialog resource (128 plus
// its number), opening it (make, init, placement from its saved rectangle in gThePreferences,
// showing), titling, measuring, moving, raising, hiding and closing it.  Owns gWeHaveWindow.
// Called by the menu commands, the window procedures and the host's event handlers.
#pragma once

#include "Toolbox/Types.h"
#include "Toolbox/Windows.h"

#include <cstdint>

struct State_str;

// A window's geometry in pixels, in this order.
struct Win_specs {
    std::int16_t height;
    std::int16_t width;
    std::int16_t left;
    std::int16_t top;
};

// Flags of open_windowX; they act only when the window has no saved position.
namespace open_flag {
inline constexpr long keep_resource_place = 0x04;
inline constexpr long small_screen_full = 0x10;  // on a screen at most 640 wide: 640 x 480 at the top-left
inline constexpr long to_top_left = 0x20;
inline constexpr long centre = 0x40;
inline constexpr long hidden = 0x80;  // this flag acts always: created, placed, not shown
}  // namespace open_flag

// Flag of close_windowX: the next paint of the sky window does not rebuild it.
inline constexpr long kCloseSkipRedraw = 0x20;

// Set once any window has been opened.
extern Boolean gWeHaveWindow;

// The window's content rectangle in global coordinates.
Rect window_content_rect(WindowPtr window);
// A global point in the window's local coordinates.
Point window_local_point(WindowPtr window, Point global);
// Window n's saved place in gThePreferences (n 0 to 99).
Rect& saved_window_rect(long n);

// 1 when window n counts as open: a negative n (the special maps) always, window 2 while its
// surface exists, 1 to 99 while the record's open flag is set; else 0.
long win_open(long n);
// 1 when the window was opened now, -1 when it was open already (it is then raised, unless it
// is the sky window, the navigator or the planet-centre window), 0 when its host window cannot
// be made.  `parent` only appears in the failure message; a non-null title replaces the
// window's title in the first two cases.
long open_windowX(State_str* state, long n, long parent, long flags, const char* title);
// Makes window n's dialog (hidden, in front, the window number as its reference value) into
// the record; reports a failure in a message box and leaves the record without host window.
void create_dialogX(const char* res_name, long parent, long n);
// Closes an open window: its close procedure, then its host window is disposed of.
void close_windowX(State_str* state, long n, long flags);

// Mode 1 the whole window, 2 its client area: both the content size at left 0, top 0.  Window 2
// gives window 1's geometry, window 48 the printer page's port rectangle, the bridge window
// (1000) its content size, and nothing while it does not exist.
void get_window_specsX(Win_specs* specs, long n, long mode);
// Moves window n's content to (x, y) global and sizes it w x h (w 0: no resize); a negative
// value keeps the current one.  The new place becomes the saved rectangle (gPrefsChanged is not
// set).  Window 2 and windows without host window are left alone.
void set_window_specsX(long n, long x, long y, long w, long h, const char* title);
// Centres window n across the screen; vertically the sky window goes to y 5, any other is
// centred and moved 20 pixels down.
void center_windowX(long n);
void set_window_titleX(long n, const char* title);  // only while the window is open

void activate_windowX(long n);      // selects an open window
void bring_window_to_topX(long n);  // shows and selects it
void window_to_frontX(long n);      // selects it
void restore_windowX(long n);       // shows it (no minimised or maximised states on this host)
void maximize_windowX(long n);      // shows it
long is_window_an_icon(long n);     // 0: windows are never minimised here

// Shows the navigator and the planet-centre window when they are open (the sky window's first
// opening may have opened them hidden).
void show_companion_windows();
// Hide (show) every open window 0 to 99 but the back buffer and the first `count` numbers of
// `keep`.
void hide_open_windows(const std::int16_t* keep, long count);
void restore_open_windows(const std::int16_t* keep, long count);
void message_refresh_windowX(State_str* state, long n);

// Nothing to do on this host: windows take input while shown, the mouse is never confined.
void disable_window_inputX(long n);
void enable_window_inputX(long n);
void constrain_mouseX(long n);
void unconstrain_mouseX();
// There is no separate full-screen mode on this host: 1, nothing done.
long open_screenX(State_str* state, long width, long height, long depth);
long close_screenX(State_str* state);
