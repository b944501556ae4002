// The all-sky chart from the program's dialog beside the headless sky window: the whole-sky
// mapping's fixed points, a click on a star's glyph turns the sky view to that star within a
// chart pixel, presses off the chart change nothing, the chart leaves the catalogue's star
// records and the sky view's picture as they were, layers come and go, and the view outline
// crossing the 12 h edge shows on both sides.
#include "WholeSkyWindows.h"

#include "SkyDisplay/AllSkyChart.h"
#include "SkyDisplay/ViewGeometry.h"

#include <cstring>

namespace {

constexpr double kChartPixelDeg = 0.5;  // 720 x 360 pixels for 360 x 180 degrees

class AllSkyChart : public WholeSkyWindows {
protected:
    void SetUp() override
    {
        WholeSkyWindows::SetUp();
        saved_ = {Chart_ic_stars, Chart_grid, Chart_cnames, Chart_coutlines, Chart_mess, Chart_ngc};
        Chart_grid = 0;
        state_.sun_ra = state_.moon_ra = deg(90);  // the Sun and the Moon out of the way, low in the south
        state_.sun_dec = state_.moon_dec = deg(-85);
    }
    void TearDown() override
    {
        Chart_ic_stars = saved_[0], Chart_grid = saved_[1], Chart_cnames = saved_[2];
        Chart_coutlines = saved_[3], Chart_mess = saved_[4], Chart_ngc = saved_[5];
        WholeSkyWindows::TearDown();
    }
    static std::set<std::pair<long, long>> chart_pixels() { return lit(win::chart, Crect, 0); }

    // The centre of the pixels the star adds to the chart.
    std::pair<long, long> glyph_of(const Ic_star_str& star)
    {
        use_stars({});
        refresh_chart(State, win::chart);
        const auto without = chart_pixels();
        use_stars({star});
        refresh_chart(State, win::chart);
        long sx = 0, sy = 0, n = 0;
        for (const auto& [x, y] : chart_pixels())
            if (!without.count({x, y}))
                sx += x, sy += y, ++n;
        EXPECT_GT(n, 0);
        return {n ? std::lround(double(sx) / double(n)) : 0, n ? std::lround(double(sy) / double(n)) : 0};
    }

    std::array<std::int16_t, 6> saved_{};
};

// Degrees between two right ascensions, the short way round.
double ra_gap_deg(double a, double b)
{
    double gap = std::fabs(std::remainder(a - b, 2 * M_PI)) * 180 / M_PI;
    return gap;
}

}  // namespace

TEST_F(AllSkyChart, TheMappingPutsZeroHoursInTheMiddleAndTwelveAtBothEdges)
{
    const Rect r{10, 100, 370, 820};
    struct Case {
        double ra_deg, dec_deg;
        long mode, x, y;
    } const cases[] = {
        {0, 0, 1, 460, 190},   {90, 45, 1, 280, 100},     {270, -45, 1, 640, 280},
        {180, 90, 1, 100, 10}, {179.9, -90, 1, 100, 370}, {90, 0, 2, 640, 190},
    };
    for (const Case& c : cases) {
        long x = 0, y = 0;
        coords_to_xy(deg(c.ra_deg), deg(c.dec_deg), &r, &x, &y, c.mode);
        EXPECT_EQ(x, c.x) << c.ra_deg << " " << c.dec_deg << " mode " << c.mode;
        EXPECT_EQ(y, c.y) << c.ra_deg << " " << c.dec_deg << " mode " << c.mode;
    }
    float lon = 0, lat = 0;
    xy_to_coords(r.left, r.top, &r, &lon, &lat, 1);
    EXPECT_NEAR(lon, deg(540), 1e-5) << "the left edge is 540 degrees, the 12 h direction";
    EXPECT_NEAR(lat, deg(90), 1e-5);
    xy_to_coords(460, 190, &r, &lon, &lat, 1);
    EXPECT_NEAR(lon, 0, 1e-6);
    EXPECT_NEAR(lat, 0, 1e-6);
}

TEST_F(AllSkyChart, AClickOnAStarTurnsTheSkyViewToItWithinAChartPixel)
{
    open(win::chart);
    const struct {
        double ra, dec;
    } stars[] = {{68.98, 16.51}, {3.2, -41.7}, {179.4, 62.3}, {201.3, -77.8}, {302.8, 4.9}};
    for (const auto& s : stars) {
        const Ic_star_str star = sky_star(deg(s.ra), deg(s.dec), 40, kFirstStarId);
        const auto [x, y] = glyph_of(star);
        chart_click(State, x, y);
        double ra = 0, dec = 0;  // the star's own place, as the catalogue stores it
        rect_to_sphere(star.x, star.y, star.z, &ra, &dec);
        EXPECT_LE(ra_gap_deg(state_.center_ra, ra), kChartPixelDeg) << s.ra << " " << s.dec;
        EXPECT_LE(std::fabs(state_.center_dec - dec) * 180 / M_PI, kChartPixelDeg) << s.ra << " " << s.dec;
        EXPECT_NEAR(state_.field_of_view, deg(60), 1e-12) << "the field is kept";
    }
}

TEST_F(AllSkyChart, PressesOffTheChartChangeNothing)
{
    open(win::chart);
    state_.center_ra = deg(30);
    state_.center_dec = deg(10);
    // Above the chart (taken by a test against the chart's height alone), below it, and in the
    // column of check boxes left of it.
    const std::pair<long, long> presses[] = {{460, Crect.top - 5}, {460, Crect.bottom + 3}, {50, 190}};
    for (const auto& [x, y] : presses) {
        chart_click(State, x, y);
        EXPECT_DOUBLE_EQ(state_.center_ra, deg(30)) << x << ", " << y;
        EXPECT_DOUBLE_EQ(state_.center_dec, deg(10)) << x << ", " << y;
    }
    chart_click(State, 460, Crect.bottom - 2);
    EXPECT_LT(state_.center_dec, deg(-89)) << "the chart's lowest rows are the south pole's";
}

TEST_F(AllSkyChart, TheChartLeavesTheStarRecordsAndTheSkyViewAsTheyWere)
{
    std::vector<Ic_star_str> stars;
    for (int k = 0; k < 40; ++k)
        stars.push_back(sky_star(deg(k * 9.0), deg(-60 + k * 3.0), std::uint8_t(30 + k % 12), kFirstStarId + k));
    for (Ic_star_str& star : stars)
        star.aux = star.screen_y = std::int16_t(star.id % 1000);  // what the file and the panorama put there
    use_stars(stars);
    Bright_stars[0] = sky_star(deg(5), deg(5), 30, kFirstStarId + 99);
    const Ic_star_str bright = Bright_stars[0];
    refresh_display(State);
    std::vector<long> sky;
    for (long y = 0; y < kHeight; ++y)
        for (long x = 0; x < kWidth; ++x)
            sky.push_back(pixel(x, y));
    const std::array<std::vector<Ic_star_str>, kStarCells> records = cell_stars_;

    open(win::chart);
    set_chart_layer(State, kChartStars, 0);
    set_chart_layer(State, kChartStars, 1);
    refresh_display(State);

    for (int c = 0; c < kStarCells; ++c) {
        const auto &kept = records[size_t(c)], &now = cell_stars_[size_t(c)];
        ASSERT_EQ(kept.size(), now.size());
        if (!kept.empty()) {
            ASSERT_EQ(std::memcmp(kept.data(), now.data(), kept.size() * sizeof(Ic_star_str)), 0) << "cell " << c;
        }
    }
    EXPECT_EQ(std::memcmp(&bright, &Bright_stars[0], sizeof bright), 0);
    long changed = 0;
    for (long y = 0, i = 0; y < kHeight; ++y)
        for (long x = 0; x < kWidth; ++x, ++i)
            changed += pixel(x, y) != sky[size_t(i)];
    EXPECT_EQ(changed, 0);
}

TEST_F(AllSkyChart, ALayerTurnedOnIsAddedAndOneTurnedOffLeavesTheChart)
{
    use_stars({sky_star(deg(100), deg(30), 34, kFirstStarId)});
    open(win::chart);
    long grid_x = 0, grid_y = 0;
    coords_to_xy(deg(150), deg(-20), &Crect, &grid_x, &grid_y, 1);  // on the 10 h and -20 degree lines
    const long star_pixels = long(chart_pixels().size());
    EXPECT_EQ(read_pixelX(win::chart, grid_x, grid_y + 40), 0);
    set_chart_layer(State, kChartGrid, 1);
    EXPECT_NE(read_pixelX(win::chart, grid_x, grid_y + 40), 0) << "the grid is drawn over the chart";
    EXPECT_GT(long(chart_pixels().size()), star_pixels);
    set_chart_layer(State, kChartGrid, 0);
    EXPECT_EQ(long(chart_pixels().size()), star_pixels) << "the whole chart is drawn again without it";
    set_chart_layer(State, kChartStars, 0);
    EXPECT_LT(long(chart_pixels().size()), star_pixels);
}

TEST_F(AllSkyChart, AViewOutlineAcrossTheTwelveHourEdgeShowsOnBothSides)
{
    Chart_ic_stars = 0;
    state_.center_ra = deg(178);
    state_.center_dec = deg(10);
    refresh_display(State);
    open(win::chart);
    const auto points = chart_pixels();
    const long w = Crect.right - Crect.left;
    long left = 0, right = 0;
    for (const auto& [x, y] : points) {
        left += x < Crect.left + w / 8;
        right += x > Crect.right - w / 8;
    }
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    chart_click(State, Crect.left + w / 2, Crect.top + 100);  // the outline moves to 0 h
    left = right = 0;
    for (const auto& [x, y] : chart_pixels()) {
        left += x < Crect.left + w / 8;
        right += x > Crect.right - w / 8;
    }
    EXPECT_EQ(left + right, 0) << "the old outline is removed";
}
