// The surface maps of the bodies as mkdata reads them: a source picture decoded into pixels and
// averaged down to the size a data file needs.  Used by the globes' texture maps, the world map
// and any builder that works from a body's map.
#pragma once

#include "Output.h"

#include "Toolbox/ImageDecoding.h"

#include <string>

// Decodes the picture of source `key` (PNG or JPEG); false (with the problem reported) when it
// cannot be read or is smaller than `min_width` x `min_height`.
bool read_map_source(const DataTree& tree, const std::string& key, int min_width, int min_height, DecodedImage* image,
                     Report& report);

// The picture averaged down to width x height: each pixel is the mean of the source pixels
// whose centres fall in it (the nearest one where the picture is smaller).
DecodedImage averaged_map(const DecodedImage& image, int width, int height);

// The map's colour at a latitude and longitude (degrees, east positive) of an equirectangular
// map with 180 degrees west at its left edge, bilinear between the pixel centres, wrapping round
// in longitude.
UInt32 map_colour_at(const DecodedImage& map, double lat, double lon);

// The opacity (0 clear to 255 opaque) of each pixel of a PNG source, row after row, and its
// size in `image` with the colours; false (with the problem reported) when it cannot be read.
bool read_map_opacity(const DataTree& tree, const std::string& key, DecodedImage* image, std::vector<UInt8>* opacity,
                      Report& report);
