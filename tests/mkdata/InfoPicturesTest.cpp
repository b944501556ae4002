// The small pictures of the explore pages: the globe in orthographic projection with the given
// latitude and longitude at its centre, north up and east to the right; the second page's side
// light leaving the limb away from the Sun dark; the Sun darker towards its limb but lit; and
// Saturn's rings beside its globe with space above them.
#include "mkdata/InfoPictures.h"

#include "mkdata/CoordinateMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

UInt32 at(const DecodedImage& picture, double x, double y)
{
    return pixel_at(picture, int(std::lround(x)), int(std::lround(y)));
}

double channel(UInt32 rgb, int shift)
{
    return double(rgb >> shift & 0xFF);
}

// The globe's radius in pixels when it fills the picture.
double disc_radius()
{
    const DecodedImage picture = globe_picture(coordinate_map(), {0, 0, 0, false}, nullptr);
    int lit = 0;
    for (int x = 0; x < kInfoPictureSize; ++x)
        lit += at(picture, x, kInfoPictureSize / 2) != 0;
    return lit / 2.0;
}

}  // namespace

TEST(InfoPictures, TheGlobeShowsThePlaceAtItsCentreNorthUpAndEastToTheRight)
{
    const double c = kInfoPictureSize / 2.0 - 0.5, r = disc_radius();
    ASSERT_GT(r, 60);
    struct Case {
        double tilt, central;  // the view
        double lat, lon;       // a place on the near side, degrees east
    } cases[] = {{0, 0, 10, 20}, {0, 120, -30, 150}, {25, 0, 60, -40}, {-40, -100, -70, -90}, {60, 240, 30, -100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "view " << k.tilt << ", " << k.central << " place " << k.lat << ", "
                                        << k.lon);
        const DecodedImage picture = globe_picture(coordinate_map(), {k.tilt, k.central, 0, false}, nullptr);
        const double dl = (k.lon - k.central) * kRad, lat = k.lat * kRad, tilt = k.tilt * kRad;
        const double x = std::cos(lat) * std::sin(dl);
        const double y = std::sin(lat) * std::cos(tilt) - std::cos(lat) * std::cos(dl) * std::sin(tilt);
        const UInt32 p = at(picture, c + r * x, c - r * y);
        const double shade = channel(p, 0) / 200.0;
        ASSERT_GT(shade, 0.3);
        double lon = channel(p, 16) / shade / 255.0 * 360.0 - 180.0;
        lon += 360.0 * std::round((k.lon - lon) / 360.0);
        EXPECT_NEAR(lon, k.lon, 3.0);
        EXPECT_NEAR(90.0 - channel(p, 8) / shade / 255.0 * 180.0, k.lat, 3.0);
    }
    EXPECT_EQ(at(globe_picture(coordinate_map(), {0, 0, 0, false}, nullptr), 2, 2), 0u) << "space round the disc";
}

TEST(InfoPictures, TheSideLightDarkensTheFarLimbAndTheSunDarkensTowardsItsLimb)
{
    const double c = kInfoPictureSize / 2.0 - 0.5, r = disc_radius();
    const auto brightness = [](UInt32 p) { return channel(p, 0); };
    const DecodedImage side = globe_picture(coordinate_map(), {0, 0, 60, false}, nullptr);
    EXPECT_LT(brightness(at(side, c - 0.9 * r, c)), 5.0) << "the limb away from the Sun";
    EXPECT_GT(brightness(at(side, c + 0.9 * r, c)), 150.0) << "the limb towards it";
    const DecodedImage sun = globe_picture(coordinate_map(), {0, 0, 0, true}, nullptr);
    const double centre = brightness(at(sun, c, c)), limb = brightness(at(sun, c + 0.95 * r, c));
    EXPECT_GT(centre, 190.0);
    EXPECT_LT(limb, centre * 0.8);
    EXPECT_GT(limb, centre * 0.3);
}

TEST(InfoPictures, SaturnsRingsLieBesideItsGlobeWithSpaceAboveThem)
{
    Ring_profile rings{{4, 1, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}}, {255, 255, 255, 255}};
    const DecodedImage picture = globe_picture(coordinate_map(), {20, 0, 0, false}, &rings);
    const double c = kInfoPictureSize / 2.0 - 0.5;
    int globe = 0;
    for (int x = 0; x < kInfoPictureSize; ++x)
        globe += channel(at(picture, x, c), 0) > 0;  // the rings have no blue
    const double r = globe / 2.0;
    ASSERT_GT(r, 20);
    ASSERT_LT(r, 35) << "small enough for the rings";
    for (double side : {-1.0, 1.0})
        EXPECT_EQ(at(picture, c + side * 1.7 * r, c), 0xFF0000u) << "the ring beside the globe, " << side;
    EXPECT_EQ(at(picture, c, c - 1.5 * r), 0u) << "space above the rings";
    EXPECT_EQ(at(picture, c + 2.0 * r, c - r), 0u) << "space beyond the rings' outer edge";
}
