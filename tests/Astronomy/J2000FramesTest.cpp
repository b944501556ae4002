// Rotation matrices, precession, obliquity and nutation of the J2000 library against ERFA.
#include "Astronomy/J2000/Frames.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kArcsecRad = 4.848136811095359935899141e-6;

void ExpectMatrixNear(const double actual[3][3], const double expected[3][3], double tolerance)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(actual[row][col], expected[row][col], tolerance) << "element " << row << col;
}

// ERFA's frame rotations turn the axes; ours turn the vector: axis 0 and 2 by a are ERFA's by -a,
// axis 1 by a is ERFA's by +a.
TEST(J2000Frames, ElementaryRotationsAreErfasWithTheirStatedSigns)
{
    const double angle = 0.7;
    double erfa_x[3][3], erfa_y[3][3], erfa_z[3][3];
    eraIr(erfa_x), eraRx(-angle, erfa_x);
    eraIr(erfa_y), eraRy(angle, erfa_y);
    eraIr(erfa_z), eraRz(-angle, erfa_z);
    double m[3][3];
    SetRotationMatrix(m, 1, 0, angle);
    ExpectMatrixNear(m, erfa_x, 1e-15);
    SetRotationMatrix(m, 1, 1, angle);
    ExpectMatrixNear(m, erfa_y, 1e-15);
    SetRotationMatrix(m, 1, 2, angle);
    ExpectMatrixNear(m, erfa_z, 1e-15);

    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    SetRotationMatrix(m, 0);
    ExpectMatrixNear(m, identity, 0.0);
    // Only the pairs the count names are applied.
    SetRotationMatrix(m, 0, 2, angle);
    ExpectMatrixNear(m, identity, 0.0);
}

TEST(J2000Frames, RotationsComposeFirstPairFirstAndTurnVectors)
{
    double m[3][3];
    SetRotationMatrix(m, 2, 0, 0.3, 2, 1.1);
    double erfa[3][3];
    eraIr(erfa), eraRx(-0.3, erfa), eraRz(-1.1, erfa);
    ExpectMatrixNear(m, erfa, 1e-15);

    double v[3] = {0.2, -0.5, 0.9};
    double expected[3];
    eraRxp(erfa, v, expected);
    RotateVector(v, m);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(v[k], expected[k], 1e-15);
    EXPECT_NEAR(VectorMagnitude(v), std::sqrt(0.04 + 0.25 + 0.81), 1e-15);
}

TEST(J2000Frames, EclipticMatrixTurnsTheEclipticPoleToZAndBack)
{
    const double eps = Obliquity(2433282.423);
    double to_ecliptic[3][3], to_equatorial[3][3];
    SetEclipticMatrix(to_ecliptic, eps, 1);
    SetEclipticMatrix(to_equatorial, eps, -1);
    double pole[3] = {0.0, -std::sin(eps), std::cos(eps)};
    RotateVector(pole, to_ecliptic);
    EXPECT_NEAR(pole[0], 0.0, 1e-15);
    EXPECT_NEAR(pole[1], 0.0, 1e-15);
    EXPECT_NEAR(pole[2], 1.0, 1e-15);

    OVRotateMatrix(to_equatorial, to_ecliptic);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ExpectMatrixNear(to_ecliptic, identity, 1e-15);
}

TEST(J2000Frames, Mod2PiReducesIntoOneTurn)
{
    EXPECT_NEAR(Mod2Pi(-0.5), kTwoPi - 0.5, 1e-15);
    EXPECT_NEAR(Mod2Pi(0.5 + 3 * kTwoPi), 0.5, 1e-14);
    EXPECT_EQ(Mod2Pi(0.0), 0.0);
}

// The IAU 1976 polynomials agree with ERFA's to the rounding of the arcsecond constant
// (206264.8062, a relative 2.3e-10).
TEST(J2000Frames, PrecessionAnglesAndMatrixEqualIau1976)
{
    const double dates[] = {2378496.5, 2415020.0, 2433282.42345905, 2451545.0, 2469807.5, 2488070.0};
    for (const double jd0 : dates) {
        for (const double jd1 : dates) {
            double zeta, z, theta;
            Precession(jd0, jd1, &zeta, &z, &theta, nullptr, nullptr, nullptr);
            double erfa_zeta, erfa_z, erfa_theta;
            eraPrec76(jd0, 0.0, jd1, 0.0, &erfa_zeta, &erfa_z, &erfa_theta);
            EXPECT_NEAR(zeta, erfa_zeta, 3e-10 * std::fabs(erfa_zeta)) << jd0 << " to " << jd1;
            EXPECT_NEAR(z, erfa_z, 3e-10 * std::fabs(erfa_z)) << jd0 << " to " << jd1;
            EXPECT_NEAR(theta, erfa_theta, 3e-10 * std::fabs(erfa_theta)) << jd0 << " to " << jd1;

            double m[3][3], erfa[3][3];
            SetPrecessionMatrix(m, jd0, jd1, 0);
            eraIr(erfa), eraRz(-erfa_zeta, erfa), eraRy(erfa_theta, erfa), eraRz(-erfa_z, erfa);
            ExpectMatrixNear(m, erfa, 3e-11);
        }
        double m[3][3], erfa[3][3];
        SetPrecessionMatrix(m, kJ2000Jd, jd0, 0);
        eraPmat76(jd0, 0.0, erfa);
        ExpectMatrixNear(m, erfa, 3e-11);
    }
}

// The ecliptic angles checked against the geometry of ERFA's IAU 1976 frames: the ecliptic of
// date is inclined by pi on the ecliptic of J2000 and ascends at longitude Pi there; seen along
// the ecliptic of date, that node lies Pi + p beyond the equinox of date.
TEST(J2000Frames, EclipticPrecessionAnglesMatchIau1976Geometry)
{
    for (const double jd1 : {2378496.5, 2415020.0, 2433282.42345905, 2469807.5, 2524590.0}) {
        double pi_angle, Pi_angle, p;
        Precession(kJ2000Jd, jd1, nullptr, nullptr, nullptr, &pi_angle, &Pi_angle, &p);

        double precession[3][3], to_ecliptic_j2000[3][3];
        eraPmat76(jd1, 0.0, precession);
        eraIr(to_ecliptic_j2000), eraRx(eraObl80(kJ2000Jd, 0.0), to_ecliptic_j2000);
        const double eps_date = eraObl80(jd1, 0.0);
        double pole_of_date[3] = {0.0, -std::sin(eps_date), std::cos(eps_date)};
        double equinox_of_date[3] = {1.0, 0.0, 0.0};
        double pole[3], equinox[3], j2000[3];
        eraTrxp(precession, pole_of_date, j2000), eraRxp(to_ecliptic_j2000, j2000, pole);
        eraTrxp(precession, equinox_of_date, j2000), eraRxp(to_ecliptic_j2000, j2000, equinox);

        // A negative pi (dates before J2000) names the same plane with the opposite node.
        const double sign = pi_angle < 0 ? -1.0 : 1.0;
        double ascending[3] = {-sign * pole[1], sign * pole[0], 0.0};
        double unit_node[3], length;
        eraPn(ascending, &length, unit_node);
        const double node_lon_fixed = std::atan2(unit_node[1], unit_node[0]);
        double cross[3];
        eraPxp(equinox, unit_node, cross);
        const double node_lon_of_date = std::atan2(eraPdp(pole, cross), eraPdp(equinox, unit_node));

        EXPECT_NEAR(std::acos(pole[2]), std::fabs(pi_angle), 2e-9) << jd1;
        EXPECT_NEAR(eraAnpm(node_lon_fixed - Pi_angle), 0.0, 2e-6) << jd1;
        EXPECT_NEAR(eraAnpm(node_lon_of_date - node_lon_fixed - p), 0.0, 2e-9) << jd1;
    }
}

TEST(J2000Frames, ObliquityEqualsIau1980)
{
    EXPECT_NEAR(Obliquity(kJ2000Jd), 23.439291 * kRadPerDeg, 1e-15);
    for (double jd = 2378496.5; jd <= 2524594.0; jd += 3652.5)
        EXPECT_NEAR(Obliquity(jd), eraObl80(jd, 0.0), 3e-9) << jd;
}

// The four-term series leaves out terms of up to a few tenths of an arcsecond.
TEST(J2000Frames, NutationIsWithinItsTruncationOfIau1980)
{
    double worst_dpsi = 0, worst_deps = 0;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 3.7) {
        double dpsi, deps, erfa_dpsi, erfa_deps;
        Nutation(jd, &dpsi, &deps);
        eraNut80(jd, 0.0, &erfa_dpsi, &erfa_deps);
        worst_dpsi = std::max(worst_dpsi, std::fabs(dpsi - erfa_dpsi));
        worst_deps = std::max(worst_deps, std::fabs(deps - erfa_deps));
    }
    EXPECT_LT(worst_dpsi, 0.6 * kArcsecRad);
    EXPECT_LT(worst_deps, 0.2 * kArcsecRad);
}

// With nutation the matrix goes to the true equator and equinox of the end date.
TEST(J2000Frames, PrecessionMatrixWithNutationMatchesErfaWithinTheNutationSeries)
{
    for (const double jd1 : {2415020.5, 2448724.5, 2460000.5, 2488069.5}) {
        double m[3][3], precession[3][3], nutation[3][3], erfa[3][3];
        SetPrecessionMatrix(m, kJ2000Jd, jd1, 1);
        eraPmat76(jd1, 0.0, precession);
        eraNutm80(jd1, 0.0, nutation);
        eraRxr(nutation, precession, erfa);
        for (const auto& dir : {std::array{1.0, 0.0, 0.0}, std::array{0.0, 1.0, 0.0}, std::array{0.0, 0.0, 1.0}}) {
            double ours[3] = {dir[0], dir[1], dir[2]};
            double theirs[3];
            eraRxp(erfa, ours, theirs);
            RotateVector(ours, m);
            EXPECT_LT(eraSepp(ours, theirs), 0.6 * kArcsecRad) << jd1;
        }
    }
    double m[3][3];
    SetPrecessionMatrix(m, 2460000.5, 2460000.5, 0);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ExpectMatrixNear(m, identity, 0.0);
}

}  // namespace
