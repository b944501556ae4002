// A surface map that tells its own coordinates, for the tests of the pictures drawn from a
// body's map, and the pixel of a picture.
#pragma once

#include "Toolbox/ImageDecoding.h"

#include <cmath>

// A map whose red channel tells the longitude (0 at 180 W to 255 at 180 E) and whose green
// channel the latitude (0 at 90 N to 255 at 90 S), blue 200 everywhere.
inline DecodedImage coordinate_map()
{
    DecodedImage map{720, 360, {}};
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            map.pixels.push_back(UInt32(std::lround(255.0 * (x + 0.5) / map.width)) << 16 |
                                 UInt32(std::lround(255.0 * (y + 0.5) / map.height)) << 8 | 200);
    return map;
}

inline UInt32 pixel_at(const DecodedImage& picture, int x, int y)
{
    return picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
}
