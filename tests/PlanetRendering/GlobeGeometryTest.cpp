// The globes' geometry, table, view and shadows: the generic globe, the rotation matrix, the
// bodies' places, the table's sizes, the projection of the view and the shadow cylinder.

#include "GlobeFixture.h"

#include "Astronomy/ErfaReference.h"
#include "PlanetRendering/P_MOONS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace globe_fixture;

namespace {

// Latitude in degrees, from the height over the distance to the axis. The coordinates become
// doubles first, since their squares would not fit in 32 bits; at a pole the distance is zero and
// atan2 still gives 90.
double latitude_of(const Globe_point_str& p)
{
    return std::atan2(double(p.z), std::hypot(double(p.x), double(p.y))) * Deg;
}

}  // namespace

TEST_F(GlobeFixture, GenericGlobeRowsStopShortOfThePolesAndColumnsGoRound)
{
    // Row r lies at latitude -82.5 + 7.5 * r, so row 11 is the equator and row 22 the last. The
    // poles are not rows but two points of their own, at the full radius of 1000000.
    const Planet_geo_str& g = *Gen_planet;
    EXPECT_NEAR(latitude_of(g.grid[0][0]), -82.5, 1e-4);
    EXPECT_NEAR(latitude_of(g.grid[11][5]), 0, 1e-4);
    EXPECT_NEAR(latitude_of(g.grid[22][47]), 82.5, 1e-4);
    EXPECT_EQ(g.north.z, 1000000);
    EXPECT_EQ(g.south.z, -1000000);
    // Column c stands at longitude 7.5 * c. The remainder folds it into the range of atan2: column
    // 47, at 352.5, is expected at -7.5.
    for (int c : {0, 12, 24, 47})
        EXPECT_NEAR(std::atan2(double(g.grid[11][c].y), double(g.grid[11][c].x)) * Deg, std::remainder(7.5 * c, 360.0),
                    1e-4);
    EXPECT_EQ(Gen_ring[0].x, 1000000);
    EXPECT_EQ(Gen_ring[12].x, 0);  // truncated toward zero
}

TEST_F(GlobeFixture, RotationMatrixTurnsRowVectors)
{
    double m[3][3];
    // Three zero angles must give the identity matrix.
    calc_rot_matrix(m, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(m[i][j], i == j ? 1 : 0);
    // A turn by the third angle alone stays in the x-y plane. The point goes in as a row vector,
    // so 0.3 radians take the x axis to (955336, -295520, 0), with the fractions cut off and not
    // rounded.
    const double psi = 0.3;
    calc_rot_matrix(m, 0, 0, psi);
    const Long_point_str x{1000000, 0, 0};
    Long_point_str out;
    transform_3d_point(&x, &out, m);
    EXPECT_EQ(out.x, std::int32_t(1000000 * std::cos(psi)));
    EXPECT_EQ(out.y, std::int32_t(-1000000 * std::sin(psi)));
    EXPECT_EQ(out.z, 0);
}

// Points near the ends of the 32-bit range, and matrices that are not rotations (a view centre
// gone wrong), give coordinates held at the range's ends, never a wrapped one.
TEST_F(GlobeFixture, ATurnedPointPastThe32BitRangeIsHeldAtItsEnd)
{
    constexpr std::int32_t top = INT32_MAX, bottom = INT32_MIN;
    const double nan = std::nan("");
    // With row vectors out.x is in.x * m[0][0] + in.y * m[1][0] + in.z * m[2][0]. The first case
    // sums to 4000000000 and is held at 2147483647; the second gives -8000000000 and is held at
    // the bottom, while its z of 7 passes unharmed. In the third the largest and smallest values
    // add up to -1, which must come out exact. A coordinate that is not a number becomes 0.
    struct Case {
        const char* what;
        Long_point_str in;
        double m[3][3];
        Long_point_str want;
    } const cases[] = {
        {"two terms past the top", {2000000000, 2000000000, 0}, {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {top, 0, 0}},
        {"a product past the bottom", {-2000000000, 0, 7}, {{4, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {bottom, 0, 7}},
        {"terms that cancel", {top, bottom, 0}, {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {-1, 0, 0}},
        {"a matrix that is not a number", {1000, 2000, 3000}, {{nan, 0, 0}, {0, nan, 0}, {0, 0, 1}}, {0, 0, 3000}},
    };
    for (const Case& c : cases) {
        Long_point_str out;
        transform_3d_point(&c.in, &out, c.m);
        EXPECT_EQ(out.x, c.want.x) << c.what;
        EXPECT_EQ(out.y, c.want.y) << c.what;
        EXPECT_EQ(out.z, c.want.z) << c.what;
    }
}

TEST_F(GlobeFixture, BodiesArePlacedOnTheReversedEclipticAxes)
{
    Long_point_str p;
    get_planet_xyz(1, &p);
    // Body 1 sits at the origin; or-ing the three coordinates gives zero only when all of them are
    // zero.
    EXPECT_EQ(p.x | p.y | p.z, 0);
    // Body 2 is taken as it stands from the State, with no change of axis or scale.
    sky->moon_xyz_l = {123, -456, 789};
    get_planet_xyz(2, &p);
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, -456);
    EXPECT_EQ(p.z, 789);
    Orbit_str& mars = planet(104);
    // A quarter turn of longitude at 1 AU lies wholly on the y axis. The reversed axis makes it
    // negative, and 4647781.5 units lose their fraction to give -4647781.
    mars.helio_l = M_PI / 2;
    mars.helio_b = 0;
    mars.helio_r = 1;
    get_planet_xyz(104, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, -4647781);
    EXPECT_EQ(p.z, 0);
}

TEST_F(GlobeFixture, TableSizesAndLookUp)
{
    // Starts at a value no look-up returns, so that a write to it can be seen.
    long index = -1;
    // Ids 101 to 109 sit at id - 101, with bodies 1 and 2 after them at 9 and 10. Radii are five
    // times the true ones in 20-mile units: Jupiter's 71492 km is about 2221 units, enlarged to
    // 11105.
    struct Case {
        long id;
        long index;
        std::int32_t radius_units;
    };
    for (const Case c : {Case{105, 4, 11105}, Case{109, 8, 233}, Case{1, 9, 108118}, Case{2, 10, 269}}) {
        const Planet_3d_str* p = get_3d_attrs(c.id, &index);
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
        EXPECT_NEAR(p->radius_units, c.radius_units, 1) << c.id;
        // The globe's own points are already scaled to the body, so its north pole lies one radius
        // up.
        EXPECT_NEAR(p->globe[0]->north.z, c.radius_units, 1) << c.id;
    }
    index = -1;
    EXPECT_EQ(get_3d_attrs(110, &index), nullptr);
    EXPECT_EQ(get_3d_attrs(0, &index), nullptr);
    // A failed look-up returns null and leaves the caller's index alone.
    EXPECT_EQ(index, -1);

    const Planet_3d_str* saturn = Planet_3d[Globe_saturn];
    ASSERT_EQ(saturn->ring_count, 7);
    EXPECT_EQ(saturn->globe[0]->rings[6]->radius, 21825);
    // A ring's first point lies on the x axis, so its x is the ring's radius.
    EXPECT_EQ(saturn->globe[0]->rings[6]->points[0].x, 21825);
    EXPECT_EQ(saturn->globe[2]->rings[5]->colour, 40);
    EXPECT_EQ(saturn->globe[1]->rings[5]->pattern, 4);
    EXPECT_EQ(Planet_3d[Globe_uranus]->globe[0]->rings[0]->pattern, 0);
    EXPECT_EQ(Planet_3d[Globe_neptune]->ring_count, 2);
    // Ring slots that a body does not use are null, so ring_count has to be heeded before a ring
    // is read.
    EXPECT_EQ(Planet_3d[Globe_jupiter]->globe[0]->rings[0], nullptr);
}

TEST_F(GlobeFixture, ShadowIsACylinderBehindTheSphere)
{
    const Long_point_str planet{10000000, 0, 0};
    const Long_point_str origin{};
    const std::int32_t r = 10000;
    // The planet is 10000000 units from the origin and the test points up to twice that. At twice
    // the distance an offset of 19990 means the ray passes the planet at 9995, inside the radius
    // of 10000; an offset of 20010 passes at 10005, outside it.
    struct Case {
        Long_point_str point;
        long in_shadow;
    };
    for (const Case c : {Case{{10050000, 0, 0}, 1},      // behind, on the axis
                         Case{{9950000, 0, 0}, 0},       // between the Sun and the planet
                         Case{{20000000, 19990, 0}, 1},  // its ray from the Sun passes inside r
                         Case{{20000000, 0, 20010}, 0},  // and just outside it
                         Case{{20000000, 0, 0}, 1}}) {   // far behind on the axis
        EXPECT_EQ(is_point_in_shadow(&c.point, &planet, &origin, r), c.in_shadow)
            << c.point.x << " " << c.point.y << " " << c.point.z;
    }
    // The largest enlargement: r squared needs more than 32 bits.
    const Long_point_str jupiter{-24000000, 3000000, 100000};
    // The planet's place times 13/12, so the point lies straight behind it.
    const Long_point_str behind{-26000000, 3250000, 108333};
    EXPECT_EQ(is_point_in_shadow(&behind, &jupiter, &origin, 1110500), 1);
}

TEST_F(GlobeFixture, ViewLooksAtItsCentreAndProjectsByDistance)
{
    const Vec viewer{1, 0, 0};
    const Vec target{5, 1, 0.3};
    place(105, target);
    // Must come before TInfo is read, as it sets up the viewpoint for this sky.
    view_from(viewer, target, 1.0, 1280, 800);
    Planet_3d_str* jupiter = Planet_3d[Globe_jupiter];
    get_planet_xyz(105, &jupiter->position);
    // Rotation first, then the shift: the translation is taken off in the turned axes, so swapping
    // the two steps would give another place.
    transform_3d_point(&jupiter->position, &jupiter->view_position, TInfo.matrix);
    translate_3d_point(&jupiter->view_position, &jupiter->view_position, -TInfo.translation.x, -TInfo.translation.y,
                       -TInfo.translation.z);
    // The separation (4, 1, 0.3) is about 4.134 AU, or some 19.2 million units.
    const double distance = std::sqrt(dot(minus(target, viewer), minus(target, viewer))) * Units_per_au;
    // In the view's axes x is the depth along the line of sight, so a centred target has all its
    // distance there and almost nothing in y and z.
    EXPECT_NEAR(jupiter->view_position.x, distance, distance * 1e-6);
    EXPECT_NEAR(jupiter->view_position.y, 0, 20);
    EXPECT_NEAR(jupiter->view_position.z, 0, 20);

    // The set-up call takes the body's view position and has to run before the visibility test,
    // which projects with what it leaves behind.
    off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, &jupiter->view_position);
    ASSERT_EQ(is_planet_visible(sky.get(), 1, jupiter, 4), 1);
    EXPECT_NEAR(jupiter->screen_x, 640, 1);
    EXPECT_NEAR(jupiter->screen_y, 400, 1);
    // Five times the true diameter over the field: 1280 px per degree.
    const double diameter_deg = 2 * 71492 * 5 / (distance / Units_per_au * 149597870.7) * Deg;
    // At this distance the enlarged disc spans about 0.066 degrees, hence some 85 pixels.
    EXPECT_NEAR(jupiter->apparent_size, diameter_deg / 1.0 * 1280, 2);

    // A point beside the centre at the body's depth lands its offset over the pixel scale.
    long sx = 0, sy = 0;
    off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, &jupiter->view_position);
    // The field's width at the body's depth, shared over 1280 pixels: about 262 units each.
    const double per_pixel = distance * sky->fov_tan2 / 1280;
    // Rows count downwards, so a z of 50 pixels below the centre gives 400 + 50 = 450, while y
    // grows to the right and gives 640 + 100 = 740.
    off_earth_screen_coords2(sky.get(), jupiter->view_position.x, long(100 * per_pixel), long(-50 * per_pixel), &sx,
                             &sy, Oe2_project | Oe2_perspective, nullptr);
    EXPECT_NEAR(sx, 740, 1);
    EXPECT_NEAR(sy, 450, 1);
}

TEST_F(GlobeFixture, VisibilityEdges)
{
    Planet_3d_str* mars = Planet_3d[Globe_mars];
    const Vec viewer{1, 0, 0};
    // Only 0.00002 AU in front of the viewer, about 93 units, so the disc overflows the window
    // many times over.
    const Vec target{1.00002, 0, 0};
    place(104, target);
    view_from(viewer, target, 10, 800, 600);
    get_planet_xyz(104, &mars->position);
    transform_3d_point(&mars->position, &mars->view_position, TInfo.matrix);
    translate_3d_point(&mars->view_position, &mars->view_position, -TInfo.translation.x, -TInfo.translation.y,
                       -TInfo.translation.z);
    // 20 miles away at a 10-degree field: above 32767 px, capped at 3000 without wrapping.
    off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, &mars->view_position);
    ASSERT_EQ(is_planet_visible(sky.get(), 1, mars, 4), 1);
    EXPECT_EQ(mars->apparent_size, 3000);

    // A negative depth puts the body behind the viewer. It is refused, and its size goes back to 0
    // so that the 3000 of the last call does not remain.
    mars->view_position.x = -1;
    EXPECT_EQ(is_planet_visible(sky.get(), 1, mars, 4), 0);
    EXPECT_EQ(mars->apparent_size, 0);

    // The Earth seen from the Earth is never a globe.
    Planet_3d_str* earth = Planet_3d[Globe_earth];
    // Set in front of the viewer, so that the refusal can come only from the view mode.
    earth->view_position = {1000, 0, 0};
    earth->position = {4647781, 10, 0};
    sky->view_mode = viewing::on_earth;
    EXPECT_EQ(is_planet_visible(sky.get(), 1, earth, 4), 0);
    EXPECT_EQ(earth->apparent_size, 0);
}

TEST_F(GlobeFixture, FieldOfExactlyPiIsNarrowedOnSetUp)
{
    // Just past a half turn, where the tangent of half the field is huge and changes sign. Set-up
    // takes 0.01 off and writes the narrower field back to the State.
    sky->field_of_view = 3.1415932654;
    off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, nullptr);
    EXPECT_EQ(sky->field_of_view, 3.1315932654);
    long sx = 0, sy = 0;
    sky->display.win_width = 640;
    sky->display.win_height = 480;
    // The window's size changed after the last set-up, so it is run again before projecting.
    off_earth_screen_coords2(sky.get(), 0, 0, 0, nullptr, nullptr, Oe2_setup, nullptr);
    // A point with no offset lands in the middle of the 640 by 480 window, even at this extreme
    // field.
    off_earth_screen_coords2(sky.get(), 0, 0, 0, &sx, &sy, Oe2_project, nullptr);
    EXPECT_EQ(sx, 320);
    EXPECT_EQ(sy, 240);
}
