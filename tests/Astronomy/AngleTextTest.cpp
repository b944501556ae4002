// Angle, date and time text: formatting and parsing examples.
#include "Astronomy/AngleText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Astronomy/Dates.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "DateFixture.h"
#include "Support/ScopedGlobal.h"

namespace {

constexpr char Degree_sign = '\xa1';  // Mac Roman

// The month names (abbreviated: only May is written without a full stop) and the message lines
// the texts use, as start-up would set them.
class Texts : public ::testing::Test {
protected:
    void SetUp() override
    {
        static char names[12][4] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
        for (int i = 0; i < 12; ++i)
            Months[i].name = names[i];
        static char am[] = "AM", pm[] = "PM", ad[] = "AD", bc[] = "BC";
        Mess[0] = am;
        Mess[1] = pm;
        Mess[105] = ad;
        Mess[106] = bc;
        state_.time_zone = 5;
    }
    void TearDown() override
    {
        for (auto& m : Months)
            m.name = nullptr;
        Mess[0] = Mess[1] = Mess[105] = Mess[106] = nullptr;
    }

    State_str state_;
    const Scoped_global<State_str*> global_state_{State, &state_};
    char out_[Angle_text_size] = "";
};

}  // namespace

// Each angle rounded to its last minute, the carry into the degrees; the sign wherever the
// rounded angle is below zero, also under one degree, where the whole degrees cannot hold it.
// The separator is 'd' here; the program's is the degree sign.
TEST(AngleText, DegreesAndMinutes)
{
    const struct {
        double degrees;
        std::int32_t flags;
        const char *full, *degrees_text, *minutes_text;
        int d, m;
    } cases[] = {
        {-0.51, 0, "-0d31'", "-0", "d31", 0, 31},  // the Sun just set: not "0 31'"
        {-0.5, 0, "-0d30'", "-0", "d30", 0, 30},
        {0.5, 0, "00d30'", "0", "d30", 0, 30},
        {-0.004, 0, "00d00'", "0", "d00", 0, 0},  // rounds to zero: no sign
        {12 + 29.6 / 60, 0, "12d30'", "12", "d30", 12, 30},
        {12 + 29.4 / 60, 0, "12d29'", "12", "d29", 12, 29},
        {12 + 59.6 / 60, 0, "13d00'", "13", "d00", 13, 0},  // carried
        {-0.99999, 0, "-1d00'", "-1", "d00", -1, 0},
        {-5.5, 0, "-5d30'", "-5", "d30", -5, 30},
        {-12.25, 0, "-12d15'", "-12", "d15", -12, 15},
        {-30.5, 0x0001, "329d30'", "329", "d30", 329, 30},  // into 0..360 first
        {359.995, 0x0001, "00d00'", "0", "d00", 0, 0},      // 360 reads 0
        {359.995, 0, "360d00'", "360", "d00", 360, 0},
    };
    for (const auto& c : cases) {
        char full[Angle_text_size], degrees[Angle_text_size], minutes[Angle_text_size];
        std::int32_t d = 0, m = 0;
        EXPECT_EQ(deg_to_ddmm(c.degrees, full, 'd', degrees, minutes, &d, &m, c.flags), full);
        EXPECT_STREQ(full, c.full) << c.degrees;
        EXPECT_STREQ(degrees, c.degrees_text) << c.degrees;
        EXPECT_STREQ(minutes, c.minutes_text) << c.degrees;
        EXPECT_EQ(d, c.d) << c.degrees;
        EXPECT_EQ(m, c.m) << c.degrees;
    }
    char full[Angle_text_size];
    deg_to_ddmm(-30.5, full, Degree_sign, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_STREQ(full, "-30\xa1"
                       "30'");
}

// Right ascension rounded to its last minute of time, the carry into the hours, 24 hours
// reading 0.
TEST(AngleText, HoursAndMinutes)
{
    const struct {
        double degrees;
        const char* full;
        const char* hours_text;
        int h, m;
    } cases[] = {
        {46.85, "3h 07m", "3", 3, 7},                                       // 3h 07.4m, not 3h 08m
        {46.9, "3h 08m", "3", 3, 8},                                        // 3h 07.6m
        {14.99, "1h 00m", "1", 1, 0},                                       // 59.96 minutes: the next hour
        {359.7, "23h 59m", "23", 23, 59},                                   // 23h 58.8m
        {359.9, "0h 00m", "0", 0, 0},                                       // 23h 59.6m: 24 hours become 0
        {-15, "-1h 00m", "-1", 1, 0},      {-7.5, "-0h 30m", "-0", 0, 30},  // the sign of a zero hour is kept
        {-0.001, "0h 00m", "0", 0, 0},                                      // rounds to zero: no sign
        {187.25, "12h 29m", "12", 12, 29},
    };
    for (const auto& c : cases) {
        char full[Angle_text_size], hours[Angle_text_size], minutes[Angle_text_size];
        std::int32_t h = -1, m = -1;
        deg_to_hm(c.degrees, full, hours, minutes, &h, &m);
        EXPECT_STREQ(full, c.full) << c.degrees;
        EXPECT_STREQ(hours, c.hours_text) << c.degrees;
        EXPECT_EQ(h, c.h) << c.degrees;
        EXPECT_EQ(m, c.m) << c.degrees;
    }
}

TEST(AngleText, ParsingKeepsTheSignOfAZeroLeadingValue)
{
    const struct {
        const char* text;
        double degrees;
    } angles[] = {
        {"-0 30", -0.5},
        {"-0\xa1"
         "30",
         -0.5},
        {"12:30", 12.5},
        {" -12 30 ", -12.5},
        {"7", 7.0},
        {"10 75", -1.0},
        {"10:-5", -1.0},
        {"", 0.0},
    };
    for (const auto& c : angles) {
        std::string text = c.text;
        EXPECT_DOUBLE_EQ(convert_deg_str(text.data()), c.degrees) << c.text;
    }
    const struct {
        const char* text;
        double degrees;
    } right_ascensions[] = {
        {"5:30:", 82.5}, {"23 59", 359.75}, {"24:00", -1.0}, {"-0:30", -1.0}, {"12:60", -1.0},
    };
    for (const auto& c : right_ascensions) {
        std::string text = c.text;
        EXPECT_DOUBLE_EQ(convert_hhmm_str(text.data()), c.degrees) << c.text;
    }
    const struct {
        const char* text;
        double hours;
    } times[] = {{"-0:30", -0.5}, {"-1 : 30", -1.5}, {"2:15", 2.25}, {"6", 6.0}};
    for (const auto& c : times) {
        std::string text = c.text;
        EXPECT_DOUBLE_EQ(hhmm_to_decimal_time(text.data()), c.hours) << c.text;
    }
}

TEST_F(Texts, ClockTimes)
{
    // 5 hours west: 05:05 UT is 0:05 local.
    Date_str ut = make_date(2000, 6, 1, 5, 5, 42.7);
    EXPECT_STREQ(get_time_str(&ut, out_, Mode_local_12, 0x0001), "12:05 AM");
    EXPECT_STREQ(get_time_str(&ut, out_, Mode_local_12, 0), "12:05  ");
    EXPECT_STREQ(get_time_str(&ut, out_, Mode_local_12, 0x0003), "12:05:42 AM");
    EXPECT_STREQ(get_time_str(&ut, out_, Mode_local_24, 0), " 0:05");
    EXPECT_STREQ(get_time_str(&ut, out_, Mode_ut_24, 0x0002), " 5:05:42");
    Date_str afternoon = make_date(2000, 6, 1, 18, 30);
    EXPECT_STREQ(get_time_str(&afternoon, out_, Mode_local_12, 0x0001), " 1:30 PM");
    std::strcpy(out_, "unchanged");
    EXPECT_STREQ(get_time_str(&afternoon, out_, 7, 0), "unchanged");

    char with_seconds[Angle_text_size];
    EXPECT_STREQ(decimal_time_to_hhmm(25.5, out_, with_seconds, Mode_hours_24, 0), "1:30");
    EXPECT_STREQ(with_seconds, "1:30:00");
    EXPECT_STREQ(decimal_time_to_hhmm(17.25 + 10.5 / 3600, out_, with_seconds, Mode_local_12, 5), "12:15 PM");
    EXPECT_STREQ(with_seconds, "12:15 PM:10");
    EXPECT_STREQ(decimal_time_to_hhmm(3.0, out_, nullptr, Mode_local_24, 5), "22:00");

    frac_day_to_hhmmss(out_, 0.5);
    EXPECT_STREQ(out_, "12:00:00");
    frac_day_to_hhmmss(out_, -0.25 - 61.5 / 86400);
    EXPECT_STREQ(out_, "-6:01:01");
}

TEST_F(Texts, DatesWithEra)
{
    Date_str bc = make_date(-1, 1, 1, 12, 0);
    EXPECT_STREQ(get_date_str(&bc, out_, Mode_ut_24), "Jan.  1,    1 BC");
    Date_str may = make_date(2001, 5, 20, 12, 0);
    EXPECT_STREQ(get_date_str(&may, out_, Mode_ut_24), "May 20, 2001 AD");
    Date_str new_year = make_date(2001, 1, 1, 3, 0);  // local: the evening before
    EXPECT_STREQ(get_date_str(&new_year, out_, Mode_local_24), "Dec. 31, 2000 AD");
    Date_str bad_month = make_date(1999, 14, 3, 12, 0);
    EXPECT_STREQ(get_date_str(&bad_month, out_, Mode_ut_24), "Jan.  3, 1999 AD");

    char name[] = "SEPTEMBER";
    EXPECT_EQ(get_month_number(name), 9);
    EXPECT_STREQ(name, "september");
    char none[] = "Smarch";
    EXPECT_EQ(get_month_number(none), -1);
}
