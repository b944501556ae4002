// The window table: Windows, 100 pointers to windows_str records indexed by window number,
// every record allocated when the interface starts and kept to shut-down; and the status-bar
// window SBwptr (drawing surface 100).  Read by the drawing layer, the window life cycle and
// every window's procedures.
#pragma once

#include "Toolbox/Windows.h"

struct State_str;
struct Message_str;
struct DialogRecord;
struct Hotspot_str;

constexpr int kWindowCount = 100;

using Window_proc = void (*)(State_str* state, long window);
using Process_proc = long (*)(State_str* state, Message_str* message, long window);
using Action_proc = long (*)(State_str* state, long window, char* text, long flags);

// One window's record, fields in their declared order.
struct windows_str {
    WindowPtr window = nullptr;    // the host window; null while not created
    CGrafPtr port = nullptr;       // the port drawn into (window 2: the back buffer's world)
    GDHandle device = nullptr;
    DialogRecord* dialog = nullptr;
    Rect bounds{};                 // the sky window's content rectangle, global coordinates
    short content_id = -1;
    short open = 0;
    short skip_init = 0;
    short constructed = 0;
    short topic = -1;
    long style = 0;
    Hotspot_str* hotspots = nullptr;
    Window_proc make = nullptr;
    char* text = nullptr;          // owned
    char* res_name = nullptr;      // owned
    Window_proc build = nullptr;
    Window_proc init = nullptr;
    Window_proc close = nullptr;
    Process_proc process = nullptr;
    Action_proc action = nullptr;
};

extern windows_str* Windows[kWindowCount];
extern WindowPtr SBwptr;

// Window n's record, or null when n lies outside 0..99 or its record is not allocated: the
// one way to look a number up, so that no number reads outside the table.
windows_str* window_record(long n);
