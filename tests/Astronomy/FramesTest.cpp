// Coordinate frames against ERFA's horizon conversions and rotations.
#include "Astronomy/Frames.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "Astronomy/Angles.h"
#include "Catalogues/STATE.h"

namespace {

constexpr double Deg = M_PI / 180;

// An observer at a latitude with a completed sidereal time.
State_str observer(double latitude, double lst)
{
    State_str state;
    state.latitude = latitude;
    set_turbo_vars(&state, &state.turbo);
    state.gmt_date.lst = lst;
    return state;
}

double angle_between(double a, double b)
{
    return std::fabs(std::remainder(a - b, 2 * M_PI));
}

}  // namespace

// The library-trigonometry path is exact but for the guards: a latitude of exactly 0 is read
// as 1e-6 radians, so 2e-6 radians bounds every difference.
TEST(Frames, HorizonConversionsMatchErfaOnAGrid)
{
    const double tolerance = 2e-6;
    for (double lat : {-89.0, -51.5, -10.0, 0.0, 23.0, 45.0, 78.0}) {
        const double lst = 1.234;
        State_str state = observer(lat * Deg, lst);
        for (double ra = 0; ra < 360; ra += 17.5) {
            for (double dec = -85; dec <= 85; dec += 10) {
                double alt = 0, az = 0;
                ceq_to_hor(&state, 0, ra * Deg, dec * Deg, &alt, &az);
                double ref_az = 0, ref_el = 0;
                eraHd2ae(lst - ra * Deg, dec * Deg, lat * Deg, &ref_az, &ref_el);
                ASSERT_NEAR(alt, ref_el, tolerance) << lat << " " << ra << " " << dec;
                if (std::cos(ref_el) > 1e-3) {
                    ASSERT_LT(angle_between(az, ref_az), tolerance / std::cos(ref_el))
                        << lat << " " << ra << " " << dec;
                }

                double ra_back = 0, dec_back = 0;
                hor_to_ceq(&state, 0, ref_el, ref_az, &ra_back, &dec_back);
                double ref_ha = 0, ref_dec = 0;
                eraAe2hd(ref_az, ref_el, lat * Deg, &ref_ha, &ref_dec);
                ASSERT_NEAR(dec_back, ref_dec, tolerance);
                if (std::cos(ref_dec) > 1e-3 && std::fabs(lat) < 89) {
                    ASSERT_LT(angle_between(ra_back, lst - ref_ha), tolerance / std::cos(ref_dec));
                }
                ASSERT_GE(ra_back, 0);
                ASSERT_LE(ra_back, Two_pi);
            }
        }
    }
}

TEST(Frames, HorizonEdgeCases)
{
    // On the meridian south of the zenith: sin H = 0 counts as west, azimuth 180 degrees (the
    // arc cosine of a value at -1 carries its rounding as about 1e-8 radians).
    State_str north = observer(40 * Deg, 2.0);
    double alt = 0, az = 0;
    ceq_to_hor(&north, 0, 2.0, 10 * Deg, &alt, &az);
    EXPECT_NEAR(az, M_PI, 1e-7);
    EXPECT_NEAR(alt, 60 * Deg, 1e-9);

    // The celestial pole seen from the equator: a finite azimuth, on the horizon.
    State_str equator = observer(0, 0.5);
    ceq_to_hor(&equator, 0, 0.3, M_PI / 2, &alt, &az);
    EXPECT_TRUE(std::isfinite(az));
    EXPECT_NEAR(alt, 0, 2e-6);
}

// The fixed obliquity, applied as a rotation about the x axis.  Its given sine and cosine are
// not an exact pair (their angles differ by 7e-7 radians), which bounds the agreement to 3e-6.
TEST(Frames, EclipticToEquatorialMatchesARotationByTheFixedObliquity)
{
    double ra = 0, dec = 0;
    ecl_to_equ(90 * Deg_to_rad, 0, &ra, &dec);
    EXPECT_NEAR(ra / Deg_to_rad, 90, 1e-7);
    EXPECT_NEAR(dec / Deg, 23.4418, 5e-5);
    ecl_to_equ(0, 0, &ra, &dec);
    EXPECT_NEAR(ra, 0, 1e-12);
    EXPECT_NEAR(dec, 0, 1e-12);

    double rotation[3][3];
    eraIr(rotation);
    eraRx(-std::atan2(Sin_obliquity, Cos_obliquity), rotation);
    for (double lambda = 5; lambda < 360; lambda += 20) {
        for (double beta = -80; beta <= 80; beta += 20) {
            double ecliptic[3], equatorial[3];
            eraS2c(lambda * Deg, beta * Deg, ecliptic);
            eraRxp(rotation, ecliptic, equatorial);
            double ref_ra = 0, ref_dec = 0;
            eraC2s(equatorial, &ref_ra, &ref_dec);
            ecl_to_equ(lambda * Deg, beta * Deg, &ra, &dec);
            ASSERT_LT(angle_between(ra, ref_ra), 3e-6) << lambda << " " << beta;
            ASSERT_NEAR(dec, ref_dec, 3e-6) << lambda << " " << beta;
            ASSERT_GE(ra, 0);
        }
    }

    // The coarse ecliptic line stays within its constants' precision (0.9174, 0.398).
    for (double lambda = 5; lambda < 360; lambda += 10) {
        double coarse_ra = 0, coarse_dec = 0;
        convert_lambda_to_ra_dec(lambda * Deg, &coarse_ra, &coarse_dec);
        ecl_to_equ(lambda * Deg, 0, &ra, &dec);
        EXPECT_LT(angle_between(coarse_ra, ra), 0.01 * Deg) << lambda;
        EXPECT_NEAR(coarse_dec, dec, 0.02 * Deg) << lambda;
    }
}

TEST(Frames, RectangularForms)
{
    const struct {
        int x, y, z;
        double ra, dec;
    } cases[] = {
        {0, 0, 23936, 0, Pi / 2},
        {23936, 0, 0, 0, 0},
        {-23936, 0, 0, Pi, 0},
        {0, 23936, 0, std::atan(23936.0), 0},
        {0, -23936, 0, std::atan(-23936.0) + Two_pi, 0},  // read as x = 1: just above 3 pi / 2
    };
    for (auto c : cases) {
        double ra = 0, dec = 0;
        rect_to_sphere(c.x, c.y, c.z, &ra, &dec);
        EXPECT_DOUBLE_EQ(ra, c.ra) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(dec, c.dec, 1e-9);
    }

    // Truncated components of a unit vector scaled to the sphere, against ERFA (truncation is
    // below one unit, plus the rounding of the half turn 3.141592654).
    for (double lambda : {10.0, 100.0, 200.0, 300.0}) {
        for (double beta : {-60.0, 0.0, 45.0}) {
            std::int32_t x = 0, y = 0, z = 0;
            sphere_to_rect(lambda * Deg, beta * Deg, Sphere_radius, &x, &y, &z);
            double unit[3];
            eraS2c(lambda * Deg, beta * Deg, unit);
            EXPECT_NEAR(x, unit[0] * Sphere_radius, 1.0001);
            EXPECT_NEAR(y, unit[1] * Sphere_radius, 1.0001);
            EXPECT_NEAR(z, unit[2] * Sphere_radius, 1.0001);
            double ra = 0, dec = 0;
            rect_to_sphere(x, y, z, &ra, &dec);
            EXPECT_LT(angle_between(ra, lambda * Deg), 1e-4);
            EXPECT_NEAR(dec, beta * Deg, 1e-4);
        }
    }

    // Near the poles the declination of an integer vector is as good as the vector itself: the
    // direction ERFA reads from the same integers, to 0.01" (asin of z alone was off by up to
    // 386" for Polaris); against the star's own place the truncation of the components remains.
    constexpr double Arcsec = Deg / 3600;
    const struct {
        const char* name;
        double ra_deg, dec_deg;
    } stars[] = {{"Polaris", 37.9546, 89.2641},
                 {"sigma Octantis", 317.1950, -88.9565},
                 {"89.99 north", 123.0, 89.99},
                 {"Vega", 279.2347, 38.7837}};
    for (const auto& star : stars) {
        double unit[3];
        eraS2c(star.ra_deg * Deg, star.dec_deg * Deg, unit);
        const std::int32_t x = std::int32_t(unit[0] * Sphere_radius), y = std::int32_t(unit[1] * Sphere_radius),
                           z = std::int32_t(unit[2] * Sphere_radius);
        double ra = 0, dec = 0;
        rect_to_sphere(x, y, z, &ra, &dec);
        double vector[3] = {double(x), double(y), double(z)}, ra_ref = 0, dec_ref = 0;
        eraC2s(vector, &ra_ref, &dec_ref);
        EXPECT_NEAR(dec, dec_ref, 0.01 * Arcsec) << star.name;
        EXPECT_NEAR(dec, star.dec_deg * Deg, 10 * Arcsec) << star.name;
    }

    double r = 0, lambda = 0, beta = 0;
    rect_to_sphere2(0, 0, 0, &r, &lambda, &beta);
    EXPECT_DOUBLE_EQ(r, 0.0001);
    EXPECT_EQ(lambda, 0);
    EXPECT_EQ(beta, 0);
    rect_to_sphere2(-3, -4, 12, &r, &lambda, &beta);
    EXPECT_DOUBLE_EQ(r, 13);
    EXPECT_DOUBLE_EQ(lambda, std::atan2(-4, -3));
    EXPECT_DOUBLE_EQ(beta, std::asin(12.0 / 13));
}
