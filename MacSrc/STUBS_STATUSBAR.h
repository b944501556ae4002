// The host side of the status bar and the toolbox: the frameless status-bar window below the
// sky window with its five field rectangles, the toolbox window's creation, and the two calls
// of the toolbox this host does not offer.  Owns the field rectangles.  Called by the core's
// interface start-up and by the sky window's resize; the status texts are drawn into the
// rectangles by the core, and clicks are tested against them.
#pragma once

#include "Toolbox/Events.h"
#include "Toolbox/Windows.h"

struct State_str;
struct statusbaritem;

// The fields in the status bar's local coordinates, left to right.
extern Rect gStatusBarDateTimeRect;
extern Rect gStatusBarLSTRect;
extern Rect gStatusBarRADecRect;
extern Rect gStatusBarFOVRect;
extern Rect gStatusBarEXTRARect;

// The status bar's window: content (x, y) to (x + width, y + height) global, hidden, in
// front, untitled, without close box, its reference value 100 (the status bar's surface); the
// fields are laid out for the height from the items' widths even when no window was made.
// `dc`, `style` and `count` are not used (there are always five items).
WindowPtr _tbCreateStatusBar(void* dc, long style, long x, long y, long width, long height, const statusbaritem* items,
                             long count);
// Lays the five fields side by side for a bar `height` pixels high: inset 3 pixels from the
// top, the bottom and each other when the bar is lower than 16 pixels, else 4; each as wide as
// its item.
void _SetStatusBarRects(const statusbaritem* items, long height);
// The sunken frame and the grey ground of one field, in the current port: a one-pixel frame
// just outside the field (dark top and left, light bottom and right), the margin around it and
// the field itself in the standard frame grey, which stays the foreground colour.
void DrawStatusRect(const Rect* rect);
// Opens the toolbox (window 51) hidden, where the window layer places it or, while it is docked,
// at the sky window's top-left corner; null when it cannot be made.
WindowPtr _tbCreateToolBox();
// The toolbox's tool-tips are not offered on this host: writes "Missing show_toolbox_info".
void show_toolbox_info(State_str* state, long x, long y);
// Nothing on this host.
void process_mouse_control(State_str* state, long key);
// A press in the status bar: a second press on the date and time field within the double-click
// time opens the date and time window.
void DoStatusBarContent(EventRecord* event, WindowPtr window);
