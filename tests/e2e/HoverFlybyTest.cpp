// Hover and fly-by modes in the real program, driven by the event script through the Planets
// menu: hovering over Jupiter turns the view to it and types out its facts; leaving hover mode
// and going back to the Earth takes both away; the fly-by window chooses Voyager 1 at Jupiter
// and shows the craft's trail in its two colours, before and after closest approach.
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

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kPlanets = 131;
constexpr short kHover = 1, kFlyby = 3;                                 // of the Planets menu
constexpr short kOverJupiter = 6, kLeaveHover = 16, kBackToEarth = 17;  // of the Hover submenu
constexpr short kFlybyDialog = 214, kFlybyShow = 2, kFlybyChoice = 5;

Picture picture_of(const fs::path& path)
{
    Picture picture;
    EXPECT_TRUE(read_png(path, &picture)) << path;
    return picture;
}

// The pixels of the box (left, top, right, bottom) that differ between two pictures.
int changed(const Picture& a, const Picture& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// The pixels of the sky window's content that pass the test of their red, green and blue.
template <typename Test>
int counted(const Picture& p, const Content& c, Test test)
{
    int count = 0;
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x) {
            const unsigned rgb = p.pixel(x, y);
            count += test(int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
        }
    return count;
}
// The trail's colours (the preferences' defaults), as a screen of thousands of colours shows them.
bool trail_blue(int r, int g, int b)
{
    return r < 40 && g > 110 && g < 160 && b > 190;
}
bool trail_red(int r, int g, int b)
{
    return r > 200 && g < 40 && b < 40;
}

class HoverFlyby : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "genorbs" / "flybys.dat"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void hover_and_flyby(Backend backend);

    const Run_folder folder_;
};

void HoverFlyby::hover_and_flyby(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    const std::string settle = window ? "wait 90\n" : "wait 15\n";
    const auto shot = [&](const char* name) { return "screenshot " + (folder_ / name).string() + "\n"; };
    const auto choose = [&](short item) { return places.choose(kPlanets, item, settle); };
    const auto hover_item = [&](short item) { return places.choose_sub(kPlanets, kHover, item, settle); };
    // The pop-up opens with its choice under the pointer: the next entry lies a row below.
    const Point popup = places.dialog_item(kFlybyDialog, kFlybyChoice);
    const int row = places.sub_item(kPlanets, kHover, 2).top - places.sub_item(kPlanets, kHover, 1).top;
    const Point next{short(popup.v + row), popup.h};
    const std::string script = (window ? "wait 180\n" : "wait 40\n") + shot("start.png") + hover_item(kOverJupiter) +
                               "wait 60\n" + shot("hover.png") + hover_item(kLeaveHover) + hover_item(kBackToEarth) +
                               shot("back.png") + choose(kFlyby) + "drag " + at(popup) + " " + at(next) + " 20\n" +
                               settle + "click " + at(places.dialog_item(kFlybyDialog, kFlybyShow)) + "\n" + settle +
                               "wait 60\n" + shot("flyby.png") + (window ? "quit\n" : "");
    std::ofstream(folder_ / "run.script") << script;
    Run_result run = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = backend});
    ASSERT_EQ(run.status, 0) << run;

    const Picture start = picture_of(folder_ / "start.png");
    const Picture hover = picture_of(folder_ / "hover.png");
    const Picture back = picture_of(folder_ / "back.png");
    const Picture flyby = picture_of(folder_ / "flyby.png");
    const Content c{5, 45, 1274, 779};
    const int cx = (c.left + c.right + 1) / 2, cy = (c.top + c.bottom + 1) / 2;
    // Jupiter's mark and name in the middle of the view, its facts under the toolbox.
    EXPECT_GT(changed(start, hover, cx - 4, cy - 8, cx + 60, cy + 4), 20) << "Jupiter in the middle";
    EXPECT_GT(changed(start, hover, 20, 110, 300, 240), 500) << "the arrival text";
    EXPECT_GT(changed(hover, back, 20, 110, 300, 240), 500) << "gone again";
    EXPECT_EQ(counted(back, c, trail_blue), 0);
    EXPECT_GT(counted(flyby, c, trail_blue), 20) << "the trail before closest approach";
    EXPECT_GT(counted(flyby, c, trail_red), counted(back, c, trail_red) + 20) << "and after";
}

TEST_F(HoverFlyby, HoverOverJupiterLeaveItAndShowAFlyby)
{
    hover_and_flyby(Backend::headless);
}

TEST_F(HoverFlyby, InAWindowHoverOverJupiterLeaveItAndShowAFlyby)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    hover_and_flyby(Backend::window);
}

}  // namespace
