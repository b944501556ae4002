// The menu state: one pass brings every menu of the current bar into line with the state (the
// marks, the items greyed by frame, view and mode, the Windows item's text), leaves the menus
// of the other bar alone, and keeps greyed every item whose command this build lacks.
#include "WindowSystem/NEWMENUS_STATE.h"

#include "MacSrc/APPUTILS_CLIPBOARD.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/SETIHOME.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Scrap.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/MenuFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test edits state_ or a global the menus depend on, runs a pass with consistify_menusX or
// set_menuX, and then reads marks and enabled items back from the menus. Changing a switch alone
// does not touch a menu, so a check made before the pass would still see the earlier look.
class MenuState : public MenuCommands {};

// A snapshot of one item. The defaulted comparison covers all three fields, so two whole menus can
// be compared with a single EXPECT_EQ on their vectors.
struct Item_look {
    bool enabled;
    short mark;
    std::string text;
    bool operator==(const Item_look&) const = default;
};

std::vector<Item_look> look_of(MenuHandle menu)
{
    std::vector<Item_look> items;
    // Menu items count from 1, while the record's own vector counts from 0, hence the n - 1 when
    // the text is read.
    for (short n = 1; n <= CountMenuItems(menu); ++n) {
        Item_look look{IsMenuItemEnabled(menu, UInt16(n)) != 0, 0, (**menu).items[size_t(n) - 1].text};
        GetItemMark(menu, n, &look.mark);
        items.push_back(look);
    }
    return items;
}

std::string item_text(MenuHandle menu, short item)
{
    // A Str255 keeps its length in byte 0 and its characters from byte 1 on, so "Quit" is stored
    // as 4, Q, u, i, t.
    Str255 text{};
    GetMenuItemText(menu, item, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST_F(MenuState, TheSimpleBarsPassTouchesNoExpertMenu)
{
    // Kind 6 puts up the simple bar, where ExtrasMenu is null. The expert menus are therefore
    // fetched by number below instead of through their variables.
    set_menuX(1, 6);
    ASSERT_EQ(ExtrasMenu, nullptr);
    std::vector<std::vector<Item_look>> before;
    for (short id : {135, 136, 137, 138})
        before.push_back(look_of(GetMenu(id)));
    // Inverting every word but the first gives the pass many switches that differ from the marks
    // already set, so reaching an expert menu by mistake would show. The ~ works on int, so the
    // result is cast back to 16 bits.
    for (size_t w = 1; w < state_.flags.word.size(); ++w)
        state_.flags.word[w] = std::uint16_t(~state_.flags.word[w]);
    state_.view_mode = viewing::off_earth;
    consistify_menusX(&state_);
    size_t k = 0;
    for (short id : {135, 136, 137, 138})
        EXPECT_EQ(look_of(GetMenu(id)), before[k++]) << "menu " << id;
    // This shows that the pass really ran, since a pass that did nothing would also leave the four
    // menus alone. After the inversion the switch may be on or off, so the mark is compared with
    // it and not with true.
    EXPECT_TRUE(checked(210, 1) == flag_on(state_.flags, flag::const_borders)) << "the shared menus follow";
}

TEST_F(MenuState, AnOtherKindKeepsTheBarAndStillUpdatesTheMarks)
{
    // The same handle before and after the call shows that kind 7 did not build the bar again.
    // There is no consistify_menusX here: the twinkle mark must come from set_menuX itself.
    MenuHandle extras = ExtrasMenu;
    set_flag(state_.flags, flag::twinkle);
    set_menuX(1, 7);
    EXPECT_EQ(ExtrasMenu, extras);
    EXPECT_TRUE(checked(135, 10));
}

TEST_F(MenuState, EveryItemWithAMarkFollowsItsSwitch)
{
    // Each row ties one switch to the menu number and item that carry its mark. An item that gets
    // a new switch needs a row here; the last four rows build their bits by hand.
    const struct {
        Flag_bit bit;
        short menu, item;
    } marks[] = {
        {flag::drop_lines, 219, 1},
        {flag::track_dates, 219, 2},
        {flag::track_lines, 219, 3},
        {flag::track_dots, 219, 4},
        {flag::const_borders, 210, 1},
        {flag::const_names, 210, 2},
        {flag::const_lines, 210, 3},
        {flag::labels, 131, 5},
        {flag::object_labels, 212, 1},
        {flag::star_names, 212, 2},
        {flag::status_bar, 137, 6},
        {flag::sound_effects, 137, 4},
        {flag::toolbox, 137, 7},
        {flag::expert_menus, 128, 5},
        {flag::crosshair, 214, 1},
        {flag::ecliptic_line, 214, 2},
        {flag::equator_line, 214, 3},
        {flag::sky_grid, 214, 4},
        {flag::horizon_line, 214, 5},
        {flag::altitude_lines, 214, 6},
        {flag::local_grid, 214, 7},
        {flag::messier, 211, 1},
        {flag::ngc, 211, 2},
        {flag::earth_shadow, 135, 3},
        {flag::landscape, 135, 4},
        {flag::star_trails, 135, 8},
        {flag::twinkle, 135, 10},
        {flag::user_objects, 138, 8},
        {flag::proper_motion, 228, 3},
        {flag::guide_stars, 228, 2},
        {flag::sw_planets_pending, 226, 6},
        {Flag_bit{7, 0x0020}, 226, 1},
        {Flag_bit{7, 0x0010}, 226, 2},
        {Flag_bit{7, 0x0004}, 226, 4},
        {Flag_bit{7, 0x0001}, 226, 3},
    };
    // Both directions are needed: an item that is never marked fails the first round, and one that
    // is never cleared fails the second. All switches change before the pass, so one pass serves
    // the whole table.
    for (bool on : {true, false}) {
        for (const auto& m : marks)
            on ? set_flag(state_.flags, m.bit) : clear_flag(state_.flags, m.bit);
        consistify_menusX(&state_);
        for (const auto& m : marks)
            EXPECT_EQ(checked(m.menu, m.item), on) << m.menu << "/" << m.item;
        // The catalogues always follow the date, whatever the automatic precession bit says.
        EXPECT_TRUE(checked(227, 1));
        // The item is ticked and greyed at once, so the user sees the setting but cannot choose
        // it.
        EXPECT_FALSE(IsMenuItemEnabled(*menu_variable(227), 1));
    }
}

TEST_F(MenuState, ChoicesOfOneMarkOnlyTheCurrentOne)
{
    // Star style and star data mode are themselves the item numbers to mark: 2 marks item 2 of
    // menu 220, and 13 marks item 13 of menu 229. The units come from a switch instead, which
    // moves the mark from item 1 to item 2 when it is on.
    state_.star_style = 2;
    state_.star_data_mode = 13;
    set_flag(state_.flags, flag::units_km);
    consistify_menusX(&state_);
    EXPECT_FALSE(checked(220, 1));
    EXPECT_TRUE(checked(220, 2));
    EXPECT_FALSE(checked(220, 3));
    EXPECT_TRUE(checked(229, 13));
    EXPECT_FALSE(checked(229, 1));
    EXPECT_TRUE(checked(221, 2));
    EXPECT_FALSE(checked(221, 1));
}

TEST_F(MenuState, AStoppedClockMarksStopAndNeitherRunningMode)
{
    set_flag(state_.flags, flag::clock_stopped);
    // Both running modes are tried because the stopped switch must win over either one: item 3
    // takes the mark and items 4 and 5 lose theirs.
    for (std::int16_t mode : {1, 4}) {
        state_.clock_mode = mode;
        consistify_menusX(&state_);
        EXPECT_TRUE(checked(216, 3));
        EXPECT_FALSE(checked(216, 4));
        EXPECT_FALSE(checked(216, 5));
    }
    // The loop left clock_mode at 4, so clearing the switch is enough to bring the mark back to
    // item 5. Stopping the clock does not lose the mode.
    clear_flag(state_.flags, flag::clock_stopped);
    consistify_menusX(&state_);
    EXPECT_FALSE(checked(216, 3));
    EXPECT_TRUE(checked(216, 5)) << "running in real time";
}

TEST_F(MenuState, GuideStarsGreyTheStarColoursAndKeepTheirMark)
{
    state_.star_style = 1;
    set_flag(state_.flags, flag::guide_stars);
    consistify_menusX(&state_);
    // All three colour choices are greyed, yet the current one stays marked, so the menu still
    // tells which style returns when the guide stars go off.
    for (short n = 1; n <= 3; ++n)
        EXPECT_FALSE(IsMenuItemEnabled(ColorsSubMenu, UInt16(n)));
    EXPECT_TRUE(checked(220, 1));
    clear_flag(state_.flags, flag::guide_stars);
    consistify_menusX(&state_);
    EXPECT_TRUE(IsMenuItemEnabled(ColorsSubMenu, 1));
}

// Off the Earth the horizon's commands are greyed and the way back and the viewpoint
// preferences offered.
TEST_F(MenuState, TheViewOffTheEarthGreysWhatNeedsTheGround)
{
    // Most of the items below lose their use off the Earth, but the way back and the viewpoint
    // preferences gain theirs, so the checks run in both directions.
    state_.view_mode = viewing::off_earth;
    consistify_menusX(&state_);
    EXPECT_TRUE(IsMenuItemEnabled(ViewpointSubMenu, 1)) << "back to the Earth";
    for (short n = 1; n <= 9; ++n)
        EXPECT_FALSE(IsMenuItemEnabled(QuickviewSubMenu, UInt16(n)));
    EXPECT_FALSE(IsMenuItemEnabled(ModeSubMenu, 2));
    EXPECT_FALSE(IsMenuItemEnabled(ExtrasMenu, 3));
    EXPECT_FALSE(IsMenuItemEnabled(ExtrasMenu, 4));
    EXPECT_FALSE(IsMenuItemEnabled(ExtrasMenu, 8));
    EXPECT_FALSE(IsMenuItemEnabled(MarkersSubMenu, 5));
    EXPECT_TRUE(IsMenuItemEnabled(PrefsMenu, 8)) << "the viewpoint preferences";

    // The second half uses the same menus again, which shows that a pass enables items as well as
    // greying them.
    state_.view_mode = viewing::on_earth;
    consistify_menusX(&state_);
    EXPECT_FALSE(IsMenuItemEnabled(ViewpointSubMenu, 1));
    EXPECT_TRUE(IsMenuItemEnabled(QuickviewSubMenu, 9));
    EXPECT_TRUE(IsMenuItemEnabled(ModeSubMenu, 2));
    EXPECT_TRUE(IsMenuItemEnabled(MarkersSubMenu, 5));
    EXPECT_FALSE(IsMenuItemEnabled(PrefsMenu, 8)) << "the viewpoint preferences serve the view off the Earth";
}

// Every command is wired now: the items that stand for one, or open a submenu, are enabled.
TEST_F(MenuState, TheHostsOwnItemsAndTheSubmenusAreEnabled)
{
    // No pass is requested here; the items are read as the fixture's set-up left them.
    EXPECT_TRUE(IsMenuItemEnabled(HelpMenu, 2)) << "the user guide is the host's own";
    EXPECT_TRUE(IsMenuItemEnabled(FileMenu, 12)) << "Quit";
    EXPECT_TRUE(IsMenuItemEnabled(ViewMenu, 3)) << "an item that opens a submenu";
    EXPECT_TRUE(IsMenuItemEnabled(*menu_variable(224), 1)) << "Play a Movie";
    EXPECT_TRUE(IsMenuItemEnabled(*menu_variable(224), 2)) << "Record a Movie";
    EXPECT_TRUE(IsMenuItemEnabled(ViewMenu, 4)) << "Sky Tonight";
}

TEST_F(MenuState, CopyFollowsTheShownPictureAndPasteTheClipboard)
{
    // The clipboard may hold something from earlier, and that would enable Paste, so it is emptied
    // first and WEPaste confirms it.
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    EXPECT_EQ(WEPaste(), nullptr);
    consistify_menusX(&state_);
    EXPECT_FALSE(IsMenuItemEnabled(EditMenu, 4));
    EXPECT_FALSE(IsMenuItemEnabled(EditMenu, 5));
    const std::string bytes(64, '\x11');
    Handle picture = NewHandle(Size(bytes.size()));
    std::memcpy(*picture, bytes.data(), bytes.size());
    DoCopy(picture);
    Image_str shown{};
    shown.picture = reinterpret_cast<PicHandle>(picture);
    // theimage points at a local variable here. It is set back to null right after the pass,
    // because a pointer left behind would dangle once the test returns.
    theimage = &shown;
    consistify_menusX(&state_);
    theimage = nullptr;
    EXPECT_TRUE(IsMenuItemEnabled(EditMenu, 4));
    EXPECT_TRUE(IsMenuItemEnabled(EditMenu, 5));
    DisposeHandle(picture);
    ClearCurrentScrap();
}

TEST_F(MenuState, TheSetiAtHomeWindowWaitsUntilTheLayerHasReadSomething)
{
    consistify_menusX(&state_);
    EXPECT_FALSE(IsMenuItemEnabled(ExpertMenu, 7));
    // gLoaded is a global and is put back by hand. A failed EXPECT does not leave the test, so the
    // last line is still reached.
    gLoaded = 1;
    consistify_menusX(&state_);
    EXPECT_TRUE(IsMenuItemEnabled(ExpertMenu, 7));
    gLoaded = 0;
}

// In the simple bar an item of a shared menu that opens a submenu of the expert bar is greyed.
TEST_F(MenuState, SubmenusOutsideTheBarGreyTheirParentItems)
{
    // In the simple bar items 10 and 14 have no submenu to open, while Saved Skies keeps its own.
    // Returning to kind 5 must lift the greying without a further call.
    set_menuX(1, 6);
    EXPECT_FALSE(IsMenuItemEnabled(FileMenu, 10)) << "Movies";
    EXPECT_FALSE(IsMenuItemEnabled(InfoMenu, 14)) << "Moon";
    EXPECT_TRUE(IsMenuItemEnabled(FileMenu, 8)) << "Saved Skies";
    set_menuX(1, 5);
    EXPECT_TRUE(IsMenuItemEnabled(FileMenu, 10));
    EXPECT_TRUE(IsMenuItemEnabled(InfoMenu, 14));
}

TEST_F(MenuState, HoverModeGreysTheToolsThatNeedTheGround)
{
    set_flag(state_.flags, flag::hover);
    consistify_menusX(&state_);
    EXPECT_FALSE(IsMenuItemEnabled(ToolsMenu, 1));
    clear_flag(state_.flags, flag::hover);
    // The mark is set by hand so that the pass has something to remove; otherwise the item might
    // be unchecked already and the check would prove nothing.
    check_onX(HoverSubMenu, 14);
    consistify_menusX(&state_);
    EXPECT_FALSE(checked(208, 14)) << "out of hover mode the automatic orbit is unchecked";
    EXPECT_FALSE(IsMenuItemEnabled(HoverSubMenu, 16));
}

TEST_F(MenuState, TheWindowsItemClosesAllWhileAltIsHeld)
{
    // The expected texts come from string list 309, entries 3 and 4, so rewording the resource
    // does not break the test.
    Str255 front{}, all{};
    GetIndString(front, 309, 3);
    GetIndString(all, 309, 4);
    consistify_menusX(&state_);
    EXPECT_EQ(item_text(SystemSubMenu, 1), std::string(reinterpret_cast<const char*>(front + 1), front[0]));
    // The pass reads the modifiers of the current event, so setting them there is enough and no
    // key press has to be fed in.
    curEvent.modifiers = optionKey;
    consistify_menusX(&state_);
    EXPECT_EQ(item_text(SystemSubMenu, 1), std::string(reinterpret_cast<const char*>(all + 1), all[0]));
}

}  // namespace
