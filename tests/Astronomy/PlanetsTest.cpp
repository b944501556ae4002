// Planet elements and geocentric positions: the elements after start-up and their 25-year
// refresh, the two geocentric methods at conjunction and opposition, and the planets' places
// against ERFA over 1950-2050.
#include "Astronomy/Planets.h"

#include "Astronomy/Dates.h"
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

// The planet's heliocentric place as the solar-system update computes it.
void place(SkyState& sky, Orbit_str* planet)
{
    calc_hcoords(&sky->gmt_date, planet, 0);
    add_perturbations(&sky->gmt_date, planet);
}

void place_planets(SkyState& sky)
{
    calc_orb_elements(&sky->gmt_date);
    calc_sun_pos(sky.get(), &sky->sun_ra, &sky->sun_dec, nullptr, viewing::on_earth);
    place(sky, find_planet(Earth_id));
}

}  // namespace

TEST_F(PlanetLists, StartUpComputesTheElementsForTheDate)
{
    const Orbit_str* mars = planet(104);
    const double t = centuries_since_1900(&sky->gmt_date);
    const auto elements = planet_fixture::elements_from_1900(planet_fixture::Planets[3]);
    EXPECT_NEAR(mars->ecc, planet_fixture::at(elements[2], t), 1e-12);
    EXPECT_NEAR(mars->mean_long, eraAnp(planet_fixture::at(elements[0], t) * ERFA_DD2R), 1e-7);
    EXPECT_NEAR(mars->mean_anom, eraAnp(mars->mean_long - mars->arg_peri - mars->node), 1e-8);
    EXPECT_NEAR(planet(Earth_id)->ecc, 0.01675104 - 0.0000418 * t - 0.000000126 * t * t, 1e-12);
    EXPECT_EQ(planet(109)->mean_anom, 0);
}

// Start-up in the year 10, near no date of a previous computation: the slow elements are those
// of the year 10 too.
class PlanetListsInTheYear10 : public PlanetLists {
protected:
    int start_year() const override { return 10; }
};

TEST_F(PlanetListsInTheYear10, TheFirstComputationSetsTheSlowElements)
{
    const double t = centuries_since_1900(&sky->gmt_date);
    const double expected = planet_fixture::at(planet_fixture::elements_from_1900(planet_fixture::Planets[3])[2], t);
    EXPECT_NEAR(planet(104)->ecc, expected, 1e-12);
}

// The slow elements are those of the date on every update, in either direction (they used to wait
// for 25 years), and follow the list when it is loaded again.
TEST_F(PlanetLists, SlowElementsFollowTheDate)
{
    const Orbit_str* saturn = planet(106);
    const auto elements = planet_fixture::elements_from_1900(planet_fixture::Planets[5]);
    for (const auto& [year, month] :
         {std::pair{2000, 1}, std::pair{2000, 12}, std::pair{2024, 6}, std::pair{1801, 3}}) {
        sky.ut(year, month, 1);
        calc_orb_elements(&sky->gmt_date);
        const double t = centuries_since_1900(&sky->gmt_date);
        EXPECT_NEAR(saturn->ecc, planet_fixture::at(elements[2], t), 1e-12) << year;
        EXPECT_NEAR(saturn->sin_incl, std::sin(planet_fixture::at(elements[3], t) * ERFA_DD2R), 1e-9) << year;
    }
}

// Stepping the clock by days from 2000 to 2024 keeps Mars within 0.8' of ERFA (measured 0.63',
// at an opposition): its elements are those of each day (with the old 25-year refresh they grew
// 24 years old, 15' off).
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
        place(sky, mars);
        calc_object_ceq_jm(sky.get(), mars, viewing::on_earth);
        const double tt = erfa_ref::tt_of(sky.jd(), delta_t_seconds(2000 + day / 365.25));
        worst = std::max(worst, erfa_ref::separation(erfa_ref::planet(tt, 4), mars->ra, mars->dec) / Arcmin);
    }
    EXPECT_LT(worst, 0.8);
}

// From the Earth's position: a body in line with the Sun and the Earth (conjunction, opposition)
// gets a finite latitude and the longitude of its side, on the ecliptic of date (ERFA's true
// obliquity and nutation in longitude, which the engine's one-term nutation follows to 2").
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
        calc_object_ceq_pds(sky.get(), &body, viewing::on_earth);
        ASSERT_TRUE(std::isfinite(body.ra) && std::isfinite(body.dec)) << c.r_au;
        double v[3], dpsi = 0, deps = 0;
        eraS2c(body.ra, body.dec, v);
        eraNut80(sky.jd(), 0, &dpsi, &deps);
        const double obliquity = eraObl80(sky.jd(), 0) + deps;
        const double lambda = std::atan2(v[1] * std::cos(obliquity) + v[2] * std::sin(obliquity), v[0]) - dpsi;
        const double beta = std::asin(v[2] * std::cos(obliquity) - v[1] * std::sin(obliquity));
        EXPECT_NEAR(eraAnpm(lambda - c.expected_lambda), 0, 1e-5) << c.r_au;
        EXPECT_NEAR(beta, c.expected_beta, 1e-5) << c.r_au;
    }
}

// From the Sun's place: distance, phase and diameter (arcseconds, as size_1au) of Jupiter at
// opposition; the low-precision switch leaves light time, phase and diameter as they were.
TEST_F(PlanetLists, PlaceFromTheSunWithPhaseAndDiameter)
{
    Orbit_str* jupiter = planet(105);
    sky->sun_aux = {0.5, 1.0};
    jupiter->helio_l = geometric_sun_longitude(sky.get()) + ERFA_DPI;
    jupiter->helio_b = 0;
    jupiter->helio_r = 5.0;
    calc_object_ceq_jm(sky.get(), jupiter, viewing::on_earth);
    EXPECT_NEAR(jupiter->distance, 4.0, 1e-12);
    EXPECT_NEAR(jupiter->phase, 1.0, 1e-12);
    EXPECT_NEAR(jupiter->diameter, 196.9 / 4.0, 1e-9);
    EXPECT_NEAR(jupiter->light_time, 4.0 * 0.1386, 1e-12);

    sky->math_flags = 0x0008;
    jupiter->helio_r = 6.0;
    calc_object_ceq_jm(sky.get(), jupiter, viewing::on_earth);
    EXPECT_NEAR(jupiter->distance, 5.0, 1e-12);
    EXPECT_NEAR(jupiter->diameter, 196.9 / 4.0, 1e-9);
    EXPECT_NEAR(jupiter->phase, 1.0, 1e-12);
}

// The places of Mercury to Neptune on 200 dates from 1800 to 2200 against ERFA's apparent
// places at TT, from the Sun's place as the update computes them and from the Earth's position as
// comets are placed (without their light time and aberration).  Measured (Sun-based,
// Earth-based): Mercury 0.15', 0.85'; Venus 0.29', 0.78'; Mars 0.64', 0.75'; Jupiter 1.30', 1.25';
// Saturn 1.42', 1.55'; Uranus 1.48', 1.33'; Neptune 0.22', 0.58' (from the mean elements alone,
// refreshed every 25 years: 3' to 76').  For Jupiter, Saturn and Uranus the reference itself is
// off by up to 71", 81" and 86" in longitude (its own stated accuracy); the perturbed elements
// follow the theory VSOP87 to 0.05'.
TEST_F(PlanetLists, PlacesOfThePlanetsFollowErfaFrom1800To2200)
{
    struct Bound {
        int id;
        double sun_based_arcmin, earth_based_arcmin;
    };
    const Bound bounds[] = {{101, 0.3, 1.1}, {102, 0.5, 1.0}, {104, 0.9, 1.0}, {105, 1.5, 1.5},
                            {106, 1.6, 1.8}, {107, 1.7, 1.6}, {108, 0.4, 0.8}};
    double worst[9] = {};
    double worst_earth_based[9] = {};
    for (int k = 0; k < 200; ++k) {
        const double jd = 2378496.87 + k * 730.485;  // 1800 January 1 onward, two years apart
        Date_str d;
        jd_to_calender(jd, &d);
        sky.ut(d.year, d.month, d.day, d.hour, d.minute);
        place_planets(sky);
        const double tt = erfa_ref::tt_of(sky.jd(), delta_t_seconds(2000 + (sky.jd() - 2451545.0) / 365.25));
        for (const Bound& b : bounds) {
            Orbit_str* p = planet(b.id);
            place(sky, p);
            const erfa_ref::Place ref = erfa_ref::planet(tt, b.id - 100);
            calc_object_ceq_pds(sky.get(), p, viewing::on_earth);
            double& earth_based = worst_earth_based[b.id - 100];
            earth_based = std::max(earth_based, erfa_ref::separation(ref, p->ra, p->dec) / Arcmin);
            calc_object_ceq_jm(sky.get(), p, viewing::on_earth);
            worst[b.id - 100] = std::max(worst[b.id - 100], erfa_ref::separation(ref, p->ra, p->dec) / Arcmin);
        }
    }
    for (const Bound& b : bounds) {
        EXPECT_LT(worst[b.id - 100], b.sun_based_arcmin) << b.id;
        EXPECT_LT(worst_earth_based[b.id - 100], b.earth_based_arcmin) << b.id;
    }
}

// The great conjunction of 2020 December 21, 18h UT: Jupiter and Saturn 6.1' apart (ERFA), drawn
// within 0.5' of that (measured 0.1'; the mean elements alone put them 25' apart).
TEST_F(PlanetLists, TheGreatConjunctionOf2020)
{
    sky.ut(2020, 12, 21, 18);
    place_planets(sky);
    const double tt = erfa_ref::tt_of(sky.jd(), 69.4);
    const erfa_ref::Place jupiter_ref = erfa_ref::planet(tt, 5), saturn_ref = erfa_ref::planet(tt, 6);
    const double ref_separation = erfa_ref::separation(jupiter_ref, saturn_ref.ra, saturn_ref.dec) / Arcmin;
    EXPECT_NEAR(ref_separation, 6.1, 0.1);
    Orbit_str* jupiter = planet(105);
    Orbit_str* saturn = planet(106);
    for (Orbit_str* p : {jupiter, saturn}) {
        place(sky, p);
        calc_object_ceq_jm(sky.get(), p, viewing::on_earth);
    }
    const double separation = eraSeps(jupiter->ra, jupiter->dec, saturn->ra, saturn->dec) / Arcmin;
    EXPECT_NEAR(separation, ref_separation, 0.5);
}

// Pluto's elements are referred to the ecliptic and equinox of 1980: on 1850 January 1 its place
// is the one of its elements as loaded turned from the ecliptic of 1980 to that of 1850 by ERFA's
// precession, within 3" (it used to stay in the frame of 1980, 1.8 degrees away).
TEST_F(PlanetLists, PlutoIsPrecessedFromItsElementsEquinox)
{
    Orbit_str* pluto = planet(109);
    auto vector_of = [&](double v[3]) {
        eraS2c(pluto->helio_l, pluto->helio_b, v);
        eraSxp(pluto->helio_r, v, v);
    };
    sky.ut(1980, 1, 1);
    sky->gmt_date.day_number = -delta_t_seconds(1980) / 86400;  // 1980 January 0.0 in dynamical time
    calc_orb_elements(&sky->gmt_date);
    sky.ut(1850, 1, 1);
    calc_hcoords(&sky->gmt_date, pluto, 0);
    double of_1980[3];
    vector_of(of_1980);

    calc_orb_elements(&sky->gmt_date);
    calc_hcoords(&sky->gmt_date, pluto, 0);
    double of_date[3];
    vector_of(of_date);

    double to_1980[3][3], to_1850[3][3], expected[3];
    eraEcm06(2444238.5, 0, to_1980);
    eraEcm06(sky.jd(), 0, to_1850);
    eraTrxp(to_1980, of_1980, expected);
    eraRxp(to_1850, expected, expected);
    EXPECT_LT(eraSepp(of_date, expected), 3 * ERFA_DAS2R);
    EXPECT_GT(eraSepp(of_date, of_1980), 100 * Arcmin);
    EXPECT_NEAR(eraPm(of_date), eraPm(of_1980), 1e-12);
}
