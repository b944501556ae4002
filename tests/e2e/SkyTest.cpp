// The start-up sky of the real program on the real data folders: given the chart sky (RA 290,
// Dec -20, a 100-degree field), the sky window shows the stars of Sagittarius where ERFA puts
// them.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stores a known start sky in the fixture's folder, lets the program draw it and take a
// screenshot, then searches that picture for named stars at the places expected_pixel computes.
// The sky must be stored before the launch, and script, screenshot and user data share one folder.
// A count of lit pixels over the whole content then bounds the picture from both sides, so neither
// a nearly empty nor a bright one passes.
const fs::path kBuild = VANTREL_BINARY_DIR;

// Runs the program headless with fresh user folders and the script.
Run_result run(const fs::path& folder, const std::string& script)
{
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the program is launched to read it.
    std::ofstream(folder / "run.script") << script;
    return launch(
        {.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()}, .folder = folder});
}

class Sky : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        give_start_sky(folder_, chart_sky());
    }
    const TempFolder folder_;
};

}  // namespace

TEST_F(Sky, TheStartUpSkyShowsSagittariusWhereErfaPutsIt)
{
    const fs::path shot = folder_ / "sky.png";
    Run_result result = run(folder_, "wait 30\nscreenshot " + shot.string() + "\nwait 2\n");
    ASSERT_EQ(result.status, 0) << result;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture));
    Content content;
    ASSERT_TRUE(find_content(picture, &content));
    // The right and bottom edges belong to the content, hence the 1: columns 10 to 809 are 800
    // wide.
    const int width = content.right - content.left + 1, height = content.bottom - content.top + 1;

    struct {
        const char* name;
        double ra, dec;
    } stars[] = {
        {"Nunki", 283.8164, -26.2967},      {"Kaus Australis", 276.0430, -34.3846}, {"Ascella", 285.6530, -29.8801},
        {"Kaus Media", 275.2485, -29.8281}, {"Shaula", 263.4022, -37.1038},         {"Antares", 247.3519, -26.4320},
        {"Fomalhaut", 344.4127, -29.6222},
    };
    for (const auto& star : stars) {
        double x = 0, y = 0;
        // The centre and field must agree with the sky stored in SetUp. The result is relative to
        // the content's corner, so its left and top are added before the search.
        expected_pixel(star.ra, star.dec, 290, -20, 100, width, height, &x, &y);
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << star.name;
        EXPECT_TRUE(
            bright_glyph_near(picture, content.left + int(std::lround(x)), content.top + int(std::lround(y)), 3))
            << star.name << " at " << x << ", " << y;
    }
    long lit = 0;
    for (int y = content.top; y <= content.bottom; ++y)
        for (int x = content.left; x <= content.right; ++x)
            lit += !black(picture, x, y);
    EXPECT_GT(lit, 2000) << "stars, figures and names";
    EXPECT_LT(lit, long(width) * height / 4) << "the sky is dark";
}
