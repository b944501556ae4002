// The Sun and Moon theories against ERFA: the Sun's apparent place and distance over 1880-2130,
// the Moon's geocentric and topocentric places, distance and phase, and the Moon's heliocentric
// place in ecliptic axes.
#include "Astronomy/SunMoon.h"

#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "ErfaReference.h"
#include "SkyState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Arcmin = ERFA_DD2R / 60;

// An equatorial direction of the engine's fixed frame back on the ecliptic.
// Ecliptic longitude and latitude of a place on the true equator of date (ERFA's true obliquity).
void engine_ecliptic(double jd, double ra, double dec, double* lon, double* lat)
{
    double dpsi = 0, deps = 0;
    eraNut80(jd, 0, &dpsi, &deps);
    const double obliquity = eraObl80(jd, 0) + deps;
    const double c = std::cos(obliquity), s = std::sin(obliquity);
    *lon = eraAnp(std::atan2(std::sin(ra) * c + std::tan(dec) * s, std::cos(ra)));
    *lat = std::asin(std::sin(dec) * c - std::cos(dec) * s * std::sin(ra));
}

// The state's instant in TT, with the engine's Delta T (checked against the published values).
double tt(const SkyState& s)
{
    return erfa_ref::tt_of(s.jd(), delta_t_seconds(2000 + (s.jd() - 2451545.0) / 365.25));
}

// A planet list (slot 5) holding only the Earth, at a heliocentric place of the test's choice.
class EarthOnly {
public:
    EarthOnly(double l, double b, double r)
    {
        earth_.id = Earth_id;
        earth_.kind = Planet_orbit;
        earth_.prev = &head_;
        head_.next = &earth_;
        earth_.helio_l = l;
        earth_.helio_b = b;
        earth_.helio_r = r;
        Vt_lists[kPlanetsSlot] = &head_;
    }
    ~EarthOnly() { Vt_lists[kPlanetsSlot] = nullptr; }
    Orbit_str& earth() { return earth_; }

private:
    dNode head_{};
    Orbit_str earth_{};
};

struct Moon_result {
    double ra, dec, phase;
};

Moon_result engine_moon(SkyState& s)
{
    Moon_result m{};
    calc_moon_pos_jm(s.get(), &s->gmt_date, &m.ra, &m.dec, &m.phase);
    return m;
}

// The observer at the Earth's centre: the topocentric place is the geocentric one.
void at_centre(SkyState& s)
{
    s->turbo.rho_cos_phi = 0;
    s->turbo.rho_sin_phi = 0;
}

double elongation(double jd)
{
    double m[3];
    erfa_ref::moon_vector(jd, m);
    double moon_lon = 0, moon_lat = 0, sun_lon = 0, sun_lat = 0;
    erfa_ref::ecliptic_of_date(jd, m, &moon_lon, &moon_lat);
    double sun[3];
    eraS2c(erfa_ref::sun(jd).ra, erfa_ref::sun(jd).dec, sun);
    erfa_ref::ecliptic_of_date(jd, sun, &sun_lon, &sun_lat);
    return eraAnp(moon_lon - sun_lon);
}

// The Julian date, within [from, from + 10 days), at which the Moon's elongation reaches target.
double elongation_reaches(double target, double from)
{
    auto off = [target](double jd) { return eraAnpm(elongation(jd) - target); };
    double lo = from;
    while (!(off(lo) < 0 && off(lo + 0.25) >= 0))
        lo += 0.25;
    double hi = lo + 0.25;
    for (int k = 0; k < 40; ++k) {
        const double mid = (lo + hi) / 2;
        (off(mid) < 0 ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

// Apparent place and distance within what the theory with the Earth's periodic perturbations
// reaches, in dynamical time, for the two published dates and every 41 days from 1880 to 2130
// (measured: 0.84 s of RA, 0.07' of Dec, 3.0e-5 AU, 0.2' in longitude; without the perturbations
// 2.3 s, 0.21', 7.7e-5 AU and 0.53').
TEST(Sun, ApparentPlaceAndDistanceFollowErfaFrom1880To2130)
{
    SkyState s;
    s.at(0, 0);
    auto check = [&](const char* when) {
        double ra = 0, dec = 0;
        calc_sun_pos(s.get(), &ra, &dec, nullptr, viewing::on_earth);
        const erfa_ref::Place ref = erfa_ref::sun(tt(s));
        const double d_ra_s = std::fabs(eraAnpm(ra - ref.ra)) / ERFA_DD2R * 240;
        const double d_dec = std::fabs(dec - ref.dec) / Arcmin;
        double v[3], ref_lon = 0, ref_lat = 0;
        eraS2c(ref.ra, ref.dec, v);
        erfa_ref::ecliptic_of_date(tt(s), v, &ref_lon, &ref_lat);
        const double d_lon = std::fabs(eraAnpm(s->sun_aux[0] - ref_lon)) / Arcmin;
        const double d_r = std::fabs(s->sun_aux[1] - ref.dist_au);
        EXPECT_LT(d_ra_s, 2) << when;
        EXPECT_LT(d_dec, 0.3) << when;
        EXPECT_LT(d_lon, 0.35) << when;
        EXPECT_LT(d_r, 1e-4) << when;
    };
    s.ut(1992, 10, 13);
    check("1992-10-13 0h");
    s.ut(2000, 1, 1, 12);
    check("2000-01-01 12h");
    for (int day = 0; day < 250 * 365; day += 41) {
        s.ut(1880, 1, 1);
        add_to_date(&s->gmt_date, day);
        complete_date_info(s.get(), &s->gmt_date);
        check("1880 + days");
    }
}

TEST(Sun, SizeFollowsTheEarthsDistanceAndIsFixedWhenItIsUnknown)
{
    SkyState s;
    s.at(0, 0).ut(2024, 1, 3);
    double ra = 0, dec = 0, size = 0;
    calc_sun_pos(s.get(), &ra, &dec, &size, viewing::on_earth);
    EXPECT_DOUBLE_EQ(size, 0.00930487812044719);
    {
        EarthOnly list(0, 0, 0.98329);
        calc_sun_pos(s.get(), &ra, &dec, &size, viewing::on_earth);
        EXPECT_NEAR(size / ERFA_DD2R * 60, 32.53, 0.01);  // 2024 January 3, perihelion
        EXPECT_NEAR(list.earth().ecc, 0.01670, 0.00002);
    }
    // Off the Earth, from 5.2 AU out at ecliptic longitude 0: the Sun lies on the ecliptic at
    // longitude 180 degrees, right ascension 12h, and is written into the state too.
    s->vp_r = 5.2;
    s->sun_ra = 1.0;
    s->sun_dec = 0.2;
    calc_sun_pos(s.get(), &ra, &dec, &size, viewing::off_earth);
    EXPECT_NEAR(size, 0.533128 * ERFA_DD2R * 1.0000042112899066 / 5.2, 1e-10);
    EXPECT_NEAR(ra, ERFA_DPI, 1e-4);
    EXPECT_NEAR(dec, 0, 1e-4);
    EXPECT_EQ(s->sun_ra, ra);
    EXPECT_EQ(s->sun_dec, dec);
}

// Geocentric ecliptic place of date and distance on 1992 April 12 0h and every 23 days from
// 1950 to 2050 within 3.5' in longitude, 1' in latitude and 0.2 % in distance (measured: 2.5',
// 0.8', 0.15 %); the low-precision set changes the latitude (2.1') and the parallax, never the
// longitude.
TEST(Moon, GeocentricPlaceAndDistanceFollowErfa)
{
    SkyState s;
    s.at(0, 0);
    double worst_lon = 0, worst_lat = 0, worst_dist = 0, worst_low_lat = 0;
    auto check = [&] {
        complete_date_info(s.get(), &s->gmt_date);
        at_centre(s);
        s->math_flags = 0;
        const Moon_result m = engine_moon(s);
        const double dist = s->moon_dist;
        s->math_flags = 0x0008;
        const Moon_result low = engine_moon(s);
        double lon = 0, lat = 0, low_lon = 0, low_lat = 0;
        engine_ecliptic(tt(s), m.ra, m.dec, &lon, &lat);
        engine_ecliptic(tt(s), low.ra, low.dec, &low_lon, &low_lat);
        double v[3], ref_lon = 0, ref_lat = 0;
        erfa_ref::moon_vector(tt(s), v);
        erfa_ref::ecliptic_of_date(tt(s), v, &ref_lon, &ref_lat);
        ASSERT_NEAR(eraAnpm(low_lon - lon), 0, 1e-6);
        worst_lon = std::max(worst_lon, std::fabs(eraAnpm(lon - ref_lon)) / Arcmin);
        worst_lat = std::max(worst_lat, std::fabs(lat - ref_lat) / Arcmin);
        worst_low_lat = std::max(worst_low_lat, std::fabs(low_lat - ref_lat) / Arcmin);
        worst_dist = std::max(worst_dist, std::fabs(dist / eraPm(v) - 1));
    };
    s.ut(1992, 4, 12);
    check();
    for (int day = 0; day < 100 * 365; day += 23) {
        s.ut(1950, 1, 1, 7);
        add_to_date(&s->gmt_date, day);
        check();
    }
    EXPECT_LT(worst_lon, 3.5);
    EXPECT_LT(worst_lat, 1);
    EXPECT_LT(worst_low_lat, 2.5);
    EXPECT_LT(worst_dist, 0.002);
}

// The theories run in dynamical time: the geocentric Moon every 73 days from 1800 to 2200 stays
// within 2.7' of ERFA's Moon at TT = UT + Delta T (measured: 2.5'; taken at UT it was 6.8' off),
// and on 2190 November 7, when Delta T is 420 s, within 1' (measured 0.5'; 4.4' at UT).
TEST(Moon, DynamicalTimeFrom1800To2200)
{
    SkyState s;
    s.at(0, 0);
    auto error_arcmin = [&] {
        at_centre(s);
        const Moon_result m = engine_moon(s);
        double v[3];
        erfa_ref::moon_vector(tt(s), v);
        return erfa_ref::separation(erfa_ref::place_of(v), m.ra, m.dec) / Arcmin;
    };
    double worst = 0;
    for (int day = 0; day < 400 * 365; day += 73) {
        s.ut(1800, 1, 1, 9);
        add_to_date(&s->gmt_date, day);
        complete_date_info(s.get(), &s->gmt_date);
        worst = std::max(worst, error_arcmin());
    }
    EXPECT_LT(worst, 2.7);
    s.ut(2190, 11, 7);
    EXPECT_LT(error_arcmin(), 1);
}

// Seen from Greenwich the parallax of up to a degree is applied: within 4' of ERFA's
// topocentric place through a day.
TEST(Moon, TopocentricPlaceAtGreenwichFollowsErfa)
{
    SkyState s;
    const double lat = 51.4769, lon = -0.0005;
    for (int hour = 0; hour < 24; hour += 3) {
        s.at(lat, lon).ut(1992, 4, 12, hour);
        const Moon_result m = engine_moon(s);
        const erfa_ref::Place ref = erfa_ref::topocentric_moon(tt(s), lat * ERFA_DD2R, lon * ERFA_DD2R, 0, s.jd());
        EXPECT_LT(erfa_ref::separation(ref, m.ra, m.dec), 4 * Arcmin) << "hour " << hour;
    }
}

// At the new, first-quarter, full and last-quarter Moons of 2024 April (found with ERFA) the
// phase is 0 (or 1), 0.25, 0.5 and 0.75 within 0.01.
TEST(Moon, PhaseAtTheQuartersOfALunation)
{
    SkyState s;
    s.at(0, 0);
    double from = 2460405.5;  // 2024 April 3
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double jd = elongation_reaches(quarter * ERFA_DPI / 2, from);
        from = jd + 5;
        s.ut(1980, 1, 1);
        jd_to_calender(jd, &s->gmt_date);
        s->gmt_date.seconds = (jd - std::floor(jd * 1440) / 1440) * 86400;
        s->gmt_date.ut_hours = calc_gmt(&s->gmt_date);
        complete_date_info(s.get(), &s->gmt_date);
        const Moon_result m = engine_moon(s);
        EXPECT_NEAR(std::remainder(m.phase - quarter * 0.25, 1.0), 0, 0.01) << "quarter " << quarter << " jd " << jd;
    }
}

// The Moon's heliocentric place: its geocentric vector is turned from equatorial into ecliptic
// axes (the other direction would tilt it by twice the obliquity) and added to the Earth's.
TEST(Moon, HeliocentricPlaceIsTheEarthsPlusTheMoonsInEclipticAxes)
{
    SkyState s;
    s.at(0, 0).ut(2024, 3, 1, 6);
    at_centre(s);
    double v[3], ref_lon = 0, ref_lat = 0;
    erfa_ref::moon_vector(tt(s), v);
    erfa_ref::ecliptic_of_date(tt(s), v, &ref_lon, &ref_lat);
    {
        EarthOnly at_sun(0, 0, 0);
        engine_moon(s);
        EXPECT_LT(std::fabs(eraAnpm(s->moon_helio_lon - ref_lon)), 4 * Arcmin);
        EXPECT_LT(std::fabs(s->moon_helio_lat - ref_lat), 1.5 * Arcmin);
        EXPECT_NEAR(s->moon_helio_dist, s->moon_dist, 1e-6);
    }
    const double earth_l = 2.9, earth_b = 0.00001, earth_r = 0.9908;
    EarthOnly earth(earth_l, earth_b, earth_r);
    engine_moon(s);
    double earth_v[3], moon_v[3], sum[3];
    eraS2c(earth_l, earth_b, earth_v);
    eraSxp(earth_r, earth_v, earth_v);
    eraS2c(ref_lon, ref_lat, moon_v);
    eraSxp(s->moon_dist, moon_v, moon_v);
    eraPpp(earth_v, moon_v, sum);
    double helio_lon = 0, helio_lat = 0;
    eraC2s(sum, &helio_lon, &helio_lat);
    EXPECT_NEAR(s->moon_helio_dist, eraPm(sum), 3e-6);
    EXPECT_LT(std::fabs(eraAnpm(s->moon_helio_lon - helio_lon)), 6e-6);
    EXPECT_LT(std::fabs(s->moon_helio_lat - helio_lat), 6e-6);
}
