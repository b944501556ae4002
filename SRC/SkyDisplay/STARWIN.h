// The sky window (window 1): the full redraw into the back buffer in its layer order and the
// front stage over it.  Owns gShowHover and gSkytextIs.  Called by every command, window and
// tool that changes what the sky shows.  The window's other jobs have headers of their own:
// the redraw after a change of date (STARWIN_DATE), the mouse navigation (STARWIN_MOUSE), and
// its messages, opening, resizing, title and mode caption (STARWIN_WINDOW).
#pragma once

#include <cstdint>

struct State_str;

// 1 after the hover box was shown, so that a front-only redraw shows it again.
extern std::uint8_t gShowHover;
// The text list display_skytext is drawing: 14 constellation names, 16 star names, 12 user
// objects.
extern std::int16_t gSkytextIs;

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
