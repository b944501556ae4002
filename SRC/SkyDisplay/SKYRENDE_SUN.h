// The Sun as a disc sized by the field of view, and the Earth's shadow at the Moon's distance:
// its umbra and penumbra about the point opposite the Sun as seen from the observer.  Owns the
// remembered shadow (for its erasure) and the stipple patterns of the graded shadow.  Called by
// the Sun and Moon layer, the front stage of the sky window, the tracking display and the chart
// printing.
#pragma once

struct State_str;

// The Sun at screen point (x, y) of the window; x = -1000: not on the screen, nothing changes;
// x = -100: only its size is worked out.  Writes its diameter in pixels into Misc entry 2 and
// its radius into sun_drawn.  `flags` is not used (callers pass 0).
void draw_algo_sun(State_str* state, long window, long x, long y, long flags);
// Mode 1 draws the shadow for the current state and remembers it; mode 2 draws the last one
// again in the sky colour, which erases it.  The palette index is not used.
void draw_earths_shadow(State_str* state, long window, long colour, long mode);
