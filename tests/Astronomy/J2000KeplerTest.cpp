// Kepler's equation for the three conics, position from elements, mean motion and the Julian
// date of the J2000 library, checked against the equations themselves, two-body physics and ERFA.
#include "Astronomy/J2000/Frames.h"
#include "Astronomy/J2000/Kepler.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kGaussSquared = 0.00029591220828559115;

std::vector<double> MeanAnomalyGrid()
{
    std::vector<double> grid = {0.0,   1e-12, 1e-9, 1e-6, 1e-3,          5.5 * kRadPerDeg,
                                -1e-6, -0.3,  -7.0, 20.0, kTwoPi - 1e-9, kTwoPi};
    for (int k = 0; k <= 720; ++k)
        grid.push_back(k * kTwoPi / 720.0);
    return grid;
}

// For every e < 1 the solution satisfies E - e sin E = M to the solver's 1e-8 and beyond, near
// perihelion too, where a plain Newton iteration from E = M used to run away for e close to 1.
TEST(J2000Kepler, EllipticSolutionSatisfiesKeplersEquation)
{
    for (const double e : {0.0, 0.1, 0.5, 0.9, 0.967, 0.99, 0.999999}) {
        for (const double M : MeanAnomalyGrid()) {
            double v, r;
            SolveKeplersEqn(M, e, 2.0, &v, &r);
            ASSERT_TRUE(std::isfinite(v) && std::isfinite(r)) << "e " << e << " M " << M;
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 2 * M_PI);
            const double E =
                2.0 * std::atan2(std::sqrt(1.0 - e) * std::sin(v / 2), std::sqrt(1.0 + e) * std::cos(v / 2));
            const double residual = eraAnpm(E - e * std::sin(E) - M);
            EXPECT_LT(std::fabs(residual), 1e-8) << "e " << e << " M " << M;
            const double a = 2.0 / (1.0 - e);
            EXPECT_NEAR(r, a * (1.0 - e * std::cos(E)), 1e-9 * a) << "e " << e << " M " << M;
        }
    }
    double v, r;
    SolveKeplersEqn(-0.5, 0.0, 3.0, &v, &r);
    EXPECT_NEAR(v, 2 * M_PI - 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(r, 3.0);
}

// A mean anomaly of many turns is reduced with the exact turn: the true anomaly is that of M
// reduced in long double (with the rounded turn 6.283185307 the residual reached 0.03 rad at
// M = 1e9).
TEST(J2000Kepler, LargeMeanAnomaliesAreReducedExactly)
{
    const long double turn = 2 * 3.141592653589793238462643383279502884L;
    for (const double M : {1e4, 1e7, 1e9, -1e9}) {
        const double reduced = double(std::fmod((long double)M, turn));
        double v = 0, r = 0, v_reduced = 0, r_reduced = 0;
        SolveKeplersEqn(M, 0.3, 1.0, &v, &r);
        SolveKeplersEqn(reduced, 0.3, 1.0, &v_reduced, &r_reduced);
        EXPECT_LT(std::fabs(eraAnpm(v - v_reduced)), 1e-6) << M;
    }
}

// Barker's equation s^3 + 3 s = W with s = tan(v/2), r = q (1 + s^2).
TEST(J2000Kepler, ParabolicSolutionSatisfiesBarkersEquation)
{
    for (const double W : {0.0, 1e-10, 1e-4, 0.5, 1.0, 4.0, 100.0, 1e6, -1e-4, -3.0, -1e6}) {
        double v, r;
        SolveKeplersEqn(W, 1.0, 0.5, &v, &r);
        const double s = std::tan(v / 2);
        EXPECT_NEAR(s * s * s + 3 * s, W, 1e-10 * std::max(1.0, std::fabs(W))) << "W " << W;
        EXPECT_NEAR(r, 0.5 * (1 + s * s), 1e-10 * r) << "W " << W;
    }
    double v, r;
    SolveKeplersEqn(0.0, 1.0, 0.7, &v, &r);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(r, 0.7);
}

// Hyperbolas are solved as hyperbolas: e sinh H - H = M, for eccentricities just above 1 too.
TEST(J2000Kepler, HyperbolicSolutionSatisfiesKeplersEquation)
{
    for (const double e : {1.000001, 1.01, 1.5, 3.0, 100.0}) {
        for (const double M : {0.0, 1e-6, 1e-3, 0.2, 1.0, 10.0, 1e3, -1e-3, -5.0, -1e3}) {
            double v, r;
            SolveKeplersEqn(M, e, 1.5, &v, &r);
            ASSERT_TRUE(std::isfinite(v) && std::isfinite(r)) << "e " << e << " M " << M;
            const double a = 1.5 / (e - 1.0);
            const double H = 2.0 * std::atanh(std::sqrt((e - 1.0) / (e + 1.0)) * std::tan(v / 2));
            EXPECT_NEAR(e * std::sinh(H) - H, M, 1e-8 * std::max(1.0, std::fabs(M))) << "e " << e << " M " << M;
            EXPECT_NEAR(r, a * (e * std::cosh(H) - 1.0), 1e-8 * r) << "e " << e << " M " << M;
        }
    }
    // Far out on the branch the solver neither overflows nor loses the radius.
    double v, r;
    SolveKeplersEqn(1e300, 1.0000001, 1.0, &v, &r);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(r, 1e300);
    EXPECT_TRUE(std::isfinite(r));
}

// Two-body physics ties the mean motion, the solver and the orientation of the orbit together:
// the speed from two nearby positions obeys the vis-viva law, and the angular momentum has the
// size sqrt(k q (1 + e)) and points to the orbit's pole. (No sample straddles M = 0, where the
// reduction by the program's 2 pi of 6.283185307 steps by 1.8e-10 rad.)
TEST(J2000Kepler, PositionsObeyTwoBodyMotionForEveryConic)
{
    const double q = 0.8, i = 0.4, w = 1.1, node = 2.3;
    for (const double e : {0.0, 0.3, 0.95, 1.0, 1.2, 4.0}) {
        const double n = MeanMotion(kGaussSquared, q, e);
        for (const double days : {-40.0, -3.0, 0.5, 7.5, 60.0}) {
            const double step_days = 1e-3;
            double before[3], at[3], after[3];
            OrbitToXYZ(q, e, i, w, node, n * (days - step_days), &before[0], &before[1], &before[2]);
            OrbitToXYZ(q, e, i, w, node, n * days, &at[0], &at[1], &at[2]);
            OrbitToXYZ(q, e, i, w, node, n * (days + step_days), &after[0], &after[1], &after[2]);
            double velocity[3];
            for (int k = 0; k < 3; ++k)
                velocity[k] = (after[k] - before[k]) / (2 * step_days);
            const double r = eraPm(at);
            const double inverse_a = e == 1.0 ? 0.0 : (1.0 - e) / q;
            EXPECT_NEAR(eraPdp(velocity, velocity), kGaussSquared * (2.0 / r - inverse_a), 1e-6 * kGaussSquared / r)
                << "e " << e << " day " << days;
            double momentum[3];
            eraPxp(at, velocity, momentum);
            EXPECT_NEAR(eraPm(momentum), std::sqrt(kGaussSquared * q * (1 + e)), 1e-7) << "e " << e;
            double pole[3] = {std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i)};
            EXPECT_NEAR(eraPdp(momentum, pole) / eraPm(momentum), 1.0, 1e-10) << "e " << e;
        }
    }
    EXPECT_EQ(MeanMotion(kGaussSquared, 0.0, 0.5), 0.0);
    EXPECT_EQ(MeanMotion(kGaussSquared, -1.0, 1.0), 0.0);
    EXPECT_NEAR(MeanMotion(kGaussSquared, 1.0, 0.0), 0.01720209895, 1e-12);
}

TEST(J2000Kepler, SphericalPositionIsTheRectangularOne)
{
    for (const double e : {0.2, 1.0, 2.5}) {
        for (const double M : {-1.0, 0.3, 2.9, 5.0}) {
            double x[3], l, b, r;
            OrbitToXYZ(1.3, e, 2.0, 0.7, 6.1, M, &x[0], &x[1], &x[2]);
            OrbitToSpherical(1.3, e, 2.0, 0.7, 6.1, M, &l, &b, &r);
            double theta, phi;
            eraC2s(x, &theta, &phi);
            EXPECT_NEAR(l, eraAnp(theta), 5e-10);  // one turn is 6.283185307
            EXPECT_GE(l, 0.0);
            EXPECT_LT(l, kTwoPi);
            EXPECT_NEAR(b, phi, 1e-12);
            EXPECT_NEAR(r, eraPm(x), 1e-12 * r);
        }
    }
}

// Gregorian dates against ERFA, before the year 0 as well: the century correction steps at the
// same years on both sides.
TEST(J2000Kepler, JulianDateOfCalendarDates)
{
    EXPECT_EQ(DateTimeToJD(2000, 1, 1.5, 0, 0, 0, 0, 1), 2451545.0);
    EXPECT_EQ(DateTimeToJD(1582, 10, 15.0, 0, 0, 0, 0, 1), 2299160.5);
    EXPECT_EQ(DateTimeToJD(1582, 10, 4.0, 0, 0, 0, 0, 0), 2299159.5);
    EXPECT_EQ(DateTimeToJD(-4712, 1, 1.5, 0, 0, 0, 0, 0), 0.0);
    EXPECT_NEAR(DateTimeToJD(1999, 12, 31.0, 18, 30, 45.0, 0.25, 1), 2451543.5 + (18.5 + 45.0 / 3600) / 24 - 0.25,
                1e-9);
    for (long year = -1700; year <= 2400; year += 7) {
        for (const long month : {1L, 2L, 3L, 7L, 12L}) {
            double jd0, jd1;
            ASSERT_EQ(eraCal2jd(static_cast<int>(year), static_cast<int>(month), 1, &jd0, &jd1), 0);
            EXPECT_EQ(DateTimeToJD(year, month, 1.0, 0, 0, 0, 0, 1), jd0 + jd1) << year << "-" << month;
        }
    }
    for (const long year : {-900L, -500L, -100L, -99L}) {
        double jd0, jd1;
        eraCal2jd(static_cast<int>(year), 3, 1, &jd0, &jd1);
        EXPECT_EQ(DateTimeToJD(year, 3, 1.0, 0, 0, 0, 0, 1), jd0 + jd1) << year;
    }
}

}  // namespace
