// The globes in the sky window, drawn with the texture maps of the data build and the real
// planets: Saturn of 2017 October 16, its rings opened 27 degrees, shows them in front of the
// southern half of its globe and behind the northern half; the Moon at ERFA's first quarter,
// seen from off the Earth, is lit on one half and dark on the other; a planet's name stands
// beside its globe; at fields so narrow that a globe is far larger than the window Saturn keeps
// its texture and its textured rings; the full Moon seen from the Earth at 2 degrees is a
// life-size globe with its surface map; a smaller globe drawn after a larger one shows nothing
// of it.
#include "SkyFixture.h"

#include "Astronomy/DateFixture.h"
#include "Astronomy/ErfaReference.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT.h"
#include "Catalogues/OrbitRecord.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_API.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

RGBColor colour_at(long x, long y)
{
    return (**gSysColors).ctTable[read_pixelX(1, x, y) & 0xFF].rgb;
}

double brightness(long x, long y)
{
    const RGBColor c = colour_at(x, y);
    return (c.red + c.green + c.blue) / 3.0 / 257.0;
}

// The globes of the data folders' planets from 50 degrees north and 10 east.
class GlobePictures : public SkyWindow {
protected:
    void SetUp() override
    {
        const fs::path root(VANTREL_BINARY_DIR);
        if (!fs::exists(root / "data3/textmaps/sat_0_2.pcx"))
            GTEST_SKIP() << "no data folders in " << root << " (run ./build.sh test)";
        SkyWindow::SetUp();
        use_data_folders();
        // The colour tables are new: the next globe loads its texture palette into them, as
        // after the program's start-up.
        load_vell_palette_if_needed(-1);
        clear_flag(state_.flags, flag::stars);
        for (Flag_bit bit :
             {flag::planets, flag::planets_3d, flag::moon_image, flag::sun_image, globe_flag::show_globe_surface})
            set_flag(state_.flags, bit);
    }

    void TearDown() override
    {
        free_textmap_stuff(1);
        free_data_lists();
        SkyWindow::TearDown();
    }

    // The sky at the instant, centred on a place with the field (degrees), drawn.
    void draw_at(const Date_str& ut, double ra, double dec, double field)
    {
        observe_from(50, 10, ut);
        init_orbit_el_lists();
        state_.center_ra = ra;
        state_.center_dec = dec;
        state_.field_of_view = deg(field);
        update_ss_objects(&state_, viewing::on_earth);
        ASSERT_EQ(refresh_display(&state_), 1);
    }

    // The sky centred on ERFA's place of planet `erfa_number` with the field, drawn; the body's
    // globe, which must be drawn, and its centre's pixel.
    const Planet_3d_str* draw_planet(const Date_str& ut, int erfa_number, int index, double field, long* cx, long* cy)
    {
        observe_from(50, 10, ut);
        const erfa_ref::Place at = erfa_ref::planet(erfa_ref::Day_number_jd + state_.gmt_date.day_number, erfa_number);
        draw_at(ut, at.ra, at.dec, field);
        const Planet_3d_str* p = Planet_3d[index];
        EXPECT_TRUE(p->body_flags & Body_visible);
        centre_of(p, cx, cy);
        return p;
    }

    // The distinct pixel values inside a circle round (cx, cy), a flat disc having two or three.
    static size_t colours_within(long cx, long cy, double radius)
    {
        std::set<long> seen;
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                if (std::hypot(double(x - cx), double(y - cy)) < radius)
                    seen.insert(read_pixelX(1, x, y));
        return seen.size();
    }

    static void centre_of(const Planet_3d_str* p, long* x, long* y)
    {
        *x = long(p->screen_x) - p->screen_dx;
        *y = long(p->screen_y) - p->screen_dy;
    }

    // Draws the sky again after `change` and calls `changed` for each pixel that differs.
    template <typename Change, typename Changed>
    void redraw_after(Change change, Changed changed)
    {
        std::vector<long> before(size_t(kWidth) * kHeight);
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                before[size_t(y * kWidth + x)] = read_pixelX(1, x, y);
        change();
        ASSERT_EQ(refresh_display(&state_), 1);
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                if (read_pixelX(1, x, y) != before[size_t(y * kWidth + x)])
                    changed(x, y);
    }
};

TEST_F(GlobePictures, SaturnsRingsPassInFrontOfItsGlobeAndBehindIt)
{
    long cx = 0, cy = 0;
    const Planet_3d_str* p = draw_planet(make_date(2017, 10, 16, 18, 0), 6, Globe_saturn, 0.1, &cx, &cy);
    ASSERT_GT(p->apparent_size, 100);
    ASSERT_LT(p->apparent_size, 300);
    // The same globe with the ring map let go: the pass keeps Saturn's map and does not load
    // the ring map again.
    const long radius = p->apparent_size / 2;
    long near_half = 0, far_half = 0, beyond_limb = 0;
    redraw_after([] { free_textmap(11); },
                 [&](long x, long y) {
                     const double r = std::hypot(double(x - cx), double(y - cy));
                     if (r > radius + 2)
                         ++beyond_limb;
                     else if (r < radius * 0.85)
                         ++(y > cy ? near_half : far_half);
                 });
    EXPECT_GT(beyond_limb, 200) << "the rings beyond the limb";
    EXPECT_GT(near_half, 200) << "the near half of the rings over the globe's southern half";
    EXPECT_LT(far_half, near_half / 50) << "the far half hidden behind the globe";
}

TEST_F(GlobePictures, APlanetsNameStandsBesideItsGlobe)
{
    // Jupiter of 2020 August 1 as a globe some 100 pixels across: its name moves out of the
    // globe to its upper right, where a line joins it to the centre.
    long cx = 0, cy = 0;
    const Planet_3d_str* p = draw_planet(make_date(2020, 8, 1, 21, 36), 5, Globe_jupiter, 0.3, &cx, &cy);
    ASSERT_GT(p->apparent_size, 60);
    const double r = p->apparent_size / 2.0;
    long beside = 0, elsewhere = 0;
    redraw_after([this] { set_flag(state_.flags, flag::labels); },
                 [&](long x, long y) { ++(x > cx + 0.6 * r && y < cy - 0.3 * r ? beside : elsewhere); });
    EXPECT_GT(beside, 30) << "the name at the globe's upper right";
    EXPECT_LT(elsewhere, beside / 10) << "nothing at the point's own label place, under the globe";
}

TEST_F(GlobePictures, TheMoonAtFirstQuarterIsDarkBeyondTheTerminator)
{
    // First quarter: 2024 June 14, 05:18 UT, ERFA's Sun and Moon 90 degrees apart.  The Moon
    // globe is drawn in the view from off the Earth: from halfway to the Moon, looking at it.
    const Date_str ut = make_date(2024, 6, 14, 5, 18);
    observe_from(50, 10, ut);
    const double jd = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
    double mv[3];
    erfa_ref::moon_vector(jd, mv);
    const erfa_ref::Place moon = erfa_ref::place_of(mv), sun = erfa_ref::sun(jd);
    EXPECT_NEAR(erfa_ref::separation(moon, sun.ra, sun.dec), M_PI / 2, deg(2));
    init_orbit_el_lists();
    update_ss_objects(&state_, viewing::on_earth);
    const Orbit_str* earth = find_planet(103);
    ASSERT_NE(earth, nullptr);
    std::int32_t ex = 0, ey = 0, ez = 0;
    convert_hcoords_to_rect(-earth->helio_l, earth->helio_b, std::int32_t(earth->helio_r * 4647781.5), &ex, &ey, &ez);
    const Long_point_str m = state_.moon_xyz_l;
    double r = 0, lambda = 0, beta = 0;
    rect_to_sphere2((double(ex) + m.x) / 2, (double(ey) + m.y) / 2, (double(ez) + m.z) / 2, &r, &lambda, &beta);
    state_.view_mode = viewing::off_earth;
    state_.vp_l = -lambda;
    state_.vp_b = beta;
    state_.vp_r = r / 4647781.5;
    state_.field_of_view = deg(8);
    update_ss_objects(&state_, viewing::off_earth);
    get_oev_lookangle(&state_, state_.moon_helio_lon, state_.moon_helio_lat, state_.moon_helio_dist, &state_.center_ra,
                      &state_.center_dec);
    ASSERT_EQ(refresh_display(&state_), 1);
    const Planet_3d_str* p = Planet_3d[Globe_moon];
    ASSERT_TRUE(p->body_flags & Body_visible);
    ASSERT_GT(p->apparent_size, 150);
    long cx = 0, cy = 0;
    centre_of(p, &cx, &cy);
    // Half the disc lit, half dark: round the centre at 0.6 of the radius the brightest and the
    // darkest directions lie opposite each other.
    constexpr int kDirections = 16;
    double level[kDirections];
    for (int k = 0; k < kDirections; ++k) {
        const double a = 2 * M_PI * k / kDirections, along = 0.6 * p->apparent_size / 2;
        double sum = 0;
        int n = 0;
        for (int u = -3; u <= 3; ++u)
            for (int v = -3; v <= 3; ++v, ++n)
                sum += brightness(std::lround(cx + along * std::cos(a) + u), std::lround(cy + along * std::sin(a) + v));
        level[k] = sum / n;
    }
    const int lit = int(std::max_element(level, level + kDirections) - level);
    const int dark = int(std::min_element(level, level + kDirections) - level);
    EXPECT_GT(level[lit], 40) << "the half toward the Sun shows the lit surface";
    EXPECT_LT(level[dark], 15) << "the night side";
    EXPECT_GT(level[lit], 4 * level[dark]);
    EXPECT_LE(std::abs(std::abs(lit - dark) - kDirections / 2), 2)
        << lit << " and " << dark << ": " << level[lit] << ", " << level[dark];
}

// Saturn at 0.01 and 0.004 degrees, its globe some 1,500 and 3,900 pixels across: the texture
// covers the window (a flat fill and its grid have two or three colours); and with the view moved a
// hundredth of a degree south, the ring map's bands lie across the window.
TEST_F(GlobePictures, AGlobeLargerThanTheWindowKeepsItsTextureAndItsRings)
{
    long cx = 0, cy = 0;
    draw_planet(make_date(2017, 10, 16, 18, 0), 6, Globe_saturn, 0.01, &cx, &cy);
    const struct {
        double field;
        long least_size;
    } cases[] = {{0.01, 1200}, {0.004, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        state_.field_of_view = deg(c.field);
        ASSERT_EQ(refresh_display(&state_), 1);
        ASSERT_GE(Planet_3d[Globe_saturn]->apparent_size, c.least_size);
        EXPECT_GT(colours_within(kWidth / 2, kHeight / 2, 10000), 10u) << "the texture, not a flat fill";
    }
    state_.field_of_view = deg(0.01);
    state_.center_dec -= deg(0.01);
    ASSERT_EQ(refresh_display(&state_), 1);
    ASSERT_TRUE(Planet_3d[Globe_saturn]->body_flags & Body_visible);
    long ring_pixels = 0;
    redraw_after([] { free_textmap(11); }, [&](long, long) { ++ring_pixels; });
    EXPECT_GT(ring_pixels, 10000) << "the textured rings across the window";
}

// A globe drawn where a far larger one stood shows nothing of it: the picture is the one a new
// offscreen gives.
TEST_F(GlobePictures, ASmallerGlobeAfterALargerOneLeavesNothingOfIt)
{
    long cx = 0, cy = 0;
    draw_planet(make_date(2017, 10, 16, 18, 0), 6, Globe_saturn, 0.01, &cx, &cy);
    state_.field_of_view = deg(0.05);
    ASSERT_EQ(refresh_display(&state_), 1);
    ASSERT_TRUE(Planet_3d[Globe_saturn]->body_flags & Body_visible);
    ASSERT_LT(Planet_3d[Globe_saturn]->apparent_size, kWidth / 2);
    long changed = 0;
    redraw_after([] { free_textmap_stuff(0); }, [&](long, long) { ++changed; });
    EXPECT_EQ(changed, 0);
}

// The full Moon of 2024 April 23 from the Earth at a field of 2 degrees: a globe as large as
// ERFA's distance makes the Moon, textured, where the sky shows the Moon.
TEST_F(GlobePictures, TheMoonSeenFromTheEarthIsALifeSizeGlobeWithItsSurfaceMap)
{
    const Date_str ut = make_date(2024, 4, 23, 22, 0);
    observe_from(50, 10, ut);
    const double jd = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
    double mv[3];
    erfa_ref::moon_vector(jd, mv);
    const erfa_ref::Place moon = erfa_ref::place_of(mv);
    draw_at(ut, moon.ra, moon.dec, 2);
    const Planet_3d_str* p = Planet_3d[Globe_moon];
    ASSERT_TRUE(p->body_flags & Body_visible) << "the Moon is a globe seen from the Earth";
    const double distance_km = std::sqrt(mv[0] * mv[0] + mv[1] * mv[1] + mv[2] * mv[2]) * 149597870.7;
    const double diameter = 2 * 1738 / distance_km / state_.fov_tan2 * kWidth;
    // Its radius is a whole number of 20-mile units, 53 for the Moon's 54.0: 2 % short.
    EXPECT_NEAR(p->apparent_size, diameter, 0.03 * diameter) << "life size";
    long cx = 0, cy = 0;
    centre_of(p, &cx, &cy);
    std::int32_t sx = 0, sy = 0;
    get_screen_coords(&state_, state_.moon_ra, state_.moon_dec, &sx, &sy);
    EXPECT_EQ(cx, sx);
    EXPECT_EQ(cy, sy);
    EXPECT_GT(colours_within(cx, cy, 0.4 * diameter), 5u) << "the surface map, not a plain disc";
}

}  // namespace
