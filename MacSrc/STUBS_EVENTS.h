// The host side of the main loop: PeekMessage takes one event at a time into curEvent and
// TempProcessEvent sorts it by kind to the dialog router, the mouse (a window's content, its
// drag, grow and close boxes), keyboard, update, activate, suspend and resume and Apple-event
// handling; the key map of the keyboard's view steps.  Owns curEvent,
// geeMouseDownTime, geeMouseIsDown and gEscPressed.  Called by main_loop and by core routines
// that wait for a key or a click.
#pragma once

#include "Toolbox/Events.h"
#include "Toolbox/Windows.h"

extern EventRecord curEvent;
extern UInt32 geeMouseDownTime;  // ticks of the last mouse press
extern Boolean geeMouseIsDown;
extern Boolean gEscPressed;  // set by the Escape key; long operations test and clear it

// Lets the sound library release finished sounds, then waits at most 2 ticks for an event of
// any kind into curEvent, which the caller's record receives either way; 1 when one came.
// The window, range and remove arguments are not used: every event is taken.
long PeekMessage(EventRecord* event, WindowPtr window, unsigned first, unsigned last, unsigned remove);
void TempProcessEvent(EventRecord* event);

// A press in the menu bar tracks the menus (not while a movable modal dialog runs).
short DoMouseDown(EventRecord* event);
// With Ctrl: the menu command of the key (auto-repeat repeats none); without: the key map.
void DoKeystroke(EventRecord* event);
// The wheel over a window, wherever the focus is: over the sky it zooms (DoFrontWheel); over a
// list it scrolls the list; over the help, the explore window and the text viewer it scrolls
// their text.  Turns queued at the same place are taken with it.
void DoWheel(EventRecord* event);
// The menu choice of a Ctrl key, the menus first made consistent with the state.
long menu_key_choice_now(char character);
// What the key map does with the key of a key event (nothing for keys it does not list).
void do_key_map(EventRecord* event);
// Turns an operating-system event into a null event or, for a suspend or resume while a
// window is in front, into that window's activate event (active on resume); a new size of the
// desktop resizes the sky window with it first (DoDesktopResized).
void DoApp4Event(EventRecord* event);
// The frames and grounds of the status bar's five fields, in the current port.
void update_status_bkgd();
// Repaints the window between BeginUpdate and EndUpdate: a dialog's items or a window's
// controls, then the build procedure of its window number (from its reference value); the
// sky window's front stage; the status bar's fields and texts.
void DoUpdate(WindowPtr window);

// What a key pressed without the command key does to the view: pan the sky window by dx, dy
// pixels (right and up positive); or move the off-Earth viewpoint by dr hundredths of an AU
// outward, dlat degrees of heliocentric latitude and dlon degrees of longitude; or stop a long
// operation (Escape).
struct Key_step {
    enum Kind : short { kNothing, kFlySky, kFlyForward, kEscape } kind;
    short dx, dy;
    short dr, dlat, dlon;
};
Key_step key_map_step(char character, bool shift);
