// The moons beside their globes: the Galilean moons placed from their theory, at five times
// their distance, against an independent projection of the sky; names, ids and the shadow.

#include "GlobeFixture.h"

#include "Astronomy/ErfaReference.h"
#include "Astronomy/J2000/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/J2000/SatelliteTheories.h"
#include "PlanetRendering/P_MOONS.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace globe_fixture;

namespace {

// A model-frame vector on the equator of J2000 as the view takes it (obliquity 0.4091386).
void equatorial(Vec v, double* ra, double* dec)
{
    const double eps = 0.4091386;
    const double y = -v.y;
    const double ye = std::cos(eps) * y - std::sin(eps) * v.z;
    const double ze = std::sin(eps) * y + std::cos(eps) * v.z;
    *ra = std::atan2(ye, v.x);
    *dec = std::atan2(ze, std::hypot(v.x, ye));
}

// The theory's offset of a Galilean moon (AU) on the ecliptic of B1950, y reversed, five times
// its length: the place the globes show it at.
Vec shown_offset(void (*theory)(double, double*, double*, double*), double jd)
{
    double v[3];
    theory(jd, &v[0], &v[1], &v[2]);
    double m[3][3];
    SetJupiterMoonMatrix(m);
    RotateVector(v, m);
    const double eps = eraObl80(2433282.423, 0);
    const double y = std::cos(eps) * v[1] + std::sin(eps) * v[2];
    const double z = -std::sin(eps) * v[1] + std::cos(eps) * v[2];
    return {5 * v[0], -5 * y, 5 * z};
}

}  // namespace

TEST_F(GlobeFixture, GalileanMoonsLieWhereTheirTheoryPutsThemOnTheSky)
{
    sky.ut(2020, 8, 1, 3, 0);
    const double tt = erfa_ref::tt_of(sky.jd(), 69);
    const Vec earth = heliocentric(3, tt);
    const Vec jupiter = heliocentric(5, tt);
    place(103, earth);
    place(105, jupiter);
    const int width = 1280;
    view_from(earth, jupiter, 1.0, width, 800);
    draw_planets_moons(sky.get(), 2, Globe_jupiter, 4);
    draw_planets_moons(sky.get(), 2, Globe_jupiter, 8);

    const double jd = DateTimeToJD(2020, 8, 1, 3, 0, 0, 0, 1);
    double ra0 = 0, dec0 = 0;
    equatorial(minus(jupiter, earth), &ra0, &dec0);
    const double pixels_per_radian = width / sky->fov_tan2;
    void (*theories[])(double, double*, double*, double*) = {IoXYZ, EuropaXYZ, GanymedeXYZ, CallistoXYZ};
    for (int k = 0; k < 4; ++k) {
        const Vec off = shown_offset(theories[k], jd);
        double ra = 0, dec = 0;
        equatorial(minus(Vec{jupiter.x + off.x, jupiter.y + off.y, jupiter.z + off.z}, earth), &ra, &dec);
        // East to the left, north up.
        const double expected_x = width / 2 - std::remainder(ra - ra0, 2 * M_PI) * std::cos(dec0) * pixels_per_radian;
        const double expected_y = 400 - (dec - dec0) * pixels_per_radian;
        // The moons share their planet's perspective factor: 1 % of their distance from it.
        const double from_planet = std::hypot(expected_x - width / 2, expected_y - 400);
        EXPECT_NEAR(JupMoon[k].sx, expected_x, 1 + 0.01 * from_planet) << JupMoon[k].id;
        EXPECT_NEAR(JupMoon[k].sy, expected_y, 1 + 0.01 * from_planet) << JupMoon[k].id;
        EXPECT_EQ(JupMoon[k].id, 200 + k);
    }
}

TEST_F(GlobeFixture, MoonsRefreshedForThePlanetsOnTheScreen)
{
    sky.ut(2021, 1, 1);
    planet(106).visible = 0;
    planet(104).visible = 1;
    SatMoon[5] = {};
    MarsMoon[0] = {};
    calc_pmoons_locations(sky.get(), 1);
    EXPECT_EQ(SatMoon[5].id, 0);
    EXPECT_EQ(MarsMoon[0].id, 250);
    calc_pmoons_locations(sky.get(), 2);
    EXPECT_EQ(SatMoon[5].id, 225);
    // Titan some 1.2 million km from Saturn, shown at five times that in units of 1/5 of 20 miles.
    const double titan_km =
        std::sqrt(SatMoon[5].x * SatMoon[5].x + SatMoon[5].y * SatMoon[5].y + SatMoon[5].z * SatMoon[5].z) /
        23238907.5 * 149597870.7;
    EXPECT_NEAR(titan_km, 1221870, 60000);
}

// The first body in table order whose drawn square holds the point, not the nearest.
TEST_F(GlobeFixture, AClickOnADrawnGlobeNamesItsBody)
{
    for (Planet_3d_str* p : Planet_3d)
        p->apparent_size = 0;
    const auto draw = [](int index, int x, int y, int size, int dx = 0, int dy = 0) {
        Planet_3d[index]->screen_x = std::int16_t(x);
        Planet_3d[index]->screen_y = std::int16_t(y);
        Planet_3d[index]->screen_dx = std::int16_t(dx);
        Planet_3d[index]->screen_dy = std::int16_t(dy);
        Planet_3d[index]->apparent_size = std::int16_t(size);
    };
    sky->display.win_height = 600;
    draw(Globe_mercury, 100, 100, 40);
    draw(Globe_venus, 110, 100, 200);
    draw(Globe_jupiter, 400, 300, 3, 10, -5);  // drawn at (390, 305)
    draw(Globe_saturn, 800, 300, 2000);        // larger than the window: half its height
    struct Case {
        long x, y, id;
    };
    for (const Case c :
         {Case{100, 100, 101}, Case{120, 100, 101}, Case{121, 100, 102}, Case{205, 190, 102}, Case{391, 306, 105},
          Case{392, 306, -1}, Case{400, 300, -1}, Case{700, 600, 106}, Case{700, 601, -1}, Case{1101, 50, -1}})
        EXPECT_EQ(rendered_planet_at(sky.get(), c.x, c.y), c.id) << c.x << "," << c.y;
    planet(101).enabled = 0;
    EXPECT_EQ(rendered_planet_at(sky.get(), 100, 100), 102);
}
