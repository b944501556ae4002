// Instants found with the program's engine (see Instants.h).
#include "Instants.h"

#include <cmath>

// Turns a Julian date into a completed calendar date with seconds, and narrows an interval of time
// until it closes on a function's least value.
Date_str date_to_the_second(State_str* state, double jd)
{
    Date_str date{};
    jd_to_calender(jd, &date);
    // Julian days begin at noon, so half a day is added first: a fraction of 0.25 becomes 0.75, or
    // 1080 minutes after midnight.
    const double minutes = std::fmod(jd + 0.5, 1.0) * 1440;
    date.seconds = (minutes - std::floor(minutes)) * 60;
    complete_date_info(state, &date);
    return date;
}

double least_of(double lo, double hi, double tolerance, const std::function<double(double)>& f)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    double fa = f(a), fb = f(b);
    while (hi - lo > tolerance) {
        // The minimum lies below b; the old a falls exactly on the new b, so one call of f serves
        // each round.
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - ratio * (hi - lo);
            fa = f(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + ratio * (hi - lo);
            fb = f(b);
        }
    }
    return (lo + hi) / 2;
}
