// The marks on a headless 600 x 400 sky window: the reticle's rings at the sizes their labels
// give, the reticle at the view's centre until a click places it, the crosshair at the centre, one star flashing per twinkle step and none that the
// landscape hides or that would leave the magnitude codes, the proper-motion vector of a star
// moving in declination only, and a window's hot spots up to their limit.
#include "SkyFixture.h"

#include "SkyDisplay/SkyMarks.h"
#include "Toolbox/Events.h"

#include <cstdlib>

namespace {

class SkyMarks : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        clear_flag(state_.flags, flag::stars);
        ASSERT_EQ(refresh_display(&state_), 1);
        clear_front();
    }

    static void clear_front()
    {
        RGBColor black{0, 0, 0};
        clear_windowX(1, &black, nullptr);
    }
    static long front_pixel(long x, long y) { return read_pixelX(1, x, y); }
    static long preference_index(int k) { return GetNearestPaletteIndex(&gThePreferences.colors[size_t(k)]); }

    // The pixels of window 1 in the palette colour, within rows top to bottom.
    static std::vector<std::pair<long, long>> front_pixels_of(long colour, long top = 0, long bottom = kHeight - 1)
    {
        std::vector<std::pair<long, long>> found;
        for (long y = top; y <= bottom; ++y)
            for (long x = 0; x < kWidth; ++x)
                if (front_pixel(x, y) == colour)
                    found.emplace_back(x, y);
        return found;
    }

    static bool colour_near(long x, long y, long colour, long reach = 1)
    {
        for (long dy = -reach; dy <= reach; ++dy)
            for (long dx = -reach; dx <= reach; ++dx)
                if (front_pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }
};

TEST_F(SkyMarks, TheReticleGoesUnderThePointerWithRingsThatFollowTheField)
{
    // The pointer at (300, 150) of the sky window, whose content lies at (100, 100).
    std::string message;
    ASSERT_TRUE(ToolboxFeedScript("move 400 250\nwait 1", &message)) << message;
    UInt32 end = 0;
    Delay(3, &end);
    struct {
        double field_deg;
        double rings_deg[4];
    } cases[] = {
        {0.5, {0.05, 0.1, 0.15, 0.2}}, {1, {0.05, 0.1, 0.15, 0.2}}, {6, {0.5, 1, 1.5, 2}}, {70, {5, 10, 15, 20}}};
    const long ring = preference_index(75);
    for (const auto& c : cases) {
        state_.field_of_view = deg(c.field_deg);
        ASSERT_EQ(refresh_display(&state_), 1);
        clear_front();
        process_reticle(&state_, 1, 1);
        // The reticle's centre lies 0.047 degree below the pointer's tip, at the pointer's hot spot;
        // the way from the pixel to the sky and back keeps it within 4 pixels there.
        const double cy = 150 + 0.0008203047484814645 * kWidth / state_.field_of_view;
        // Each ring seen up and to the right of the centre, clear of its labels.
        const auto on_diagonal = [&](double angle) {
            const double r = kWidth * angle / c.field_deg * M_SQRT1_2;
            return std::pair{std::lround(300 + r), std::lround(cy - r)};
        };
        for (double angle : c.rings_deg) {
            const auto [x, y] = on_diagonal(angle);
            EXPECT_TRUE(colour_near(x, y, ring, 4)) << c.field_deg << " degrees, ring of " << angle;
        }
        const auto [x, y] = on_diagonal(1.5 * c.rings_deg[0]);
        EXPECT_FALSE(colour_near(x, y, ring, 4)) << "no ring between the first two";
    }
}

// Switched on, the reticle is drawn at the view's centre by the front stage and stays there as
// the view moves, until a click places it on a point of the sky, which it then keeps.
TEST_F(SkyMarks, TheReticleStandsAtTheViewsCentreUntilAClickPlacesIt)
{
    const long ring = preference_index(75);
    centre_reticle();
    set_flag(state_.flags, flag::reticle);
    state_.field_of_view = deg(30);
    const auto ticks_at = [&](long x, long y) {
        return colour_near(x - 4, y, ring, 0) && colour_near(x + 4, y, ring, 0) && colour_near(x, y - 4, ring, 0) &&
               colour_near(x, y + 4, ring, 0);
    };
    for (double ra : {1.0, 2.5}) {
        state_.center_ra = ra;
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_TRUE(ticks_at(kWidth / 2, kHeight / 2)) << "at the centre of the view at " << ra;
    }
    std::string message;
    ASSERT_TRUE(ToolboxFeedScript("move 250 200\nwait 1", &message)) << message;  // (150, 100) in the window
    UInt32 end = 0;
    Delay(3, &end);
    clear_front();
    process_reticle(&state_, 1, 1);
    EXPECT_TRUE(ticks_at(150, 100) || ticks_at(150, 101)) << "under the pointer";
    state_.center_ra = 2.6;
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_FALSE(ticks_at(kWidth / 2, kHeight / 2)) << "placed, it keeps its point of the sky";
    centre_reticle();
    clear_flag(state_.flags, flag::reticle);
}

TEST_F(SkyMarks, TheCrosshairCentresOnTheWindow)
{
    draw_crosshair(1, 67);
    const long circle = preference_index(35);
    for (auto [dx, dy] : {std::pair{8, -8}, {-8, -8}, {8, 8}, {-8, 8}})
        EXPECT_TRUE(colour_near(300 + dx, 200 + dy, circle)) << dx << "," << dy;
    for (auto [x, y] : {std::pair{286, 200}, {297, 200}, {300, 186}, {300, 203}})
        EXPECT_NE(front_pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(front_pixel(300, 200), 0);
    EXPECT_EQ(front_pixel(285, 200), 0);
}

TEST_F(SkyMarks, OneStarFlashesAtEachTwinkle)
{
    // 120 stars in three pick blocks, 4 pixels apart.
    P_I_buff* second = alloc_pi_buffer();
    P_I_buff* third = alloc_pi_buffer();
    state_.star_buff_head->next = second;
    second->next = third;
    P_I_buff* blocks[3] = {state_.star_buff_head, second, third};
    for (long k = 0; k < 120; ++k)
        blocks[k / kPickRecords]->stars[k % kPickRecords] =
            P_I_star{std::int16_t(20 + 4 * (k % 100)), std::int16_t(100 + 40 * (k / 100)), 44, std::uint32_t(k + 1)};
    state_.stars_buffered = 120;
    std::srand(7);
    for (int step = 0; step < 30; ++step) {
        clear_front();
        twinkle_stars(&state_);
        const auto flashed = front_pixels_of(15, 99, 142);
        ASSERT_EQ(flashed.size(), 2u) << "step " << step;  // a point is two pixels high
        EXPECT_EQ(flashed[0].first % 4, 0);
    }
    state_.star_buff_head->next = nullptr;
    free_starbuffs(second);
}

TEST_F(SkyMarks, AStarTwinklesOnlyWithinTheCodesAndNotBehindTheLandscape)
{
    const P_I_star bright{300, 200, 62, 1}, faint{310, 200, 30, 2};
    struct {
        const P_I_star* star;
        double r;
        bool flashes;
    } cases[] = {{&bright, 0.7, false}, {&bright, 0.2, true}, {&faint, 0.2, false}, {&faint, 0.9, true}};
    for (const auto& c : cases) {
        clear_front();
        flash_star(&state_, c.star, c.r);
        EXPECT_EQ(front_pixel(c.star->x, c.star->y) == 15, c.flashes) << int(c.star->code) << " at " << c.r;
    }
    set_flag(state_.flags, flag::landscape);
    draw_pointX(2, 320, 200, 73, 8);
    clear_front();
    const P_I_star hidden{320, 200, 44, 3};
    flash_star(&state_, &hidden, 0.9);
    EXPECT_NE(front_pixel(320, 200), 15);
}

TEST_F(SkyMarks, AStarMovingInDeclinationOnlyGetsItsVector)
{
    state_.field_of_view = deg(10);
    ASSERT_EQ(refresh_display(&state_), 1);
    const P_I_star star{300, 200, 44, 1};
    // 1e-5 degree a year: 0.25 degree in 25,000 years, 15 pixels at 60 to the degree.
    struct {
        std::int32_t pm_ra, pm_dec;
        bool drawn;
    } cases[] = {{0, 1000, true}, {-1000, 0, true}, {1000, 1000, true}, {0, 0, false}};
    for (const auto& c : cases) {
        clear_front();
        draw_pm_vector(&state_, 1, &star, 0, 0, c.pm_ra, c.pm_dec);
        EXPECT_EQ(front_pixels_of(11, 180, 220).size() > 10, c.drawn) << c.pm_ra << ", " << c.pm_dec;
    }
    clear_front();
    draw_pm_vector(&state_, 1, &star, 0, 0, 0, 1000);
    EXPECT_TRUE(colour_near(300, 185, 67)) << "the end point of the motion ahead";
    EXPECT_FALSE(colour_near(300, 215, 67));
    EXPECT_TRUE(colour_near(300, 210, 11));
}

TEST_F(SkyMarks, AWindowHoldsAtMost101HotSpots)
{
    for (long k = 1; k <= Max_hotspots; ++k)
        ASSERT_EQ(create_hotspot(1, k, 10, 10 * k, 50, 8, k == 1 ? "first" : nullptr), 1) << k;
    EXPECT_EQ(create_hotspot(1, 102, 10, 0, 50, 8, nullptr), 0);
    const Hotspot_str* head = records_[1].hotspots;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->kind, 0);
    const Hotspot_str* first = head->next;
    EXPECT_EQ(first->kind, 2);
    EXPECT_EQ(first->id, 1);
    EXPECT_STREQ(first->label, "first");
    EXPECT_EQ(first->rect.top, 10);
    EXPECT_EQ(first->rect.left, 10);
    EXPECT_EQ(first->rect.bottom, 18);
    EXPECT_EQ(first->rect.right, 60);
    free_hotspots(1);
    EXPECT_EQ(records_[1].hotspots, nullptr);
    EXPECT_EQ(create_hotspot(1, 1, 0, 0, 1, 1, nullptr), 1);
    free_hotspots(1);
}

}  // namespace
