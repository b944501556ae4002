// The Moon drawn with its phase: a disc in the dark colour or the lit one, with a half-disc and
// a half-ellipse of the other colour laid over it so that crescents and gibbous shapes have a
// curved terminator; its size follows the Moon's distance and the field of view.  Writes Misc
// entry 5.  Called by the Sun and Moon layer, the all-sky chart, the sky-tonight window, the
// tracking display and the information windows.
#pragma once

struct State_str;

// The Moon centred at (x, y) of the window (x = -1000: not on the screen) at `phase` (fraction
// of the lunation: 0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter) and `distance` (AU;
// 0 draws it one radian across).  flags bit 0 forces a radius of 5 pixels; a radius of 0 is
// worked out from the distance and the field.  A waxing Moon is lit on the right.
void draw_algo_moonX(State_str* state, long window, long x, long y, double phase, double distance, long flags,
                     long radius);
