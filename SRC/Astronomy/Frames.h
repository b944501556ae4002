// Coordinate frames: ecliptic, equatorial, horizon and hour angle, and the integer and floating
// rectangular forms of a direction.  All angles are radians; azimuth runs from north through
// east.  The obliquity of the ecliptic is fixed (about 23.4418 degrees).  Used by the whole engine.
#pragma once

#include <cstdint>

struct Date_str;
struct State_str;

inline constexpr double Sin_obliquity = 0.397818035;
inline constexpr double Cos_obliquity = 0.91746406;
// Radius of the integer star sphere.
inline constexpr std::int32_t Sphere_radius = 23936;

// Right ascension (0..2pi) and declination of an ecliptic direction (lambda, beta), radians.
void ecl_to_equ(double lambda, double beta, double* ra, double* dec);
// The same for an ecliptic of obliquity with this sine and cosine.
void ecl_to_equ_tilted(double lambda, double beta, double sin_obliquity, double cos_obliquity, double* ra, double* dec);
// Coarse right ascension and declination (radians) of ecliptic longitude lambda (radians) on
// the ecliptic, for drawing the ecliptic line; ra may come out negative.
void convert_lambda_to_ra_dec(double lambda, double* ra, double* dec);
// Hour angle (radians 0..2pi) of a right ascension (radians) at the date's local sidereal time.
double ra_to_ha(Date_str* date, double ra);
// Altitude and azimuth (radians) of ra, dec (radians) for the state's place (from its turbo
// cache) and sidereal time (gmt_date.lst); latitude is not read.
void ceq_to_hor(State_str* state, double latitude, double ra, double dec, double* alt, double* az);
// The inverse: ra (0..2pi) and dec of alt, az (radians); latitude is not read.
void hor_to_ceq(State_str* state, double latitude, double alt, double az, double* ra, double* dec);
// Integer rectangular form of direction (lambda, beta) in radians at radius r (sphere units or
// 20-mile units), each component truncated.
void sphere_to_rect(double lambda, double beta, std::int32_t r, std::int32_t* x, std::int32_t* y, std::int32_t* z);
// The same, for heliocentric positions.
void convert_hcoords_to_rect(double lambda, double beta, std::int32_t r, std::int32_t* x, std::int32_t* y,
                             std::int32_t* z);
// Right ascension (0..2pi) and declination (radians) of a vector of the star sphere.
void rect_to_sphere(std::int32_t x, std::int32_t y, std::int32_t z, double* ra, double* dec);
// Length, longitude (-pi..pi) and latitude (radians) of a floating vector.
void rect_to_sphere2(double x, double y, double z, double* r, double* lambda, double* beta);
