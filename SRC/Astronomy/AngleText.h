// Angle, date and time text: degrees and arc minutes, hours and minutes of right ascension,
// dates with era, 24- and 12-hour clock times, and parsing of typed angles and times.  Dates
// are held in universal time and shown in the observer's local time unless mode 2 asks for UT.
// Reads Mess (clock markers 0 and 1, era names 105 and 106), Months and State->time_zone.
#pragma once

#include <cstdint>

struct Date_str;

// Modes of the date and time texts.
inline constexpr std::int32_t Mode_ut_24 = 2;      // universal time, 24-hour clock
inline constexpr std::int32_t Mode_local_24 = 24;  // local time, 24-hour clock
inline constexpr std::int32_t Mode_local_12 = 12;  // local time, 12-hour clock
inline constexpr std::int32_t Mode_hours_24 = 1;   // decimal_time_to_hhmm: hours unchanged

// Output buffers of the text routines must hold this many bytes; texts are cut to fit.
inline constexpr int Angle_text_size = 64;

// "Month. dd, yyyy era" of a universal-time date, in local time unless mode is 2; returns out.
char* get_date_str(Date_str* date, char* out, std::int32_t mode);
// The clock time of a universal-time date (options 0x0001 morning/afternoon marker, 0x0002
// seconds), in local time unless mode is 2; other modes leave out untouched; returns out.
char* get_time_str(Date_str* date, char* out, std::int32_t mode, std::int32_t options);
// "h:mm" of decimal universal hours (local hours for modes 24 and 12 with zone in hours west)
// into out and "h:mm:ss" into out_seconds (either may be null); returns out.
char* decimal_time_to_hhmm(double hours, char* out, char* out_seconds, std::int32_t mode, double zone_hours);
// "hh:mm:ss" (signed hours) of a fraction of a day.
void frac_day_to_hhmmss(char* out, double day_fraction);
// Decimal hours of "h : m" text; a minus sign applies to the whole time.
double hhmm_to_decimal_time(char* text);
// The month (1..12, any other as 1) as a date writes it: its short name with a capital and a
// full stop, May without ("Dec.", "May"); returns out.
char* month_text(int month, char* out);
// The month's short name with a capital, as a label ("Dec"); returns out.
char* month_label(int month, char* out);
// Degrees and arc minutes of an angle in degrees, rounded to the nearest minute with the carry
// into the degrees (flags 0x0001: first reduce into 0..360, 360 degrees then reading 0): full
// text "dd<sep>mm'", degrees text, minutes text "<sep>mm" and the numbers, each output may be
// null; returns out.  The texts carry the sign of a negative angle, also under one degree
// ("-0"); the whole degrees cannot, so a caller that shows the angle uses a text.
char* deg_to_ddmm(double degrees, char* out, char separator, char* out_degrees, char* out_minutes,
                  std::int32_t* whole_degrees, std::int32_t* minutes, std::int32_t flags);
// Hours and minutes of right ascension of an angle in degrees, rounded to the nearest minute of
// time with the carry into the hours, 24 hours reading 0: "hh mm" text (signed), hours text
// (signed), minutes text and the numbers (hours unsigned); each output may be null; returns out.
char* deg_to_hm(double degrees, char* out, char* out_hours, char* out_minutes, std::int32_t* hours,
                std::int32_t* minutes);
// Degrees of "d<sep>m" text, the sign applying to the whole angle; -1.0 for minutes outside 0..59.
double convert_deg_str(char* text);
// Degrees of "h<sep>m<sep>" hours-and-minutes text (h x 15 + m x 0.25); -1.0 for hours outside
// 0..23 (a negative time included) or minutes outside 0..59.
double convert_hhmm_str(char* text);
// Month 1..12 named by the first three letters of text (lowered in place); -1 when none matches.
std::int32_t get_month_number(char* text);
void convert_to_lowercase(char* text);
void convert_to_uppercase(char* text);
// The first or last occurrence of a character, as strchr and strrchr.
char* lstrchr(char* text, int character);
char* lstrrchr(char* text, int character);
