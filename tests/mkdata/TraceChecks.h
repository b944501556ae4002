// What the tests of the planet orbit traces check: the nine files load through the program's
// trace loader into slot 18 as start-up loads them, their points lie on the planets' ellipses
// of a plt_orbs.dat evenly in time over one period, and they follow ERFA's planets as far as
// mean elements reach; the list is freed afterwards.
#pragma once

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "mkdata/Planets.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

inline constexpr double kUnitsPerAu = 4647781.5;
inline const char* const kTraceFileNames[] = {"mercury.orb", "venus.orb",  "earth.orb",   "mars.orb", "jupiter.orb",
                                              "saturn.orb",  "uranus.orb", "neptune.orb", "pluto.orb"};

// A planet's ellipse from its plt_orbs.dat entry: semi-major axis, eccentricity and the unit
// vectors towards perihelion (p), 90 degrees on in the motion (q) and the orbit's pole (w), on
// the ecliptic axes of the elements.
struct OrbitEllipse {
    long id = 0;
    double a = 0, e = 0;
    double p[3], q[3], w[3];
};

inline std::vector<OrbitEllipse> ellipses_of(const std::string& plt_orbs)
{
    std::vector<OrbitEllipse> out;
    std::istringstream file(plt_orbs);
    std::string first, second;
    std::getline(file, first);
    while (std::getline(file, first) && std::getline(file, second)) {
        OrbitEllipse o;
        char name[19];
        long glyph, colour;
        double period, epoch_long, peri, incl, node, size, extra;
        EXPECT_EQ(std::sscanf(first.c_str(), "%18s %ld %ld %lf %lf %lf %lf %lf", name, &o.id, &glyph, &period,
                              &epoch_long, &peri, &o.e, &o.a),
                  8);
        EXPECT_EQ(std::sscanf(second.c_str(), "%lf %lf %lf %le %ld", &incl, &node, &size, &extra, &colour), 5);
        double w = (peri - node) * ERFA_DD2R, n = node * ERFA_DD2R, i = incl * ERFA_DD2R;
        double sw = std::sin(w), cw = std::cos(w), sn = std::sin(n), cn = std::cos(n), si = std::sin(i),
               ci = std::cos(i);
        double p[3] = {cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
        double q[3] = {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
        double pole[3] = {sn * si, -cn * si, ci};
        eraCp(p, o.p);
        eraCp(q, o.q);
        eraCp(pole, o.w);
        out.push_back(o);
    }
    return out;
}

// Point k of a trace in AU on the ecliptic axes (the trace's y axis points the other way).
inline void point_au(const Orbit_trace_str& trace, int k, double v[3])
{
    v[0] = trace.x[k] / kUnitsPerAu;
    v[1] = -trace.y[k] / kUnitsPerAu;
    v[2] = trace.z[k] / kUnitsPerAu;
}

// ERFA's vector routines take no const arrays.
inline double dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline double mean_anomaly_at(const OrbitEllipse& o, const double v[3])
{
    double nu = std::atan2(dot(v, o.q), dot(v, o.p));
    double big_e = 2 * std::atan(std::sqrt((1 - o.e) / (1 + o.e)) * std::tan(nu / 2));
    return big_e - o.e * std::sin(big_e);
}

// Every point within the perihelion and aphelion distances, in the orbit's plane and on the
// conic r = a (1 - e²) / (1 + e cos v) (the integer points are good to a few units); the mean
// anomaly of Kepler's equation steps on by a hundredth of a turn from point to point, all the
// way round, so the points are even in time over exactly one period.  The planets' own
// equation of centre stops at e³, which makes the steps wobble (by up to 0.08 degrees for Pluto).
inline void expect_on_ellipse_once_round(const Orbit_trace_str& trace, const OrbitEllipse& o)
{
    constexpr double kAuSlack = 1e-6;
    for (int k = 0; k < kTracePoints; ++k) {
        double v[3];
        point_au(trace, k, v);
        double r = eraPm(v), nu = std::atan2(dot(v, o.q), dot(v, o.p));
        EXPECT_GE(r, o.a * (1 - o.e) - kAuSlack) << o.id << " point " << k;
        EXPECT_LE(r, o.a * (1 + o.e) + kAuSlack) << o.id << " point " << k;
        EXPECT_LT(std::fabs(dot(v, o.w)), kAuSlack) << o.id << " point " << k;
        EXPECT_NEAR(r, o.a * (1 - o.e * o.e) / (1 + o.e * std::cos(nu)), kAuSlack) << o.id << " point " << k;

        double next[3];
        point_au(trace, (k + 1) % kTracePoints, next);
        double step = eraAnp(mean_anomaly_at(o, next) - mean_anomaly_at(o, v)) * ERFA_DR2D;
        EXPECT_NEAR(step, 3.6, 0.1) << o.id << " from point " << k;
    }
}

// Published sidereal periods in days, Mercury to Neptune.
inline const double kSiderealPeriodDays[] = {87.9691, 224.701, 365.256, 686.980, 4332.59, 10759.22, 30685.4, 60189.0};

// The trace's first point at the elements' epoch and its 51st half a period later, against
// ERFA's planetary theory (the Earth against its Earth-Moon barycentre) on the ecliptic and
// equinox of the epoch.  Mean elements leave out the planets' pulls on one another (the Jupiter
// and Saturn great inequality, Uranus and Neptune on each other) and Mercury's equation of
// centre stops at e³: the tolerances are of that size, in degrees of heliocentric direction
// and AU of distance.
inline void expect_follows_erfa(const Orbit_trace_str& trace, long id)
{
    struct Reach {
        double degrees, au;
    };
    const Reach kReach[] = {{0.1, 0.0002}, {0.02, 0.0002}, {0.02, 0.0002}, {0.05, 0.0005},
                            {0.2, 0.01},   {0.6, 0.05},    {1.1, 0.05},    {0.8, 0.1}};
    double ecliptic[3][3];
    eraEcm06(kJdEpoch1980, 0, ecliptic);
    for (int k : {0, kTracePoints / 2}) {
        double jd = kJdEpoch1980 + k * kSiderealPeriodDays[id - 101] / kTracePoints;
        double pv[2][3], expected[3], v[3];
        ASSERT_EQ(eraPlan94(jd, 0, int(id - 100), pv), 0);
        eraRxp(ecliptic, pv[0], expected);
        point_au(trace, k, v);
        EXPECT_LT(eraSepp(v, expected) * ERFA_DR2D, kReach[id - 101].degrees) << id << " point " << k;
        EXPECT_NEAR(eraPm(v), eraPm(expected), kReach[id - 101].au) << id << " point " << k;
    }
}

// Loads the nine traces into slot 18 as start-up does (the head is Mercury's), checks each
// against its ellipse and ERFA, and frees the list.
inline void expect_traces_load_and_follow(const std::string& plt_orbs)
{
    std::vector<OrbitEllipse> ellipses = ellipses_of(plt_orbs);
    ASSERT_EQ(ellipses.size(), 9u);
    testing::internal::CaptureStderr();
    Vt_lists[kPlanetTracesSlot] = init_node("orbital trace", 11, 0);
    std::vector<const dNode*> loaded;
    for (int k = 0; k < 9; ++k) {
        dNode* node = k == 0 ? Vt_lists[kPlanetTracesSlot] : add_node(Vt_lists[kPlanetTracesSlot], 101 + k);
        if (load_orbital_trace(node, kDirOrbits, kTraceFileNames[k]) == 1)
            loaded.push_back(node);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loaded.size(), 9u);
    for (size_t k = 0; k < loaded.size() && loaded.size() == 9; ++k) {
        EXPECT_STREQ(loaded[k]->name, kTraceFileNames[k]);
        const auto& trace = *static_cast<const Orbit_trace_str*>(loaded[k]->data);
        EXPECT_EQ(trace.count, kTracePoints);
        EXPECT_EQ(trace.kind, 1);
        EXPECT_EQ(ellipses[k].id, long(101 + k));
        expect_on_ellipse_once_round(trace, ellipses[k]);
        if (k < 8)
            expect_follows_erfa(trace, long(101 + k));
    }
    free_dso_list(kPlanetTracesSlot);
    EXPECT_EQ(Vt_lists[kPlanetTracesSlot], nullptr);
}
