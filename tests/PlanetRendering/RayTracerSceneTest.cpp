// The ray tracer's matrices, scene list and option defaults, and its camera and the screen
// extent of a sphere, against closed-form geometry computed here.

#include "PlanetRendering/SW_CAMERA.h"
#include "PlanetRendering/SW_DEFS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// These tests check the 3x4 transforms, the list of bodies and the camera against values worked
// out by hand. In the camera tests straight_camera builds the view vectors, from_body moves the
// origin to a body's centre, and the box and chord functions then need only that model and a
// radius. Screen coordinates run from -1 to 1 across the field, u to the right and v down. The
// scene tests share the global bodies and run status, so each sets what it needs before it reads.
void expect_matrix_eq(const Matrix34 a, const Matrix34 b)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a[i][j], b[i][j], 1e-12) << i << "," << j;
}

// An offset and three different turns, so that swapping the factors of a product changes the
// result.
void some_matrix(Matrix34 m, double t)
{
    IdentityMatrix(m);
    OffsetMatrix(m, 3 * t, -2, 5);
    RotateMatrixX(m, t);
    RotateMatrixY(m, 2 * t);
    RotateMatrixZ(m, -t);
}

TEST(RayTracerMatrices, ProductMayOverwriteEitherInput)
{
    Matrix34 a, b, expected;
    some_matrix(a, 0.3);
    some_matrix(b, -1.1);
    MultiplyMatrix(a, b, expected);

    Matrix34 into_a, into_b;
    std::memcpy(into_a, a, sizeof a);
    std::memcpy(into_b, b, sizeof b);
    // The output is also an input here: a product written straight into it would read entries it
    // had already replaced.
    MultiplyMatrix(into_a, b, into_a);
    MultiplyMatrix(a, into_b, into_b);
    expect_matrix_eq(into_a, expected);
    expect_matrix_eq(into_b, expected);

    // The product applies b first, then a.
    const double p[3] = {7, -3, 11};
    double via_b[3], twice[3], direct[3];
    transform_point34(b, p, via_b);
    transform_point34(a, via_b, twice);
    transform_point34(expected, p, direct);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(direct[k], twice[k], 1e-9);
}

TEST(RayTracerMatrices, TurnsFollowWhatTheMatrixAlreadyDoes)
{
    const double t = 0.7, c = std::cos(t), s = std::sin(t);
    const double p[3] = {2, 3, 5};
    Matrix34 m;
    IdentityMatrix(m);
    RotateMatrixZ(m, t);
    double out[3];
    transform_point34(m, p, out);
    // A positive angle takes x towards s * y: with 0.7 the point (2, 3) goes to about (3.46,
    // 1.01).
    EXPECT_NEAR(out[0], c * 2 + s * 3, 1e-12);
    EXPECT_NEAR(out[1], -s * 2 + c * 3, 1e-12);
    EXPECT_NEAR(out[2], 5, 1e-12);

    // Offset first, then a quarter turn about x: (p + d) turned, y' = z, z' = -y.
    IdentityMatrix(m);
    OffsetMatrix(m, 1, 10, 100);
    RotateMatrixX(m, std::numbers::pi / 2);
    // The offset gives (3, 13, 105) and the turn then (3, 105, -13); turning first would leave y
    // at 15.
    transform_point34(m, p, out);
    EXPECT_NEAR(out[0], 3, 1e-9);
    EXPECT_NEAR(out[1], 105, 1e-9);
    EXPECT_NEAR(out[2], -13, 1e-9);

    IdentityMatrix(m);
    RotateMatrixY(m, std::numbers::pi / 2);  // x' = z, z' = -x
    transform_point34(m, p, out);
    EXPECT_NEAR(out[0], 5, 1e-9);
    EXPECT_NEAR(out[2], -2, 1e-9);
}

TEST(RayTracerScene, RebuildingKeepsOneListOfTheSameElevenRecords)
{
    Options opt{};
    sw_SolarInit(640, 480, &opt, Sw_init_options | Sw_init_bodies);
    // Kept from before the rebuild, to show that the records are refilled in place and that
    // pointers to them stay valid.
    PlanetType* first[Sw_bodies];
    for (int k = 0; k < Sw_bodies; ++k)
        first[k] = Objects[k].planet;
    Saturn->radius = 1;  // changed settings go back to the constants

    sw_SolarInit(640, 480, &opt, Sw_init_bodies);
    const char* names[] = {"Sun",     "Mercury", "Venus",  "Earth",   "Moon", "Mars",
                           "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
    // List order is not id order: the Moon, id 2, stands between 103 and 104.
    const int ids[] = {1, 101, 102, 103, 2, 104, 105, 106, 107, 108, 109};
    int count = 0;
    for (ObjectType* o = SolarSystem; o; o = o->next, ++count) {
        // Stops before names and ids are read past their end, should the list be too long or run
        // in a circle.
        ASSERT_LT(count, Sw_bodies);
        EXPECT_STREQ(o->name, names[count]);
        EXPECT_EQ(o->id, ids[count]);
        EXPECT_EQ(o->type, 1);
        EXPECT_EQ(o->planet, first[count]);
    }
    EXPECT_EQ(count, Sw_bodies);
    EXPECT_EQ(SolarSystem, &Objects[0]);
    EXPECT_EQ(Venus_sw, Venus);
    EXPECT_EQ(Objects[7].planet, Saturn);
    EXPECT_EQ(Saturn->radius, 9367);
    EXPECT_EQ(Saturn->ring_outer, 21169);
    EXPECT_STREQ(Saturn->ring_map, ":data3:textmaps:satring");
    EXPECT_EQ(Earth->gas.radius, 1000);
    EXPECT_EQ(Earth->gas.core, 360000);
    // A body without an atmosphere has gas radius 0, but its core is 1.0 and not 0.
    EXPECT_EQ(Mars->gas.radius, 0);
    EXPECT_EQ(Mars->gas.core, 1.0);
    EXPECT_STREQ(Uranus->surface_map, "");
    EXPECT_EQ(Sun->diffuse, 0.0);
    EXPECT_EQ(Sun->ambient, 9.5);
    EXPECT_FLOAT_EQ(Saturn->pole_z_angle, -2.440319f);
}

TEST(RayTracerScene, RebuildingTheBodiesLeavesTheSettings)
{
    Options opt{};
    sw_SolarInit(640, 480, &opt, Sw_init_options | Sw_init_bodies);
    EXPECT_EQ(opt.status, Sw_ready);
    EXPECT_EQ(opt.blend_limit, 0.35);
    EXPECT_EQ(opt.float_planes, 0);
    EXPECT_EQ(opt.up_point[2], 25746 + 50000);
    EXPECT_STREQ(opt.flare_file, ":data3:textmaps:flare.dat");

    opt.status = Sw_idle;
    opt.half_fov_x = 12;
    opt.gas_on = 0;
    opt.eye[1] = -4;
    // Without Sw_init_options the call still takes the new size and sets the status to ready, but
    // must leave the field, the gas switch and the eye as they were changed above.
    sw_SolarInit(800, 600, &opt, Sw_init_bodies);
    EXPECT_EQ(opt.status, Sw_ready);
    EXPECT_EQ(opt.width, 800);
    EXPECT_EQ(opt.height, 600);
    EXPECT_EQ(opt.half_fov_x, 12);
    EXPECT_EQ(opt.gas_on, 0);
    EXPECT_EQ(opt.eye[1], -4);
}

TEST(RayTracerScene, RunStatusIsReadWithANegativeValue)
{
    // A value of 0 or more is stored and a negative one only reads. The status outlives the test,
    // so it is put back to 0 at the end.
    sw_status(0);
    EXPECT_EQ(sw_status(-1), 0);
    EXPECT_EQ(sw_status(2), 2);
    EXPECT_EQ(sw_status(-1), 2);
    sw_status(0);
}

// A camera at the origin looking along +x with z up, half angles hx and hy (degrees).
Ray_model straight_camera(double hx, double hy)
{
    Ray_model r{};
    const double eye[3] = {0, 0, 0}, at[3] = {10, 0, 0}, up[3] = {0, 0, 1};
    // The target is 10 away, yet the tests expect D of length 1: the distance to it does not scale
    // the view.
    CameraModel(eye, at, up, hx, hy, r.D, r.H, r.V);
    return r;
}

// The same model seen from a body at `centre`: the frame's origin is the body's centre.
Ray_model from_body(Ray_model r, const double centre[3])
{
    for (int k = 0; k < 3; ++k)
        r.P[k] = -centre[k];
    return r;
}

TEST(RayTracerCamera, VectorsSpanTheFieldAndPointRightAndDown)
{
    const Ray_model r = straight_camera(30, 20);
    EXPECT_NEAR(r.D[0], 1, 1e-12);
    // D x up = (0, -1, 0): the right step; the down step is against up.
    EXPECT_NEAR(r.H[1], -std::tan(30 * std::numbers::pi / 180), 1e-8);
    // H and V are as long as the tangents of the half angles, so D + u * H + v * V reaches the
    // edges of the field at u or v = 1 or -1.
    EXPECT_NEAR(r.V[2], -std::tan(20 * std::numbers::pi / 180), 1e-8);
    EXPECT_NEAR(r.H[0] * r.D[0] + r.H[1] * r.D[1] + r.H[2] * r.D[2], 0, 1e-12);
    EXPECT_NEAR(r.V[0] * r.H[0] + r.V[1] * r.H[1] + r.V[2] * r.H[2], 0, 1e-12);
}

TEST(RayTracerCamera, SphereScreenCircleForAKnownDistanceAndField)
{
    const double hx = 30, hy = 20, distance = 1000, radius = 100;
    const double centre[3] = {distance, 0, 0};
    const Ray_model r = from_body(straight_camera(hx, hy), centre);
    // The angle between the line to the centre and a ray that just touches the sphere: asin(0.1),
    // whose tangent is 0.1005. Over tan 30 that makes umax about 0.174.
    const double half_angle = std::asin(radius / distance);
    const double tx = std::tan(hx * std::numbers::pi / 180), ty = std::tan(hy * std::numbers::pi / 180);

    const Screen_box box = body_box(r, radius);
    EXPECT_NEAR(box.umax, std::tan(half_angle) / tx, 1e-9);
    EXPECT_NEAR(box.umin, -std::tan(half_angle) / tx, 1e-9);
    EXPECT_NEAR(box.vmax, std::tan(half_angle) / ty, 1e-9);
    EXPECT_NEAR(box.vmin, -std::tan(half_angle) / ty, 1e-9);

    // The chord of the centre row is the same circle, in columns of a 400-pixel frame.
    const Column_range c = row_columns(body_chords(r, radius), 0, 400, false);
    // The edges fall at columns 165.2 and 234.8, so the range is 166 to 234. Its last is one past
    // the final column, which leaves out columns only partly covered.
    EXPECT_EQ(c.first, static_cast<int>(std::ceil((1 - std::tan(half_angle) / tx) / 2 * 400)));
    EXPECT_EQ(c.last, static_cast<int>(std::floor((1 + std::tan(half_angle) / tx) / 2 * 400)));

    const Screen_box gas = atmosphere_box(r, radius);
    EXPECT_NEAR(gas.umax, box.umax, 1e-9);
    EXPECT_NEAR(gas.vmin, box.vmin, 1e-9);
}

TEST(RayTracerCamera, OffAxisSphereExtentFollowsItsTangentPlanes)
{
    // Centre theta to the right of the view direction (the right step is -y).
    const double hx = 40, hy = 30, distance = 800, radius = 120, theta = 0.35;
    const double centre[3] = {distance * std::cos(theta), -distance * std::sin(theta), 0};
    const Ray_model r = from_body(straight_camera(hx, hy), centre);
    const double alpha = std::asin(radius / distance);
    const double tx = std::tan(hx * std::numbers::pi / 180), ty = std::tan(hy * std::numbers::pi / 180);
    // The planes touching the sphere above and below contain the sideways axis, so only the depth
    // 800 * cos(0.35), about 751.5, counts and not the full distance.
    const double phi = std::asin(radius / (distance * std::cos(theta)));

    for (const Screen_box& box : {body_box(r, radius), ring_box(r, radius)}) {
        // About 0.241, with umax 0.652. The middle of these is not the centre's own u, 0.435,
        // because the tangent grows faster away from the axis.
        EXPECT_NEAR(box.umin, std::tan(theta - alpha) / tx, 1e-9);
        EXPECT_NEAR(box.umax, std::tan(theta + alpha) / tx, 1e-9);
        EXPECT_NEAR(box.vmin, -std::tan(phi) / ty, 1e-9);
        EXPECT_NEAR(box.vmax, std::tan(phi) / ty, 1e-9);
    }
}

TEST(RayTracerCamera, BoxesBehindInsideAndAtTheEdge)
{
    const Ray_model ahead = straight_camera(30, 30);
    struct Case {
        const char* what;
        double centre[3];
        double radius;
        Screen_box body, ring, gas;
    };
    // The expected boxes stand in the order body, ring, gas. With the eye inside the radius the
    // body gives nothing, while rings and gas may lie in any direction and take the whole screen.
    // The sphere level with the view plane reaches 50 ahead of it, but far outside the 30-degree
    // field.
    const Case cases[] = {
        {"behind the camera", {-500, 0, 0}, 50, Empty_box, Empty_box, Empty_box},
        {"level with the view plane", {0, -500, 0}, 50, Empty_box, Empty_box, Empty_box},
        {"camera inside", {10, 0, 0}, 50, Empty_box, Whole_screen, Whole_screen},
        {"camera inside, centre behind", {-10, 0, 0}, 50, Empty_box, Whole_screen, Whole_screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ray_model r = from_body(ahead, c.centre);
        for (auto [got, want] : {std::pair{body_box(r, c.radius), c.body},
                                 {ring_box(r, c.radius), c.ring},
                                 {atmosphere_box(r, c.radius), c.gas}}) {
            EXPECT_EQ(got.umin, want.umin);
            EXPECT_EQ(got.umax, want.umax);
            EXPECT_EQ(got.vmin, want.vmin);
            EXPECT_EQ(got.vmax, want.vmax);
        }
    }
    // Inside the atmosphere every column of every row is sampled.
    const Row_chords inside = atmosphere_chords(from_body(ahead, cases[2].centre), 50);
    const Column_range all = row_columns(inside, 0.9, 320, true);
    EXPECT_EQ(all.first, 0);
    EXPECT_EQ(all.last, 320);
}

TEST(RayTracerCamera, SphereOnTheScreenEdgeIsClippedToTheScreen)
{
    // The centre on the right edge of a 45-degree half field.
    const double centre[3] = {1000, -1000, 0};
    const Ray_model r = from_body(straight_camera(45, 45), centre);
    const Screen_box box = body_box(r, 100);
    // Unclipped, the right edge would be near 1.15; the left one is near 0.87.
    EXPECT_EQ(box.umax, 1);
    EXPECT_LT(box.umin, 1);
    EXPECT_GT(box.umin, 0.5);
    EXPECT_TRUE(box_meets_screen(box));
    for (double v : {-0.1, 0.0, 0.05}) {
        const Column_range c = row_columns(body_chords(r, 100), v, 256, false);
        EXPECT_GE(c.first, 0);
        EXPECT_LE(c.last, 256);
        EXPECT_EQ(c.last, 256);
    }
    EXPECT_FALSE(box_meets_screen(Empty_box));
    // Its v range is on the screen but its u range starts beyond 1; a box has to meet the screen
    // on both axes.
    const Screen_box off{1.2, 1.5, -0.2, 0.2};
    EXPECT_FALSE(box_meets_screen(off));
    // Joining with the empty box must give back the other box unchanged, so a union can start from
    // Empty_box.
    const Screen_box u = box_union(Empty_box, box);
    EXPECT_EQ(u.umax, box.umax);
    EXPECT_EQ(u.vmin, box.vmin);
}

TEST(RayTracerCamera, RowThroughTheTangentGivesOneColumnAtMost)
{
    const double centre[3] = {1000, 0, 0};
    const Ray_model r = from_body(straight_camera(30, 30), centre);
    const Screen_box box = body_box(r, 100);
    const Row_chords chords = body_chords(r, 100);
    // At the tangent rows the chord shrinks to a point and rounding may still give it one column;
    // 0.01 further down there is no chord at all.
    for (double v : {box.vmax, box.vmin, box.vmax + 0.01}) {
        const Column_range c = row_columns(chords, v, 1000, false);
        EXPECT_LE(c.last - c.first, 1) << v;
    }
}

}  // namespace
