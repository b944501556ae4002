// The planet-centre window from the program's dialog: it opens with the radio button of the
// viewing mode and the button of the body stood on dimmed; a body button in the attach mode puts
// the observer on it; centre leaves the body without moving the viewpoint; in hover mode the
// list of other objects is refused.
#include "ToolWindows/ToolWindowTable.h"

#include "Catalogues/LISTS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <array>
#include <cstring>

namespace {

class PlanetCentre : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        saved_ = {Mess[273], Mess[328]};
        Mess[273] = const_cast<char*>("Other objects");
        Mess[328] = const_cast<char*>("Hover mode cannot circle a listed object.");
        // No planets in this test: an empty trace list keeps the show switches from reading them.
        Vt_lists[kPlanetTracesSlot] = init_node("orbital trace", 11, 0);
        Planet_center_mode = kPcCentre;
    }
    void TearDown() override
    {
        free_X(Vt_lists[kPlanetTracesSlot]);
        Vt_lists[kPlanetTracesSlot] = nullptr;
        Mess[273] = saved_[0];
        Mess[328] = saved_[1];
        ToolWindowTable::TearDown();
    }
    void ride_on(const char* name)
    {
        state_.view_mode = viewing::off_earth;
        set_flag(state_.flags, flag::vp_attached);
        std::strncpy(state_.vp_name, name, sizeof state_.vp_name);
    }
    static bool dimmed(short item)
    {
        return GetControlHilite(dialog_item_control(window_dialog(win::planet_center), item)) == 255;
    }
    static long radio()
    {
        for (short item = kPcCentre; item <= kPcAttach; ++item)
            if (get_checkbox_stateX(win::planet_center, item))
                return item;
        return 0;
    }

    std::array<char*, 2> saved_{};
};

TEST_F(PlanetCentre, OpensWithTheModeAndTheBodyStoodOnDimmed)
{
    struct Case {
        bool attached, hover, off_earth;
        long radio;
        short dimmed;  // 0: none
    };
    const Case cases[] = {
        {true, false, true, kPcAttach, kPcFirstBody + 3},    // on Mars
        {false, false, false, kPcCentre, kPcFirstBody + 2},  // on the Earth
        {false, false, true, kPcCentre, 0},                  // a viewpoint of its own
        {false, true, true, kPcHover, 0},
    };
    for (const Case& c : cases) {
        state_ = State_str{};
        if (c.attached)
            ride_on("Mars");
        state_.view_mode = c.off_earth ? viewing::off_earth : viewing::on_earth;
        if (c.hover)
            set_flag(state_.flags, flag::hover);
        ASSERT_EQ(open_windowX(State, win::planet_center, 1, 2, nullptr), 1);
        EXPECT_EQ(radio(), c.radio) << c.radio;
        for (short item = kPcFirstBody; item <= kPcLastBody; ++item)
            EXPECT_EQ(dimmed(item), item == c.dimmed) << "item " << item << " case " << c.radio;
        EXPECT_EQ(Planet_center_mode, kPcCentre) << "opening leaves the mode";
        close_windowX(State, win::planet_center, 0);
    }
}

TEST_F(PlanetCentre, StandOnTheSunThenCentreLeavesItWhereItIs)
{
    ASSERT_EQ(open_windowX(State, win::planet_center, 1, 2, nullptr), 1);
    click(win::planet_center, kPcAttach);
    EXPECT_EQ(Planet_center_mode, kPcAttach);
    click(win::planet_center, kPcFirstBody + 9);
    EXPECT_TRUE(flag_on(state_.flags, flag::vp_attached));
    EXPECT_STREQ(state_.vp_name, "Sun");
    EXPECT_DOUBLE_EQ(state_.vp_r, 0.0043);
    EXPECT_TRUE(dimmed(kPcFirstBody + 9));

    state_.vp_r = 3;  // wherever the viewpoint has come meanwhile
    click(win::planet_center, kPcCentre);
    EXPECT_EQ(radio(), kPcCentre);
    EXPECT_FALSE(flag_on(state_.flags, flag::vp_attached));
    EXPECT_TRUE(flag_on(state_.flags, flag::sun_image)) << "the Sun is drawn again";
    EXPECT_DOUBLE_EQ(state_.vp_r, 3);
    EXPECT_EQ(state_.view_mode, viewing::off_earth);
    EXPECT_FALSE(dimmed(kPcFirstBody + 9));
}

TEST_F(PlanetCentre, TheListOfOtherObjectsIsRefusedInHoverMode)
{
    ASSERT_EQ(open_windowX(State, win::planet_center, 1, 2, nullptr), 1);
    click(win::planet_center, kPcHover);
    gProbe = Box_probe{};
    planet_center_item_action(State, kPcOthers);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_NE(gProbe.text.find("Hover mode"), std::string::npos) << gProbe.text;
    EXPECT_FALSE(win_open(win::center_other));

    click(win::planet_center, kPcCentre);
    gProbe = Box_probe{};
    planet_center_item_action(State, kPcOthers);
    EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;
    EXPECT_TRUE(win_open(win::center_other));
}

}  // namespace
