// Calendar arithmetic and time scales, checked against ERFA (Gregorian dates, sidereal time) and
// against the integer Julian-calendar day-number formula of the Explanatory Supplement.
#include "Astronomy/Dates.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "Astronomy/Angles.h"
#include "Catalogues/STATE.h"
#include "DateFixture.h"

namespace {

// Julian day number (noon) of a Julian-calendar date, astronomical year numbering.
long julian_calendar_jdn(long y, long m, long d)
{
    return 367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + d + 1729777;
}

int days_in_julian_month(int astro_year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = ((astro_year % 4) + 4) % 4 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Julian date at 0h of a date in the calendar in force (Julian before 1582 October 15).
double reference_jd0(int year, int month, int day)
{
    if (year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)))) {
        const int astro_year = year < 0 ? year + 1 : year;
        return julian_calendar_jdn(astro_year, month, day) - 0.5;
    }
    double djm0 = 0, djm = 0;
    eraCal2jd(year, month, day, &djm0, &djm);
    return djm0 + djm;
}

void expect_round_trip(const Date_str& date, std::int32_t jd100)
{
    Date_str back;
    jd_to_calender(jd100 / 100.0, &back);
    ASSERT_EQ(back.year, date.year) << jd100;
    ASSERT_EQ(back.month, date.month) << jd100;
    ASSERT_EQ(back.day, date.day) << jd100;
    ASSERT_EQ(back.hour, 0);
    ASSERT_EQ(back.minute, 0);
    ASSERT_EQ(back.jd100, jd100);
}

}  // namespace

// Julian dates are exact to the hundredth of a day they are kept in.
TEST(Dates, GregorianDatesMatchErfaAndRoundTrip)
{
    for (int year = 1582; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            double djm0 = 0, djm = 0;
            for (int day = 1; eraCal2jd(year, month, day, &djm0, &djm) == 0; ++day) {
                if (year == 1582 && (month < 10 || (month == 10 && day < 15)))
                    continue;
                Date_str date = make_date(year, month, day);
                const std::int32_t jd100 = calc_jd(&date);
                ASSERT_EQ(jd100, std::lround((djm0 + djm) * 100)) << year << "-" << month << "-" << day;
                expect_round_trip(date, jd100);
            }
        }
    }
}

TEST(Dates, JulianCalendarDatesIncludingBcMatchReferenceAndRoundTrip)
{
    for (int astro_year = -4712; astro_year <= 1582; ++astro_year) {
        const int year = astro_year <= 0 ? astro_year - 1 : astro_year;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= days_in_julian_month(astro_year, month); ++day) {
                if (year == 1582 && (month > 10 || (month == 10 && day > 4)))
                    break;
                Date_str date = make_date(year, month, day);
                const std::int32_t jd100 = calc_jd(&date);
                ASSERT_EQ(jd100, julian_calendar_jdn(astro_year, month, day) * 100 - 50)
                    << year << "-" << month << "-" << day;
                expect_round_trip(date, jd100);
            }
        }
    }
}

TEST(Dates, CalendarLandmarks)
{
    struct Case {
        int year, month, day, hour;
        std::int32_t jd100;
    };
    const Case cases[] = {
        {2000, 1, 1, 12, 245154500}, {1582, 10, 15, 0, 229916050},                        // first Gregorian day
        {1582, 10, 4, 0, 229915950},                                                      // last Julian day
        {-1, 1, 1, 0, 172105750},                                                         // 1 BC January 1
        {-4713, 1, 2, 0, 50},        {-4713, 1, 1, 0, -50},        {-4713, 1, 1, 12, 0},  // JD 0.0 itself
    };
    for (const Case& c : cases) {
        Date_str d = make_date(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(calc_jd(&d), c.jd100) << c.year << "-" << c.month << "-" << c.day;
    }
    Date_str epoch;
    jd_to_calender(0.0, &epoch);
    EXPECT_EQ(epoch.year, -4713);
    EXPECT_EQ(epoch.month, 1);
    EXPECT_EQ(epoch.day, 1);
    EXPECT_EQ(epoch.hour, 12);

    Date_str jan0_1980 = make_date(1980, 1, 0);
    EXPECT_DOUBLE_EQ(calc_day_number(&jan0_1980), 0.0);
    Date_str noon_2000 = make_date(2000, 1, 1, 12);
    EXPECT_DOUBLE_EQ(calc_day_number(&noon_2000), 7306.5);
    EXPECT_EQ(day_of_week(&noon_2000), 6);

    Date_str minutes = make_date(2000, 1, 1, 12, 0);
    const std::int32_t at_noon = calc_jd(&minutes);
    minutes = make_date(2000, 1, 1, 12, 30);
    EXPECT_NE(calc_jd(&minutes), at_noon);

    EXPECT_EQ(is_valid_day(1582, 10, 10), 0);
    EXPECT_EQ(is_valid_day(1582, 10, 15), 1);
    EXPECT_EQ(is_valid_day(2001, 2, 29), 0);
    EXPECT_EQ(is_valid_day(2000, 2, 29), 1);
    EXPECT_EQ(is_valid_day(2000, 13, 1), 0);
}

TEST(Dates, CorrectDateRepairsOneStepPerField)
{
    struct Case {
        Date_str in;
        int year, month, day, hour, minute;
        double seconds;
    };
    const Case cases[] = {
        {make_date(2001, 1, 0), 2000, 12, 31, 0, 0, 0},
        {make_date(2001, 3, 0), 2001, 2, 28, 0, 0, 0},
        {make_date(2000, 3, 0), 2000, 2, 29, 0, 0, 0},
        {make_date(2000, 12, 32), 2001, 1, 1, 0, 0, 0},
        {make_date(2000, 2, 29), 2000, 2, 29, 0, 0, 0},  // a leap day survives
        {make_date(1500, 2, 29), 1500, 2, 29, 0, 0, 0},  // a Julian-calendar leap day too
        {make_date(1900, 2, 29), 1900, 3, 1, 0, 0, 0},
        {make_date(2000, 4, 31), 2000, 5, 1, 0, 0, 0},
        {make_date(2000, 5, 5, 10, 20, 59.5), 2000, 5, 5, 10, 20, 59.5},  // not -0.5 s of 10:21
        {make_date(2000, 5, 5, 10, 20, 60.5), 2000, 5, 5, 10, 21, 0.5},
        {make_date(2000, 12, 31, 23, 59, 60.0), 2001, 1, 1, 0, 0, 0},
        {make_date(1, 1, 1, 0, 0, -1.0), -1, 12, 31, 23, 59, 59},  // over the missing year 0
    };
    for (Case c : cases) {
        correct_date(&c.in);
        EXPECT_EQ(c.in.year, c.year);
        EXPECT_EQ(c.in.month, c.month);
        EXPECT_EQ(c.in.day, c.day);
        EXPECT_EQ(c.in.hour, c.hour);
        EXPECT_EQ(c.in.minute, c.minute);
        EXPECT_DOUBLE_EQ(c.in.seconds, c.seconds);
    }
}

TEST(Dates, SteppingByEveryUnit)
{
    struct Case {
        Date_str start;
        int count, unit;
        int year, month, day, hour, minute;
        double seconds;
    };
    const Case cases[] = {
        {make_date(1999, 12, 31, 23, 59, 59), 1, 0, 2000, 1, 1, 0, 0, 0},
        {make_date(2000, 1, 1, 0, 0, 0.25), -1, 0, 1999, 12, 31, 23, 59, 59.25},
        {make_date(2000, 3, 1, 0, 30), -31, 1, 2000, 2, 29, 23, 59, 0},
        {make_date(2000, 1, 1, 0, 30), -1, 2, 1999, 12, 31, 23, 30, 0},
        {make_date(2000, 2, 28, 6), 1, 3, 2000, 2, 29, 6, 0, 0},
        {make_date(1900, 2, 28, 6), 1, 3, 1900, 3, 1, 6, 0, 0},
        {make_date(2000, 1, 1, 10, 17, 23), 7, 3, 2000, 1, 8, 10, 17, 23},  // 7 days keep the time
        {make_date(2000, 1, 1, 10, 17, 23), 8, 3, 2000, 1, 9, 10, 4, 0},    // 8 days: 14.4-minute steps
        {make_date(2000, 1, 1, 10, 17, 23), 1, 4, 2000, 1, 8, 10, 4, 0},
        {make_date(2000, 12, 15), 12, 5, 2001, 12, 15, 0, 0, 0},
        {make_date(2000, 1, 15), -1, 5, 1999, 12, 15, 0, 0, 0},
        {make_date(2000, 1, 31), 1, 5, 2000, 2, 31, 0, 0, 0},
        {make_date(1, 6, 1), -1, 5, 1, 5, 1, 0, 0, 0},
        {make_date(1, 1, 1), -1, 5, -1, 12, 1, 0, 0, 0},
        {make_date(1, 5, 5), -1, 6, -1, 5, 5, 0, 0, 0},
        {make_date(-1, 5, 5), 1, 6, 1, 5, 5, 0, 0, 0},
        {make_date(1, 5, 5), -2, 6, -2, 5, 5, 0, 0, 0},
        {make_date(9998, 5, 5), 5, 6, 9999, 5, 5, 0, 0, 0},
        {make_date(-4712, 5, 5), -5, 6, -4713, 5, 5, 0, 0, 0},
        {make_date(2000, 5, 5, 1, 2, 3), 9, 7, 2000, 5, 5, 1, 2, 3},  // unknown unit: nothing
    };
    for (Case c : cases) {
        c.start.jd100 = calc_jd(&c.start);
        add_to_time_fast(&c.start, c.count, c.unit);
        SCOPED_TRACE(::testing::Message() << "count " << c.count << " unit " << c.unit);
        EXPECT_EQ(c.start.year, c.year);
        EXPECT_EQ(c.start.month, c.month);
        EXPECT_EQ(c.start.day, c.day);
        EXPECT_EQ(c.start.hour, c.hour);
        EXPECT_EQ(c.start.minute, c.minute);
        EXPECT_DOUBLE_EQ(c.start.seconds, c.seconds);
    }

    Date_str feb31 = make_date(2001, 2, 31);
    Date_str mar3 = make_date(2001, 3, 3);
    EXPECT_EQ(calc_jd(&feb31), calc_jd(&mar3));
    Date_str feb31_leap = make_date(2000, 2, 31);
    Date_str mar2_leap = make_date(2000, 3, 2);
    EXPECT_EQ(calc_jd(&feb31_leap), calc_jd(&mar2_leap));
}

// The sidereal-time formula has no terms beyond T^2 and truncates nothing but the day count,
// so it follows the 1982 GMST to about 0.1 s over two centuries and drifts slowly further out.
TEST(Dates, GreenwichSiderealTimeMatchesErfa)
{
    const double seconds_per_rad = 86400.0 / (2 * M_PI);
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(n));
    };
    for (int i = 0; i < 4000; ++i) {
        const bool near = i % 2 == 0;
        const int year = near ? 1900 + next(201) : 1000 + next(2001);
        Date_str d = make_date(year, 1 + next(12), 1 + next(28), next(24), next(60), next(60));
        const double reference = eraGmst82(reference_jd0(year, d.month, d.day), d.ut_hours / 24);
        double diff = gmt_to_gst(d.ut_hours, &d) - reference;
        diff = std::remainder(diff, 2 * M_PI);
        const double tolerance_s = near ? 0.2 : 1.0;
        ASSERT_LT(std::fabs(diff) * seconds_per_rad, tolerance_s) << year << "-" << d.month << "-" << d.day;
    }
}

TEST(Dates, LocalSiderealTimeAtAWestLongitude)
{
    State_str state;
    state.longitude = 75.0 * M_PI / 180;  // west positive
    state.time_zone = 5;
    state.gmt_date = make_date(2010, 7, 14, 3, 25, 10);
    complete_date_info(&state, &state.gmt_date);
    double djm0 = 0, djm = 0;
    eraCal2jd(2010, 7, 14, &djm0, &djm);
    const double reference = eraAnp(eraGmst82(djm0, djm + state.gmt_date.ut_hours / 24) - state.longitude);
    EXPECT_NEAR(std::remainder(state.gmt_date.lst - reference, 2 * M_PI) * 86400 / (2 * M_PI), 0, 0.2);
    EXPECT_NEAR(std::remainder(gmt_to_lst(&state.gmt_date, state.longitude) - reference, 2 * M_PI), 0, 2e-5);

    // The local date is the same instant five hours earlier on the clock.
    EXPECT_EQ(state.local_date.day, 13);
    EXPECT_EQ(state.local_date.hour, 22);
    EXPECT_EQ(state.local_date.minute, 25);

    // Universal time back from the local sidereal time, within the 0.99727 rate's rounding.
    EXPECT_NEAR(lst_to_gmt(state.gmt_date.lst, &state.gmt_date, state.longitude), state.gmt_date.ut_hours, 2e-3);
}

TEST(Dates, SetDateFromLocalValues)
{
    State_str state;
    state.time_zone = -1;  // one hour east of Greenwich
    set_date(&state, 2000, 1, 1.5, 0, 30);
    EXPECT_EQ(state.gmt_date.day, 1);
    EXPECT_EQ(state.gmt_date.hour, 11);
    EXPECT_EQ(state.gmt_date.minute, 30);
    EXPECT_EQ(state.gmt_date.jd100, 245154497);
    EXPECT_EQ(state.local_date.hour, 12);
    EXPECT_DOUBLE_EQ(state.local_date.ut_hours, 11.5);  // derived fields stay universal
}

// Delta T against the observed values of the almanacs (seconds), within half a second up to 2000
// and 3 s at 2020, where the model is already an extrapolation (measured: 0.1 s, 2.2 s); every
// joint of the model's pieces is continuous to 0.5 s.
TEST(Dates, DeltaTFollowsTheObservedValues)
{
    struct Observed {
        double year, seconds, tolerance;
    };
    for (const Observed o : {Observed{1900, -2.7, 0.5}, Observed{1950, 29.2, 0.5}, Observed{1975, 45.5, 0.5},
                             Observed{2000, 63.8, 0.5}, Observed{2020, 69.4, 3}})
        EXPECT_NEAR(delta_t_seconds(o.year), o.seconds, o.tolerance) << o.year;
    for (const double joint : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0,
                               2005.0, 2050.0, 2150.0})
        EXPECT_NEAR(delta_t_seconds(joint - 1e-9), delta_t_seconds(joint), 0.5) << joint;

    // The theories' day number runs Delta T ahead of universal time; sidereal time stays in UT.
    Date_str d = make_date(2000, 1, 1, 12);
    d.day_number = calc_day_number(&d);
    EXPECT_NEAR((dynamical_day_number(&d) - d.day_number) * 86400, delta_t_seconds(2000.0), 0.01);
}
