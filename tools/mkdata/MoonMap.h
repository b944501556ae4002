// The Moon map of the Moon submenu, data3/info/moon/moon_map.pict: the near side as it faces
// the Earth, north up and the eastern limb (Mare Crisium) to the right, drawn in orthographic
// projection from the public-domain Moon map, with a selenographic grid every 30 degrees.  A
// picture file: a 512-byte header the program skips, then a picture (its 10-byte header and a
// PNG).  Called by the build; the tests drive the parts.
#pragma once

#include "Output.h"

#include "Toolbox/ImageDecoding.h"

inline constexpr int kMoonMapSize = 560;    // the picture's width and height
inline constexpr int kMoonMapRadius = 264;  // the disc's radius in pixels, centred

// The near side drawn from `map` (an equirectangular map, 180 degrees west at its left edge).
DecodedImage moon_map_picture(const DecodedImage& map);

void build_moon_map(DataTree& tree, Report& report);
