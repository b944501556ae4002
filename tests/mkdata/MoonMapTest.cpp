// The Moon map: the near side in orthographic projection, north up and east to the right, with
// the grid's parallels and meridians every 30 degrees, and space around the disc.
#include "mkdata/MoonMap.h"

#include "mkdata/CoordinateMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(MoonMap, TheNearSideFacesUsNorthUpAndEastToTheRight)
{
    const DecodedImage picture = moon_map_picture(coordinate_map());
    ASSERT_EQ(picture.width, kMoonMapSize);
    ASSERT_EQ(picture.height, kMoonMapSize);
    const double c = (kMoonMapSize - 1) / 2.0, r = kMoonMapRadius;
    const double rad = std::numbers::pi / 180.0;
    struct Case {
        double lat, lon;  // degrees, east positive; off the grid's lines
    } cases[] = {{10, 10}, {17, 59}, {-43, -11}, {50, 75}, {-70, 20}, {5, -80}};
    for (const Case& k : cases) {
        const int x = int(std::lround(c + r * std::cos(k.lat * rad) * std::sin(k.lon * rad)));
        const int y = int(std::lround(c - r * std::sin(k.lat * rad)));
        const UInt32 p = pixel_at(picture, x, y);
        const double red = 255.0 * (k.lon + 180) / 360, green = 255.0 * (90 - k.lat) / 180;
        const double slack = 255.0 / 360 * 3 / std::max(0.2, std::cos(k.lon * rad) * std::cos(k.lat * rad));
        EXPECT_NEAR(double(p >> 16 & 0xFF), red, slack) << k.lat << " " << k.lon;
        EXPECT_NEAR(double(p >> 8 & 0xFF), green, 255.0 / 180 * 3 / std::max(0.2, std::cos(k.lat * rad)))
            << k.lat << " " << k.lon;
        EXPECT_EQ(p & 0xFF, 200u) << "no grid line at " << k.lat << " " << k.lon;
    }
    // The equator and the central meridian are grid lines; the limb's outside is black space.
    EXPECT_NE(pixel_at(picture, int(c + r / 2), int(std::lround(c))) & 0xFF, 200u);
    EXPECT_NE(pixel_at(picture, int(std::lround(c)), int(c - r / 2)) & 0xFF, 200u);
    for (const auto& [x, y] : {std::pair{0, 0}, {kMoonMapSize - 1, kMoonMapSize / 2}, {kMoonMapSize / 2, 3}})
        EXPECT_EQ(pixel_at(picture, x, y), 0u) << x << " " << y;
}
