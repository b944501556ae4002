// The splash screen's pictures: data2/misc/splash2.jpg (1280 x 800, for wide screens),
// splash.jpg (800 x 600) and SPLSHQTR.jpg (400 x 300), one night scene of our own drawn here
// at each size: a sky darkening from the horizon, the Milky Way, stars and a crescent Moon
// above a row of hills.  Called by the build.
#pragma once

#include "Output.h"

#include <string>

// The scene of width x height as a JPEG file's bytes; empty when it cannot be encoded.
std::string splash_jpeg(int width, int height);

void build_splash(DataTree& tree, Report& report);
