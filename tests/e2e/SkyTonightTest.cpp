// The sky-tonight windows of the real program: with the start-up preference the panorama covers
// the screen above its strip of buttons, headless and in a real window under Xvfb; a short click
// on it takes the caption away, the first button opens the sky window, and a long press opens
// the landscape menu.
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
constexpr const char* kSkyTonight = "0 0 1 0 0 0 0 0 0 0 0 0 0 0";
constexpr unsigned kButtonBlue = 0x101C38;  // the buttons' night blue

class SkyTonight : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    Run_result run(const std::string& script, Backend backend = Backend::headless)
    {
        const fs::path misc = folder_ / "data/vantrel/data2/misc";
        fs::create_directories(misc);
        std::ofstream(misc / "st_prefs.txt") << "33 2\r" << kSkyTonight;
        std::ofstream(misc / "doot.txt") << "seen";
        std::ofstream(folder_ / "run.script") << script;
        return launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                     (folder_ / "run.script").string()},
                       .folder = folder_,
                       .backend = backend});
    }
    Picture shot(const std::string& name) const
    {
        Picture picture;
        EXPECT_TRUE(read_png(folder_ / name, &picture)) << name;
        return picture;
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // The panorama: black sky at the top, the first button's blue in the strip at the bottom.
    static int lit_in_caption(const Picture& p)
    {
        int lit = 0;
        for (int y = 30; y < 95; ++y)
            for (int x = 50; x < 560; ++x)
                lit += p.brightness(x, y) > 60 ? 1 : 0;
        return lit;
    }
    // The sky is judged by a patch, not a pixel: a star of tonight's sky may stand on any one.
    static bool shows_panorama(const Picture& p, int screen_height)
    {
        if (p.width < 1280 || p.pixel(20, screen_height - 34) != kButtonBlue)
            return false;
        int black = 0, all = 0;
        for (int y = 180; y < 220; ++y)
            for (int x = 600; x < 680; ++x, ++all)
                black += p.pixel(x, y) == 0 ? 1 : 0;
        return black * 10 >= all * 9;
    }

    const Run_folder folder_;
};

}  // namespace

TEST_F(SkyTonight, ThePanoramaOpensAtStartUpAClickTakesItsCaptionAwayAndTheFirstButtonOpensTheSky)
{
    const std::string script = "wait 30\nscreenshot " + path("panorama.png") + "\nclick 640 300\nwait 20\nscreenshot " +
                               path("plain.png") + "\nclick 40 778\nwait 30\nscreenshot " + path("sky.png") +
                               "\nwait 2\n";
    const Run_result result = run(script);
    ASSERT_EQ(result.status, 0) << result;
    const Picture panorama = shot("panorama.png");
    EXPECT_TRUE(shows_panorama(panorama, 800));
    EXPECT_GT(lit_in_caption(panorama), 500) << "the date and the next event";
    EXPECT_LT(lit_in_caption(shot("plain.png")), 60) << "a short click hides the caption";
    const Picture sky = shot("sky.png");
    EXPECT_FALSE(shows_panorama(sky, 800));
    Content content;
    EXPECT_TRUE(find_content(sky, &content)) << "the sky window after the first button";
}

TEST_F(SkyTonight, InARealWindowUnderXvfbThePanoramaShowsAndTheLandscapeMenuOpens)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    // Generous waits: a real window on a loaded machine, the sanitizer build among them.
    const std::string script = "wait 300\nscreenshot " + path("panorama.png") +
                               "\npress 640 300\nwait 240\nscreenshot " + path("menu.png") +
                               "\nrelease 640 300\nwait 60\nquit\n";
    const Run_result result = run(script, Backend::window);
    ASSERT_EQ(result.status, 0) << result;
    const Picture panorama = shot("panorama.png");
    ASSERT_GT(panorama.height, 0);
    EXPECT_TRUE(shows_panorama(panorama, panorama.height));
    const Picture menu = shot("menu.png");
    EXPECT_NE(menu.pixel(660, 310), panorama.pixel(660, 310)) << "the landscape menu at the pointer";
}
