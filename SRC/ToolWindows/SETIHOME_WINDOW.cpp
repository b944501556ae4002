// The SETI@home window (see SETIHOME_WINDOW.h).  No globals.
#include "ToolWindows/SETIHOME_WINDOW.h"

#include "Astronomy/Frames.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/SETIHOME.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <string>

namespace {

// Shows where the middle of the SETI@home slit stands and lets the user switch the layer's options
// or turn the sky view to it. Building the window reads the slit's centre from the layer's globals
// and works out its altitude, which decides whether the rise line is filled in. Clicks arrive in
// seti_item_action, which changes the preferences or the state, redraws the sky and, for the two
// view commands, then highlights the slit.
constexpr short kLinesDown[] = {kSetiLineDown1, kSetiLineDown2};
constexpr short kLinesAcross[] = {kSetiLineAcross1, kSetiLineAcross2, kSetiLineAcross3};
constexpr short kBelowHorizonItems[] = {kSetiBelowNote, kSetiRise, kSetiRiseLabel};
constexpr size_t kRiseLabelWidth = 7;  // the rise label right-aligned in five characters and ": "

void flip_option(State_str* state, int option, short item)
{
    std::int16_t& value = gThePreferences.seti_options[size_t(option)];
    value = value == 0 ? 1 : 0;
    // The option is flipped even when the window is not open; only the check mark needs the
    // dialog.
    if (DialogPtr dialog = window_dialog(win::seti))
        CheckDlgButton(dialog, item, value);
    refresh_display(state);
    gPrefsChanged = 1;
}

void horizon_view(State_str* state)
{
    state->frame_mode = sky_frame::horizon;
    set_flag(state->flags, flag::landscape);
    consistify_state(state);
    // Reads the mode back from the state after consistify_state has worked on it, so the menus
    // follow the mode that is really in force.
    set_menus_to_mode(state->frame_mode);
    refresh_display(state);
    // Must follow the redraw, because a redraw wipes the highlight.
    setiAtHome_fancyDisplay(state, win::sky);
}

// The rise line of the slit's middle without its label ("  Rise: "), or the whole line when the
// middle never rises or never sets, into the rise item.
void show_rising(State_str* state, long win)
{
    char rise[256] = {}, set[256] = {};
    const bool rises_and_sets = calc_rise_set_formatted(state, gCenterRA, gCenterDec, rise, set) != 0;
    std::string line = rises_and_sets ? std::string(rise).substr(kRiseLabelWidth) : std::string(rise);
    // If the line holds nothing but line ends, the search gives npos, npos + 1 wraps to 0 and the
    // whole line is erased.
    line.erase(line.find_last_not_of("\r\n") + 1);
    set_static_text_itemX(win, kSetiRise, line.c_str(), 0);
}

}  // namespace

void init_SETI_window(State_str*, long win)
{
    // Two numberings meet here: kSetiShowSlit is an item of the window, kSetiShowCurrent an index
    // into the options.
    toggle_gadgetX(win, kSetiShowSlit, gThePreferences.seti_options[kSetiShowCurrent], 0);
    toggle_gadgetX(win, kSetiShowEarlier, gThePreferences.seti_options[kSetiShowPrevious], 0);
}

void build_SETI_windowX(State_str* state, long win)
{
    setiAtHome_build_window(state, win);
}

void setiAtHome_build_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kLinesDown, kLinesAcross);
    highlight_buttonX(win, kSetiClose);
    display_position_data(state, win, 0, gCenterRA, gCenterDec, 0, 0, 0, 0, 0, 0);
    double alt = 0, az = 0;
    // The altitude is needed here only for its sign; exactly 0 counts as up, both here and in the
    // loop below.
    ceq_to_hor(state, state->latitude, gCenterRA, gCenterDec, &alt, &az);
    if (alt < 0)
        show_rising(state, win);
    for (short item : kBelowHorizonItems)
        hide_gadgetX(win, item, alt < 0 ? 1 : 0);
}

void seti_item_action(State_str* state, short item)
{
    switch (item) {
    case kSetiClose: close_windowX(state, win::seti, 1); break;
    case kSetiHorizonView: horizon_view(state); break;
    case kSetiShowSlit: flip_option(state, kSetiShowCurrent, item); break;
    case kSetiShowEarlier: flip_option(state, kSetiShowPrevious, item); break;
    case kSetiCentre:
        refresh_display(state);
        setiAtHome_fancyDisplay(state, win::sky);
        break;
    default: break;
    }
}
