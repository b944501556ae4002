// The show-other and show-planets windows.  Owns the two copies of the switches and their
// change markers.
#include "ToolWindows/ShowObjectWindows.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/PI.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

// Lets the user choose which stars, deep-sky classes and solar-system bodies the sky shows, in two
// windows that work on copies of the state's switches. Building a window refreshes its copy from
// the state unless its change marker says that choices are pending; a click alters only the copy
// and sets the marker. Applying copies the window's own bits back to the state, clears the marker
// and redraws, and for the planets also passes the switches on to the orbit and trace records. A
// close request clears the marker, so the pending choices are dropped.
Switch_block Tmp_flags;
Switch_block Tmp_flags2;
std::int32_t Other_value_changed = 0;
std::int32_t Planet_value_changed = 0;

namespace {

struct Switch_item {
    short item;
    Flag_bit bit;
};

// dso_class_2 has no box of its own: show_other_item makes it follow dso_class_4.
constexpr Switch_item kOtherBoxes[] = {
    {3, flag::stars}, {4, flag::dso_class_4}, {5, flag::dso_class_1}, {6, flag::dso_class_3}};
// Two buttons for one bit: full detail is dso_full_detail set, by field is the same bit clear.
constexpr short kByFieldItem = 8, kFullDetailItem = 9;
// Every bit the window may change, including the two without a box. A bit missing here would be
// changed in the copy but never reach the state.
constexpr Flag_bit kOtherBits[] = {flag::dso_full_detail, flag::stars,       flag::dso_class_3,
                                   flag::dso_class_2,     flag::dso_class_4, flag::dso_class_1};
constexpr Info_separator kOtherLines[] = {{10, true}, {12, false}, {14, false}, {11, true}, {13, true}};

constexpr Flag_bit kPlanetsShown = {7, 0x2000};  // the planets' moons
// Items 3 to 11 are the planets Mercury (101) to Pluto (109).
constexpr Switch_item kPlanetBoxes[] = {
    {3, {4, 0x20}},         {4, {4, 0x10}},           {5, {4, 0x08}},      {6, {4, 0x04}},    {7, {4, 0x02}},
    {8, {4, 0x01}},         {9, {5, 0x8000}},         {10, {5, 0x4000}},   {11, {5, 0x2000}}, {12, {5, 0x1000}},
    {13, flag::moon_image}, {14, flag::minor_bodies}, {15, kPlanetsShown},
};
// The first nine entries of kPlanetBoxes must stay in the order of the planet ids, because
// map_ss_flags_to_orbits pairs entry k with id 101 + k. Entry 5 is item 8 with bit {4, 0x01} and
// id 106; entry 6 goes on at {5, 0x8000} with id 107.
constexpr int kPlanets = 9;
constexpr long kFirstPlanetId = 101;
constexpr short kApplyItem = 2;
constexpr Info_separator kPlanetLines[] = {{17, false}, {19, false}, {16, true}, {18, true}};

// Copies an off bit as well as an on bit, and leaves all other bits of the target alone.
void copy_bit(Flag_str& to, const Flag_str& from, Flag_bit bit)
{
    if (flag_on(from, bit))
        set_flag(to, bit);
    else
        clear_flag(to, bit);
}

template <std::size_t N>
void show_boxes(long window, const Switch_item (&boxes)[N], const Flag_str& flags)
{
    for (const Switch_item& box : boxes)
        toggle_gadgetX(window, box.item, flag_on(flags, box.bit) ? 1 : 0, 0);
}

// Flips a check box and its bit of the copy.
template <std::size_t N>
bool flip_box(long window, const Switch_item (&boxes)[N], short item, Flag_str& flags)
{
    // Answers false for an item that is not in the table, so callers can pass any item number and
    // mark a change only when a box was really hit.
    for (const Switch_item& box : boxes) {
        if (box.item != item)
            continue;
        short on = flag_on(flags, box.bit) ? 1 : 0;
        // on goes in as the current setting and comes back as the new one; the bit is then set
        // from it, so box and copy agree.
        DoCheckbox(window_dialog(window), item, &on);
        if (on)
            set_flag(flags, box.bit);
        else
            clear_flag(flags, box.bit);
        return true;
    }
    return false;
}

void show_detail(long window, const Flag_str& flags)
{
    const bool full = flag_on(flags, flag::dso_full_detail);
    toggle_gadgetX(window, kByFieldItem, full ? 0 : 1, 0);
    toggle_gadgetX(window, kFullDetailItem, full ? 1 : 0, 0);
}

// A close request closes without applying: the pending choices are dropped.
void close_show_other(State_str* state, long window)
{
    // With the marker cleared, the next build takes a fresh copy from the state.
    Other_value_changed = 0;
    close_windowX(state, window, 1);
}

void close_show_planets(State_str* state, long window)
{
    // Choices already applied with item 2 are in the state by now and stay; only later clicks are
    // lost.
    Planet_value_changed = 0;
    close_windowX(state, window, 1);
}

}  // namespace

void build_show_other_window(State_str* state, long window)
{
    if (!window_dialog(window) || !win_open(window))
        return;
    // A rebuild must not overwrite pending choices, so the state is copied only while nothing has
    // been clicked since the last apply or close.
    if (Other_value_changed == 0)
        Tmp_flags = switch_block_of(*state);
    show_boxes(window, kOtherBoxes, Tmp_flags.flags);
    show_detail(window, Tmp_flags.flags);
    redraw_info_window(window, kOtherLines);
    highlight_buttonX(window, 1);
}

void build_show_planet_window(State_str* state, long window)
{
    if (!window_dialog(window) || !win_open(window))
        return;
    if (Planet_value_changed == 0)
        Tmp_flags2 = switch_block_of(*state);
    show_boxes(window, kPlanetBoxes, Tmp_flags2.flags);
    redraw_info_window(window, kPlanetLines);
    highlight_buttonX(window, 1);
}

void apply_show_other(State_str* state)
{
    // Copying bit by bit, not the whole block, keeps changes made elsewhere to other flags since
    // the copy was taken.
    for (Flag_bit bit : kOtherBits)
        copy_bit(state->flags, Tmp_flags.flags, bit);
    set_flag(state->flags, flag::view_changed);
    Other_value_changed = 0;
    close_windowX(state, win::show_other, 1);
    refresh_display(state);
}

void apply_show_planets(State_str* state, bool close)
{
    // Clearing the marker is right even when the window stays open: the state is about to hold the
    // same choices, so a fresh copy would show them unchanged.
    Planet_value_changed = 0;
    for (const Switch_item& box : kPlanetBoxes)
        copy_bit(state->flags, Tmp_flags2.flags, box.bit);
    if (close) {
        set_flag(state->flags, flag::view_changed);
        close_windowX(state, win::show_planets, 1);
    }
    // Runs before the redraw, so that the orbit and trace records already carry the new switches.
    map_ss_flags_to_orbits(state->flags);
    refresh_display(state);
}

void show_other_item(State_str* state, short item)
{
    constexpr long window = win::show_other;
    if (item == 1) {
        apply_show_other(state);
    } else if (item == kByFieldItem || item == kFullDetailItem) {
        // These two items set the bit outright and do not flip it, so a second click on the chosen
        // one leaves the choice as it is.
        Other_value_changed = 1;
        if (item == kFullDetailItem)
            set_flag(Tmp_flags.flags, flag::dso_full_detail);
        else
            clear_flag(Tmp_flags.flags, flag::dso_full_detail);
        show_detail(window, Tmp_flags.flags);
    } else if (flip_box(window, kOtherBoxes, item, Tmp_flags.flags)) {
        Other_value_changed = 1;
        // Repeated after a click on any box, which does no harm when the two classes already
        // agree. If class 4 is off and class 2 on, clicking the stars box turns class 2 off as
        // well.
        if (flag_on(Tmp_flags.flags, flag::dso_class_4))
            set_flag(Tmp_flags.flags, flag::dso_class_2);
        else
            clear_flag(Tmp_flags.flags, flag::dso_class_2);
    }
}

void show_planet_item(State_str* state, short item)
{
    // Item 1 applies and closes, item 2 applies and leaves the window open.
    if (item == 1 || item == kApplyItem) {
        apply_show_planets(state, item == 1);
        return;
    }
    if (flip_box(win::show_planets, kPlanetBoxes, item, Tmp_flags2.flags))
        Planet_value_changed = 1;
}

void map_ss_flags_to_orbits(const Flag_str& flags)
{
    // The trace lists are made on first use. The slot is tested again in the loop, so a list that
    // is still absent only means no trace is updated.
    if (!Vt_lists[kPlanetTracesSlot])
        init_orbit_trace_lists();
    for (int k = 0; k < kPlanets; ++k) {
        const long id = kFirstPlanetId + k;
        const std::int16_t shown = flag_on(flags, kPlanetBoxes[k].bit) ? 1 : 0;
        dNode* planet = Vt_lists[kPlanetsSlot] ? find_node_by_id(Vt_lists[kPlanetsSlot], int(id)) : nullptr;
        // A planet that is not in the list is skipped together with its trace; the others are
        // still updated.
        if (!planet)
            continue;
        // Here the list node is itself the orbit record, whereas a trace node only points to its
        // record through data, which may be null.
        static_cast<Orbit_str*>(planet)->enabled = shown;
        dNode* trace = Vt_lists[kPlanetTracesSlot] ? find_node_by_id(Vt_lists[kPlanetTracesSlot], int(id)) : nullptr;
        if (trace && trace->data)
            static_cast<Orbit_trace_str*>(trace->data)->shown = shown;
    }
}

long process_show_other_window(State_str* state, Message_str* message, long window)
{
    if (take_window_message(state, message, window, close_show_other))
        return 1;
    // The close box applies the choices as item 1 does, unlike a close request, which goes to
    // close_show_other and drops them.
    if (message->gadget == kCloseBoxGadget)
        apply_show_other(state);
    else if (message->gadget > 0)
        show_other_item(state, message->gadget);
    return 1;
}

long process_show_planet_window(State_str* state, Message_str* message, long window)
{
    if (take_window_message(state, message, window, close_show_planets))
        return 1;
    // Passing true makes the close box act like item 1: apply, then close.
    if (message->gadget == kCloseBoxGadget)
        apply_show_planets(state, true);
    else if (message->gadget > 0)
        show_planet_item(state, message->gadget);
    return 1;
}
