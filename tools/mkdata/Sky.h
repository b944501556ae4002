// The astronomy of the data builder: the catalogues' equinox, IAU 1976 precession from J2000,
// star-sphere vectors, the magnitude code of the star glyphs, calendar dates, decimal years and
// the reduction of orbital elements to another equinox.  Angles in radians unless named _deg.
#pragma once

#include <array>
#include <cstdint>

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kJdJ2000 = 2451545.0;
// Every catalogue list of the program starts at this equinox (Julian date 2451910.0).
constexpr double kJdCatalogue = 2451910.0;
constexpr int kSphereRadius = 23936;

using Mat3 = std::array<std::array<double, 3>, 3>;
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 apply(const Mat3& m, const Vec3& v);
Vec3 unit_vector(double ra, double dec);
void vector_to_angles(const Vec3& v, double* ra, double* dec);  // ra in 0..2π

// IAU 1976 precession matrix from the mean equator and equinox of J2000 to those of `jd`.
Mat3 precession_from_j2000(double jd);

// A J2000 place (degrees) precessed to the catalogue equinox, with its proper motion (mas/yr,
// the right-ascension motion multiplied by cos dec, as catalogues give it) carried to the
// catalogue epoch as well.  Results in radians.
void catalogue_place(double ra_deg, double dec_deg, double pm_ra_cosdec_mas, double pm_dec_mas, double* ra,
                     double* dec);

// The 16-bit star-sphere vector (radius 23936) of a direction, each component rounded.
struct SphereVector {
    int16_t x = 0, y = 0, z = 0;
};
SphereVector sphere_vector(double ra, double dec);

// Magnitude code of the star glyphs, 32 + 2 × magnitude rounded to the half magnitude, 28..63,
// for a magnitude in tenths (the rounding of the program's own table).
int magnitude_code(int magnitude_tenths);

// Calendar dates (Gregorian from 1582 October 15, Julian before) and Julian dates.
double julian_date(int year, int month, double day);
void calendar_date(double jd, int* year, int* month, double* day);
// The program's year with fraction: year + days since January 0.0 of that year / 365.
double decimal_year(double jd);

// Orbital elements referred to the ecliptic and equinox of J2000, reduced to the ecliptic and
// equinox of `jd` (inclination, node, argument of perihelion, all in degrees).
struct OrbitAngles {
    double incl_deg = 0, node_deg = 0, arg_peri_deg = 0;
};
OrbitAngles precess_orbit_angles(const OrbitAngles& j2000, double jd);

// Mean obliquity of the ecliptic (IAU 1976) at `jd`, radians.
double mean_obliquity(double jd);
