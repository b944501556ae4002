// The picture commands of the real program, chosen through the Info menu's submenus: Moon →
// Moon Map… shows the data build's Moon map in the picture window at its own size, and
// Pictures → Open a Picture… shows the picture file chosen in the file dialog; the Moon map
// also in a real window under Xvfb with the SDL back end.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"
#include "Support/PngPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
constexpr short kInfoMenu = 133, kPicturesItem = 13, kMoonItem = 14;
constexpr short kOpenPicture = 1, kMoonMap = 1;
constexpr size_t kPictureFileHeader = 512 + 10;  // the skipped header, then the picture's own

// The PNG of a picture file, read as the test's picture.
bool read_picture_file(const fs::path& file, const fs::path& scratch, Picture* picture)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() <= kPictureFileHeader)
        return false;
    std::ofstream(scratch, std::ios::binary) << bytes.substr(kPictureFileHeader);
    return read_png(scratch, picture);
}

bool row_at(const Picture& screen, const Picture& picture, int left, int top, int row)
{
    for (int x = 0; x < picture.width; ++x)
        if (screen.pixel(left + x, top + row) != picture.pixel(x, row))
            return false;
    return true;
}

// Where the picture lies on the screen pixel for pixel: its top-left corner, or none.
std::optional<std::pair<int, int>> find_picture(const Picture& screen, const Picture& picture)
{
    const int middle = picture.height / 2;
    for (int top = 0; top + picture.height <= screen.height; ++top)
        for (int left = 0; left + picture.width <= screen.width; ++left) {
            if (!row_at(screen, picture, left, top, middle))
                continue;
            bool all = true;
            for (int row = 0; row < picture.height && all; ++row)
                all = row_at(screen, picture, left, top, row);
            if (all)
                return std::pair{left, top};
        }
    return std::nullopt;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data3" / "info" / "moon" / "moon_map.pict"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    // Chooses item `item` of the Info menu's submenu at `parent`, then `after`, and a screenshot.
    Run_result choose(short parent, short item, const std::string& after, Backend backend)
    {
        const std::string settle = backend == Backend::window ? "wait 60\n" : "wait 10\n";
        std::string script = backend == Backend::window ? "wait 180\n" : "wait 40\n";
        {
            const Menu_places places{kWidth, kHeight, kBuild};
            EXPECT_TRUE(places.ok());
            script += places.choose_sub(kInfoMenu, parent, item, settle);
        }
        script += after + settle + "screenshot " + (folder_ / "shown.png").string() + "\n";
        return run_script(kBuild, folder_, script, backend);
    }
    void expect_moon_map_shown(Backend backend)
    {
        Picture map;
        ASSERT_TRUE(read_picture_file(kBuild / "data3/info/moon/moon_map.pict", folder_ / "map.png", &map));
        const Run_result run = choose(kMoonItem, kMoonMap, "", backend);
        ASSERT_EQ(run.status, 0) << run;
        Picture screen;
        ASSERT_TRUE(read_png(folder_ / "shown.png", &screen));
        EXPECT_TRUE(find_picture(screen, map)) << "the whole map at its own size";
    }
    const Run_folder folder_;
};

}  // namespace

TEST_F(Pictures, TheMoonMapIsShownAtItsOwnSize)
{
    expect_moon_map_shown(Backend::headless);
}

TEST_F(Pictures, TheMoonMapInARealWindowUnderXvfb)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    expect_moon_map_shown(Backend::window);
}

TEST_F(Pictures, OpenAPictureShowsTheFileChosen)
{
    // A picture of stripes in the user's copy of the information folder, where the dialog starts.
    Picture stripes{90, 60, {}};
    for (int y = 0; y < stripes.height; ++y)
        for (int x = 0; x < stripes.width; ++x)
            for (const unsigned char c : {(x / 10) % 2 ? 230 : 30, y * 4, 120})
                stripes.rgb.push_back(c);
    const fs::path info = folder_ / "data" / "vantrel" / "data3" / "info";
    fs::create_directories(info);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(stripes.width);
    image.height = png_uint_32(stripes.height);
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, (info / "stripes.pict").c_str(), 0, stripes.rgb.data(), 0, nullptr));

    const Run_result run = choose(kPicturesItem, kOpenPicture, "key down\nwait 5\nkey return\n", Backend::headless);
    ASSERT_EQ(run.status, 0) << run;
    Picture screen;
    ASSERT_TRUE(read_png(folder_ / "shown.png", &screen));
    EXPECT_TRUE(find_picture(screen, stripes));
}
