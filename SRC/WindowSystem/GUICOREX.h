// The window table: Windows, 100 pointers to windows_str records indexed by window number,
// every record allocated when the interface starts and kept to shut-down; the window numbers;
// the binding of each window's dialog resource name and procedures (bind_window_procs) and the
// small dispatchers that call the procedure slots.  Also the status-bar window SBwptr (drawing
// surface 100).  Read by the drawing layer, the window life cycle and every window's procedures.
#pragma once

#include "Toolbox/Windows.h"

struct State_str;
struct Message_str;
struct DialogRecord;
struct Hotspot_str;

constexpr int kWindowCount = 100;

// The window numbers.  The dialog resource of window n is number 128 + n.
namespace win {
inline constexpr long sky = 1;
inline constexpr long back_buffer = 2;  // the sky window's off-screen surface, never a dialog
inline constexpr long set_viewpoint = 3;
inline constexpr long viewpoint_prefs = 4;
inline constexpr long about = 9;
inline constexpr long about_who = 10;
inline constexpr long when_where = 11;
inline constexpr long help = 12;
inline constexpr long flashcard = 13;
inline constexpr long help_popup = 14;
inline constexpr long text_viewer = 15;
inline constexpr long dso_legend = 16;
inline constexpr long help_picture = 17;
inline constexpr long aim_panel = 18;
inline constexpr long list = 19;
inline constexpr long dso_data = 20;
inline constexpr long enter = 21;
inline constexpr long show_mag = 22;
inline constexpr long mag_legend = 23;
inline constexpr long whats_up = 24;
inline constexpr long help_history = 25;
inline constexpr long constellation_rise_set = 26;  // no procedures: drawn once by its opener
inline constexpr long show_other = 28;
inline constexpr long edit_help = 29;
inline constexpr long center_other = 30;
inline constexpr long new_orbit = 31;
inline constexpr long lock_view = 32;
inline constexpr long vp_other = 33;
inline constexpr long movie = 34;
inline constexpr long show_planets = 35;
inline constexpr long ephemeris = 36;
inline constexpr long chart = 37;
inline constexpr long image = 39;
inline constexpr long clock_control = 40;
inline constexpr long image_full = 41;
inline constexpr long planet_data = 45;
inline constexpr long view_list = 46;
inline constexpr long sun_moon_data = 47;
inline constexpr long printer_page = 48;  // a surface only
inline constexpr long message = 50;
inline constexpr long toolbox = 51;
inline constexpr long planet_guide = 52;
inline constexpr long lunar_phases = 53;
inline constexpr long planet_rise_set = 56;
inline constexpr long star_search = 57;
inline constexpr long planning = 59;
inline constexpr long add_object = 61;
inline constexpr long star_data = 63;
inline constexpr long text_entry = 64;
inline constexpr long page_title = 65;
inline constexpr long hover = 66;
inline constexpr long location = 68;
inline constexpr long weekly_calendar = 69;
inline constexpr long event_alert = 70;
inline constexpr long seti = 72;
inline constexpr long startup_controls = 73;
inline constexpr long startup_sky = 74;
inline constexpr long month_calendar = 75;
inline constexpr long day = 76;
inline constexpr long info = 77;
inline constexpr long explore = 78;
inline constexpr long rendering_prefs = 79;
inline constexpr long navigator = 80;
inline constexpr long movie_stop = 81;
inline constexpr long planet_center = 82;
inline constexpr long movie_test = 83;
inline constexpr long stars_3d = 84;
inline constexpr long planet_moon_data = 85;
inline constexpr long flyby = 86;
inline constexpr long progress = 87;
inline constexpr long text_child = 88;
inline constexpr long graphics_child = 89;
inline constexpr long startup_prefs = 90;
inline constexpr long splash = 91;
inline constexpr long print_abort = 92;
inline constexpr long file_xref = 93;
inline constexpr long save_event = 94;
inline constexpr long install_event = 95;
inline constexpr long load_spacecraft = 96;
inline constexpr long gsc_legend = 97;
// Drawing surfaces that are not table entries.
inline constexpr long status_bar = 100;
inline constexpr long bridge = 1000;
inline constexpr long stars_3d_map = -2;
inline constexpr long where_map = -3;
}  // namespace win

using Window_proc = void (*)(State_str* state, long window);
using Process_proc = long (*)(State_str* state, Message_str* message, long window);
using Action_proc = long (*)(State_str* state, long window, char* text, long flags);

// One window's record, fields in their declared order.
struct windows_str {
    WindowPtr window = nullptr;  // the host window; null while not created
    CGrafPtr port = nullptr;     // the port drawn into (window 2: the back buffer's world)
    GDHandle device = nullptr;
    DialogRecord* dialog = nullptr;
    Rect bounds{};  // the sky window's content rectangle, global coordinates
    short content_id = -1;
    short open = 0;         // created and initialised
    short skip_init = 0;    // the next opening does not call init; cleared by every close
    short constructed = 0;  // make has run for the current host window
    short topic = -1;       // help topic, or the list-view list a list window shows
    long style = 0;
    Hotspot_str* hotspots = nullptr;
    Window_proc make = nullptr;   // sets up the window's own controls, once per host window
    char* text = nullptr;         // owned
    char* res_name = nullptr;     // owned
    Window_proc build = nullptr;  // draws the content (update events, on request)
    Window_proc init = nullptr;   // fills the items from the state on each opening
    Window_proc close = nullptr;  // releases what the window holds, before its disposal
    Process_proc process = nullptr;
    Action_proc action = nullptr;  // acts on a chosen entry or an entered text
};

extern windows_str* Windows[kWindowCount];
extern WindowPtr SBwptr;

// Window n's record, or null when n lies outside 0..99 or its record is not allocated: the
// one way to look a number up, so that no number reads outside the table.
inline windows_str* window_record(long n)
{
    return n >= 0 && n < kWindowCount ? Windows[n] : nullptr;
}
// Window n's dialog, or null when it has no record or no dialog.
DialogRecord* window_dialog(long n);
// Window n's host window, or null when it has no record or no window.
WindowPtr window_host(long n);

// The name of window n's dialog resource (for the record's res_name), or null for a window
// without one.
const char* window_dialog_name(long n);
// Fills the procedure slots of every allocated record from the binding table.
void bind_window_procs();

// Window n's make procedure, when it has one.
void construct_window(State_str* state, long n);
// Window n's build procedure, when the window is open and has one.
void refresh_window(State_str* state, long n);
// refresh_window for every open window 3 to 99 (the sky window is redrawn only by the sky
// redraw).
void refresh_all_windows(State_str* state);
// The menu branch of the process procedures: runs the message's menu command, then takes the
// highlight off the menu bar.
void process_main_menus(State_str* state, Message_str* message);
// What a dialog window's process procedure does alike for every window: a menu message runs
// the menu, a window message of kind 2 redraws the window, a key goes to the shared shortcuts.
void process_common_messages(State_str* state, Message_str* message, long n);
// The messages every dialog window's process procedure takes alike: a menu message runs the
// menu, a close request closes the window (with `close_flags`), a repaint redraws it.  True
// when the message was one of them.
bool process_window_basics(State_str* state, Message_str* message, long n, long close_flags);
// The constellation flash-card quiz, with the toolbox out of the way while it runs.
void process_flashcard(State_str* state);

// Window n's owned text: replaced by a copy of `text` (null clears it), or read (null when none).
void set_window_string(long n, const char* text);
char* get_window_string(long n);
