// The quit request always ends the real program: with a box up in a window, under input that
// never stops, and after random scripts that leave menus, drags and boxes behind.  SIGTERM
// ends a run at once: well inside the few seconds allowed, which leave room for a loaded
// machine and the sanitizer build, and far from the minute the scripts would run without it.
#include "Support/Launcher.h"
#include "Support/PngPicture.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const fs::path kScripts = fs::path(VANTREL_SOURCE_DIR) / "tests" / "e2e" / "scripts";

// How long a run may take to end after SIGTERM.
constexpr auto kPromptly = std::chrono::seconds(5);

// Sends SIGTERM once `ready` holds; the run's result and how long it took to end after it.
Run_result terminate_when(Launched& program, const std::function<bool()>& ready, Clock::duration* took)
{
    EXPECT_TRUE(program.child().wait_until(ready, std::chrono::seconds(60))) << "the run never got there";
    const Clock::time_point sent = Clock::now();
    program.child().send(SIGTERM);
    Run_result run = program.finish();
    *took = Clock::now() - sent;
    return run;
}

bool window_runs()
{
    return Virtual_display::available();
}

// Screenshots of the desktop once a second (into one file, each replacing the last), few
// enough that one being written when the signal comes costs little of the time allowed.
std::string screenshots_into(const fs::path& file)
{
    std::string script;
    for (int i = 0; i < 60; ++i)
        script += "wait 60\nscreenshot " + file.string() + "\n";
    return script;
}

// The program's message boxes stand white in the middle of the desktop, over the black sky: the
// row from (440, 322) to (740, 322) lies below the message and left of the buttons.
bool box_is_up(const fs::path& screenshot)
{
    Picture picture;
    if (!fs::exists(screenshot) || !read_png(screenshot, &picture))
        return false;
    for (int x = 440; x <= 740; ++x)
        if (picture.pixel(x, 322) != 0xFFFFFF)
            return false;
    return true;
}

}  // namespace

// A box of the start waits for the user; in a window the quit request ends it as cancelled and
// the program then quits as it always does: the first-run greeting ends a good start (status
// 0, the preferences written), the fatal message of a missing catalogue a failed one (1).
TEST(Quit, SigtermEndsARunInAWindowWithABoxUpPromptly)
{
    if (!window_runs())
        GTEST_SKIP() << "no Xvfb";
    struct Case {
        const char* box;
        bool first_run;
        bool missing_catalogue;
        int status;
    } cases[] = {{"first-run greeting", true, false, 0}, {"fatal message", false, true, 1}};
    for (const Case& c : cases) {
        const TempFolder folder;
        std::vector<std::string> arguments{"--script", (folder / "run.script").string()};
        if (c.missing_catalogue) {
            // The star catalogue of the user's folder is the one read: a file of another kind.
            fs::create_directories(folder / "data" / "vantrel" / "data1" / "ic_stars");
            std::ofstream(folder / "data" / "vantrel" / "data1" / "ic_stars" / "ic_stars.bin") << "not stars";
        }
        std::ofstream(folder / "run.script") << screenshots_into(folder / "desktop.png");
        Launched program({.arguments = arguments,
                          .folder = folder,
                          .backend = Backend::window,
                          .first_run = c.first_run,
                          .limit = std::chrono::seconds(90)});
        Clock::duration took{};
        Run_result run = terminate_when(
            program, [&] { return box_is_up(folder / "desktop.png"); }, &took);
        EXPECT_EQ(run.status, c.status) << c.box << ": " << run;
        EXPECT_LT(took, kPromptly) << c.box;
        if (c.first_run) {
            EXPECT_TRUE(fs::exists(folder / "config" / "vantrel" / "preferences.rsrc"));
        }
    }
}

// A key every tick keeps input pending all the time; the quit request is taken before it.
TEST(Quit, SigtermEndsARunUnderInputThatNeverStops)
{
    if (!window_runs())
        GTEST_SKIP() << "no Xvfb";
    const TempFolder folder;
    std::ofstream script(folder / "run.script");
    script << "wait 30\nscreenshot " << (folder / "typing.png").string() << "\n";
    for (int tick = 0; tick < 3600; ++tick)
        script << "key a\nwait 1\n";
    script.close();
    Launched program({.arguments = {"--script", (folder / "run.script").string()},
                      .folder = folder,
                      .backend = Backend::window,
                      .limit = std::chrono::seconds(90)});
    Clock::duration took{};
    Run_result run = terminate_when(
        program, [&] { return fs::exists(folder / "typing.png"); }, &took);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_LT(took, kPromptly);
}

// Random clicks, drags and keys that leave menus open, buttons held and boxes up on the
// headless clock: once each script is exhausted the run ends (these two once ran for ever).
TEST(Quit, AHeadlessRunEndsWhenItsScriptIsExhausted)
{
    for (const char* name : {"random-input-1.script", "random-input-2.script"}) {
        const TempFolder folder;
        Run_result run = launch({.arguments = {"--script", (kScripts / name).string()},
                                 .folder = folder,
                                 .first_run = true,
                                 .limit = std::chrono::seconds(120)});
        EXPECT_EQ(run.status, 0) << name << ": " << run;
        EXPECT_FALSE(run.timed_out) << name;
    }
}
