// The median cut of the ray tracer's picture: the colours of three byte planes counted by
// 15-bit keys, split into at most n boxes along their longest side, and the boxes' mean colours
// installed in the reference colour table from entry 64 on.  Owns longdim during a cut.  Called
// by the picture display on screens of 256 colours or fewer.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>

struct IMAGE_COLOR_DATA {
    long width, height;
    Handle red, green, blue;
};

struct CUBE_T {
    std::int16_t lower, upper;                         // first and last index into the colour list
    std::uint32_t count;                               // pixels in the box
    std::int32_t level;                                // splits that made it
    unsigned char rmin, rmax, gmin, gmax, bmin, bmax;  // component values 0..248
};

// The component (0 red, 1 green, 2 blue) the box being split is sorted by.
extern int longdim;

// The 15-bit key of a colour: blue, green, red from high to low, five bits each.
inline std::uint32_t colour_key(unsigned red, unsigned green, unsigned blue)
{
    return (blue >> 3) << 10 | (green >> 3) << 5 | (red >> 3);
}
// Component 0, 1 or 2 of a key as its 5-bit value times 8.
inline unsigned key_component(std::uint32_t key, int component)
{
    return (key >> (5 * component) & 31) << 3;
}

// Orders colour-list entries by their longdim component.
int compare_median(const void* a, const void* b);
// The box's six limits from its entries.
void Shrink(CUBE_T* box, const std::int32_t* list);
// The count-weighted mean colour of every box into the palette.
void InvMap(const std::uint32_t* histogram, const std::int32_t* list, RGBColor* palette, const CUBE_T* boxes,
            long count);

// The cut into at most n boxes; their colours into `palette` (room for n).  The number of boxes.
long median_cut(const IMAGE_COLOR_DATA* data, long n, RGBColor* palette);

// Cuts the picture to at most n colours and installs them in entries 64 onward of the reference
// colour table (and, on an 8-bit screen, of the screen's table).  Nothing changes when a plane
// or the memory is missing.
void CreateImagePalette(const IMAGE_COLOR_DATA* data, long n);
