// The solar-system bodies on a headless 600 x 400 sky window: with the real planet data Jupiter,
// Saturn and the Moon of 2020 August 1 drawn where ERFA puts them, with their names; a comet's
// tail pointing away from the Sun and none far from perihelion; a planet below the landscape
// hidden; trails at the bodies' earlier places; the off-Earth Moon dot kept off the Earth; and
// the show switch of one body leaving the others' as they were.
#include "SkyFixture.h"

#include "Astronomy/DateFixture.h"
#include "Astronomy/ErfaReference.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Planets.h"
#include "Astronomy/SolarSystem.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

long front_pixel(long x, long y)
{
    return read_pixelX(1, x, y);
}

long preference_index(int k)
{
    return GetNearestPaletteIndex(&gThePreferences.colors[size_t(k)]);
}

// The pixels of the colour in the box from (left, top) to (right, bottom) of the window.
long count_colour(long window, long left, long top, long right, long bottom, long colour)
{
    long n = 0;
    for (long y = top; y <= bottom; ++y)
        for (long x = left; x <= right; ++x)
            n += read_pixelX(window, x, y) == colour;
    return n;
}

// The bodies of the test with the engine's error against ERFA (arcminutes): its planets
// follow the full theory to about 1.5' (ERFA's own planets are good to about 1.4' for Jupiter
// and Saturn), its Moon to 2.7'.
struct Body {
    const char* name;
    int id;  // 0 the Moon
    double theory_arcmin;
    int colour;
};
constexpr Body kBodies[] = {{"Jupiter", 105, 1.5, 9}, {"Saturn", 106, 1.5, 10}, {"Moon", 0, 2.7, 1}};

// The planets of the data folders, the place and the date of the test, and a 30-degree view
// holding Jupiter, Saturn and the Moon.
class RealSolarSystem : public SkyWindow {
protected:
    void SetUp() override
    {
        const fs::path root(VANTREL_BINARY_DIR);
        if (!fs::exists(root / "data2/pltorbel/plt_orbs.dat"))
            GTEST_SKIP() << "no data folders in " << root << " (run ./build.sh test)";
        SkyWindow::SetUp();
        use_data_folders();
        // 2020 August 1, 21:36 UT, from 50 degrees north and 10 degrees east.
        observe_from(50, 10, make_date(2020, 8, 1, 21, 36));
        init_orbit_el_lists();
        ASSERT_NE(find_planet(105), nullptr);
        state_.center_ra = deg(298.4);
        state_.center_dec = deg(-22);
        state_.field_of_view = deg(30);
        clear_flag(state_.flags, flag::stars);
        for (Flag_bit bit : {flag::planets, flag::labels, flag::moon_image, flag::sun_image})
            set_flag(state_.flags, bit);
        jd_ = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
        update_ss_objects(&state_, viewing::on_earth);
    }

    void TearDown() override
    {
        free_data_lists();
        SkyWindow::TearDown();
    }

    erfa_ref::Place reference_place(const Body& b) const
    {
        return b.id ? erfa_ref::planet(jd_, b.id - 100) : erfa_ref::topocentric_moon(jd_, deg(50), deg(10), 0);
    }

    // Where the last redraw drew the body: a planet's screen place, the Moon's centre.
    static void screen_place(const Body& b, long* x, long* y)
    {
        *x = Misc[3];
        *y = Misc[4];
        if (b.id) {
            const Orbit_str* body = find_planet(b.id);
            *x = body->screen_x;
            *y = body->screen_y;
        }
    }

    double jd_ = 0;
};

TEST_F(RealSolarSystem, JupiterSaturnAndTheMoonAreDrawnWhereErfaPutsThemWithTheirNames)
{
    ASSERT_EQ(refresh_display(&state_), 1);
    // A 30-degree field (20 pixels to the degree) is drawn by the integer projection, whose
    // 8-bit rotations put a direction up to a quarter of a degree off: 5 pixels here.
    constexpr double projection_px = 5;
    for (const Body& b : kBodies) {
        const erfa_ref::Place ref = reference_place(b);
        double ex = 0, ey = 0;
        expected_pixel(ref.ra, ref.dec, &ex, &ey);
        long x = 0, y = 0;
        screen_place(b, &x, &y);
        const double tolerance = projection_px + b.theory_arcmin / 3;
        EXPECT_NEAR(x, ex, tolerance) << b.name;
        EXPECT_NEAR(y, ey, tolerance) << b.name;
        EXPECT_EQ(front_pixel(x, y), preference_index(b.colour)) << b.name;
        if (b.id) {
            EXPECT_GT(count_colour(1, x + 4, y - 6, x + 60, y + 6, preference_index(b.colour)), 10)
                << b.name << "'s name";
        }
    }
    clear_flag(state_.flags, flag::labels);
    ASSERT_EQ(refresh_display(&state_), 1);
    const Orbit_str* jupiter = find_planet(105);
    EXPECT_EQ(count_colour(1, jupiter->screen_x + 8, jupiter->screen_y - 6, jupiter->screen_x + 60,
                           jupiter->screen_y + 6, preference_index(9)),
              0)
        << "no names without the labels";
}

TEST_F(RealSolarSystem, InANarrowFieldEachBodyIsWithinTwoPixelsOfErfa)
{
    // Below 15 degrees the projection runs in double precision: 14 degrees across 600 pixels,
    // the view centre 2 degrees east and 1.5 degrees south of the body, so that the body is
    // drawn away from the centre.
    state_.field_of_view = deg(14);
    for (const Body& b : kBodies) {
        const erfa_ref::Place ref = reference_place(b);
        state_.center_ra = ref.ra + deg(2);
        state_.center_dec = ref.dec - deg(1.5);
        ASSERT_EQ(refresh_display(&state_), 1) << b.name;
        ASSERT_TRUE(flag_on(state_.flags, flag::narrow_field)) << b.name;
        double ex = 0, ey = 0;
        expected_pixel(ref.ra, ref.dec, &ex, &ey);
        long x = 0, y = 0;
        screen_place(b, &x, &y);
        EXPECT_NEAR(x, ex, 2) << b.name;
        EXPECT_NEAR(y, ey, 2) << b.name;
    }
}

TEST_F(RealSolarSystem, ABodyFarOffANarrowViewLeavesNoMarkInIt)
{
    // Jupiter 80 degrees east of the centre of a 1-degree view: in front of the viewer, its
    // place held at the edge of the screen coordinates.
    const erfa_ref::Place jupiter = reference_place(kBodies[0]);
    state_.center_ra = jupiter.ra - deg(80);
    state_.center_dec = 0;
    state_.field_of_view = deg(1);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_EQ(count_colour(1, 0, 0, kWidth - 1, kHeight - 1, preference_index(9)), 0);
    for (const P_I_buff* chain = state_.object_buff_head; chain; chain = chain->next)
        for (const P_I_star& entry : chain->stars)
            EXPECT_NE(entry.id, 105u) << "no pick entry at " << entry.x << ", " << entry.y;
}

TEST_F(RealSolarSystem, HidingABodyLeavesTheOthersSwitchesAsTheyWere)
{
    // Every planet shown to begin with.
    state_.flags.word[4] |= 0x003F;
    state_.flags.word[5] |= 0xE000;
    // The planets' orbit traces are read on the first need.
    ASSERT_EQ(Vt_lists[kPlanetTracesSlot], nullptr);
    toggle_ss_object(&state_.flags, "Jupiter", 0);
    ASSERT_NE(Vt_lists[kPlanetTracesSlot], nullptr);
    EXPECT_EQ(find_planet(105)->enabled, 0);
    const dNode* trace = find_node_by_name(Vt_lists[kPlanetTracesSlot], "Jupiter");
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(static_cast<const Orbit_trace_str*>(trace->data)->shown, 0);

    const Flag_str before = state_.flags;
    toggle_ss_object(&state_.flags, "Mars", 0);
    EXPECT_EQ(state_.flags.word[4], before.word[4] & ~0x0004) << "only Mars's switch is cleared";
    EXPECT_EQ(state_.flags.word[4] & 0x0002, 0) << "Jupiter stays hidden";
    EXPECT_EQ(find_planet(105)->enabled, 0);
    toggle_ss_object(&state_.flags, "Mars", 1);
    EXPECT_EQ(state_.flags.word[4], before.word[4]);
    EXPECT_EQ(find_planet(104)->enabled, 1);

    ASSERT_EQ(refresh_display(&state_), 1);
    const Orbit_str* jupiter = find_planet(105);
    EXPECT_NE(front_pixel(jupiter->screen_x, jupiter->screen_y), preference_index(9)) << "a hidden planet";

    for (const char* name : {"Sun", "Moon"}) {
        const Flag_bit bit = name[0] == 'S' ? flag::sun_image : flag::moon_image;
        toggle_ss_object(&state_.flags, name, 0);
        EXPECT_FALSE(flag_on(state_.flags, bit)) << name;
        toggle_ss_object(&state_.flags, name, 1);
        EXPECT_TRUE(flag_on(state_.flags, bit)) << name;
    }
}

TEST_F(RealSolarSystem, ACometsTailPointsAwayFromTheSunNearPerihelionOnly)
{
    // A comet a quarter turn of longitude ahead of the Earth, 1.2 astronomical units out: seen
    // from the side, its tail lies along the sky.
    const Orbit_str* earth = find_planet(Earth_id);
    Orbit_str comet{};
    comet.kind = Comet_orbit;
    comet.enabled = 1;
    comet.helio_l = earth->helio_l + M_PI / 2;
    comet.helio_b = 0;
    comet.helio_r = 1.2;
    std::snprintf(comet.name, sizeof comet.name, "C/2020 Test");
    dNode head{};
    head.next = &comet;
    comet.prev = &head;
    own_slot(kGenObjectsSlot, &head);
    set_flag(state_.flags, flag::minor_bodies);
    calc_object_ceq_pds(&state_, &comet, viewing::on_earth);
    state_.center_ra = comet.ra;
    state_.center_dec = comet.dec;
    const erfa_ref::Place sun = erfa_ref::sun(jd_);

    for (const auto& [anomaly_deg, tail] :
         {std::pair{0.0, true}, {3.0, true}, {356.0, true}, {7.001, false}, {30.0, false}, {352.999, false}}) {
        comet.mean_anom = deg(anomaly_deg);
        ASSERT_EQ(refresh_display(&state_), 1);
        ASSERT_NE(comet.screen_x, Not_on_screen);
        if (!tail) {
            EXPECT_EQ(comet.tail_x1, Not_on_screen) << anomaly_deg;
            continue;
        }
        ASSERT_NE(comet.tail_x1, Not_on_screen) << anomaly_deg;
        EXPECT_EQ(comet.tail_x1, comet.screen_x);
        EXPECT_EQ(comet.tail_y1, comet.screen_y);
        double head_ra = 0, head_dec = 0, end_ra = 0, end_dec = 0;
        screen_to_sky(&state_, comet.tail_x1, comet.tail_y1, &head_ra, &head_dec);
        screen_to_sky(&state_, comet.tail_x2, comet.tail_y2, &end_ra, &end_dec);
        EXPECT_GT(eraSeps(sun.ra, sun.dec, end_ra, end_dec), eraSeps(sun.ra, sun.dec, head_ra, head_dec) + deg(1))
            << anomaly_deg;
        EXPECT_GT(std::hypot(comet.tail_x2 - comet.tail_x1, comet.tail_y2 - comet.tail_y1), 20) << anomaly_deg;
    }
}

class SolarSystemFixture : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        clear_flag(state_.flags, flag::stars);
        set_flag(state_.flags, flag::planets);
        jupiter_.id = 105;
        jupiter_.helio_r = 5.2;  // far off: too small for a globe, the sky layer draws its point
        jupiter_.kind = Planet_orbit;
        jupiter_.enabled = 1;
        jupiter_.glyph = 30;
        std::snprintf(jupiter_.name, sizeof jupiter_.name, "Jupiter");
        jupiter_.prev = &head_;
        head_.next = &jupiter_;
        own_slot(kPlanetsSlot, &head_);
    }

    dNode head_{};
    Orbit_str jupiter_{};
};

TEST_F(SolarSystemFixture, APlanetBelowTheLandscapeIsHidden)
{
    use_flat_landscape();
    for (const auto& [alt_deg, seen] : {std::pair{8.0, true}, {-8.0, false}}) {
        hor_to_ceq(&state_, state_.latitude, deg(alt_deg), M_PI + deg(5), &jupiter_.ra, &jupiter_.dec);
        ASSERT_EQ(refresh_display(&state_), 1);
        ASSERT_NE(jupiter_.screen_x, Not_on_screen);
        EXPECT_EQ(front_pixel(jupiter_.screen_x, jupiter_.screen_y) == preference_index(9), seen) << alt_deg;
    }
}

TEST_F(SolarSystemFixture, TrailsMarkTheEarlierPlacesWhileTheViewStaysStill)
{
    set_flag(state_.flags, flag::ss_trails);
    jupiter_.ra = deg(2);
    ASSERT_EQ(refresh_display(&state_), 1);
    const long x0 = jupiter_.screen_x, y0 = jupiter_.screen_y;
    const long trail = GetNearestPaletteIndex(ResolveSysColor(70));
    jupiter_.ra = deg(-2);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_EQ(front_pixel(x0, y0), trail);
    EXPECT_EQ(pixel(x0, y0), trail) << "the back buffer keeps it too";
    // A moved view shows no trails.
    state_.center_ra = deg(1);
    jupiter_.ra = deg(-3);
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_NE(front_pixel(jupiter_.prev_x, jupiter_.prev_y), trail);
}

TEST_F(SolarSystemFixture, OffTheEarthTheMoonIsADotUnlessItCoversTheEarth)
{
    Orbit_str earth{};
    earth.id = 103;
    earth.screen_x = 300;
    earth.screen_y = 200;
    jupiter_.next = &earth;
    earth.prev = &jupiter_;
    ASSERT_EQ(refresh_display(&state_), 1);
    for (const auto& [dx, drawn] : {std::pair{2L, false}, {-1L, false}, {6L, true}}) {
        RGBColor black{0, 0, 0};
        clear_windowX(2, &black, nullptr);
        Misc[3] = 300 + dx;
        Misc[4] = 201;
        display_oev_moon(&state_, 2);
        EXPECT_EQ(pixel(300 + dx, 201) == preference_index(1), drawn) << dx;
    }
}

}  // namespace
