// One body of the ray tracer's scene rendered into the frame's planes: the scan-line pass that
// casts a ray through every pixel corner, keeps two rows of body, ring and atmosphere samples,
// and composites each finished pixel over what earlier bodies left.  No globals of its own
// besides the frame's size and float planes.  Called by the frame renderer.  The rows of a pass
// are shared among threads; the picture is the same for any number of them.
#pragma once

#include "PlanetRendering/SW_DEFS.h"

// The size of the frame being drawn and its float planes (XRES x YRES floats each, 0 when not
// held), set by the frame renderer.
extern long XRES, YRES;
extern Handle hRed, hGreen, hBlue;

// Draws `object` over the planes of `opt` (the float planes hRed, hGreen, hBlue when
// float_planes is set, else the byte planes), XRES x YRES pixels.  0 when the pass ran to its
// end with status still 1; 1 after a resource failure (status 4 and message set), an Escape or
// a status changed meanwhile; 2 when the sky window was resized during the pass.
long RenderPlanet(void* window, void* window2, ObjectType* object, Options* opt);

// The number of threads a pass shares its rows among; 0 (the default) means one per core.
void sw_set_workers(long count);
