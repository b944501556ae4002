// The navigator and the nearby-star map in the real program, opened through their menu commands
// by the event script: each draws its map, a drag in the navigator's map moves the view cone
// and the sky with it, and a drag in the star map changes its range (its caption); a
// constellation chosen in the navigator's solar-system mode is looked at from the viewpoint in
// space, among the stars.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Root of the data folders SetUp looks for; it is also passed to the program as `--root` and to
// Menu_places.
const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kView = 130, kTools = 136;
constexpr short kNavigatorItem = 8, kNearbyStarsItem = 5;
constexpr short kNavigatorDialog = 208, kStarsDialog = 212;
constexpr short kNavigatorMap = 13, kStarsMap = 12;
// Item numbers count within one dialog: these two belong to kNavigatorDialog, while kChooseOk
// below belongs to kChooseDialog.
constexpr short kSolarSystemButton = 11, kConstellationsButton = 4;
constexpr short kChooseDialog = 147, kChooseOk = 1;

// The box of the half sizes about the centre.
Content box(Point centre, int half_w, int half_h)
{
    // Content is filled in the order left, top, right, bottom. Half sizes 100 and 80 span 201 by
    // 161 pixels when both edges are counted, as the loop in constellation_from_space does.
    return {centre.h - half_w, centre.v - half_h, centre.h + half_w, centre.v + half_h};
}

class NavigationWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a build without its data reports a
        // skip and not a failure.
        if (!fs::exists(kBuild / "data2" / "obj_3d" / "globe.obj"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void both_windows(Backend backend);
    void constellation_from_space(Backend backend);
    // GoogleTest builds a new fixture for each test, so scripts and screenshots of one test don't
    // mix with another's.
    const Run_folder folder_;
};

// One run of the program takes four screenshots, one before and one after each drag, and the
// checks compare them in pairs.
void NavigationWindows::both_windows(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    const Point nav_map = places.dialog_item(kNavigatorDialog, kNavigatorMap);
    const Point stars_map = places.dialog_item(kStarsDialog, kStarsMap);
    // A zero coordinate counts as an item that was not found; stopping here keeps the script from
    // clicking at a meaningless point.
    ASSERT_NE(nav_map.h, 0);
    ASSERT_NE(stars_map.h, 0);
    const std::string settle = window ? "wait 60\n" : "wait 10\n";
    const auto shot = [&](const char* name) { return "screenshot " + (folder_ / name).string() + "\n"; };
    // The button stays down from the press through four moves to the release. Point takes v before
    // h, hence dy comes first.
    const auto drag = [&](Point from, int dx, int dy) {
        std::string s = "press " + at(from) + "\n" + settle;
        // Multiplying before the integer division gives the steps: dx = 30 yields 7, 15, 22 and
        // 30, whereas k / 4 alone would be 0 until the last move.
        for (int k = 1; k <= 4; ++k)
            s += "move " + at(Point{short(from.v + dy * k / 4), short(from.h + dx * k / 4)}) + "\n" + settle;
        return s + "release " + at(Point{short(from.v + dy), short(from.h + dx)}) + "\n" + settle;
    };
    // The order matters: navigator.png must be taken before the first drag and stars.png before
    // the second, as each is the baseline for the picture after it.
    const std::string script = (window ? "wait 180\n" : "wait 40\n") + places.choose(kView, kNavigatorItem, settle) +
                               "wait 30\n" + shot("navigator.png") + drag(nav_map, 30, 0) + shot("cone.png") +
                               places.choose(kTools, kNearbyStarsItem, settle) + shot("stars.png") +
                               drag(stars_map, 0, 60) + shot("range.png") + (window ? "quit\n" : "");
    std::ofstream(folder_ / "run.script") << script;
    Run_result run = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = backend});
    ASSERT_EQ(run.status, 0) << run;

    Picture navigator, cone, stars, range;
    ASSERT_TRUE(read_png(folder_ / "navigator.png", &navigator));
    ASSERT_TRUE(read_png(folder_ / "cone.png", &cone));
    ASSERT_TRUE(read_png(folder_ / "stars.png", &stars));
    ASSERT_TRUE(read_png(folder_ / "range.png", &range));
    EXPECT_GT(lit_in(navigator, box(nav_map, 100, 80)), 300) << "the globe and the cone are drawn";
    EXPECT_GT(differing(navigator, cone, box(nav_map, 110, 90)), 100) << "the cone moved with the drag";
    // This region ends at x = 700, left of the navigator, so the cone redrawn in the map can't
    // account for the difference.
    EXPECT_GT(differing(cone, navigator, Content{5, 45, 700, 794}), 1000) << "the sky followed the cone";
    EXPECT_GT(lit_in(stars, box(stars_map, 150, 150)), 200) << "the stars and rings are drawn";
    EXPECT_GT(differing(stars, range, box(stars_map, 170, 170)), 100) << "a drag down widens the range";
}

// The sky left of the navigator after its solar-system mode and a constellation from its list:
// a dark sky with stars, not the inside of the Earth's globe (a blue fill under a grid).
void NavigationWindows::constellation_from_space(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    const std::string settle = window ? "wait 60\n" : "wait 20\n";
    // The mode button is clicked before the list is opened, so the constellation is chosen while
    // the solar-system mode is on. No row is clicked before OK: the dialog's own initial choice is
    // taken.
    const std::string script = (window ? "wait 180\n" : "wait 40\n") + places.choose(kView, kNavigatorItem, settle) +
                               "wait 30\n" + "click " + at(places.dialog_item(kNavigatorDialog, kSolarSystemButton)) +
                               "\n" + settle + "click " +
                               at(places.dialog_item(kNavigatorDialog, kConstellationsButton)) + "\n" + settle +
                               "click " + at(places.dialog_item(kChooseDialog, kChooseOk)) + "\n" + settle +
                               "wait 30\n" + "screenshot " + (folder_ / "constellation.png").string() + "\n";
    Run_result run = run_script(kBuild, folder_, script, backend);
    ASSERT_EQ(run.status, 0) << run;

    Picture sky;
    ASSERT_TRUE(read_png(folder_ / "constellation.png", &sky));
    const Content left_of_navigator{10, 110, 800, 760};
    long blue = 0, stars = 0;
    for (int y = left_of_navigator.top; y <= left_of_navigator.bottom; ++y)
        for (int x = left_of_navigator.left; x <= left_of_navigator.right; ++x) {
            const unsigned p = sky.pixel(x, y);
            // Blue is the low byte and red sits above bit 16. For example 0x2040C0 counts (blue
            // 192, red 32), but white doesn't, as its red is 255.
            blue += (p & 0xFF) > 128 && (p >> 16) < 64;
            // Counts lit pixels with black two pixels away on both sides. A spot one or three
            // pixels wide adds 1 per row, one two wide adds 2, and a run of four or more adds
            // nothing, so filled areas don't pass for stars.
            stars += !black(sky, x, y) && black(sky, x - 2, y) && black(sky, x + 2, y);
        }
    // Both edges are inclusive, hence the + 1: 791 * 651 = 514941 pixels, which makes the limits
    // below 5149 blue and 51494 lit pixels.
    const long area = long(left_of_navigator.right - left_of_navigator.left + 1) *
                      (left_of_navigator.bottom - left_of_navigator.top + 1);
    EXPECT_LT(blue, area / 100) << "no globe fills the sky";
    EXPECT_GT(lit_in(sky, left_of_navigator), 300) << "the sky is drawn";
    // Together with the check above this brackets the lit pixels: an empty sky fails the lower
    // bound, a filled one the upper.
    EXPECT_LT(lit_in(sky, left_of_navigator), area / 10) << "the sky is dark round its stars";
    EXPECT_GT(stars, 100) << "stars are drawn";
}

TEST_F(NavigationWindows, AConstellationChosenInTheSolarSystemModeIsSeenAmongTheStars)
{
    constellation_from_space(Backend::headless);
}

TEST_F(NavigationWindows, InAWindowAConstellationChosenInTheSolarSystemModeIsSeenAmongTheStars)
{
    // Only the window variant needs a virtual display; the headless test of the same steps runs
    // without one.
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    constellation_from_space(Backend::window);
}

TEST_F(NavigationWindows, TheNavigatorAndTheNearbyStarsOpenFromTheirMenusAndFollowDrags)
{
    both_windows(Backend::headless);
}

TEST_F(NavigationWindows, InAWindowTheNavigatorAndTheNearbyStarsOpenAndFollowDrags)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    both_windows(Backend::window);
}

}  // namespace
