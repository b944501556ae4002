// The wire-frame objects mkdata writes, read back by the program's own object reader: the
// nearby stars lie where their published positions and parallaxes put them (checked with ERFA),
// the orbits lie at the planets' distances, and every object file is within the reader's bounds.
#include "mkdata/Objects3d.h"

#include "SkyDisplay/GEN_3D.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::unique_ptr<Object_3d_str> read_text(const std::string& text)
{
    std::FILE* file = std::tmpfile();
    std::fputs(text.c_str(), file);
    std::rewind(file);
    auto object = read_object_3d(file, "object");
    std::fclose(file);
    return object;
}

long vertex_named(const Object_3d_str& o, const std::string& first)
{
    for (std::size_t i = 0; i < o.first_names.size(); ++i)
        if (o.first_names[i] == first)
            return long(i);
    return -1;
}

TEST(NearbyStarMap, AlphaCentauriLiesAt437LightYearsInItsDirection)
{
    auto stars = read_text(stars_object_file());
    ASSERT_TRUE(stars);
    const long a = vertex_named(*stars, "GJ 559 A");
    ASSERT_GE(a, 0);
    EXPECT_EQ(stars->second_names[a], "Rigil Kentaurus");
    // Alpha Centauri A: RA 14h 39m 36.494s, Dec -60 50' 02.37" (J2000, Hipparcos), parallax
    // 747.1 mas (Soderhjelm 1999).
    double ra = 0, dec = 0;
    ASSERT_EQ(eraTf2a('+', 14, 39, 36.494, &ra), 0);
    ASSERT_EQ(eraAf2a('-', 60, 50, 2.37, &dec), 0);
    // The distance in AU, over a light year in AU (the speed of light in AU a day, times a year).
    const double ly = 1 / std::tan(747.1e-3 * ERFA_DAS2R) / (ERFA_DC * ERFA_DJY);
    double unit[3];
    eraS2c(ra, dec, unit);
    EXPECT_NEAR(ly, 4.37, 0.005);
    // The map's units are twentieths of a light year, each coordinate cut to a whole unit.
    const Long_point_str& p = stars->model[a];
    EXPECT_NEAR(stars->distances[a] / 20.0, ly, 0.05);
    double v[3] = {double(p.x), double(p.y), double(p.z)};
    EXPECT_NEAR(eraSepp(unit, v) / ERFA_DD2R, 0, 1.5) << "degrees off its direction";
    // Three coordinates each cut by up to one unit: at most sqrt(3) / 20 light years nearer.
    EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) / 20, ly, 0.09);
}

TEST(NearbyStarMap, EveryStarLiesWithinAboutFifteenLightYearsAndHasItsDesignation)
{
    auto stars = read_text(stars_object_file());
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->model.size(), nearby_stars().size() + 1) << "and the Sun";
    for (std::size_t i = 1; i < stars->model.size(); ++i) {
        EXPECT_FALSE(stars->first_names[i].empty()) << i;
        EXPECT_LE(stars->distances[i], 16 * 20) << stars->first_names[i];
        EXPECT_GT(stars->distances[i], 4 * 20) << stars->first_names[i];
    }
    EXPECT_EQ(stars->distances[0], 0) << "the Sun at the centre";
}

TEST(NavigatorObjects, TheOrbitsLieAtThePlanetsDistances)
{
    auto orbits = read_text(orbits_object_file());
    ASSERT_TRUE(orbits);
    ASSERT_EQ(orbits->model.size(), 9u * 32);
    // Perihelion and aphelion distances (AU) of Mercury, the Earth, Jupiter and Pluto.
    static const struct {
        int planet;
        double q, Q;
    } kPlanets[] = {{0, 0.3075, 0.4667}, {2, 0.9833, 1.0167}, {4, 4.950, 5.455}, {8, 29.66, 49.31}};
    for (const auto& c : kPlanets) {
        double nearest = 1e9, farthest = 0;
        for (int k = 0; k < 32; ++k) {
            const Long_point_str& p = orbits->model[c.planet * 32 + k];
            const double r = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z) / 100;
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
        EXPECT_NEAR(nearest, c.q, 0.01 * c.Q + 0.01) << c.planet;
        EXPECT_NEAR(farthest, c.Q, 0.01 * c.Q + 0.01) << c.planet;
    }
}

TEST(NavigatorObjects, EveryObjectIsReadAndLabelsLieWhereTheMapsExpectThem)
{
    for (const std::string& text : {globe_object_file(), cone_object_file(), dome_object_file(), orbits_object_file(),
                                    ecliptic_axes_object_file(), rings_object_file(), stars_object_file()})
        EXPECT_TRUE(read_text(text)) << text.substr(0, text.find('\n'));
    // The globe's labels: vertices 0, 6, 12, 18 at 0h, 6h, 12h, 18h on the equator.
    auto globe = read_text(globe_object_file());
    EXPECT_EQ(globe->model[6].x, 0);
    EXPECT_EQ(globe->model[6].y, 320);
    EXPECT_EQ(globe->model[12].x, -320);
    // The dome's: north at 0, west at 6 (the longitude is minus the azimuth).
    auto dome = read_text(dome_object_file());
    EXPECT_EQ(dome->model[0].x, 320);
    EXPECT_EQ(dome->model[6].y, 320);
    // The cone of group k opens to a field of 10k + 5 degrees.
    auto cone = read_text(cone_object_file());
    const Long_point_str& rim = cone->model[1 + 12 * 3];
    EXPECT_NEAR(std::atan2(std::hypot(rim.y, rim.z), rim.x) * 2 / ERFA_DD2R, 35, 0.5);
}

}  // namespace
