// The ray tracer's picture shown: the byte planes of SolarOptions drawn pixel by pixel into a
// surface, black pixels left out so the sky drawn before shows around the bodies; on screens of
// 256 colours or fewer the picture's own palette is installed first.  No globals.  Called by
// the view driver after a complete frame.
#pragma once

#include "PlanetRendering/SW_DEFS.h"

// Draws the picture with its top left at (x0, y0) of `surface` and clears the planes.  `win`,
// `win2` and `opt` are not read: the picture is SolarOptions'.
void sw_DisplayImage(void* win, void* win2, Options* opt, long surface, long x0, long y0);
