// Comet and asteroid element files: equinox reduction against ERFA, the line the loader
// reads, and the labels and file names.
#include "mkdata/Sky.h"
#include "mkdata/SmallBodyCases.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

TEST(SmallBodies, OrbitAnglesReducedToTheEquinoxOfDateAsErfaDoes)
{
    // The last two dates are 18262.5 days, half a century, before and after J2000, so precession
    // is tried in both directions; the first lies close to J2000.
    for (double jd : {2450538.4, 2433282.5, 2469807.5}) {
        double i = 89.217 * ERFA_DD2R, node = 282.949 * ERFA_DD2R, w = 130.662 * ERFA_DD2R;
        // The angles are turned into two unit vectors, the orbit's pole and the direction of
        // perihelion. Vectors can be rotated by a matrix, and together these two fix the three
        // angles again.
        double pole[3] = {std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i)};
        double peri[3] = {std::cos(w) * std::cos(node) - std::sin(w) * std::sin(node) * std::cos(i),
                          std::cos(w) * std::sin(node) + std::sin(w) * std::cos(node) * std::cos(i),
                          std::sin(w) * std::sin(i)};
        double from[3][3], to[3][3], back[3][3], r[3][3];
        // eraEcm06 leads from the equatorial frame to the ecliptic of a date. The transpose of the
        // J2000 matrix undoes that step, so r takes J2000 ecliptic vectors to the ecliptic of jd.
        eraEcm06(kJdJ2000, 0, from);
        eraEcm06(jd, 0, to);
        eraTr(from, back);
        eraRxr(to, back, r);
        double p[3], q[3];
        eraRxp(r, pole, p);
        eraRxp(r, peri, q);
        // Inverts the pole formula above: its x is sin i sin node and its y is -sin i cos node, so
        // the common factor sin i drops out as long as it is positive.
        double new_node = std::atan2(p[0], -p[1]);
        // n points to the ascending node and m = p x n lies 90 degrees ahead of it in the orbit
        // plane, so the argument of perihelion is the angle of q measured from n towards m.
        double n[3] = {std::cos(new_node), std::sin(new_node), 0}, m[3];
        eraPxp(p, n, m);
        OrbitAngles out = precess_orbit_angles(OrbitAngles{89.217, 282.949, 130.662}, jd);
        // ERFA's precession is the IAU 2006 one, ours the IAU 1976 one: they part by about
        // 0.3" a century, which a near-polar orbit turns into the same on its node.
        EXPECT_NEAR(out.incl_deg, std::acos(p[2]) * ERFA_DR2D, 1e-4);
        // atan2 gives a node near 283 degrees as about -77; eraAnp brings it into 0 to 360 before
        // the comparison.
        EXPECT_NEAR(out.node_deg, eraAnp(new_node) * ERFA_DR2D, 1e-4);
        EXPECT_NEAR(out.arg_peri_deg, eraAnp(std::atan2(eraPdp(q, m), eraPdp(q, n))) * ERFA_DR2D, 1e-4);
    }
}

TEST(SmallBodies, ElementLineGivesEveryValueTheLoaderWouldDerive)
{
    for (const SmallBody& body : {hale_bopp(), ceres()}) {
        std::istringstream file(orbit_file(body, "Label"));
        std::string lines[6];
        for (std::string& line : lines)
            ASSERT_TRUE(std::getline(file, line));
        EXPECT_EQ(lines[0], "12 2");
        EXPECT_EQ(lines[2], "Label");
        // The checks below fix the order of the line: v[1] is the perihelion longitude, v[2] the
        // node, v[3] the period in years, v[10] the argument of perihelion. Moving a column breaks
        // them.
        double v[11];
        long perihelion = 0;
        ASSERT_EQ(std::sscanf(lines[5].c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %ld", &v[0], &v[1], &v[2],
                              &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &perihelion),
                  12);
        double a = v[4], e = v[5], q = v[7], n = v[8], M = v[9];
        EXPECT_NEAR(q, a * (1 - e), 1e-6);
        EXPECT_NEAR(n, 0.985609 / (a * std::sqrt(a)), 1e-9);
        // The tolerance is relative because the periods differ so much: about 4.6 years for Ceres,
        // some 2456 for Hale-Bopp with a = 0.9174 / 0.00504 = 182.
        EXPECT_NEAR(v[3], 360.0 / n / 365.2422, v[3] * 1e-6);
        // remainder drops whole turns: 282.949 + 130.662 = 413.611 may equally be written as
        // 53.611.
        EXPECT_NEAR(std::remainder(v[1] - v[2] - v[10], 360.0), 0.0, 1e-5);  // perihelion longitude = node + argument
        if (body.comet) {
            EXPECT_EQ(M, 0.0);  // a comet: its elements are for perihelion
            // The epoch is a year with a fraction of 365 days, 1 January counting as day 1:
            // 89.9378 / 365 gives 1997.2464.
            EXPECT_NEAR(v[0], 1997.0 + (2450538.4378 - 2450448.5) / 365.0, 1e-5);
            // Perihelion is a whole number of hundredths of a day: 245053843.78 rounds to
            // 245053844.
            EXPECT_EQ(perihelion, 245053844);
        } else {
            EXPECT_NE(M, 0.0);
            // The perihelion nearest the epoch is wanted. A mean anomaly of 334.327 is 25.673
            // degrees short of a full turn, and at 0.21418 degrees a day that puts it 119.87 days
            // after the epoch, not most of a period before it.
            EXPECT_NEAR(perihelion / 100.0, 2459800.5 - (334.327 - 360.0) / n, 0.01);
        }
    }
}

TEST(SmallBodies, LabelsAndFileStubs)
{
    // Sets just the designation and the kind of body, as labels and stubs are expected to depend
    // on nothing else here.
    auto body = [](const char* designation, bool comet) {
        SmallBody b;
        b.designation = designation;
        b.comet = comet;
        return b;
    };
    // The flag decides whether the name alone will do. With false, ATLAS gets its designation
    // added, while McNaught-Russell gives way to the designation altogether.
    EXPECT_EQ(body_label(body("1P/Halley", true), true), "1P/Halley");
    EXPECT_EQ(body_label(body("C/1995 O1 (Hale-Bopp)", true), true), "Hale-Bopp");
    EXPECT_EQ(body_label(body("C/2019 F2 (ATLAS)", true), false), "ATLAS 2019 F2");
    EXPECT_EQ(body_label(body("C/1991 Q1 (McNaught-Russell)", true), false), "C/1991 Q1");
    EXPECT_EQ(body_label(body("4 Vesta (A807 FA)", false), true), "Vesta");
    // Shared by the calls below, which must run in this order. The test never adds to it, so
    // body_stub itself has to record what it hands out: the second LINEAR finds "linear" taken and
    // becomes "linea237", five letters and the comet's number, still eight characters.
    std::vector<std::string> taken;
    EXPECT_EQ(body_stub(body("C/1996 B2 (Hyakutake)", true), taken), "comethya");
    EXPECT_EQ(body_stub(body("C/1995 O1 (Hale-Bopp)", true), taken), "halebopp");
    EXPECT_EQ(body_stub(body("216P/LINEAR", true), taken), "linear");
    EXPECT_EQ(body_stub(body("237P/LINEAR", true), taken), "linea237");
    EXPECT_EQ(body_stub(body("10 Hygiea (A849 GA)", false), taken), "hygiea");
}
