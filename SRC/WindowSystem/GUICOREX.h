// The window table: Windows, 100 pointers to windows_str records indexed by window number
// (GUICOREX_NUMBERS.h names the numbers), every record allocated when the interface starts and
// kept to shut-down; the binding of each window's dialog resource name and procedures
// (bind_window_procs) and the small dispatchers that call the procedure slots.  Also the
// status-bar window SBwptr (drawing surface 100).  Read by the drawing layer, the window life
// cycle and every window's procedures.
#pragma once

#include "Toolbox/Windows.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"

struct State_str;
struct Message_str;
struct DialogRecord;
struct Hotspot_str;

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
