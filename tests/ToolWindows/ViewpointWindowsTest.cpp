// The viewpoint windows from the program's dialogs: setting the viewpoint by its fields (the
// view then looks at the Sun; out-of-range fields change nothing and are named, the longitude
// first), the fields filled from the viewpoint, the preferences' check boxes kept until OK or
// apply, the orbit lines offered only with the orbits, and the grid step of the chosen label.
#include "ToolWindowTable.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "ToolWindows/ViewpointWindows.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MAKEWINX.h"

#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>

namespace {

// Drives the two viewpoint windows through typed fields and clicks, and compares state_ before and
// after. Both fixtures prepare state and texts first and open the window last, since its items are
// filled from them. Global text tables are pointed at literals for the length of a test and
// restored before the base class tears down. Refusals are seen in two ways: the return value of
// set_viewpoint_from_window, and the message boxes counted in gProbe.
constexpr Flag_bit kRangeWarnings{4, 0x0400};

class ViewpointWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        for (int line : {26, 331, 332, 333})
            saved_[line] = Mess[line];
        // These lines now point at literals, which must be neither written to nor freed. TearDown
        // puts the saved pointers back before the base class cleans up.
        Mess[26] = const_cast<char*>("This value is out of range:");
        Mess[331] = const_cast<char*>("Latitude");
        Mess[332] = const_cast<char*>("Longitude");
        Mess[333] = const_cast<char*>("Distance");
        state_.field_of_view = 0.5;
        set_flag(state_.flags, kRangeWarnings);
        // Opened last, after the message lines and the state are in place.
        ASSERT_EQ(open_windowX(State, win::set_viewpoint, 1, 2, nullptr), 1);
    }
    void TearDown() override
    {
        for (int line : {26, 331, 332, 333})
            Mess[line] = saved_[line];
        ToolWindowTable::TearDown();
    }
    // Fills the fields without applying them; the viewpoint changes when OK or apply is clicked,
    // or set_viewpoint_from_window is called.
    void type_place(const char* latitude, const char* longitude, const char* distance)
    {
        set_text(win::set_viewpoint, kVpLatitude, latitude);
        set_text(win::set_viewpoint, kVpLongitude, longitude);
        set_text(win::set_viewpoint, kVpDistance, distance);
    }

    std::array<char*, Mess_count> saved_{};
};

// From 10 AU above the north ecliptic pole the Sun lies towards the south ecliptic pole:
// RA 6h, Dec -(90 - obliquity) on the equator the view uses.
TEST_F(ViewpointWindow, OkMovesTheObserverAndLooksAtTheSun)
{
    type_place("90", "0", "10");
    click(win::set_viewpoint, kVpOk);
    EXPECT_FALSE(win_open(win::set_viewpoint));
    EXPECT_EQ(state_.view_mode, viewing::off_earth);
    EXPECT_NEAR(state_.vp_b, M_PI / 2, 1e-9);
    EXPECT_NEAR(state_.vp_l, 0, 1e-12);
    EXPECT_DOUBLE_EQ(state_.vp_r, 10);
    EXPECT_FALSE(flag_on(state_.flags, flag::vp_attached));
    double pole[3], sun[3];
    eraS2c(0, -M_PI / 2, pole);
    double to_equator[3][3];
    // This matrix turns equatorial vectors into ecliptic ones. eraTrxp multiplies by its
    // transpose, which for a rotation is the inverse, and so brings the ecliptic pole onto the
    // equator's axes.
    eraEcm06(ERFA_DJ00, 0, to_equator);
    eraTrxp(to_equator, pole, sun);
    // The vector is used again, now for the direction of the view. Comparing the angle between two
    // vectors avoids trouble with right ascensions that differ by a whole turn.
    eraS2c(state_.center_ra, state_.center_dec, pole);
    EXPECT_LT(eraSepp(pole, sun), 2 * ERFA_DAS2R * 60) << "within 2' of the Sun's direction";
    EXPECT_DOUBLE_EQ(state_.field_of_view, 0.5);
}

TEST_F(ViewpointWindow, ApplyKeepsTheWindowOpenAndCancelChangesNothing)
{
    type_place("10", "45", "2");
    click(win::set_viewpoint, kVpApply);
    EXPECT_TRUE(win_open(win::set_viewpoint));
    EXPECT_NEAR(state_.vp_l, 45 * M_PI / 180, 1e-9);
    // New values are typed after apply, so a cancel that took over the fields would show as 90
    // degrees and 3 AU.
    type_place("20", "90", "3");
    click(win::set_viewpoint, kVpCancel);
    EXPECT_FALSE(win_open(win::set_viewpoint));
    EXPECT_NEAR(state_.vp_l, 45 * M_PI / 180, 1e-9);
    EXPECT_DOUBLE_EQ(state_.vp_r, 2);
}

TEST_F(ViewpointWindow, FieldsOutOfRangeAreRefusedByNameLongitudeFirst)
{
    struct Case {
        const char *latitude, *longitude, *distance;
        const char* named;  // null: accepted
    };
    // The limits themselves are accepted: latitude 90 and -90, longitude 0 and 360, distance 0.1
    // and 400. With latitude 95 and longitude 400 both wrong, one box appears and names the
    // longitude. Text that is no number is refused like a value out of range.
    const Case cases[] = {
        {"90", "360", "400", nullptr},    {"-90", "0", "0.1", nullptr},   {"90.01", "0", "1", "Latitude"},
        {"0", "-0.01", "1", "Longitude"}, {"0", "0", "0.09", "Distance"}, {"95", "400", "1", "Longitude"},
        {"0", "x", "1", "Longitude"},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, because an accepted one changes them. The distance 77 is typed
        // in none of the cases, so finding it afterwards proves that a refusal wrote nothing.
        state_.view_mode = viewing::on_earth;
        state_.vp_r = 77;
        gProbe = Box_probe{};
        type_place(c.latitude, c.longitude, c.distance);
        // Called directly and not by a click, so that the answer can be checked: 1 for accepted, 0
        // for refused.
        EXPECT_EQ(set_viewpoint_from_window(State, win::set_viewpoint, kVpApply), c.named ? 0 : 1) << c.latitude;
        if (c.named) {
            EXPECT_EQ(gProbe.boxes, 1) << c.latitude << " " << c.longitude << " " << c.distance;
            EXPECT_NE(gProbe.text.find(c.named), std::string::npos) << gProbe.text;
            EXPECT_EQ(state_.view_mode, viewing::on_earth);
            EXPECT_DOUBLE_EQ(state_.vp_r, 77);
        } else {
            EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;
            EXPECT_EQ(state_.view_mode, viewing::off_earth);
        }
    }
    // The flag governs the message alone; the value is still refused.
    clear_flag(state_.flags, kRangeWarnings);
    gProbe = Box_probe{};
    type_place("0", "0", "0.09");
    EXPECT_EQ(set_viewpoint_from_window(State, win::set_viewpoint, kVpApply), 0);
    EXPECT_EQ(gProbe.boxes, 0) << "refused without a word while the warnings are off";
}

TEST_F(ViewpointWindow, TheFieldsShowTheViewpointWithinOneTurn)
{
    // 7 radians are 401.07 degrees, and one turn less gives the 41.07 expected in the field.
    state_.vp_l = 7;
    state_.vp_b = 2 * M_PI;
    state_.vp_r = 12.345;
    init_vp_window(State, win::set_viewpoint);
    EXPECT_EQ(text_of(win::set_viewpoint, kVpLongitude), "41.07");
    EXPECT_EQ(text_of(win::set_viewpoint, kVpLatitude), "0.00");
    EXPECT_EQ(text_of(win::set_viewpoint, kVpDistance), "12.35");
    // Filling the window also writes the reduced longitude back to the state, so it is not a pure
    // display step.
    EXPECT_NEAR(state_.vp_l, 7 - 2 * M_PI, 1e-8);
}

class ViewpointPrefsWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        saved_ = {Grid_size_labels[0], Grid_size_labels[1], Grid_size_labels[2],
                  Grid_size_labels[3], Grid_size_labels[4], Grid_size_labels[5]};
        const char* const labels[] = {"0.5 AU", "1 AU", "2 AU", "5 AU", "10 AU", "20 AU"};
        // Literals again, swapped in before the window opens and taken out before the base class
        // tears down.
        for (int k = 0; k < 6; ++k)
            Grid_size_labels[k] = const_cast<char*>(labels[k]);
        state_.au_grid_step = 1;
        state_.vp_pref_choice = 1;
        // The orbits start switched on, so the first click on their check box turns them off.
        set_flag(state_.flags, flag::orbits);
        ASSERT_EQ(open_windowX(State, win::viewpoint_prefs, 1, 2, nullptr), 1);
    }
    void TearDown() override
    {
        for (int k = 0; k < 6; ++k)
            Grid_size_labels[k] = saved_[k];
        ToolWindowTable::TearDown();
    }
    std::array<char*, 6> saved_{};
};

TEST_F(ViewpointPrefsWindow, SwitchesChangeAtOkOnlyAndTheOrbitLinesFollowTheOrbits)
{
    EXPECT_EQ(get_checkbox_stateX(win::viewpoint_prefs, kVpPrefsOrbits), 1);
    click(win::viewpoint_prefs, kVpPrefsOrbits);
    EXPECT_EQ(get_checkbox_stateX(win::viewpoint_prefs, kVpPrefsOrbits), 0);
    // 255 is the Toolbox's highlight value for an inactive control. The click changes the dialog
    // at once, while the flags wait for OK.
    EXPECT_EQ(GetControlHilite(dialog_item_control(window_dialog(win::viewpoint_prefs), kVpPrefsOrbitLines)), 255)
        << "greyed out at once";
    click(win::viewpoint_prefs, kVpPrefsGrid);
    EXPECT_TRUE(flag_on(state_.flags, flag::orbits)) << "nothing live before OK";
    EXPECT_FALSE(flag_on(state_.flags, flag::au_grid));
    // A switch changed elsewhere meanwhile is not put back by OK.
    set_flag(state_.flags, flag::labels);
    click(win::viewpoint_prefs, kVpPrefsOk);
    EXPECT_FALSE(win_open(win::viewpoint_prefs));
    EXPECT_FALSE(flag_on(state_.flags, flag::orbits));
    EXPECT_TRUE(flag_on(state_.flags, flag::au_grid));
    // This flag was set after the window opened. Writing back a full copy of the flags taken at
    // opening would have cleared it, so OK may change only the switches the window owns.
    EXPECT_TRUE(flag_on(state_.flags, flag::labels));
}

TEST_F(ViewpointPrefsWindow, ApplyTakesTheStepOfTheChosenLabel)
{
    EXPECT_EQ(gVPPrefsMenuChoice, 2);
    // Choices count from one while the labels count from zero: choice 3 is Grid_size_labels[2], "2
    // AU", which gives the step 2.0.
    gVPPrefsMenuChoice = 3;
    click(win::viewpoint_prefs, kVpPrefsApply);
    EXPECT_TRUE(win_open(win::viewpoint_prefs));
    EXPECT_DOUBLE_EQ(state_.au_grid_step, 2.0);
    EXPECT_EQ(Gridsize, 2);
    close_windowX(State, win::viewpoint_prefs, 1);
    ASSERT_EQ(open_windowX(State, win::viewpoint_prefs, 1, 2, nullptr), 1);
    EXPECT_EQ(gVPPrefsMenuChoice, 2) << "the pop-up starts from the second label again";
}

}  // namespace
