// Planet elements and geocentric positions: the planets' orbital elements for a date from the
// cubic polynomials Oet, and a body's geocentric right ascension and declination by two methods
// (from the Earth's heliocentric position, or from the Sun's geocentric longitude and distance),
// with distance, light time, phase and apparent diameter.  Keeps the time of the last slow-element
// update.  Used by the solar-system update, state loading and the ephemeris windows.
#pragma once

#include <cstdint>

struct Date_str;
struct Orbit_str;
struct State_str;

// Sets the elements of planets 101, 102 and 104..108 of list 5 for the universal-time date: the
// mean longitude and mean anomaly always, the slow elements (axis, ecc, incl, arg_peri, node,
// peri_long, mean_anom_epoch and the equation-of-centre coefficients) on the first call and when
// the date has moved by more than a year since; and the Earth's ecc.
void calc_orb_elements(Date_str* date);
// Forgets when the slow elements were last set, so that the next calc_orb_elements sets them
// for every planet: for planet records or element tables loaded anew.
void forget_slow_elements();
// The body's geocentric ra and dec (radians) from its and the Earth's heliocentric positions.
// Mode 1 is the off-Earth view.
void calc_object_ceq_pds(State_str* state, Orbit_str* orbit, std::int32_t mode);
// The body's geocentric ra, dec (radians) and distance (AU) from the Sun's longitude and distance
// in sun_aux; unless the low-precision flag (math_flags 0x0008) is set also light_time (hours),
// phase (illuminated fraction) and diameter (size_1au / distance: arcseconds, as size_1au).
// Mode 1 is the off-Earth view.
void calc_object_ceq_jm(State_str* state, Orbit_str* orbit, std::int32_t mode);
