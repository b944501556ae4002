// Palette and colours: the star-colour index of a magnitude.  Owns the cache of the last
// conversion, which the star loaders hit for runs of equal magnitudes.
#include "WindowSystem/COLORX.h"

#include <algorithm>

namespace {

long gLastMagnitude = -1000000;
long gLastIndex = 0;

}  // namespace

long mag_to_color_indexX(long magnitude_tenths)
{
    if (magnitude_tenths == gLastMagnitude)
        return gLastIndex;
    long rounded = magnitude_tenths;
    long remainder = magnitude_tenths % 5;
    if (remainder > 2 || remainder < -2)
        rounded += magnitude_tenths < 0 ? -5 : 5;
    long index = std::clamp(rounded / 5 + 32, 28L, 63L);
    gLastMagnitude = magnitude_tenths;
    gLastIndex = index;
    return index;
}
