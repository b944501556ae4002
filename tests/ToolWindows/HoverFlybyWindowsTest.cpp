// The hover window (66) and the fly-by window (86) from the program's dialogs: the hover window
// opens on the Earth for a body number out of range, Go hovers at the pop-ups' choices (the
// sixth distance is 250 radii) and closes, Apply stays; in the fly-by window the first entry
// of the pop-up is no fly-by, so Show does nothing, and riding along waits for a fly-by.
#include "ToolWindows/ToolWindowTable.h"

#include "MacSrc/STUBS_ITEMS.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/HoverMode.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MAKEWINX.h"

namespace {

class HoverFlybyWindows : public ToolWindowTable {
protected:
    static bool dimmed(long n, short item)
    {
        return GetControlHilite(dialog_item_control(window_dialog(n), item)) == 255;
    }
};

TEST_F(HoverFlybyWindows, GoHoversAtTheChoicesAndCloses)
{
    state_.hover_index = 12;
    ASSERT_EQ(open_windowX(State, win::hover, 1, 2, nullptr), 1);
    EXPECT_EQ(gHoverObjectMenuChoice, 3) << "the Earth";
    EXPECT_EQ(get_checkbox_stateX(win::hover, kHoverFollow), 1);

    gHoverObjectMenuChoice = 5;    // Jupiter
    gHoverDistanceMenuChoice = 6;  // 250 radii
    gHoverShapeMenuChoice = 3;     // the long ellipse
    click(win::hover, kHoverApply);
    EXPECT_TRUE(win_open(win::hover)) << "Apply keeps the window";
    EXPECT_EQ(state_.hover_index, 4);
    EXPECT_DOUBLE_EQ(state_.hover_distance, 250);
    EXPECT_EQ(Orbit_shape_index, 2);
    EXPECT_EQ(state_.planet_scale, 5);
    EXPECT_TRUE(flag_on(state_.flags, flag::hover) && flag_on(state_.flags, flag::hover_active));

    gHoverDistanceMenuChoice = 1;
    click(win::hover, kHoverGo);
    EXPECT_FALSE(win_open(win::hover));
    EXPECT_DOUBLE_EQ(state_.hover_distance, 5);
    exit_hover_mode(State);
    Orbit_shape_index = 1;
    Hover_distance_item = 1;
}

TEST_F(HoverFlybyWindows, WithoutTheFollowBoxTheViewpointStaysPut)
{
    ASSERT_EQ(open_windowX(State, win::hover, 1, 2, nullptr), 1);
    click(win::hover, kHoverFollow);
    EXPECT_EQ(get_checkbox_stateX(win::hover, kHoverFollow), 0);
    EXPECT_FALSE(flag_on(state_.flags, flag::hover)) << "nothing hovers before Go";
    click(win::hover, kHoverGo);
    EXPECT_TRUE(flag_on(state_.flags, flag::hover_active));
    EXPECT_FALSE(flag_on(state_.flags, flag::hover)) << "the redraws leave the viewpoint where it is";
    exit_hover_mode(State);
}

TEST_F(HoverFlybyWindows, TheFirstFlybyEntryIsNone)
{
    state_.flyby_number = 0;
    ASSERT_EQ(open_windowX(State, win::flyby, 1, 0, nullptr), 1);
    EXPECT_EQ(gFlybyMenuChoice, 1);
    EXPECT_TRUE(dimmed(win::flyby, kFlybyRide)) << "nothing to ride along with yet";
    EXPECT_EQ(state_.clock_step_unit, 1) << "the clock steps a minute at a time";
    EXPECT_EQ(state_.clock_step_amount, 1);
    click(win::flyby, kFlybyShow);
    EXPECT_FALSE(flag_on(state_.flags, flag::flyby_active));
    click(win::flyby, kFlybyClose);
    EXPECT_FALSE(win_open(win::flyby));
}

}  // namespace
