// Identification in the real program on the real data folders, headless and in a real window
// under Xvfb with the SDL back end: a click on Antares in the start-up sky opens the star
// window where its dialog places it; a click on empty sky changes nothing.
#include "Astronomy/ErfaReference.h"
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

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// The star window's frame on the 1280 x 800 desktop, as its dialog places it.
constexpr int kStarTop = 70, kStarLeft = 660, kStarBottom = 462, kStarRight = 1236;

Run_result run(const fs::path& folder, const std::string& script, Backend backend)
{
    std::ofstream(folder / "run.script") << script << "wait 2\nquit\n";
    return launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder / "run.script").string()},
         .folder = folder,
         .backend = backend});
}

// The pixels that differ inside the rectangle, leaving out the pointer's own picture when it
// stands at (pointer_x, pointer_y).
long changed_pixels(const Picture& a, const Picture& b, int left, int top, int right, int bottom, int pointer_x = -100,
                    int pointer_y = -100)
{
    long changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bool pointer = x >= pointer_x - 4 && x < pointer_x + 24 && y >= pointer_y - 4 && y < pointer_y + 32;
            changed += !pointer && a.pixel(x, y) != b.pixel(x, y);
        }
    return changed;
}

// The sky is compared without its top and bottom 20 rows, where the mode captions blink.
// A point of the sky with nothing drawn within 15 pixels, away from the star window's frame.
bool empty_spot(const Picture& p, const Content& c, int* x, int* y)
{
    for (int v = c.top + 40; v < c.bottom - 40; v += 7)
        for (int u = c.left + 40; u < kStarLeft - 40; u += 7) {
            bool empty = true;
            for (int dv = -15; dv <= 15 && empty; ++dv)
                for (int du = -15; du <= 15 && empty; ++du)
                    empty = black(p, u + du, v + dv);
            if (empty) {
                *x = u, *y = v;
                return true;
            }
        }
    return false;
}

// The program starts at the present instant: on the few days when the Moon or a planet stands
// within two degrees of Antares (about 25 pixels here), a click on the star may find the body.
bool a_body_stands_by_antares()
{
    const double jd = 2440587.5 + double(std::time(nullptr)) / ERFA_DAYSEC;
    double v[3];
    eraS2c(247.3519 * ERFA_DD2R, -26.4320 * ERFA_DD2R, v);
    erfa_ref::to_true_of_date(jd, v);
    const erfa_ref::Place antares = erfa_ref::place_of(v);
    const double guard = 2 * ERFA_DD2R;
    erfa_ref::moon_vector(jd, v);
    if (erfa_ref::separation(erfa_ref::place_of(v), antares.ra, antares.dec) < guard)
        return true;
    for (int np = 1; np <= 8; ++np)
        if (np != 3 && erfa_ref::separation(erfa_ref::planet(jd, np), antares.ra, antares.dec) < guard)
            return true;
    return false;
}

class Identify : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (GetParam() == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "Xvfb is not installed";
        give_start_sky(folder_, chart_sky());
    }
    // Longer than the identification's shrinking diamond (20 frames of 2 ticks).
    std::string settle() const { return GetParam() == Backend::window ? "wait 120\n" : "wait 60\n"; }
    const Run_folder folder_;
};

}  // namespace

TEST_P(Identify, AClickOnAntaresOpensTheStarWindowAndEmptySkyChangesNothing)
{
    if (a_body_stands_by_antares())
        GTEST_SKIP() << "the Moon or a planet stands by Antares today";
    const fs::path before = folder_ / "before.png", after = folder_ / "after.png";
    // The chart sky: RA 290, Dec -20, 100 degrees across the sky window.
    const fs::path probe = folder_ / "probe.png";
    ASSERT_EQ(run(folder_, settle() + "screenshot " + probe.string() + "\n", GetParam()).status, 0);
    Picture sky;
    ASSERT_TRUE(read_png(probe, &sky));
    Content content;
    ASSERT_TRUE(find_content(sky, &content));
    double ax = 0, ay = 0;
    expected_pixel(247.3519, -26.4320, 290, -20, 100, content.right - content.left + 1,
                   content.bottom - content.top + 1, &ax, &ay);
    const int antares_x = content.left + int(std::lround(ax)), antares_y = content.top + int(std::lround(ay));
    ASSERT_TRUE(bright_glyph_near(sky, antares_x, antares_y, 3)) << antares_x << ", " << antares_y;
    int empty_x = 0, empty_y = 0;
    ASSERT_TRUE(empty_spot(sky, content, &empty_x, &empty_y));

    const std::string script = settle() + "screenshot " + before.string() + "\nclick " + std::to_string(empty_x) + " " +
                               std::to_string(empty_y) + "\n" + settle() + "screenshot " + after.string() + "\nclick " +
                               std::to_string(antares_x) + " " + std::to_string(antares_y) + "\n" + settle() +
                               "screenshot " + (folder_ / "star.png").string() + "\n";
    const Run_result result = run(folder_, script, GetParam());
    ASSERT_EQ(result.status, 0) << result;
    Picture first, second, star;
    ASSERT_TRUE(read_png(before, &first));
    ASSERT_TRUE(read_png(after, &second));
    ASSERT_TRUE(read_png(folder_ / "star.png", &star));
    EXPECT_EQ(changed_pixels(first, second, content.left, content.top + 20, content.right + 1, content.bottom - 20,
                             empty_x, empty_y),
              0)
        << "the click on empty sky";
    const long frame = long(kStarRight - kStarLeft) * (kStarBottom - kStarTop);
    EXPECT_GT(changed_pixels(second, star, kStarLeft, kStarTop, kStarRight, kStarBottom), frame / 2)
        << "the star window covers its frame";
    EXPECT_LT(changed_pixels(second, star, content.left, kStarBottom + 20, kStarLeft - 20, content.bottom - 20, empty_x,
                             empty_y),
              400)
        << "the sky away from the window stays (the marker may blink at the star)";
}

INSTANTIATE_TEST_SUITE_P(Backends, Identify, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });
