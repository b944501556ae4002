// The viewpoint windows (see ViewpointWindows.h).  Owns Gridsize and the portable procedure's
// work copy of window 4.
#include "ToolWindows/ViewpointWindows.h"

#include "Astronomy/Angles.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Menus.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

// Serves two windows that change the off-Earth view: one takes a typed latitude, longitude and
// distance, the other switches orbits, drop lines and the grid. The first reads and checks its
// fields at OK or apply, then moves the viewpoint, aims it and redraws. The second gathers clicks
// in a work copy whose first_time mark says that a new copy is due, and OK or apply carries the
// copy's bits into the live flags. In both, apply leaves the window open and OK closes it.
std::int32_t Gridsize = 0;

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
constexpr int kLatitudeLabel = 331;
constexpr int kLongitudeLabel = 332;
constexpr int kDistanceLabel = 333;
constexpr int kEarthEntry = 2;
constexpr long kBodiesList = 2;
constexpr long kBodiesItem = 3900;
constexpr short kSetVpDownLines[] = {13, 14};
constexpr short kSetVpAcrossLines[] = {11, 12};
constexpr short kPrefsDownLines[] = {11, 13};
constexpr short kPrefsAcrossLines[] = {10, 12};

// Ties a check box to the flag it stands for. Opening, clicking and applying all go through the
// table below, so a new row reaches all three.
struct Prefs_switch {
    short item;
    Flag_bit bit;
};
constexpr Prefs_switch kPrefsSwitches[] = {
    {kVpPrefsOrbits, flag::orbits},
    {kVpPrefsOrbitLines, flag::orbit_drop_lines},
    {kVpPrefsBodyLines, flag::drop_lines},
    {kVpPrefsGrid, flag::au_grid},
};

// Outlives the single message, so that clicks add up in it until OK or apply.
Vp_prefs_work Portable_work;

// An angle brought into 0 to 2 pi from above; a value below 0 is left as it is.
double below_full_turn(double angle)
{
    // An angle of 7.0 becomes 7.0 - 6.2832 = 0.7168, shown as 41.07 degrees. The loop stops at
    // exactly one full turn, which the return line makes 0.
    while (angle > Two_pi)
        angle -= Two_pi;
    return angle == Two_pi ? 0 : angle;
}

void show_value(long win, short item, double value)
{
    char text[32];
    // Two decimals are kept, so a field read back unedited gives the rounded value: 25.004 degrees
    // returns as 25.00.
    std::snprintf(text, sizeof text, "%.2f", value);
    set_static_text_itemX(win, item, text, 0);
}

// The field as a number; NaN when it holds none, so that every range refuses it.
double field_value(long win, short item)
{
    const std::string text = get_text_item_stringX(win, item);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number. Text after a number is ignored: "12
    // AU" gives 12, an empty field NaN.
    return end == text.c_str() ? std::numeric_limits<double>::quiet_NaN() : value;
}

void offer_the_earth()
{
    add_item_to_lvX(win::list, kBodiesList, kBodiesItem, const_cast<char*>(Pnames[kEarthEntry]));
}

const Prefs_switch* prefs_switch_of(short item)
{
    // A null result is also the callers' test for an item that is not one of the switches.
    for (const Prefs_switch& entry : kPrefsSwitches)
        if (entry.item == item)
            return &entry;
    return nullptr;
}

// The number a grid-step label begins with, AU; 1 when the label holds none.
double grid_step_of(std::int32_t entry)
{
    // An entry outside 0 to 5 has no label and gives 1, as does a label whose number is zero or
    // negative, so the step is greater than 0 in all cases.
    const char* label = entry >= 0 && entry < 6 ? Grid_size_labels[entry] : nullptr;
    const double step = label ? std::strtod(label, nullptr) : 0;
    return step > 0 ? step : 1;
}

}  // namespace

void init_vp_window(State_str* state, long win)
{
    // The wrapped angles go back into the state, not just into the fields. A latitude of -10
    // degrees stays as it is, because values below 0 are not wrapped.
    state->vp_b = below_full_turn(state->vp_b);
    state->vp_l = below_full_turn(state->vp_l);
    show_value(win, kVpLatitude, state->vp_b * kDegreesPerRadian);
    show_value(win, kVpLongitude, state->vp_l * kDegreesPerRadian);
    show_value(win, kVpDistance, state->vp_r);
    activate_text_itemX(win, kVpLatitude);
}

void build_set_vp_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kSetVpDownLines, kSetVpAcrossLines);
    highlight_buttonX(win, kVpOk);
}

long set_viewpoint_from_window(State_str* state, long win, short item)
{
    // All three fields are read and checked before the state is touched, so a refused entry leaves
    // the viewpoint where it was.
    const double latitude = field_value(win, kVpLatitude);
    const double longitude = field_value(win, kVpLongitude);
    const double distance = field_value(win, kVpDistance);
    // The checks stop at the first refusal, longitude before latitude before distance, so one bad
    // field is reported at a time. Angles are checked in degrees, as typed.
    if (!error_check(state, longitude, 0, 360, message_line(kLongitudeLabel), win::set_viewpoint) ||
        !error_check(state, latitude, -90, 90, message_line(kLatitudeLabel), win::set_viewpoint) ||
        !error_check(state, distance, 0.1, 400, message_line(kDistanceLabel), win::set_viewpoint))
        return 0;
    // The viewpoint must let go of its body before the typed place is stored; while attached, it
    // would be moved back to the body at the next date change.
    detach_viewpoint(state);
    state->view_mode = viewing::off_earth;
    // The state holds radians: a typed 90 is stored as about 1.5708.
    state->vp_l = longitude / kDegreesPerRadian;
    state->vp_b = latitude / kDegreesPerRadian;
    state->vp_r = distance;
    double ra = 0, dec = 0;
    // The direction to the Sun is worked out from the viewpoint just stored, so this cannot move
    // above those lines.
    get_oev_lookangle(state, 0, 0, 0, &ra, &dec);
    set_lookangle(state, ra, dec, state->field_of_view);
    offer_the_earth();
    // The bodies are placed for the new viewpoint before they are drawn from it.
    update_ss_objects(state, state->view_mode);
    // Apply ends here with the window still open; what follows is for OK.
    if (item == kVpApply) {
        refresh_display(state);
        return 1;
    }
    set_flag(state->flags, flag::view_changed);
    close_windowX(state, win, 0);
    consistify_menusX(state);
    refresh_display(state);
    return 1;
}

void set_vp_item_action(State_str* state, short item)
{
    switch (item) {
    case kVpOk:
    case kVpApply: set_viewpoint_from_window(state, win::set_viewpoint, item); break;
    case kVpCancel: close_windowX(state, win::set_viewpoint, 0); break;
    default: break;
    }
}

long process_set_vp_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 0))
        return 1;
    if (message->type == message_kind::key)
        handle_kbd_shortcutX(win, message, 1);
    // The close box does the same as Cancel: the typed values are dropped.
    if (message->gadget == kCloseBoxGadget)
        close_windowX(state, win, 0);
    else
        set_vp_item_action(state, message->gadget);
    return 1;
}

void init_vp_prefs_window(State_str* state, long win)
{
    for (const Prefs_switch& entry : kPrefsSwitches)
        toggle_gadgetX(win, entry.item, flag_on(state->flags, entry.bit) ? 1 : 0, 0);
    // Orbit drop lines belong to the orbits, so their box can be clicked only while orbits are on.
    ghost_gadgetX(win, kVpPrefsOrbitLines, flag_on(state->flags, flag::orbits) ? 1 : 0);
}

// The check boxes keep what the user clicked until OK or apply: only opening sets them.
void build_vp_prefs_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    highlight_buttonX(win, kVpPrefsOk);
    UpdateDialogItems(dialog);
    DrawVPPrefsPopup(dialog, kVpPrefsGridStep);
    Draw3DLines(dialog, kPrefsDownLines, kPrefsAcrossLines);
}

void close_vpprefs_window(State_str*, long)
{
    // The pop-up menu is released with the window, and the handle is then cleared so that a second
    // close does not dispose of it again.
    if (gVPPrefsMenuHdl)
        DisposeMenu(gVPPrefsMenuHdl);
    gVPPrefsMenuHdl = nullptr;
}

void begin_vp_prefs_click(State_str* state, Vp_prefs_work& work)
{
    // The copy is taken once, at the first click; taking it again at a later click would wipe out
    // the choices made before it.
    if (!work.first_time)
        return;
    work.copy = switch_block_of(*state);
    Gridsize = state->vp_pref_choice;
    work.first_time = false;
}

bool vp_prefs_switch(const Vp_prefs_work& work, short item)
{
    const Prefs_switch* entry = prefs_switch_of(item);
    // An item that is not in the table reads as off.
    return entry && flag_on(work.copy.flags, entry->bit);
}

void set_vp_prefs_switch(long win, Vp_prefs_work& work, short item, bool on)
{
    const Prefs_switch* entry = prefs_switch_of(item);
    if (!entry)
        return;
    if (on)
        set_flag(work.copy.flags, entry->bit);
    else
        clear_flag(work.copy.flags, entry->bit);
    // Switching orbits off greys the drop-lines box but leaves its bit in the copy, so the earlier
    // choice is still there when orbits come back.
    if (item == kVpPrefsOrbits)
        ghost_gadgetX(win, kVpPrefsOrbitLines, on ? 1 : 0);
}

// Only the window's own switches go back: the others may have changed since the copy was taken.
void apply_vp_prefs(State_str* state, long win, Vp_prefs_work& work, short item)
{
    for (const Prefs_switch& entry : kPrefsSwitches) {
        if (flag_on(work.copy.flags, entry.bit))
            set_flag(state->flags, entry.bit);
        else
            clear_flag(state->flags, entry.bit);
    }
    // The menu counts from 1 and the labels from 0: choice 3 gives Gridsize 2, the third label.
    // Gridsize must be set before the step is looked up with it.
    Gridsize = gVPPrefsMenuChoice - 1;
    state->au_grid_step = grid_step_of(Gridsize);
    if (item == kVpPrefsApply)
        refresh_display(state);
    offer_the_earth();
    consistify_menusX(state);
    // After apply the window stays open and goes on with the same copy, so first_time is left
    // alone.
    if (item != kVpPrefsOk)
        return;
    set_flag(state->flags, flag::view_changed);
    close_windowX(state, win, 1);
    refresh_display(state);
    // The next click after OK starts from a fresh copy of the live switches.
    work.first_time = true;
}

long process_vp_prefs_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 0))
        return 1;
    // Other message types are answered with 1 and change nothing.
    switch (message->type) {
    case message_kind::item:
    case 9:
    case 12:
    case message_kind::check_box: return process_vp_prefs_gads(state, message, win);
    default: return 1;
    }
}

// The grid-step pop-up is the host's to track: its choice is read at OK and apply.
long process_vp_prefs_gads(State_str* state, Message_str* message, long win)
{
    // This has to run before Portable_work is read or changed, since it fills the copy.
    begin_vp_prefs_click(state, Portable_work);
    const short item = message->gadget;
    if (prefs_switch_of(item)) {
        // The message's sub carries the box's new state, so the bit is set to match it, not
        // flipped.
        set_vp_prefs_switch(win, Portable_work, item, message->sub != 0);
        return 1;
    }
    if (item == kVpPrefsOk || item == kVpPrefsApply)
        apply_vp_prefs(state, win, Portable_work, item);
    return 1;
}
