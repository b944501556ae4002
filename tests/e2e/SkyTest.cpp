// The start-up sky of the real program on the real data folders: the sky window shows the
// default view (RA 290, Dec -20, a 100-degree field) with the stars of Sagittarius where ERFA
// puts them.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

bool black(const Picture& p, int x, int y)
{
    return p.pixel(x, y) == 0;
}

bool bright(const Picture& p, int x, int y)
{
    return p.brightness(x, y) > 150;
}

// Runs the program headless with fresh user folders and the script.
Run_result run(const fs::path& folder, const std::string& script)
{
    std::ofstream(folder / "run.script") << script;
    return launch(
        {.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()}, .folder = folder});
}

// The sky window's content: the black area around the desktop's middle, found by walking out
// from a black pixel near the middle row to the first non-black runs of the frame.
struct Content {
    int left = 0, top = 0, right = 0, bottom = 0;
};

bool find_content(const Picture& p, Content* c)
{
    auto black_run = [&](int x, int y, int dx, int dy) {
        for (int k = 0; k < 3; ++k)
            if (!black(p, x + k * dx, y + k * dy))
                return false;
        return true;
    };
    const int y = p.height / 2, x = p.width / 2;
    c->left = 0;
    while (c->left < p.width - 3 && !black_run(c->left, y, 1, 0))
        ++c->left;
    c->right = p.width - 1;
    while (c->right > 3 && !black_run(c->right, y, -1, 0))
        --c->right;
    c->top = 0;
    while (c->top < p.height - 3 && !black_run(x, c->top, 0, 1))
        ++c->top;
    c->bottom = p.height - 1;
    while (c->bottom > 3 && !black_run(x, c->bottom, 0, -1))
        --c->bottom;
    return c->right - c->left > 600 && c->bottom - c->top > 300;
}

// The window pixel of a J2000 place, precessed to today (the program starts at the system's
// date and draws the stars of date), in the orthographic view centred on ra0, dec0 (degrees)
// with a field of `field` degrees across `width` pixels.
void expected_pixel(double ra, double dec, double ra0, double dec0, double field, int width, int height, double* x,
                    double* y)
{
    double p[3], precession[3][3];
    eraS2c(ra * ERFA_DD2R, dec * ERFA_DD2R, p);
    eraPmat76(2440587.5 + double(std::time(nullptr)) / 86400, 0, precession);
    eraRxp(precession, p, p);
    const double a = ra0 * ERFA_DD2R, d = dec0 * ERFA_DD2R;
    double east[3] = {-std::sin(a), std::cos(a), 0};
    double north[3] = {-std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
    const double radius = 23936;
    const double s = std::trunc(radius * std::sin(field / 2 * ERFA_DD2R));
    const double units_per_pixel = (2 * s + 1) / width;
    *x = width / 2 - radius * eraPdp(p, east) / units_per_pixel;
    *y = height / 2 - radius * eraPdp(p, north) / units_per_pixel;
}

// A bright star's glyph lies within `half` pixels: a pixel brighter than the faint stars and the
// figure lines, whose colours stay below half intensity.
bool bright_glyph_near(const Picture& p, int x, int y, int half)
{
    for (int v = y - half; v <= y + half; ++v)
        for (int u = x - half; u <= x + half; ++u)
            if (u >= 0 && v >= 0 && u < p.width && v < p.height && bright(p, u, v))
                return true;
    return false;
}

class Sky : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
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
