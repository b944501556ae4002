// Angle, date and time text (see AngleText.h).  No data of its own; reads the message table,
// the month names and the global State's time zone.  Called by the status bar, the grids, the
// information windows and every dialog that shows or takes an angle, a date or a time.
#include "Astronomy/AngleText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"

namespace {

// A null table entry becomes an empty string, so callers can hand the result straight to a %s. The
// index itself is not checked; the calls here use 0, 1, 105 and 106.
const char* message(int line)
{
    return Mess[line] != nullptr ? Mess[line] : "";
}

// Works on a copy, so the caller's date stays in universal time. Every mode except 2 is converted,
// and without a State the zone counts as 0.
Date_str shown_date(const Date_str* date, std::int32_t mode)
{
    Date_str shown = *date;
    if (mode != Mode_ut_24)
        gmt_to_loc_date(date, &shown, State != nullptr ? State->time_zone : 0);
    return shown;
}

// Keeps month - 1 a valid index into Months for any input.
int month_in_year(int month)
{
    return (month < 1 || month > 12) ? 1 : month;
}

// An angle rounded to its last shown digit, whole units and their sixtieths (arc minutes of a
// degree, minutes of an hour), the carry taken into the unit; the sign only when the rounded
// angle is not zero.
struct Rounded_angle {
    // The sign is held apart because the integer units cannot tell -0 from 0; units and sixtieths
    // are never negative.
    bool negative = false;
    long units = 0;
    long sixtieths = 0;
};

// Rounds the total number of sixtieths before splitting it, so the minutes can never read 60:
// 12.995 gives 779.7, then 780, which splits into 13 and 0. Rounding -0.001 gives 0 and drops the
// sign. Infinite or NaN input counts as 0.
Rounded_angle rounded_sixtieths(double value)
{
    const double sixtieths = std::isfinite(value) ? std::round(std::fabs(value) * 60) : 0;
    // The cap, a million units, keeps the conversion to long in range for huge angles.
    const long total = long(std::min(sixtieths, 6.0e7));
    return {value < 0 && total > 0, total / 60, total % 60};
}

// A typed "[sign] digits [separator] [sign] digits": the sign is read as text so that "-0 30"
// keeps it.  A separator is one character that is not a digit (any when separator is 0).
struct Typed_pair {
    bool negative = false;
    long first = 0;
    // Negative when a second minus was typed after the separator; convert_deg_str and
    // convert_hhmm_str reject that.
    long second = 0;
};

void skip_blanks(const char*& p)
{
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
}

// Steps over either sign but returns true for a minus alone.
bool read_sign(const char*& p)
{
    if (*p == '-' || *p == '+')
        return *p++ == '-';
    return false;
}

long read_digits(const char*& p)
{
    constexpr long limit = 1000000000;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // Digits past the limit are no longer added but are still consumed, so the separator is
        // looked for after the whole number. Without any digit the result is 0.
        if (value < limit)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Missing parts stay 0, so "12" gives 12 and 0. With separator 0, "12-30" gives 12 and 30, the
// minus being taken as the separator; with ':' as separator, the same text stops after 12.
Typed_pair read_pair(const char* text, char separator)
{
    Typed_pair pair;
    const char* p = text;
    skip_blanks(p);
    pair.negative = read_sign(p);
    pair.first = read_digits(p);
    skip_blanks(p);
    const bool digit_follows = std::isdigit(static_cast<unsigned char>(*p)) != 0;
    // When a digit follows, the blanks already skipped were the separator, and stepping on would
    // lose the first digit of "12 30".
    if (*p != '\0' && !digit_follows) {
        if (separator != '\0' && *p != separator)
            return pair;
        ++p;
    }
    skip_blanks(p);
    const bool minutes_negative = read_sign(p);
    pair.second = minutes_negative ? -read_digits(p) : read_digits(p);
    return pair;
}

}  // namespace

char* get_date_str(Date_str* date, char* out, std::int32_t mode)
{
    // Converted before anything is formatted, since the zone shift can change the day, the month
    // and even the year.
    const Date_str local = shown_date(date, mode);
    char month_name[Angle_text_size];
    month_text(local.month, month_name);
    int year = local.year;
    const char* era = message(105);
    if (local.year < 1) {
        era = message(106);
        year = date->year == 0 ? 1 - local.year : -local.year;
    }
    // The precisions bound both names: even with eleven-character numbers the text has at most 62
    // characters, so the era is not cut by the buffer.
    std::snprintf(out, Angle_text_size, "%.16s %2d, %4d %.20s", month_name, local.day, year, era);
    return out;
}

char* get_time_str(Date_str* date, char* out, std::int32_t mode, std::int32_t options)
{
    const Date_str local = shown_date(date, mode);
    const bool with_seconds = (options & 0x0002) != 0;
    const int seconds = trunc_to_i32(local.seconds);
    if (mode == Mode_local_24 || mode == Mode_ut_24) {
        if (with_seconds)
            std::snprintf(out, Angle_text_size, "%2d:%02d:%02d", local.hour, local.minute, seconds);
        else
            std::snprintf(out, Angle_text_size, "%2d:%02d", local.hour, local.minute);
    } else if (mode == Mode_local_12) {
        long hour = local.hour;
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
        // Tests the 24-hour value, because the converted hour reads 12 both at midnight and at
        // noon.
        const char* marker = (options & 0x0001) != 0 ? message(local.hour > 11 ? 1 : 0) : " ";
        if (with_seconds)
            std::snprintf(out, Angle_text_size, "%2ld:%02d:%02d %.20s", hour, local.minute, seconds, marker);
        else
            std::snprintf(out, Angle_text_size, "%2ld:%02d %.20s", hour, local.minute, marker);
    }
    return out;
}

char* decimal_time_to_hhmm(double hours, char* out, char* out_seconds, std::int32_t mode, double zone_hours)
{
    // An unknown mode leaves this empty, and both outputs then become empty strings.
    char text[Angle_text_size] = "";
    double t = hours;
    if (mode == Mode_local_24 || mode == Mode_local_12)
        t = gmt_to_loc_time(hours, zone_hours);
    // Wrapped after the zone shift, which can carry the time past midnight.
    t = my_fmod(t, 24);
    int h = trunc_to_i32(t);
    // Each smaller unit comes from the remainder of the larger: 13.765625 gives 13 h, 45.9375
    // minutes and so 45, then 56.25 seconds and so 56.
    const double minutes = (t - h) * 60;
    const int m = trunc_to_i32(minutes);
    const int s = trunc_to_i32((minutes - m) * 60);
    if (mode == Mode_local_24 || mode == Mode_ut_24 || mode == Mode_hours_24) {
        std::snprintf(text, sizeof text, "%d:%02d", h, m);
    } else if (mode == Mode_local_12) {
        // The marker must be chosen before h is reduced: 15 takes message 1 and only then becomes
        // 3.
        const char* marker = message(h > 11 ? 1 : 0);
        if (h > 12)
            h -= 12;
        if (h == 0)
            h = 12;
        std::snprintf(text, sizeof text, "%2d:%02d %.20s", h, m, marker);
    }
    if (out != nullptr)
        std::snprintf(out, Angle_text_size, "%s", text);
    if (out_seconds != nullptr) {
        out_seconds[0] = '\0';
        if (text[0] != '\0')
            std::snprintf(out_seconds, Angle_text_size, "%.40s:%02d", text, s);
    }
    return out;
}

// Minutes and seconds come from the day's total seconds: 0.53125 is 45900 seconds, which gives
// 12:45:00. Only the hours carry the sign.
void frac_day_to_hhmmss(char* out, double day_fraction)
{
    const double f = std::fabs(day_fraction);
    const int seconds = trunc_to_i32(f * 86400);
    const int hours = trunc_to_i32(f * 24) * (day_fraction < 0 ? -1 : 1);
    std::snprintf(out, Angle_text_size, "%-2d:%02d:%02d", hours, (seconds / 60) % 60, seconds % 60);
}

// Minutes are not range-checked, so "1:75" gives 2.25. The sign is applied after the sum, so
// "-0:30" gives -0.5.
double hhmm_to_decimal_time(char* text)
{
    const Typed_pair pair = read_pair(text, ':');
    const double hours = pair.first + pair.second / 60.0;
    return pair.negative ? -hours : hours;
}

char* month_label(int month, char* out)
{
    const char* name = Months[month_in_year(month) - 1].name;
    std::snprintf(out, Angle_text_size, "%.15s", name != nullptr ? name : "");
    out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

char* month_text(int month, char* out)
{
    month_label(month, out);
    // Month 5 gets no full stop, and neither does an empty name. The label has at most 15
    // characters, so the appended stop fits.
    if (month_in_year(month) != 5 && out[0] != '\0')
        std::strcat(out, ".");
    return out;
}

char* deg_to_ddmm(double degrees, char* out, char separator, char* out_degrees, char* out_minutes,
                  std::int32_t* whole_degrees, std::int32_t* minutes, std::int32_t flags)
{
    const bool in_circle = (flags & 0x0001) != 0;
    if (in_circle)
        adjust_angle(&degrees);
    Rounded_angle a = rounded_sixtieths(degrees);
    // Needed although the angle was already reduced, because rounding can reach the full circle
    // again: 359.995 becomes 360 and 0, shown as 0.
    if (in_circle)
        a.units %= 360;
    const char* sign = a.negative ? "-" : "";
    if (out != nullptr) {
        // Only the unsigned form pads the degrees to two digits: with ':' as separator, 5.5 reads
        // 05:30' and -5.5 reads -5:30'.
        if (a.negative)
            std::snprintf(out, Angle_text_size, "-%ld%c%02ld'", a.units, separator, a.sixtieths);
        else
            std::snprintf(out, Angle_text_size, "%02ld%c%02ld'", a.units, separator, a.sixtieths);
    }
    if (out_degrees != nullptr)
        std::snprintf(out_degrees, Angle_text_size, "%s%ld", sign, a.units);
    if (out_minutes != nullptr)
        std::snprintf(out_minutes, Angle_text_size, "%c%02ld", separator, a.sixtieths);
    if (whole_degrees != nullptr)
        *whole_degrees = std::int32_t(a.negative ? -a.units : a.units);
    if (minutes != nullptr)
        *minutes = std::int32_t(a.sixtieths);
    return out;
}

char* deg_to_hm(double degrees, char* out, char* out_hours, char* out_minutes, std::int32_t* hours,
                std::int32_t* minutes)
{
    // One hour is 15 degrees: 359.9 gives 1439.6 minutes, rounded to 1440, or 24 hours, which the
    // next line turns into 0.
    Rounded_angle a = rounded_sixtieths(degrees / 15);
    a.units %= 24;
    // The sign is checked again after the wrap, so that -360 degrees reads 0h 00m without a minus.
    a.negative = a.negative && (a.units != 0 || a.sixtieths != 0);
    const char* sign = a.negative ? "-" : "";
    if (out != nullptr)
        std::snprintf(out, Angle_text_size, "%s%ldh %02ldm", sign, a.units, a.sixtieths);
    if (out_hours != nullptr)
        std::snprintf(out_hours, Angle_text_size, "%s%ld", sign, a.units);
    if (out_minutes != nullptr)
        std::snprintf(out_minutes, Angle_text_size, "%02ld", a.sixtieths);
    if (hours != nullptr)
        *hours = std::int32_t(a.units);
    if (minutes != nullptr)
        *minutes = std::int32_t(a.sixtieths);
    return out;
}

double convert_deg_str(char* text)
{
    const Typed_pair pair = read_pair(text, '\0');
    if (pair.second < 0 || pair.second > 59)
        return -1.0;
    const double degrees = pair.first + pair.second / 60.0;
    return pair.negative ? -degrees : degrees;
}

// One minute of time is a quarter of a degree: "5:30" gives 75 + 7.5 = 82.5. A valid result is
// never negative, so -1.0 is unambiguous here. Testing the sign flag also rejects "-0:30", whose
// hours are 0.
double convert_hhmm_str(char* text)
{
    const Typed_pair pair = read_pair(text, '\0');
    if (pair.negative || pair.first > 23 || pair.second < 0 || pair.second > 59)
        return -1.0;
    return pair.first * 15.0 + pair.second * 0.25;
}

// Three characters must match from the very start of the text, so "march" finds 3, while "ma" or a
// leading blank finds nothing. The text must be writable.
std::int32_t get_month_number(char* text)
{
    convert_to_lowercase(text);
    for (int i = 0; i < Month_count; ++i) {
        if (Months[i].name != nullptr && std::strncmp(text, Months[i].name, 3) == 0)
            return i + 1;
    }
    return -1;
}

void convert_to_lowercase(char* text)
{
    // The cast matters for characters above 127: tolower is undefined for negative values, which a
    // signed char would pass.
    for (; *text != '\0'; ++text)
        *text = char(std::tolower(static_cast<unsigned char>(*text)));
}

void convert_to_uppercase(char* text)
{
    for (; *text != '\0'; ++text)
        *text = char(std::toupper(static_cast<unsigned char>(*text)));
}

// The result points into text itself, or is null when the character is absent; searching for 0
// finds the terminator.
char* lstrchr(char* text, int character)
{
    return std::strchr(text, character);
}

char* lstrrchr(char* text, int character)
{
    return std::strrchr(text, character);
}
