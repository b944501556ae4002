// How well what is drawn in a part of a window stands out from its ground: the commonest colour
// there is taken for the ground, the commonest other colour for the ink, and their contrast is
// the ratio of their relative luminances as accessibility guidelines measure it, from 1 (the same)
// to 21 (black on white); plain text wants 4.5 at least.
#pragma once

#include "MacSrc/GRAPHICS.h"
#include "WindowSystem/COMPLIBX_DRAW.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

inline double relative_luminance(const RGBColor& colour)
{
    const auto linear = [](unsigned short component) {
        const double c = component / 65535.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// The contrast of the ink against the ground in the rectangle from (left, top) to (right,
// bottom) of the window; 1 when only one colour is there.
inline double ink_contrast(long window, long left, long top, long right, long bottom)
{
    std::map<long, long> counts;
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x)
            ++counts[read_pixelX(window, x, y)];
    std::vector<std::pair<long, long>> by_count(counts.begin(), counts.end());
    std::sort(by_count.begin(), by_count.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (by_count.size() < 2 || by_count[0].first < 0)
        return 1;
    const double ground = relative_luminance((**gSysColors).ctTable[by_count[0].first].rgb);
    const double ink = relative_luminance((**gSysColors).ctTable[by_count[1].first].rgb);
    return (std::max(ground, ink) + 0.05) / (std::min(ground, ink) + 0.05);
}
