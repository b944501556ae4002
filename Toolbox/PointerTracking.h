// Following the pointer while the button is held, for the managers that track presses
// (controls, lists, dialogs): waiting for the next step and converting between a window's
// local coordinates and global ones whatever the current port.
#pragma once

#include "Windows.h"

// Waits until the pointer moves, the button comes up (taking its mouse-up) or the tick
// deadline comes; true when the button came up.  where: the pointer, or where it came up
// (global).
bool WaitPointerStep(UInt32 deadline, Point* where);

Point WindowLocalPoint(WindowPtr window, Point global);
Point WindowGlobalPoint(WindowPtr window, Point local);
