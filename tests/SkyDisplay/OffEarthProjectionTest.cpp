// The off-Earth perspective projection: a heliocentric point seen from the viewpoint onto the
// sky window.
#include "SkyDisplay/OffEarthProjection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"

namespace {

constexpr double Deg = M_PI / 180;
constexpr double Units_per_au = 4647781.5;

// A point at distance units from a viewer on the x axis, toward (ra, dec) in the equatorial
// frame, as a heliocentric point of the ecliptic frame whose y axis points toward decreasing
// longitude.
Long_point_str point_toward(double viewer_x, double ra, double dec, double distance)
{
    const double obliquity = 0.4091386;
    const double x = distance * std::cos(dec) * std::cos(ra);
    const double y_eq = -distance * std::cos(dec) * std::sin(ra);
    const double z_eq = distance * std::sin(dec);
    Long_point_str p;
    p.x = std::int32_t(std::lround(viewer_x + x));
    p.y = std::int32_t(std::lround(y_eq * std::cos(obliquity) - z_eq * std::sin(obliquity)));
    p.z = std::int32_t(std::lround(y_eq * std::sin(obliquity) + z_eq * std::cos(obliquity)));
    return p;
}

State_str off_earth_view(double fov_deg)
{
    State_str s;
    s.view_mode = viewing::off_earth;
    s.vp_l = 0;
    s.vp_b = 0;
    s.vp_r = 1.0;
    s.center_ra = 0;
    s.center_dec = 0;
    s.field_of_view = fov_deg * Deg;
    s.fov_tan2 = 2 * std::tan(s.field_of_view / 2);
    s.display.win_width = 800;
    s.display.win_height = 600;
    s.display.aspect_ratio = 1.0;
    return s;
}

}  // namespace

TEST(OffEarthProjection, PerspectiveOfTheViewer)
{
    State_str s = off_earth_view(60);
    const double viewer_x = Units_per_au;  // vp_l 0, vp_b 0: on the x axis
    std::int32_t sx = 0, sy = 0;

    // The viewer's own position, and a point straight ahead, land at the window centre.
    Long_point_str here{std::int32_t(viewer_x), 0, 0};
    EXPECT_EQ(off_earth_screen_coords(&s, 1, &here, nullptr, &sx, &sy, Oe_first_point), 0);
    EXPECT_NEAR(sx, 400, 1);
    EXPECT_NEAR(sy, 300, 1);
    Long_point_str ahead = point_toward(viewer_x, 0, 0, 5e8);
    off_earth_screen_coords(&s, 1, &ahead, nullptr, &sx, &sy, Oe_first_point);
    EXPECT_EQ(sx, 400);
    EXPECT_EQ(sy, 300);

    // 10 degrees off the line of sight: the unit direction's component times
    // width / (2 tan(field / 2)); east lies to the left as in the view from the Earth.
    const double pixels = 800 * std::sin(10 * Deg) / s.fov_tan2;
    Long_point_str off_ra = point_toward(viewer_x, 10 * Deg, 0, 5e8);
    Long_point_str view_frame;
    off_earth_screen_coords(&s, 1, &off_ra, &view_frame, &sx, &sy, 0);
    EXPECT_NEAR(sx, 400 - pixels, 1.5);
    EXPECT_NEAR(sy, 300, 1.5);
    EXPECT_NEAR(view_frame.x, 5e8 * std::cos(10 * Deg), 5e8 * 1e-6);
    Long_point_str off_dec = point_toward(viewer_x, 0, 10 * Deg, 5e8);
    off_earth_screen_coords(&s, 1, &off_dec, nullptr, &sx, &sy, 0);
    EXPECT_NEAR(sx, 400, 1.5);
    EXPECT_NEAR(sy, 300 - pixels, 1.5);

    // Up to 1000 units behind the viewer's plane is still projected; further is not.
    Long_point_str near_behind{std::int32_t(viewer_x) - 900, 5000, 0};
    off_earth_screen_coords(&s, 1, &near_behind, nullptr, &sx, &sy, 0);
    EXPECT_NE(sx, -1000);
    Long_point_str behind = point_toward(viewer_x, Pi, 0, 1e6);
    EXPECT_EQ(off_earth_screen_coords(&s, 1, &behind, nullptr, &sx, &sy, Oe_first_point | Oe_clip_test), 0);
    EXPECT_EQ(sx, -1000);
    EXPECT_EQ(sy, -1000);

    // Moving the viewpoint between calls without the first-point flag keeps the old viewer.
    s.vp_r = 2.0;
    off_earth_screen_coords(&s, 1, &here, nullptr, &sx, &sy, 0);
    EXPECT_NEAR(sx, 400, 1);
    EXPECT_NEAR(sy, 300, 1);
    off_earth_screen_coords(&s, 1, &here, nullptr, &sx, &sy, Oe_first_point);
    EXPECT_EQ(sx, -1000);  // now the old position lies a whole AU behind

    // A field of exactly a half turn is narrowed a little.
    s.field_of_view = Pi;
    off_earth_screen_coords(&s, 1, &here, nullptr, &sx, &sy, Oe_first_point);
    EXPECT_DOUBLE_EQ(s.field_of_view, Pi - 0.01);
}

// A trace's points projected in one pass land exactly where they land one by one, every step-th
// point from the first, in the ecliptic when no heights are given, those far behind the viewer
// off the screen; the pass places a viewer that moved.
TEST(OffEarthProjection, ATraceInOnePassLandsWhereItsPointsLandOneByOne)
{
    State_str s = off_earth_view(45);
    constexpr int kPoints = 24;
    std::int32_t x[kPoints], y[kPoints], z[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        const Long_point_str p =
            point_toward(Units_per_au, (i - 12) * 4 * Deg, (i % 5 - 2) * 7 * Deg, i % 7 == 3 ? -2e7 : 3e6 + 1e6 * i);
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.z;
    }
    for (int step : {1, 3}) {
        for (const bool flat : {false, true}) {
            s.vp_r = step == 1 ? 1.0 : 1.5;
            const int count = (kPoints + step - 1) / step;
            std::int32_t sx[kPoints], sy[kPoints];
            off_earth_trace_screen_coords(&s, x, y, flat ? nullptr : z, step, count, sx, sy);
            int behind = 0;
            for (int k = 0; k < count; ++k) {
                Long_point_str p{x[k * step], y[k * step], flat ? 0 : z[k * step]};
                std::int32_t px = 0, py = 0;
                off_earth_screen_coords(&s, 1, &p, nullptr, &px, &py, k == 0 ? Oe_first_point : 0);
                EXPECT_EQ(sx[k], px) << "step " << step << ", point " << k;
                EXPECT_EQ(sy[k], py) << "step " << step << ", point " << k;
                behind += px == -1000;
            }
            if (!flat) {
                EXPECT_GT(behind, 0) << "step " << step;
            }
        }
    }
}
