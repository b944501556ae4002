// The help of the real program, headless and in a real window under Xvfb with the SDL back end:
// the clock window's help button, pressed from the keyboard, opens the help window on the clock
// window's page; Help > Vantrel X Help opens the contents, and a click on its link to the clock
// window's page opens that page.  A page is told by its links: the underlines in the link colour
// and where they lie.  The menus' places are measured with the program's own resources.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kToolsMenu = 136, kClockItem = 2, kClockControlItem = 1;
constexpr short kHelpMenu = 139, kHelpContentsItem = 1;
// The contents page's link to the clock window's page is its 16th, counted in reading order.
constexpr size_t kClockLinkOnContents = 15;

// An underline of a link: a row of at least 12 pixels in the link colour (#1A5FB4).
struct Underline {
    int y, left, right;
    bool operator==(const Underline&) const = default;
};

bool link_coloured(unsigned rgb)
{
    const int r = int(rgb >> 16), g = int((rgb >> 8) & 0xff), b = int(rgb & 0xff);
    return b > 150 && r < 80 && g > 60 && g < 130;
}

std::vector<Underline> underlines(const fs::path& shot)
{
    Picture p;
    EXPECT_TRUE(read_png(shot, &p)) << shot;
    std::vector<Underline> found;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width;) {
            int end = x;
            while (end < p.width && link_coloured(p.pixel(end, y)))
                ++end;
            if (end - x >= 12)
                found.push_back({y, x, end - 1});
            x = end + 1;
        }
    }
    return found;
}

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "docs" / "orvel.hlp") || !fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no help files or data folders in " << kBuild << " (run ./build.sh test)";
    }
    void the_help_button_and_a_link_open_their_pages();
    bool in_window(Backend backend)
    {
        backend_ = backend;
        return backend == Backend::headless || Virtual_display::available();
    }
    // A page is drawn by the window's update after it was loaded: some ticks after the request.
    std::string settle() const { return backend_ == Backend::window ? "wait 60\n" : "wait 40\n"; }
    std::string start() const { return backend_ == Backend::window ? "wait 180\n" : "wait 40\n"; }
    Run_result run(const std::string& script) { return run_script(kBuild, folder_, start() + script, backend_); }
    const Run_folder folder_;
    Backend backend_ = Backend::headless;
};

void Help::the_help_button_and_a_link_open_their_pages()
{
    const Menu_places places{kWidth, kHeight, kBuild};
    ASSERT_TRUE(places.ok());
    const fs::path button = folder_ / "button.png", contents = folder_ / "contents.png",
                   linked = folder_ / "linked.png";

    // Tools > Clock > Clock Control…, then command-period: the window's help button.
    Run_result first = run("click " + at(places.title(kToolsMenu)) + "\n" + settle() + "move " +
                           at(places.item(kToolsMenu, kClockItem)) + "\n" + settle() + "move " +
                           at(places.sub_item(kToolsMenu, kClockItem, kClockControlItem)) + "\n" + settle() + "click " +
                           at(places.sub_item(kToolsMenu, kClockItem, kClockControlItem)) + "\n" + settle() +
                           "key . cmd\n" + settle() + "screenshot " + button.string() + "\n");
    ASSERT_EQ(first.status, 0) << first;

    // Help > Vantrel X Help, the contents; its links are found in the picture, and one clicked.
    Run_result second =
        run(places.choose(kHelpMenu, kHelpContentsItem, settle()) + "screenshot " + contents.string() + "\n");
    ASSERT_EQ(second.status, 0) << second;
    const std::vector<Underline> contents_links = underlines(contents);
    ASSERT_GT(contents_links.size(), kClockLinkOnContents) << "the contents page's links";
    const Underline clock = contents_links[kClockLinkOnContents];
    Run_result third = run(places.choose(kHelpMenu, kHelpContentsItem, settle()) + "click " +
                           at(Point{short(clock.y - 5), short((clock.left + clock.right) / 2)}) + "\n" + settle() +
                           "screenshot " + linked.string() + "\n");
    ASSERT_EQ(third.status, 0) << third;

    const std::vector<Underline> button_links = underlines(button), linked_links = underlines(linked);
    EXPECT_FALSE(button_links.empty()) << "the clock window's page has a link";
    EXPECT_NE(button_links, contents_links);
    EXPECT_EQ(button_links, linked_links) << "the button and the link open the same page, the clock window's";
}

}  // namespace

TEST_F(Help, TheHelpButtonAndALinkOpenTheirPages)
{
    the_help_button_and_a_link_open_their_pages();
}

TEST_F(Help, InAWindowTheHelpButtonAndALinkOpenTheirPages)
{
    if (!in_window(Backend::window))
        GTEST_SKIP() << "no virtual display (Xvfb)";
    the_help_button_and_a_link_open_their_pages();
}
