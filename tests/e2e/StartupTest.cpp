// The program's start-up on the real data folders of the build: it reads its texts, every
// catalogue and its preferences, draws the first frame of the sky, reaches the main loop and
// ends cleanly.
#include "Support/UserFolders.h"

#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

fs::path fresh_folder(const std::string& name)
{
    fs::path folder = fs::path(::testing::TempDir()) / ("vantrel-startup-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Runs the program headless from `root` with its own empty user folders; the exit status, and
// the program's output in *output.
int run(const fs::path& root, const fs::path& folder, const std::string& script, std::string* output)
{
    std::ofstream(folder / "run.script") << script;
    const std::string command = user_folders(folder) + "'" + VANTREL_EXE + "' --headless --root '" + root.string() +
                                "' --script '" + (folder / "run.script").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        *output += buffer;
    int raw = pipe ? pclose(pipe) : -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The brightness (the largest of red, green and blue) of every pixel of a PNG picture.
struct Brightness {
    int width = 0, height = 0;
    std::vector<unsigned char> values;
    int at(int x, int y) const { return values[std::size_t(y * width + x)]; }
};

bool read_brightness(const fs::path& path, Brightness* picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return false;
    picture->width = int(image.width);
    picture->height = int(image.height);
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        picture->values.push_back(std::max({rgb[i], rgb[i + 1], rgb[i + 2]}));
    return true;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
};

}  // namespace

TEST_F(Startup, WithTheRealDataTheProgramReachesItsLoopAndEndsCleanly)
{
    fs::path folder = fresh_folder("real");
    std::string output;
    const fs::path shot = folder / "running.png";
    EXPECT_EQ(run(kBuild, folder, "wait 5\nscreenshot " + shot.string() + "\nwait 5\n", &output), 0);
    EXPECT_EQ(output, "");
    // The first frame: the default sky of the start fills the sky window, a night sky of
    // mostly black pixels with stars, lines and names on it.
    Brightness picture;
    ASSERT_TRUE(read_brightness(shot, &picture)) << "the main loop ran the script";
    int black = 0, bright = 0, inside = 0;
    for (int y = 100; y < picture.height - 100; ++y)
        for (int x = 100; x < picture.width - 100; ++x, ++inside) {
            black += picture.at(x, y) < 16;
            bright += picture.at(x, y) > 128;
        }
    EXPECT_GT(black, inside * 9 / 10) << black << " of " << inside;
    EXPECT_GT(bright, 500) << bright;
}
