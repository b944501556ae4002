// The Moon's phase through time (see MoonPhases.h).  No globals.
#include "ToolWindows/MoonPhases.h"

#include "Astronomy/Dates.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/STATE.h"

#include <cmath>

namespace {

// The span is walked in quarter-day steps, and a step in which the phase crosses the wanted value
// is halved until the crossing is known to half a minute.
constexpr double kSampleDays = 0.25;
constexpr double kMinuteDays = 1.0 / 1440;

// How far the phase lies past `phase`, in -0.5 .. 0.5 of a lunation.
double past(State_str* scratch, double jd, double phase)
{
    return std::remainder(moon_phase_at(scratch, jd) - phase, 1.0);
}

}  // namespace

double moon_phase_at(State_str* scratch, double jd)
{
    jd_to_calender(jd, &scratch->gmt_date);
    complete_date_info(scratch, &scratch->gmt_date);
    return moon_elongation(scratch) / (2 * M_PI);
}

std::vector<double> moon_phase_instants(State_str* scratch, double from, double to, double phase)
{
    std::vector<double> instants;
    double before = past(scratch, from, phase);
    for (double jd = from; jd < to; jd += kSampleDays) {
        const double after = past(scratch, jd + kSampleDays, phase);
        // The remainder also flips from near 0.5 to near -0.5 half a lunation away; asking for
        // negative first and then non-negative ignores that jump.
        if (before < 0 && after >= 0) {
            double lo = jd, hi = jd + kSampleDays;
            while (hi - lo > kMinuteDays / 2) {
                const double mid = (lo + hi) / 2;
                (past(scratch, mid, phase) < 0 ? lo : hi) = mid;
            }
            // The last step can reach past `to`, so a crossing found there is dropped to keep the
            // span half-open.
            if (hi >= from && hi < to)
                instants.push_back(hi);
        }
        before = after;
    }
    return instants;
}
