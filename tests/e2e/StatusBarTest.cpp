// The status bar of the real program, headless and in a real window under Xvfb with the SDL
// back end: shown through the Preferences menu (a first run starts without it), its fields of
// the date and time, the sidereal time, the centre and the field of view each show their text
// below the sky.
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

class StatusBar : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (GetParam() == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "Xvfb is not installed";
    }
    const TempFolder folder_;
};

TEST_P(StatusBar, BelowTheSkyEachFieldShowsItsText)
{
    const bool window = GetParam() == Backend::window;
    const std::string settle = window ? "wait 60\n" : "wait 10\n";
    constexpr short kPreferences = 137, kStatusBarItem = 6;
    std::string choose_status_bar;
    {
        const Menu_places places{1280, 800, kBuild};
        ASSERT_TRUE(places.ok());
        choose_status_bar = "click " + at(places.title(kPreferences)) + "\n" + settle + "click " +
                            at(places.item(kPreferences, kStatusBarItem)) + "\n" + settle;
    }
    const fs::path shot = folder_ / "sky.png";
    // The switch is on while the bar of a first run is hidden: off, then on again.
    std::ofstream(folder_ / "run.script") << (window ? "wait 180\n" : "wait 30\n") << choose_status_bar
                                          << choose_status_bar << "screenshot " << shot.string() << "\nwait 2\nquit\n";
    const Run_result result = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = GetParam()});
    ASSERT_EQ(result.status, 0) << result;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture));
    Content content;
    ASSERT_TRUE(find_content(picture, &content));

    // The fields of a bar below a sky window wider than 799 pixels: 195, 80, 200 and 160 pixels
    // wide, 4 apart, from 4 pixels right of the bar's left edge; the text dark on the grey.
    struct {
        const char* field;
        int left, right;
    } fields[] = {{"date and time", 4, 199}, {"sidereal time", 203, 283}, {"centre", 287, 487}, {"field", 491, 651}};
    for (const auto& f : fields) {
        long text = 0, ground = 0;
        for (int y = content.bottom + 1; y < std::min(content.bottom + 30, picture.height); ++y)
            for (int x = content.left + f.left; x < content.left + f.right; ++x) {
                const unsigned p = picture.pixel(x, y);
                ground += p == 0xAAAAAA;
                text += picture.brightness(x, y) < 0x50 && p != 0;
            }
        EXPECT_GT(ground, 200) << f.field;
        EXPECT_GT(text, 30) << f.field;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StatusBar, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });

}  // namespace
