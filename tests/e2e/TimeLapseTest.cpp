// Time-lapse tracking of the real program in a real window under Xvfb, started from the
// toolbox's "track forward" button and ended by a click in the sky: each step is put on the
// screen before the next is taken, so the steps come at the display's pace, at most one a
// refresh, and not as fast as the processor can take them.  The steps are read off the date of
// the sky saved on quitting (startup.sta), one day a step.
#include "Support/Launcher.h"
#include "Support/SavedSky.h"

#include "Catalogues/STATE.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr int kTrackingTicks = 300;  // five seconds: some 300 refreshes of a 60 Hz display

double julian_date(const Date_str& d)
{
    double jd1 = 0, jd2 = 0;
    eraCal2jd(d.year, d.month, d.day, &jd1, &jd2);
    return jd1 + jd2 + (d.hour + d.minute / 60.0) / 24;
}

TEST(TimeLapse, InARealWindowTrackingStepsAtMostOnceADisplayRefresh)
{
    if (!fs::exists(kBuild / "data1/ic_stars/ic_stars.bin"))
        GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    const TempFolder folder;
    const fs::path misc = folder / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0";  // save the sky on quitting
    std::ofstream(folder / "run.script") << "wait 60\n"
                                         << "click 386 85\n"  // the toolbox's track forward
                                         << "wait " << kTrackingTicks << "\n"
                                         << "click 640 400\n"  // into the sky: tracking ends
                                         << "wait 30\nquit\n";
    const std::time_t start = std::time(nullptr);
    const Run_result run =
        launch({.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()},
                .folder = folder,
                .backend = Backend::window,
                .limit = std::chrono::seconds(120)});
    ASSERT_EQ(run.status, 0) << run;
    const std::optional<State_str> saved = read_saved_sky(saved_sky_file(folder));
    ASSERT_TRUE(saved) << "the sky saved on quitting";
    const double now = 2440587.5 + double(start) / 86400;
    const double days = julian_date(saved->gmt_date) - now;
    EXPECT_GE(days, 1) << "tracking stepped the date on";
    // A refresh of at least 1/60 s: some 300 steps, with room for a slower run and a faster
    // display; a loop that does not wait for the display takes tens of thousands.
    EXPECT_LE(days, 2 * kTrackingTicks) << "steps come at the display's pace";
}

}  // namespace
