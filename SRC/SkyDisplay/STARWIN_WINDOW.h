// The sky window as a window: its process procedure (menus, mouse, window events, toolbox
// buttons, timers, movies, menu tracking), its opening with what the start-up preferences ask
// for, its resizing, its title with the coming event and the caption of the viewing mode.
// Owns Win_resized, Menu_down and Flash_string.  Called by start-up, the window table, the main
// loop, the host's window handlers, bridge mode and the windows that set the title.
#pragma once

#include <cstdint>

struct Message_str;
struct State_str;

extern std::int16_t Win_resized;
extern std::int16_t Menu_down;  // 1 while a menu is pulled down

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
// The front stage's part in the title: when the sky's day changed since the title was last
// renewed and the title still shows the coming event, it is set again.
void title_follows_date(State_str* state);
// The sky window's timers, by the sub-code of their messages.
inline constexpr std::int16_t kCaptionTimer = 3;  // the caption of the viewing mode, every second
inline constexpr std::int16_t kOrbitTimer = 5;    // hover mode's automatic orbit

// The caption of the viewing mode, rebuilt at every message of kCaptionTimer (not while a menu
// is down).
void handle_flashy_status_stuff(State_str* state, long window);
// The caption text last built.
extern char Flash_string[256];
