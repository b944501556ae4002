// The host's handler of a press in the sky window's content: a click identifies what lies
// under the pointer or places the reticle, a control-drag pans the view and any other drag
// draws a zoom box; and of the wheel over it, which zooms.  No globals of its own (the mouse globals are the sky window's).  Called
// by the content router of the host's event handling.
#pragma once

#include "Toolbox/Events.h"
#include "Toolbox/Windows.h"

// A press released within 30 ticks that moved at most 5 pixels on each axis is a click.
inline constexpr UInt32 kClickTicks = 30;
inline constexpr short kClickSlop = 5;

// Handles the press of `event` (global point and modifiers) in the sky window; the window
// argument is not used: the sky window is entry 1 of the window table.
void DoFrontContent(EventRecord* event, WindowPtr window);

// The wheel turned `notches` over the sky window at the point of `event`: the field of view
// steps along the Degrees submenu's fields, one a notch, narrower for notches away from the
// user; the sky under the pointer stays under it where a zoom may move the centre, else the
// centre stays.  Then the sky is drawn again.
void DoFrontWheel(const EventRecord* event, short notches);
