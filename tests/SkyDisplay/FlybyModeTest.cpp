// Fly-by mode on a headless sky window: the records of a fly-by file of the test's own (the
// fields, the pericentre of a negative a, the 16-character name cut at ";", the records that
// are refused and leave the loaded one alone), the trail's points and hour labels, a fly-by
// shown (the view by its planet, the clock a day before closest approach) and left again, the
// switches it took given back at its end, a record that cannot be read changing nothing, the
// true distance shown, riding along; and the fly-by file of the build: every craft at its
// pericentre at the time of closest approach.
#include "PlanetListSky.h"

#include "Astronomy/Orbits.h"
#include "SkyDisplay/FlybyMode.h"
#include "Support/BoxProbe.h"
#include "Support/TempFolder.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr double kAu = 149597870.0;

// Julian date of a calendar date (Gregorian) with the day's fraction.
double jd_of(int year, int month, double day)
{
    double mjd0 = 0, mjd = 0;
    eraCal2jd(year, month, 1, &mjd0, &mjd);
    return mjd0 + mjd + day - 1;
}

double offset_au(const Flyby_point_str& p)
{
    return std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z) / Flyby_units_per_au;
}

class Flyby : public PlanetListSky {
protected:
    void SetUp() override
    {
        PlanetListSky::SetUp();
        put_jupiter_at(jd_of(1979, 3, 5));
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        write_file("31 1\n"
                   "-0.01 1.5 10 20 30 0 1979/3/5.5 0 0 0 0 9.5e-4 105 Voyager;        \n"
                   "0.002 0.5 10 20 30 0 1979/3/5.5 1 2 3 4 9.5e-4 105 A craft named at length\n"
                   "0.002 1.5 10 20 30 0 1979/3/5.5 0 0 0 0 9.5e-4 105 Hyperbolic\n"
                   "0.002 1.5 10 20 30 0 1979/3/5.5 0 0 0 0 9.5e-4 110 No such planet\n"
                   "0.002 1.5 10 20 30\n");
    }
    void TearDown() override
    {
        SetEventFilter(gPreviousFilter);
        free_X(Fb_points);
        Fb_points = nullptr;
        Fb_data = Flyby_str{};
        free_dirsX();
        PlanetListSky::TearDown();
    }
    void write_file(const std::string& text)
    {
        fs::create_directories(folder_ / "data2" / "genorbs");
        std::ofstream(folder_ / "data2" / "genorbs" / "flybys.dat") << text;
        SetDefaultFolder(folder_.path());
        init_dirsX(nullptr);
    }
    double now_jd() const { return state_.gmt_date.day_number + 2444238.5; }

    TempFolder folder_;
};

TEST_F(Flyby, RecordsAreReadFieldByField)
{
    ASSERT_EQ(load_flyby_data("flybys.dat", 1, nullptr), 1);
    EXPECT_DOUBLE_EQ(Fb_data.q, 0.01) << "a negative a is the pericentre, whatever the eccentricity";
    EXPECT_STREQ(Fb_data.name, "Voyager");
    EXPECT_EQ(Fb_data.planet, 105);
    EXPECT_NEAR(Fb_data.i, deg(10), 1e-9);
    EXPECT_NEAR(Fb_data.ref_jd, jd_of(1979, 3, 5.5), 1e-6);
    EXPECT_EQ(Fb_data.year, 1979);
    EXPECT_EQ(Fb_data.month, 3);

    ASSERT_EQ(load_flyby_data("flybys.dat", 2, nullptr), 1);
    EXPECT_DOUBLE_EQ(Fb_data.q, 0.001);
    EXPECT_STREQ(Fb_data.name, "A craft named at") << "sixteen characters";
    EXPECT_EQ(Fb_data.extra[3], 4);
    ASSERT_EQ(load_flyby_data("flybys.dat", 3, nullptr), 1);
    EXPECT_DOUBLE_EQ(Fb_data.q, 0.001);

    // A planet the program does not know, a short record, a record past the end, record 0: the
    // record loaded stays.
    for (long n : {4L, 5L, 6L, 0L})
        EXPECT_EQ(load_flyby_data("flybys.dat", n, nullptr), 0) << n;
    EXPECT_STREQ(Fb_data.name, "Hyperbolic");

    write_file("30 1\n-0.01 1.5 10 20 30 0 1979/3/5.5 0 0 0 0 9.5e-4 105 Voyager;\n");
    EXPECT_EQ(load_flyby_data("flybys.dat", 1, nullptr), 0) << "another kind of file";
    EXPECT_EQ(gProbe.boxes, 0);
    EXPECT_EQ(load_flyby_data("nothing.dat", 1, nullptr), 0);
    EXPECT_EQ(gProbe.boxes, 1) << "a missing file is reported";
}

TEST_F(Flyby, TheTrailHoldsItsPointsAndHours)
{
    ASSERT_EQ(load_flyby_data("flybys.dat", 3, nullptr), 1);
    generate_flyby_trail(nullptr, -24, 24, 0.5, 1);
    ASSERT_NE(Fb_points, nullptr);
    ASSERT_EQ(Fb_data.count, 96);
    int labelled = 0;
    for (int k = 0; k < Fb_data.count; ++k) {
        const Flyby_point_str& p = Fb_points[k];
        EXPECT_FLOAT_EQ(p.hours, -24 + 0.5f * float(k));
        EXPECT_EQ(p.colour, p.hours > 0 ? 67 : 17) << p.hours;
        EXPECT_NEAR(p.jd, jd_of(1979, 3, 5.5) + p.hours / 24.0, 1e-6);
        if (std::fmod(p.hours, 1.0f) == 0) {
            EXPECT_EQ(p.hours, float(-24 + labelled));
            ++labelled;
        }
    }
    EXPECT_EQ(labelled, 48) << "labels -24 to 23";
    // The pericentre at the reference time, farther before and after.
    EXPECT_NEAR(offset_au(Fb_points[48]), 0.001, 1e-7);
    EXPECT_GT(offset_au(Fb_points[47]), offset_au(Fb_points[48]));
    EXPECT_GT(offset_au(Fb_points[49]), offset_au(Fb_points[48]));

    generate_flyby_trail(nullptr, -100, 100, 0.5, 1);
    EXPECT_EQ(Fb_data.count, 125);
    EXPECT_FLOAT_EQ(Fb_points[124].hours, 99.5f) << "the last step takes the last point";
}

TEST_F(Flyby, ShowingPutsTheClockADayBeforeAndLeavingEndsIt)
{
    process_show_flyby(&state_, win::flyby, 1);
    for (Flag_bit bit : {flag::flyby_active, flag::hover, flag::hover_active, flag::locked, flag::planets_3d})
        EXPECT_TRUE(flag_on(state_.flags, bit)) << bit.word << " " << bit.mask;
    EXPECT_EQ(state_.hover_index, 4);
    EXPECT_DOUBLE_EQ(state_.hover_distance, 25);
    EXPECT_EQ(state_.view_mode, viewing::off_earth);
    EXPECT_EQ(state_.flyby_number, 1);
    EXPECT_NEAR(now_jd(), jd_of(1979, 3, 5.5) - 1, 1.0 / 1440);
    EXPECT_EQ(Fb_data.count, 96) << "the first record's trail too runs on a day past closest approach";

    exit_flyby(&state_);
    for (Flag_bit bit : {flag::flyby_active, flag::flyby, flag::hover, flag::hover_active, flag::locked})
        EXPECT_FALSE(flag_on(state_.flags, bit)) << bit.word << " " << bit.mask;
}

// The constellation figures and names, the orbits and the AU grid a fly-by turns off come back
// as the user had them when it ends, and when its window closes without one shown.
TEST_F(Flyby, TheSwitchesAFlybyTookAreGivenBackAtItsEnd)
{
    const Flag_bit taken[] = {flag::const_names, flag::const_lines, flag::orbits, flag::au_grid};
    for (bool shown : {true, false}) {
        for (Flag_bit bit : {flag::const_names, flag::const_lines, flag::orbits})
            set_flag(state_.flags, bit);
        clear_flag(state_.flags, flag::au_grid);
        const Flag_str before = state_.flags;
        take_switches_for_flyby(&state_);
        for (Flag_bit bit : taken)
            EXPECT_FALSE(flag_on(state_.flags, bit)) << bit.word << " " << bit.mask;
        if (shown) {
            process_show_flyby(&state_, win::flyby, 1);
            exit_flyby(&state_);
        } else {
            close_flyby_window(&state_, win::flyby);
        }
        for (Flag_bit bit : taken)
            EXPECT_EQ(flag_on(state_.flags, bit), flag_on(before, bit)) << shown << ": " << bit.word << " " << bit.mask;
    }
    // Given back once: a later end of a fly-by changes nothing the user switched since.
    clear_flag(state_.flags, flag::const_names);
    exit_flyby(&state_);
    EXPECT_FALSE(flag_on(state_.flags, flag::const_names));
}

TEST_F(Flyby, ARecordThatCannotBeReadChangesNothing)
{
    set_flag(state_.flags, flag::orbits);
    state_.hover_lon = 2;
    const Flag_str flags = state_.flags;
    const double jd = now_jd();
    process_show_flyby(&state_, win::flyby, 5);
    EXPECT_EQ(std::memcmp(&flags, &state_.flags, sizeof flags), 0);
    EXPECT_DOUBLE_EQ(state_.hover_lon, 2);
    EXPECT_DOUBLE_EQ(now_jd(), jd);
}

TEST_F(Flyby, TheDistanceShownIsTheTrueOne)
{
    // 1000 units from the planet in the magnified frame are 200 true units of 20 miles.
    Flyby_str record;
    record.planet_pos = {100, 200, 300};
    record.craft_pos = {1100, 200, 300};
    EXPECT_NEAR(flyby_distance_km(record), 1000 / Flyby_units_per_au * kAu, 0.01);
    EXPECT_NEAR(flyby_distance_km(record), 200 * 32.187, 1);
}

TEST_F(Flyby, RidingAlongPutsTheViewpointOnTheCraft)
{
    process_show_flyby(&state_, win::flyby, 3);
    set_flyby_ride(&state_, true);
    EXPECT_TRUE(flag_on(state_.flags, flag::flyby));
    Flyby_point_str craft;
    get_flyby_position((now_jd() - Fb_data.ref_jd) * 24, &Fb_data, &craft, 1);
    double p[3];
    eraS2p(state_.vp_l, state_.vp_b, state_.vp_r * Units_per_au, p);
    const double x = p[0], y = p[1], z = p[2];
    EXPECT_NEAR(x, craft.x, 2);
    EXPECT_NEAR(y, -double(craft.y), 2) << "the stored places count their y the other way";
    EXPECT_NEAR(z, craft.z, 2);
}

// The build's fly-by file: each craft is at the pericentre of its record at closest approach,
// and nearer to the planet then than half an hour either side.
TEST(FlybyFile, EveryCraftPassesAtItsPericentreAtClosestApproach)
{
    const fs::path build(VANTREL_BINARY_DIR);
    if (!fs::exists(build / "data2" / "genorbs" / "flybys.dat"))
        GTEST_SKIP() << "no data folders in " << build << " (run ./build.sh test)";
    SetDefaultFolder(build);
    init_dirsX(nullptr);
    const double published_km[] = {348890, 184300, 721670, 161000, 107000, 29240};
    for (long n = 1; n <= 6; ++n) {
        Flyby_str record;
        ASSERT_EQ(load_flyby_data("flybys.dat", n, &record), 1) << n;
        EXPECT_NEAR(record.q * kAu, published_km[n - 1], 1) << record.name;
        EXPECT_GT(record.e, 1) << record.name;
        Flyby_point_str at, before, after;
        EXPECT_DOUBLE_EQ(get_flyby_position(0, &record, &at, 2), record.ref_jd);
        get_flyby_position(-0.5, &record, &before, 2);
        get_flyby_position(0.5, &record, &after, 2);
        // Each coordinate is held in whole units of the magnified frame.
        EXPECT_NEAR(offset_au(at), record.q, 2 / Flyby_units_per_au) << record.name;
        EXPECT_GT(offset_au(before), offset_au(at)) << record.name;
        EXPECT_GT(offset_au(after), offset_au(at)) << record.name;
    }
    free_dirsX();
}

}  // namespace
