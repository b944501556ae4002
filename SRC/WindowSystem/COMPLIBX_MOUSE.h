// The mouse as the portable layer's drag loops poll it.  No globals.
#pragma once

// 0 once the button is up; while it is held 7 with the option key down, else 4 with the
// command key, else 5.  The window is not used.
long left_mouse_draggedX(long window);
// The pointer in window n's local coordinates (the current port's when n has no port).
void pointer_locationX(long window, long* x, long* y);
