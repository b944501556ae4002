// Dates and time scales (see Dates.h).  Keeps two remembered values: the key and result of the
// last Julian-date computation and the jd100 of the previous date_changed call.  Reads the
// month table Months; called by every module that changes or shows the date.
#include "Astronomy/Dates.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Astronomy/Angles.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"

namespace {

// Converts between calendar dates, Julian days, day numbers and sidereal time, and shifts dates by
// a count of units or by a time zone. Changes to the clock go through add_seconds, which leaves
// the carrying to correct_date, while long day steps go through the Julian day and back. The
// derived fields are refreshed by complete_date_info in a fixed order, because calc_jd reads
// ut_hours rather than the clock fields. calc_jd and date_changed each remember their last value
// across all callers. Zone hours and longitudes count positive to the west.
constexpr double Jd100_offset = 172099450;       // 1720994.50 days
constexpr double Day_number_epoch_jd = 2444238;  // 1980 January 0.0 is JD 2444238.5
constexpr int Earliest_year = -4713;
constexpr int Latest_year = 9999;

// Historical year (no year 0, -1 is 1 BC) to astronomical year (0 is 1 BC) and back.
int astronomical_year(int year)
{
    return year < 0 ? year + 1 : year;
}

int historical_year(int year)
{
    return year <= 0 ? year - 1 : year;
}

// Rounds toward minus infinity, where the built-in division rounds toward zero: -1 by 12 gives -1,
// and floor_mod then gives 11. Month and weekday arithmetic needs this for negative values.
std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t floor_mod(std::int64_t a, std::int64_t b)
{
    return a - b * floor_div(a, b);
}

// Leap years of the calendar in force: Julian before 1582, Gregorian from then on.
bool is_calendar_leap_year(int year)
{
    // BC years are shifted before the test, so -1 and -5 (astronomical 0 and -4) are leap years.
    // 1500 is a leap year here, though the Gregorian rule would refuse it.
    if (year < 1582)
        return floor_mod(astronomical_year(year), 4) == 0;
    return leap_year_check(year) != 0;
}

// The month must already be within 1..12, because it indexes the table directly; correct_date runs
// carry_month first.
int days_in_month(int year, int month)
{
    const int days = Months[month - 1].days;
    return (month == 2 && is_calendar_leap_year(year)) ? days + 1 : days;
}

// Moves the year across the missing year 0 the way the calendar does.
void step_year(Date_str* date, std::int64_t years)
{
    // Counting in astronomical years makes the step skip year 0: one year before 1 is -1. The step
    // is limited before the sum is narrowed to int, and the result is limited again to fit the
    // 16-bit field.
    const std::int64_t year = astronomical_year(date->year) + std::clamp<std::int64_t>(years, -65536, 65536);
    date->year = std::int16_t(std::clamp<std::int64_t>(historical_year(int(year)), INT16_MIN, INT16_MAX));
}

// A month outside 1..12 is carried into the year, so the month table is always indexed in range.
void carry_month(Date_str* date)
{
    const std::int64_t months = std::int64_t(date->month) - 1;
    if (months >= 0 && months < 12)
        return;
    // Month 0 becomes December of the year before, and month 14 becomes February of the next year.
    step_year(date, floor_div(months, 12));
    date->month = std::int16_t(floor_mod(months, 12) + 1);
}

void add_seconds(Date_str* date, std::int64_t seconds)
{
    // The amount is split into days, hours, minutes and seconds that share one sign, so the clock
    // fields each move by less than a full cycle. correct_date carries every field at most once
    // and relies on this. For example, -5400 seconds is taken off as 1 hour and 30 minutes.
    const std::int64_t sign = seconds < 0 ? -1 : 1;
    const std::int64_t s = seconds < 0 ? -seconds : seconds;
    date->day = std::int16_t(date->day + sign * (s / 86400));
    date->hour = std::int16_t(date->hour + sign * (s / 3600 % 24));
    date->minute = std::int16_t(date->minute + sign * (s / 60 % 60));
    date->seconds += double(sign * (s % 60));
    correct_date(date);
}

std::int32_t clamp_to_i32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

struct Jd_key {
    std::int16_t year, month, day, hour;
    double ut_hours;
    bool operator==(const Jd_key&) const = default;
};

}  // namespace

// Returns the Julian date times 100, cut to a hundredth of a day (14.4 minutes). The time comes
// from ut_hours alone, so that field must be current before the call. 2000 January 1 at 12h gives
// b = -13, k = 730134, e = 428 and f = 150, hence 245154500.
std::int32_t calc_jd(Date_str* date)
{
    static bool have_last = false;
    static Jd_key last_key{};
    static std::int32_t last_result = 0;

    const Jd_key key{date->year, date->month, date->day, date->hour, date->ut_hours};
    if (have_last && key == last_key)
        return last_result;

    const double d = date->day + date->ut_hours / 24.0;
    std::int64_t y = astronomical_year(date->year);
    std::int64_t m = date->month;
    // January and February count as months 13 and 14 of the year before, so that a leap day falls
    // at the end of the counted year.
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    std::int64_t b = 0;
    // The Gregorian correction starts on 1582 October 15. January 1583 arrives here as month 13 of
    // 1582 and is caught by the test for m >= 11.
    if (y > 1582 || (y == 1582 && (m >= 11 || (m == 10 && d >= 15)))) {
        const std::int64_t a = y / 100;
        b = 2 - a + a / 4;
    }
    // Negative years need floor: -365.25 must become -366, where a plain cast would give -365.
    const std::int64_t k = std::int64_t(std::floor(365.25 * double(y)));
    const std::int64_t e = std::int64_t(30.6001 * double(m + 1));
    const std::int64_t f = trunc_to_i32(d * 100);
    // JD 0.0 (4713 BC January 1.5) is a date like any other: it is not turned into -1.
    const std::int32_t result = clamp_to_i32((b + k + e) * 100 + f + std::int64_t(Jd100_offset));

    have_last = true;
    last_key = key;
    last_result = result;
    return result;
}

// Resets the whole record first, so anything the caller still needs from it must be read
// beforehand. The time is restored to whole minutes, and of the derived values only jd100 is set.
void jd_to_calender(double jd, Date_str* date)
{
    *date = Date_str{};
    const double z = std::floor(jd + 0.5);
    const double f = jd + 0.5 - z;
    double a = z;
    // Day 2299161 is 1582 October 15, the first Gregorian day; earlier days keep the Julian count.
    if (z > 2299160) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double p = a + 1524;
    const double q = std::floor((p - 122.1) / 365.25);
    const double r = std::floor(365.25 * q);
    const double e = std::floor((p - r) / 30.6001);

    const double day = p - r - std::floor(30.6001 * e) + f;
    date->day = std::int16_t(trunc_to_i32(day));
    const double hours = (day - std::floor(day)) * 24;
    date->hour = std::int16_t(trunc_to_i32(hours));
    date->minute = std::int16_t(trunc_to_i32((hours - std::floor(hours)) * 60));

    // Values 14 and 15 of e are January and February, which belong to the following year, hence
    // 4715 instead of 4716 below. JD 2451545 gives e = 14 and q = 6715: January 2000.
    date->month = std::int16_t(e < 13.5 ? e - 1 : e - 13);
    const int year = trunc_to_i32(date->month > 2 ? q - 4716 : q - 4715);
    date->year = std::int16_t(historical_year(year));
    date->jd100 = trunc_to_i32(jd * 100);
}

std::int32_t leap_year_check(std::int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Carries from the smallest field up, so that an overflow of seconds can reach the year. Each
// field is carried once only, so callers must not pass values more than one cycle out of range.
// Returns the Gregorian leap-year flag of the final year.
std::int32_t correct_date(Date_str* date)
{
    if (date->seconds >= 60.0) {
        date->seconds -= 60;
        ++date->minute;
    } else if (date->seconds < 0) {
        date->seconds += 60;
        --date->minute;
    }
    if (date->minute >= 60) {
        date->minute = std::int16_t(date->minute - 60);
        ++date->hour;
    } else if (date->minute < 0) {
        date->minute = std::int16_t(date->minute + 60);
        --date->hour;
    }
    if (date->hour >= 24) {
        date->hour = std::int16_t(date->hour - 24);
        ++date->day;
    } else if (date->hour < 0) {
        date->hour = std::int16_t(date->hour + 24);
        --date->day;
    }
    // The month has to be in range before its length is looked up below.
    carry_month(date);
    // December is handled apart because it also moves the year; the general step below stops at
    // November.
    if (date->day >= 32 && date->month == 12) {
        date->day = std::int16_t(date->day - 31);
        date->month = 1;
        step_year(date, 1);
    }
    const int days = days_in_month(date->year, date->month);
    if (date->day > days && date->month < 12) {
        ++date->month;
        date->day = std::int16_t(date->day % days);
    }
    // Day 0 is the last day of the month before, and -1 the day before that. The month is stepped
    // back first, so that the length used is that of the earlier month.
    if (date->day <= 0) {
        if (date->month == 1) {
            step_year(date, -1);
            date->month = 12;
            date->day = std::int16_t(31 + date->day);
        } else {
            --date->month;
            date->day = std::int16_t(date->day + days_in_month(date->year, date->month));
        }
    }
    return leap_year_check(date->year);
}

void add_secs(Date_str* date, std::int32_t seconds)
{
    add_seconds(date, seconds);
}

void add_to_date(Date_str* date, std::int32_t days)
{
    // Starts from jd100, which must be current, and reads it before jd_to_calender clears the
    // record. The time of day returns at the resolution of jd100, a hundredth of a day.
    const double jd = date->jd100 / 100.0 + days;
    jd_to_calender(jd, date);
    // ut_hours comes first, since calc_day_number reaches calc_jd, which reads it.
    date->ut_hours = calc_gmt(date);
    date->day_number = calc_day_number(date);
}

void add_to_time_fast(Date_str* date, std::int32_t count, std::int32_t unit)
{
    const std::int64_t n = count;
    switch (unit) {
    case 0: add_seconds(date, n); break;
    case 1: add_seconds(date, 60 * n); break;
    case 2: add_seconds(date, 3600 * n); break;
    case 3:
        // Up to a week, the step is made on the calendar fields and keeps the clock exactly; it
        // also stays within the single month carry of correct_date.
        if (n >= -7 && n <= 7)
            add_seconds(date, 86400 * n);
        else
            add_to_date(date, count);
        break;
    case 4: add_to_date(date, clamp_to_i32(7 * n)); break;
    case 5: {
        // Months are counted from 0 for the division: one month back from January gives -1, which
        // is December of the previous year.
        const std::int64_t months = std::int64_t(date->month) - 1 + n;
        step_year(date, floor_div(months, 12));
        date->month = std::int16_t(floor_mod(months, 12) + 1);
        break;
    }
    case 6:
        step_year(date, n);
        date->year = std::int16_t(std::clamp<int>(date->year, Earliest_year, Latest_year));
        break;
    default: break;
    }
}

void add_to_time(Date_str* date, std::int32_t count, std::int32_t unit)
{
    add_to_time_fast(date, count, unit);
    // The longitude and time zone come from the global State, which must exist by now.
    complete_date_info(State, date);
}

double calc_gmt(Date_str* date)
{
    double hours = date->hour + date->minute / 60.0 + date->seconds / 3600.0;
    if (!std::isfinite(hours))
        return 0;
    // Cutting large values down first keeps the loops below to a few passes. A result of exactly
    // 24 is left as 24, and -1 becomes 23.
    if (std::fabs(hours) > 48)
        hours = std::fmod(hours, 24.0);
    while (hours > 24)
        hours -= 24;
    while (hours < 0)
        hours += 24;
    return hours;
}

double calc_day_number(Date_str* date)
{
    // A Julian day begins at noon, so from 12h on the whole part is already one ahead and is
    // stepped back. 1980 January 1 at 12h has j = 2444240, reduced to 2444239, and gives 1.5.
    // ut_hours must agree with the clock fields, as both are used.
    std::int64_t j = floor_div(calc_jd(date), 100);
    const double f = calc_gmt(date) / 24.0;
    if (f >= 0.5)
        --j;
    return double(j - std::int64_t(Day_number_epoch_jd)) + f;
}

namespace {

constexpr double Seconds_per_day = 86400;
constexpr double Days_per_julian_year = 365.25;
constexpr double Day_number_0_year = 1979.99863;  // 1980 January 0.0 as a decimal year

// c0 + c1 t + c2 t^2 + ..., in Horner's form.
template <std::size_t N>
double polynomial(const double (&c)[N], double t)
{
    double sum = 0;
    for (std::size_t k = N; k-- > 0;)
        sum = sum * t + c[k];
    return sum;
}

double long_term_delta_t(double year)
{
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

}  // namespace

// The branches are tested in ascending order of year, so each relies on the earlier ones having
// failed. Every polynomial has its own origin, which must change together with its coefficients:
// year 2000 gives t = 0 and 63.86 seconds.
double delta_t_seconds(double y)
{
    if (y < -500 || y >= 2150)
        return long_term_delta_t(y);
    if (y < 500)
        return polynomial({10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521}, y / 100);
    if (y < 1600)
        return polynomial({1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073},
                          (y - 1000) / 100);
    if (y < 1700)
        return polynomial({120, -0.9808, -0.01532, 1.0 / 7129}, y - 1600);
    if (y < 1800)
        return polynomial({8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000}, y - 1700);
    if (y < 1860)
        return polynomial(
            {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875},
            y - 1800);
    if (y < 1900)
        return polynomial({7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}, y - 1860);
    if (y < 1920)
        return polynomial({-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}, y - 1900);
    if (y < 1941)
        return polynomial({21.20, 0.84493, -0.076100, 0.0020936}, y - 1920);
    if (y < 1961)
        return polynomial({29.07, 0.407, -1.0 / 233, 1.0 / 2547}, y - 1950);
    if (y < 1986)
        return polynomial({45.45, 1.067, -1.0 / 260, -1.0 / 718}, y - 1975);
    if (y < 2005)
        return polynomial({63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}, y - 2000);
    if (y < 2050)
        return polynomial({62.92, 0.32217, 0.005589}, y - 2000);
    // The added term closes the gap between the neighbouring formulas: at 2050 it gives 149.28 -
    // 56.28 = 93.0, as the polynomial above does, and at 2150 it vanishes.
    return long_term_delta_t(y) - 0.5628 * (2150 - y);
}

// Reads day_number, which must be filled beforehand. For 7306, the start of 2000, it adds about 64
// seconds, or 0.00074 day.
double dynamical_day_number(const Date_str* date)
{
    const double year = Day_number_0_year + date->day_number / Days_per_julian_year;
    return date->day_number + delta_t_seconds(year) / Seconds_per_day;
}

double days_from_start_of_year(Date_str* date)
{
    Date_str january_0;
    january_0.year = date->year;
    january_0.month = 1;
    january_0.day = 0;
    const std::int32_t start = calc_jd(&january_0);
    // Counting from January 0 makes January 1 day 1. The fraction is cut off here and rebuilt from
    // the clock fields, which are finer than jd100: February 1 at 6h gives 32.25.
    const double whole_days = std::trunc((calc_jd(date) - double(start)) / 100.0);
    return whole_days + date->hour / 24.0 + date->minute / 1440.0 + date->seconds / 86400.0;
}

double get_const_b(std::int16_t year)
{
    Date_str january_0;
    january_0.year = year;
    january_0.month = 1;
    january_0.day = 0;
    const double t = (calc_jd(&january_0) / 100.0 - 2415020.0) / 36525.0;
    const double r = 6.6460656 + 2400.051262 * t + 0.00002581 * t * t;
    // The last term takes out the whole turns gathered since 1900, leaving hours within about a
    // day; 1980 gives about 17.41. It needs the astronomical year so that BC years do not slip by
    // one turn.
    return 24 - r + 24.0 * (astronomical_year(year) - 1900);
}

namespace {

constexpr double Sidereal_hours_per_day = 0.0657098;

// Sidereal time (hours) at 0h universal time of the date's day, less B.
double sidereal_day_start(Date_str* date)
{
    const std::int16_t day_count = std::int16_t(trunc_to_i32(days_from_start_of_year(date)));
    return Sidereal_hours_per_day * day_count - get_const_b(date->year);
}

}  // namespace

double gmt_to_gst(double ut_hours, Date_str* date)
{
    // Sidereal time runs faster than universal time, hence the factor. One turn of correction is
    // enough for ut_hours within 0..24: in 1980 the sum runs from about -17 to 31.
    double g = sidereal_day_start(date) + 1.002738 * ut_hours;
    if (g > 24)
        g -= 24;
    else if (g < 0)
        g += 24;
    return g * Two_pi / 24;
}

double gst_to_gmt(double gst_rad, Date_str* date)
{
    double t0 = sidereal_day_start(date);
    if (t0 < 0)
        t0 += 24;
    double a = gst_rad / 0.261799388 - t0;
    if (a < 0)
        a += 24;
    // Converts sidereal hours back to universal hours, so the result stays below about 23.94. A
    // sidereal time that occurs twice in one day yields the earlier moment.
    return a * 0.99727;
}

double gmt_to_lst(Date_str* date, double longitude_rad)
{
    double lst = gmt_to_gst(date->ut_hours, date) - longitude_rad;
    adjust_angle_rads(&lst);
    return lst;
}

double lst_to_gmt(double lst_rad, Date_str* date, double longitude_rad)
{
    double gst = lst_rad + longitude_rad;
    adjust_angle_rads(&gst);
    return gst_to_gmt(gst, date);
}

double moon_rise_set_lst(Date_str* date, double ut_hours, double longitude_rad)
{
    // Overwrites the time in the caller's record: 5.75 sets 5h 45m. The seconds and the other
    // derived fields stay as they were.
    date->ut_hours = ut_hours;
    const std::int32_t hour = trunc_to_i32(ut_hours);
    date->hour = std::int16_t(hour);
    date->minute = std::int16_t(trunc_to_i32((ut_hours - hour) * 60));
    return gmt_to_lst(date, longitude_rad);
}

void loc_to_gmt(const Date_str* local, Date_str* out, double zone_hours)
{
    *out = *local;
    // The zone is what must be added to local time: with 5, 20h local becomes 1h on the next day.
    // Working in seconds allows half-hour zones. Derived fields are only copied, so they need
    // completing afterwards.
    add_seconds(out, trunc_to_i32(zone_hours * 3600));
}

void gmt_to_loc_date(const Date_str* universal, Date_str* out, double zone_hours)
{
    *out = *universal;
    add_seconds(out, trunc_to_i32(zone_hours * -3600));
}

double gmt_to_loc_time(double ut_hours, double zone_hours)
{
    double t = ut_hours - zone_hours;
    if (t < 0)
        t += 24;
    return my_fmod(t, 24);
}

double find_transit(double rise_hours, double set_hours)
{
    // A setting earlier than the rising belongs to the next day: 20h and 6h are averaged as 20 and
    // 30, giving 25, which wraps to 1h.
    if (set_hours < rise_hours)
        set_hours += 24;
    double t = (rise_hours + set_hours) / 2;
    if (t > 24)
        t -= 24;
    else if (t < 0)
        t += 24;
    return t;
}

void complete_date_info(State_str* state, Date_str* date)
{
    // The order matters: calc_jd reads ut_hours, and the sidereal times need both the hours and
    // the day count.
    date->ut_hours = calc_gmt(date);
    date->jd100 = calc_jd(date);
    date->day_number = calc_day_number(date);
    date->gst = gmt_to_gst(date->ut_hours, date);
    date->lst = date->gst - state->longitude;
    adjust_angle_rads(&date->lst);
    // The local date is rebuilt from the state's own gmt_date, whichever record was passed in.
    gmt_to_loc_date(&state->gmt_date, &state->local_date, state->time_zone);
}

void set_date(State_str* state, std::int32_t year, std::int32_t month, double day, std::int32_t hour,
              std::int32_t minute)
{
    Date_str local;
    local.year = std::int16_t(year);
    local.month = std::int16_t(month);
    const double whole_day = std::trunc(day);
    local.day = std::int16_t(trunc_to_i32(whole_day));
    // The day may carry a fraction, of which whole hours are used: 12.75 adds 18 hours. Rounding
    // to float first keeps 4.9999999999 from being truncated to 4.
    local.hour = std::int16_t(hour + trunc_to_i32(float((day - whole_day) * 24)));
    local.minute = std::int16_t(minute);
    correct_date(&local);
    loc_to_gmt(&local, &state->gmt_date, state->time_zone);
    complete_date_info(state, &state->gmt_date);
}

void get_system_date(State_str* state)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Date_str& date = state->local_date;
    date.year = std::int16_t(local.tm_year + 1900);
    date.month = std::int16_t(local.tm_mon + 1);
    date.day = std::int16_t(local.tm_mday);
    date.hour = std::int16_t(local.tm_hour);
    date.minute = std::int16_t(local.tm_min);
    // A leap second, reported as 60, is held at 59.
    date.seconds = std::min(local.tm_sec, 59);
    loc_to_gmt(&state->local_date, &state->gmt_date, state->time_zone);
    complete_date_info(state, &state->gmt_date);
}

void init_date_str(Date_str* date, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour)
{
    date->year = std::int16_t(year);
    date->month = std::int16_t(month);
    date->day = std::int16_t(day);
    date->hour = std::int16_t(hour);
    date->minute = 0;
    date->seconds = 0;
}

std::int32_t is_valid_day(std::int32_t year, std::int32_t month, std::int32_t day)
{
    if (month < 1 || month > 12)
        return 0;
    // These ten days were dropped when the Gregorian calendar began, so they are refused.
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
        return 0;
    const int days = Months[month - 1].days + ((month == 2 && year % 4 == 0) ? 1 : 0);
    return day >= 1 && day <= days;
}

std::int32_t day_of_year(std::int32_t day, std::int32_t month_index, std::int32_t year)
{
    if (day > 365 || month_index > 11 || month_index < 0)
        return -1;
    const int leap_day = (month_index > 1 && year % 4 == 0) ? 1 : 0;
    return day + Months[month_index].days_before - 1 + leap_day;
}

std::int32_t day_of_week(Date_str* date)
{
    // The shift of 1.5 days makes the week start at Sunday midnight, with Sunday as 0: 2000
    // January 1 at noon leaves 650 of 700, which is 6, Saturday.
    return std::int32_t(floor_mod(std::int64_t(calc_jd(date)) + 150, 700) / 100);
}

std::int32_t date_changed(Date_str* date)
{
    // One value serves all callers, so a change reported to one is not reported again to the next.
    // Moves within the same hundredth of a day count as no change.
    static std::int32_t previous_jd100 = 0;
    if (date->jd100 == previous_jd100)
        return 0;
    previous_jd100 = date->jd100;
    return 1;
}

// Wall-clock time in whole seconds, not processor time as std::clock gives.
long my_clock()
{
    return long(std::time(nullptr));
}
