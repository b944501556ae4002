// The splash screen of the real program, headless: with the splash and its music chosen in the
// start-up preferences the splash picture covers the screen while the music plays, and a click
// ends it; the sky window follows.  Without the splash preference the sky comes at once.
#include "Support/Launcher.h"
#include "Support/MovieProbe.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"
#include "Toolbox/ImageDecoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Launches the program three times in one folder and compares its screenshots with the splash
// picture, which the fixture decodes from the same data folder the program is given. Each launch
// first writes its preferences and script, and the pictures are read back once the program has
// ended. The first run leaves the splash alone, the second clicks on it, and the third has it
// switched off.
const fs::path kBuild = VANTREL_BINARY_DIR;

// Flattens the picture row by row from the top, so pixel (x, y) lands at index y * width + x: in a
// picture 1280 wide, (5, 2) becomes 2565. The comparison with the decoded splash needs both lists
// in the same order.
std::vector<std::uint32_t> pixels_of(const Picture& p)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            pixels.push_back(p.pixel(x, y));
    return pixels;
}

class Splash : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "splash2.jpg"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        std::ifstream in(kBuild / "data2" / "misc" / "splash2.jpg", std::ios::binary);
        const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(bytes, &image));
        splash_ = image.pixels;
    }
    // Runs the program at 1280 x 800 with the start-up preferences' line of switches.
    Run_result run(const std::string& switches, const std::string& script)
    {
        const fs::path misc = folder_ / "data/vantrel/data2/misc";
        fs::create_directories(misc);
        // Opening the stream truncates the file, so the switches of an earlier run in the same
        // folder do not linger.
        std::ofstream(misc / "st_prefs.txt") << "33 2\r" << switches;
        std::ofstream(folder_ / "run.script") << script;
        return launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                     (folder_ / "run.script").string()},
                       .folder = folder_,
                       .backend = Backend::headless});
    }
    Picture shot(const std::string& name) const
    {
        Picture picture;
        // ASSERT_TRUE returns without a value and would not compile in a method that returns a
        // Picture, so a failed read is recorded and the test goes on.
        EXPECT_TRUE(read_png(folder_ / name, &picture)) << name;
        return picture;
    }
    // A mean difference below 4 counts as the splash, so the match need not be exact in every
    // pixel.
    bool shows_splash(const Picture& p) const { return mean_channel_difference(pixels_of(p), splash_) < 4.0; }
    bool shows_sky(const Picture& p) const
    {
        Content content;
        return find_content(p, &content);
    }

    const Run_folder folder_;
    std::vector<std::uint32_t> splash_;
};

// The two lines differ only in the seventh switch, so a change in what the screen shows comes from
// that one; the tenth stays on in both.
constexpr const char* kSplashWithMusic = "0 0 0 0 0 0 1 0 0 1 0 0 0 0";
constexpr const char* kNoSplash = "0 0 0 0 0 0 0 0 0 1 0 0 0 0";

}  // namespace

TEST_F(Splash, TheSplashCoversTheScreenWhileTheMusicPlaysAndAClickEndsIt)
{
    const std::string look = "wait 10\nscreenshot " + (folder_ / "splash.png").string() + "\n";
    ASSERT_EQ(run(kSplashWithMusic, look + "wait 60\nscreenshot " + (folder_ / "later.png").string() + "\n").status, 0);
    EXPECT_TRUE(shows_splash(shot("splash.png")));
    EXPECT_TRUE(shows_splash(shot("later.png"))) << "the music still plays";

    ASSERT_EQ(
        run(kSplashWithMusic, look + "click 640 400\nwait 60\nscreenshot " + (folder_ / "after.png").string() + "\n")
            .status,
        0);
    EXPECT_TRUE(shows_splash(shot("splash.png")));
    const Picture after = shot("after.png");
    EXPECT_FALSE(shows_splash(after));
    EXPECT_TRUE(shows_sky(after)) << "the click ended the splash";

    // The same wait of 10 that showed the splash in the earlier runs is used here, so only the
    // switch can account for its absence.
    ASSERT_EQ(run(kNoSplash, look).status, 0);
    EXPECT_FALSE(shows_splash(shot("splash.png")));
}
