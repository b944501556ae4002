// The frame renderer of the ray tracer: the image planes of a frame, the bodies drawn from the
// farthest to the nearest, the lens flare and the film curve down to the three 8-bit output
// planes of Options.  Sets the frame's size and float planes (XRES, YRES, hRed, hGreen, hBlue).
// Called by the view driver.
#pragma once

#include "PlanetRendering/SW_DEFS.h"

// One frame of `list` into the output planes of `opt` (only the body `only_id` unless 0).  The
// outcome is in opt: status 0 done, 4 error with message, 1 aborted (run status 2).
void sw_Render(void* win, void* win2, Options* opt, ObjectType* list, long only_id);

// The film curve: exposure, then an S-curve blend for contrast, then gamma.
float Film(float v, float contrast, float gamma, float exposure);

// Releases the three output planes.
void sw_FreeImage(Options* opt);
