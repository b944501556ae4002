// Bridge mode in the real program, headless and in a real window under Xvfb with the SDL back
// end: the Extras menu's Bridge Mode puts the live sky, Sagittarius where ERFA puts it, inside
// the viewscreen's bevelled frame above the deck, and choosing it again gives back the framed
// sky window as it was, without a bar it did not have.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr unsigned kFrameGreys[] = {0x707070, 0x808080, 0x909090, 0xA0A0A0, 0xB0B0B0,
                                    0xB0B0B0, 0xA0A0A0, 0x909090, 0x808080, 0x707070};
constexpr unsigned kDeck = 0x808080;

// The first place at or after `from` along the line (x, y) + k (dx, dy) where the frame's ten
// rings begin; -1 when there is none.
int frame_at(const Picture& p, int x, int y, int dx, int dy, int from)
{
    const int length = dx ? p.width : p.height;
    for (int k = from; k + 10 <= length; ++k) {
        bool rings = true;
        for (int i = 0; i < 10 && rings; ++i)
            rings = p.pixel(x + (k + i) * dx, y + (k + i) * dy) == kFrameGreys[i];
        if (rings)
            return k;
    }
    return -1;
}

class Bridge : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin") || !fs::exists(kBuild / "GAME"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (GetParam() == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "Xvfb is not installed";
        give_start_sky(folder_, chart_sky());
    }
    const Run_folder folder_;
};

TEST_P(Bridge, TheSkyShowsInsideTheViewscreenAndComesBackFramedAfterwards)
{
    const bool window = GetParam() == Backend::window;
    const std::string settle = window ? "wait 90\n" : "wait 20\n";
    constexpr short kExtras = 135, kBridgeModeItem = 11;
    std::string choose_bridge_mode;
    {
        const Menu_places places{1280, 800, kBuild};
        ASSERT_TRUE(places.ok());
        choose_bridge_mode = places.choose(kExtras, kBridgeModeItem, settle);
    }
    const fs::path before_shot = folder_ / "before.png", bridge_shot = folder_ / "bridge.png",
                   sky_shot = folder_ / "sky.png";
    std::ofstream(folder_ / "run.script")
        << (window ? "wait 180\n" : "wait 30\n") << "screenshot " << before_shot.string() << "\nwait 2\n"
        << choose_bridge_mode << "screenshot " << bridge_shot.string() << "\nwait 2\n"
        << choose_bridge_mode << "screenshot " << sky_shot.string() << "\nwait 2\nquit\n";
    const Run_result result = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = GetParam(),
         .limit = std::chrono::milliseconds(120000)});
    ASSERT_EQ(result.status, 0) << result;

    Picture bridge;
    ASSERT_TRUE(read_png(bridge_shot, &bridge));
    const int row = 250, column = bridge.width / 4;
    const int left = frame_at(bridge, 0, row, 1, 0, 0), right = frame_at(bridge, 0, row, 1, 0, left + 10);
    const int top = frame_at(bridge, column, 0, 0, 1, 0), bottom = frame_at(bridge, column, 0, 0, 1, top + 10);
    ASSERT_TRUE(left > 0 && right > left && top > 0 && bottom > top)
        << "the viewscreen's frame: " << left << " " << right << " " << top << " " << bottom;
    EXPECT_LE(std::abs((left + right + 10) / 2 - bridge.width / 2), 1) << "the viewscreen stands in the middle";
    EXPECT_NE(bridge.pixel(bridge.width / 2, bridge.height - 20), kDeck) << "the captain's chair";
    long deck = 0;
    for (int x = 0; x < bridge.width; ++x)
        deck += bridge.pixel(x, bridge.height - 5) == kDeck;
    EXPECT_GT(deck, 50) << "the deck round the chairs";

    // The sky window fills the frame's inside, with the start-up view across its width.
    const int sky_left = left + 10, sky_top = top + 10, width = right - sky_left, height = bottom - sky_top;
    struct {
        const char* name;
        double ra, dec;
    } stars[] = {
        {"Nunki", 283.8164, -26.2967}, {"Kaus Australis", 276.0430, -34.3846}, {"Ascella", 285.6530, -29.8801}};
    for (const auto& star : stars) {
        double x = 0, y = 0;
        expected_pixel(star.ra, star.dec, 290, -20, 100, width, height, &x, &y);
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << star.name;
        EXPECT_TRUE(bright_glyph_near(bridge, sky_left + int(std::lround(x)), sky_top + int(std::lround(y)), 3))
            << star.name << " at " << x << ", " << y;
    }

    Picture before, sky;
    ASSERT_TRUE(read_png(before_shot, &before));
    ASSERT_TRUE(read_png(sky_shot, &sky));
    Content was, is;
    ASSERT_TRUE(find_content(before, &was));
    ASSERT_TRUE(find_content(sky, &is));
    EXPECT_EQ(frame_at(sky, 0, row, 1, 0, 0), -1) << "the bridge is gone";
    EXPECT_GT(is.left, 0) << "the sky window is framed again, not the bridge's black band";
    EXPECT_EQ(is.left, was.left);
    EXPECT_EQ(is.top, was.top);
    EXPECT_EQ(is.right, was.right);
    EXPECT_EQ(is.bottom, was.bottom) << "no status bar over the sky that was not there before";
}

INSTANTIATE_TEST_SUITE_P(Backends, Bridge, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });

}  // namespace
