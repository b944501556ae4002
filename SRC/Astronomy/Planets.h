// Planet elements and geocentric positions: the planets' orbital elements for a date from the
// cubic polynomials Oet, and a body's geocentric right ascension and declination by two methods
// (from the Earth's heliocentric position, or from the Sun's geocentric longitude and distance),
// with distance, light time, phase and apparent diameter; the apparent places include the light
// time, the annual aberration and the nutation.  Keeps Pluto's elements as loaded.  Used by the solar-system update, state loading and the ephemeris windows.
#pragma once

#include <cstdint>

struct Date_str;
struct Orbit_str;
struct State_str;

// Sets the elements of planets 101, 102 and 104..108 of list 5 for the date (in dynamical time):
// the mean longitude, the mean anomaly and the slow elements (axis, ecc, incl, sin_incl, arg_peri,
// node, peri_long, mean_anom_epoch and the equation-of-centre coefficients), every time; the
// Earth's ecc, equation of centre, peri_long and mean_anom from the solar theory; and Pluto's incl, sin_incl, node and peri_long, its elements as loaded (ecliptic and
// equinox of 1980) turned to those of the date.
void calc_orb_elements(Date_str* date);
// The body's geocentric ra and dec (radians) from its and the Earth's heliocentric positions; in
// mode 1, the off-Earth view, its direction from the viewpoint.
void calc_object_ceq_pds(State_str* state, Orbit_str* orbit, std::int32_t mode);
// The body's geocentric ra, dec (radians) and distance (AU) from the Sun's longitude and distance
// in sun_aux; unless the low-precision flag (math_flags 0x0008) is set also light_time (hours),
// phase (illuminated fraction) and diameter (size_1au / distance: arcseconds, as size_1au).  In
// mode 1, the off-Earth view, only ra and dec: the body's direction from the viewpoint.
void calc_object_ceq_jm(State_str* state, Orbit_str* orbit, std::int32_t mode);
