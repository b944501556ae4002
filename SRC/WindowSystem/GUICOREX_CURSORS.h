// The program's colour cursors ('crsr' 128 to 149) and the pointer shapes asked for by number
// (change_pointerX), with the three animated clocks of long operations.  Owns the cursor
// handles below and the last codes and clock frame of change_pointerX.  Loaded and released by
// the interface's start and shut-down; change_pointerX is called throughout the core.
#pragma once

#include "Toolbox/Cursors.h"

extern CCrsrHandle Arrow_pointer;      // 128
extern CCrsrHandle Crosshair;          // 129
extern CCrsrHandle Angle_pointer;      // 130
extern CCrsrHandle Sleepy_sprite;      // 131, the busy cursor
extern CCrsrHandle Reticle_pointer;    // 132
extern CCrsrHandle Drag_pointer;       // 133
extern CCrsrHandle Zoom_out_pointer;   // 134
extern CCrsrHandle Zoom_in_pointer;    // 135
extern CCrsrHandle Hand_pointer;       // 136
extern CCrsrHandle CrossHair_pointer;  // 137
// The clocks' frames a to d: clock 1 is 138 to 141, clock 2 142 to 145, clock 3 146 to 149.
extern CCrsrHandle Clock_pointer1a, Clock_pointer1b, Clock_pointer1c, Clock_pointer1d;
extern CCrsrHandle Clock_pointer2a, Clock_pointer2b, Clock_pointer2c, Clock_pointer2d;
extern CCrsrHandle Clock_pointer3a, Clock_pointer3b, Clock_pointer3c, Clock_pointer3d;

// Pointer codes of change_pointerX.
namespace pointer {
inline constexpr long arrow = 0;
inline constexpr long crosshair = 1;
inline constexpr long keep = 2;
inline constexpr long busy = 3;
inline constexpr long reticle = 4;
inline constexpr long drag = 5;
inline constexpr long zoom_out = 6;
inline constexpr long zoom_in = 7;
inline constexpr long hand = 8;
inline constexpr long cross_hair = 9;
inline constexpr long clock_start = 10;  // the first frame of a clock chosen at random
inline constexpr long clock_step = 11;   // the next frame of the clock chosen last
}  // namespace pointer

// Loads the colour cursors 128 to 149; a missing one stays null and shows as the arrow.
void load_color_cursorsX();
// Disposes of them (shut-down).
void free_color_cursorsX();
// Shows the pointer shape `code` (pointer:: above; any other code the arrow) while the program
// is in front, and returns the code asked for before.  Code 2 keeps the shape but is still
// recorded.  While the sky is dragged (Mouse_op Mouse_pan) every code is the drag's.  The window
// is not used.
long change_pointerX(long window, long code);
