// Keys belong to the front window: the real program, with the date window opened by Ctrl+D,
// takes a year typed into its field (with the arrow and the delete keys of editing) while the
// pointer rests over the sky, and the Return that closes it with the pointer over the menu bar;
// the sky gets the new date and its view stays where it was (the keys that step the sky step
// it only when no field takes them).  The view is that of a first run, saved on quitting and
// restored by the second; headless and in a real window.
#include "Support/Launcher.h"
#include "Support/SavedSky.h"

#include "Catalogues/STATE.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// Two tabs from the time field select the year; "1989", the caret one back, a delete and a "9"
// make it 1999.
const char* const kTypeTheYear = "wait 30\n"
                                 "key d cmd\n"
                                 "wait 20\n"
                                 "move 900 600\n"  // over the sky, away from the date window
                                 "key tab\nkey tab\n"
                                 "type 1989\n"
                                 "key left\nkey delete\n"
                                 "type 9\n"
                                 "wait 5\n"
                                 "move 300 8\n"  // over the menu bar
                                 "key return\n"
                                 "wait 30\n";

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void type_into_the_date_window(Backend backend);
};

// Runs the program in `folder` with `script`; the sky it saved on quitting.
State_str run_and_read_the_saved_sky(const fs::path& folder, const std::string& script, Backend backend)
{
    const fs::path file = folder / "run.script";
    std::ofstream(file) << script << (backend == Backend::window ? "quit\n" : "");
    const Run_result run = launch({.arguments = {"--root", kBuild.string(), "--script", file.string()},
                                   .folder = folder,
                                   .backend = backend,
                                   .limit = std::chrono::seconds(120)});
    EXPECT_EQ(run.status, 0) << run;
    const std::optional<State_str> sky = read_saved_sky(saved_sky_file(folder));
    if (!sky)
        ADD_FAILURE() << "no sky saved on quitting";
    return sky.value_or(State_str{});
}

void Keys::type_into_the_date_window(Backend backend)
{
    const Run_folder folder;
    const fs::path misc = folder / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0";  // save the sky on quitting
    const State_str before = run_and_read_the_saved_sky(folder, "wait 30\n", backend);
    ASSERT_NE(before.gmt_date.year, 1999);
    const State_str after = run_and_read_the_saved_sky(folder, kTypeTheYear, backend);

    EXPECT_EQ(after.gmt_date.year, 1999) << "the typed year reached the sky";
    EXPECT_EQ(after.frame_mode, before.frame_mode);
    // One key-map step of 5 pixels moves the centre by a fraction of a degree.
    constexpr double kStill = 1e-6;
    if (before.frame_mode == sky_frame::horizon) {
        EXPECT_NEAR(after.center_alt, before.center_alt, kStill);
        EXPECT_NEAR(after.center_az, before.center_az, kStill);
    } else {
        EXPECT_NEAR(after.center_ra, before.center_ra, kStill);
        EXPECT_NEAR(after.center_dec, before.center_dec, kStill);
    }
    EXPECT_DOUBLE_EQ(after.field_of_view, before.field_of_view);
}

TEST_F(Keys, AYearTypedWithThePointerElsewhereSetsTheSkysDateAndLeavesTheViewStill)
{
    type_into_the_date_window(Backend::headless);
}

TEST_F(Keys, InARealWindowAYearTypedWithThePointerElsewhereSetsTheDateAndLeavesTheViewStill)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    type_into_the_date_window(Backend::window);
}

}  // namespace
