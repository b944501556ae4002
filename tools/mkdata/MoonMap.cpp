// The Moon map picture (see MoonMap.h).
#include "MoonMap.h"

#include "DeepSkyPictures.h"
#include "Format.h"
#include "PlanetMaps.h"
#include "Sky.h"
#include "Sources.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// With an even width of 560 the middle falls between two pixels, at 279.5, so the disc of radius
// 264 runs from 15.5 to 543.5 and leaves a black margin on each side.
constexpr double kCentre = (kMoonMapSize - 1) / 2.0;
constexpr double kGridStep = 30.0;  // degrees between the grid's lines
// At the disc's centre one step is 264 * 0.05 * pi / 180, about 0.23 pixel, so a line has no gaps;
// a much larger step or radius would break it into dots.
constexpr double kLineStep = 0.05;  // degrees between the points drawn along a line
constexpr double kGridOpacity = 0.45;
constexpr UInt32 kGridColour = 0x5C8CD6;
constexpr UInt32 kSpace = 0x000000;

UInt32 channel(UInt32 rgb, int shift)
{
    return rgb >> shift & 0xFF;
}

UInt32 blended(UInt32 under, UInt32 over, double opacity)
{
    UInt32 out = 0;
    // Each channel is mixed by itself: a red of 200 under the grid's 92 at opacity 0.45 gives 110
    // + 41.4, rounded to 151.
    for (int shift : {16, 8, 0})
        out |= UInt32(std::lround(channel(under, shift) * (1 - opacity) + channel(over, shift) * opacity)) << shift;
    return out;
}

// Marks the pixel of the near side's point at a latitude and longitude.
void mark(std::vector<bool>& marks, double lat, double lon)
{
    const long x = std::lround(kCentre + kMoonMapRadius * std::cos(lat * kDegToRad) * std::sin(lon * kDegToRad));
    // Rows count downwards, so north is subtracted. The longitude must lie within 90 degrees of 0,
    // as a far-side point would fold onto the near side.
    const long y = std::lround(kCentre - kMoonMapRadius * std::sin(lat * kDegToRad));
    if (x >= 0 && y >= 0 && x < kMoonMapSize && y < kMoonMapSize)
        marks[size_t(y) * kMoonMapSize + size_t(x)] = true;
}

// The parallels and meridians every 30 degrees, each pixel blended once where lines cross.
void draw_grid(DecodedImage& picture)
{
    std::vector<bool> marks(picture.pixels.size(), false);
    // Lines run from -60 to 60, five each way; the limb and the poles get none.
    for (double line = -90.0 + kGridStep; line < 90.0; line += kGridStep)
        for (double t = -90.0; t <= 90.0; t += kLineStep) {
            mark(marks, line, t);
            mark(marks, t, line);
        }
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        if (marks[i])
            picture.pixels[i] = blended(picture.pixels[i], kGridColour, kGridOpacity);
}

}  // namespace

DecodedImage moon_map_picture(const DecodedImage& map)
{
    DecodedImage picture{kMoonMapSize, kMoonMapSize, std::vector<UInt32>(size_t(kMoonMapSize) * kMoonMapSize, kSpace)};
    for (int y = 0; y < kMoonMapSize; ++y)
        for (int x = 0; x < kMoonMapSize; ++x) {
            const double nx = (x - kCentre) / kMoonMapRadius, ny = (kCentre - y) / kMoonMapRadius;
            const double rr = nx * nx + ny * ny;
            // Corners stay black, and the test keeps the square root and arcsine below within
            // their domains.
            if (rr > 1.0)
                continue;
            // The root is the point's depth towards the viewer. Pixel (412, 279) has nx 0.502 and
            // ny 0.002, hence longitude 30.1 and latitude 0.1.
            const double lat = std::asin(ny) / kDegToRad, lon = std::atan2(nx, std::sqrt(1.0 - rr)) / kDegToRad;
            picture.pixels[size_t(y) * kMoonMapSize + size_t(x)] = map_colour_at(map, lat, lon);
        }
    // The grid comes last because it blends with the map's colours already in place.
    draw_grid(picture);
    return picture;
}

void build_moon_map(DataTree& tree, Report& report)
{
    DecodedImage map;
    if (!read_map_source(tree, kMoonMap, 2 * kMoonMapRadius, kMoonMapRadius, &map, report))
        return;
    const DecodedImage picture = moon_map_picture(map);
    const std::string png = png_bytes(picture.pixels, picture.width, picture.height, report);
    if (png.empty())
        return;
    OutputFile file = binary_file("data3/info/moon/moon_map.pict", spi_file(png, picture.width, picture.height));
    file.sources = {kMoonMap};
    file.contents =
        strf("the Moon map: the near side, %d x %d, north up and east to the right, with a grid every 30 degrees",
             kMoonMapSize, kMoonMapSize);
    add_file(tree, std::move(file), report);
}
