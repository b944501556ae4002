// Dates and time scales: the Date_str record, calendar arithmetic (Julian date both ways,
// normalising, stepping by units), local and universal time, sidereal time, and the routines
// that set the state's current instant.  Universal time is the master scale: every change of
// the date works on State->gmt_date and then rebuilds local_date.  Used by the whole engine.
#pragma once

#include <array>
#include <cstdint>

struct State_str;

// A calendar date and time with the time scales derived from it (62 bytes in the state file).
// The derived fields always describe the instant in universal time; a local copy made by
// gmt_to_loc_date changes only the calendar fields.
struct Date_str {
    std::int16_t year = 0;                   // historical numbering: no year 0, -1 is 1 BC
    std::int16_t month = 0;                  // 1..12
    std::int16_t day = 0;                    // 1..31
    std::int16_t hour = 0;                   // 0..23
    std::int16_t minute = 0;                 // 0..59
    double seconds = 0;                      // 0 to below 60
    double ut_hours = 0;                     // derived: universal time of day, hours 0..24
    double day_number = 0;                   // derived: days since 1980 January 0.0 UT (JD 2444238.5)
    std::int32_t jd100 = 0;                  // derived: Julian date x 100, truncated
    std::array<std::uint8_t, 8> reserved{};  // unused; copies carry it unchanged
    double gst = 0;                          // derived: Greenwich sidereal time, radians 0..2pi
    double lst = 0;                          // derived: local sidereal time, radians 0..2pi
};

// A direction on the integer star sphere of radius 23936, or a heliocentric ecliptic position
// in 20-mile units (4,647,781.5 to the AU) whose y axis points toward decreasing longitude.
struct Long_point_str {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// Julian date x 100 of the date's calendar fields and ut_hours (Julian calendar before
// 1582 October 15.0, Gregorian from then on).  Does not write the record.
std::int32_t calc_jd(Date_str* date);
// Clears the record and fills year, month, day, hour, minute and jd100 from a Julian date (days).
void jd_to_calender(double jd, Date_str* date);
// 1 for a Gregorian leap year, else 0.
std::int32_t leap_year_check(std::int32_t year);
// Brings seconds .. year back into range after arithmetic (one step per field); returns the
// leap-year test of the final year.
std::int32_t correct_date(Date_str* date);
// Adds whole seconds (signed) to the calendar fields, then correct_date.
void add_secs(Date_str* date, std::int32_t seconds);
// Moves the date by whole days through jd100 (time of day falls to a multiple of 14.4 minutes).
void add_to_date(Date_str* date, std::int32_t days);
// Adds count units (0 s, 1 min, 2 h, 3 days, 4 weeks, 5 months, 6 years) to the calendar fields.
void add_to_time_fast(Date_str* date, std::int32_t count, std::int32_t unit);
// add_to_time_fast, then complete_date_info with the global State.
void add_to_time(Date_str* date, std::int32_t count, std::int32_t unit);
// Time of day in decimal hours 0..24 from hour, minute and seconds.
double calc_gmt(Date_str* date);
// Days since 1980 January 0.0 UT, with the fraction of the day.
double calc_day_number(Date_str* date);
// Days since January 0.0 of the date's year, with the fraction of the day.
double days_from_start_of_year(Date_str* date);
// Delta T = TT - UT in seconds at a decimal year (Espenak and Meeus, 2006: polynomials fitted to
// the observed values from -500 to 2005 and extrapolated beyond, with -20 + 32 u^2, u in
// centuries from 1820, outside -500..2150).
double delta_t_seconds(double year);
// The date's day number (days since 1980 January 0.0) in dynamical time, TT = UT + Delta T: the
// time argument of the Sun, Moon and planet theories.  Sidereal time stays in universal time.
double dynamical_day_number(const Date_str* date);
// Sidereal constant B of the year, hours.
double get_const_b(std::int16_t year);
// Greenwich sidereal time (radians) at ut_hours (hours) on the date's day.
double gmt_to_gst(double ut_hours, Date_str* date);
// Universal time (hours) at which the Greenwich sidereal time gst_rad occurs on the date's day.
double gst_to_gmt(double gst_rad, Date_str* date);
// Local sidereal time (radians) at the date's ut_hours for a longitude (radians, west positive).
double gmt_to_lst(Date_str* date, double longitude_rad);
// Universal time (hours) of a local sidereal time (radians) at a longitude (radians, west +).
double lst_to_gmt(double lst_rad, Date_str* date, double longitude_rad);
// Sets the date's ut_hours, hour and minute from ut_hours, then returns gmt_to_lst (radians).
double moon_rise_set_lst(Date_str* date, double ut_hours, double longitude_rad);
// out = local + zone_hours (hours west) in whole seconds.
void loc_to_gmt(const Date_str* local, Date_str* out, double zone_hours);
// out = the universal date shifted to the zone (hours west); derived fields stay universal.
void gmt_to_loc_date(const Date_str* universal, Date_str* out, double zone_hours);
// Local time of day (hours 0..24) of a universal time of day for a zone (hours west).
double gmt_to_loc_time(double ut_hours, double zone_hours);
// Transit time (hours 0..24) between a rise and a set time (hours).
double find_transit(double rise_hours, double set_hours);
// Fills the date's derived fields and rebuilds state->local_date from state->gmt_date.
void complete_date_info(State_str* state, Date_str* date);
// Sets the state's current instant from local calendar values (day may carry a fraction).
void set_date(State_str* state, std::int32_t year, std::int32_t month, double day, std::int32_t hour,
              std::int32_t minute);
// Sets the state's current instant from the computer's clock, read as the observer's local time.
void get_system_date(State_str* state);
// Sets year, month, day and hour; clears minute and seconds only.
void init_date_str(Date_str* date, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour);
// 1 when the day exists in the month (February 29 when year % 4 == 0), else 0; the ten days
// dropped by the calendar reform (1582 October 5..14) are not valid.
std::int32_t is_valid_day(std::int32_t year, std::int32_t month, std::int32_t day);
// Day of the year counted from 0 (month_index 0..11); -1 for a day above 365 or a bad index.
std::int32_t day_of_year(std::int32_t day, std::int32_t month_index, std::int32_t year);
// 0 Sunday .. 6 Saturday.
std::int32_t day_of_week(Date_str* date);
// 1 when the date's jd100 differs from that of the previous call, else 0.
std::int32_t date_changed(Date_str* date);
// The system clock in whole seconds.
long my_clock();
