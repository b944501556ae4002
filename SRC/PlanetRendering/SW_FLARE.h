// The lens flare of the ray tracer: a kernel of weighted offsets read once from the flare file,
// through which every pixel of the float planes scatters copies of itself, largest weight
// first, until a copy would be too faint to see.  No globals.  Called by the frame renderer.
#pragma once

#include "PlanetRendering/SW_DEFS.h"

#include <cstdint>

struct FlareSampleType {
    double weight;    // factor applied to the source pixel's value
    std::int32_t dx;  // column offset, positive to the right
    std::int32_t dy;  // row offset, positive downwards
};

// At most this many samples are read from the flare file.
inline constexpr long Flare_max_samples = 2000;

// Applies the flare to hRed, hGreen, hBlue when float_planes and flare_on are set and a flare
// file is named.  0 when applied or not wanted; 1 with status 4 and the message set.
long Flare(Options* opt);

// Scatters `plane` (XRES x YRES floats) through the kernel into `buffer` and copies the result
// back.  0 on success; 1 with status 4 and the message set.
long Filter(const FlareSampleType* kernel, Handle plane, float* buffer, Options* opt);
