// The sky projection: the orthographic view of the star sphere, its 8-bit and double paths, the
// reverse path from a pixel, and the horizon tilt.
#include "Astronomy/Projection.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Catalogues/STATE.h"

namespace {

constexpr double Deg = M_PI / 180;
constexpr double R = Sphere_radius;

// The sky window and the view as the view set-up leaves them: extents for the field, one scale
// for both axes, no offsets, the cache for the view centre including the inverse turn.
void set_view(State_str& s, double ra_deg, double dec_deg, double field_deg, bool narrow)
{
    Display_str& d = s.display;
    d.aspect_ratio = 1.0;
    d.win_width = 800;
    d.win_height = 600;
    d.center_x = 400;
    d.center_y = 300;
    Xoff = d.center_x;
    Yoff = d.center_y;
    s.field_of_view = field_deg * Deg;
    const double half_width = std::trunc(R * std::sin(s.field_of_view / 2));
    d.scale_y = d.scale_x = (2 * half_width + 1) / d.win_width;
    Wsf = std::int16_t(32 * d.scale_y);
    Hsf = std::int16_t(32 * d.scale_x);
    Ie2_Y = Sef = 0;
    d.z_offset = 0;
    Initextents[11] = 0;

    s.center_ra = ra_deg * Deg;
    s.center_dec = dec_deg * Deg;
    set_turbo_vars(&s, &s.turbo);
    Turbo_vars_str& t = s.turbo;
    t.cos_ra_inv = std::cos(s.center_ra);
    t.sin_ra_inv = std::sin(-s.center_ra);
    t.cos_dec_inv = std::cos(s.center_dec);
    t.sin_dec_inv = std::sin(s.center_dec);
    t.icos_ra_inv = std::int16_t(t.cos_ra_inv * 256);
    t.isin_ra_inv = std::int16_t(t.sin_ra_inv * 256);
    t.icos_dec_inv = std::int16_t(t.cos_dec_inv * 256);
    t.isin_dec_inv = std::int16_t(t.sin_dec_inv * 256);
    if (narrow)
        set_flag(s.flags, flag::narrow_field);
    else
        clear_flag(s.flags, flag::narrow_field);
}

// The orthographic image of a direction: its components along the view's east and north
// axes, east to the left and north up.
void orthographic(const State_str& s, double ra, double dec, double* sx, double* sy)
{
    double p[3];
    eraS2c(ra, dec, p);
    const double a = s.center_ra, d = s.center_dec;
    const double east = -std::sin(a) * p[0] + std::cos(a) * p[1];
    const double north = -std::sin(d) * std::cos(a) * p[0] - std::sin(d) * std::sin(a) * p[1] + std::cos(d) * p[2];
    *sx = s.display.center_x - R * east / s.display.scale_y;
    *sy = s.display.center_y - R * north / s.display.scale_x;
}

double separation_deg(double ra1, double dec1, double ra2, double dec2)
{
    return eraSeps(ra1, dec1, ra2, dec2) / Deg;
}

// The 8-bit rotation error: each coefficient of the two plane rotations is truncated by less
// than 1/256, which moves a direction by less than 2 sqrt(2) / 256 radians (0.63 degrees; about
// 0.25 degrees is typical).
const double Eight_bit_error_deg = 2 * std::sqrt(2.0) / 256 / Deg;

const double View_centres[][2] = {{290, -20}, {0, 0}, {45, 60}, {180, -75}, {123.4, 5.6}};

}  // namespace

TEST(Projection, ViewCentreAndPointsTenDegreesOffFollowTheOrthographicFormula)
{
    for (const auto& centre : View_centres) {
        for (bool narrow : {false, true}) {
            State_str s;
            set_view(s, centre[0], centre[1], 100, narrow);
            SCOPED_TRACE(::testing::Message() << centre[0] << " " << centre[1] << (narrow ? " double" : " 8-bit"));
            const double pixel_deg = s.display.scale_y / R / Deg;
            const double tolerance_px = narrow ? 1.0 : 1.0 + Eight_bit_error_deg / pixel_deg;

            std::int32_t sx = 0, sy = 0;
            ASSERT_EQ(get_screen_coords(&s, s.center_ra, s.center_dec, &sx, &sy), 1);
            EXPECT_NEAR(sx, 400, tolerance_px);
            EXPECT_NEAR(sy, 300, tolerance_px);

            const double offsets[][2] = {{0, 10}, {0, -10}, {10, 0}, {-10, 0}};
            for (const auto& off : offsets) {
                const double dec = s.center_dec + off[1] * Deg;
                const double ra = s.center_ra + off[0] * Deg / std::cos(s.center_dec);
                double ex = 0, ey = 0;
                orthographic(s, ra, dec, &ex, &ey);
                ASSERT_EQ(get_screen_coords(&s, ra, dec, &sx, &sy), 1);
                EXPECT_NEAR(sx, ex, tolerance_px) << off[0] << " " << off[1];
                EXPECT_NEAR(sy, ey, tolerance_px) << off[0] << " " << off[1];
            }
        }
    }
    // North is up and east is to the left.
    State_str s;
    set_view(s, 0, 0, 100, true);
    std::int32_t sx = 0, sy = 0;
    get_screen_coords(&s, 0, 10 * Deg, &sx, &sy);
    EXPECT_LT(sy, 300);
    get_screen_coords(&s, 10 * Deg, 0, &sx, &sy);
    EXPECT_LT(sx, 400);
}

TEST(Projection, EightBitAndDoublePathsAgreeAndScreenToSkyReturnsTheDirection)
{
    for (const auto& centre : View_centres) {
        State_str coarse, fine;
        set_view(coarse, centre[0], centre[1], 100, false);
        set_view(fine, centre[0], centre[1], 100, true);
        const double pixel_deg = coarse.display.scale_y / R / Deg;
        for (double dx = -40; dx <= 40; dx += 8) {
            for (double dy = -40; dy <= 40; dy += 8) {
                const double dec = std::clamp(coarse.center_dec + dy * Deg, -1.5, 1.5);
                const double ra = coarse.center_ra + dx * Deg;
                std::int32_t cx = 0, cy = 0, fx = 0, fy = 0;
                if (get_screen_coords(&fine, ra, dec, &fx, &fy) == 0)
                    continue;
                ASSERT_EQ(get_screen_coords(&coarse, ra, dec, &cx, &cy), 1);
                const double apart_deg = std::hypot(cx - fx, cy - fy) * pixel_deg;
                ASSERT_LT(apart_deg, Eight_bit_error_deg + pixel_deg) << centre[0] << " " << dx << " " << dy;

                // Back from the pixel through the same coefficients, within the rotation error and a
                // pixel each way.  Near
                // the poles the declination's arc sine magnifies the 8-bit error, so the check
                // stops at 60 degrees.
                double ra_back = 0, dec_back = 0;
                screen_to_sky(&coarse, cx, cy, &ra_back, &dec_back);
                if (std::fabs(dec) > 60 * Deg)
                    continue;
                ASSERT_LT(separation_deg(ra, dec, ra_back, dec_back), Eight_bit_error_deg + 2 * pixel_deg);
                // Off the centre a pixel spans 1 / cos(distance) of its size on the sphere.
                const double off_centre = separation_deg(ra, dec, fine.center_ra, fine.center_dec) * Deg;
                screen_to_sky(&fine, fx, fy, &ra_back, &dec_back);
                ASSERT_LT(separation_deg(ra, dec, ra_back, dec_back), 2 * pixel_deg / std::cos(off_centre));
            }
        }
    }
    // In a narrow field the double path comes back far closer than the 8-bit error.
    State_str narrow;
    set_view(narrow, 83.8, -5.4, 2, true);
    std::int32_t x = 0, y = 0;
    ASSERT_EQ(get_screen_coords(&narrow, 84.1 * Deg, -5.1 * Deg, &x, &y), 1);
    double ra_back = 0, dec_back = 0;
    screen_to_sky(&narrow, x, y, &ra_back, nullptr);
    screen_to_sky(&narrow, x, y, nullptr, &dec_back);
    EXPECT_LT(separation_deg(84.1 * Deg, -5.1 * Deg, ra_back, dec_back), 0.01);
}

TEST(Projection, PointsBehindTheViewerAndBeyondTheDisc)
{
    State_str s;
    set_view(s, 30, 20, 100, false);
    std::int32_t sx = 0, sy = 0;
    double ra = 0, dec = 0;

    // 90 degrees from the centre is still drawn; a few degrees further behind is not.
    ASSERT_EQ(get_screen_coords(&s, s.center_ra, s.center_dec - 90 * Deg + 1e-9, &sx, &sy), 1);
    EXPECT_EQ(get_screen_coords(&s, s.center_ra + Pi, -s.center_dec, &sx, &sy), 0);
    EXPECT_EQ(sx, Not_on_screen);
    EXPECT_EQ(sy, Not_on_screen);
    EXPECT_EQ(get_screen_coords(&s, s.center_ra, s.center_dec - 95 * Deg, &sx, &sy), 0);

    // The vector form has its own threshold and records the last point.
    std::int32_t x = 0, y = 0, z = 0;
    sphere_to_rect(s.center_ra, s.center_dec, Sphere_radius, &x, &y, &z);
    ASSERT_EQ(get_screen_coords_from_rect(&s, x, y, z, &sx, &sy), 1);
    EXPECT_EQ(s.display.last_x, sx);
    EXPECT_EQ(s.display.last_y, sy);
    EXPECT_EQ(get_screen_coords_from_rect(&s, -x, -y, -z, &sx, &sy), 0);
    EXPECT_EQ(s.display.last_x, Not_on_screen);

    // A pixel just outside the disc maps to the limb, 90 degrees from the centre; one far
    // outside still gives a direction.
    State_str equator;
    set_view(equator, 30, 0, 100, false);
    const std::int32_t beyond_limb_px = std::int32_t(1.03 * R / equator.display.scale_y);
    screen_to_sky(&equator, 400 + beyond_limb_px, 300, &ra, &dec);
    EXPECT_NEAR(separation_deg(equator.center_ra, equator.center_dec, ra, dec), 90, Eight_bit_error_deg);
    screen_to_sky(&s, 400 + 5000, 300 + 100000, &ra, &dec);
    EXPECT_TRUE(std::isfinite(ra) && std::isfinite(dec));

    // The inverse turn never returns a component below -25344.
    std::int32_t xr = 0, yr = 0, zr = 0;
    rotate_to_eyepoint(&s, -30000, 30000, -30000, &xr, &yr, &zr);
    EXPECT_GE(xr, -25344);
    EXPECT_GE(yr, -25344);
    EXPECT_GE(zr, -25344);
    State_str ahead;
    set_view(ahead, 0, 0, 100, false);
    rotate_to_eyepoint(&ahead, -30000, 0, 0, &xr, &yr, &zr);
    EXPECT_EQ(xr, -25344);

    // A scale too small for the 8-bit path or screen coordinates far off stay defined.
    Wsf = Hsf = 0;
    ASSERT_EQ(get_screen_coords(&s, s.center_ra + 80 * Deg, s.center_dec, &sx, &sy), 1);
    EXPECT_LE(std::abs(sx), Screen_coord_limit);
    set_view(s, 30, 20, 100, true);
    s.display.scale_y = s.display.scale_x = 1e-12;
    ASSERT_EQ(get_screen_coords(&s, s.center_ra + 80 * Deg, s.center_dec, &sx, &sy), 1);
    EXPECT_EQ(sx, -Screen_coord_limit);
}

// In the horizon frame the picture turns so that the local vertical is upright: two points of
// equal altitude either side of the view centre's azimuth lie level, a point above lies above.
// Views near the celestial pole, where the vertical runs across the unturned picture, once came
// out upside down (45 degrees north, altitude 45.5, azimuth 349.3).
TEST(Projection, HorizonTiltKeepsTheVerticalUpright)
{
    struct View {
        double latitude_deg, alt_deg, az_deg, field_deg;
    };
    for (const View v : {View{40, 10, 240, 60}, View{45, 45.5, 349.3, 60}, View{45, 45.5, 349.3, 20},
                         View{45, 44.5, 10.7, 30}, View{-35, 34.8, 181.5, 40}, View{60, 59.9, 0.5, 10}}) {
        State_str s;
        s.latitude = v.latitude_deg * Deg;
        s.gmt_date.lst = 1.0;
        set_view(s, 0, 0, v.field_deg, true);
        s.frame_mode = sky_frame::horizon;
        s.center_alt = v.alt_deg * Deg;
        s.center_az = v.az_deg * Deg;
        double ra = 0, dec = 0;
        hor_to_ceq(&s, 0, s.center_alt, s.center_az, &ra, &dec);
        set_view(s, ra / Deg, dec / Deg, v.field_deg, true);
        s.tilt_factor = calc_tilt_factor(&s);
        set_turbo_vars(&s, &s.turbo);

        const double step = v.field_deg / 6 * Deg;
        std::int32_t left_x = 0, left_y = 0, right_x = 0, right_y = 0, up_x = 0, up_y = 0, mid_x = 0, mid_y = 0;
        ASSERT_EQ(hor_to_screen(&s, s.center_alt, s.center_az - step, &left_x, &left_y), 1);
        ASSERT_EQ(hor_to_screen(&s, s.center_alt, s.center_az + step, &right_x, &right_y), 1);
        ASSERT_EQ(hor_to_screen(&s, s.center_alt, s.center_az, &mid_x, &mid_y), 1);
        ASSERT_EQ(hor_to_screen(&s, s.center_alt + 2 * step, s.center_az, &up_x, &up_y), 1);
        const double span = std::hypot(double(right_x - left_x), double(right_y - left_y));
        EXPECT_NEAR(left_y, right_y, 0.05 * span + 3) << v.alt_deg << " " << v.az_deg;
        EXPECT_LT(left_x, right_x) << v.alt_deg << " " << v.az_deg;  // left of the azimuth lies left
        EXPECT_NEAR(up_x, mid_x, 0.05 * (mid_y - up_y) + 3) << v.alt_deg << " " << v.az_deg;
        EXPECT_LT(up_y, mid_y - 50) << v.alt_deg << " " << v.az_deg;

        // A click on the tilted picture finds the direction drawn there; the tilt is left as it was.
        const double tilt = s.tilt_factor;
        double alt_ra = 0, alt_dec = 0;
        hor_to_ceq(&s, 0, s.center_alt + 2 * step, s.center_az, &alt_ra, &alt_dec);
        screen_to_sky(&s, up_x, up_y, &ra, &dec);
        EXPECT_LT(separation_deg(ra, dec, alt_ra, alt_dec), 0.2) << v.alt_deg << " " << v.az_deg;
        EXPECT_EQ(s.tilt_factor, tilt);
    }
}

TEST(Projection, WorldMapPositions)
{
    const Rect map{0, 0, 180, 360};
    std::int32_t x = 0, y = 0;
    convert_map_coords_to_screen(&map, 0, 0, &x, &y);
    EXPECT_EQ(x, 180);
    EXPECT_EQ(y, 91);
    convert_map_coords_to_screen(&map, 90 * Deg, 45 * Deg, &x, &y);  // 90 degrees west
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 46);
    convert_map_coords_to_screen(&map, 270 * Deg, -45.5 * Deg, &x, &y);  // 90 degrees east
    EXPECT_EQ(x, 270);
    EXPECT_EQ(y, 136);
}

// The divisions of the star projection by the view's scale factors, made as multiplications,
// give what the division gives: every sign, the ends of both ranges, and numbers either side of
// each multiple of the divisor.
TEST(Projection, ExactDivisorsDivideAsTheDivisionDoes)
{
    std::vector<std::int32_t> divisors{1, -1, 2, -2, 3, 7, -7, 31, 32, 33, 255, 256, 1000, -4096, 32767, -32767, -32768};
    std::uint32_t random = 12345;
    for (int k = 0; k < 40; ++k) {
        random = random * 1664525u + 1013904223u;
        const std::int32_t d = std::int32_t(random % 65535) - 32767;
        divisors.push_back(d != 0 ? d : 5);
    }
    for (std::int32_t d : divisors) {
        const Exact_divisor e = exact_divisor(d);
        std::vector<std::int32_t> numbers{0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1, INT32_MAX - 1};
        for (std::int64_t multiple : {std::int64_t(1), std::int64_t(2), std::int64_t(1000), std::int64_t(INT32_MAX / std::abs(std::int64_t(d)))})
            for (std::int64_t off : {-1, 0, 1})
                for (std::int64_t sign : {-1, 1}) {
                    const std::int64_t n = sign * multiple * d + off;
                    if (n >= INT32_MIN && n <= INT32_MAX)
                        numbers.push_back(std::int32_t(n));
                }
        for (int k = 0; k < 200; ++k) {
            random = random * 1664525u + 1013904223u;
            numbers.push_back(std::int32_t(random));
        }
        int wrong = 0;
        for (std::int32_t n : numbers)
            if (n != INT32_MIN || d != -1)  // the one quotient beyond the range
                wrong += divide(n, e) != n / d;
        EXPECT_EQ(wrong, 0) << "divisor " << d;
    }
}
