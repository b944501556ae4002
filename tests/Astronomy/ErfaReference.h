// Reference places from ERFA for the engine's tests: the Sun, the Moon and the planets seen from
// the Earth's centre or from a place on it, on the true equator and equinox of date, and the
// altitude of such a place.  The places take Julian dates in TT (the engine's theories run in
// dynamical time: a test passes UT + Delta T, tt_of), the Earth's rotation dates in UT1 (taken
// as UT).
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace erfa_ref {

// The engine's day number 0 (1980 January 0.0) as a Julian date.
inline constexpr double Day_number_jd = 2444238.5;

// TT of a UT Julian date with Delta T in seconds.
inline double tt_of(double ut_jd, double delta_t_seconds)
{
    return ut_jd + delta_t_seconds / ERFA_DAYSEC;
}

struct Place {
    double ra = 0, dec = 0;  // radians
    double dist_au = 0;
};

inline Place place_of(const double v[3])
{
    Place p;
    double ra = 0, dec = 0;
    double vv[3] = {v[0], v[1], v[2]};
    eraC2s(vv, &ra, &dec);
    p.ra = eraAnp(ra);
    p.dec = dec;
    p.dist_au = eraPm(vv);
    return p;
}

// A vector of the J2000 mean equator turned to the true equator and equinox of date.
inline void to_true_of_date(double jd, double v[3])
{
    double rnpb[3][3];
    eraPnm80(jd, 0, rnpb);
    eraRxp(rnpb, v, v);
}

// The Earth's heliocentric and barycentric position and velocity (AU, AU/day, J2000 equator).
inline void earth(double jd, double pvh[2][3], double pvb[2][3])
{
    eraEpv00(jd, 0, pvh, pvb);
}

// A geometric geocentric direction corrected for the annual aberration.
inline void aberrate(double jd, double v[3])
{
    double pvh[2][3], pvb[2][3];
    earth(jd, pvh, pvb);
    double dist = 0, u[3];
    eraPn(v, &dist, u);
    double velocity[3];
    for (int k = 0; k < 3; ++k)
        velocity[k] = pvb[1][k] * ERFA_AULT / ERFA_DAYSEC;
    const double speed = eraPm(velocity);
    double apparent[3];
    eraAb(u, velocity, eraPm(pvh[0]), std::sqrt(1 - speed * speed), apparent);
    for (int k = 0; k < 3; ++k)
        v[k] = apparent[k] * dist;
}

// The Sun's apparent geocentric place.
inline Place sun(double jd)
{
    double pvh[2][3], pvb[2][3];
    earth(jd, pvh, pvb);
    double v[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    aberrate(jd, v);
    to_true_of_date(jd, v);
    return place_of(v);
}

// A planet's (1 Mercury .. 8 Neptune) apparent geocentric place, light time included.
inline Place planet(double jd, int np)
{
    double pvh[2][3], pvb[2][3];
    earth(jd, pvh, pvb);
    double v[3] = {0, 0, 0};
    double light_days = 0;
    for (int pass = 0; pass < 3; ++pass) {
        double pv[2][3];
        eraPlan94(jd - light_days, 0, np, pv);
        for (int k = 0; k < 3; ++k)
            v[k] = pv[0][k] - pvh[0][k];
        light_days = eraPm(v) * ERFA_AULT / ERFA_DAYSEC;
    }
    aberrate(jd, v);
    to_true_of_date(jd, v);
    return place_of(v);
}

// The Moon's geocentric vector (AU) on the true equator of date.
inline void moon_vector(double jd, double v[3])
{
    double pv[2][3];
    eraMoon98(jd, 0, pv);
    for (int k = 0; k < 3; ++k)
        v[k] = pv[0][k];
    to_true_of_date(jd, v);
}

// Ecliptic longitude and latitude of date (radians) of a vector on the true equator of date.
inline void ecliptic_of_date(double jd, const double v[3], double* lon, double* lat)
{
    double dpsi = 0, deps = 0;
    eraNut80(jd, 0, &dpsi, &deps);
    double r[3][3];
    eraIr(r);
    eraRx(eraObl80(jd, 0) + deps, r);
    double e[3], vv[3] = {v[0], v[1], v[2]};
    eraRxp(r, vv, e);
    eraC2s(e, lon, lat);
    *lon = eraAnp(*lon);
}

// The observer's geocentric vector (AU) on the true equator of date: geodetic latitude and east
// longitude in radians, height in metres.
inline void observer(double jd, double lat, double east_lon, double height_m, double v[3])
{
    double xyz[3];
    eraGd2gc(1, east_lon, lat, height_m, xyz);
    const double r_xy = std::hypot(xyz[0], xyz[1]);
    const double angle = eraGst94(jd, 0) + east_lon;
    v[0] = r_xy * std::cos(angle) / ERFA_DAU;
    v[1] = r_xy * std::sin(angle) / ERFA_DAU;
    v[2] = xyz[2] / ERFA_DAU;
}

// The Moon's topocentric place at TT `jd` for an observer (as in observer()) turned with the
// Earth to UT `ut_jd`.
inline Place topocentric_moon(double jd, double lat, double east_lon, double height_m, double ut_jd)
{
    double m[3], o[3];
    moon_vector(jd, m);
    observer(ut_jd, lat, east_lon, height_m, o);
    for (int k = 0; k < 3; ++k)
        m[k] -= o[k];
    return place_of(m);
}

// The same with TT and UT taken alike.
inline Place topocentric_moon(double jd, double lat, double east_lon, double height_m)
{
    return topocentric_moon(jd, lat, east_lon, height_m, jd);
}

// Altitude (radians) of a place of date at a geodetic latitude and east longitude (radians).
inline double altitude(double jd, double lat, double east_lon, const Place& p)
{
    const double h = eraGst94(jd, 0) + east_lon - p.ra;
    return std::asin(std::sin(lat) * std::sin(p.dec) + std::cos(lat) * std::cos(p.dec) * std::cos(h));
}

// Angle (radians) between two places.
inline double separation(const Place& a, double ra, double dec)
{
    return eraSeps(a.ra, a.dec, ra, dec);
}

}  // namespace erfa_ref
