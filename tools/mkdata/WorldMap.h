// The world map of the location window: the NASA Blue Marble Earth of Debian's xplanet-images
// (an equirectangular picture, 180 degrees west at its left edge), scaled to one pixel a degree
// and stored as 'PICT' 505 in data2/misc/worldmap.rsrc, which the location window opens.
// Called by the build; the tests drive the parts.
#pragma once

#include "Output.h"

#include <string>

inline constexpr int kWorldMapWidth = 360;
inline constexpr int kWorldMapHeight = 180;
inline constexpr short kWorldMapPicture = 505;

// The picture file (PNG, PNG, JPEG or BMP bytes) averaged down to 360 x 180 pixels and written
// as a PNG; empty (with the problem reported) when it cannot be read or written.
std::string world_map_png(const std::string& picture, Report& report);
// A resource file holding the PNG as 'PICT' 505 "world map".
std::string world_map_resources(const std::string& png, Report& report);

void build_world_map(DataTree& tree, Report& report);
