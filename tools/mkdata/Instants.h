// Instants found with the program's engine: the completed date of a Julian date to the second,
// and the least of a function of time by golden section.  Used by the calendar files and the
// planets' events.
#pragma once

#include "Astronomy/Dates.h"

#include <functional>

struct State_str;

// The date (UT) of a Julian date with its seconds, completed for the state.
Date_str date_to_the_second(State_str* state, double jd);

// The instant within [lo, hi] (Julian dates) where f, with one minimum there, is least; to
// `tolerance` days.
double least_of(double lo, double hi, double tolerance, const std::function<double(double)>& f);
