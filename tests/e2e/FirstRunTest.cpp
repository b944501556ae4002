// The first run of the real program (no preferences file, no greeting seen), with the splash of
// the shipped start-up preferences: the greeting comes over the splash, then the date and place
// window opens centred over it; leaving that window by OK, Cancel or its close box ends the
// splash and the sky shows.  Headless, and under Xvfb with the SDL back end.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// On the 1280 x 800 desktop: the sky window's title bar and its status bar, which the splash
// covers; the date window's lower half (its content is 480 x 288, centred and 20 pixels down,
// from (400, 276)), below the greeting's box; and the places clicked to leave it.
const Content kSkyTitleBar{5, 24, 1275, 44};
const Content kStatusBar{5, 778, 1275, 795};
const Content kDateWindowFoot{400, 400, 880, 560};

bool sky_covered(const Picture& p)
{
    return lit_in(p, kSkyTitleBar) == 0 && lit_in(p, kStatusBar) == 0;
}

bool date_window_shown(const Picture& p)
{
    return light_in(p, kDateWindowFoot) > 40000;
}

class FirstRunHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "st_prefs.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (backend_ == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "Xvfb is not installed";
    }
    // A first run that answers the greeting with the return key and leaves the date window with
    // a click at `leave`, with screenshots at each step.
    void run(const std::string& leave)
    {
        const bool window = backend_ == Backend::window;
        const std::string settle = window ? "wait 60\n" : "wait 20\n";
        const auto shot = [&](const char* name) { return "screenshot " + (folder_ / name).string() + "\n"; };
        std::ofstream(folder_ / "run.script")
            << (window ? "wait 180\n" : "wait 30\n") << shot("greeting.png") << "key return\n"
            << settle << shot("date.png") << "click " << leave << "\n"
            << settle << shot("sky.png") << "quit\n";
        const Run_result result = launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                                        (folder_ / "run.script").string()},
                                          .folder = folder_,
                                          .backend = backend_,
                                          .first_run = true});
        ASSERT_EQ(result.status, 0) << result;
        ASSERT_TRUE(read_png(folder_ / "greeting.png", &greeting_));
        ASSERT_TRUE(read_png(folder_ / "date.png", &date_));
        ASSERT_TRUE(read_png(folder_ / "sky.png", &sky_));
    }
    Backend backend_ = Backend::headless;
    const Run_folder folder_;
    Picture greeting_, date_, sky_;
};

class FirstRun : public FirstRunHeadless, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        backend_ = GetParam();
        FirstRunHeadless::SetUp();
    }
};

TEST_P(FirstRun, TheDateWindowOpensOverTheSplashAfterTheGreetingAndOKEndsTheSplash)
{
    run("824 538");
    EXPECT_TRUE(sky_covered(greeting_)) << "the greeting over the splash";
    EXPECT_FALSE(date_window_shown(greeting_));
    EXPECT_TRUE(sky_covered(date_)) << "the splash stays under the date window";
    EXPECT_TRUE(date_window_shown(date_));
    EXPECT_FALSE(sky_covered(sky_));
    EXPECT_FALSE(date_window_shown(sky_));
    Content content;
    EXPECT_TRUE(find_content(sky_, &content)) << "the sky once the date window is left";
    EXPECT_TRUE(fs::exists(folder_ / "data" / "vantrel" / "data2" / "misc" / "doot.txt"))
        << "the greeting is marked seen";
}

// Cancel and the close box end the splash as OK does (the close box would leave the screen
// covered for good).
TEST_F(FirstRunHeadless, CancelOrTheCloseBoxOfTheDateWindowEndsTheSplashToo)
{
    for (const char* leave : {"732 538", "414 264"}) {
        run(leave);
        EXPECT_TRUE(date_window_shown(date_)) << leave;
        EXPECT_FALSE(sky_covered(sky_)) << leave;
        EXPECT_FALSE(date_window_shown(sky_)) << leave;
        fs::remove_all(folder_ / "data");
        fs::remove_all(folder_ / "config");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirstRun, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });

}  // namespace
