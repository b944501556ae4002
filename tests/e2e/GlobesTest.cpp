// Saturn as a globe in the real program: the help's prepared sky of Saturn through a telescope,
// widened to 0.15 degrees, as the start-up sky at the time of the run.  Its textured globe fills the middle of the sky
// window, many colours across, its rings reach out on either side, and a click on the globe
// opens Saturn's window; headless and in a window.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// A copy of the sky file with another field of view (degrees): the big-endian double at 0x128
// of the state record, after the file's 6-byte header.
void write_widened_sky(const fs::path& from, const fs::path& to, double field_deg)
{
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 6u + 0x130);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(field_deg * M_PI / 180);
    for (int i = 0; i < 8; ++i)
        bytes[6 + 0x128 + std::size_t(i)] = char(bits >> (56 - 8 * i) & 0xFF);
    std::ofstream(to, std::ios::binary) << bytes;
}

class Globes : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data3/grabbag/saturn.sta") || !fs::exists(kBuild / "data3/textmaps/sat_0_3.pcx"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }

    // Runs the program with the sky, plays `actions` after it settles and takes a picture.
    static Picture run_saturn(const fs::path& folder, Backend backend, const std::string& actions,
                              const std::string& name)
    {
        const fs::path shot = folder / (name + ".png"), script = folder / (name + ".script");
        // A window takes longer to show its first sky, the more so under the sanitizers.
        std::ofstream(script) << (backend == Backend::window ? "wait 240\n" : "wait 60\n") << actions << "screenshot "
                              << shot.string() << "\nquit\n";
        const Run_result run = launch({.arguments = {"--root", kBuild.string(), "--script", script.string()},
                                       .folder = folder,
                                       .backend = backend});
        EXPECT_EQ(run.status, 0) << run;
        Picture picture;
        EXPECT_TRUE(read_png(shot, &picture)) << name;
        return picture;
    }

    void expect_saturn(Backend backend)
    {
        const TempFolder folder;
        const fs::path events = folder / "data/vantrel/data2/events";
        fs::create_directories(events);
        fs::create_directories(folder / "data/vantrel/data2/misc");
        std::ofstream(folder / "data/vantrel/data2/misc/doot.txt") << "seen\n";  // no welcome box
        write_widened_sky(kBuild / "data3/grabbag/saturn.sta", events / "startup.sta", 0.15);
        const Picture picture = run_saturn(folder, backend, "", "saturn");
        ASSERT_GT(picture.width, 0);
        Content c;
        ASSERT_TRUE(find_content(picture, &c));
        const int cx = (c.left + c.right) / 2, cy = (c.top + (c.status_bar_top ? c.status_bar_top : c.bottom)) / 2;
        ASSERT_NE(picture.pixel(cx, cy), 0u) << "the globe at the centre of the locked view";
        // The globe's height down the middle column, and the widest row across it: the rings.
        const auto lit = [&](int x, int y) {
            return x > c.left && x < c.right && y > c.top && y < c.bottom && picture.pixel(x, y) != 0;
        };
        int down = 0, across = 0;
        for (int k = -300; k <= 300; ++k)
            down += lit(cx, cy + k);
        for (int y = cy - down / 2; y <= cy + down / 2; ++y) {
            int row = 0;
            for (int k = -600; k <= 600; ++k)
                row += lit(cx + k, y);
            across = std::max(across, row);
        }
        EXPECT_GT(down, 100) << "a globe, not a point";
        EXPECT_GT(across, 8 * down / 5) << "the rings reach out beside the globe";
        std::set<unsigned> colours;
        for (int y = cy - 40; y <= cy + 40; ++y)
            for (int x = cx - 40; x <= cx + 40; ++x)
                colours.insert(picture.pixel(x, y));
        EXPECT_GT(colours.size(), 20u) << "the texture's bands, not a flat disc";

        // A click on the globe away from its centre (where the planet's point is) identifies
        // Saturn: its information window opens over the sky.
        const Picture clicked =
            run_saturn(folder, backend,
                       "click " + std::to_string(cx) + " " + std::to_string(cy + down / 4) + "\nwait 120\n", "clicked");
        ASSERT_EQ(clicked.width, picture.width);
        long changed = 0;
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x)
                if (std::abs(x - cx) > across / 2 + 20 || std::abs(y - cy) > down)
                    changed += clicked.pixel(x, y) != picture.pixel(x, y);
        EXPECT_GT(changed, 20000) << "a window opened for the globe clicked";
    }
};

TEST_F(Globes, SaturnThroughATelescopeIsATexturedGlobeWithItsRings)
{
    expect_saturn(Backend::headless);
}

TEST_F(Globes, InAWindowSaturnThroughATelescopeIsATexturedGlobeWithItsRings)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    expect_saturn(Backend::window);
}

}  // namespace
