// The mouse wheel in the real program, driven by the event script, headless and in a real window
// under Xvfb: over the sky it steps the field of view along the Degrees submenu's fields (in
// away from the user, out towards) and the sky under the pointer stays under it; over the
// comet chooser's list it scrolls the list (the entry then clicked and deleted is the fourth);
// over a help page it scrolls the text, and back.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"
#include "Support/SavedSky.h"
#include "Support/StartSky.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kFile = 128, kLoadOrbits = 9, kComet = 2;
constexpr short kHelpMenu = 139, kHelpContentsItem = 1;
constexpr short kChooserDialog = 221, kChooserList = 5, kChooserDelete = 4, kChooserCancel = 2;

// The sky window's content on a fresh start: 1270 x 750 from (5, 45); the chart sky it is
// given is centred at 290, -20 degrees and 100 degrees across.
constexpr int kSkyLeft = 5, kSkyTop = 45, kSkyWidth = 1270, kSkyHeight = 750;
constexpr double kStartRa = 290, kStartDec = -20, kStartField = 100;

constexpr double kSphere = 23936;  // the radius of the program's sphere of catalogue stars

// The orthographic view the program draws (centre ra0, dec0 and the field in degrees): the
// pixels per unit of the sphere, and the east and north axes of the window.
struct View {
    double centre[3], east[3], north[3];
    double units_per_pixel;
    View(double ra0, double dec0, double field)
    {
        const double a = ra0 * ERFA_DD2R, d = dec0 * ERFA_DD2R;
        eraS2c(a, d, centre);
        east[0] = -std::sin(a), east[1] = std::cos(a), east[2] = 0;
        north[0] = -std::sin(d) * std::cos(a), north[1] = -std::sin(d) * std::sin(a), north[2] = std::cos(d);
        units_per_pixel = (2 * std::trunc(kSphere * std::sin(field / 2 * ERFA_DD2R)) + 1) / kSkyWidth;
    }
    // The direction under window pixel (x, y), and the window pixel of a direction.
    void direction(double x, double y, double p[3]) const
    {
        const double e = (kSkyWidth / 2 - x) * units_per_pixel / kSphere;
        const double n = (kSkyHeight / 2 - y) * units_per_pixel / kSphere;
        const double c = std::sqrt(1 - e * e - n * n);
        for (int i = 0; i < 3; ++i)
            p[i] = e * east[i] + n * north[i] + c * centre[i];
    }
    void pixel(const double p[3], double* x, double* y) const
    {
        *x = kSkyWidth / 2 - kSphere * eraPdp(const_cast<double*>(p), const_cast<double*>(east)) / units_per_pixel;
        *y = kSkyHeight / 2 - kSphere * eraPdp(const_cast<double*>(p), const_cast<double*>(north)) / units_per_pixel;
    }
};

// An underline of a help link: a row of at least 12 pixels in the link colour (#1A5FB4).
struct Underline {
    int y, left, right;
    bool operator==(const Underline&) const = default;
};

std::vector<Underline> underlines(const fs::path& shot)
{
    Picture p;
    EXPECT_TRUE(read_png(shot, &p)) << shot;
    std::vector<Underline> found;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width;) {
            int end = x;
            while (end < p.width && [&] {
                const unsigned rgb = p.pixel(end, y);
                const int r = int(rgb >> 16), g = int((rgb >> 8) & 0xff), b = int(rgb & 0xff);
                return b > 150 && r < 80 && g > 60 && g < 130;
            }())
                ++end;
            if (end - x >= 12)
                found.push_back({y, x, end - 1});
            x = end + 1;
        }
    return found;
}

class Wheel : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "docs" / "orvel.hlp") || !fs::exists(kBuild / "data2" / "genorbs" / "cometxr.txt"))
            GTEST_SKIP() << "no help files or data folders in " << kBuild << " (run ./build.sh test)";
        if (GetParam() == Backend::window && !Virtual_display::available())
            GTEST_SKIP() << "no virtual display (Xvfb)";
    }
    bool window() const { return GetParam() == Backend::window; }
    std::string settle() const { return window() ? "wait 60\n" : "wait 20\n"; }
    std::string start() const { return window() ? "wait 180\n" : "wait 40\n"; }
    Run_result run(const fs::path& folder, const std::string& script)
    {
        return run_script(kBuild, folder, start() + script, GetParam());
    }
};

TEST_P(Wheel, OverTheSkyTheFieldStepsAndTheSkyUnderThePointerStays)
{
    struct Case {
        int notches;
        double field;  // degrees
        const char* what;
    };
    const Case cases[] = {
        {1, 90, "in, away from the user"}, {-1, 120, "out, towards the user"}, {3, 60, "in, three steps"}};
    const int x = 995, y = 255;  // the pointer in the window, right of and above the centre
    for (const Case& c : cases) {
        const Run_folder folder;
        const fs::path misc = folder / "data/vantrel/data2/misc";
        fs::create_directories(misc);
        std::ofstream(misc / "st_prefs.txt") << "33 2\r0 0 0 0 0 0 0 1 0 0 0 0 0 0";  // save the sky on quitting
        give_start_sky(folder, chart_sky());
        const Run_result result =
            run(folder, "wheel " + std::to_string(kSkyLeft + x) + " " + std::to_string(kSkyTop + y) + " " +
                            std::to_string(c.notches) + "\n" + settle());
        ASSERT_EQ(result.status, 0) << result;
        const std::optional<State_str> sky = read_saved_sky(saved_sky_file(folder));
        ASSERT_TRUE(sky) << c.what;
        EXPECT_NEAR(sky->field_of_view * ERFA_DR2D, c.field, 1e-6) << c.what;

        double under[3];
        View(kStartRa, kStartDec, kStartField).direction(x, y, under);
        double now_x = 0, now_y = 0;
        View(sky->center_ra * ERFA_DR2D, sky->center_dec * ERFA_DR2D, c.field).pixel(under, &now_x, &now_y);
        // Within the program's fixed-point turn of the view (8 bits: a pixel or two here).
        EXPECT_NEAR(now_x, x, 4) << c.what;
        EXPECT_NEAR(now_y, y, 4) << c.what;
    }
}

TEST_P(Wheel, OverAListItScrollsItsRows)
{
    const Run_folder folder;
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const Point list = places.dialog_item(kChooserDialog, kChooserList);
    const Point top_row{short(list.v - 112), list.h};  // the list's first row shown
    const Run_result result =
        run(folder, places.choose_sub(kFile, kLoadOrbits, kComet, settle()) + "wheel " + at(list) + " -1\n" + settle() +
                        "click " + at(top_row) + "\n" + settle() + "click " +
                        at(places.dialog_item(kChooserDialog, kChooserDelete)) + "\n" + settle() + "key return\n" +
                        settle() + "click " + at(places.dialog_item(kChooserDialog, kChooserCancel)) + "\n" + settle());
    ASSERT_EQ(result.status, 0) << result;
    std::ifstream in(folder / "data/vantrel/data2/genorbs/cometxr.txt");
    const std::string comets{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(comets.find("halley 1P/Halley"), std::string::npos) << comets;
    EXPECT_EQ(comets.find("olbers 13P/Olbers"), std::string::npos)
        << "a notch scrolls three rows: the fourth entry was the first shown\n"
        << comets;
}

TEST_P(Wheel, OverAHelpPageItScrollsTheTextAndBack)
{
    const Run_folder folder;
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const fs::path top = folder / "top.png", down = folder / "down.png", back = folder / "back.png";
    const Run_result opened =
        run(folder, places.choose(kHelpMenu, kHelpContentsItem, settle()) + "screenshot " + top.string() + "\n");
    ASSERT_EQ(opened.status, 0) << opened;
    const std::vector<Underline> before = underlines(top);
    ASSERT_GT(before.size(), 4u) << "the contents page's links";
    const std::string over = at(Point{short(before[2].y - 5), short((before[2].left + before[2].right) / 2)});
    const Run_result scrolled = run(folder, places.choose(kHelpMenu, kHelpContentsItem, settle()) + "wheel " + over +
                                                " -2\n" + settle() + "screenshot " + down.string() + "\nwheel " + over +
                                                " 2\n" + settle() + "screenshot " + back.string() + "\n");
    ASSERT_EQ(scrolled.status, 0) << scrolled;
    const std::vector<Underline> after = underlines(down);
    ASSERT_FALSE(after.empty());
    // The links moved up together: those shown before and now lie a fixed distance apart.
    const auto matched = [&](int shift) {
        long count = 0;
        for (const Underline& link : after)
            count += std::find(before.begin(), before.end(), Underline{link.y + shift, link.left, link.right}) !=
                     before.end();
        return count;
    };
    int shift = 0;
    for (const Underline& link : before)
        if (link.left == after.front().left && link.right == after.front().right && link.y > after.front().y &&
            matched(link.y - after.front().y) > matched(shift))
            shift = link.y - after.front().y;
    EXPECT_GT(shift, 0) << "the text scrolled up";
    for (const Underline& link : after) {
        if (link.y + shift <= before.back().y) {
            EXPECT_NE(std::find(before.begin(), before.end(), Underline{link.y + shift, link.left, link.right}),
                      before.end())
                << "a link at " << link.y;
        }
    }
    EXPECT_EQ(underlines(back), before) << "two notches back show the page's top again";
}

INSTANTIATE_TEST_SUITE_P(Backends, Wheel, ::testing::Values(Backend::headless, Backend::window),
                         [](const auto& info) { return info.param == Backend::headless ? "Headless" : "Window"; });

}  // namespace
