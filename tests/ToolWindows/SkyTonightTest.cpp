// The sky-tonight windows from the program's dialogs: the panorama's mapping facing south and
// north, the Moon and the bright planets drawn at the azimuth and altitude ERFA gives, the stars to magnitude 5, the
// landscape drawn with the pointer, exported and imported, the display switches, the buttons,
// and the surprises of the panorama: the pictures and verses of their days and places, the
// special verses decoded, the random verse and the meteors of their morning.
#include "AlmanacWindows.h"
#include "ToolWindowTable.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/ErfaReference.h"
#include "Astronomy/Frames.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/STUBS_STARTUPITEMS.h"
#include "SkyDisplay/SKY2NITE.h"
#include "SkyDisplay/SKY2NITE_EGGS.h"
#include "Support/CatalogueLists.h"
#include "Toolbox/Windows.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180;

// Sets a place, a screen size and the globals of the panorama afresh for each test. The helpers
// write and read a landscape profile, set the time from a local date and read single pixels.
class SkyTonight : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        // The sky window takes its width from the screen, so the size must be known before a test
        // opens it.
        state_.display.screen_width = kScreenWidth;
        state_.display.screen_height = kScreenHeight;
        state_.latitude = 52 * kDeg;
        state_.longitude = 0.1 * kDeg;  // west positive
        Direction = kFaceSouth;
        ShowPoem = ShowSkyEggs = 1;
        // The chosen verse, the surprises' places and a falling meteor are kept in globals between
        // draws, and would otherwise carry over from one test to the next.
        reset_sky_eggs();
        gMeteorFalling = 0;
        Vt_lists[kGenObjectsSlot] = init_node("objects", 1, 0);  // no comets or asteroids loaded
    }
    void TearDown() override
    {
        // The windows go before the lists that their drawing reads.
        close_windowX(State, win::startup_sky, 0);
        close_windowX(State, win::startup_controls, 0);
        KillLandscapeList();
        free_orbit_trace_lists();
        ToolWindowTable::TearDown();
    }

    // A landscape of the current kind with these points (altitude, azimuth in thousandths).
    void use_profile(const std::vector<Landscape_point_str>& points)
    {
        // Builds the list first, so that there is a node for the current kind whose points can
        // then be overwritten.
        init_landscape_list();
        dNode* node = find_node_by_id(Vt_lists[kLandscapeSlot]->next, state_.landscape_kind);
        ASSERT_NE(node, nullptr);
        auto* profile = static_cast<Landscape_point_str*>(node->data);
        // The whole array is written. Unused entries get a negative azimuth, which marks the end
        // of the profile, so no points of an earlier one show through.
        for (int k = 0; k < kLandscapePoints; ++k)
            profile[k] = k < int(points.size()) ? points[size_t(k)] : Landscape_point_str{-100, -100};
        set_flag(state_.flags, flag::landscape_loaded);
    }
    std::vector<Landscape_point_str> profile() const
    {
        const dNode* node = find_node_by_id(Vt_lists[kLandscapeSlot]->next, state_.landscape_kind);
        const auto* points = static_cast<const Landscape_point_str*>(node->data);
        std::vector<Landscape_point_str> in_use;
        // Reads up to the first negative azimuth or the end of the array, whichever comes first.
        for (int k = 0; k < kLandscapePoints && points[k].azimuth_mrad >= 0; ++k)
            in_use.push_back(points[k]);
        return in_use;
    }
    static std::vector<short> azimuths(const std::vector<Landscape_point_str>& points)
    {
        std::vector<short> out;
        for (const Landscape_point_str& p : points)
            out.push_back(p.azimuth_mrad);
        return out;
    }
    // Takes a local date, so time_zone must hold its value before the call. The order matters:
    // first universal time, then the fields derived from it, then the values precomputed for the
    // sky calculations.
    void set_local(int year, int month, int day, int hour, int minute)
    {
        Date_str local{};
        local.year = std::int16_t(year);
        local.month = std::int16_t(month);
        local.day = std::int16_t(day);
        local.hour = std::int16_t(hour);
        local.minute = std::int16_t(minute);
        loc_to_gmt(&local, &state_.gmt_date, state_.time_zone);
        complete_date_info(&state_, &state_.gmt_date);
        set_turbo_vars(&state_, &state_.turbo);
    }
    static RGBColor pixel(long n, int x, int y)
    {
        // GetCPixel reads the current port, in that port's own coordinates, so the window has to
        // be made current first.
        SetPort(GetWindowPort(Windows[n]->window));
        RGBColor c{};
        GetCPixel(short(x), short(y), &c);
        return c;
    }
};

// The planets of the almanac's element files on 2023-11-03 22:00 UT (Jupiter at opposition,
// Saturn in the south-west) at 51.5 N on the meridian of Greenwich, the panorama facing south.
class SkyTonightPlanets : public AlmanacWindows {
protected:
    void SetUp() override
    {
        AlmanacWindows::SetUp();
        ut(2023, 11, 3, 22, 0);
        // The planets' places are worked out for the date just set, so this has to follow ut().
        update_ss_objects(State, viewing::on_earth);
        state_.display.screen_width = kScreenWidth;
        state_.display.screen_height = kScreenHeight;
        Direction = kFaceSouth;
        // Verses and surprises are off, so they cannot cover a planet or change between the two
        // drawings that the test compares.
        ShowPoem = ShowSkyEggs = 0;
        Vt_lists[kGenObjectsSlot] = init_node("objects", 1, 0);
        ASSERT_NE(open_windowX(State, win::startup_controls, 1, 0, nullptr), 0);
        ASSERT_NE(open_windowX(State, win::startup_sky, 1, 0, nullptr), 0);
    }
    void TearDown() override
    {
        close_windowX(State, win::startup_sky, 0);
        close_windowX(State, win::startup_controls, 0);
        AlmanacWindows::TearDown();
    }
    // The panorama's pixels in the square of half-side `reach` round (x, y).
    static std::vector<RGBColor> square(long x, long y, int reach)
    {
        SetPort(GetWindowPort(Windows[win::startup_sky]->window));
        std::vector<RGBColor> out;
        // Row by row from the top left, giving (2 * reach + 1) squared pixels; with reach 8 that
        // is 17 * 17 = 289. The planet test turns an index back into an offset by this order.
        for (int py = int(y) - reach; py <= y + reach; ++py)
            for (int px = int(x) - reach; px <= x + reach; ++px) {
                RGBColor c{};
                GetCPixel(short(px), short(py), &c);
                out.push_back(c);
            }
        return out;
    }
};

}  // namespace

TEST_F(SkyTonight, ThePanoramaPutsSouthOrNorthInTheMiddleAndTheHorizonAtTheBottom)
{
    // 720 pixels wide for the full circle and 400 high for 90 degrees, so a pixel is 0.5 degrees
    // of azimuth and 0.225 of altitude.
    const Rect rect{0, 0, 400, 720};
    // Facing south x is twice the azimuth, so 90 gives 180. Facing north the circle is turned by
    // half: 270 + 180 is 90 past a full turn, and again gives 180. Altitude 30 gives 400 * 2 / 3 =
    // 266.7, cut to 266.
    const struct {
        double az_deg, alt_deg;
        long direction, x, y;
    } cases[] = {
        {180, 0, kFaceSouth, 360, 400}, {0, 90, kFaceSouth, 0, 0},     {90, 45, kFaceSouth, 180, 200},
        {0, 0, kFaceNorth, 360, 400},   {180, 30, kFaceNorth, 0, 266}, {270, 0, kFaceNorth, 180, 400},
    };
    for (const auto& c : cases) {
        long x = -1, y = -1;
        coords_to_xy_skywin(c.az_deg * kDeg, c.alt_deg * kDeg, &rect, &x, &y, c.direction);
        EXPECT_EQ(x, c.x) << c.az_deg << " facing " << c.direction;
        EXPECT_EQ(y, c.y) << c.alt_deg;
        Direction = std::int32_t(c.direction);
        double az = 0, alt = 0;
        xy_to_coords_skywin(x, y, &rect, &az, &alt, c.direction);
        // The tolerances are a little over one pixel, since the way through whole pixels loses up
        // to that much: y 266 comes back as 30.15 degrees. Adding 360 before fmod brings a
        // negative azimuth into range.
        EXPECT_NEAR(std::fmod(az / kDeg + 360, 360), c.az_deg, 0.6) << "back from the pointer";
        EXPECT_NEAR(alt / kDeg, c.alt_deg, 0.3);
    }
}

TEST_F(SkyTonight, TheMoonIsDrawnWhereErfaPutsIt)
{
    set_local(2024, 9, 20, 1, 0);  // a gibbous Moon in the south-east
    calc_moon_pos_jm(&state_, &state_.gmt_date, &state_.moon_ra, &state_.moon_dec, &state_.moon_phase);
    const double ut_jd = erfa_ref::Day_number_jd + state_.gmt_date.day_number;
    // The state counts longitude west positive and ERFA east positive, hence the minus sign.
    const erfa_ref::Place moon =
        erfa_ref::topocentric_moon(erfa_ref::tt_of(ut_jd, 69.2), state_.latitude, -state_.longitude, 0, ut_jd);
    double az = 0, alt = 0;
    // eraHd2ae wants the hour angle, which is Greenwich sidereal time less the west longitude less
    // the right ascension.
    eraHd2ae(eraGst94(ut_jd, 0) - state_.longitude - moon.ra, moon.dec, state_.latitude, &az, &alt);
    ASSERT_GT(alt, 10 * kDeg);
    // At declination -90 the Sun stands 52 degrees below the horizon at this latitude. This comes
    // after the Moon's position has been calculated, so that call still works from the state as it
    // was.
    state_.sun_ra = state_.sun_dec = -M_PI / 2;  // the Sun far below
    ShowPoem = ShowSkyEggs = 0;
    ASSERT_NE(open_windowX(State, win::startup_controls, 1, 0, nullptr), 0);
    ASSERT_NE(open_windowX(State, win::startup_sky, 1, 0, nullptr), 0);
    build_startup_sky_window(State, win::startup_sky);

    Win_specs sky{};
    get_window_specsX(&sky, win::startup_sky, 2);
    EXPECT_EQ(sky.width, kScreenWidth);
    const Rect rect{0, 0, sky.height, sky.width};
    long x = 0, y = 0;
    coords_to_xy_skywin(az, alt, &rect, &x, &y, kFaceSouth);
    long sum_x = 0, sum_y = 0, lit = 0;
    // Averages the places of the bright pixels in a square of 61 by 61 round ERFA's point. A pixel
    // counts only if red, green and blue are all above half, which leaves out a coloured or dim
    // background.
    for (int py = int(y) - 30; py <= y + 30; ++py)
        for (int px = int(x) - 30; px <= x + 30; ++px) {
            const RGBColor c = pixel(win::startup_sky, px, py);
            if (c.red > 0x8000 && c.green > 0x8000 && c.blue > 0x8000) {
                sum_x += px;
                sum_y += py;
                ++lit;
            }
        }
    // Stops the test before the divisions below if too little was found, so lit cannot be zero
    // there.
    ASSERT_GT(lit, 40) << "the Moon's lit part near " << x << ", " << y;
    // The lit part of a gibbous disc has its centre a little off the disc's own, so a few pixels
    // are allowed.
    EXPECT_NEAR(double(sum_x) / lit, double(x), 6.0) << "the Moon's azimuth, ERFA " << az / kDeg;
    EXPECT_NEAR(double(sum_y) / lit, double(y), 6.0) << "the Moon's altitude, ERFA " << alt / kDeg;
}

TEST_F(SkyTonight, OnlyStarsToMagnitudeFiveAreDrawnAndKeepTheirOwnPanoramaPlace)
{
    Ic_star_str stars[2]{};
    // Code 42 is exactly the limit passed to the drawing and 43 is the next fainter, so the pair
    // pins the limit as inclusive.
    stars[0].mag_code = 42;
    stars[0].x = 23936;  // RA 0, Dec 0
    stars[1] = stars[0];
    stars[1].mag_code = 43;
    // Marker values: the panorama has its own pair of fields for a star's place, and these must
    // come through the drawing unchanged.
    stars[0].aux = stars[1].aux = 77;
    stars[0].screen_y = stars[1].screen_y = 88;
    Ic_cell_str cell{2, 2, stars};
    std::vector<Ic_cell_str*> cells(kStarCells, nullptr);
    cells[0] = &cell;
    // Set after the copy from the first star, so that a place written by mistake would show.
    stars[1].panorama_x = stars[1].panorama_y = -1;
    const Rect rect{0, 0, 400, 720};
    EXPECT_EQ(draw_startup_window_stars(State, cells.data(), win::sky, &rect, 2, 42, kFaceSouth), 1);
    // The expected place is worked out apart from the star drawing, from right ascension and
    // declination 0 through the horizon frame.
    long x = 0, y = 0;
    double alt = 0, az = 0;
    ceq_to_hor(State, state_.latitude, 0, 0, &alt, &az);
    coords_to_xy_skywin(az, alt, &rect, &x, &y, kFaceSouth);
    EXPECT_EQ(stars[0].panorama_x, x);
    EXPECT_EQ(stars[0].panorama_y, y);
    EXPECT_EQ(stars[1].panorama_x, -1) << "magnitude code 43 is not drawn";
    EXPECT_EQ(stars[0].aux, 77) << "the sky view's fields are left alone";
    EXPECT_EQ(stars[0].screen_y, 88);
}

TEST_F(SkyTonight, DrawingTheLandscapeSweepsInsertsAndThinsLevelRuns)
{
    use_profile({{100, 900}, {110, 1001}, {120, 1100}, {130, 1200}, {140, 1500}});
    // The pointer moved from azimuth 1000 to 1200 at altitude 50. The old points at 1001, 1100 and
    // 1200 lie on that way and give place to one new point, while 900 and 1500 lie outside it.
    ReplaceLandscapeCoord(1200, 1000, 50);
    EXPECT_EQ(azimuths(profile()), (std::vector<short>{900, 1200, 1500})) << "1001 to 1200 were swept";
    EXPECT_EQ(profile()[1].altitude_mrad, 50);
    // A previous azimuth of -1 means there is no stretch to sweep, so the point is just put in its
    // order between 1200 and 1500.
    ReplaceLandscapeCoord(1300, -1, -20);
    EXPECT_EQ(azimuths(profile()), (std::vector<short>{900, 1200, 1300, 1500}));
    EXPECT_EQ(profile()[2].altitude_mrad, 0) << "below the horizon is the horizon";

    // Four points at altitude 0 make a level run. The point at 500 is replaced, not doubled, and
    // one call thins the run by a single point, 300.
    use_profile({{0, 100}, {0, 200}, {0, 300}, {0, 400}, {5, 500}});
    ReplaceLandscapeCoord(500, -1, 5);
    EXPECT_EQ(azimuths(profile()), (std::vector<short>{100, 200, 400, 500})) << "only the third of the run goes";

    std::vector<Landscape_point_str> full;
    // The altitudes alternate between 10 and 11, so there is no level run whose thinning could
    // make room. Azimuth 31 falls between the points at 30 and 60 and matches neither, so it would
    // need a new entry.
    for (short k = 0; k < 179; ++k)
        full.push_back({std::int16_t(10 + k % 2), std::int16_t(k * 30)});
    use_profile(full);
    ReplaceLandscapeCoord(31, -1, 10);
    EXPECT_EQ(profile().size(), 179u) << "a full profile takes no new point";
}

TEST_F(SkyTonight, AnExportedLandscapeReadsBackAndAnImportReplacesTheCustomFile)
{
    use_profile({{17, 0}, {35, 3000}});
    const std::filesystem::path exported = root_ / "horizon.scp";
    ASSERT_TRUE(export_landscape(exported.c_str()));
    std::ifstream in(exported, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Angles go out in degrees from thousandths of a radian: 17 gives 0.017 * 57.29578 = 0.974028
    // and 3000 gives 171.887339. The entry with both values at -100 closes the list as -5.729578,
    // and lines end in carriage returns.
    EXPECT_EQ(text, "6 1\r0.974028 0.000000\r2.005352 171.887339\r-5.729578 -5.729578\r");

    const std::filesystem::path custom = root_ / "user" / "data2" / "lscape" / "ls_custom.dat";
    std::filesystem::create_directories(custom.parent_path());
    // Longer than the exported text, so a copy that wrote over the file without cutting it would
    // leave some of the x's behind.
    std::ofstream(custom, std::ios::binary) << std::string(500, 'x');
    ASSERT_TRUE(import_landscape(exported.c_str()));
    std::ifstream copied(custom, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), std::istreambuf_iterator<char>()), text)
        << "nothing of the longer old file is left";

    // Choice 1 selects the custom file, and the list has to be built again before the imported
    // points appear in it.
    gThePreferences.landscape_choice = 1;
    init_landscape_list();
    EXPECT_EQ(azimuths(profile()), (std::vector<short>{0, 3000})) << "the custom landscape loads";
    EXPECT_FALSE(import_landscape((root_ / "missing.scp").c_str()));
    // The preferences are global, so the choice is put back for the tests that follow.
    gThePreferences.landscape_choice = 0;
}

TEST_F(SkyTonight, FourShortClicksBringTheSwitchesBackAndTheButtonsTurnAndClose)
{
    // Starting from both on, as SetUp leaves them, the clicks turn off the verse, then the
    // surprises, then bring the verse back and last the surprises.
    std::vector<std::pair<int, int>> seen;
    for (int k = 0; k < 4; ++k) {
        cycle_startup_sky_switches();
        seen.emplace_back(ShowPoem, ShowSkyEggs);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));

    sky_tonightX(State);
    ASSERT_TRUE(win_open(win::startup_controls));
    ASSERT_TRUE(win_open(win::startup_sky));
    click(win::startup_controls, 8);
    EXPECT_EQ(Direction, kFaceNorth);
    click(win::startup_controls, 9);
    EXPECT_EQ(Direction, kFaceSouth);
    click(win::startup_controls, 4);
    EXPECT_EQ(Quit, 1);
    // Quit is a global that outlives the click, so it is cleared before the next one is
    // dispatched.
    Quit = 0;
    // One button closes both windows, the controls and the panorama.
    click(win::startup_controls, 1);
    EXPECT_FALSE(win_open(win::startup_controls));
    EXPECT_FALSE(win_open(win::startup_sky));
}

TEST_F(SkyTonight, SunriseOnADayWithoutOneKeepsTheTime)
{
    state_.latitude = 78 * kDeg;  // Svalbard at midwinter: the Sun stays down
    set_local(2024, 12, 21, 12, 0);
    // Kept after set_local, so it is the hour the action starts from. With no sunrise to go to,
    // the action must leave it alone.
    const std::int16_t hour = state_.gmt_date.hour;
    startup_controls_action(State, 6);
    EXPECT_EQ(state_.gmt_date.hour, hour);
    state_.latitude = 52 * kDeg;
    set_local(2024, 6, 21, 12, 0);
    startup_controls_action(State, 6);
    EXPECT_EQ(state_.gmt_date.hour, 3) << "sunrise in London at midsummer, 03:43 UT";
    // Any minute from 40 to 49 passes, which leaves room for small differences in the sunrise
    // calculation.
    EXPECT_EQ(state_.gmt_date.minute / 10, 4);
}

// The portable code 9512: the midnight that ends the day after the panorama's local day, across
// month, year and leap-day ends and in zones west and east of Greenwich.
TEST_F(SkyTonight, TheNextMidnightCodeGoesToTheEndOfTheFollowingLocalDay)
{
    // For zone 5 at 23:59 on 31 January the following local day is 1 February, which ends at 00:00
    // on the 2nd, or 05:00 UT. For zone -10 the same local midnight is 14:00 UT on the 1st.
    struct Case {
        double zone;  // hours west
        int year, month, day, hour, minute;
        int ut_year, ut_month, ut_day, ut_hour;
    } cases[] = {
        {0, 2025, 3, 14, 15, 20, 2025, 3, 16, 0},  {5, 2024, 1, 31, 23, 59, 2024, 2, 2, 5},
        {-10, 2024, 1, 31, 0, 5, 2024, 2, 1, 14},  {0, 2024, 12, 31, 12, 0, 2025, 1, 2, 0},
        {0, 2023, 2, 28, 8, 0, 2023, 3, 2, 0},     {0, 2024, 2, 28, 8, 0, 2024, 3, 1, 0},
        {-1, 2024, 6, 30, 18, 30, 2024, 7, 1, 23},
    };
    sky_tonightX(State);
    ASSERT_TRUE(win_open(win::startup_controls));
    for (const Case& c : cases) {
        state_.time_zone = c.zone;
        set_local(c.year, c.month, c.day, c.hour, c.minute);
        // Odd seconds on purpose, because the jump must clear them. The derived fields are
        // completed again so that they agree with the changed time.
        state_.gmt_date.seconds = 42;
        complete_date_info(&state_, &state_.gmt_date);
        Message_str message{};
        message.type = message_kind::control;
        message.sub = kControlPressed;
        message.gadget = 9512;
        process_startup_controls_window(State, &message, win::startup_controls);
        const Date_str& ut = state_.gmt_date;
        const std::string at = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        EXPECT_EQ(ut.year, c.ut_year) << at;
        EXPECT_EQ(ut.month, c.ut_month) << at;
        EXPECT_EQ(ut.day, c.ut_day) << at;
        EXPECT_EQ(ut.hour, c.ut_hour) << at;
        EXPECT_EQ(ut.minute, 0) << at;
        EXPECT_EQ(ut.seconds, 0) << at;
        EXPECT_EQ(state_.local_date.hour, 0) << at << ": local midnight";
        double jd0 = 0, jd1 = 0;
        ASSERT_EQ(eraCal2jd(c.ut_year, c.ut_month, c.ut_day, &jd0, &jd1), 0);
        // Checks the day number against ERFA's calendar, counted from Julian date 2444238.5. The
        // tolerance is under a tenth of a second, so a day number that still held the 42 seconds
        // would fail.
        EXPECT_NEAR(ut.day_number, jd0 + jd1 + c.ut_hour / 24.0 - 2444238.5, 1e-6) << at;
    }
}

TEST_F(SkyTonight, SurprisesComeOnTheirDaysAndPlacesWithTheirVerses)
{
    // Rows in pairs mark the edges: on 25 December the verse is there at 4:59 and gone at 5:00,
    // and on 4 July it starts at 21:00. That one also depends on the place, as the same time at
    // longitude 0.1 gives -1.
    const struct {
        int month, day, hour, minute;
        double longitude_deg, latitude_deg;
        std::int32_t verse;
    } cases[] = {
        {12, 25, 4, 59, 0.1, 52, -133}, {12, 25, 5, 0, 0.1, 52, -1},   {7, 4, 20, 59, 100, 40, -1},
        {7, 4, 21, 0, 100, 40, -134},   {7, 4, 21, 0, 0.1, 52, -1},    {7, 18, 15, 10, 0.1, 52, -128},
        {12, 27, 10, 0, 0.1, 52, -132}, {5, 12, 23, 0, 0.1, 52, -129}, {4, 29, 8, 30, 0.1, 52, -130},
    };
    for (const auto& c : cases) {
        state_.longitude = c.longitude_deg * kDeg;
        state_.latitude = c.latitude_deg * kDeg;
        set_local(2024, c.month, c.day, c.hour, c.minute);
        // Without this the verse of the row before would still be standing.
        reset_sky_eggs();
        draw_sky_eggs(State, win::sky);
        EXPECT_EQ(poem_id, c.verse) << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
    }
    state_.longitude = 0.1 * kDeg;
    set_local(2024, 12, 27, 10, 0);
    reset_sky_eggs();
    draw_sky_eggs(State, win::sky);
    // Copies, since the second drawing works on the same global arrays and could change them in
    // place.
    const std::vector<std::int16_t> chosen(std::begin(gDinosaurId), std::end(gDinosaurId)),
        places(std::begin(gDinosaurX), std::end(gDinosaurX));
    const std::int16_t flying_x = gFlyingDinoX;
    draw_sky_eggs(State, win::sky);
    EXPECT_EQ(std::vector<std::int16_t>(std::begin(gDinosaurId), std::end(gDinosaurId)), chosen);
    EXPECT_EQ(std::vector<std::int16_t>(std::begin(gDinosaurX), std::end(gDinosaurX)), places)
        << "the dinosaurs keep their places across redraws";
    EXPECT_EQ(gFlyingDinoX, flying_x);

    set_local(2024, 5, 13, 0, 0);
    // Put in by hand as left over from 12 May, with no reset, so the drawing itself has to notice
    // that the day is past.
    poem_id = -129;
    draw_sky_eggs(State, win::sky);
    EXPECT_EQ(poem_id, -1) << "the day after, a new verse is chosen";
}

TEST_F(SkyTonight, SpecialVersesEndAtTheirZeroOrAfterSixtyThreeCharacters)
{
    // Room for 63 characters and the closing zero.
    char text[64];
    special_verse(133, text);
    EXPECT_STREQ(text, "A sleigh crosses the winter sky before dawn.");
    special_verse(127, text);
    EXPECT_STREQ(text, "") << "a missing verse";

    const struct {
        std::string stored;
        const char* shown;
    } cases[] = {
        {std::string("Ibmmp") + '\x01' + "junk", "Hallo"},
        {std::string("Ibmmp") + '\x00' + "junk", "Hallo"},
        {std::string(80, 'b'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const auto& c : cases) {
        // The length is passed along because the stored bytes may hold a zero in the middle or
        // have none at the end.
        decode_special_verse(reinterpret_cast<const unsigned char*>(c.stored.data()), long(c.stored.size()), text);
        EXPECT_STREQ(text, c.shown) << c.stored;
    }
}

TEST_F(SkyTonight, AVerseIsChosenAmongTheFilesThereAre)
{
    // Files 0 to 35, so the highest numbers lie beyond 33 and only a search of what is there can
    // reach them.
    for (int k = 0; k < 36; ++k)
        put_program_file("data2/misc/poem" + std::to_string(k) + ".txt", "Line one of " + std::to_string(k) + "\n");
    std::vector<bool> chosen(40, false);
    for (int k = 0; k < 400; ++k) {
        // With -1 no verse is chosen yet, so every round makes a fresh choice.
        poem_id = -1;
        place_poem(win::sky, 50, 300, 65, 12, 1, -1);
        ASSERT_GE(poem_id, 0);
        ASSERT_LE(poem_id, 36);
        chosen[size_t(poem_id)] = true;
    }
    // The choice is random, so the test asks for either of the two files over 400 rounds. With
    // even chances among 36, missing both would have odds of about one in ten thousand million.
    EXPECT_TRUE(chosen[34] || chosen[35]) << "files past 33 are found";
    EXPECT_FALSE(chosen[37]);
}

TEST_F(SkyTonight, MeteorsFallOnlyOnTheirMorningAndGoOnOnceStarted)
{
    ASSERT_NE(open_windowX(State, win::startup_controls, 1, 0, nullptr), 0);
    ASSERT_NE(open_windowX(State, win::startup_sky, 1, 0, nullptr), 0);
    set_local(2024, 4, 28, 8, 30);
    // A meteor starts by chance, so one quiet call would show nothing; many calls make an absence
    // on the wrong day mean something.
    for (int k = 0; k < 300; ++k)
        CheckMeteor(win::startup_sky);
    EXPECT_EQ(gMeteorFalling, 0) << "the day before";
    // The last minute before nine. The loop ends as soon as a meteor starts, and the limit of 2000
    // keeps a failure from running on for ever.
    set_local(2024, 4, 29, 8, 59);
    for (int k = 0; k < 2000 && !gMeteorFalling; ++k)
        CheckMeteor(win::startup_sky);
    ASSERT_EQ(gMeteorFalling, 1);
    const std::int16_t y = gMeteorY;
    // Past the hour in which one can start, so what follows is the movement of the meteor already
    // falling.
    set_local(2024, 4, 29, 9, 0);
    for (int k = 0; k < 5 && gMeteorFalling; ++k) {
        // Lets time pass between calls, so that the meteor has a reason to move.
        feed("wait 1");
        dispatch();
        CheckMeteor(win::startup_sky);
    }
    // It may have finished within the five steps, which also counts as going on; otherwise y has
    // grown, which is downwards on the screen.
    EXPECT_TRUE(gMeteorFalling == 0 || gMeteorY > y) << "it moves on after nine";
}

// Each bright planet ERFA puts well above the southern horizon is drawn as a disc centred on
// ERFA's azimuth and altitude: the pixels that change when its record is moved below the
// horizon gather round that point.
TEST_F(SkyTonightPlanets, TheBrightPlanetsAreDrawnWhereErfaPutsThem)
{
    const double ut_jd = jd();
    const double tt = erfa_ref::tt_of(ut_jd, 69.2);
    Win_specs sky{};
    get_window_specsX(&sky, win::startup_sky, 2);
    const Rect rect{0, 0, sky.height, sky.width};
    constexpr int kReach = 8;
    int checked = 0;
    for (int id = 101; id <= 106; ++id) {
        if (id == 103)
            continue;  // the Earth
        // The program numbers the planets from 101 and ERFA from 1, so the id less 100 is ERFA's
        // number: 105 is Jupiter, 5.
        const erfa_ref::Place p = erfa_ref::planet(tt, id - 100);
        double az = 0, alt = 0;
        eraHd2ae(eraGst94(ut_jd, 0) - state_.longitude - p.ra, p.dec, state_.latitude, &az, &alt);
        // Planets low down or near the east and west limits are passed over, so the square round
        // each one tested stays clear of the horizon.
        if (alt < 5 * kDeg || az < 95 * kDeg || az > 265 * kDeg)
            continue;
        long x = 0, y = 0;
        coords_to_xy_skywin(az, alt, &rect, &x, &y, kFaceSouth);
        // Drawn afresh for each planet, because the round before left the window without its own
        // planet.
        build_startup_sky_window(State, win::startup_sky);
        const std::vector<RGBColor> drawn = square(x, y, kReach);
        auto* body = static_cast<Orbit_str*>(find_node_by_id(Vt_lists[kPlanetsSlot]->next, id));
        ASSERT_NE(body, nullptr);
        const double dec = body->dec;
        // Declination -90 is the south celestial pole, 51.5 degrees below the horizon here, so the
        // next drawing leaves out this one body and nothing else differs.
        body->dec = -M_PI / 2;
        build_startup_sky_window(State, win::startup_sky);
        // Put back straight after the drawing, before any check can leave the test.
        body->dec = dec;
        const std::vector<RGBColor> bare = square(x, y, kReach);
        double sum_x = 0, sum_y = 0;
        int changed = 0;
        for (int k = 0; k < int(drawn.size()); ++k) {
            const RGBColor a = drawn[size_t(k)], b = bare[size_t(k)];
            if (a.red == b.red && a.green == b.green && a.blue == b.blue)
                continue;
            // Undoes the row order of square() with 17 pixels to a row: index 0 is (-8, -8) and
            // index 144 is the centre, (0, 0).
            const int dx = k % (2 * kReach + 1) - kReach, dy = k / (2 * kReach + 1) - kReach;
            if (dx > 5 && dy > 0)
                continue;  // the start of its name
            sum_x += dx;
            sum_y += dy;
            ++changed;
        }
        // At least nine changed pixels are needed, which also keeps the divisions below from
        // dividing by zero.
        ASSERT_GE(changed, 9) << "planet " << id << " not drawn near " << x << ", " << y;
        EXPECT_NEAR(sum_x / changed, 0, 2) << "planet " << id << ": azimuth, ERFA " << az / kDeg;
        EXPECT_NEAR(sum_y / changed, 0, 2) << "planet " << id << ": altitude, ERFA " << alt / kDeg;
        ++checked;
    }
    // The loop may skip planets, so without this count it could pass having checked none.
    EXPECT_GE(checked, 2) << "Jupiter and Saturn not both well above the southern horizon";
}
