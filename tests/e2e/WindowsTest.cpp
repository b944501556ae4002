// The real program's windows driven by scripted events: the sky window dragged by its title
// bar keeps its new place in the preferences file, and the next run opens it there; grown by
// its grow box, it stops at its minimum size; the drag behaves alike in a real window.
#include "Toolbox/ResourceFile.h"

#include "Support/Launcher.h"
#include "Support/PngPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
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

// Window 1's saved rectangle (top, left, bottom, right) in the preferences file's record.
std::vector<int> saved_sky_rect(const fs::path& folder)
{
    std::ifstream in(folder / "config" / "vantrel" / "preferences.rsrc", std::ios::binary);
    std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<ResourceRecord> records;
    if (!DecodeResourceFile(bytes, records))
        return {};
    for (const ResourceRecord& record : records) {
        if (record.type != FourCC("pref") || record.id != 128 || record.data.size() < 24)
            continue;
        std::vector<int> rect;
        for (size_t offset = 16; offset < 24; offset += 2)
            rect.push_back(SInt16(record.data[offset] << 8 | record.data[offset + 1]));
        return rect;
    }
    return {};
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
    }
    const TempFolder folder_;
};

TEST_F(Windows, TheDraggedSkyWindowReopensWhereItWasLeft)
{
    Run_result first = run(folder_, drag_title(kTitleX, kTitleY, 100, 60));
    ASSERT_EQ(first.status, 0) << first;
    EXPECT_EQ(saved_sky_rect(folder_), (std::vector<int>{105, 105, 855, 1375}));

    // Only a window that opened at its saved place is under this second drag's press.
    Run_result second = run(folder_, drag_title(kTitleX + 100, kTitleY + 60, -50, -20));
    ASSERT_EQ(second.status, 0) << second;
    EXPECT_EQ(saved_sky_rect(folder_), (std::vector<int>{85, 55, 835, 1325}));
}

TEST_F(Windows, InARealWindowTheSkyWindowIsDraggedAndKeepsItsPlace)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    Run_result result = run(folder_, drag_title(kTitleX, kTitleY, 100, 60), Backend::window);
    ASSERT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.err.find("running headless"), std::string::npos) << result;
    EXPECT_EQ(saved_sky_rect(folder_), (std::vector<int>{105, 105, 855, 1375}));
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
