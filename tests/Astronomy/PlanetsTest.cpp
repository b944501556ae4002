// Planet elements and geocentric positions: the elements after start-up and their 25-year
// refresh, the two geocentric methods at conjunction and opposition, and the planets' places
// against ERFA over 1950-2050.
#include "Astronomy/Planets.h"

#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SunMoon.h"
#include "ErfaReference.h"
#include "PlanetLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Arcmin = ERFA_DD2R / 60;

void place_planets(SkyState& sky)
{
    calc_orb_elements(&sky->gmt_date);
    calc_sun_pos(sky.get(), &sky->sun_ra, &sky->sun_dec, nullptr, 0);
    calc_hcoords(&sky->gmt_date, find_planet(Earth_id), 0);
}

}  // namespace

TEST_F(PlanetLists, StartUpComputesTheElementsForTheDate)
{
    const Orbit_str* mars = planet(104);
    const double t = centuries_since_1900(&sky->gmt_date);
    const auto& elements = planet_fixture::Planets[3].elements;
    EXPECT_NEAR(mars->ecc, planet_fixture::at(elements[2], t), 1e-12);
    EXPECT_NEAR(mars->mean_long, eraAnp(planet_fixture::at(elements[0], t) * ERFA_DD2R), 1e-7);
    EXPECT_NEAR(mars->mean_anom, eraAnp(mars->mean_long - mars->arg_peri - mars->node), 1e-8);
    EXPECT_NEAR(planet(Earth_id)->ecc, 0.01675104 - 0.0000418 * t - 0.000000126 * t * t, 1e-12);
    EXPECT_EQ(planet(109)->mean_anom, 0);
}

// Start-up in the year 10: loading the planets makes its computation of the elements a first
// one, which sets the slow elements too, a previous year of 0 being no "never computed".
class PlanetListsInTheYear10 : public PlanetLists {
protected:
    int start_year() const override { return 10; }
};

TEST_F(PlanetListsInTheYear10, TheFirstComputationSetsTheSlowElements)
{
    const double t = centuries_since_1900(&sky->gmt_date);
    EXPECT_NEAR(planet(104)->ecc, planet_fixture::at(planet_fixture::Planets[3].elements[2], t), 1e-12);
}

// The slow elements are recomputed once the date has moved by more than a year, in either
// direction; the mean anomaly always moves.
TEST_F(PlanetLists, SlowElementsAreRefreshedAfterAYear)
{
    const Orbit_str* saturn = planet(106);
    auto elements_of = [&](int year, int month) {
        sky.ut(year, month, 1);
        calc_orb_elements(&sky->gmt_date);
        return std::pair{saturn->ecc, saturn->mean_anom};
    };
    elements_of(1000, 1);
    const auto [ecc_2000, anomaly_2000] = elements_of(2000, 1);
    const auto [ecc_kept, anomaly_kept] = elements_of(2000, 12);
    EXPECT_EQ(ecc_kept, ecc_2000);
    EXPECT_NE(anomaly_kept, anomaly_2000);
    EXPECT_NE(elements_of(2001, 3).first, ecc_2000);
    EXPECT_NE(elements_of(1999, 12).first, elements_of(2001, 3).first);
}

// Stepping the clock by days from 2000 to 2024 keeps Mars within its bound against ERFA: its
// elements never grow more than a year old (with the old 25-year refresh they reached 24 years,
// 15' off; measured now 5.7', at the opposition of 2001, with these classical elements).
TEST_F(PlanetLists, MarsAfterStepsByDaysFrom2000To2024)
{
    sky.ut(2000, 1, 1);
    calc_orb_elements(&sky->gmt_date);
    double worst = 0;
    for (int day = 0; day <= 24 * 365; day += 7) {
        sky.ut(2000, 1, 1);
        add_to_date(&sky->gmt_date, day);
        complete_date_info(sky.get(), &sky->gmt_date);
        place_planets(sky);
        Orbit_str* mars = planet(104);
        calc_hcoords(&sky->gmt_date, mars, 0);
        calc_object_ceq_jm(sky.get(), mars, 0);
        worst = std::max(worst, erfa_ref::separation(erfa_ref::planet(sky.jd(), 4), mars->ra, mars->dec) / Arcmin);
    }
    EXPECT_LT(worst, 6);
}

// From the Earth's position: a body in line with the Sun and the Earth (conjunction, opposition)
// gets a finite latitude and the longitude of its side.
TEST_F(PlanetLists, PlaceFromTheEarthAtConjunctionAndOpposition)
{
    Orbit_str* earth = planet(Earth_id);
    earth->helio_l = 1.0;
    earth->helio_b = 0;
    earth->helio_r = 1.0;
    struct Case {
        double r_au, b, expected_lambda, expected_beta;
    };
    const double b = 0.05;
    for (const Case c :
         {Case{0.72, b, 1.0 + ERFA_DPI, std::atan2(0.72 * std::sin(b), 1 - 0.72 * std::cos(b))},
          Case{5.2, b, 1.0, std::atan2(5.2 * std::sin(b), 5.2 * std::cos(b) - 1)}, Case{5.2, 0, 1.0, 0}}) {
        Orbit_str body{};
        body.helio_l = 1.0;
        body.helio_b = c.b;
        body.helio_r = c.r_au;
        calc_object_ceq_pds(sky.get(), &body, 0);
        ASSERT_TRUE(std::isfinite(body.ra) && std::isfinite(body.dec)) << c.r_au;
        double v[3];
        eraS2c(body.ra, body.dec, v);
        const double lambda = std::atan2(v[1] * Cos_obliquity + v[2] * Sin_obliquity, v[0]);
        const double beta = std::asin(v[2] * Cos_obliquity - v[1] * Sin_obliquity);
        EXPECT_NEAR(eraAnpm(lambda - c.expected_lambda), 0, 1e-6) << c.r_au;
        EXPECT_NEAR(beta, c.expected_beta, 1e-6) << c.r_au;
    }
}

// From the Sun's place: distance, phase and diameter (arcseconds, as size_1au) of Jupiter at
// opposition; the low-precision switch leaves light time, phase and diameter as they were.
TEST_F(PlanetLists, PlaceFromTheSunWithPhaseAndDiameter)
{
    Orbit_str* jupiter = planet(105);
    sky->sun_aux = {0.5, 1.0};
    jupiter->helio_l = 0.5 + ERFA_DPI;
    jupiter->helio_b = 0;
    jupiter->helio_r = 5.0;
    calc_object_ceq_jm(sky.get(), jupiter, 0);
    EXPECT_NEAR(jupiter->distance, 4.0, 1e-12);
    EXPECT_NEAR(jupiter->phase, 1.0, 1e-12);
    EXPECT_NEAR(jupiter->diameter, 196.9 / 4.0, 1e-9);
    EXPECT_NEAR(jupiter->light_time, 4.0 * 0.1386, 1e-12);

    sky->math_flags = 0x0008;
    jupiter->helio_r = 6.0;
    calc_object_ceq_jm(sky.get(), jupiter, 0);
    EXPECT_NEAR(jupiter->distance, 5.0, 1e-12);
    EXPECT_NEAR(jupiter->diameter, 196.9 / 4.0, 1e-9);
    EXPECT_NEAR(jupiter->phase, 1.0, 1e-12);
}

// The places of Mercury to Neptune every 61 days from 1950 to 2050 against ERFA's apparent
// places, from the Sun's place as the update computes them and from the Earth's position as
// comets are placed.  The bounds are what the unperturbed cubic elements, refreshed every 25
// years, reach; measured (Sun-based, Earth-based): Mercury 7.6', 9.2'; Venus 2.5', 8.4'; Mars
// 12.5', 13.5'; Jupiter 18.1', 17.8'; Saturn 34.5', 34.4'; Uranus 61.8', 61.7'; Neptune 38.7',
// 38.7'.  Jupiter to Neptune miss their mutual perturbations, Mercury the e^4 terms of its
// equation of centre; the Earth's own orbit keeps its perihelion of 1980.
TEST_F(PlanetLists, PlacesOfThePlanetsFollowErfaFrom1950To2050)
{
    struct Bound {
        int id;
        double sun_based_arcmin, earth_based_arcmin;
    };
    const Bound bounds[] = {{101, 9, 10},  {102, 3, 10},  {104, 15, 15}, {105, 21, 21},
                            {106, 40, 40}, {107, 70, 70}, {108, 45, 45}};
    double worst[9] = {};
    double worst_earth_based[9] = {};
    sky.ut(1000, 1, 1);
    calc_orb_elements(&sky->gmt_date);
    for (int day = 0; day < 100 * 365; day += 61) {
        sky.ut(1950, 1, 1);
        add_to_date(&sky->gmt_date, day);
        complete_date_info(sky.get(), &sky->gmt_date);
        place_planets(sky);
        for (const Bound& b : bounds) {
            Orbit_str* p = planet(b.id);
            calc_hcoords(&sky->gmt_date, p, 0);
            const erfa_ref::Place ref = erfa_ref::planet(sky.jd(), b.id - 100);
            calc_object_ceq_pds(sky.get(), p, 0);
            double& earth_based = worst_earth_based[b.id - 100];
            earth_based = std::max(earth_based, erfa_ref::separation(ref, p->ra, p->dec) / Arcmin);
            calc_object_ceq_jm(sky.get(), p, 0);
            worst[b.id - 100] = std::max(worst[b.id - 100], erfa_ref::separation(ref, p->ra, p->dec) / Arcmin);
        }
    }
    for (const Bound& b : bounds) {
        EXPECT_LT(worst[b.id - 100], b.sun_based_arcmin) << b.id;
        EXPECT_LT(worst_earth_based[b.id - 100], b.earth_based_arcmin) << b.id;
    }
}
