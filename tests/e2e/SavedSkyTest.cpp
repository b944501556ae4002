// A sky kept from one run to the next: with the start-up preference to save the settings, the
// shut-down writes startup.sta and the next start restores the same sky; without it nothing is
// saved.  Headless and in a window.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/StartSky.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// The start-up preferences, with "save the settings on exit" (the eighth column, chosen in the
// installed file) on or off and every other choice off.
void choose_saving_on_exit(const fs::path& folder, bool save)
{
    const fs::path misc = folder / "data" / "vantrel" / "data2" / "misc";
    fs::create_directories(misc);
    std::ofstream(misc / "st_prefs.txt") << "33 2\n0 0 0 0 0 0 0 " << (save ? 1 : 0) << " 0 0 0 0 0 0\n";
}

fs::path startup_sky(const fs::path& folder)
{
    return folder / "data" / "vantrel" / "data2" / "events" / "startup.sta";
}

// The field of view in degrees as the state file holds it (a big-endian double at 0x128 of the
// record, after the 6-byte header); -1 when the file is too short.
double saved_field_of_view(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 6 + 0x130)
        return -1;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | std::uint8_t(bytes[6 + 0x128 + std::size_t(i)]);
    return std::bit_cast<double>(bits) * 180 / M_PI;
}

// The share of the sky window's pixels (the desktop but its top and bottom bands, where the
// menu bar, the title and the status bar with its clock are) that differ between two pictures.
double share_differing(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return 1;
    long differing = 0, all = 0;
    for (int y = 60; y < a.height - 60; ++y)
        for (int x = 10; x < a.width - 10; ++x, ++all)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return double(differing) / double(all);
}

class SavedSky : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }

    void expect_the_saved_sky_back(Backend backend);

    // Runs the program in `folder` with a script that waits, plays `actions`, takes a picture
    // and quits; the picture.
    Picture run(const fs::path& folder, const std::string& actions, const std::string& name, Backend backend)
    {
        const fs::path shot = folder / (name + ".png");
        const fs::path script = folder / (name + ".script");
        std::ofstream(script) << "wait 60\n" << actions << "wait 60\nscreenshot " << shot.string() << "\nquit\n";
        const Run_result result = launch({.arguments = {"--root", kBuild.string(), "--script", script.string()},
                                          .folder = folder,
                                          .backend = backend});
        EXPECT_EQ(result.status, 0) << result;
        Picture picture;
        EXPECT_TRUE(read_png(shot.string(), &picture)) << name;
        return picture;
    }
};

}  // namespace

void SavedSky::expect_the_saved_sky_back(Backend backend)
{
    const TempFolder folder;
    give_default_sky(folder, chart_sky());  // the stars stand still in the frame from run to run
    choose_saving_on_exit(folder, false);
    const Picture untouched = run(folder, "", "default", backend);
    EXPECT_FALSE(fs::exists(startup_sky(folder))) << "nothing is saved unless the preference asks for it";

    choose_saving_on_exit(folder, true);
    const Picture zoomed = run(folder, "drag 500 300 800 500\n", "zoomed", backend);  // a zoom box
    ASSERT_TRUE(fs::exists(startup_sky(folder)));
    EXPECT_EQ(fs::file_size(startup_sky(folder)), 6u + 1344u);
    const double field = saved_field_of_view(startup_sky(folder));
    EXPECT_GT(field, 1);
    EXPECT_LT(field, 50) << "the saved field is the zoomed one, not the default 100 degrees";
    EXPECT_GT(share_differing(untouched, zoomed), 0.01) << "the zoom box changed the sky";

    const Picture restored = run(folder, "", "restored", backend);
    EXPECT_LT(share_differing(zoomed, restored), 0.002) << "the next start shows the saved sky";
}

TEST_F(SavedSky, ASkySavedAtShutDownIsTheNextStartsSky)
{
    expect_the_saved_sky_back(Backend::headless);
}

TEST_F(SavedSky, ASkySavedAtShutDownIsTheNextStartsSkyInAWindow)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    expect_the_saved_sky_back(Backend::window);
}
