// The grids and reference lines on a headless 600 x 400 sky window: the celestial equator level
// through the centre with its ticks 5 degrees apart, the declination circles where ERFA puts
// them, the chords at the pole, the spacing of the circles, the horizon level at the centre's
// height with its marks a grid step apart, the alt-az grid leaving its 0-degree circle to the
// RA/Dec grid, the whole ecliptic and its month names around 0h, and the smallest fields.
#include "SkyFixture.h"

#include "Astronomy/Projection.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "SkyDisplay/GridLines.h"

#include <erfa.h>

#include <cstdlib>

namespace {

class GridLines : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        clear_flag(state_.flags, flag::stars);
    }

    static bool colour_within(long x, long y, long half, long colour)
    {
        for (auto [u, v] : lit_near(x, y, half))
            if (pixel(u, v) == colour)
                return true;
        return false;
    }

    static bool any_lit()
    {
        for (long v = 0; v < kHeight; ++v)
            for (long u = 0; u < kWidth; ++u)
                if (pixel(u, v) != 0)
                    return true;
        return false;
    }

    static long preference_index(int k) { return GetNearestPaletteIndex(&gThePreferences.colors[size_t(k)]); }

    // A redraw with the layer on.  Without the landscape the horizon goes straight onto the
    // window after the back buffer is copied: it is drawn into the back buffer here.
    void draw_only(Flag_bit layer)
    {
        set_flag(state_.flags, layer);
        ASSERT_EQ(refresh_display(&state_), 1);
        if (layer.word == flag::horizon_line.word && layer.mask == flag::horizon_line.mask)
            draw_horizon_line(&state_, 2);
    }

    // The horizon frame at 45 degrees north, looking at azimuth az (radians) from altitude alt.
    void look_from_horizon(double alt, double az)
    {
        state_.frame_mode = sky_frame::horizon;
        state_.latitude = deg(45);
        state_.gmt_date.lst = 2.0;
        state_.center_alt = alt;
        state_.center_az = az;
        set_turbo_vars(&state_, &state_.turbo);
    }
};

TEST_F(GridLines, TheEquatorIsLevelThroughTheCentreWithTicksEvery5Degrees)
{
    draw_only(flag::equator_line);
    const long red = preference_index(34);
    for (long x = 10; x < kWidth - 10; x += 7)
        EXPECT_EQ(pixel(x, 200), red) << x;
    for (int k = -5; k <= 5; ++k) {
        double x = 0, y = 0;
        expected_pixel(deg(5 * k), 0, &x, &y);
        EXPECT_TRUE(colour_within(std::lround(x), 198, 1, red)) << "tick at " << 5 * k;
        double mid_x = 0;
        expected_pixel(deg(5 * k + 2.5), 0, &mid_x, &y);
        EXPECT_EQ(pixel(std::lround(mid_x), 198), 0) << "no tick at " << 5 * k + 2.5;
    }
}

TEST_F(GridLines, DeclinationCirclesLieOnTheirDeclination)
{
    state_.center_dec = deg(45);
    state_.field_of_view = deg(30);
    draw_only(flag::sky_grid);
    const long grey = preference_index(33);
    // Points of the circles between the meridian lines, which are 15 degrees apart.
    for (const auto& [ra_deg, dec_deg] : {std::pair{5.0, 50.0}, {-5.0, 40.0}, {10.0, 40.0}, {-10.0, 50.0}}) {
        double x = 0, y = 0;
        expected_pixel(deg(ra_deg), deg(dec_deg), &x, &y);
        EXPECT_TRUE(colour_within(std::lround(x), std::lround(y), 1, grey)) << ra_deg << ", " << dec_deg;
    }
}

TEST_F(GridLines, TheCirclesAreSpacedByTheFieldAndBeginFarthestFromTheEquator)
{
    struct {
        double field_deg, dec_deg;
        long first, spacing;
    } cases[] = {
        {45, 0, -15, 15}, {44, 0, -20, 10}, {60, 80, 75, -15}, {40, -70, -80, 10}, {30, 20, 40, -10},
    };
    for (const auto& c : cases) {
        state_.field_of_view = deg(c.field_deg);
        state_.center_dec = deg(c.dec_deg);
        Sky_grid_arrays g{};
        compute_arrays(&state_, &g);
        ASSERT_GE(g.n_phi, 2) << c.field_deg << ", " << c.dec_deg;
        EXPECT_EQ(g.dec_deg[0], c.first) << c.field_deg << ", " << c.dec_deg;
        EXPECT_EQ(g.dec_deg[1] - g.dec_deg[0], c.spacing) << c.field_deg << ", " << c.dec_deg;
        EXPECT_EQ(g.n_theta, 73);
        // Every circle's height is the sphere's radius times the sine of its declination.
        for (long i = 0; i < g.n_phi; ++i) {
            EXPECT_NEAR(g.z_phi[i], Sphere_radius * std::sin(deg(double(g.dec_deg[i]))), 2) << g.dec_deg[i];
            EXPECT_NEAR(g.sin_phi[i], std::cos(deg(double(g.dec_deg[i]))), 0.001) << g.dec_deg[i];
        }
    }
}

TEST_F(GridLines, TheChordsOfTheFirstCircleCrossAtThePole)
{
    state_.center_dec = deg(75);
    draw_only(flag::sky_grid);
    double x = 0, y = 0;
    expected_pixel(0, deg(90), &x, &y);
    // They meet on the polar axis at the circle's height, a few pixels short of the pole.
    EXPECT_FALSE(lit_near(std::lround(x), std::lround(y), 3).empty());
    // Inside the first circle, at 80 degrees, only the chords are drawn.
    double ring_x = 0, ring_y = 0;
    expected_pixel(deg(45), deg(88), &ring_x, &ring_y);
    EXPECT_TRUE(lit_near(std::lround(ring_x), std::lround(ring_y), 1).empty());
}

TEST_F(GridLines, TheHorizonIsLevelAtTheCentreWithMarksOneGridStepApart)
{
    struct {
        double field_deg;
        double step_deg;
    } cases[] = {{66, 10}, {65, 5}, {25, 2}};
    for (const auto& c : cases) {
        look_from_horizon(0, M_PI);
        state_.field_of_view = deg(c.field_deg);
        draw_only(flag::horizon_line);
        const long line = GetNearestPaletteIndex(ResolveSysColor(70));
        // One whole row at the centre's height (the integer projection may put it 2 pixels off).
        long row = -1;
        for (long y = 198; y <= 202 && row < 0; ++y) {
            long lit = 0;
            for (long x = 0; x < kWidth; ++x)
                lit += pixel(x, y) == line;
            if (lit == kWidth)
                row = y;
        }
        ASSERT_GE(row, 0) << c.field_deg;
        const double step_px = Sphere_radius * std::sin(deg(c.step_deg)) / units_per_pixel();
        for (double k : {-1.0, 1.0}) {
            EXPECT_TRUE(colour_within(std::lround(300 + k * step_px), row - 2, 2, line)) << c.field_deg;
            EXPECT_EQ(pixel(std::lround(300 + k * step_px / 2), row - 2), 0) << c.field_deg;
        }
        clear_flag(state_.flags, flag::horizon_line);
    }
}

TEST_F(GridLines, WithTheLandscapeTheHorizonRises5Degrees)
{
    look_from_horizon(0, M_PI);
    ASSERT_EQ(refresh_display(&state_), 1);
    set_flag(state_.flags, flag::landscape);
    draw_horizon_line(&state_, 2);
    const double y = 200 - Sphere_radius * std::sin(deg(5)) / units_per_pixel();
    const long line = GetNearestPaletteIndex(ResolveSysColor(70));
    for (long x : {40L, 300L, 560L})
        EXPECT_TRUE(colour_within(x, std::lround(y), 1, line)) << x;
    EXPECT_NE(pixel(300, 200), line);
}

TEST_F(GridLines, TheAltAzGridLeavesItsHorizonCircleToTheRaDecGrid)
{
    look_from_horizon(deg(15), M_PI);
    ASSERT_EQ(refresh_display(&state_), 1);
    // A point of the 0-degree circle between two azimuth lines of the 5-degree step.
    std::int32_t x = 0, y = 0;
    ASSERT_EQ(hor_to_screen(&state_, 0, M_PI + deg(2.5), &x, &y), 1);
    const long red = preference_index(85);
    for (bool sky_grid : {false, true}) {
        RGBColor black{0, 0, 0};
        clear_windowX(2, &black, nullptr);
        if (sky_grid)
            set_flag(state_.flags, flag::sky_grid);
        draw_local_grid(&state_, 2);
        EXPECT_EQ(colour_within(x, y, 1, red), !sky_grid) << sky_grid;
    }
}

TEST_F(GridLines, TheWholeEclipticIsDrawnWithTheMonthNamesAround0h)
{
    char march[] = "march", april[] = "april";
    char* names[2] = {Months[2].name, Months[3].name};
    Months[2].name = march;
    Months[3].name = april;
    state_.field_of_view = deg(100);
    draw_only(flag::ecliptic_line);
    Months[2].name = names[0];
    Months[3].name = names[1];

    const long yellow = preference_index(36);
    const long month = GetNearestPaletteIndex(ResolveSysColor(68));
    for (int m : {2, 3}) {
        double lambda = Months[m].sun_longitude_100 / 100.0;
        double ra = 0, dec = 0;
        convert_lambda_to_ra_dec(deg(lambda), &ra, &dec);
        double x = 0, y = 0;
        expected_pixel(ra, dec, &x, &y);
        EXPECT_TRUE(colour_within(std::lround(x), std::lround(y), 2, yellow)) << m;
        bool named = false;
        for (auto [u, v] : lit_near(std::lround(x) + 12, std::lround(y) + 6, 12))
            named = named || pixel(u, v) == month;
        EXPECT_TRUE(named) << "month " << m << " at longitude " << lambda;
    }
}

TEST_F(GridLines, EveryPointOfTheEquatorAndTheEclipticInTheWindowIsDrawn)
{
    // Views whose window reaches longitudes far from the centre's RA: an equatorial view near
    // the pole, and horizon views turned by the tilt of the local vertical.
    struct {
        const char* view;
        bool horizon;
        double latitude_deg, a_deg, b_deg;  // RA and Dec, or altitude and azimuth
    } views[] = {
        {"RA 0h, Dec 75", false, 0, 0, 75},
        {"altitude 20 toward the south-west at latitude 50", true, 50, 20, 225},
        {"altitude 85 toward the south-west at latitude 30", true, 30, 85, 225},
    };
    struct {
        Flag_bit layer;
        int colour;
        bool ecliptic;
    } lines[] = {{flag::equator_line, 34, false}, {flag::ecliptic_line, 36, true}};
    for (const auto& v : views) {
        for (const auto& line : lines) {
            state_.flags = Flag_str{};
            set_flag(state_.flags, flag::copy_to_front);
            if (v.horizon) {
                look_from_horizon(deg(v.a_deg), deg(v.b_deg));
                state_.latitude = deg(v.latitude_deg);
            } else {
                state_.frame_mode = sky_frame::equatorial;
                state_.center_ra = deg(v.a_deg);
                state_.center_dec = deg(v.b_deg);
            }
            state_.field_of_view = deg(120);
            draw_only(line.layer);
            int inside = 0;
            for (int l = 0; l < 360; l += 2) {
                double ra = deg(l), dec = 0;
                if (line.ecliptic)
                    convert_lambda_to_ra_dec(deg(l), &ra, &dec);
                std::int32_t x = 0, y = 0;
                if (!get_screen_coords(&state_, ra, dec, &x, &y) || x < 5 || x > kWidth - 5 || y < 5 || y > kHeight - 5)
                    continue;
                ++inside;
                EXPECT_TRUE(colour_within(x, y, 2, preference_index(line.colour)))
                    << v.view << (line.ecliptic ? " ecliptic" : " equator") << " at " << l << " pixel " << x << ","
                    << y;
            }
            EXPECT_GT(inside, 3) << v.view;
        }
    }
}

TEST_F(GridLines, TooNarrowAFieldShowsNoLine)
{
    struct {
        Flag_bit layer;
        double nothing_deg, something_deg;
        bool horizon;
    } cases[] = {
        {flag::sky_grid, 2.9, 3.1, false},     {flag::local_grid, 2.9, 3.1, true},
        {flag::equator_line, 0.4, 0.6, false}, {flag::ecliptic_line, 0.4, 0.6, false},
        {flag::horizon_line, 0.4, 0.6, true},  {flag::altitude_lines, 0.4, 0.6, true},
    };
    for (const auto& c : cases) {
        state_.flags = Flag_str{};
        set_flag(state_.flags, flag::copy_to_front);
        if (c.horizon)
            look_from_horizon(0, M_PI);
        else
            state_.frame_mode = sky_frame::equatorial, state_.center_ra = 0, state_.center_dec = 0;
        for (double field : {c.nothing_deg, c.something_deg}) {
            state_.field_of_view = deg(field);
            draw_only(c.layer);
            EXPECT_EQ(any_lit(), field == c.something_deg)
                << field << " degrees, flag word " << c.layer.word << " mask " << c.layer.mask;
        }
    }
}

}  // namespace
