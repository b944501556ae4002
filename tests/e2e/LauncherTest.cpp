// The tests' launcher of the real program: its arguments reach the program untouched by any
// shell, its output comes back, and a run that waits on a box fails the test at its time limit
// instead of hanging the suite.
#include "Support/Launcher.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

using namespace std::chrono_literals;

TEST(Launcher, ArgumentsReachTheProgramAsTheyAreAndItsOutputIsCaptured)
{
    const TempFolder folder;
    const std::string script = (folder / "it's a \"script\"; $HOME *.txt").string();
    Run_result run = launch({.arguments = {"--script", script}, .folder = folder});
    EXPECT_EQ(run.status, 2) << run;
    EXPECT_EQ(run.err, "vantrel: cannot read the script '" + script + "'\n");
    EXPECT_EQ(run.out, "");
}

TEST(Launcher, ARunWaitingOnABoxInAWindowFailsTheTestAtItsLimit)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "Xvfb is not installed";
    // A program folder with the resources but no data: the start-up's fatal message waits in its
    // box for a click that never comes.
    const TempFolder folder;
    const std::filesystem::path root = folder / "program";
    std::filesystem::create_directories(root);
    std::filesystem::create_symlink(std::filesystem::path(VANTREL_BINARY_DIR) / "vantrel.rsrc", root / "vantrel.rsrc");
    // The statement of EXPECT_NONFATAL_FAILURE sees only static variables.
    static Launch box;
    static Run_result run;
    box = {.arguments = {"--root", root.string()}, .folder = folder, .backend = Backend::window, .limit = 3s};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(run = launch(box), "did not end within its limit of 3000 ms");
    EXPECT_TRUE(run.timed_out);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
}
