// The globes turned by their rotation models and tilted to their poles, and their terminators
// and rings, against ERFA's planets and published physical ephemerides.

#include "GlobeFixture.h"

#include "Astronomy/ErfaReference.h"
#include "Astronomy/J2000/RotationModels.h"
#include "PlanetRendering/P_MOONS.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace globe_fixture;

namespace {

// v times the transpose of m: undoes a row-vector turn by m.
Vec undo(Vec v, const double m[3][3])
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

struct Surface_point {
    double longitude_deg;  // in the globe's own frame, 0..360
    double latitude_deg;
};

// Where on body p's globe the direction d (model frame) comes out.
Surface_point under(const Planet_3d_str* p, Vec d)
{
    const Vec b = unit(undo(undo(d, p->tilt_matrix), p->spin_matrix));
    double longitude = std::atan2(b.y, b.x) * Deg;
    if (longitude < 0)
        longitude += 360;
    return {longitude, std::asin(b.z) * Deg};
}

double angle_between_deg(double a, double b)
{
    return std::abs(std::remainder(a - b, 360.0));
}

class SpinTilt : public GlobeFixture {
protected:
    // Sets the instant (UT) and takes the TT date for ERFA with Delta T in seconds.
    double at(int year, int month, int day, int hour, int minute, double delta_t)
    {
        sky.ut(year, month, day, hour, minute);
        return erfa_ref::tt_of(sky.jd(), delta_t);
    }

    // The planet's record at ERFA's place, its light time from the Earth; the Earth's too.
    Vec put_planet(int id, int erfa_number, double tt, Vec earth)
    {
        const Vec p = heliocentric(erfa_number, tt);
        place(id, p);
        planet(id).light_time = std::sqrt(dot(minus(p, earth), minus(p, earth))) * 0.0057755183 * 24;
        place(103, earth);
        return p;
    }
};

}  // namespace

// Meeus, Astronomical Algorithms (2nd ed.), example 43.a: 1992 December 16, 0h UT, Jupiter's
// central meridian in system II 72.74 degrees, the Earth's planetocentric declination -2.48.
TEST_F(SpinTilt, JupitersCentralMeridianInSystemTwo)
{
    const double tt = at(1992, 12, 16, 0, 0, 59);
    const Vec earth = heliocentric(3, tt);
    const Vec jupiter = put_planet(105, 5, tt, earth);
    generate_and_tilt_globe(Globe_jupiter);
    const Surface_point sub_earth = under(Planet_3d[Globe_jupiter], minus(earth, jupiter));
    EXPECT_LT(angle_between_deg(sub_earth.longitude_deg, 72.74), 1.0) << sub_earth.longitude_deg;
    EXPECT_NEAR(sub_earth.latitude_deg, -2.48, 0.5);
}

// The Earth's sub-solar point: ERFA's apparent Sun over the Greenwich sidereal time.
TEST_F(SpinTilt, EarthsSubSolarPoint)
{
    struct Case {
        int year, month, day, hour, minute;
    };
    for (const Case c : {Case{2024, 6, 20, 20, 51}, Case{2021, 11, 3, 6, 30}, Case{2019, 2, 14, 13, 0}}) {
        const double tt = at(c.year, c.month, c.day, c.hour, c.minute, 69);
        const double ut = sky.jd();
        const Vec earth = heliocentric(3, tt);
        place(103, earth);
        generate_and_tilt_globe(Globe_earth);
        const Surface_point sub_sun = under(Planet_3d[Globe_earth], Vec{-earth.x, -earth.y, -earth.z});
        double pvh[2][3], pvb[2][3];
        eraEpv00(tt, 0, pvh, pvb);
        double sun_ra = 0, sun_dec = 0;
        eraC2s(pvh[0], &sun_ra, &sun_dec);
        // Hour angle of the Sun at Greenwich, on the equator of J2000 (the globe's own frame).
        const double west_longitude = eraAnp(eraGmst06(ut, 0, tt, 0) - (sun_ra + M_PI)) * Deg;
        EXPECT_LT(angle_between_deg(sub_sun.longitude_deg, west_longitude), 1.0)
            << c.year << "-" << c.month << ": " << sub_sun.longitude_deg << " against " << west_longitude;
        EXPECT_NEAR(sub_sun.latitude_deg, -sun_dec * Deg, 1.0) << c.year;
    }
}

TEST_F(SpinTilt, UranusAlwaysShowsOneFaceAndIdsAreLookedUp)
{
    for (int year : {1990, 2030}) {
        sky.ut(year, 5, 1);
        set_planet_rotation(sky.get(), Globe_uranus);
        EXPECT_DOUBLE_EQ(Planet_3d[Globe_uranus]->spin, 3.1415926537588);
    }
    Planet_3d[Globe_moon]->spin = 99;
    set_planet_rotation(sky.get(), -2);
    EXPECT_LT(Planet_3d[Globe_moon]->spin, 7);
    const double saved = Planet_3d[Globe_moon]->spin;
    set_planet_rotation(sky.get(), -3);
    EXPECT_EQ(Planet_3d[Globe_moon]->spin, saved);
}

TEST_F(SpinTilt, VenusCloudsTurnAQuarterTurnADayFromWhereTheyWere)
{
    set_flag(sky->flags, globe_flag::show_clouds);
    sky.ut(2020, 3, 1);
    set_planet_rotation(sky.get(), Globe_venus);
    const double start = Planet_3d[Globe_venus]->spin;
    sky.ut(2020, 3, 3);
    set_planet_rotation(sky.get(), Globe_venus);
    EXPECT_NEAR(Planet_3d[Globe_venus]->spin - start, M_PI, 1e-6);
    sky.ut(2020, 3, 2);
    set_planet_rotation(sky.get(), Globe_venus);
    EXPECT_NEAR(Planet_3d[Globe_venus]->spin - start, M_PI / 2, 1e-6);
    clear_flag(sky->flags, globe_flag::show_clouds);
    set_planet_rotation(sky.get(), Globe_venus);
    // Without clouds the solid body's model holds again at once: the same angle on every call.
    const double solid = Planet_3d[Globe_venus]->spin;
    set_planet_rotation(sky.get(), Globe_venus);
    EXPECT_DOUBLE_EQ(Planet_3d[Globe_venus]->spin, solid);
    EXPECT_GT(std::abs(std::remainder(solid - start - M_PI / 2, 2 * M_PI)), 1e-3);
}

// Saturn's rings seen from the Earth: edge-on on 2025 March 23, opened about 27 degrees (their
// widest, south face) in October 2017.
TEST_F(SpinTilt, SaturnsRingOpeningAngle)
{
    struct Case {
        int year, month, day;
        double opening_deg;
        double tolerance;
    };
    for (const Case c : {Case{2025, 3, 23, 0.0, 0.3}, Case{2017, 10, 16, 26.9, 0.5}}) {
        const double tt = at(c.year, c.month, c.day, 0, 0, 69);
        const Vec earth = heliocentric(3, tt);
        const Vec saturn = put_planet(106, 6, tt, earth);
        generate_and_tilt_globe(Globe_saturn);
        double a = 0, b = 0, cc = 0, d = 0;
        make_plane_equation(Planet_3d[Globe_saturn]->globe[1], &a, &b, &cc, &d);
        const double opening = std::asin(std::abs(dot(unit({a, b, cc}), unit(minus(earth, saturn))))) * Deg;
        EXPECT_NEAR(opening, c.opening_deg, c.tolerance) << c.year;
    }
}

// The terminator of Mars seen from the Earth: its circle stands across the sunlight, and its
// outline on the screen is the ellipse of the phase angle that ERFA's places give.
TEST_F(SpinTilt, MarsTerminatorFollowsThePhaseAngle)
{
    const double tt = at(2021, 3, 1, 0, 0, 69);
    const Vec earth = heliocentric(3, tt);
    const Vec mars = put_planet(104, 4, tt, earth);
    view_from(earth, mars, 0.05, 800, 800);
    Planet_3d_str* p = Planet_3d[Globe_mars];
    make_3d_planet(sky.get(), Globe_mars);
    ASSERT_TRUE(p->body_flags & Body_visible);
    const Terminator_str& outline = *Terminator[p->terminator_slot];
    ASSERT_EQ(outline.count, 48);

    const Vec sun_view =
        unit(minus(Vec{-double(TInfo.translation.x), -double(TInfo.translation.y), -double(TInfo.translation.z)},
                   Vec{double(p->view_position.x), double(p->view_position.y), double(p->view_position.z)}));
    double widest = 0, narrowest = 1e300;
    for (const Globe_point_str& q : outline.points) {
        const Vec r{double(q.x - p->view_position.x), double(q.y - p->view_position.y),
                    double(q.z - p->view_position.z)};
        EXPECT_NEAR(dot(unit(r), sun_view), 0, 3.0 / p->radius_units);  // integer points
        EXPECT_NEAR(std::sqrt(dot(r, r)), p->radius_units, 3);
        const double across = std::hypot(r.y, r.z);  // seen along the line of sight
        widest = std::max(widest, across);
        narrowest = std::min(narrowest, across);
    }
    const double phase = std::acos(dot(unit(minus(Vec{0, 0, 0}, mars)), unit(minus(earth, mars))));
    EXPECT_NEAR(widest, p->radius_units, 3);
    EXPECT_NEAR(narrowest / p->radius_units, std::abs(std::cos(phase)), 0.01) << phase * Deg;
}
