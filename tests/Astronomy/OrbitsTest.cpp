// Orbits and Kepler's equation: the solver for every eccentricity below 1, positions on the
// ellipse, parabola and hyperbola checked against the conic equations solved here by bisection,
// the continuous mean anomaly of comets and asteroids, spacecraft segments and distances.
#include "Astronomy/Orbits.h"

#include "Astronomy/Angles.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "SkyState.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double Gauss_k = 0.01720209895;

// Root of an increasing function on [lo, hi] by bisection.
double bisect(const std::function<double(double)>& f, double lo, double hi)
{
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (f(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

Orbit_str small_body(std::uint8_t kind, double ecc)
{
    Orbit_str o{};
    o.kind = kind;
    o.ecc = ecc;
    o.enabled = 1;
    return o;
}

// The date of a state at a universal time, completed.
Date_str date_at(SkyState& s, int year, int month, int day, int hour = 0, int minute = 0)
{
    s.ut(year, month, day, hour, minute);
    return s->gmt_date;
}

}  // namespace

// E - e sin E = M within the iteration's 0.0001 degree for every e below 1, near perihelion too,
// where Newton's method from E = M ran away for e from about 0.975 (e 0.99, M 5.5 degrees gave 345).
TEST(Kepler, SolvesTheEquationForEveryEccentricityBelowOne)
{
    std::vector<double> grid = {0.0, 1e-9, 1e-4, 5.5 * Deg_to_rad, -0.3, 7.0, Two_pi - 1e-7};
    for (int k = 0; k < 360; ++k)
        grid.push_back(k * ERFA_D2PI / 360);
    for (const double e : {0.0, 0.1, 0.2, 0.5, 0.9, 0.967, 0.99, 0.999999}) {
        for (const double m : grid) {
            const double big_e = kepler(m, e);
            ASSERT_TRUE(big_e >= 0 && big_e <= Two_pi + 1e-9) << "e " << e << " M " << m;
            EXPECT_NEAR(eraAnpm(big_e - e * std::sin(big_e) - m), 0, 0.0001 * ERFA_DD2R) << "e " << e << " M " << m;
        }
    }
    EXPECT_NEAR(kepler(7.0, 0), 7.0 - ERFA_D2PI, 1e-8);
}

// Circle, eccentric ellipse near perihelion, parabola at perihelion and hyperbola: anomaly and
// radius as the conic's own equation, solved here by bisection, gives them.
TEST(Orbits, EveryConicGivesItsAnomalyAndRadius)
{
    SkyState s;
    s.at(0, 0);
    Date_str date = date_at(s, 2024, 6, 1);

    Orbit_str circle = small_body(Asteroid_orbit, 0);
    circle.axis = 2.5;
    circle.mean_anom = 1.2;
    calc_hcoords(&date, &circle, 0);
    EXPECT_NEAR(circle.true_anom, 1.2, 1e-6);
    EXPECT_NEAR(circle.helio_r, 2.5, 1e-12);

    Orbit_str ellipse = small_body(Comet_orbit, 0.99);
    ellipse.axis = 3;
    ellipse.mean_anom = 5.5 * Deg_to_rad;
    calc_hcoords(&date, &ellipse, 0);
    const double big_e = bisect([&](double x) { return x - 0.99 * std::sin(x) - 5.5 * Deg_to_rad; }, 0, ERFA_DPI);
    EXPECT_NEAR(ellipse.helio_r, 3 * (1 - 0.99 * std::cos(big_e)), 1e-6);

    Orbit_str parabola = small_body(Comet_orbit, 1);
    parabola.peri_dist = 0.6;
    parabola.peri_time = date.jd100;
    calc_hcoords(&date, &parabola, 0);
    EXPECT_EQ(parabola.true_anom, 0);
    EXPECT_DOUBLE_EQ(parabola.helio_r, 0.6);

    // 100 days after perihelion on e = 1.5, q = 0.8: e sinh H - H = n t, r = a (e cosh H - 1).
    Orbit_str hyperbola = small_body(Comet_orbit, 1.5);
    hyperbola.peri_dist = 0.8;
    hyperbola.peri_time = date.jd100 - 10000;
    hyperbola.helio_r = 123;
    calc_hcoords(&date, &hyperbola, 0);
    const double a = 0.8 / 0.5;
    const double n = Gauss_k / (a * std::sqrt(a));
    const double h = bisect([&](double x) { return 1.5 * std::sinh(x) - x - n * 100; }, 0, 10);
    EXPECT_NEAR(hyperbola.helio_r, a * (1.5 * std::cosh(h) - 1), 1e-9);
    EXPECT_NEAR(hyperbola.true_anom, 2 * std::atan(std::sqrt(2.5 / 0.5) * std::tanh(h / 2)), 1e-9);
}

// The Earth's mean anomaly steps by a turn every 365.2422 days of day number whatever its period.
TEST(Orbits, EarthsMeanAnomalyFollowsTheDayNumber)
{
    SkyState s;
    s.at(0, 0);
    Orbit_str earth = small_body(Planet_orbit, 0);
    earth.id = Earth_id;
    earth.period = 2.0;
    earth.axis = 1;
    Date_str date = date_at(s, 1990, 3, 1);
    calc_hcoords(&date, &earth, 0);
    const double first = earth.true_anom;
    EXPECT_EQ(earth.mean_anom, 0);
    date.day_number += 365.2422;
    calc_hcoords(&date, &earth, 0);
    EXPECT_NEAR(eraAnpm(earth.true_anom - first), 0, 1e-7);
    date.day_number += 365.2422 / 4;
    calc_hcoords(&date, &earth, 0);
    EXPECT_NEAR(eraAnpm(earth.true_anom - first), ERFA_DPI / 2, 1e-7);
}

// The mean anomaly of an asteroid counts days from its epoch without a jump at New Year, after a
// leap year as after a common one, and advances a turn per period.
TEST(Orbits, MeanAnomalyIsContinuousAcrossNewYear)
{
    SkyState s;
    s.at(0, 0);
    Orbit_str o = small_body(Asteroid_orbit, 0);
    o.axis = 2.52;
    o.period = 4.0;
    o.epoch_year = 2020.5;
    o.mean_anom_epoch = 1.0;
    auto mean_anomaly_at = [&](int year, int month, int day, int hour, int minute) {
        Date_str date = date_at(s, year, month, day, hour, minute);
        calc_hcoords(&date, &o, 0);
        EXPECT_EQ(o.mean_anom, 0);
        return o.true_anom;
    };
    const double per_minute = 0.017202791 / 4.0 / 1440;
    for (int year : {2024, 2025}) {
        const double before = mean_anomaly_at(year, 12, 31, 23, 59);
        const double after = mean_anomaly_at(year + 1, 1, 1, 0, 1);
        EXPECT_NEAR(eraAnpm(after - before), 2 * per_minute, 1e-9) << year;
    }
    // Epoch 2020.5 is 2020 January 0.0 + 182.5 days: June 30, 12h in dynamical time, which 12h UT
    // follows by Delta T (69 s, 3.6e-6 radians of this orbit).
    Date_str epoch = date_at(s, 2020, 6, 30, 12);
    calc_hcoords(&epoch, &o, 0);
    EXPECT_NEAR(o.true_anom, 1.0, 4e-6);
    epoch.day_number += 4 * 365.2422;
    calc_hcoords(&epoch, &o, 0);
    EXPECT_NEAR(eraAnpm(o.true_anom - 1.0), 0, 5e-6);
}

// A spacecraft chain: the header is skipped, a day before the first segment or between two that
// do not touch has no orbit; other lists hand a head's first element.
TEST(Orbits, SegmentChoice)
{
    Orbit_str header{}, first{}, second{};
    header.first_jd = -1;
    header.next = &first;
    first.first_jd = 2460100;
    first.last_jd = 2460200;
    first.next = &second;
    second.first_jd = 2460300;
    second.last_jd = 2460400;
    dNode craft{};
    craft.data = &header;
    struct Case {
        std::int32_t day;
        Orbit_str* expected;
    };
    for (const Case c : {Case{2460050, nullptr}, Case{2460100, &first}, Case{2460250, nullptr}, Case{2460400, &second},
                         Case{2460500, nullptr}}) {
        Orbit_str* out = nullptr;
        EXPECT_EQ(get_orbit(&craft, kSpacecraftSlot, c.day, &out), c.expected) << c.day;
        EXPECT_EQ(out, &first);
    }
    dNode empty{};
    Orbit_str* out = nullptr;
    EXPECT_EQ(get_orbit(&empty, kSpacecraftSlot, 2460150, &out), nullptr);
    EXPECT_EQ(get_orbit(nullptr, kPlanetsSlot, 0, &out), nullptr);

    dNode head{};
    Orbit_str planet{};
    head.next = &planet;
    planet.prev = &head;
    EXPECT_EQ(get_orbit(&head, kPlanetsSlot, 0, &out), &planet);
    EXPECT_EQ(out, &planet);
    EXPECT_EQ(get_orbit(&planet, kPlanetsSlot, 0, &out), &planet);
}

// A craft on a circular segment moves by Kepler's third law from its epoch.
TEST(Orbits, SpacecraftSegmentMovesByItsMeanMotion)
{
    SkyState s;
    s.at(0, 0);
    Date_str date = date_at(s, 2024, 6, 1, 12);
    Orbit_str o = small_body(Spacecraft_segment, 0);
    o.peri_dist = 1.3;
    o.mean_anom0 = 0.4;
    o.peri_time = date.jd100 - 1000;
    calc_hcoords(&date, &o, 0);
    const double expected = 0.4 + 10 * Gauss_k / (1.3 * std::sqrt(1.3));
    EXPECT_NEAR(o.mean_anom, expected, 1e-9);
    EXPECT_NEAR(o.helio_l, expected, 1e-9);
    EXPECT_NEAR(o.helio_b, 0, 1e-12);
    EXPECT_NEAR(o.helio_r, 1.3, 1e-12);
}

// Distances between the integer positions, from the Earth or from the viewpoint.
TEST(Orbits, DistanceFromTheEarthOrTheViewpoint)
{
    SkyState s;
    s.at(0, 0);
    dNode head{};
    Orbit_str earth{};
    earth.id = Earth_id;
    earth.prev = &head;
    earth.helio_r = 1;
    head.next = &earth;
    Vt_lists[kPlanetsSlot] = &head;
    Orbit_str body{};
    body.helio_l = ERFA_DPI / 2;
    body.helio_r = 1;
    get_object_distance(s.get(), &body);
    EXPECT_NEAR(body.distance, std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(body.light_time, std::sqrt(2.0) * 499.004784 / 3600, 1e-4);

    s->view_mode = viewing::off_earth;
    s->vp_l = ERFA_DPI / 2;
    s->vp_b = ERFA_DPI / 2;
    s->vp_r = 3;
    get_object_distance(s.get(), &body);
    EXPECT_NEAR(body.distance, std::sqrt(10.0), 1e-6);
    Vt_lists[kPlanetsSlot] = nullptr;
}
