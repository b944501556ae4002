// The date and time window and the place window of the real program, driven by the event
// script: Ctrl+D opens the date window, its year arrow goes back two years, "Place…" opens the
// place window, whose latitude arrow goes up two degrees; the longitude and the latitude's
// minutes are typed with the pointer over the menu bar; OK takes the place, whose longitude
// gives the zone; the local time and the day are typed into the date window with the pointer
// over the sky; "Save place" applies it all and keeps the place in location.dat, OK closes.  The
// sky saved on quitting (startup.sta) holds the typed date and time in the new zone and the new
// place, and its local sidereal time is ERFA's for the place at an instant from the typed date
// to the saved one; a time the clock has not is refused and Escape cancels the window; headless
// and in a real window.
#include "Support/Launcher.h"
#include "Support/SavedSky.h"

#include "Catalogues/STATE.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr double kDeg = 1 / 57.29577951;  // the program's degrees to the radian

// Desktop pixels of the items clicked: the date window opens where its dialog puts its content,
// at (120, 130); the place window is centred, its content at (348, 256).  The place window opens
// with the focus in the latitude's degrees and the date window's fields follow one another
// with the tab key: time, day, year, zone.
const char* const kScript = "wait 30\n"
                            "key d cmd\n"
                            "wait 20\n"
                            "click 472 194\nwait 20\n"  // the year one back, twice
                            "click 472 194\nwait 20\n"
                            "click 544 339\nwait 30\n"  // Place…
                            "click 792 295\nwait 20\n"  // the latitude one degree north, twice
                            "click 792 295\nwait 20\n"
                            "move 300 8\n"        // over the menu bar
                            "key tab\ntype 74\n"  // 74 degrees west
                            "key tab\ntype 30\n"  // the latitude's 30 minutes
                            "key tab\ntype 15\n"  // and the longitude's 15
                            "wait 5\n"
                            "click 876 558\nwait 20\n"  // OK of the place window
                            "click 360 189\n"           // into the day
                            "move 900 600\n"            // over the sky
                            "key tab\nkey tab\nkey tab\n"
                            "type 9:3pm\nkey left\nkey left\ntype 0\n"  // 9:30pm
                            "key tab\ntype 15\n"                        // the 15th
                            "wait 5\n"
                            "click 268 392\nwait 20\n"   // Save place
                            "click 544 392\nwait 30\n";  // OK

class DateAndPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "user" / "location.dat"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void step_date_and_place(Backend backend);
    void refuse_and_cancel(Backend backend);
};

// Runs the program in `folder`, with the start-up preference to save the sky on quitting, on the
// event script (a run in a window quits at its end); the sky it saved, none when the run failed.
std::optional<State_str> run_saving_the_sky(const fs::path& folder, const std::string& script, Backend backend)
{
    const fs::path misc = folder / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0";
    std::ofstream(folder / "run.script") << script << (backend == Backend::window ? "quit\n" : "");
    const Run_result run =
        launch({.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()},
                .folder = folder,
                .backend = backend,
                .limit = std::chrono::seconds(120)});
    EXPECT_EQ(run.status, 0) << run;
    return run.status == 0 ? read_saved_sky(saved_sky_file(folder)) : std::nullopt;
}

void DateAndPlace::step_date_and_place(Backend backend)
{
    const TempFolder folder;
    // The local date the window shows in the new zone, 5 hours west, is that of the start less
    // 5 hours.
    const std::time_t local_now = std::time(nullptr) - 5 * 3600;
    std::tm local{};
    gmtime_r(&local_now, &local);
    const std::optional<State_str> saved = run_saving_the_sky(folder, kScript, backend);
    ASSERT_TRUE(saved) << "the sky saved on quitting";

    // The data's place is Greenwich, 51 deg 28 min north: two degrees on by the arrows, the
    // typed minutes, with the window's step of 0.001 degree away from the equator; 74 deg 15 min
    // west, whose zone is 5 hours.
    std::ifstream place(folder / "data/vantrel/data2/user/location.dat");
    double latitude = 0, longitude = -1, zone = -99;
    int dst = -1;
    ASSERT_TRUE(place >> latitude >> longitude >> zone >> dst) << "location.dat saved";
    EXPECT_NEAR(latitude, 53 + 30 / 60.0 + 0.001, 1e-6);
    EXPECT_NEAR(longitude, 74 + 15 / 60.0 + 0.001, 1e-6);
    EXPECT_DOUBLE_EQ(zone, 5);

    const State_str& sky = *saved;
    EXPECT_NEAR(sky.latitude, (53 + 30 / 60.0 + 0.001) * kDeg, 1e-9);
    EXPECT_NEAR(sky.longitude, (74 + 15 / 60.0 + 0.001) * kDeg, 1e-9);

    // 9:30 pm on the 15th, two years back, in zone 5 is 2:30 on the 16th in universal time; the
    // clock may have run for a few seconds since.
    double typed1 = 0, typed2 = 0, saved1 = 0, saved2 = 0;
    ASSERT_EQ(eraDtf2d("UTC", local.tm_year + 1900 - 2, local.tm_mon + 1, 16, 2, 30, 0, &typed1, &typed2), 0);
    const Date_str& d = sky.gmt_date;
    ASSERT_EQ(eraDtf2d("UTC", d.year, d.month, d.day, d.hour, d.minute, d.seconds, &saved1, &saved2), 0)
        << d.year << "-" << d.month << "-" << d.day;
    EXPECT_NEAR((saved1 - typed1) + (saved2 - typed2), 0, 60 / 86400.0)
        << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute;

    // The sidereal time is that of an instant from the typed date to the saved one, within two
    // seconds of time (the program's formula is a low-precision one).  In real time the date's
    // seconds run on between the recomputations of the sidereal time, so under load the saved
    // date can be well past the instant of the last one; a wrong place or zone would be off by
    // minutes.
    const auto lst_at = [&](double utc1, double utc2) {
        double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
        eraUtctai(utc1, utc2, &tai1, &tai2);
        eraTaitt(tai1, tai2, &tt1, &tt2);
        return eraAnp(eraGmst06(utc1, utc2, tt1, tt2) - sky.longitude);
    };
    const double after_typed = eraAnpm(d.lst - lst_at(typed1, typed2));
    const double before_saved = eraAnpm(lst_at(saved1, saved2) - d.lst);
    EXPECT_GT(after_typed, -30 * ERFA_DAS2R) << d.lst << " vs ERFA " << lst_at(typed1, typed2) << " when typed";
    EXPECT_GT(before_saved, -30 * ERFA_DAS2R) << d.lst << " vs ERFA " << lst_at(saved1, saved2) << " when saved";
}

// A time the clock has not, "25:99xx", is refused with a box on OK (Return closes the box),
// and a year and a time typed after it are dropped by Escape, which cancels the window (a
// Return after it finds no window to apply): the sky saved on quitting keeps the date of the
// start.
void DateAndPlace::refuse_and_cancel(Backend backend)
{
    const TempFolder folder;
    const std::string settle = backend == Backend::window ? "wait 40\n" : "wait 20\n";
    const std::string script = "wait 30\nkey d cmd\n" + settle +
                               "click 360 189\nkey tab\nkey tab\nkey tab\ntype 25:99xx\n" + settle +
                               "click 544 391\n" + settle + "key return\n" + settle +
                               "click 360 189\nkey tab\ntype 1999\nkey tab\nkey tab\ntype 10:00\nkey escape\n" +
                               settle + "key return\n" + settle;  // OK, were the window still open
    const double start = 2440587.5 + double(std::time(nullptr)) / 86400;
    const std::optional<State_str> saved = run_saving_the_sky(folder, script, backend);
    ASSERT_TRUE(saved) << "the sky saved on quitting";
    const Date_str& d = saved->gmt_date;
    double saved1 = 0, saved2 = 0;
    ASSERT_EQ(eraDtf2d("UTC", d.year, d.month, d.day, d.hour, d.minute, d.seconds, &saved1, &saved2), 0);
    EXPECT_NEAR(saved1 + saved2 - start, 0, 300 / 86400.0)
        << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute;
}

TEST_F(DateAndPlace, ATimeThatIsNotThereIsRefusedAndEscapeCancelsTheWindow)
{
    refuse_and_cancel(Backend::headless);
}

TEST_F(DateAndPlace, InARealWindowATimeThatIsNotThereIsRefusedAndEscapeCancelsTheWindow)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    refuse_and_cancel(Backend::window);
}

TEST_F(DateAndPlace, TheArrowsAndTheTypedFieldsOfBothWindowsSetTheSkysDateAndPlace)
{
    step_date_and_place(Backend::headless);
}

TEST_F(DateAndPlace, InARealWindowTheArrowsAndTheTypedFieldsSetTheSkysDateAndPlace)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    step_date_and_place(Backend::window);
}

}  // namespace
