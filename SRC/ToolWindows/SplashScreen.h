// The splash screen, window 91: a borderless black window over the whole screen with a
// full-screen picture, shown while the program starts.  No globals: the window record's
// init-skip mark says that its picture has been drawn.  Called by the start-up sequence and
// the date window of the first run; bound into the window table.
#pragma once

struct State_str;

// With the splash preference set: 1 plays the splash music (when chosen), opens window 91 and
// waits, at most two seconds and only until a key or a click, for its picture; any other `on`
// closes it.  Without the preference nothing happens.
void splash_screen(State_str* state, long on);
// The window over the whole screen, black, with the first picture of the screen's width that
// shows; sets the drawn mark.
void init_splash_window(State_str* state, long win);
// Draws the picture again unless it has been drawn.
void build_splash_window(State_str* state, long win);
