// The month calendar, the day window and the event alert from the program's dialogs: the days
// on their weekdays, a click opening that day, the calendar file's
// keywords and adjustments, the month steps within the calendar's years, sunrise and sunset at
// 51.5 N against published tables, and the coming events of the major-events table.
#include "AlmanacWindows.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/ErfaReference.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/OrbitRecord.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/SkyMarks.h"
#include "ToolWindows/DayWindow.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/MonthCalendar.h"
#include "WindowSystem/COMPLIBX_DRAW.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test starts with the calendar window open and drawn on 19 December 2026, so Month_data and
// the Current_ values are filled before its body runs.
class Calendar : public AlmanacWindows {
protected:
    void SetUp() override
    {
        // The base set-up leaves the state at March 2024. The date is moved before the window
        // opens, because the calendar takes its month and day from the state at that moment.
        AlmanacWindows::SetUp();
        ut(2026, 12, 19, 12);
        ASSERT_EQ(open_windowX(State, win::month_calendar, 1, 2, nullptr), 1);
        refresh_window(State, win::month_calendar);
    }
    void TearDown() override
    {
        // The month windows are closed first, while the window table and the lists that the base
        // tear-down takes apart still stand.
        close_month_windows(State);
        AlmanacWindows::TearDown();
    }
    // Gives the middle of a day's cell, in the form a click arrives in. Point holds the vertical
    // coordinate first, so y goes before x. A day past the month's end gives the cell that day
    // would have had.
    static Point centre_of(long day)
    {
        long x = 0, y = 0;
        get_day_block_pos(Month_data.weekday1, day, &x, &y);
        return Point{short(y + Day_h / 2), short(x + Day_w / 2)};
    }
    std::vector<std::string> notes_of(long day) const
    {
        std::vector<std::string> notes;
        // The list opens with a head node that carries no event, so the walk starts at its
        // successor; no list at all gives an empty result. A null note becomes "" because
        // std::string cannot be built from a null pointer.
        for (cal_info* e = Month_data.events ? Month_data.events->next : nullptr; e; e = e->next)
            if (e->day == day)
                notes.push_back(e->note ? e->note : "");
        return notes;
    }
};

TEST_F(Calendar, December2026FallsOnItsWeekdaysAndAClickOpensThatDay)
{
    EXPECT_EQ(Current_year, 2026);
    EXPECT_EQ(Current_month, 12);
    EXPECT_EQ(Current_day, 19);
    EXPECT_EQ(Month_data.weekday1, 2) << "1 December 2026 is a Tuesday";
    struct Case {
        long day;
        long column;  // 0 Sunday
    };
    // The column is (weekday1 + day - 1) % 7. With weekday1 at 2, day 19 gives 20 % 7 = 6, a
    // Saturday, and day 31 gives 32 % 7 = 4, a Thursday.
    for (const Case& c : {Case{1, 2}, Case{19, 6}, Case{25, 5}, Case{31, 4}}) {
        long x = 0, y = 0;
        get_day_block_pos(Month_data.weekday1, c.day, &x, &y);
        EXPECT_EQ((x - Cal_area.left) / Day_w, c.column) << c.day;
        const Point at = centre_of(c.day);
        // The way back: the middle of the cell must lead to the same day, so drawing and clicking
        // agree on one grid.
        EXPECT_EQ(what_day_was_clicked(at.h, at.v, Month_data.weekday1), c.day);
    }
    EXPECT_EQ(what_day_was_clicked(5, 5, Month_data.weekday1), 0) << "above the grid";

    const Point at = centre_of(24);
    select_day_at(State, at.h, at.v);
    EXPECT_EQ(Current_day, 24);
    EXPECT_EQ(win_open(win::day), 1);
    // December ends at 31, so cell 35 lies in the grid's last row but holds no day. The earlier
    // choice of 24 has to survive the click.
    const Point beyond = centre_of(35);  // a cell past the month's end
    select_day_at(State, beyond.h, beyond.v);
    EXPECT_EQ(Current_day, 24) << "a cell without a day selects nothing";
}

TEST_F(Calendar, TheFileKeywordsPlaceTheirEvents)
{
    // The text mixes what must be kept with what must be passed over: lines before any month, the
    // events of months 2 and 4, and a day 40. "notable first" and "edit seen" are read as the note
    // "first" and the text "seen", so a keyword counts by its opening letters and its value is
    // what follows the blank.
    put_program_file("data2/calendar/mnth2030.cal", "26 1\n"
                                                    "day 9\nnote before any month\n"
                                                    "month 2\nevent\nday 3\nnote elsewhere\n"
                                                    "month 3\n"
                                                    "event\nday 10\ntime 3\nnotable first\nedit seen\npr 1\ntype 7\n"
                                                    "event\nday 1\ntime 2\nnote stays\n"
                                                    "event\nday 40\nnote no such day\n"
                                                    "event\nday 10\nnote second\nstub mars\ntype 2\n"
                                                    "event\nday 12\ntime 20\nnote third\n"
                                                    "month 4\nevent\nday 10\nnote april\n");
    // The zone has to be set before the load, which shifts the file's hours by it: 3 - 5 = -2, so
    // the event of day 10 lands on day 9, while 20 - 5 = 15 leaves day 12 alone.
    state_.time_zone = 5;
    load_month_data(2030, 3, &Month_data);
    ASSERT_TRUE(Month_data.listed);
    EXPECT_EQ(notes_of(9), std::vector<std::string>{"first"}) << "3 h GMT is the evening before, 5 h west";
    // 2 - 5 = -3 would fall on the last day of February; the event stays on day 1 and is not moved
    // out of its month.
    EXPECT_EQ(notes_of(1), std::vector<std::string>{"stays"});
    // This event has no time line, so the zone does not move it.
    EXPECT_EQ(notes_of(10), std::vector<std::string>{"second"});
    EXPECT_EQ(notes_of(12), std::vector<std::string>{"third"});
    // The first node after the head is the first event kept from the file, though its day 9 is
    // later than the day 1 of the event that follows it.
    cal_info* first = Month_data.events->next;
    EXPECT_STREQ(first->ed, "seen");
    EXPECT_EQ(first->pr, 1);
    EXPECT_EQ(first->type, 7);
    int count = 0;
    for (cal_info* e = Month_data.events->next; e; e = e->next)
        ++count;
    EXPECT_EQ(count, 4) << "day 40 is left out, other months skipped";

    // A load that finds no file must also drop the events of March 2030, or they would be shown
    // under 2031.
    load_month_data(2031, 3, &Month_data);
    EXPECT_FALSE(Month_data.listed) << "no file for the year";
    EXPECT_EQ(Month_data.events, nullptr);
}

TEST_F(Calendar, MonthStepsStayWithinTheCalendarsYears)
{
    struct Case {
        std::int16_t year, month;
        long direction;
        bool by_year;
        std::int16_t to_year, to_month;
    };
    // The years run from -4713 to 9999 and there is no year 0: December of -1 is followed by
    // January of 1. At either end a step changes nothing, and a step by year keeps the month.
    const Case cases[] = {
        {9999, 12, 1, false, 9999, 12}, {-4713, 1, -1, false, -4713, 1}, {-1, 12, 1, false, 1, 1},
        {1, 1, -1, false, -1, 12},      {2026, 12, 1, false, 2027, 1},   {9999, 5, 1, true, 9999, 5},
        {2026, 3, -1, true, 2025, 3},
    };
    for (const Case& c : cases) {
        // step_calendar takes its start from these globals and leaves its result in them, so a
        // case needs no date in the state.
        Current_year = c.year;
        Current_month = c.month;
        step_calendar(c.direction, c.by_year);
        EXPECT_EQ(Current_year, c.to_year) << c.year << "-" << c.month;
        EXPECT_EQ(Current_month, c.to_month) << c.year << "-" << c.month;
    }
}

// Turns two "h:mm" texts into minutes since midnight, "3:43" into 223. A text that does not parse
// counts as 0, which is far outside the tolerance of the cases below.
std::vector<int> minutes_of(const char* a, const char* b)
{
    std::vector<int> out;
    for (const char* t : {a, b}) {
        int h = 0, m = 0;
        std::sscanf(t, "%d:%d", &h, &m);
        out.push_back(h * 60 + m);
    }
    return out;
}

// Greenwich (51.48 N): published sunrise and sunset, UT.
TEST_F(Calendar, SunriseAndSunsetAt51NFollowThePublishedTables)
{
    struct Case {
        int month, day;
        int rise, set;  // minutes of the day, UT
    };
    const Case cases[] = {
        {6, 21, 3 * 60 + 43, 20 * 60 + 21}, {12, 21, 8 * 60 + 4, 15 * 60 + 53}, {3, 20, 6 * 60 + 2, 18 * 60 + 13}};
    // With the zone at 0 local time is UT, so the texts compare directly with the tables. They
    // have to be in 24-hour form, since minutes_of has no reading for an afternoon mark.
    at(51.48, 0, 0);
    for (const Case& c : cases) {
        ut(2024, c.month, c.day, 12);
        char sunrise[128], sunset[128], moonrise[128], moonset[128];
        get_sun_moon_rise_set(State, sunrise, sunset, moonrise, moonset, 0);
        const std::vector<int> m = minutes_of(sunrise, sunset);
        // The texts and the tables are both in whole minutes, so part of the 2 minutes allowed is
        // rounding alone.
        EXPECT_NEAR(m[0], c.rise, 2) << c.month << "-" << c.day << " rise " << sunrise;
        EXPECT_NEAR(m[1], c.set, 2) << c.month << "-" << c.day << " set " << sunset;
    }
}

TEST_F(Calendar, ADayWindowListsTheDaysEventsAsHotSpots)
{
    // Three events share day 19 and one on day 20 must stay out. The type becomes the hot spot's
    // id, so two events of type 1 give the same id twice. The stub names the notes file that a
    // click on the shower opens.
    put_program_file("data2/calendar/mnth2026.cal", "26 1\nmonth 12\n"
                                                    "event\nday 19\nnote Full\ned Full Moon tonight\npr 1\ntype 1\n"
                                                    "event\nday 19\nnote Geminids\ned Geminids\npr 2\ntype 9112\n"
                                                    "stub meteor8\n"
                                                    "event\nday 19\nnote Eclipse\ned Solar eclipse, greatest at "
                                                    "17:46 UT (seen where the Moon's shadow falls, far and wide "
                                                    "across the world)\npr 2\ntype 1\n"
                                                    "event\nday 20\nnote other\ned another day\ntype 1\n");
    // The calendar was opened before this file existed, so the month is loaded again before the
    // day window is built from it.
    load_month_data(2026, 12, &Month_data);
    Current_day = 19;
    ASSERT_EQ(open_windowX(State, win::day, 1, 2, nullptr), 1);
    refresh_window(State, win::day);
    std::vector<long> ids;
    std::vector<Rect> spots;
    Rect second{};
    // This list too begins with a head node that is no hot spot.
    for (Hotspot_str* s = Windows[win::day]->hotspots ? Windows[win::day]->hotspots->next : nullptr; s; s = s->next) {
        ids.push_back(s->id);
        spots.push_back(s->rect);
        if (s->id == 9112)
            second = s->rect;
    }
    EXPECT_EQ(ids, (std::vector<long>{1, 9112, 1}));
    // The eclipse's long line is wrapped within the window, its hot spot over both of its lines.
    Win_specs specs{};
    get_window_specsX(&specs, win::day, 2);
    ASSERT_EQ(spots.size(), 3u);
    for (const Rect& r : spots)
        EXPECT_LE(r.right, specs.width - 10);
    // The first event fits on one line, so its height measures a line; the wrapped event must be
    // at least twice as high.
    EXPECT_GE(spots[2].bottom - spots[2].top, 2 * (spots[0].bottom - spots[0].top));
    EXPECT_EQ(spots[2].top, spots[1].bottom) << "the lines follow one another";
    put_program_file("data3/meteor/meteor8.dat", "Geminids\nthe notes\n");
    // The click goes to the middle of the spot remembered for id 9112. The notes file is put in
    // place beforehand because the click reads it.
    EXPECT_TRUE(click_day_hotspot(State, (second.left + second.right) / 2, (second.top + second.bottom) / 2));
    EXPECT_EQ(win_open(win::text_viewer), 1) << "the shower's notes are shown";
    EXPECT_FALSE(click_day_hotspot(State, 2, 2));
}

// An event's sky comes with the solar system of its own date: Mars where ERFA has it.
TEST_F(Calendar, AnEventsSkyIsLoadedWithItsSolarSystem)
{
    // The event's sky is a copy, so the live state still stands at December 2026 and the year 2030
    // found later can only come from the loaded file.
    State_str sky = state_;
    sky.frame_mode = sky_frame::equatorial;
    sky.time_format = 12;
    sky.field_of_view = 1.5;
    set_date(&sky, 2030, 6, 1, 0, 0);
    const auto head = state_file_head(sky);
    put_program_file("data2/events/june2030.sta", std::string(head.begin(), head.end()));
    // The message a click on a hot spot sends: its text is the label alone, without folder or
    // ".sta".
    Message_str message{};
    message.type = kHotspotMessage;
    message.gadget = 9110;
    std::snprintf(message.text, sizeof message.text, "june2030");
    process_day_window(State, &message, win::day);
    ASSERT_EQ(state_.gmt_date.year, 2030);
    // jd() is read after the load, so the reference place is worked out for the date that came
    // from the file. Mars is planet 4 in ERFA's numbering and node 104 in the planet list; the two
    // may differ by 2 arcminutes.
    const erfa_ref::Place mars = erfa_ref::planet(erfa_ref::tt_of(jd(), 70), 4);
    auto* body = static_cast<Orbit_str*>(find_node_by_id(Vt_lists[kPlanetsSlot]->next, 104));
    EXPECT_LT(erfa_ref::separation(mars, body->ra, body->dec), 2 * ERFA_DD2R / 60);

    std::snprintf(message.text, sizeof message.text, "../june2030");
    process_day_window(State, &message, win::day);
    EXPECT_EQ(state_.gmt_date.year, 2030) << "a label that leaves the events folder loads nothing";
}

class ComingEvents : public AlmanacWindows {
protected:
    // Puts the heading line before the rows. A row gives month, day and year, a word, the name of
    // a text file, and the title up to the line's end.
    void table(const std::string& lines) { put_program_file("data2/calendar/maj_evnt.tbl", "27 1\n" + lines); }
};

TEST_F(ComingEvents, TheFirstEventWithinSixtyDaysIsTheTitle)
{
    table("12 18 2026 none a.txt Yesterday\n"
          "12 19 2026 none a.txt Today's event\n"
          "12 25 2026 none a.txt Later\n");
    // At 8 h on the 19th the event of the 18th is past, while one dated the same day still counts
    // as coming.
    ut(2026, 12, 19, 8);
    EXPECT_STREQ(check_for_upcoming_events(State, -1, 60), "Today's event");
    table("1 5 2027 none a.txt Across the year's end\n"
          "1 10 2027 none a.txt " +
          std::string(80, 'x') + "\n");
    // From 1 December to 5 January is 35 days, within the 60 although the year changes. The new
    // table is in use at once, so a call does not rely on rows read earlier.
    ut(2026, 12, 1, 8);
    EXPECT_STREQ(check_for_upcoming_events(State, -1, 60), "Across the year's end");
    ut(2027, 1, 6);
    EXPECT_EQ(std::string(check_for_upcoming_events(State, -1, 60)), std::string(60, 'x'))
        << "a title is cut to 60 characters";
    // Both events are past now, so the answer is a sentence that names the 60 days. The -1 stands
    // for no window, and the probe is reset so that a box from before is not counted.
    ut(2027, 4, 1);
    gProbe = Box_probe{};
    EXPECT_NE(std::string(check_for_upcoming_events(State, -1, 60)).find("60"), std::string::npos);
    EXPECT_EQ(gProbe.boxes, 0) << "without a window the sentence is only returned";
}

// The sky window's title names the event coming after the sky's date, not the computer's, and
// follows the date when it changes (at the next drawing of the sky); a title that shows
// something else is left to it.
TEST_F(ComingEvents, TheSkyWindowsTitleNamesTheEventOfTheSkysDate)
{
    // The rows are not in order of date, so the event has to be found by its date: 4 January is 16
    // days after 19 December 2026, and 8 April is 19 days after 20 March 2024.
    table("1 4 2027 none a.txt The Quadrantids\n"
          "4 8 2024 none a.txt A total eclipse of the Sun\n");
    // GetWTitle fills a Pascal string: the length is in byte 0 and the characters start at byte 1.
    const auto title = [] {
        Str255 text;
        GetWTitle(window_host(win::sky), text);
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    };
    ut(2026, 12, 19, 8);
    set_front_window_title(State, win::sky);
    EXPECT_NE(title().find("The Quadrantids"), std::string::npos) << title();
    ut(2024, 3, 20, 8);
    build_front_window(State);
    EXPECT_NE(title().find("A total eclipse of the Sun"), std::string::npos) << title();

    // On 20 December the Quadrantids are 15 days off and would be named again, so a title left
    // unchanged shows that the redraw respected it.
    set_window_titleX(win::sky, "Recording a movie");
    ut(2026, 12, 20, 8);
    build_front_window(State);
    EXPECT_EQ(title(), "Recording a movie");
}

// The table the build writes: on the day of the total solar eclipse of 2024 the coming event
// is the eclipse, and in early March 2024 the equinox.
TEST_F(ComingEvents, TheBuiltTableNamesTheEclipseOnItsDay)
{
    const std::filesystem::path built = std::filesystem::path(VANTREL_BINARY_DIR) / "data2/calendar/maj_evnt.tbl";
    if (!std::filesystem::exists(built))
        GTEST_SKIP() << "no data folders in " << VANTREL_BINARY_DIR << " (run ./build.sh test)";
    std::ifstream in(built, std::ios::binary);
    put_program_file("data2/calendar/maj_evnt.tbl", std::string(std::istreambuf_iterator<char>(in), {}));
    ut(2024, 4, 8, 12);
    EXPECT_STREQ(check_for_upcoming_events(State, -1, 60), "Solar eclipse, greatest at 18:17 UT on 8 April 2024");
    // On 1 March the eclipse, 38 days ahead, is within the 60 days too; the equinox is 19 days
    // ahead and wins as the nearer.
    ut(2024, 3, 1, 12);
    EXPECT_STREQ(check_for_upcoming_events(State, -1, 60), "The March equinox, 20 March 2024");
}

// No table is put in place here. Both calls must return the same text, and together they may raise
// one box at most; none at all passes too.
TEST_F(ComingEvents, AMissingTableIsSaidOnceAndTheProgramGoesOn)
{
    gProbe = Box_probe{};
    const std::string first = check_for_upcoming_events(State, -1, 60);
    const std::string second = check_for_upcoming_events(State, -1, 60);
    EXPECT_EQ(first, second);
    EXPECT_LE(gProbe.boxes, 1);
}

TEST_F(ComingEvents, TheAlertShowsTheEventsText)
{
    table("12 25 2026 none christmas.txt A bright conjunction\n");
    put_program_file("data2/calendar/christmas.txt", "  The line one  \nline two\n");
    ut(2026, 12, 19, 8);
    // With a window in place of -1 the same search also opens the alert. The text file named in
    // the row is looked for beside the table.
    EXPECT_STREQ(check_for_upcoming_events(State, win::event_alert, 60), "A bright conjunction");
    EXPECT_EQ(win_open(win::event_alert), 1);
}

}  // namespace
