// The real program's windows driven by scripted events: the sky window dragged by its title
// bar keeps its new place in the preferences file, and the next run opens it there; grown by
// its grow box, it stops at its minimum size; the drag behaves alike in a real window.  The sky
// shrunk and grown again by its grow box, and the program's own window resized on its screen,
// is drawn whole at each new size with stars where ERFA puts them for that size.

#include "Support/Launcher.h"
#include "Support/PngPicture.h"
#include "Support/SavedWindowPlaces.h"
#include "Support/SkyPictures.h"
#include "Support/StartSky.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// The sky window's place on a fresh start on the 1280 x 800 desktop: its content from (5, 45)
// to (1275, 795), its title bar above.
constexpr int kTitleX = 640;
constexpr int kTitleY = 34;

// Runs the program with the script and user folders below `folder`: headless, or in a real
// window under Xvfb (where the script does not end the run by itself, so it ends with a quit).
Run_result run(const fs::path& folder, const std::string& script, Backend backend = Backend::headless)
{
    std::ofstream(folder / "run.script") << script << (backend == Backend::window ? "quit\n" : "");
    return launch({.arguments = {"--root", kBuild.string(), "--script", (folder / "run.script").string()},
                   .folder = folder,
                   .backend = backend});
}

// The start-up sky (centred at 19 h 20 min, -20 degrees, 100 degrees across) has these bright
// stars of Sagittarius and Scorpius near its middle.
struct Bright_star {
    const char* name;
    double ra, dec;
};
const Bright_star kBrightStars[] = {
    {"Nunki", 283.8164, -26.2967},      {"Kaus Australis", 276.0430, -34.3846}, {"Ascella", 285.6530, -29.8801},
    {"Kaus Media", 275.2485, -29.8281}, {"Shaula", 263.4022, -37.1038},
};

// The sky window, its content at (5, 45) as on a fresh start, has the given size, and its sky
// is drawn whole: the frame's edge just beyond it, the bright stars where ERFA puts them for
// that size, stars and lines but no unpainted (white) ground in its right and bottom parts.
void expect_sky_drawn_whole(const fs::path& shot, int width, int height)
{
    constexpr unsigned frame_edge = 0x454C57;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture)) << shot;
    const Content content{5, 45, 5 + width - 1, 45 + height - 1, 0};
    ASSERT_LT(content.right + 1, picture.width);
    ASSERT_LT(content.bottom + 1, picture.height);
    EXPECT_EQ(picture.pixel(content.right + 1, 45 + height / 2), frame_edge) << "the window's right edge in " << shot;
    EXPECT_EQ(picture.pixel(5 + width / 2, content.bottom + 1), frame_edge) << "its bottom edge in " << shot;
    for (const Bright_star& star : kBrightStars) {
        double x = 0, y = 0;
        expected_pixel(star.ra, star.dec, 290, -20, 100, width, height, &x, &y);
        EXPECT_TRUE(
            bright_glyph_near(picture, content.left + int(std::lround(x)), content.top + int(std::lround(y)), 3))
            << star.name << " at " << x << ", " << y << " in " << shot;
    }
    // Above the status bar, which lies over the content's foot.
    const int bar = content.bottom - 24;
    const Content right_part{content.left + width * 3 / 4, content.top, content.right, bar, 0};
    const Content lower_part{content.left, content.top + (bar - content.top) * 3 / 4, content.right, bar, 0};
    for (const Content& part : {right_part, lower_part}) {
        const long area = long(part.right - part.left + 1) * (part.bottom - part.top + 1);
        EXPECT_GT(lit_in(picture, part), 100) << "drawn to the window's edges in " << shot;
        EXPECT_LT(light_in(picture, part), area / 50) << "no unpainted ground in " << shot;
    }
}

// Resizes the program's window on the X display: the top-level window named "Vantrel X".
bool resize_program_window(const std::string& display_name, unsigned width, unsigned height)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool resized = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !resized; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name && std::string(name) == "Vantrel X") {
                XResizeWindow(display, children[i], width, height);
                resized = true;
            }
            if (name)
                XFree(name);
        }
        XFree(children);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return resized;
}

std::string drag_title(int from_x, int from_y, int dh, int dv)
{
    return "wait 5\ndrag " + std::to_string(from_x) + " " + std::to_string(from_y) + " " + std::to_string(from_x + dh) +
           " " + std::to_string(from_y + dv) + " 6\nwait 5\n";
}

}  // namespace

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
        give_start_sky(folder_, chart_sky());
    }
    const TempFolder folder_;
};

TEST_F(Windows, TheDraggedSkyWindowReopensWhereItWasLeft)
{
    Run_result first = run(folder_, drag_title(kTitleX, kTitleY, 100, 60));
    ASSERT_EQ(first.status, 0) << first;
    EXPECT_EQ(saved_window_rect(folder_, 1), (std::vector<int>{105, 105, 855, 1375}));

    // Only a window that opened at its saved place is under this second drag's press.
    Run_result second = run(folder_, drag_title(kTitleX + 100, kTitleY + 60, -50, -20));
    ASSERT_EQ(second.status, 0) << second;
    EXPECT_EQ(saved_window_rect(folder_, 1), (std::vector<int>{85, 55, 835, 1325}));
}

TEST_F(Windows, InARealWindowTheSkyWindowIsDraggedAndKeepsItsPlace)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    Run_result result = run(folder_, drag_title(kTitleX, kTitleY, 100, 60), Backend::window);
    ASSERT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.err.find("running headless"), std::string::npos) << result;
    EXPECT_EQ(saved_window_rect(folder_, 1), (std::vector<int>{105, 105, 855, 1375}));
}

TEST_F(Windows, TheSkyWindowShrinksByItsGrowBoxNoFurtherThanItsMinimum)
{
    const fs::path shot = folder_ / "grown.png";
    Run_result result =
        run(folder_, "wait 5\ndrag 1268 788 100 100 6\nwait 5\nscreenshot " + shot.string() + "\nwait 2\n");
    ASSERT_EQ(result.status, 0) << result;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture));
    const unsigned desktop = picture.pixel(1279, 799);
    EXPECT_NE(picture.pixel(640, 340), desktop) << "inside 640 x 300 from (5, 45)";
    EXPECT_EQ(picture.pixel(660, 500), desktop) << "beyond the window's new right and bottom edges";
    EXPECT_EQ(picture.pixel(1000, 300), desktop);
}

// Shrunk by its grow box from 1270 x 750 to 902 x 560, then grown to 1264 x 744, the sky is laid
// out and drawn for each size: a shrunk sky is not a cropped one, a grown one has no white part.
TEST_F(Windows, TheSkyShrunkAndGrownByItsGrowBoxIsDrawnWholeAtEachSize)
{
    for (Backend backend : {Backend::headless, Backend::window}) {
        if (backend == Backend::window && !Virtual_display::available())
            continue;
        const std::string settle = backend == Backend::window ? "wait 120\n" : "wait 30\n";
        const TempFolder folder;  // each run starts at the sky window's first place
        give_start_sky(folder, chart_sky());
        const fs::path shrunk = folder / "shrunk.png", grown = folder / "grown.png";
        const Run_result result =
            run(folder,
                "wait 30\ndrag 1268 788 900 598 6\n" + settle + "screenshot " + shrunk.string() + "\n" +
                    "drag 904 602 1266 786 6\n" + settle + "screenshot " + grown.string() + "\nwait 2\n",
                backend);
        ASSERT_EQ(result.status, 0) << result;
        expect_sky_drawn_whole(shrunk, 902, 560);
        expect_sky_drawn_whole(grown, 1264, 744);
    }
}

// The program's own window made smaller on its screen: the desktop follows it, and the sky
// window with it, laid out and drawn whole for its new size.
TEST_F(Windows, InARealWindowTheSkyFollowsTheProgramsWindowToANewSize)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    const fs::path before = folder_ / "before.png", after = folder_ / "after.png";
    std::ofstream(folder_ / "run.script") << "wait 60\nscreenshot " << before.string() << "\nwait 300\nscreenshot "
                                          << after.string() << "\nwait 2\nquit\n";
    Launched run({.arguments = {"--root", kBuild.string(), "--script", (folder_ / "run.script").string()},
                  .folder = folder_,
                  .backend = Backend::window});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(before) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(resize_program_window(run.display_name(), 1000, 650));
    const Run_result result = run.finish();
    ASSERT_EQ(result.status, 0) << result;
    Picture picture;
    ASSERT_TRUE(read_png(after, &picture));
    EXPECT_EQ(picture.width, 1000);
    EXPECT_EQ(picture.height, 650);
    expect_sky_drawn_whole(after, 1270 - 280, 750 - 150);
}
