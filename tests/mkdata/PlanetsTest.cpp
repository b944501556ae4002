// The planet element tables against ERFA's planetary theory and the Earth's ephemeris.
#include "mkdata/Planets.h"
#include "mkdata/Sky.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

double solve_kepler(double mean_anomaly, double e)
{
    double E = mean_anomaly;
    for (int i = 0; i < 50; ++i)
        E -= (E - e * std::sin(E) - mean_anomaly) / (1 - e * std::cos(E));
    return E;
}

// Heliocentric ecliptic longitude of date (radians) from elements in degrees.
double longitude_from_elements(double L, double a, double e, double i, double node, double peri)
{
    (void)a;
    double M = (L - peri) * ERFA_DD2R, E = solve_kepler(M, e);
    double nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    double u = nu + (peri - node) * ERFA_DD2R;
    return eraAnp(node * ERFA_DD2R + std::atan2(std::sin(u) * std::cos(i * ERFA_DD2R), std::cos(u)));
}

double erfa_longitude(int id, double jd)
{
    double pv[2][3];
    if (id == 103) {
        double pvb[2][3];
        eraEpv00(jd, 0, pv, pvb);
    } else {
        const int number[] = {1, 2, 0, 4, 5, 6, 7, 8};
        eraPlan94(jd, 0, number[id - 101], pv);
    }
    double rm[3][3], ecl[3];
    eraEcm06(jd, 0, rm);
    eraRxp(rm, pv[0], ecl);
    double lon = 0, lat = 0;
    eraC2s(ecl, &lon, &lat);
    return eraAnp(lon);
}

double degrees_apart(double a, double b)
{
    return std::fabs(std::remainder(a - b, 2 * ERFA_DPI)) * ERFA_DR2D;
}

}  // namespace

TEST(Planets, MeanElementsFollowTheRealPlanets)
{
    // Mean elements leave out the planets' perturbations of one another: the tolerances are
    // the size of those (the great inequality of Jupiter and Saturn; the long-period pull of
    // Neptune on Uranus and back, which keeps both near 0.5 to 1 degree off for centuries).
    // A wrong digit in a rate or a starting value shows far beyond these.
    const double tolerance_deg[] = {0.02, 0.02, 0.02, 0.1, 0.4, 1.0, 1.1, 0.8};
    for (const MeanElements& p : planet_mean_elements())
        for (double jd : {2415020.0, 2433282.5, 2451545.0, 2460676.5, 2469807.5}) {
            double t = (jd - kJdJ2000) / 36525.0;
            // Evaluated through the 1900-based cubics the program reads.
            double t1900 = t + 1.0;
            auto at = [t1900](const Cubic& c) { return evaluate(cubic_from_1900(c), t1900); };
            double lon = longitude_from_elements(at(p.L), at(p.a), at(p.e), at(p.i), at(p.node), at(p.peri));
            EXPECT_LT(degrees_apart(lon, erfa_longitude(p.id, jd)), tolerance_deg[p.id - 101])
                << p.name << " at JD " << jd;
        }
}

TEST(Planets, EpochElementsPlaceTheEarthAndPluto)
{
    std::istringstream file(plt_orbs_file());
    std::string header;
    std::getline(file, header);
    EXPECT_EQ(header, "7 3");
    int expected_id = 101;
    char name[19];
    long id = 0, glyph = 0, colour = 0;
    double period, epoch_long, peri_long, ecc, axis, incl, node, size, extra;
    std::string line1, line2;
    while (std::getline(file, line1) && std::getline(file, line2)) {
        ASSERT_EQ(std::sscanf(line1.c_str(), "%18s %ld %ld %lf %lf %lf %lf %lf", name, &id, &glyph, &period,
                              &epoch_long, &peri_long, &ecc, &axis),
                  8);
        ASSERT_EQ(std::sscanf(line2.c_str(), "%lf %lf %lf %le %ld", &incl, &node, &size, &extra, &colour), 5);
        EXPECT_EQ(id, expected_id++);
        if (id == 103) {
            // The Earth at 1980 January 0.0, by the program's equation of centre.
            double M = (epoch_long - peri_long) * ERFA_DD2R;
            double nu = M + (2 * ecc - ecc * ecc * ecc / 4) * std::sin(M) + 1.25 * ecc * ecc * std::sin(2 * M) +
                        1.083333 * ecc * ecc * ecc * std::sin(3 * M);
            EXPECT_LT(degrees_apart(nu + peri_long * ERFA_DD2R, erfa_longitude(103, kJdEpoch1980)), 0.02);
        }
        if (id == 109) {
            // Pluto's perihelion of 1989 September 5 at 29.66 AU (published).
            double mean_anomaly = std::fmod(epoch_long - peri_long + 360.0, 360.0);
            double perihelion_jd = kJdEpoch1980 + (360.0 - mean_anomaly) / 360.0 * period * 365.2422;
            EXPECT_NEAR(perihelion_jd, 2447774.5, 60.0);
            EXPECT_NEAR(axis * (1 - ecc), 29.66, 0.05);
        }
    }
    EXPECT_EQ(expected_id, 110);
}

TEST(Planets, ElementTableHasSevenPlanetsInItsLineForm)
{
    std::istringstream file(orbeltab_file());
    std::string line;
    for (int planet = 0; planet < 7; ++planet) {
        ASSERT_TRUE(std::getline(file, line));
        EXPECT_LE(line.size(), 59u);
        for (int element = 0; element < 6; ++element) {
            ASSERT_TRUE(std::getline(file, line));
            double c[4];
            EXPECT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %lf ", &c[0], &c[1], &c[2], &c[3]), 4) << line;
        }
        ASSERT_TRUE(std::getline(file, line));
        EXPECT_LE(line.size(), 29u);
    }
    EXPECT_FALSE(std::getline(file, line));
}
