// The all-sky chart and the aim panel in the real program, headless and in a real window under
// Xvfb with the SDL back end: each opened through its menu command, a click on Aldebaran's place
// in it turns the sky view there, and once the window is closed the sky window shows Aldebaran
// at its centre (within the click's pixel, where ERFA's projection puts it).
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

// Aldebaran (J2000; the chart draws the catalogue at the date, a few arc minutes away).
constexpr double kRa = 68.980, kDec = 16.509;
constexpr double kField = 100;  // the start-up field across the sky window

struct Whole_sky {
    short menu, item, dialog, sky_item;
    double pixels_per_degree;
    bool draws_stars;
};
constexpr Whole_sky kChart{135, 2, 165, 3, 2.0, true};
constexpr Whole_sky kAimPanel{136, 1, 146, 26, 1.0, false};

class Chart : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data1" / "ic_stars" / "ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        if (GetParam() == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "Xvfb is not installed";
        give_start_sky(folder_, chart_sky());
    }
    std::string settle() const { return GetParam() == Backend::window ? "wait 120\n" : "wait 30\n"; }

    // Opens the window through its menu command, clicks Aldebaran's place in its whole sky,
    // shoots the desktop, closes the window and shoots the sky.  The point clicked, turned back
    // into right ascension and declination, goes to *ra, *dec.
    void click_aldebaran(const Whole_sky& w, Picture* open, Picture* sky, double* ra, double* dec)
    {
        Point centre{}, close{};
        std::string open_it;
        {
            const Menu_places places{1280, 800, kBuild};
            ASSERT_TRUE(places.ok());
            centre = places.dialog_item(w.dialog, w.sky_item);
            close = places.dialog_item(w.dialog, 1);
            open_it = places.choose(w.menu, w.item, settle());
        }
        ASSERT_NE(centre.h, 0);
        // The whole sky has 0 h in its middle and right ascension growing to the left.
        const int dx = int(std::lround(-kRa * w.pixels_per_degree));
        const int dy = int(std::lround(-kDec * w.pixels_per_degree));
        const Point target{short(centre.v + dy), short(centre.h + dx)};
        *ra = -dx / w.pixels_per_degree;
        *dec = -dy / w.pixels_per_degree;
        const fs::path open_shot = folder_ / "open.png", sky_shot = folder_ / "sky.png";
        std::ofstream(folder_ / "run.script")
            << settle() << open_it << "click " << at(target) << "\n"
            << settle() << "screenshot " << open_shot.string() << "\nclick " << at(close) << "\n"
            << settle() << "screenshot " << sky_shot.string() << "\nwait 2\nquit\n";
        const Run_result result = launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                                        (folder_ / "run.script").string()},
                                          .folder = folder_,
                                          .backend = GetParam(),
                                          .limit = std::chrono::milliseconds(120000)});
        ASSERT_EQ(result.status, 0) << result;
        ASSERT_TRUE(read_png(open_shot, open));
        ASSERT_TRUE(read_png(sky_shot, sky));
        if (w.draws_stars) {
            EXPECT_TRUE(bright_glyph_near(*open, target.h, target.v, 3)) << "Aldebaran drawn where it was clicked";
        }
    }

    // Aldebaran in the sky window where the view centred on (ra, dec) puts it.
    static void expect_aldebaran_at_centre(const Picture& sky, double ra, double dec)
    {
        Content content;
        ASSERT_TRUE(find_content(sky, &content));
        double x = 0, y = 0;
        expected_pixel(kRa, kDec, ra, dec, kField, content.right - content.left + 1, content.bottom - content.top + 1,
                       &x, &y);
        const int ax = content.left + int(std::lround(x)), ay = content.top + int(std::lround(y));
        EXPECT_LT(std::abs(ax - (content.left + content.right) / 2), 10);
        EXPECT_TRUE(bright_glyph_near(sky, ax, ay, 3)) << ax << ", " << ay;
    }

    const Run_folder folder_;
};

}  // namespace

TEST_P(Chart, TheAllSkyChartTurnsTheViewToTheStarClicked)
{
    Picture open, sky;
    double ra = 0, dec = 0;
    click_aldebaran(kChart, &open, &sky, &ra, &dec);
    expect_aldebaran_at_centre(sky, ra, dec);
}

TEST_P(Chart, TheAimPanelTurnsTheViewToThePointClicked)
{
    Picture open, sky;
    double ra = 0, dec = 0;
    click_aldebaran(kAimPanel, &open, &sky, &ra, &dec);
    expect_aldebaran_at_centre(sky, ra, dec);
}

INSTANTIATE_TEST_SUITE_P(Backends, Chart, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::window ? "Window" : "Headless"; });
