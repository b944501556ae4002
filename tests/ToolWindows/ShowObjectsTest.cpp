// The windows that choose what the sky shows, from the program's dialogs and clicks through the
// event dispatch: the nebulae's two bits, pending choices across a repaint, OK, Apply and the
// close box writing back only their own bits, the planets' records and traces following; and
// the magnitude legends with their rows and their swap when the guide stars come and go.
#include "InfoWindowTable.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/OrbitRecord.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "Support/InkContrast.h"
#include "ToolWindows/MagnitudeLegends.h"
#include "ToolWindows/ShowObjectWindows.h"
#include "WindowSystem/NEWMENUS.h"

#include <memory>
#include <tuple>

namespace {

// Shared by the tests of the two choosing windows. A click there only changes a pending choice;
// OK, Apply or the close box carries it to the flags.
class ShowObjects : public InfoWindowTable {
protected:
    void SetUp() override
    {
        InfoWindowTable::SetUp();
        // These marks of a pending change are globals, so one left by an earlier test would make a
        // window open with stale choices.
        Other_value_changed = Planet_value_changed = 0;
    }
    static bool box(long n, short item) { return get_checkbox_stateX(n, item) != 0; }
    // The close box of window n, clicked.
    void close_by_box(long n)
    {
        // The content rectangle starts below the title bar, so 10 pixels above its top and 8 in
        // from its left edge lies the close box. The click is only queued by feed(); dispatch()
        // carries it out.
        const Rect frame = content(n);
        feed("click " + std::to_string(frame.left + 8) + " " + std::to_string(frame.top - 10) + "\nwait 2");
        dispatch();
    }
};

TEST_F(ShowObjects, TheMenuCommandsOpenTheWindows)
{
    // Command 0x8705 opens one legend or the other according to the guide stars' flag. The flag is
    // not cleared between cases, so the row that sets it has to come last.
    const struct {
        std::uint16_t code;
        bool guide_stars;
        long window;
    } cases[] = {{0xde01, false, win::show_planets},
                 {0xde02, false, win::show_other},
                 {0x8705, false, win::mag_legend},
                 {0x8705, true, win::gsc_legend}};
    for (const auto& c : cases) {
        if (c.guide_stars)
            set_flag(state_.flags, flag::guide_stars);
        process_new_menus(State, c.code, 0, 0);
        EXPECT_TRUE(win_open(c.window)) << std::hex << c.code;
        close_windowX(State, c.window, 0);
    }
}

TEST_F(ShowObjects, NebulaeAreBothKindsAndOnlyTheWindowsBitsAreWrittenBack)
{
    // Box 4 stands for two flags, so both start on, and both must be off once the box is cleared
    // and OK pressed.
    set_flag(state_.flags, flag::dso_class_4);
    set_flag(state_.flags, flag::dso_class_2);
    set_flag(state_.flags, flag::stars);
    ASSERT_EQ(open_windowX(State, win::show_other, 1, 2, nullptr), 1);
    build_show_other_window(State, win::show_other);
    EXPECT_TRUE(box(win::show_other, 4));
    EXPECT_TRUE(get_checkbox_stateX(win::show_other, 8)) << "detail by field: the bit is clear";
    click(win::show_other, 4);
    // Boxes 8 and 9 are the two sides of one bit: 8 is ticked while dso_full_detail is clear, and
    // choosing 9 sets it on OK.
    click(win::show_other, 9);
    EXPECT_EQ(Other_value_changed, 1);
    EXPECT_TRUE(flag_on(state_.flags, flag::dso_class_4)) << "nothing changes before OK";
    set_flag(state_.flags, flag::earth_shadow);  // a switch the window does not own, set meanwhile
    // Building the window again must not read the boxes back from the flags while a change is
    // pending, or the click on box 4 would be lost.
    build_show_other_window(State, win::show_other);
    EXPECT_FALSE(box(win::show_other, 4)) << "a repaint keeps the pending choice";
    click(win::show_other, 1);
    EXPECT_FALSE(win_open(win::show_other));
    EXPECT_FALSE(flag_on(state_.flags, flag::dso_class_4));
    EXPECT_FALSE(flag_on(state_.flags, flag::dso_class_2)) << "planetary nebulae follow the bright ones";
    EXPECT_TRUE(flag_on(state_.flags, flag::dso_full_detail));
    EXPECT_TRUE(flag_on(state_.flags, flag::stars));
    // Writing back whole flag words as they stood at opening would have wiped this bit, which was
    // set while the window was open.
    EXPECT_TRUE(flag_on(state_.flags, flag::earth_shadow));
    EXPECT_EQ(Other_value_changed, 0);
}

TEST_F(ShowObjects, TheCloseBoxAppliesAsOkDoes)
{
    set_flag(state_.flags, flag::stars);
    ASSERT_EQ(open_windowX(State, win::show_other, 1, 2, nullptr), 1);
    build_show_other_window(State, win::show_other);
    click(win::show_other, 3);
    // No OK or Apply comes first, so the cleared stars' flag can only be the close box's work.
    close_by_box(win::show_other);
    EXPECT_FALSE(win_open(win::show_other));
    EXPECT_FALSE(flag_on(state_.flags, flag::stars));
}

// Adds nine planet records and nine traces with ids 101 to 109. The planet records are themselves
// the nodes of their list, while each trace hangs on an allocated node through its data pointer.
// Both kinds stay the property of the fixture.
class ShowPlanets : public ShowObjects {
protected:
    void SetUp() override
    {
        ShowObjects::SetUp();
        Vt_lists[kPlanetsSlot] = init_node("planets", 1, 0);
        Vt_lists[kPlanetTracesSlot] = init_node("traces", 1, 0);
        dNode* last_planet = Vt_lists[kPlanetsSlot];
        for (int k = 0; k < 9; ++k) {
            planets_[k].id = std::uint16_t(101 + k);
            planets_[k].enabled = 1;
            last_planet->next = &planets_[k];
            planets_[k].prev = last_planet;
            last_planet = &planets_[k];
            dNode* trace = add_node(Vt_lists[kPlanetTracesSlot], 101 + k);
            traces_[k].shown = 1;
            trace->data = &traces_[k];
        }
        // Nine switches, one for each planet: six low bits of word 4 and three high bits of word
        // 5. They run from the high bit down, so the fourth planet, Mars, has mask 0x04 in word 4.
        for (Flag_bit bit : {Flag_bit{4, 0x3F}, Flag_bit{5, 0xE000}})
            state_.flags.word[bit.word] |= bit.mask;
    }
    void TearDown() override
    {
        // The records are members of the fixture, so they are cut off the list before the chain is
        // freed; only the allocated head is left to free.
        Vt_lists[kPlanetsSlot]->next = nullptr;
        free_node_chain(kPlanetsSlot);
        // The traces live in one array block, so an element must not be freed alone. Clearing the
        // data pointers leaves just the nodes to free_node_chain, and the block goes with its
        // unique_ptr.
        for (dNode* node = Vt_lists[kPlanetTracesSlot]->next; node; node = node->next)
            node->data = nullptr;
        free_node_chain(kPlanetTracesSlot);
        Vt_lists[kPlanetsSlot] = Vt_lists[kPlanetTracesSlot] = nullptr;
        ShowObjects::TearDown();
    }
    Orbit_str planets_[9]{};
    std::unique_ptr<Orbit_trace_str[]> trace_block_ = std::make_unique<Orbit_trace_str[]>(9);
    // A borrowed pointer into the block. It has to be declared after trace_block_, because members
    // are initialised in the order of their declaration.
    Orbit_trace_str* traces_ = trace_block_.get();
};

TEST_F(ShowPlanets, HidingMarsHidesOnlyMarsAndShowingItAgainRestoresIt)
{
    ASSERT_EQ(open_windowX(State, win::show_planets, 1, 2, nullptr), 1);
    build_show_planet_window(State, win::show_planets);
    EXPECT_TRUE(box(win::show_planets, 6));
    click(win::show_planets, 6);  // Mars
    click(win::show_planets, 2);  // Apply: the window stays
    EXPECT_TRUE(win_open(win::show_planets));
    EXPECT_FALSE(flag_on(state_.flags, Flag_bit{4, 0x04}));
    for (int k = 0; k < 9; ++k) {
        // Index 3 is id 104, Mars. Its record and its trace go off together and the other eight of
        // each stay on.
        const int shown = k == 3 ? 0 : 1;
        EXPECT_EQ(planets_[k].enabled, shown) << 101 + k;
        EXPECT_EQ(traces_[k].shown, shown) << 101 + k;
    }
    click(win::show_planets, 6);
    click(win::show_planets, 1);
    EXPECT_FALSE(win_open(win::show_planets));
    EXPECT_EQ(planets_[3].enabled, 1);
    EXPECT_EQ(traces_[3].shown, 1);
}

TEST_F(ShowPlanets, TheCloseBoxAppliesAndTheOtherSwitchesStay)
{
    ASSERT_EQ(open_windowX(State, win::show_planets, 1, 2, nullptr), 1);
    build_show_planet_window(State, win::show_planets);
    click(win::show_planets, 7);            // Jupiter
    click(win::show_planets, 15);           // the moons of the planets
    clear_flag(state_.flags, flag::stars);  // changed by a menu meanwhile
    close_by_box(win::show_planets);
    EXPECT_FALSE(win_open(win::show_planets));
    EXPECT_EQ(planets_[4].enabled, 0);
    // Box 15 starts clear, so the click turns its bit on, while Jupiter's click turned a planet
    // off; both arrive through the close box.
    EXPECT_TRUE(flag_on(state_.flags, Flag_bit{7, 0x2000}));
    EXPECT_FALSE(flag_on(state_.flags, flag::stars));
    EXPECT_EQ(Planet_value_changed, 0);
}

// The legends are tested by their pixels: a row counts as drawn when something near its place
// differs from the background beside it.
class Legends : public InfoWindowTable {
protected:
    // The rows of a column (y 25, 40, ...) with something drawn near x: a pixel of another
    // colour than the frame's fill 8 pixels left of it.
    long glyph_rows(long window, long x, long rows)
    {
        long found = 0;
        for (long k = 0; k < rows; ++k) {
            const long y = 25 + 15 * k;
            const long fill = read_pixelX(window, x - 8, y);
            bool lit = false;
            // A square of 5 by 5 pixels round (x, y) is searched, and both loops stop at the first
            // pixel that differs. With ten rows the centres run from y 25 to 25 + 15 * 9 = 160.
            for (long v = y - 2; v <= y + 2 && !lit; ++v)
                for (long u = x - 2; u <= x + 2 && !lit; ++u)
                    lit = read_pixelX(window, u, v) != fill;
            found += lit;
        }
        return found;
    }
};

TEST_F(Legends, OneColumnOrTwoAsTheGuideStarsSay)
{
    ASSERT_EQ(open_windowX(State, win::mag_legend, 1, 2, nullptr), 1);
    build_mag_legend_window(State, win::mag_legend);
    EXPECT_EQ(window_is_small, 1);
    EXPECT_EQ(glyph_rows(win::mag_legend, 18, 10), 10);
    set_flag(state_.flags, flag::guide_stars);
    // The flag alone swaps nothing; this call compares it with the open legend, closes the wrong
    // one and opens the other.
    handle_mag_legend_window(State);
    EXPECT_FALSE(win_open(win::mag_legend));
    ASSERT_TRUE(win_open(win::gsc_legend)) << "replaced at once";
    build_mag_legend_window(State, win::gsc_legend);
    EXPECT_EQ(window_is_small, 0);
    EXPECT_EQ(glyph_rows(win::gsc_legend, 28, 10), 10);
    EXPECT_GE(glyph_rows(win::gsc_legend, 85, 10), 9) << "the faintest glyph may be too dim to find";
    clear_flag(state_.flags, flag::guide_stars);
    handle_mag_legend_window(State);
    EXPECT_TRUE(win_open(win::mag_legend));
    // Closed first, so that the call after the flag changes finds no legend to replace.
    close_windowX(State, win::mag_legend, 0);
    set_flag(state_.flags, flag::guide_stars);
    handle_mag_legend_window(State);
    EXPECT_FALSE(win_open(win::gsc_legend)) << "with no legend open nothing opens";
}

// The labels stand out from the legends' black boxes: the column of one, the first column of
// the other, right of the glyphs.
TEST_F(Legends, TheLabelsAreLegibleOnTheirBlackBoxes)
{
    // The single-column legend comes first because the guide stars' flag stays set once the second
    // row has turned it on. Each pair of x limits takes in the labels and leaves out the glyphs,
    // at 18 and 28.
    for (const auto& [window, guide_stars, left, right] : {std::tuple{win::mag_legend, false, 30L, 70L},
                                                           std::tuple{win::gsc_legend, true, 38L, 78L}}) {
        if (guide_stars)
            set_flag(state_.flags, flag::guide_stars);
        ASSERT_EQ(open_windowX(State, window, 1, 2, nullptr), 1);
        build_mag_legend_window(State, window);
        EXPECT_GE(ink_contrast(window, left, 16, right, 160), 7) << window;
        close_windowX(State, window, 0);
    }
}

TEST_F(Legends, OnAOneBitScreenOnlyTheLabelsAreDrawn)
{
    // Set before the window opens and is built, so that both see a screen without colour.
    state_.display.color_screen = 0;
    ASSERT_EQ(open_windowX(State, win::mag_legend, 1, 2, nullptr), 1);
    build_mag_legend_window(State, win::mag_legend);
    EXPECT_EQ(glyph_rows(win::mag_legend, 18, 10), 0);
    // The same scan finds ink at x 32, so the zero at x 18 is not just an empty window.
    EXPECT_GT(glyph_rows(win::mag_legend, 32, 10), 0) << "the labels right of the glyphs' place";
}

}  // namespace
