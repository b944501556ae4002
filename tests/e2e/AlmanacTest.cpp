// The almanac windows of the real program, driven by the event script: Info > Month Calendar
// opens the calendar, a press on a day of its second row opens that day's window, View >
// What's Up opens the almanac of the night, and a press on a meteor shower's line in the day
// window shows its notes; each window opened keeps its place in the preferences file written
// on quitting, and a window never opened has none; headless and in a real window.

#include "Support/Launcher.h"
#include "Support/SavedWindowPlaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

// Desktop places on the 1280 x 800 desktop: the Info and View titles and their items; the
// calendar (640 x 480, centred) has its grid from (320, 200), 91 by 76 pixels a day.
const char* const kScript = "wait 30\n"
                            "drag 358 10 400 33 5\nwait 30\n"    // Info > Month Calendar
                            "click 638 314\nwait 30\n"           // a day of the second row
                            "drag 192 10 225 101 5\nwait 30\n";  // View > What's Up

bool opened(const std::vector<int>& rect)
{
    return rect.size() == 4 && rect[2] > rect[0] && rect[3] > rect[1];
}

class AlmanacWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "calendar" / "maj_evnt.tbl"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void open_the_almanac(Backend backend)
    {
        const Run_folder folder;
        const Run_result run = run_script(kBuild, folder, kScript, backend);
        ASSERT_EQ(run.status, 0) << run;
        EXPECT_TRUE(opened(saved_window_rect(folder, 75))) << "the month calendar";
        EXPECT_TRUE(opened(saved_window_rect(folder, 76))) << "the day window, from a press on a day";
        EXPECT_TRUE(opened(saved_window_rect(folder, 24))) << "what's up";
        EXPECT_FALSE(opened(saved_window_rect(folder, 36))) << "the ephemeris was never opened";
    }
    // The calendar stepped on to December of this year, a press on its 14th, then a press on the
    // day window's first event line, the Geminids (the day's earliest event): their notes open in
    // the text window.  The calendar opens on this month; on a month's first or last day the
    // program's local month may not be the test's, and the test stands aside.
    void show_the_geminids_notes(Backend backend)
    {
        using namespace std::chrono;
        const year_month_day today{floor<days>(system_clock::now())};
        if (today.day() == day{1} || today.day() >= day{28})
            GTEST_SKIP() << "too near a month's end to know the calendar's month";
        const int forward = 12 - int(unsigned(today.month()));
        const unsigned first = weekday{sys_days{today.year() / December / 1}}.c_encoding();  // 0 Sunday
        const unsigned cell = first + 13;
        std::string script = "wait 30\ndrag 358 10 400 33 5\nwait 30\n";  // Info > Month Calendar
        for (int k = 0; k < forward; ++k)
            script += "click 649 636\nwait 10\n";  // the next month
        script += "wait 20\nclick " + std::to_string(320 + 91 * (cell % 7) + 45) + " " +
                  std::to_string(200 + 76 * (cell / 7) + 38) + "\nwait 30\n";
        script += "click 330 220\nwait 30\n";  // the day window's first event line
        const Run_folder folder;
        const Run_result run = run_script(kBuild, folder, script, backend);
        ASSERT_EQ(run.status, 0) << run;
        EXPECT_TRUE(opened(saved_window_rect(folder, 76))) << "the day window";
        EXPECT_TRUE(opened(saved_window_rect(folder, 15))) << "the shower's notes, from a press on its line";
    }
};

TEST_F(AlmanacWindows, APressOnADaysShowerShowsItsNotes)
{
    show_the_geminids_notes(Backend::headless);
}

TEST_F(AlmanacWindows, InARealWindowAPressOnADaysShowerShowsItsNotes)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    show_the_geminids_notes(Backend::window);
}

TEST_F(AlmanacWindows, TheMenusOpenTheCalendarItsDayAndWhatsUp)
{
    open_the_almanac(Backend::headless);
}

TEST_F(AlmanacWindows, InARealWindowTheMenusOpenTheCalendarItsDayAndWhatsUp)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no virtual display";
    open_the_almanac(Backend::window);
}

}  // namespace
