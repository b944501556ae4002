// The program's spine run for real: it starts, runs its loop and ends through the quit
// request (of the script, or of SIGTERM) with status 0; without its resources or data it cannot
// run.
#include "Support/Launcher.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(Spine, AScriptedHeadlessRunEndsThroughTheQuitRequest)
{
    const TempFolder folder;
    std::ofstream(folder / "run.script") << "wait 300\nkey escape\nwait 300\n";
    Run_result run = launch({.arguments = {"--script", (folder / "run.script").string()}, .folder = folder});
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(run.err, "");
}

TEST(Spine, SigtermEndsTheRunThroughTheQuitRequest)
{
    const TempFolder folder;
    // The first screenshot says the loop runs; the long waits keep it running (for more than a
    // minute of virtual ticks) until the signal, so the last screenshot is never taken.
    std::ofstream script(folder / "run.script");
    script << "screenshot " << (folder / "running.png").string() << "\n";
    for (int i = 0; i < 20; ++i)
        script << "wait 100000000\n";
    script << "screenshot " << (folder / "never.png").string() << "\n";
    script.close();
    Launched program({.arguments = {"--script", (folder / "run.script").string()}, .folder = folder});
    ASSERT_TRUE(program.child().wait_until([&] { return std::filesystem::exists(folder / "running.png"); },
                                           std::chrono::seconds(30)));
    program.child().send(SIGTERM);
    Run_result run = program.finish();
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
}

// A program folder without the resources, or with them but without the data, cannot run, and
// the picture --screenshot asks for is not written.
TEST(Spine, WithoutItsResourcesOrDataTheProgramCannotRunAndWritesNoPicture)
{
    const TempFolder folder;
    const std::filesystem::path root = folder / "program", picture = folder / "shot.png";
    std::filesystem::create_directories(root);
    Run_result run =
        launch({.arguments = {"--root", root.string(), "--screenshot", picture.string()}, .folder = folder});
    EXPECT_EQ(run.status, 2) << run;
    EXPECT_EQ(run.err, "vantrel: cannot open the program's resources (vantrel.rsrc in " + root.string() + ")\n");
    EXPECT_FALSE(std::filesystem::exists(picture));

    std::filesystem::create_symlink(std::filesystem::path(VANTREL_BINARY_DIR) / "vantrel.rsrc", root / "vantrel.rsrc");
    run = launch({.arguments = {"--root", root.string(), "--screenshot", picture.string()}, .folder = folder});
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_NE(run.err.find("messages.txt"), std::string::npos) << run;
    EXPECT_FALSE(std::filesystem::exists(picture));
}
