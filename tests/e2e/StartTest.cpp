// The real program, run as a user would: headless and, under Xvfb, with its SDL window.
#include "Support/PngPicture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string run_and_capture(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    int raw = pipe ? pclose(pipe) : -1;
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

std::string work_folder(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("vantrel-e2e-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

constexpr unsigned kDesktopColor = 0x1F242B;
constexpr unsigned kMenuBarColor = 0xECEFF4;

}  // namespace

TEST(Start, HelpListsTheOptions)
{
    int status = 0;
    std::string output = run_and_capture(std::string(VANTREL_EXE) + " --help", &status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--help", "--headless", "--script", "--screenshot", "--size", "--root"})
        EXPECT_NE(output.find(option), std::string::npos) << option;
}

TEST(Start, RefusedOptionsAndScriptsEndWithStatusTwo)
{
    std::string folder = work_folder("refused");
    write_file(folder + "/bad.script", "wait 5\nclack 1 2\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--size 9x9", "vantrel: --size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '9x9'\n"},
        {"--headless --script " + folder + "/bad.script",
         "vantrel: " + folder + "/bad.script:2: unknown command 'clack'\n"},
        {"--headless --script " + folder + "/missing.script",
         "vantrel: cannot read the script '" + folder + "/missing.script'\n"},
    };
    for (const Case& c : cases) {
        int status = 0;
        std::string output = run_and_capture(std::string(VANTREL_EXE) + " " + c.arguments, &status);
        EXPECT_EQ(status, 2) << c.arguments;
        EXPECT_EQ(output, c.message);
    }
}

// While it runs the sky window covers the middle of the desktop; the picture of --screenshot is
// taken as the quit request arrives, before the shut-down closes the windows.
TEST(Start, HeadlessRunDrawsTheDesktopAndExits)
{
    std::string folder = work_folder("headless");
    write_file(folder + "/run.script", "wait 5\nscreenshot " + folder + "/during.png\nwait 5\n");
    int status = 0;
    std::string output = run_and_capture(std::string(VANTREL_EXE) + " --headless --size 800x600 --script " + folder +
                                             "/run.script --screenshot " + folder + "/desktop.png",
                                         &status);
    ASSERT_EQ(status, 0) << output;
    for (const char* name : {"/during.png", "/desktop.png"}) {
        Picture picture;
        ASSERT_TRUE(read_png(folder + name, &picture)) << name;
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 600);
        EXPECT_NE(picture.pixel(400, 300), kDesktopColor) << name;
        EXPECT_EQ(picture.pixel(400, 5), kMenuBarColor);
    }
}

TEST(Start, SDLRunUnderXvfbShowsTheDesktopInAWindow)
{
    int status = 0;
    run_and_capture("command -v xvfb-run", &status);
    if (status != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    std::string folder = work_folder("sdl");
    write_file(folder + "/run.script", "wait 20\nmove 300 300\nwait 5\nquit\n");
    // The display libraries that SDL loads and unloads at exit leave allocations that the
    // leak checker of a sanitizer build cannot attribute; this run is checked for everything else.
    std::string command = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s '-screen 0 1600x1200x24' " +
                          std::string(VANTREL_EXE) + " --script " + folder + "/run.script --screenshot " + folder +
                          "/desktop.png";
    std::string output = run_and_capture(command, &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("running headless"), std::string::npos) << "SDL found the display: " << output;
    Picture picture;
    ASSERT_TRUE(read_png(folder + "/desktop.png", &picture));
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 800);
    EXPECT_NE(picture.pixel(640, 400), kDesktopColor) << "the sky window is open";
    EXPECT_EQ(picture.pixel(640, 5), kMenuBarColor);
}
