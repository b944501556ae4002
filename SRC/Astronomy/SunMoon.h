// Sun and Moon theories: the Sun's apparent place from a low-precision solar theory of the
// epoch 1900, the Moon's topocentric place, distance, phase and heliocentric position from a
// truncated series of the same epoch.  Owns Msun_global.  Used by the solar-system update, the
// planets (the Sun's longitude and distance), rise and set and the Sun and Moon drawing.
#pragma once

#include <cstdint>

struct Date_str;
struct State_str;

// The Sun's mean anomaly (degrees, after the Moon theory's additive terms) of the last Moon place.
extern double Msun_global;

// The place (radians, ra in 0..2pi) seen from the observer of a body at the geocentric ra, dec
// (radians) whose horizontal parallax is parallax_deg (degrees), at the date's sidereal time,
// through the parallax factors of the state's trigonometry cache.
void topocentric_place(const State_str* state, Date_str* date, double ra, double dec, double parallax_deg,
                       double* ra_out, double* dec_out);
// The Moon's horizontal parallax (degrees) at its distance moon_dist; 0 while that is unknown.
double moon_parallax_deg(const State_str* state);

// The theories' time argument: Julian centuries from 1900 January 0.5 of the date's day number in
// dynamical time.
double centuries_since_1900(const Date_str* date);
// The eccentricity of the Earth's orbit at T centuries from 1900.
double earth_eccentricity(double t);
// The Sun's mean longitude and mean anomaly (degrees, 0..360) of the solar theory at T centuries
// from 1900.
void sun_mean_elements(double t, double* mean_long_deg, double* mean_anom_deg);
// The Sun's geometric longitude of date (radians): sun_aux's apparent longitude without the
// aberration and the nutation.
double geometric_sun_longitude(const State_str* state);
// The equatorial place (radians) of a geometric ecliptic direction of date at T centuries from
// 1900: the longitude with the nutation, turned by the true obliquity of the Sun theory.
void ecliptic_of_date_to_equ(double t, double lambda, double beta, double* ra, double* dec);

// The Sun's apparent right ascension and declination (radians) and, when size is not null, its
// angular diameter (radians) for the state's gmt_date; writes sun_aux (apparent longitude in
// radians, distance in AU) and the Earth's ecc.  In mode 1, the off-Earth view, the Sun's
// direction from the viewpoint goes into sun_ra and sun_dec too, and its size is the one it has
// at vp_r.
void calc_sun_pos(State_str* state, double* ra, double* dec, double* size, std::int32_t mode);
// The Moon's topocentric right ascension and declination (radians) and its phase (fraction of
// the lunation, 0 new, 0.5 full) at the completed date; writes moon_dist (AU), moon_helio_lon,
// moon_helio_lat (radians), moon_helio_dist (AU), moon_xyz_l (20-mile units) and Msun_global.
void calc_moon_pos_jm(State_str* state, Date_str* date, double* ra, double* dec, double* phase);
// The Moon's apparent geocentric elongation in longitude from the Sun (radians, 0..2pi: 0 new
// moon, pi full moon) at the state's completed gmt_date and, when `latitude` is given, the
// Moon's geocentric ecliptic latitude (radians); writes sun_aux as calc_sun_pos does.
double moon_elongation(State_str* state, double* latitude = nullptr);
