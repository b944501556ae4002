// Picture buttons with bevelled frames, the spin functions repeated while the little arrows
// beside number fields are held, and engraved separator lines.  A window's buttons are
// described by its 'Pic#' table (id: window number + 128): per item, at byte 8 x (item - 1),
// four big-endian 16-bit values: the bevel width (0: no frame) and the 'PICT' ids (0: none) of
// the up, pressed and third states.  No globals.  Called by the windows' build procedures and
// item handlers.
#pragma once

#include "Toolbox/Dialogs.h"

#include <span>

// Button states.
enum : short { kButtonUp = 0, kButtonPressed = 1, kButtonThird = 2 };

// A bevel of `width` one-pixel rings along the inside of the rectangle in the current port:
// state 0 raised (top and left light, bottom and right dark), any other state sunken.
void DrawShadowRect(const Rect* rect, short state, short width);
// Draws the item's picture for the state inside its bevel, and the bevel, in the dialog's port;
// nothing without the window's 'Pic#' table, an erased box for a missing picture.  The port,
// the background colour and a black foreground are restored.
void DrawUserSpecial(DialogPtr dialog, short item, short state);
// Follows a press on the button until the release, drawn pressed while the pointer is over it;
// 1 when released over it.
short TrackUserSpecial(DialogPtr dialog, short item, short ignored);
// As TrackUserSpecial, running spin function `function` at once, and while the button is held
// over it again after 20 ticks, then every 8 ticks for 31 passes and every 2 ticks after; the
// pass of the release still runs it.  A release within the first 20 ticks returns 1 at once.
short TrackUserSpecialWithFunction(DialogPtr dialog, short item, short ignored, short function);
// One step of spin function 1 to 44, each stepping one number field of one window within its
// limit; other numbers write "Don't know this function".
void PerformFunction(short function);

// Engraved lines: black, with a line of grey 55000 beside it (one pixel right, or one pixel
// lower and one pixel shorter at each end), at the item's left or top edge.
void Draw3DVerticalLine(DialogPtr dialog, short item);
void Draw3DHorizontalLine(DialogPtr dialog, short item);
// The engraved lines of a dialog: down at the `down` items, then across at the `across` items.
void Draw3DLines(DialogPtr dialog, std::span<const short> down, std::span<const short> across);
