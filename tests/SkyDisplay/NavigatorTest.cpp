// The navigator: the drags move the viewpoint and the view by the steps the window promises
// and stay within their ranges, the view cone points where the sky view looks and its size
// follows the field, and the markers switch sets and clears its six switches.
#include "ToolWindows/ToolWindowTable.h"

#include "Astronomy/Frames.h"
#include "SkyDisplay/NAV.h"
#include "ToolWindows/ToolboxWindow.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Exercises the navigator in three layers: the mapping from field to stroke group alone, the drag
// steps on a bare state, and the drawn map, switches and window with objects loaded from small
// files. The drag tests chain their calls, so every step starts from the value the last one left.
// The map tests share the globals where_bmap, Equ_objlist and Markers_on, which the fixture or the
// test itself puts into a known condition first.
constexpr double kDeg = M_PI / 180;

TEST(NavigatorCone, OneStrokeGroupPerTenDegreesOfField)
{
    // The group is the whole tens of degrees, held between 0 and 10: 45 gives 4, 99.9 still gives
    // 9, while 200 would give 20 and is held at 10. A negative field falls into group 0, so the
    // shift count is never negative.
    static const struct {
        double field_deg;
        int group;
    } kCases[] = {{9.9, 0}, {10.0, 1}, {45, 4}, {99.9, 9}, {100, 10}, {200, 10}, {0.001, 0}, {-5, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(cone_group_mask(c.field_deg * kDeg), 1u << c.group) << c.field_deg;
}

class NavigatorDrags : public ::testing::Test {
protected:
    // Value-initialised, so fields a test doesn't set start at zero.
    State_str state_{};
};

TEST_F(NavigatorDrags, TheViewpointMovesByTheStepsOfTheDrag)
{
    state_.vp_l = 1.0;
    state_.vp_b = 0.2;
    state_.vp_r = 10.0;
    nav_vp_step(&state_, 5, 10, 4);
    EXPECT_NEAR(state_.vp_l, 1.0 + 10 * 1.3 * kDeg, 1e-9) << "1.3 degrees of longitude a pixel";
    EXPECT_NEAR(state_.vp_b, 0.2 - 4 * kDeg, 1e-9) << "a degree of latitude a pixel, up is north";
    EXPECT_EQ(state_.vp_r, 10.0);
    // Mode 7 changes only the distance: 10 - 20 * 0.15 = 7, and the 30 pixels sideways leave the
    // longitude alone.
    nav_vp_step(&state_, 7, 30, -20);
    EXPECT_NEAR(state_.vp_r, 7.0, 1e-9) << "with the option key, 0.15 AU a pixel";
    EXPECT_NEAR(state_.vp_l, 1.0 + 10 * 1.3 * kDeg, 1e-9);
    // Unclamped this would be 7 - 150 = -143 AU.
    nav_vp_step(&state_, 7, 0, -1000);
    EXPECT_EQ(state_.vp_r, 0.3) << "no nearer than 0.3 AU";
    // Latitude stops at the pole instead of wrapping over it. The exact comparison needs the same
    // rounded literal the step stores, which differs from M_PI / 2 in the tenth decimal.
    nav_vp_step(&state_, 5, 0, -1000);
    EXPECT_EQ(state_.vp_b, 1.570796327);
    nav_vp_step(&state_, 5, 0, 1000);
    EXPECT_EQ(state_.vp_b, -1.570796327);
}

TEST_F(NavigatorDrags, TheViewConeMovesTheViewAndStaysOnTheSphere)
{
    state_.frame_mode = sky_frame::equatorial;
    state_.center_ra = 1.0;
    state_.center_dec = 0.5;
    state_.field_of_view = 60 * kDeg;
    nav_viewcone_step(&state_, 5, 20, 10);
    EXPECT_NEAR(state_.center_ra, 1.0 + 20 * 1.3 * kDeg, 1e-9);
    EXPECT_NEAR(state_.center_dec, 0.5 - 10 * kDeg, 1e-9);
    // The declination stands near 18.6 degrees here, so 200 more would pass the pole.
    nav_viewcone_step(&state_, 5, 0, -200);
    EXPECT_EQ(state_.center_dec, 90 / 57.29577951) << "held at the pole";
    nav_viewcone_step(&state_, 7, 0, 15);
    EXPECT_NEAR(state_.field_of_view, 75 * kDeg, 1e-9) << "with the option key, a degree of field a pixel";
    // 75 - 500 degrees would be negative; the next drag then starts from the small positive field
    // kept here.
    nav_viewcone_step(&state_, 7, 0, -500);
    EXPECT_GT(state_.field_of_view, 0) << "the field never reaches 0 or below";
    nav_viewcone_step(&state_, 7, 0, 500);
    EXPECT_NEAR(state_.field_of_view, M_PI, 1e-6) << "nor grows beyond 180 degrees";
}

class Navigator : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        // A globe of one point and a cone whose axis ends at vertex 1, 300 units along +x.
        put_program_file("data2/obj_3d/equ_ol.txt", "globe.obj\ncone.obj\n");
        put_program_file("data2/obj_3d/globe.obj", "Globe\n#centroid\n700 0 0\n#vertex\n0 0 320\n");
        put_program_file("data2/obj_3d/cone.obj", "Cone\n#vertex\n0 0 0\n300 0 0\n#conn\n-1 0\n");
        make_3d_map(&where_bmap, 240, 200);
    }
    void TearDown() override
    {
        // The map and the object list are globals that outlive a test, so both are emptied before
        // the base fixture is torn down.
        release_3d_map(&where_bmap);
        for (auto& object : Equ_objlist)
            object.reset();
        ToolWindowTable::TearDown();
    }
};

TEST_F(Navigator, TheViewConePointsWhereTheSkyViewLooks)
{
    // Fills Equ_objlist in the order of equ_ol.txt: globe at 0, cone at 1. Both are dereferenced
    // below, hence the ASSERT.
    display_map_init(&state_, win::navigator);
    ASSERT_TRUE(Equ_objlist[0] && Equ_objlist[1]);
    Viewpoint_str vp;
    init_gen_3d_viewpoint(&vp, 240, 200);
    static const struct {
        double ra_deg, dec_deg, field_deg;
    } kViews[] = {{0, 0, 60}, {90, 30, 5}, {250, -45, 120}, {359, 80, 20}};
    for (const auto& v : kViews) {
        state_.center_ra = v.ra_deg * kDeg;
        state_.center_dec = v.dec_deg * kDeg;
        state_.field_of_view = v.field_deg * kDeg;
        // Seen face on: no tilt, no spin, so the map's frame is the equatorial one.
        display_equatorial_map(&state_, win::where_map, &vp, 0, 0);
        const Object_3d_str& cone = *Equ_objlist[1];
        Long_point_str want;
        // The cone's axis is 300 units long, so its turned end should be the view direction scaled
        // to 300. The tolerance of 3 units allows about 0.6 degrees of error from integer
        // coordinates.
        sphere_to_rect(state_.center_ra, state_.center_dec, 300, &want.x, &want.y, &want.z);
        EXPECT_NEAR(cone.transformed[1].x, want.x, 3) << v.ra_deg << " " << v.dec_deg;
        EXPECT_NEAR(cone.transformed[1].y, want.y, 3) << v.ra_deg << " " << v.dec_deg;
        EXPECT_NEAR(cone.transformed[1].z, want.z, 3) << v.ra_deg << " " << v.dec_deg;
        EXPECT_EQ(cone.group_mask, cone_group_mask(state_.field_of_view));
        EXPECT_EQ(cone.position.x, Equ_objlist[0]->position.x) << "the cone stands in the globe";
    }
}

TEST_F(Navigator, TheMarkersSwitchSetsAndClearsItsSwitches)
{
    static const Flag_bit kSix[] = {flag::au_grid, flag::const_names, flag::const_lines,
                                    flag::labels,  flag::star_names,  flag::orbits};
    // The toggle depends on this global, so it is reset for the first call to be the one that
    // sets.
    Markers_on = 0;
    toggle_nav_markers(&state_);
    for (Flag_bit bit : kSix)
        EXPECT_TRUE(flag_on(state_.flags, bit));
    EXPECT_EQ(Markers_on, 1);
    toggle_nav_markers(&state_);
    for (Flag_bit bit : kSix)
        EXPECT_FALSE(flag_on(state_.flags, bit)) << "cleared, and the saved display is missing here";
    EXPECT_EQ(Markers_on, 0);
}

TEST_F(Navigator, OpensFromThePaletteAndTheViewMenu)
{
    // Drops the fixture's map, so that a map found after opening must have been made by the
    // window.
    release_3d_map(&where_bmap);
    state_.frame_mode = sky_frame::equatorial;
    tbox_button_action(State, 7, 0);
    EXPECT_FALSE(win_open(win::navigator)) << "button 7 as a message is the bright comet's";
    tbox_button_action(State, 7, 1);
    EXPECT_TRUE(win_open(win::navigator));
    EXPECT_TRUE(where_bmap) << "its map is drawn off screen";
    // Closing first also lets the menu command below prove that it opens the window itself.
    close_windowX(State, win::navigator, 1);
    EXPECT_FALSE(where_bmap) << "and released with the window";
    process_new_menus(State, 0x8208, 0, 0);
    EXPECT_TRUE(win_open(win::navigator));
    EXPECT_EQ(get_checkbox_stateX(win::navigator, kNavEquatorial), 1) << "the map of the equatorial frame";
    nav_item_action(State, kNavAim, 0);
    EXPECT_TRUE(win_open(win::aim_panel)) << "item 114 opens the aim panel";
}

}  // namespace
