// The Moon's phase through time, from the engine's Moon: the phase at an instant and the
// instants of the new moons (or any other phase) within a span, found where the engine's phase
// passes the value.  No globals.  Used by the lunar phase chart and the month calendar.
#pragma once

#include <vector>

struct State_str;

// The phase (fraction of the lunation, 0 new, 0.5 full: the Moon's elongation from the Sun) at
// the Julian date (UT), computed on `scratch`, a copy of the state whose date and Sun fields it
// overwrites.
double moon_phase_at(State_str* scratch, double jd);
// The Julian dates (UT, to the minute) within [from, to) at which the phase passes `phase`
// (0 the new moons), in order.
std::vector<double> moon_phase_instants(State_str* scratch, double from, double to, double phase);
