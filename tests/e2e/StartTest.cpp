// The real program, run as a user would: headless and, under Xvfb, with its SDL window.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Launches the program with different arguments and back ends and judges it by exit status, output
// text and a few pixels of its screenshots. Scripts are written and closed before each launch, in
// a temporary folder that each test creates for itself and that also receives the pictures.
// Refused input must end with status 2 and one exact message, while the drawing runs must end with
// status 0 before their pictures are read.
void write_file(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Pictures are checked against this colour by inequality: any other colour at the centre of the
// screen means that something covers the bare desktop there.
constexpr unsigned kDesktopColor = 0x1F242B;
constexpr unsigned kMenuBarColor = 0xECEFF4;

}  // namespace

TEST(Start, HelpListsTheOptions)
{
    const TempFolder folder;
    Run_result run = launch({.arguments = {"--help"}, .folder = folder, .backend = Backend::none});
    EXPECT_EQ(run.status, 0) << run;
    // Both streams are joined before the search, so the help may be printed on either one.
    for (const char* option : {"--help", "--headless", "--script", "--screenshot", "--size", "--root"})
        EXPECT_NE((run.out + run.err).find(option), std::string::npos) << option;
}

TEST(Start, RefusedOptionsAndScriptsEndWithStatusTwo)
{
    const TempFolder folder;
    const std::string bad = (folder / "bad.script").string(), missing = (folder / "missing.script").string();
    write_file(bad, "wait 5\nclack 1 2\n");
    struct Case {
        std::vector<std::string> arguments;
        Backend backend;
        std::string message;
    };
    // Neither this folder nor missing.script is ever created, which is what makes their cases
    // fail.
    const std::string nowhere = (folder / "no-such-folder" / "shot.png").string();
    const std::string shoots_nowhere = (folder / "nowhere.script").string(),
                      shoots_folder = (folder / "folder.script").string();
    write_file(shoots_nowhere, "wait 5\nscreenshot " + nowhere + "\n");
    write_file(shoots_folder, "wait 5\nscreenshot " + folder.string() + "\n");
    // An unusable screenshot path is tried both as an option and as a script command. The reason
    // given is the same, but the script's message starts with the script's path and line number,
    // as in ":2:".
    const Case cases[] = {
        {{"--size", "9x9"}, Backend::none, "vantrel: --size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '9x9'\n"},
        {{"--script", bad}, Backend::headless, "vantrel: " + bad + ":2: unknown command 'clack'\n"},
        {{"--script", missing}, Backend::headless, "vantrel: cannot read the script '" + missing + "'\n"},
        {{"--script", folder.string()},
         Backend::headless,
         "vantrel: the script '" + folder.string() + "' is a folder\n"},
        {{"--screenshot", nowhere},
         Backend::headless,
         "vantrel: cannot write the screenshot '" + nowhere + "': its folder does not exist\n"},
        {{"--screenshot", folder.string()},
         Backend::headless,
         "vantrel: cannot write the screenshot '" + folder.string() + "': it is a folder\n"},
        {{"--script", shoots_nowhere},
         Backend::headless,
         "vantrel: " + shoots_nowhere + ":2: cannot write the screenshot '" + nowhere +
             "': its folder does not exist\n"},
        {{"--script", shoots_folder},
         Backend::headless,
         "vantrel: " + shoots_folder + ":2: cannot write the screenshot '" + folder.string() + "': it is a folder\n"},
    };
    for (const Case& c : cases) {
        Run_result run = launch({.arguments = c.arguments, .folder = folder, .backend = c.backend});
        EXPECT_EQ(run.status, 2) << run;
        // The whole error text is compared, so an extra warning or a second message fails the case
        // as well as a wrong one.
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

// While it runs the sky window covers the middle of the desktop; the picture of --screenshot is
// taken as the quit request arrives, before the shut-down closes the windows.
TEST(Start, HeadlessRunDrawsTheDesktopAndExits)
{
    const TempFolder folder;
    write_file(folder / "run.script", "wait 5\nscreenshot " + (folder / "during.png").string() + "\nwait 5\n");
    // Two pictures come from one run: during.png from the script's second command and desktop.png
    // from the option. Both have to pass the same checks, so the sky window must be open at both
    // moments.
    Run_result run = launch({.arguments = {"--size", "800x600", "--script", (folder / "run.script").string(),
                                           "--screenshot", (folder / "desktop.png").string()},
                             .folder = folder});
    ASSERT_EQ(run.status, 0) << run;
    for (const char* name : {"during.png", "desktop.png"}) {
        Picture picture;
        ASSERT_TRUE(read_png(folder / name, &picture)) << name;
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 600);
        // The point (400, 300) is the centre of the 800 by 600 screen asked for above.
        EXPECT_NE(picture.pixel(400, 300), kDesktopColor) << name;
        EXPECT_EQ(picture.pixel(400, 5), kMenuBarColor);
    }
}

TEST(Start, SDLRunUnderXvfbShowsTheDesktopInAWindow)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    const TempFolder folder;
    write_file(folder / "run.script", "wait 20\nmove 300 300\nwait 5\nquit\n");
    Run_result run = launch(
        {.arguments = {"--script", (folder / "run.script").string(), "--screenshot", (folder / "desktop.png").string()},
         .folder = folder,
         .backend = Backend::window});
    ASSERT_EQ(run.status, 0) << run;
    // A headless run can also end with status 0, as the test before this one shows, so the absence
    // of this notice is what tells that a window was used.
    EXPECT_EQ(run.err.find("running headless"), std::string::npos) << "SDL found the display: " << run;
    Picture picture;
    ASSERT_TRUE(read_png(folder / "desktop.png", &picture));
    // No --size is given here, so 1280 by 800 is the size the program takes by itself, and (640,
    // 400) is its centre.
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 800);
    EXPECT_NE(picture.pixel(640, 400), kDesktopColor) << "the sky window is open";
    EXPECT_EQ(picture.pixel(640, 5), kMenuBarColor);
}
