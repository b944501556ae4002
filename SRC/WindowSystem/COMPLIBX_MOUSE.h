// The mouse as the portable layer's drag loops poll it.  No globals.
#pragma once

// 0 once the button is up; while it is held 7 with the option key down, else 4 with the
// command key, else 5.  The window is not used.
long left_mouse_draggedX(long window);
// 1 when a press of the button is waiting in the content of window n (1, 2 and numbers above 99 stand for the
// sky window), which is then taken from the queue; else 0.
long left_mouse_clickedX(long window);
// The pointer in window n's local coordinates (the current port's when n has no port).
void pointer_locationX(long window, long* x, long* y);
