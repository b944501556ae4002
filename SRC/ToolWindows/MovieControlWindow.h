// The movie control windows: window 34 records the animated sky window into a movie file (the
// recorded area, the frame duration, the movie file, recording until Escape), window 83 shows
// the movie just recorded and plays it, window 81 stops an animation run.  Owns Select_rect,
// Animfilename, Frame_counter, Show_data_in_movie, Show_planet_sw_globes,
// Orig_planet_render_mode and the recording's parameters.  Bound into the window table; the
// host's item handlers, the main loop (a frame per clock step while the animation runs), the
// sky window's foreground (the recorded area's frame) and the menu commands call it.
#pragma once

#include "ToolWindows/AVISTUFF.h"
#include "Toolbox/Types.h"

#include <cstdint>

struct State_str;
struct Message_str;

// The items of window 34.
enum Anim_item : short {
    kAnimDone = 1,
    kAnimDelete = 2,
    kAnimHelp = 3,
    kAnimNewMovie = 4,
    kAnimRecord = 5,
    kAnimClock = 6,
    kAnimFrameDuration = 8,
    kAnimSize = 10,
    kAnimShowData = 11,
    kAnimHoldRotation = 12,
    kAnimSoftwareGlobes = 13,
    kAnimLastFrame = 19,  // requests: a last frame, then the end of the recording
    kAnimAddFrame = 20,   // a frame
};
// The items of window 83.
enum Anim_test_item : short {
    kAnimTestClose = 1,
    kAnimTestHelp = 2,
    kAnimTestPlay = 3,
    kAnimTestPath = 4,
    kAnimTestCount = 5
};
inline constexpr std::int16_t kStopAnimationGadget = 110;  // of window 81

// The recorded area in the sky window (top, left, bottom, right).
extern Rect Select_rect;
extern char* Animfilename;  // 255 bytes, allocated on first use
extern std::int16_t Frame_counter;
extern std::int16_t Show_data_in_movie;
extern std::int16_t Show_planet_sw_globes;
extern std::int16_t Orig_planet_render_mode;
extern Movie_parms Anim_parms;

void init_movie_control_window(State_str* state, long win);
void build_movie_control_window(State_str* state, long win);
void close_movie_control_window(State_str* state, long win);
void build_movie_test_window(State_str* state, long win);

// The recorded area: sizes 0 to 4 the sizes of the frame-size pop-up centred in the sky
// window, its frame drawn; 5 the whole window between the toolbar and the status bar, even in
// width and height.  The old frame is erased first.
void set_select_rect(State_str* state, long win, long size);
// The frame one pixel outside the recorded area, and inside it the status read-out when that
// is to be recorded; the surface is not read.
void draw_select_rect(long surface, long colour);
// Ends a recording of `frames` frames: the movie is completed, window 83 opens when it holds
// frames.
void close_animation(State_str* state, long frames);

// What an item of window 34 does when the host's handler receives it (the other windows stay
// hidden while recording, Escape ends it).
void anim_item_action(State_str* state, short item);
// What an item of window 83 does.
void anim_test_item_action(State_str* state, short item);

long process_movie_control_window(State_str* state, Message_str* message, long win);
long process_movie_control_buttons(State_str* state, long win, long gadget, Message_str* message);
long process_movie_test_window(State_str* state, Message_str* message, long win);
long process_movie_stop_window(State_str* state, Message_str* message, long win);

// The movie commands: 0xe001 plays a movie file the user chooses, 0xe002 opens window 34.
void process_movie_menu(State_str* state, std::uint16_t code);
// Plays a movie file and says so when it cannot be found or played: 1 when it was shown.
long play_movie_file(const char* path);
