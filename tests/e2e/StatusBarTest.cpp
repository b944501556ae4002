// The status bar of the real program, headless and in a real window under Xvfb with the SDL
// back end: a first run shows it, as its switch says, with its fields of the date and time, the
// sidereal time, the centre and the field of view each showing their text below the sky; the
// Preferences menu hides it.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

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

struct Field_pixels {
    long ground = 0;  // the bar's grey
    long text = 0;    // dark pixels on it
};

// The pixels of one field of the bar over the foot of the sky window's content, between two
// distances from the content's left edge.
Field_pixels field_pixels(const Picture& picture, const Content& content, int left, int right)
{
    Field_pixels field;
    for (int y = content.status_bar_top; y <= content.bottom; ++y)
        for (int x = content.left + left; x < content.left + right; ++x) {
            const unsigned p = picture.pixel(x, y);
            field.ground += p == 0xAAAAAA;
            field.text += picture.brightness(x, y) < 0x50 && p != 0;
        }
    return field;
}

TEST_P(StatusBar, AFirstRunShowsItWithTextInEachFieldAndTheMenuHidesIt)
{
    const bool window = GetParam() == Backend::window;
    const std::string settle = window ? "wait 60\n" : "wait 10\n";
    constexpr short kPreferences = 137, kStatusBarItem = 6;
    std::string choose_status_bar;
    {
        const Menu_places places{1280, 800, kBuild};
        ASSERT_TRUE(places.ok());
        choose_status_bar = places.choose(kPreferences, kStatusBarItem, settle);
    }
    const fs::path shown = folder_ / "shown.png", hidden = folder_ / "hidden.png";
    give_start_sky(folder_, chart_sky());  // a black sky down to the bar, where the bar is looked for
    std::ofstream(folder_ / "run.script")
        << (window ? "wait 180\n" : "wait 30\n") << "screenshot " << shown.string() << "\nwait 2\n"
        << choose_status_bar << "screenshot " << hidden.string() << "\nwait 2\nquit\n";
    const Run_result result = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = GetParam()});
    ASSERT_EQ(result.status, 0) << result;
    Picture shown_picture, hidden_picture;
    ASSERT_TRUE(read_png(shown, &shown_picture));
    ASSERT_TRUE(read_png(hidden, &hidden_picture));
    Content content;
    ASSERT_TRUE(find_content(shown_picture, &content));
    ASSERT_GT(content.status_bar_top, content.top) << "the bar is shown";
    Content without_bar;
    ASSERT_TRUE(find_content(hidden_picture, &without_bar));
    EXPECT_EQ(without_bar.status_bar_top, 0);
    EXPECT_EQ(without_bar.bottom, content.bottom) << "the sky shows where the bar was";

    // The fields of a bar over a sky window wider than 799 pixels: 195, 80, 200 and 160 pixels
    // wide, 4 apart, from 4 pixels right of the bar's left edge; the text dark on the grey.
    struct {
        const char* field;
        int left, right;
    } fields[] = {{"date and time", 4, 199}, {"sidereal time", 203, 283}, {"centre", 287, 487}, {"field", 491, 651}};
    for (const auto& f : fields) {
        const Field_pixels on = field_pixels(shown_picture, content, f.left, f.right);
        EXPECT_GT(on.ground, 200) << f.field;
        EXPECT_GT(on.text, 30) << f.field;
        EXPECT_LT(field_pixels(hidden_picture, content, f.left, f.right).ground, 20) << f.field << " once hidden";
    }
}

// The toolbox of a first run floats in front of the sky below the sky window's title bar, its
// buttons drawn while the greeting waits for the user (without the splash, which would cover
// them until the date window is left).
TEST_P(StatusBar, AFirstRunShowsTheToolboxDrawnInFrontOfTheSkyWhileItsGreetingIsUp)
{
    const bool window = GetParam() == Backend::window;
    const fs::path misc = folder_ / "data/vantrel/data2/misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\r0 1 0 1 0 0 0 1 0 0 0 0 0 0";  // the shipped choices but the splash
    const fs::path shot = folder_ / "greeting.png";
    std::ofstream(folder_ / "run.script") << (window ? "wait 180\n" : "wait 30\n") << "screenshot " << shot.string()
                                          << "\nwait 2\nkey return\nwait 10\nquit\n";
    const Run_result result = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = GetParam(),
         .first_run = true});
    ASSERT_EQ(result.status, 0) << result;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture));
    // The toolbox's buttons, 24 pixels square, on its content from (9, 72) to (635, 98): grey
    // frames and coloured pictures, neither the black sky nor a white, unpainted ground.
    long sky = 0, unpainted = 0, drawn = 0;
    for (int y = 74; y < 96; ++y)
        for (int x = 12; x < 632; ++x) {
            const unsigned p = picture.pixel(x, y);
            sky += p == 0;
            unpainted += p == 0xFFFFFF;
            drawn += p != 0 && p != 0xFFFFFF;
        }
    EXPECT_LT(sky, 1000) << "in front of the sky";
    EXPECT_LT(unpainted, 5000) << "its buttons drawn";
    EXPECT_GT(drawn, 10000);
}

INSTANTIATE_TEST_SUITE_P(Backends, StatusBar, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });

}  // namespace
