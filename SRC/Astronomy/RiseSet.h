// Rise and set: the rising and setting times and azimuths of a fixed right ascension and
// declination with the fixed 34' horizon allowance, the Sun's and the Moon's upper-limb times
// for the state's local day, and the listed bodies' times.  Times are decimal hours of universal time (0..24); a rise
// of +1000 means the body never sets that day, -1000 that it never rises.  No globals.  Used by
// the rise-and-set and sky-tonight windows.
#pragma once

#include <cstdint>

struct State_str;

inline constexpr double Never_sets = 1000;
inline constexpr double Never_rises = -1000;

// Rise and set (hours UT) and their azimuths (radians from north through east) of ra, dec
// (radians) for the state's place and gmt_date; returns the rise.  Circumpolar: rise +-1000 and
// the other three 0.
double calc_rise_set(State_str* state, double ra, double dec, double* rise, double* set, double* rise_az,
                     double* set_az);
// The Sun's and the Moon's rise and set (hours UT): the first instants of the state's local
// calendar day at which the upper limb (refraction included; the Moon seen from the observer)
// comes up or goes down.  A day without a rise gives a rise of -1000, a day without a set a set
// of +1000; when there is neither, both are +1000 (up all day) or -1000 (down all day).  The
// state is not changed.
void calc_sun_rise_set(State_str* state, double* rise, double* set);
void calc_moon_rise_set(State_str* state, double* rise, double* set);
// rise and set of every body of list `list` at its current place.
void calc_planet_rise_set(State_str* state, std::int32_t list);
