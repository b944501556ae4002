// The main loop's clock steps, driven by a seconds clock that follows the headless virtual
// tick clock, and the once-only shut-down and fatal exit, which end the process.
#include "WindowSystem/GUICOREX_MAIN.h"

#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS_AEVENTS.h"
#include "Support/ScopedGlobal.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int gExits = 0;
void count_exit()
{
    ++gExits;
}

// Whole seconds of the toolbox's clock, which runs on virtual ticks headless.
long virtual_seconds()
{
    UInt32 seconds = 0;
    GetDateTime(&seconds);
    return long(seconds);
}

long gRestartSecond = 0;  // the virtual second at which the stopped clock runs again
long gFirstSecond = 0;
long restarting_seconds()
{
    long now = virtual_seconds();
    if (now - gFirstSecond >= gRestartSecond)
        clear_flag(State->flags, flag::clock_stopped);
    return now;
}

// The seconds of the day of the state's universal time.
long day_seconds(const State_str& state)
{
    const Date_str& d = state.gmt_date;
    return d.hour * 3600L + d.minute * 60L + long(d.seconds);
}

struct Loop_case {
    const char* what;
    short clock_mode;
    short view_mode;
    short frame_mode;
    long seconds;     // how long the loop runs before the quit request
    long advance;     // seconds the date moved: steps of one second, or real time
    bool recomputed;  // the date's derived values recomputed by a step or a recompute
};

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(640, 480));
        InitAEHandlers();
        previous_exit_ = SetExitToShellHandler(count_exit);
        state_ = State_str{};
        state_.latitude = 0.9;
        state_.time_zone = 5;
        init_date_str(&state_.gmt_date, 2024, 3, 20, 12);
        complete_date_info(&state_, &state_.gmt_date);
        state_.clock_step_amount = 1;
        state_.clock_step_unit = 0;
        State = &state_;
        Quit = 0;
    }
    void TearDown() override
    {
        set_loop_seconds_clock(nullptr);
        SetExitToShellHandler(previous_exit_);
        State = nullptr;
        std::string message;
        ToolboxStop(&message);
    }

    // Runs the loop until the quit request that follows `seconds` virtual seconds (and half a
    // second more, so that no reading falls on a whole second's edge).
    void run_for(long seconds)
    {
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript("wait " + std::to_string(seconds * 60 + 30) + "\nquit\n", &message));
        main_loop();
        EXPECT_EQ(Quit, 1);
    }

    State_str state_;
    ExitToShellProc previous_exit_ = nullptr;
    const Scoped_global<std::int32_t> no_quit_{Quit, 0};
};

}  // namespace

TEST_F(MainLoop, ClockStepsAndRecomputesAfterTheirThresholds)
{
    const Loop_case cases[] = {
        {"stepping, 10 s", 1, 0, 1, 10, 0, false},
        {"stepping, 11 s", 1, 0, 1, 11, 1, false},
        {"stepping, 21 s", 1, 0, 1, 21, 1, false},
        {"stepping, 22 s", 1, 0, 1, 22, 2, false},
        // The real-time clock moves with the status bar hidden too (it used to freeze then).
        {"real time, horizon, 120 s", 4, 0, 2, 120, 120, false},
        {"real time, horizon, 121 s", 4, 0, 2, 121, 121, true},
        {"real time, equatorial, 121 s", 4, 0, 1, 121, 121, false},
        {"real time, equatorial, 600 s", 4, 0, 1, 600, 600, false},
        {"real time, equatorial, 601 s", 4, 0, 1, 601, 601, true},
        {"real time, off the Earth, 121 s", 4, 1, 2, 121, 121, false},
        {"real time, off the Earth, 601 s", 4, 1, 2, 601, 601, true},
        {"no clock mode, 30 s", 2, 0, 2, 30, 0, false},
    };
    for (const Loop_case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        set_loop_seconds_clock(virtual_seconds);
        state_.clock_mode = c.clock_mode;
        state_.view_mode = c.view_mode;
        state_.frame_mode = c.frame_mode;
        state_.gmt_date.jd100 = 0;  // derived again only by a step or a recompute
        long start = day_seconds(state_);
        run_for(c.seconds);
        EXPECT_EQ(day_seconds(state_) - start, c.advance);
        const bool derived = state_.gmt_date.jd100 != 0;
        EXPECT_EQ(derived, (c.clock_mode == 1 && c.advance > 0) || c.recomputed);
    }
}

// While a movie is recorded the stepping clock waits for no threshold: it steps at every pass
// of the loop, many times in one second.
TEST_F(MainLoop, RecordingStepsTheClockAtEveryPass)
{
    set_loop_seconds_clock(virtual_seconds);
    state_.clock_mode = 1;
    set_flag(state_.flags, flag::animating);
    long start = day_seconds(state_);
    run_for(1);
    EXPECT_GE(day_seconds(state_) - start, 10);
}

TEST_F(MainLoop, StatusLineRealTimeAddsEveryPassedSecondUnlessTheClockIsStopped)
{
    set_loop_seconds_clock(virtual_seconds);
    set_flag(state_.flags, flag::status_bar);
    state_.clock_mode = 2;
    long start = day_seconds(state_);
    run_for(10);
    EXPECT_EQ(day_seconds(state_) - start, 10);
    EXPECT_EQ(state_.local_date.hour, 7);  // 12 h universal time, 5 hours west

    TearDown();
    SetUp();
    set_loop_seconds_clock(virtual_seconds);
    set_flag(state_.flags, flag::status_bar);
    set_flag(state_.flags, flag::clock_stopped);
    state_.clock_mode = 1;
    start = day_seconds(state_);
    run_for(30);
    EXPECT_EQ(day_seconds(state_) - start, 0);
}

TEST_F(MainLoop, AfterAPauseLongerThanTheStepTheFirstRunningPassSteps)
{
    gFirstSecond = virtual_seconds();
    gRestartSecond = 15;
    set_loop_seconds_clock(restarting_seconds);
    set_flag(state_.flags, flag::clock_stopped);
    state_.clock_mode = 1;
    long start = day_seconds(state_);
    run_for(16);
    EXPECT_EQ(day_seconds(state_) - start, 1);
}

TEST(Shutdown, CleanupEndsTheProcessOnceHoweverOftenItIsCalled)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            cleanup();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(count_exit);
            cleanup();
            cleanup();
            std::exit(10 + gExits);
        },
        ::testing::ExitedWithCode(11), "");
}

TEST(Shutdown, GetoutEndsThroughCleanupOnceWhenCalledAgainDuringTheShutdown)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(count_exit);
            getout(__FILE__, __LINE__);
            getout(__FILE__, __LINE__);
            cleanup();
            std::exit(10 + gExits);
        },
        ::testing::ExitedWithCode(11), "");
}
