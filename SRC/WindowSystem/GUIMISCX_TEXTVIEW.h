// The text viewer (window 15): a text file of at most 4095 characters shown in a scrolling
// styled text area (item 2) with its scroll bar (item 3) and a close button (item 1).  Owns
// TextTEHandle, TextScrollHandle and TextLineHeight.  Opened by the menus and the information
// windows; its build procedure is bound into the window table.
#pragma once

#include "Toolbox/Controls.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/TextEdit.h"

#include <cstdint>

struct State_str;
struct Message_str;

extern TEHandle TextTEHandle;           // the viewer's text; null while it is not shown
extern ControlHandle TextScrollHandle;  // its scroll bar; reference value: the page step
extern std::int16_t TextLineHeight;     // pixels of one line

// Shows the file at the colon path in the viewer (reopened when it is open) under the title:
// 1, or 0 when the file cannot be read (the viewer is then closed).  Only path and title are
// used.
long display_scroll_textX(State_str* state, long parent, long x, long y, const char* path, void* specs,
                          const char* title, long flags);
// A dialog's scrolling text pane: the frame of item `item` with a normal pen, the text inside it
// (inset by 2) and the scroll bar, then the dialog's items and the default-button ring around
// `default_item`.  Text and scroll bar may be null.
// A text pane's scroll bar fitted to its text: the area erased and marked for redrawing, as
// many steps as lines lie below the view, a page (the bar's reference value) of the lines that
// fit less one, the value 0.  Returns the height of one line, or 0 when there is no text, no
// bar or no line.
long fit_text_scroll_barX(DialogPtr dialog, const Rect& area, TEHandle text, ControlHandle bar);
void draw_text_paneX(DialogPtr dialog, short item, TEHandle text, ControlHandle scroll, short default_item);
// The viewer's build procedure: its text pane (item 2) with item 1 the default.
void build_text_windowX(State_str* state, long n);
// The viewer's process procedure: menu commands, repaints and keys; a close request or gadget 1
// frees the list view named by the window's topic, when there is one, and closes the viewer.
// Always 1.
long process_text_window(State_str* state, Message_str* message, long n);
// The scroll bar's live action: scrolls the text by the lines between the two values.
void TextScrollAction(short old_value, short new_value);
// The viewer's close procedure: disposes of the scroll bar and the text, so that however the
// viewer closes nothing is left pointing into its window.
void close_text_windowX(State_str* state, long n);
// Closes the viewer (close_windowX, which runs the close procedure).
void close_text_viewerX(State_str* state);
