// One body rendered by the ray tracer's pass into byte planes: the disc where the geometry puts
// it, its rings beside it, nothing behind the camera, the same picture every time, and a
// missing map reported by name.

#include "PlanetRendering/SW_PLANET.h"

#include "MacSrc/STUBS_WINCALLS.h"

#include "Support/ScratchProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr long Width = 160, Height = 120;

class RayTracerPass : public ::testing::Test {
protected:
    Options opt{};
    PlanetType body{};
    ObjectType node{};

    void SetUp() override
    {
        sw_SolarInit(Width, Height, &opt, Sw_init_options);
        XRES = Width;
        YRES = Height;
        opt.status = Sw_rendering;
        for (Handle* h : {&opt.red_plane, &opt.green_plane, &opt.blue_plane}) {
            *h = GlobalAlloc(0, Width * Height);
            std::memset(**h, 0, Width * Height);
        }
        InitPlanet(&body);
        body.radius = 1000;
        // Reddish: the ring's grey tells itself apart.
        body.green_range[1] = 0.3f;
        body.blue_range[1] = 0.3f;
        node = {nullptr, &body, "Saturn", 1, 106};
        // The body at the origin, the Sun beside the camera far off on -x: the camera at
        // (-20000, 0, 0) looking at the centre, z up, a 10-degree half field across.
        place_body(20000, 0);
        opt.half_fov_x = 10;
        opt.half_fov_y = 10.0 * Height / Width;
    }
    void TearDown() override
    {
        for (Handle* h : {&opt.red_plane, &opt.green_plane, &opt.blue_plane})
            sw_release_handle(*h);
        sw_release_handle(body.ring_profile);
    }

    // The body's centre at (distance, 0, 0) from a camera and Sun near the world origin; the
    // camera `above` the equator plane.
    void place_body(double distance, double above)
    {
        IdentityMatrix(body.matrix);
        OffsetMatrix(body.matrix, -distance, 0, 0);
        const double eye[3] = {1, 0, above}, at[3] = {distance, 0, 0};
        for (int k = 0; k < 3; ++k) {
            opt.eye[k] = eye[k];
            opt.look_at[k] = at[k];
            opt.up_point[k] = eye[k];
        }
        opt.up_point[2] += 50000;
    }

    const unsigned char* plane(Handle h) { return reinterpret_cast<unsigned char*>(*h); }
    int red(long x, long y) { return plane(opt.red_plane)[x + Width * y]; }
    int green(long x, long y) { return plane(opt.green_plane)[x + Width * y]; }
};

TEST_F(RayTracerPass, DiscLiesWhereTheGeometryPutsIt)
{
    ASSERT_EQ(RenderPlanet(nullptr, nullptr, &node, &opt), 0) << opt.message;
    // The disc in the gnomonic screen is the circle of radius tan(asin(1000 / 19999)).
    const double radius_tan = std::tan(std::asin(1000.0 / 19999));
    const double tan_x = std::tan(opt.half_fov_x * std::numbers::pi / 180);
    const double tan_y = std::tan(opt.half_fov_y * std::numbers::pi / 180);
    const double pixel_tan = tan_x / (Width / 2.0);
    int drawn = 0, misplaced = 0;
    for (long y = 0; y < Height; ++y)
        for (long x = 0; x < Width; ++x) {
            const double tx = (x + 0.5 - Width / 2.0) / (Width / 2.0) * tan_x;
            const double ty = (y + 0.5 - Height / 2.0) / (Height / 2.0) * tan_y;
            const double r = std::hypot(tx, ty);
            const bool lit = red(x, y) != 0;
            drawn += lit;
            misplaced += (r < radius_tan - 1.5 * pixel_tan && !lit) || (r > radius_tan + 1.5 * pixel_tan && lit);
        }
    EXPECT_EQ(misplaced, 0);
    const double radius_px = radius_tan / pixel_tan;
    EXPECT_NEAR(drawn, std::numbers::pi * radius_px * radius_px, 2 * 2 * std::numbers::pi * radius_px);
    // Lit from the camera's side: (kd + ka) x the mid colour at the centre, 255 x 0.5 for red.
    EXPECT_NEAR(red(Width / 2, Height / 2), 0.5 * 255 * (body.diffuse + body.ambient), 2);
    EXPECT_LT(green(Width / 2, Height / 2), red(Width / 2, Height / 2));
}

TEST_F(RayTracerPass, RingsShowBesideTheGlobeAndTheSamePictureEveryTime)
{
    Scratch_program_folder folder;
    folder.put("data3/textmaps/ring.dat", "1 1\n0 0.9 0\n2 0.9 0\n");
    std::strcpy(body.ring_map, ":data3:textmaps:ring");
    body.ring_inner = 1300;
    body.ring_outer = 2300;
    place_body(20000, 3000);
    ASSERT_EQ(RenderPlanet(nullptr, nullptr, &node, &opt), 0) << opt.message;
    std::vector<unsigned char> first(plane(opt.red_plane), plane(opt.red_plane) + Width * Height);

    // Beside the globe on the centre line of the ring: grey.  At the centre: the reddish globe.
    const double px_per_unit = Width / 2.0 / std::tan(10 * std::numbers::pi / 180) / 20000;
    const long ring_x = Width / 2 + static_cast<long>(1800 * px_per_unit);
    long ring_y = -1;
    for (long y = 0; y < Height; ++y)
        if (red(ring_x, y) && red(ring_x, y) == green(ring_x, y))
            ring_y = y;
    EXPECT_GE(ring_y, 0) << "no grey ring pixel in column " << ring_x;
    EXPECT_GT(red(Width / 2, Height / 2), green(Width / 2, Height / 2));
    EXPECT_EQ(red(2, 2), 0);

    for (Handle h : {opt.red_plane, opt.green_plane, opt.blue_plane})
        std::memset(*h, 0, Width * Height);
    opt.status = Sw_rendering;
    ASSERT_EQ(RenderPlanet(nullptr, nullptr, &node, &opt), 0);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), plane(opt.red_plane)));
}

TEST_F(RayTracerPass, ThePictureDoesNotDependOnTheNumberOfThreads)
{
    Scratch_program_folder folder;
    folder.put("data3/textmaps/ring.dat", "1 1\n0 0.2 0.1\n0.6 0.9 0.3\n0.8 0.5 0.2\n1 0.95 0\n");
    std::strcpy(body.ring_map, ":data3:textmaps:ring");
    body.ring_outer = 2300;
    body.gas = {1100, 360000, 0.65, 0.7, 0.8, 1425, 2100, 3570};
    place_body(12000, 2500);
    std::vector<unsigned char> reference;
    for (long workers : {1, 2, 5, 16}) {
        sw_set_workers(workers);
        for (Handle h : {opt.red_plane, opt.green_plane, opt.blue_plane})
            std::memset(*h, 0, Width * Height);
        opt.status = Sw_rendering;
        ASSERT_EQ(RenderPlanet(nullptr, nullptr, &node, &opt), 0) << opt.message;
        std::vector<unsigned char> picture;
        for (Handle h : {opt.red_plane, opt.green_plane, opt.blue_plane})
            picture.insert(picture.end(), plane(h), plane(h) + Width * Height);
        if (reference.empty())
            reference = picture;
        EXPECT_TRUE(picture == reference) << workers << " threads";
    }
    sw_set_workers(0);
    EXPECT_GT(std::count_if(reference.begin(), reference.end(), [](unsigned char c) { return c != 0; }), 1000);
}

TEST_F(RayTracerPass, NothingBehindTheCameraAndMissingMapsAreNamed)
{
    place_body(-20000, 0);
    opt.look_at[0] = 20000;
    EXPECT_EQ(RenderPlanet(nullptr, nullptr, &node, &opt), 0);
    for (long k = 0; k < Width * Height; ++k)
        ASSERT_EQ(plane(opt.red_plane)[k], 0) << k;

    Scratch_program_folder folder;
    place_body(20000, 0);
    std::strcpy(body.surface_map, ":data3:textmaps:absent");
    EXPECT_EQ(RenderPlanet(nullptr, nullptr, &node, &opt), 1);
    EXPECT_EQ(opt.status, Sw_error);
    EXPECT_STREQ(opt.message, "Cannot open surface file for planet! (:data3:textmaps:absent.r)");
}

}  // namespace
