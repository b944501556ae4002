// The view from off the Earth in the real program, driven by the event script: the observer is
// put 10 AU above the ecliptic pole through the set-viewpoint window, the orbits are switched on
// in the viewpoint preferences and the Earth's orbit appears as a circle about the Sun of the
// radius the perspective gives; a spacecraft ticked in the load-spacecraft window adds its trace.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kFile = 128, kView = 130, kPreferences = 137;
constexpr short kLoadOrbits = 9, kSpacecraft = 3;   // File > Load Orbits > Spacecraft…
constexpr short kViewpoint = 7, kSetViewpoint = 7;  // View > Viewpoint > Set Viewpoint…
constexpr short kViewpointPreferences = 8;

// Desktop points of dialog items: each window opens first where its dialog resource puts its
// content (left, top), and an item's rectangle is given from there.
struct Item_at {
    int left, top;  // the window's content
    int item_left, item_top, item_right, item_bottom;
    std::string at() const
    {
        return std::to_string(left + (item_left + item_right) / 2) + " " +
               std::to_string(top + (item_top + item_bottom) / 2);
    }
};
constexpr Item_at kSetVpOk{150, 130, 292, 122, 372, 142};
constexpr Item_at kOrbitsBox{150, 130, 16, 16, 364, 34};
constexpr Item_at kPrefsOk{150, 130, 284, 146, 364, 166};
constexpr Item_at kVoyager1Box{160, 130, 16, 42, 188, 60};
constexpr Item_at kCraftOk{160, 130, 304, 162, 384, 182};

Picture picture_of(const fs::path& path)
{
    Picture picture;
    EXPECT_TRUE(read_png(path, &picture)) << path;
    return picture;
}

// The share of the directions round (cx, cy) in which a pixel within 3 pixels of `radius`
// passes the test.
template <typename Test>
double ring_share(double cx, double cy, double radius, Test test)
{
    int hit = 0;
    constexpr int kDirections = 360;
    for (int k = 0; k < kDirections; ++k) {
        const double a = 2 * M_PI * k / kDirections;
        bool passed = false;
        for (double r = radius - 3; r <= radius + 3 && !passed; r += 0.5)
            passed = test(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a))));
        hit += passed;
    }
    return double(hit) / kDirections;
}

class OffEarth : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    // Headless and in a real window under Xvfb, where the script runs on real ticks: the program
    // (slower in a sanitizer build) is given time to take each step, and the run ends by a quit.
    void orbits_and_a_craft(Backend backend);

    const Run_folder folder_;
};

void OffEarth::orbits_and_a_craft(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    const std::string settle = window ? "wait 60\n" : "wait 10\n";
    const auto shot = [&](const char* name) { return "screenshot " + (folder_ / name).string() + "\n"; };
    const auto choose = [&](short menu, short item) { return places.choose(menu, item, settle); };
    const auto choose_sub = [&](short menu, short parent, short item) {
        return places.choose_sub(menu, parent, item, settle);
    };
    // The start-up sky has the orbits on: the preferences switch them off and on again.
    const std::string flip_orbits = choose(kPreferences, kViewpointPreferences) + "click " + kOrbitsBox.at() + "\n" +
                                    settle + "click " + kPrefsOk.at() + "\n" + settle;
    const std::string script = (window ? "wait 180\n" : "wait 40\n") + choose_sub(kView, kViewpoint, kSetViewpoint) +
                               "type 90\nkey tab\nkey tab\ntype 10\n" + settle + "click " + kSetVpOk.at() + "\n" +
                               settle + "key 2 cmd\n" + settle + flip_orbits + shot("before.png") + flip_orbits +
                               shot("orbits.png") + choose_sub(kFile, kLoadOrbits, kSpacecraft) + "click " +
                               kVoyager1Box.at() + "\n" + settle + "click " + kCraftOk.at() + "\n" + settle +
                               shot("craft.png") + (window ? "quit\n" : "");
    std::ofstream(folder_ / "run.script") << script;
    Run_result run = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = backend});
    ASSERT_EQ(run.status, 0) << run;

    const Picture before = picture_of(folder_ / "before.png");
    const Picture orbits = picture_of(folder_ / "orbits.png");
    const Picture craft = picture_of(folder_ / "craft.png");
    // The sky window's content on a fresh start on this desktop, looking at the Sun in its middle.
    const Content c{5, 45, 1274, 794};
    const double width = c.right - c.left + 1;
    const double cx = c.left + width / 2, cy = c.top + (c.bottom - c.top + 1) / 2.0;
    EXPECT_GT(orbits.brightness(int(cx), int(cy)), 150) << "the Sun";
    // 1 AU from the Sun seen from 10 AU straight above it lies 1/sqrt(101) off the line of
    // sight; the 60-degree field spans the window's width.
    const double earth_px = width / (2 * std::tan(M_PI / 6)) / std::sqrt(101.0);
    const auto changed = [&](int x, int y) { return before.pixel(x, y) != orbits.pixel(x, y); };
    const auto drawn = [&](int x, int y) { return !black(orbits, x, y) && changed(x, y); };
    EXPECT_GT(ring_share(cx, cy, earth_px, drawn), 0.8) << "the Earth's orbit, " << earth_px << " px";
    EXPECT_LT(ring_share(cx, cy, earth_px * 1.25, changed), 0.3) << "and nothing between it and Mars's";
    EXPECT_GT(differing(orbits, craft, c), 200) << "the craft's trace";
}

TEST_F(OffEarth, TheOrbitsFromAboveThePoleAndALoadedCraftsTrace)
{
    orbits_and_a_craft(Backend::headless);
}

TEST_F(OffEarth, InAWindowTheOrbitsFromAboveThePoleAndALoadedCraftsTrace)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    orbits_and_a_craft(Backend::window);
}

}  // namespace
