// The program's start-up on the real data folders of the build: it reads its texts, every
// catalogue and its preferences, draws the first frame of the sky (the authored first sky, over
// the landscape, when the user has no saved sky), reaches the main loop and ends cleanly.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SavedSky.h"
#include "Support/SkyPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
};

// Starts the program at 1280 x 800 with the given start-up preferences in user folders of its
// own, takes a screenshot of its first sky and quits.
Run_result start_with_prefs(const TempFolder& folder, Backend backend, const char* prefs, const fs::path& shot)
{
    const fs::path misc = folder / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << prefs;
    std::ofstream(folder / "run.script") << (backend == Backend::window ? "wait 180\n" : "wait 30\n") << "screenshot "
                                         << shot.string() << "\nquit\n";
    return launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder / "run.script").string()},
         .folder = folder,
         .backend = backend});
}

}  // namespace

TEST_F(Startup, WithTheRealDataTheProgramReachesItsLoopAndEndsCleanly)
{
    const TempFolder folder;
    const fs::path shot = folder / "running.png";
    std::ofstream(folder / "run.script") << "wait 5\nscreenshot " + shot.string() + "\nwait 5\n";
    Run_result run = launch(
        {.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()}, .folder = folder});
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(run.out + run.err, "");
    // The first frame: the default sky of the start fills the sky window, a night sky of
    // mostly black pixels with stars, lines and names on it.
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture)) << "the main loop ran the script";
    int black = 0, bright = 0, inside = 0;
    for (int y = 100; y < picture.height - 100; ++y)
        for (int x = 100; x < picture.width - 100; ++x, ++inside) {
            black += picture.brightness(x, y) < 16;
            bright += picture.brightness(x, y) > 128;
        }
    EXPECT_GT(black, inside * 9 / 10) << black << " of " << inside;
    EXPECT_GT(bright, 500) << bright;
}

// A start without a saved sky of the user's shows the sky above the observer: the horizon frame
// looking south, 22 degrees up, 90 degrees across, the constellations and the planets' names
// on, and the ground across the whole foot of the sky window, above the status bar, below a night
// sky; headless and in a window.
TEST_F(Startup, AFirstStartLooksSouthAboveTheLandscape)
{
    constexpr double kDeg = M_PI / 180;
    for (Backend backend : {Backend::headless, Backend::window}) {
        if (backend == Backend::window && !Virtual_display::available())
            continue;
        const char* where = backend == Backend::window ? "in a window" : "headless";
        const TempFolder folder;
        const fs::path shot = folder / "first.png";
        const Run_result run =  // the preferences save the sky on quitting
            start_with_prefs(folder, backend, "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0", shot);
        ASSERT_EQ(run.status, 0) << run;
        const std::optional<State_str> sky = read_saved_sky(saved_sky_file(folder));
        ASSERT_TRUE(sky) << where;
        EXPECT_EQ(sky->frame_mode, 2) << where;
        EXPECT_NEAR(sky->center_az, 180 * kDeg, 1e-6) << where;
        EXPECT_NEAR(sky->center_alt, 22 * kDeg, 1e-6) << where;
        EXPECT_NEAR(sky->field_of_view, 90 * kDeg, 1e-6) << where;
        for (Flag_bit bit : {flag::landscape, flag::horizon_line, flag::const_lines, flag::const_names, flag::labels})
            EXPECT_TRUE(flag_on(sky->flags, bit)) << where << ": word " << bit.word << " mask " << bit.mask;

        Picture picture;
        ASSERT_TRUE(read_png(shot, &picture));
        Content c;
        ASSERT_TRUE(find_content(picture, &c));
        const int bottom = c.top + sky->display.win_height - 1;
        const Content upper{c.left, c.top + 60, c.right, c.top + sky->display.win_height / 2};
        EXPECT_LT(lit_in(picture, upper), long(c.right - c.left) * (upper.bottom - upper.top) / 10)
            << where << ": a night sky above";
        const int middle = (c.left + c.right) / 2;
        for (const Content ground : {Content{c.left + 5, bottom - 45, c.left + 60, bottom - 30},
                                     Content{middle - 30, bottom - 45, middle + 30, bottom - 30},
                                     Content{c.right - 60, bottom - 45, c.right - 5, bottom - 30}})
            EXPECT_GT(lit_in(picture, ground), long(ground.right - ground.left) * (ground.bottom - ground.top) * 9 / 10)
                << where << ": the ground from " << ground.left << ", " << ground.top;
    }
}

// With the navigator and the planet selector chosen for the start and the sky-tonight start off,
// both windows show over the sky once the loop starts (the sky window opens them hidden), also in
// a real window under Xvfb with the SDL back end.
TEST_F(Startup, TheNavigatorAndThePlanetSelectorChosenForTheStartShowOverTheSky)
{
    // The dialogs' grounds at their resources' places on the 1280 x 800 desktop, below their
    // title bars and clear of the toolbox.
    const Content navigator{825, 60, 1240, 415}, planets{45, 150, 230, 345};
    for (Backend backend : {Backend::headless, Backend::window}) {
        if (backend == Backend::window && !Virtual_display::available())
            continue;
        const TempFolder folder;
        const fs::path shot = folder / "start.png";
        // navigator, expert menus, kilometres, planet selector; no splash
        const Run_result run = start_with_prefs(folder, backend, "33 2\r1 1 0 1 1 0 0 0 0 0 0 0 0 0", shot);
        ASSERT_EQ(run.status, 0) << run;
        Picture picture;
        ASSERT_TRUE(read_png(shot, &picture));
        const char* where = backend == Backend::window ? "in a window" : "headless";
        EXPECT_GT(light_in(picture, navigator), 50000) << where;
        EXPECT_GT(light_in(picture, planets), 18000) << where;
    }
}
