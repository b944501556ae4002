// A date record from calendar fields, with its time of day filled in, for the engine's tests.
#pragma once

#include "Astronomy/Dates.h"

inline Date_str make_date(int year, int month, int day, int hour = 0, int minute = 0, double seconds = 0)
{
    Date_str d;
    d.year = std::int16_t(year);
    d.month = std::int16_t(month);
    d.day = std::int16_t(day);
    d.hour = std::int16_t(hour);
    d.minute = std::int16_t(minute);
    d.seconds = seconds;
    d.ut_hours = calc_gmt(&d);
    return d;
}
