// Frames of the ray tracer: the film curve, the order of the bodies, one body alone, the float
// planes reduced to bytes, and a body that fails ending the frame.

#include "PlanetRendering/SW_PLANET.h"
#include "PlanetRendering/SW_RENDER.h"

#include "MacSrc/STUBS_WINCALLS.h"
#include "Support/ScratchProgramFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr long Width = 120, Height = 90;

TEST(RayTracerFilm, CurveBlendsContrastAndGamma)
{
    EXPECT_FLOAT_EQ(Film(0.5f, 2.0f, 1.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Film(0.25f, 2.0f, 1.0f, 1.0f), 0.15625f);
    EXPECT_FLOAT_EQ(Film(0.25f, 1.0f, 2.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Film(0.25f, 1.0f, 1.0f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Film(-0.5f, 1.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Film(3.0f, 2.0f, 1.0f, 1.0f), 1.0f);
}

// Two bodies on the line of sight of a camera at the origin: a large far one and a small near
// one in front of it, both lit from the camera (the Sun at the origin).
class RayTracerFrame : public ::testing::Test {
protected:
    Options opt{};
    PlanetType far_body{}, near_body{};
    ObjectType nodes[2]{};

    void SetUp() override
    {
        sw_SolarInit(Width, Height, &opt, Sw_init_options);
        opt.status = Sw_ready;
        const double eye[3] = {1, 0, 0}, at[3] = {1000, 0, 0};
        for (int k = 0; k < 3; ++k) {
            opt.eye[k] = eye[k];
            opt.look_at[k] = at[k];
            opt.up_point[k] = eye[k];
        }
        opt.up_point[2] += 50000;
        opt.half_fov_x = 10;
        opt.half_fov_y = 10.0 * Height / Width;
        place(far_body, 40000, 3000, 1.0f);
        place(near_body, 20000, 400, 0.4f);
        nodes[0] = {&nodes[1], &far_body, "Jupiter", 1, 105};
        nodes[1] = {nullptr, &near_body, "Earth", 1, 103};
    }
    void TearDown() override
    {
        sw_FreeImage(&opt);
        sw_set_workers(0);
    }
    static void place(PlanetType& p, double distance, double radius, float green)
    {
        InitPlanet(&p);
        p.radius = radius;
        p.green_range[1] = green;
        IdentityMatrix(p.matrix);
        OffsetMatrix(p.matrix, -distance, 0, 0);
    }
    std::vector<unsigned char> picture()
    {
        std::vector<unsigned char> out;
        for (Handle h : {opt.red_plane, opt.green_plane, opt.blue_plane})
            out.insert(out.end(), *h, *h + Width * Height);
        return out;
    }
    int green(long x, long y) { return reinterpret_cast<unsigned char*>(*opt.green_plane)[x + Width * y]; }
};

TEST_F(RayTracerFrame, FarBodyFirstThenTheNearOneOverIt)
{
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    ASSERT_EQ(opt.status, Sw_frame_done) << opt.message;
    EXPECT_EQ(sw_status(-1), 1);
    EXPECT_EQ(nodes[0].type, 1);
    EXPECT_EQ(nodes[1].type, 1);
    // The centre shows the near body's weak green; off it, inside the far disc, the far body's.
    const int centre = green(Width / 2, Height / 2), beside = green(Width / 2 + 20, Height / 2);
    EXPECT_NEAR(centre, 0.5 * 0.4 * 255, 3);
    EXPECT_GT(beside, 3 * centre / 2);

    // Equal distances: the earlier node is drawn first, so the later one covers it.
    place(near_body, 40000, 3000, 0.4f);
    opt.status = Sw_ready;
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    EXPECT_NEAR(green(Width / 2, Height / 2), 0.5 * 0.4 * 255, 3);
}

TEST_F(RayTracerFrame, OnlyTheBodyAskedFor)
{
    sw_Render(nullptr, nullptr, &opt, nodes, 105);
    ASSERT_EQ(opt.status, Sw_frame_done);
    EXPECT_NEAR(green(Width / 2, Height / 2), 0.5 * 255, 3);

    opt.status = Sw_ready;
    sw_Render(nullptr, nullptr, &opt, nodes, 999);
    ASSERT_EQ(opt.status, Sw_frame_done);
    for (unsigned char c : picture())
        ASSERT_EQ(c, 0);

    // Not ready: nothing happens and no plane is made.
    opt.status = Sw_idle;
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    EXPECT_EQ(opt.status, Sw_idle);
    EXPECT_EQ(opt.red_plane, nullptr);
}

TEST_F(RayTracerFrame, FloatPlanesReduceToTheSamePictureAndFilmLiftsBlack)
{
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    const std::vector<unsigned char> bytes = picture();
    opt.float_planes = 1;
    opt.flare_on = 0;
    opt.status = Sw_ready;
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    ASSERT_EQ(opt.status, Sw_frame_done) << opt.message;
    EXPECT_EQ(hRed, nullptr);
    const std::vector<unsigned char> floats = picture();
    for (size_t k = 0; k < bytes.size(); ++k) {
        ASSERT_EQ(bytes[k] == 0, floats[k] == 0) << k;
        ASSERT_NEAR(bytes[k], floats[k], 1) << k;
    }
    // Through the film curve black becomes 1, and an exposure of 2 doubles the rest.
    opt.film_exposure = 2.0f;
    opt.status = Sw_ready;
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    EXPECT_EQ(picture()[0], 1);
    EXPECT_NEAR(green(Width / 2, Height / 2), 2 * 0.5 * 0.4 * 255, 3);
}

TEST_F(RayTracerFrame, AFailingBodyEndsTheFrameAsAnAbort)
{
    Scratch_program_folder folder;
    std::strcpy(near_body.surface_map, ":data3:textmaps:absent");
    sw_Render(nullptr, nullptr, &opt, nodes, 0);
    EXPECT_EQ(opt.status, Sw_error);
    EXPECT_EQ(sw_status(-1), 2);
    EXPECT_EQ(nodes[0].type, 1);
    EXPECT_EQ(nodes[1].type, 1);
    // The far body drawn before stays.
    EXPECT_GT(green(Width / 2 + 20, Height / 2), 0);
    sw_status(0);
}

}  // namespace
