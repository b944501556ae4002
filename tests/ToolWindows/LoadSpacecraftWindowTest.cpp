// The load-spacecraft window from the program's dialog: it opens with the boxes of the loaded
// craft ticked; OK loads the ticked and unloads the unticked ones, a missing file is said while
// the other boxes are still applied, a ticked craft already loaded stays loaded once; cancel
// changes nothing.
#include "ToolWindowTable.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"

#include <string>
#include <vector>

namespace {

// The boxes follow a fixed order of craft, counted from the first box. Voyager 2 is used because
// the fixture writes no file for it.
constexpr short kVoyager1Box = kCraftFirstBox + 1;
constexpr short kVoyager2Box = kCraftFirstBox + 2;
constexpr short kUlyssesBox = kCraftFirstBox + 5;
constexpr long kObjectsListView = 8;

// Builds a small orbit file whose day numbers run from first_day to 40000 days later. For Voyager
// 1 that is 2443400 to 2483400, which takes in the day 2450000 set by the fixture.
std::string craft_file(const char* name, int first_day)
{
    return "18 2\n" + std::string(name) + "\n1980.0 2444239.5 " + std::to_string(first_day) + " " +
           std::to_string(first_day + 40000) + " 3.0 0.2 5 40 60 10\n";
}

// Gives the program orbit and trace files for two craft only, Voyager 1 and Ulysses, and empty
// lists to load them into. The tests then compare the names in the spacecraft list with the ticks
// in the window.
class LoadSpacecraft : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        put_program_file("data2/genorbs/spccrft/voyager1.orb", craft_file("Voyager 1", 2443400));
        put_program_file("data2/orbits/voyager1.trc", "19 1\n4647781 0 0\n0 4647781 0\n");
        put_program_file("data2/genorbs/spccrft/ulysses.orb", craft_file("Ulysses", 2448200));
        put_program_file("data2/orbits/ulysses.trc", "19 1\n0 0 4647781\n0 0 0\n");
        Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
        Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);
        // Hundredths of a day: Julian day 2450000, inside the spans of both craft files.
        state_.gmt_date.jd100 = 245000000;
    }
    void TearDown() override
    {
        // The window goes first, because unloading craft updates the boxes of an open one. The
        // objects go before the head node of the list that holds them.
        close_windowX(State, win::load_spacecraft, 1);
        unload_all_gen_ss_objects(&state_, kSpacecraftSlot);
        free_dso_list(kSpacecraftTracesSlot);
        free_node_chain(kSpacecraftSlot);
        free_lv_listX(0, kObjectsListView, 0);
        ToolWindowTable::TearDown();
    }
    static std::vector<std::string> loaded()
    {
        std::vector<std::string> names;
        // Starts after the head node, which is no craft, and keeps the order of the list.
        for (dNode* node = Vt_lists[kSpacecraftSlot]->next; node; node = node->next)
            names.emplace_back(node->name);
        return names;
    }
    static bool ticked(short item) { return get_checkbox_stateX(win::load_spacecraft, item) != 0; }
};

TEST_F(LoadSpacecraft, OkLoadsTheTickedAndUnloadsTheOthers)
{
    ASSERT_NE(load_new_ss_object(State, Dirs[kDirSpacecraft], "voyager1.orb"), nullptr);
    ASSERT_EQ(open_windowX(State, win::load_spacecraft, 1, 0, nullptr), 1);
    for (short item = kCraftFirstBox; item <= kCraftLastBox; ++item)
        EXPECT_EQ(ticked(item), item == kVoyager1Box) << item;

    // Voyager 1 was ticked, so this click clears it, while the next two set their boxes. One OK
    // thus has to unload, load and fail to load.
    click(win::load_spacecraft, kVoyager1Box);
    click(win::load_spacecraft, kUlyssesBox);
    click(win::load_spacecraft, kVoyager2Box);  // no file for it
    EXPECT_EQ(loaded(), std::vector<std::string>{"Voyager 1"}) << "nothing before OK";
    // Cleared just before OK, so the one message box counted comes from this call.
    gProbe = Box_probe{};
    load_spacecraft_item_action(State, kCraftOk);
    EXPECT_FALSE(win_open(win::load_spacecraft));
    EXPECT_EQ(loaded(), std::vector<std::string>{"Ulysses"});
    EXPECT_EQ(gProbe.boxes, 1) << "the missing Voyager 2 is said";
    EXPECT_NE(gProbe.text.find("voyager2"), std::string::npos) << gProbe.text;
    // One craft left and one came, and the failed Voyager 2 must not be counted.
    EXPECT_EQ(State->gen_object_count, 1);
}

TEST_F(LoadSpacecraft, ALoadedCraftLeftTickedStaysLoadedOnceAndCancelKeepsAll)
{
    ASSERT_NE(load_new_ss_object(State, Dirs[kDirSpacecraft], "voyager1.orb"), nullptr);
    ASSERT_EQ(open_windowX(State, win::load_spacecraft, 1, 0, nullptr), 1);
    gProbe = Box_probe{};
    load_spacecraft_item_action(State, kCraftOk);
    EXPECT_EQ(loaded(), std::vector<std::string>{"Voyager 1"});
    EXPECT_EQ(State->gen_object_count, 1);
    EXPECT_EQ(gProbe.boxes, 0) << gProbe.text;

    ASSERT_EQ(open_windowX(State, win::load_spacecraft, 1, 0, nullptr), 1);
    // Clears the tick, so that cancel has a change to throw away; applying it would unload Voyager
    // 1.
    click(win::load_spacecraft, kVoyager1Box);
    click(win::load_spacecraft, kCraftCancel);
    EXPECT_FALSE(win_open(win::load_spacecraft));
    EXPECT_EQ(loaded(), std::vector<std::string>{"Voyager 1"});
}

// Unloading every object from elsewhere puts the window's boxes in line at once.
TEST_F(LoadSpacecraft, TheBoxesFollowTheListWhenItIsEmptiedElsewhere)
{
    ASSERT_NE(load_new_ss_object(State, Dirs[kDirSpacecraft], "voyager1.orb"), nullptr);
    ASSERT_EQ(open_windowX(State, win::load_spacecraft, 1, 0, nullptr), 1);
    ASSERT_TRUE(ticked(kVoyager1Box));
    // Called on the list and not through the window, so the cleared box shows that the unloading
    // itself updates an open window.
    unload_all_gen_ss_objects(State, kSpacecraftSlot);
    EXPECT_FALSE(ticked(kVoyager1Box));
}

}  // namespace
