// The date and time window and the location window from the program's dialogs: the time texts
// both ways, applying a date (refused ones, a time or day that is not there among them, leave
// the live state as it was and the fields as typed), the Julian date and universal time of the
// date applied, the arrows of the day and year, daylight saving by hand and by the computer's
// rule for "Now", Escape for Cancel; the place fields with the sign of the first degree kept, the
// zone from the longitude, a city's own zone, the map; and the location file.
#include "ToolWindowTable.h"

#include "Astronomy/Dates.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/LocationWindow.h"

#include <erfa.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr double kDeg = 1 / 57.29577951;  // the program's degrees to the radian

// Starts a test with the date and time window open on a known local date. Tests type into its
// fields and press its items by number, then look at State, at the field texts and at gProbe,
// which counts the message boxes shown.
class DateWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        // These two are globals, not members, so a value left by an earlier test would carry over;
        // they are set before the window opens.
        Use_dst = 0;
        Use_bc = 0;
        // The date has to be in place before the window opens, because opening fills the fields
        // from it.
        set_date(&state_, 2024, 3, 10, 21, 30);  // local 21:30 in zone 0
        ASSERT_EQ(open_windowX(State, win::when_where, 1, 2, nullptr), 1);
    }

    // The window's fields set to a local date and time.
    void type_date(long year, short month, long day, const char* time, bool bc = false)
    {
        // This fills the fields and applies nothing; a test presses an item afterwards. The zone
        // field is not touched, so a test that depends on the zone types it separately.
        set_text(win::when_where, kWwYear, std::to_string(year));
        // The month goes in as a menu choice, 1 for January, not as text.
        gWWMenuChoice = month;
        set_text(win::when_where, kWwDay, std::to_string(day));
        set_text(win::when_where, kWwTime, time);
        Use_bc = bc ? 1 : 0;
    }
};

TEST_F(DateWindow, TypedTimesReadAsTheClockMeansThem)
{
    struct Case {
        const char* text;
        int hour, minute;
    };
    // Without a colon the last two digits are the minutes, so "930" is 9:30 and "2130" is 21:30.
    // With a marker 12am is hour 0 and 12pm is hour 12. The reader is lenient: "25:00" and empty
    // text give 0:00, and "10:75" is held at 10:59. Applying the window is stricter and refuses
    // such texts.
    const Case cases[] = {
        {"930", 9, 30},       {"9:30", 9, 30},    {"9:30am", 9, 30},   {"9:30pm", 21, 30},
        {"12:05am", 0, 5},    {"12:05pm", 12, 5}, {"12 am", 0, 0},     {"12 pm", 12, 0},
        {"9 pm", 21, 0},      {"25:00", 0, 0},    {"10:75", 10, 59},   {"2130", 21, 30},
        {"23:59:59", 23, 59}, {"", 0, 0},         {"9:30 PM", 21, 30}, {"12:15AM", 0, 15},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes a result that was never written show up, even where 0 is
        // expected.
        std::int16_t hour = -1, minute = -1;
        read_time_text(c.text, &hour, &minute);
        EXPECT_EQ(hour, c.hour) << '"' << c.text << '"';
        EXPECT_EQ(minute, c.minute) << '"' << c.text << '"';
    }
}

TEST_F(DateWindow, TheTwelveHourClockIsWrittenWithItsMarkers)
{
    struct Case {
        int hour, minute;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0, "12:00am"}, Case{12, 0, "12:00pm"}, Case{23, 59, "11:59pm"}, Case{9, 5, "9:05am"}}) {
        char text[16];
        write_time_text(std::int16_t(c.hour), std::int16_t(c.minute), text);
        EXPECT_STREQ(text, c.text);
        std::int16_t hour = 0, minute = 0;
        read_time_text(text, &hour, &minute);
        // Comparing minutes since midnight checks hour and marker together: 23:59 is 1439, and a
        // lost "pm" would read back as 719.
        EXPECT_EQ(hour * 60 + minute, c.hour * 60 + c.minute) << text << " reads back";
    }
}

TEST_F(DateWindow, OpeningShowsTheLocalDateAndApplyingTakesTheTypedOne)
{
    EXPECT_EQ(text_of(win::when_where, kWwYear), "2024");
    EXPECT_EQ(text_of(win::when_where, kWwDay), "10");
    EXPECT_EQ(gWWMenuChoice, 3);
    EXPECT_EQ(text_of(win::when_where, kWwTime), "9:30pm");

    // Zones count hours west as positive, so -1.0 lies one hour east and local noon there is 11:00
    // universal time.
    type_date(2000, 1, 1, "12:00pm");
    set_text(win::when_where, kWwZone, "-1.0");
    DoWhenWhereItem(nullptr, kWwApply);
    EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;
    // jd100 is the Julian date in hundredths of a day, cut and not rounded: 2451544.9583 times 100
    // is 245154495.83, kept as 245154495.
    EXPECT_EQ(State->gmt_date.jd100, 245154495) << "noon in the zone one hour east is 11h UT: JD 2451545.0 - 1/24";
    EXPECT_DOUBLE_EQ(State->time_zone, -1.0);
}

TEST_F(DateWindow, ARefusedDateIsSaidAndLeavesTheLiveStateAsItWas)
{
    // A copy is needed, since State is the live state that a wrongly accepted date would change.
    const Date_str before = State->gmt_date;
    struct Case {
        long year;
        short month;
        long day;
        bool bc;
        const char* zone;
    };
    // The first four cases fail on the date with a good zone; the last two have a good date and
    // fail on the zone, one for not being a number and one for being out of range.
    const Case refused[] = {
        {1582, 10, 10, false, "0"},  // dropped by the calendar reform
        {4714, 1, 1, true, "0"},     // before 4713 BC
        {10000, 1, 1, false, "0"},  {2023, 2, 31, false, "0"}, {2024, 5, 1, false, "five"}, {2024, 5, 1, false, "40"},
    };
    for (const Case& c : refused) {
        // The probe is cleared on each pass so that the count below belongs to this case alone.
        gProbe = Box_probe{};
        type_date(c.year, c.month, c.day, "10:00", c.bc);
        set_text(win::when_where, kWwZone, c.zone);
        ww_item_action(State, kWwApply);
        EXPECT_EQ(gProbe.boxes, 1) << c.year << "-" << c.month << "-" << c.day << " zone " << c.zone;
        EXPECT_EQ(State->gmt_date.jd100, before.jd100) << c.year;
        // The zone must not be stored before the whole entry has been accepted, or a refusal would
        // leave the state half changed.
        EXPECT_DOUBLE_EQ(State->time_zone, 0.0);
        EXPECT_EQ(win_open(win::when_where), 1) << "the window stays open";
    }
    gProbe = Box_probe{};
    type_date(4713, 1, 1, "12:00pm", true);
    // The loop leaves "40" in the zone field, so it has to be put right before a date can be
    // accepted.
    set_text(win::when_where, kWwZone, "0");
    ww_item_action(State, kWwApply);
    EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;
    // A year BC is stored as its plain negative, with 4713 BC as -4713, not as the astronomers'
    // -4712.
    EXPECT_EQ(State->gmt_date.year, -4713);
    EXPECT_EQ(State->gmt_date.jd100, 0) << "4713 BC January 1.5 is JD 0";
}

// A time the clock has not, or a day the month has not, is refused with the window's message
// for a bad date, and the fields stay as typed, also through a redraw, until they are put right.
TEST_F(DateWindow, ATimeOrADayThatIsNotThereIsRefusedAndStaysAsTyped)
{
    char bad_time[] = "The time must be a time of day.", bad_day[] = "That day does not exist in this month.";
    // The messages are replaced by known texts so that the test can tell which check refused the
    // entry. The two guards are declared after the arrays they point to and are therefore
    // destroyed before them.
    const Scoped_global<char*> time_message(Mess[94], bad_time), day_message(Mess[24], bad_day);
    const Date_str before = State->gmt_date;
    struct Case {
        long year;
        short month;
        long day;
        const char* time;
        const char* message;
    };
    // Several of these would pass the lenient reader, such as "10:75". "24:00" is past the last
    // hour, "13:00pm" and "0:30am" do not belong to a twelve-hour clock, and "9:3o" ends in a
    // letter. The last three have a good time and a day outside the month, day 0 included.
    const Case refused[] = {
        {2024, 5, 1, "25:99xx", bad_time}, {2024, 5, 1, "24:00", bad_time},     {2024, 5, 1, "10:75", bad_time},
        {2024, 5, 1, "13:00pm", bad_time}, {2024, 5, 1, "0:30am", bad_time},    {2024, 5, 1, "9:3o", bad_time},
        {2024, 5, 1, "", bad_time},        {2024, 5, 1, "7 o'clock", bad_time}, {2023, 2, 31, "10:00", bad_day},
        {2024, 2, 30, "10:00", bad_day},   {2024, 5, 0, "10:00", bad_day},
    };
    for (const Case& c : refused) {
        gProbe = Box_probe{};
        type_date(c.year, c.month, c.day, c.time);
        // The redraw comes before the press on purpose: were the fields rewritten here, a bad
        // entry could turn into a valid one and be applied without a word.
        build_ww_win(State, win::when_where);
        EXPECT_EQ(text_of(win::when_where, kWwTime), c.time) << "a redraw keeps what was typed";
        EXPECT_EQ(text_of(win::when_where, kWwDay), std::to_string(c.day)) << c.time;
        ww_item_action(State, kWwOk);
        EXPECT_EQ(gProbe.boxes, 1) << c.time << " on " << c.day;
        // A box alone is not enough; its text must name the part that is wrong, the time or the
        // day.
        EXPECT_NE(gProbe.text.find(c.message), std::string::npos) << gProbe.text;
        EXPECT_EQ(State->gmt_date.jd100, before.jd100) << c.time << " on " << c.day;
        EXPECT_EQ(win_open(win::when_where), 1) << "the window stays open";
        EXPECT_EQ(text_of(win::when_where, kWwTime), c.time);
    }
    gProbe = Box_probe{};
    // 2024 is a leap year, so the 29th exists. Unlike the refused texts, this one is rewritten by
    // the redraw.
    type_date(2024, 2, 29, "930");
    build_ww_win(State, win::when_where);
    EXPECT_EQ(text_of(win::when_where, kWwTime), "9:30am") << "a time that is one is written in its normal form";
    ww_item_action(State, kWwApply);
    EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;
    EXPECT_EQ(State->gmt_date.day, 29);
}

// Applying writes the window's Julian date and universal time lines for the date applied.
TEST_F(DateWindow, ApplyingShowsTheJulianDateAndTheUniversalTimeOfTheNewDate)
{
    type_date(2000, 1, 1, "3:00pm");
    set_text(win::when_where, kWwZone, "-2.0");
    ww_item_action(State, kWwApply);
    ASSERT_EQ(gProbe.boxes, 0) << gProbe.text;
    double jd0 = 0, jd = 0;
    // eraCal2jd gives the Julian date of midnight in two parts to be added, here 2451544.5
    // together, and returns 0 when the date is good.
    ASSERT_EQ(eraCal2jd(2000, 1, 1, &jd0, &jd), 0);
    char julian[32];
    // 2451544.5 plus 13/24 is 2451545.0417, so the text looked for is "2451545.04". It is searched
    // for within the line, which may hold other words.
    std::snprintf(julian, sizeof julian, "%9.2f", jd0 + jd + 13.0 / 24);  // 15h in the zone 2 h east: 13h UT
    EXPECT_NE(text_of(win::when_where, kWwJulianDate).find(julian), std::string::npos)
        << text_of(win::when_where, kWwJulianDate) << " for " << julian;
    EXPECT_NE(text_of(win::when_where, kWwUniversalTime).find("13:00"), std::string::npos)
        << text_of(win::when_where, kWwUniversalTime);
}

// The zone of a TZ rule for a scope, with the C library told of it on entry and on exit.
class Scoped_zone_rule {
public:
    // The member is built before the constructor's body runs, so tzset already reads the new rule.
    explicit Scoped_zone_rule(const char* rule) : zone_("TZ", rule) { tzset(); }
    ~Scoped_zone_rule() { tzset(); }
    Scoped_zone_rule(const Scoped_zone_rule&) = delete;
    Scoped_zone_rule& operator=(const Scoped_zone_rule&) = delete;

private:
    Scoped_environment zone_;
};

// "Now" takes daylight saving as the computer's zone rule has it at the instant, for a place
// in the computer's standard zone; a place in another zone keeps its own setting.
TEST_F(DateWindow, NowTakesDaylightSavingAsTheComputersRuleHasItThen)
{
    // A rule in the POSIX form: standard time at offset 0, summer time from the last Sunday of
    // March at 1:00 to the last Sunday of October. Spelled out like this, it does not depend on
    // the zone of the computer running the test.
    const Scoped_zone_rule london("GMT0BST,M3.5.0/1,M10.5.0");
    constexpr std::time_t kJanuary = 1736942400;  // 2025-01-15 12:00 UT
    constexpr std::time_t kJuly = 1752580800;     // 2025-07-15 12:00 UT
    // The zone held in the state already includes daylight saving, so the standard zone is zone
    // plus dst: -1 with dst on gives 0, which matches the rule's zone, while 5 with dst off does
    // not. Turning daylight saving on takes one hour off, from 0 to -1.
    struct Case {
        double zone;
        std::int16_t dst;
        std::time_t instant;
        double want_zone;
        std::int16_t want_dst;
    } const cases[] = {
        {-1.0, 1, kJanuary, 0.0, 0},  // ticked from the summer: off in January
        {0.0, 0, kJuly, -1.0, 1},     // on in July
        {0.0, 0, kJanuary, 0.0, 0},   {-1.0, 1, kJuly, -1.0, 1},
        {5.0, 0, kJuly, 5.0, 0},  // New York's zone: its own setting stays
        {-9.0, 0, kJanuary, -9.0, 0},
    };
    for (const Case& c : cases) {
        State->time_zone = c.zone;
        Use_dst = c.dst;
        follow_system_daylight_saving(State, c.instant);
        EXPECT_DOUBLE_EQ(State->time_zone, c.want_zone) << c.zone << " at " << c.instant;
        EXPECT_EQ(Use_dst, c.want_dst) << c.zone << " at " << c.instant;
    }
    // Puts the global back, since the last cases need not leave it off for whatever runs next.
    Use_dst = 0;
}

// Escape presses Cancel: the window closes and the typed date is not applied.
TEST_F(DateWindow, EscapeCancelsTheWindow)
{
    const std::int32_t before = State->gmt_date.jd100;
    type_date(2001, 6, 6, "6:06");
    const Rect frame = content(win::when_where);
    // The pointer is first moved to a spot inside the window, 300 to the right of and 150 below
    // its top-left corner, and then the key is pressed.
    feed("move " + std::to_string(frame.left + 300) + " " + std::to_string(frame.top + 150) + "\nkey escape\nwait 12");
    dispatch();
    EXPECT_FALSE(win_open(win::when_where));
    EXPECT_EQ(State->gmt_date.jd100, before);
}

TEST_F(DateWindow, TheArrowsStopAtTheMonthsLengthAndTheErasLastYear)
{
    type_date(2024, 2, 28, "0:00");
    // Function 41 is the day's up arrow. The first press takes 28 to 29, the second has to stay
    // there.
    PerformFunction(41);
    EXPECT_EQ(text_of(win::when_where, kWwDay), "29");
    PerformFunction(41);
    EXPECT_EQ(text_of(win::when_where, kWwDay), "29") << "a leap February ends on the 29th";

    type_date(4712, 1, 1, "0:00", true);
    // Function 43 is the year's up arrow. For a BC year a larger number is an earlier year, so the
    // limit of 4713 is reached by counting up.
    PerformFunction(43);
    PerformFunction(43);
    EXPECT_EQ(text_of(win::when_where, kWwYear), "4713");
    // The BC item switches the setting over, so it is cleared first to make the press turn BC on.
    Use_bc = 0;
    ww_item_action(State, kWwBc);  // BC on with a year beyond 4713 BC
    // 5000 is a possible year AD but not BC; turning BC on must bring it down to 4713.
    set_text(win::when_where, kWwYear, "5000");
    Use_bc = 0;
    ww_item_action(State, kWwBc);
    EXPECT_EQ(text_of(win::when_where, kWwYear), "4713");

    set_text(win::when_where, kWwTime, "12:00am");
    // Functions 40 and 39 step the time back and forward by a minute, and the time wraps round
    // midnight in both directions.
    PerformFunction(40);
    EXPECT_EQ(text_of(win::when_where, kWwTime), "11:59pm");
    PerformFunction(39);
    EXPECT_EQ(text_of(win::when_where, kWwTime), "12:00am");
}

TEST_F(DateWindow, OnlyTheTwoExactYearsBeforeTheEraRunTheBigBangInsteadOfApplying)
{
    const std::int32_t before = State->gmt_date.jd100;
    struct Case {
        const char* year;
        bool bc;
        int boxes;  // applying refuses the year with a box; the animation shows none
    };
    // The last two cases come close to the special years: the right number without BC, and a
    // number with one zero too few. Both must go the ordinary way and be refused.
    for (const Case& c : {Case{"20000000000", true, 0}, Case{"15000000000", true, 0}, Case{"20000000000", false, 1},
                          Case{"2000000000", true, 1}}) {
        gProbe = Box_probe{};
        type_date(2024, 3, 10, "9:30pm", c.bc);
        // The year is written as text over the 2024 from type_date, whose long may have 32 bits
        // and then could not hold 20000000000.
        set_text(win::when_where, kWwYear, c.year);
        ww_item_action(State, kWwApply);
        EXPECT_EQ(gProbe.boxes, c.boxes) << c.year << (c.bc ? " BC" : "");
        // The date stays the same on both paths, so the cases without a box show that the year was
        // neither refused nor applied.
        EXPECT_EQ(State->gmt_date.jd100, before);
    }
}

TEST_F(DateWindow, DaylightSavingTwiceLeavesTheZoneWhereItWas)
{
    set_text(win::when_where, kWwZone, "5.0");
    ww_item_action(State, kWwDaylightSaving);
    EXPECT_EQ(Use_dst, 1);
    // Zones count west as positive, so clocks set one hour ahead turn 5.0 into 4.0. The change is
    // made in the field's text, and the second press must undo it exactly.
    EXPECT_DOUBLE_EQ(get_float_edit_valueX(win::when_where, kWwZone), 4.0);
    ww_item_action(State, kWwDaylightSaving);
    EXPECT_DOUBLE_EQ(get_float_edit_valueX(win::when_where, kWwZone), 5.0);
}

// Adds the location window, opened from the date window. Places are edited in Tmp_state; the live
// State takes them over when the date window is applied, so most place tests look at Tmp_state.
class PlaceWindow : public DateWindow {
protected:
    void SetUp() override
    {
        DateWindow::SetUp();
        ww_item_action(State, kWwLocation);
        ASSERT_EQ(win_open(win::location), 1);
    }
    void type_place(const char* lat, const char* lat_min, const char* lon, const char* lon_min)
    {
        // The parts are passed as text because "-0" carries a sign that the integer 0 cannot.
        set_text(win::location, kLocLatDegrees, lat);
        set_text(win::location, kLocLatMinutes, lat_min);
        set_text(win::location, kLocLonDegrees, lon);
        set_text(win::location, kLocLonMinutes, lon_min);
    }
};

TEST_F(PlaceWindow, TheZoneFollowsTheLongitudeWithTheBoundaryAtSixtyEightDegrees)
{
    struct Case {
        const char* degrees;
        const char* minutes;
        bool dst;
        double zone;
    };
    // Longitude is positive to the west and an hour is 15 degrees: 74/15 is 4.9, giving 5, and
    // -13.4/15 is -0.9, giving -1, or -2 with daylight saving. Plain rounding would give 5 for 67
    // degrees 59 minutes as well, at 4.53, but the boundary at 68 keeps it in zone 4.
    const Case cases[] = {{"74", "0", false, 5},
                          {"67", "59", false, 4},
                          {"-13", "24", false, -1},
                          {"-13", "24", true, -2},
                          {"0", "0", false, 0}};
    for (const Case& c : cases) {
        Use_dst = c.dst ? 1 : 0;
        type_place("40", "0", c.degrees, c.minutes);
        set_time_zoneX(Tmp_state);
        EXPECT_DOUBLE_EQ(Tmp_state->time_zone, c.zone) << c.degrees << " " << c.minutes;
    }
    type_place("-13", "24", "-13", "24");
    double lat = 0, lon = 0;
    get_loc_from_windowX(&lat, &lon, win::location);
    // The sign of the degrees covers the minutes too, so -13 and 24 mean -13.4. A longitude is
    // brought into 0 to 360, here 346.6, and both values are read 0.001 of a degree lower than
    // typed.
    EXPECT_NEAR(lon / kDeg, 346.6 - 0.001, 1e-9);
    EXPECT_NEAR(lat / kDeg, -13.4 - 0.001, 1e-9);
}

TEST_F(PlaceWindow, APlaceWithinADegreeSouthOrEastKeepsItsSign)
{
    // Both values have 0 whole degrees, so the sign can survive in the text "-0" alone; without
    // it, half a degree south would read back as half a degree north.
    Tmp_state->latitude = -0.5 * kDeg;
    Tmp_state->longitude = -0.25 * kDeg;
    set_loc_in_windowX(Tmp_state, win::location);
    EXPECT_EQ(text_of(win::location, kLocLatDegrees), "-0");
    EXPECT_EQ(text_of(win::location, kLocLatMinutes), "30");
    EXPECT_EQ(text_of(win::location, kLocLonDegrees), "-0");
    EXPECT_EQ(text_of(win::location, kLocLatHemisphere), message_line(17));
    EXPECT_NE(text_of(win::when_where, kWwLatitudeLine).find("-0"), std::string::npos);
    double lat = 0, lon = 0;
    get_loc_from_windowX(&lat, &lon, win::location);
    EXPECT_NEAR(lat / kDeg, -0.5 - 0.001, 1e-9);
    EXPECT_NEAR(lon / kDeg, 360 - 0.25 - 0.001, 1e-9);

    type_place("-0", "30", "0", "0");
    click(win::location, kLocOk);
    EXPECT_EQ(win_open(win::location), 0);
    // OK in the location window is not enough to change State; applying the date window does that,
    // and this item also writes the location file.
    ww_item_action(State, kWwApplyAndSave);
    EXPECT_NEAR(State->latitude / kDeg, -0.501, 1e-9);
    // Cleared so that the value checked next can come from nowhere but the file.
    State->latitude = 0;
    load_loc(kLocationFile, State);
    EXPECT_NEAR(State->latitude / kDeg, -0.501, 1e-6) << "through the location file";
}

// A place typed in whole minutes shows those minutes again, though single precision puts it a
// hair below them; a place a few seconds short of a whole degree shows that degree.
TEST_F(PlaceWindow, ThePlaceIsShownToTheNearestMinute)
{
    struct Case {
        double latitude_deg, longitude_deg;
        const char *lat, *lat_min, *lon, *lon_min;
    };
    // 40.9999 degrees is 40 degrees 59.994 minutes. The minutes round to 60, which must carry into
    // the degrees as 41 and 0 and never appear as "60". -0.9999 carries away from zero in the same
    // way, to -1 and 0.
    const Case cases[] = {{51 + 29 / 60.0, -(13 + 47 / 60.0), "51", "29", "-13", "47"},
                          {-(33 + 52 / 60.0), 151 + 13 / 60.0, "-33", "52", "151", "13"},
                          {40.9999, -0.9999, "41", "0", "-1", "0"}};
    for (const Case& c : cases) {
        Tmp_state->latitude = c.latitude_deg * kDeg;
        Tmp_state->longitude = c.longitude_deg * kDeg;
        set_loc_in_windowX(Tmp_state, win::location);
        EXPECT_EQ(text_of(win::location, kLocLatDegrees), c.lat) << c.latitude_deg;
        EXPECT_EQ(text_of(win::location, kLocLatMinutes), c.lat_min) << c.latitude_deg;
        EXPECT_EQ(text_of(win::location, kLocLonDegrees), c.lon) << c.longitude_deg;
        EXPECT_EQ(text_of(win::location, kLocLonMinutes), c.lon_min) << c.longitude_deg;
    }
}

TEST_F(PlaceWindow, APlaceOffTheEarthIsRefused)
{
    const double lat_before = Tmp_state->latitude;
    // One fault in each: a latitude past 90, a longitude past a full circle, and minutes past 59
    // beside good degrees.
    for (auto fields :
         {std::array<const char*, 4>{"95", "0", "0", "0"}, std::array<const char*, 4>{"0", "0", "500", "0"},
          std::array<const char*, 4>{"10", "75", "0", "0"}}) {
        gProbe = Box_probe{};
        type_place(fields[0], fields[1], fields[2], fields[3]);
        loc_item_action(State, kLocOk, 0, 0);
        EXPECT_EQ(gProbe.boxes, 1) << fields[0] << " " << fields[2];
        EXPECT_EQ(win_open(win::location), 1);
        // The fields are checked before anything is stored, so Tmp_state still has the old place
        // and the window stays open for a correction.
        EXPECT_DOUBLE_EQ(Tmp_state->latitude, lat_before);
    }
}

TEST_F(PlaceWindow, AChosenCityKeepsItsOwnZoneUntilThePlaceIsTyped)
{
    City_buff cities{};
    char delhi[] = "Delhi";
    // Delhi suits this test because its zone is not the one its longitude gives: -77.21/15 is
    // -5.1, so -5. A result of -5.5 must come from the record.
    cities.records[0] = City_str{28.61 * kDeg, -77.21 * kDeg, -5.5, delhi, 0};
    dNode node{};
    // The id agrees with Cities_node_id below, tying the node in the slot to the city list.
    node.id = 4;
    node.data = &cities;
    Vt_lists[kCitiesSlot] = &node;
    Cities_node_id = 4;
    EXPECT_EQ(get_cities_infoX(State, win::list, delhi, 0), 1);
    char nowhere[] = "Atlantis";
    // A name that is not in the list gives 0 and must leave the earlier choice of Delhi standing,
    // as the OK that follows shows.
    EXPECT_EQ(get_cities_infoX(State, win::list, nowhere, 0), 0);
    loc_item_action(State, kLocOk, 0, 0);
    EXPECT_DOUBLE_EQ(Tmp_state->time_zone, -5.5);
    // 28.61 degrees is 28 degrees 36.6 minutes, which the fields can show to the nearest minute
    // only; reading them back would move the city.
    EXPECT_DOUBLE_EQ(Tmp_state->latitude, 28.61 * kDeg) << "the city's own place, not the minute fields'";
    EXPECT_EQ(text_of(win::when_where, kWwZone), "-5.5");

    ww_item_action(State, kWwLocation);
    EXPECT_EQ(get_cities_infoX(State, win::list, delhi, 0), 1);
    // Changing one field after the choice is enough to drop the city's zone: -78/15 is -5.2, so
    // -5.
    set_text(win::location, kLocLonDegrees, "-78");
    loc_item_action(State, kLocOk, 0, 0);
    EXPECT_DOUBLE_EQ(Tmp_state->time_zone, -5) << "a typed place takes the zone of its longitude";
    // The node and the cities are locals of this test, so the global slot must not point to them
    // after it returns.
    Vt_lists[kCitiesSlot] = nullptr;
}

TEST_F(PlaceWindow, AClickOnTheMapSetsThePlace)
{
    Rect map{};
    GetDialogItem(Windows[win::location]->dialog, kLocMap, nullptr, nullptr, &map);
    struct Case {
        long x, y;
        double lon, lat;
    };
    // The map's left edge is longitude 180 and its centre is longitude 0 on the equator.
    const Case cases[] = {{map.left, map.top + (map.bottom - map.top) / 2, 180, 0},
                          {(map.left + map.right) / 2, (map.top + map.bottom) / 2, 0, 0}};
    for (const Case& c : cases) {
        process_loc_mouse(Tmp_state, win::location, c.x, c.y);
        EXPECT_NEAR(Tmp_state->longitude / kDeg, c.lon, 1e-9);
        EXPECT_NEAR(Tmp_state->latitude / kDeg, c.lat, 1e-9);
    }
}

// Loading and saving the file need no open window, so these tests build on the plain table.
class LocationFile : public ToolWindowTable {};

TEST_F(LocationFile, TheFileKeepsThePlaceTheZoneAndDaylightSaving)
{
    // The fields are latitude, longitude, zone and daylight saving, in that order. The uneven
    // spaces and the tab check that any run of blanks parts them.
    put_program_file("data2/user/location.dat", "40.7 74.0\t5.0  1");
    load_loc(kLocationFile, State);
    EXPECT_NEAR(State->latitude / kDeg, 40.7, 1e-5);
    EXPECT_NEAR(State->longitude / kDeg, 74.00001, 1e-5);
    EXPECT_DOUBLE_EQ(State->time_zone, 5.0);
    EXPECT_EQ(Use_dst, 1);
    put_program_file("data2/user/location.dat", "0 0 0 0");
    load_loc(kLocationFile, State);
    EXPECT_DOUBLE_EQ(State->longitude, 0.0);

    State->latitude = 40.7 * kDeg;
    save_loc(kLocationFile, State);
    // The first 14 characters are the latitude with ten decimals and the blank after it.
    EXPECT_EQ(user_file("data2/user/location.dat").substr(0, 14), "40.7000000000 ");
    // The last character is the daylight saving flag, 0 since the second file was loaded.
    EXPECT_EQ(user_file("data2/user/location.dat").back(), '0') << "no line end";
}

TEST_F(LocationFile, AFileWithoutAPlaceOnTheEarthChangesNothing)
{
    State->latitude = 0.5;
    // In turn: a latitude past 90, a zone out of range, words in place of numbers, and a daylight
    // saving flag that is neither 0 nor 1.
    for (const char* line : {"95 0 0 0", "40 0 99 0", "forty north", "40 74 5 7"}) {
        gProbe = Box_probe{};
        put_program_file("data2/user/location.dat", line);
        load_loc(kLocationFile, State);
        EXPECT_EQ(gProbe.boxes, 1) << line;
        // The latitude comes first in the line and is good in two of the cases, so it must not be
        // stored until the rest has been checked.
        EXPECT_DOUBLE_EQ(State->latitude, 0.5) << line;
    }
}

}  // namespace
