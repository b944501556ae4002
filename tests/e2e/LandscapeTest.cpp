// The landscape in the real program: with it on, in the horizon frame and a 60-degree field,
// Find "Saturn" at the hour Saturn stands on the meridian of Greenwich (the default place) puts
// Saturn in the field, where it once ended 20 degrees above the horizon with the planet out of
// view.  Saturn's place is ERFA's; the view's is the sky saved on quitting.  Headless and in a
// window.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/SavedSky.h"
#include "Support/StartSky.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kExtras = 135, kLandscapeItem = 4;
constexpr double kGreenwichLatitude = 51.4769 * ERFA_DD2R;
constexpr double kField = 60 * ERFA_DD2R;
// The date window's day field, where the typing starts, on the desktop; its fields follow one
// another with the tab key: day, year, zone, time.
constexpr const char* kDayField = "360 189";
constexpr const char* kDateWindowOk = "544 391";

// Saturn's geocentric direction of date at the Julian date (ERFA's planet and Earth theories,
// precessed as the program precesses its catalogues), and its altitude at Greenwich.
void saturn_of_date(double jd, double* ra, double* dec, double* alt)
{
    double saturn[2][3], earth_h[2][3], earth_b[2][3], p[3], precession[3][3];
    eraPlan94(jd, 0, 6, saturn);
    eraEpv00(jd, 0, earth_h, earth_b);
    eraPmp(saturn[0], earth_h[0], p);
    eraPmat76(jd, 0, precession);
    eraRxp(precession, p, p);
    eraC2s(p, ra, dec);
    *ra = eraAnp(*ra);
    double az = 0;
    eraHd2ae(eraAnp(eraGmst82(jd, 0) - *ra), *dec, kGreenwichLatitude, &az, alt);
}

// The universal time today, as "H:MM" on the 24-hour clock, when Saturn crosses the meridian.
std::string saturn_transit_today(double* jd_transit)
{
    const double now = 2440587.5 + double(std::time(nullptr)) / 86400;
    const double midnight = std::floor(now - 0.5) + 0.5;
    double ra = 0, dec = 0, alt = 0;
    saturn_of_date(midnight, &ra, &dec, &alt);
    const double hours = eraAnp(ra - eraGmst82(midnight, 0)) / (2 * ERFA_DPI) * 24 / 1.00273790935;
    const int minutes = int(std::lround(hours * 60)) % (24 * 60);
    *jd_transit = midnight + minutes / 1440.0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    return text;
}

class Landscape : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        // The expert menus (the second start-up choice) and the sky saved on quitting (the eighth).
        const fs::path misc = folder_ / "data" / "vantrel" / "data2" / "misc";
        fs::create_directories(misc);
        std::ofstream(misc / "st_prefs.txt") << "33 2\n0 1 0 0 0 0 0 1 0 0 0 0 0 0\n";
        give_start_sky(folder_, chart_sky());  // the script switches the landscape on
    }
    void find_saturn(Backend backend);
    const Run_folder folder_;
};

void Landscape::find_saturn(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    double jd = 0, ra = 0, dec = 0, alt = 0;
    const std::string transit = saturn_transit_today(&jd);
    saturn_of_date(jd, &ra, &dec, &alt);
    ASSERT_GT(alt, 30 * ERFA_DD2R) << "Saturn stands well above the horizon at " << transit;

    const std::string settle = window ? "wait 60\n" : "wait 20\n";
    const std::string script = std::string(window ? "wait 180\n" : "wait 60\n") + "key h cmd\n" + settle +
                               places.choose(kExtras, kLandscapeItem, settle) + "key 2 cmd\n" + settle +
                               "key d cmd\n" + settle + "click " + kDayField + "\n" +
                               "key tab\nkey tab\nkey tab\ntype " + transit + "\n" + settle + "click " +
                               kDateWindowOk + "\n" + settle + "key f cmd\n" + settle + "type Saturn\nkey return\n" +
                               settle + "wait 30\n";
    Run_result run = run_script(kBuild, folder_, script, backend);
    ASSERT_EQ(run.status, 0) << run;

    const std::optional<State_str> sky = read_saved_sky(saved_sky_file(folder_));
    ASSERT_TRUE(sky.has_value());
    EXPECT_TRUE(flag_on(sky->flags, flag::landscape));
    EXPECT_EQ(sky->frame_mode, sky_frame::horizon);
    EXPECT_NEAR(sky->field_of_view, kField, 1e-3);
    saturn_of_date(sky->gmt_date.jd100 / 100.0, &ra, &dec, &alt);
    EXPECT_NEAR(sky->gmt_date.jd100 / 100.0, jd, 0.01) << "the typed hour is the sky's";
    double saturn[3], centre[3];
    eraS2c(ra, dec, saturn);
    eraS2c(sky->center_ra, sky->center_dec, centre);
    const Display_str& d = sky->display;
    ASSERT_GT(d.win_width, 0);
    const double half_height = std::asin(std::sin(kField / 2) * d.win_height / d.win_width);
    EXPECT_LT(eraSepp(saturn, centre), half_height) << "Saturn lies in the field";
}

TEST_F(Landscape, FindPutsSaturnInTheFieldWithTheLandscapeOn)
{
    find_saturn(Backend::headless);
}

TEST_F(Landscape, InAWindowFindPutsSaturnInTheFieldWithTheLandscapeOn)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    find_saturn(Backend::window);
}

}  // namespace
