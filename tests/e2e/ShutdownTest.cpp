// The program's spine run for real: it starts, runs its loop and ends through the quit
// request (of the script, or of SIGTERM) with status 0; without its resources it cannot run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::filesystem::path fresh_folder(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("vantrel-spine-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Waits up to a minute for the child; its exit status, or -1 when it did not exit normally.
int wait_for(pid_t child)
{
    for (int i = 0; i < 6000; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

pid_t start(const std::vector<std::string>& arguments, const std::filesystem::path& output)
{
    pid_t child = fork();
    if (child == 0) {
        std::freopen(output.c_str(), "w", stderr);
        std::vector<char*> argv{const_cast<char*>(VANTREL_EXE)};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VANTREL_EXE, argv.data());
        _exit(127);
    }
    return child;
}

std::string text_of(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Spine, AScriptedHeadlessRunEndsThroughTheQuitRequest)
{
    std::filesystem::path folder = fresh_folder("scripted");
    std::ofstream(folder / "run.script") << "wait 300\nkey escape\nwait 300\n";
    pid_t child = start({"--headless", "--script", (folder / "run.script").string()}, folder / "stderr");
    EXPECT_EQ(wait_for(child), 0);
    EXPECT_EQ(text_of(folder / "stderr"), "");
}

TEST(Spine, SigtermEndsTheRunThroughTheQuitRequest)
{
    std::filesystem::path folder = fresh_folder("sigterm");
    // The first screenshot says the loop runs; the long waits keep it running (for more than a
    // minute of virtual ticks) until the signal, so the last screenshot is never taken.
    std::ofstream script(folder / "run.script");
    script << "screenshot " << (folder / "running.png").string() << "\n";
    for (int i = 0; i < 20; ++i)
        script << "wait 100000000\n";
    script << "screenshot " << (folder / "never.png").string() << "\n";
    script.close();
    pid_t child = start({"--headless", "--script", (folder / "run.script").string()}, folder / "stderr");
    for (int i = 0; i < 3000 && !std::filesystem::exists(folder / "running.png"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(folder / "running.png"));
    kill(child, SIGTERM);
    EXPECT_EQ(wait_for(child), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
}

TEST(Spine, WithoutItsResourcesTheProgramCannotRun)
{
    std::filesystem::path folder = fresh_folder("no-resources");
    pid_t child = start({"--headless", "--root", folder.string()}, folder / "stderr");
    EXPECT_EQ(wait_for(child), 2);
    EXPECT_EQ(text_of(folder / "stderr"),
              "vantrel: cannot open the program's resources (vantrel.rsrc in " + folder.string() + ")\n");
}
