// The driver of the ray-traced view over the headless sky window (600 x 400) off the Earth: the
// camera and the field taken from the state, the clouds switch choosing the maps, the scene set
// up again only for a new size, and a frame whose maps are missing (a program folder without
// data) going back to the globes instead of trying again at every redraw.
#include "SkyFixture.h"

#include "PlanetRendering/SW_DEFS.h"
#include "PlanetRendering/SW_VIEW.h"
#include "Support/ScratchProgramFolder.h"

#include <cmath>
#include <cstring>

namespace {

constexpr Flag_bit kShowClouds{7, 0x0001};

class RayTracedViewDriver : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        state_.view_mode = viewing::off_earth;
        state_.vp_l = 0.5;
        state_.vp_b = 0.1;
        state_.vp_r = 1;
        state_.field_of_view = deg(60);
        set_flag(state_.flags, flag::sw_planets_pending);
    }
    void TearDown() override
    {
        sw_status(0);
        SkyWindow::TearDown();
    }
};

TEST_F(RayTracedViewDriver, CameraAndFieldComeFromTheView)
{
    render_24(&state_, 2, -1);
    ASSERT_NE(SolarOptions, nullptr);
    const Options& opt = *SolarOptions;
    EXPECT_NEAR(opt.half_fov_x, 30, 1e-5);
    EXPECT_NEAR(opt.half_fov_y, 30.0 * 400 / 600 / 0.95, 1e-5);
    // 1 AU is 4647781 units (truncated); the eye is the heliocentric point of the viewpoint.
    const double r = 4647781;
    EXPECT_NEAR(opt.eye[0], r * std::cos(0.1) * std::cos(0.5), 2);
    EXPECT_NEAR(opt.eye[1], r * std::cos(0.1) * std::sin(0.5), 2);
    EXPECT_NEAR(opt.eye[2], r * std::sin(0.1), 2);
    // Up is the ecliptic's normal turned by the obliquity, 50000 units long.
    EXPECT_NEAR(std::hypot(opt.up_point[0] - opt.eye[0], opt.up_point[1] - opt.eye[1], opt.up_point[2] - opt.eye[2]),
                50000, 2);
}

TEST_F(RayTracedViewDriver, TheCloudsSwitchChoosesVenusMapAndTheEarthsClouds)
{
    clear_flag(state_.flags, kShowClouds);
    render_24(&state_, 2, -1);
    EXPECT_STREQ(Venus_sw->surface_map, ":data3:textmaps:venus_nc");
    EXPECT_STREQ(Earth->cloud_map, "");
    EXPECT_EQ(Earth->cloud_amount, 0.0f);
    set_flag(state_.flags, kShowClouds);
    set_flag(state_.flags, flag::sw_planets_pending);
    render_24(&state_, 2, -1);
    EXPECT_STREQ(Venus_sw->surface_map, ":data3:textmaps:venuss");
    EXPECT_STREQ(Earth->cloud_map, ":data3:textmaps:earthc");
    EXPECT_EQ(Earth->cloud_amount, 1.0f);
}

TEST_F(RayTracedViewDriver, TheSameSizeKeepsTheScene)
{
    render_24(&state_, 2, -1);
    Saturn->ring_light = 0.25;
    render_24(&state_, 2, -1);
    EXPECT_EQ(Saturn->ring_light, 0.25) << "no new set-up for the same size";
}

TEST_F(RayTracedViewDriver, AFrameThatFailsGoesBackToTheGlobes)
{
    const Scratch_program_folder no_maps;
    // From 1 AU out on the ecliptic's x axis the Sun lies at right ascension 12 h on the equator.
    state_.vp_l = 0;
    state_.vp_b = 0;
    state_.center_ra = M_PI;
    state_.center_dec = 0;
    render_24(&state_, 2, -1);
    const Options& opt = *SolarOptions;
    EXPECT_EQ(opt.status, Sw_idle);
    EXPECT_EQ(sw_status(-1), 2);
    EXPECT_NE(std::strstr(opt.message, "Cannot open"), nullptr) << opt.message;
    EXPECT_FALSE(flag_on(state_.flags, flag::sw_planets_pending)) << "no new frame at the next redraw";
    EXPECT_TRUE(flag_on(state_.flags, flag::planets_3d)) << "the globes instead";
}

}  // namespace
