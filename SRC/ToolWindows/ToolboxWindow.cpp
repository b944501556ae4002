// The toolbox (see ToolboxWindow.h).  No globals.
#include "ToolWindows/ToolboxWindow.h"

#include "Astronomy/Dates.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/SearchCentring.h"
#include "SkyDisplay/TimeLapseTracking.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_SETTINGS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"

#include <string>

namespace {

// Turns a button number into a change of the view, the clock or the open windows. The host's
// clicks and the messages from other windows meet in tbox_button_action; the message route passes
// from_host as 0. Many buttons hand a command code to a menu handler, so they run the same code as
// that command, while the others use the small helpers here, which change the state first and
// redraw afterwards. Nothing is kept between clicks except in the state itself.
constexpr int kConstellationsTitle = 144;
// Fields of view are in radians: 60 degrees times pi / 180 is about 1.0472, and 120 degrees is
// twice that.
constexpr double kField60 = 1.0471975512529335;
constexpr double kField120 = 2.094395102505867;
constexpr double kDefaultViewpointLatitude = 0.4363323130220556;  // 25 degrees
constexpr double kDefaultViewpointAu = 10.0;
constexpr long kConstellationNames = 0;
constexpr long kNgcButton = 309;
constexpr long kGalileanMoons = 342;
constexpr long kDayForward = 605;
constexpr long kDayBack = 607;

void step(State_str* state, int direction)
{
    // The direction gives the sign: with a step amount of 3, button 12 adds -3 units and button 14
    // adds +3. The date must be changed before the display is brought up to it.
    add_to_time(&state->gmt_date, direction * state->clock_step_amount, state->clock_step_unit);
    update_display_to_new_date(state);
}

// The viewpoint off the Earth, riding on no body and hovering round none, looking at the Sun:
// 25 degrees over the ecliptic 10 AU out when it has no place of its own.
void view_from_space(State_str* state)
{
    zz(1);
    state->view_mode = viewing::off_earth;
    // This must come before the flag is cleared: show_attached_body returns at once when
    // vp_attached is off, and the body ridden on would stay hidden.
    show_attached_body(state);
    clear_flag(state->flags, flag::vp_attached);
    if (flag_on(state->flags, flag::hover))
        exit_hover_mode(state);
    // The latitude alone decides: exactly 0 counts as having no place, and then longitude,
    // latitude and distance are all replaced. Any other latitude keeps the three as they are.
    if (state->vp_b == 0.0) {
        state->vp_l = 0;
        state->vp_b = kDefaultViewpointLatitude;
        state->vp_r = kDefaultViewpointAu;
    }
    state->field_of_view = kField60;
    double ra = 0, dec = 0;
    // The three zeros aim at the Sun. The angles depend on the viewpoint, so its place has to be
    // settled above first, and the field must be set before set_lookangle is given it.
    get_oev_lookangle(state, 0, 0, 0, &ra, &dec);
    set_lookangle(state, ra, dec, state->field_of_view);
    refresh_display(state);
    consistify_menusX(state);
    zz(0);
}

void constellation_list(State_str* state)
{
    zz(1);
    // A list window that is already open may hold another list, so it is closed and opened anew
    // before the names are loaded into it.
    if (win_open(win::list))
        close_windowX(state, win::list, 0);
    open_listviewX(state, win::list, 1, kConstellationNames, center_object_userproc, 2,
                   message_line(kConstellationsTitle));
    load_listviewX(win::list, kConstellationNames, 3900, 7);
    zz(0);
}

void field(State_str* state, double field_rad)
{
    state->field_of_view = field_rad;
    refresh_display(state);
}

void galilean_moons(State_str* state)
{
    const std::string path = std::string(Dirs[kDirEvents]) + "gal_jup.sta";
    // When the state does not load, the sky is not redrawn.
    if (load_state(state, path.c_str(), kLoadKeepTime))
        refresh_display(state);
}

void toggle_labels(State_str* state)
{
    zz(1);
    // The exclusive-or flips the labels bit and leaves the other bits of the word alone. The
    // menu's mark is then taken from the flag after the flip, so the two agree.
    state->flags.word[flag::labels.word] ^= flag::labels.mask;
    menu_toggleX(PlanetsMenu, 5, flag_on(state->flags, flag::labels) ? 1 : 0);
    refresh_display(state);
    zz(0);
}

void reset(State_str* state)
{
    zz(1);
    // The redraw and the menus both read the state, so they follow the reset.
    reset_display(state, Reset_default);
    refresh_display(state);
    consistify_menusX(state);
    zz(0);
}

}  // namespace

void build_toolbox_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    // The dialog's items are numbered from 1, and the same numbers are the cases of
    // tbox_button_action: a button moved in the dialog needs its case moved too.
    for (short item = 1; item <= kToolboxButtons; ++item)
        DrawUserSpecial(dialog, item, kButtonUp);
}

// Button 7 as a message (the bright comet) comes with the Part that builds what it calls.
void tbox_button_action(State_str* state, long button, long from_host)
{
    switch (button) {
    // The cast is there for the parameter's type; writing to a string literal is undefined, so the
    // name must be treated as read-only.
    case 1: center_object(state, win::back_buffer, const_cast<char*>("Sun"), kCenterRedraw); break;
    case 2: center_object(state, win::back_buffer, const_cast<char*>("Moon"), kCenterRedraw); break;
    case 3: open_windowX(state, win::planet_center, win::sky, 2, nullptr); break;
    case 4: toggle_labels(state); break;
    case 5: view_from_space(state); break;
    case 6: process_vp_menu(state, 0xcb01); break;
    case 7:
        if (from_host)
            open_windowX(state, win::navigator, win::sky, 0, nullptr);
        break;
    case 8: process_const_menu(state, 0xd203); break;
    case 9: process_const_menu(state, 0xd202); break;
    case 10: constellation_list(state); break;
    // Buttons 11 and 15 are the same call with opposite signs, as are 12 and 14 through step.
    case 11: advance_track(state, -state->clock_step_amount, state->clock_step_unit); break;
    case 12: step(state, -1); break;
    // The flag is set, not flipped, so a second click leaves the clock stopped.
    case 13: set_flag(state->flags, flag::clock_stopped); break;
    case 14: step(state, +1); break;
    case 15: advance_track(state, state->clock_step_amount, state->clock_step_unit); break;
    case 16: open_windowX(state, win::clock_control, win::sky, 2, nullptr); break;
    case 17: process_quickview(state, 0xc902); break;
    case 18: process_quickview(state, 0xc904); break;
    case 19: process_quickview(state, 0xc906); break;
    case 20: process_quickview(state, 0xc908); break;
    case 21: process_dso_menu(state, 0xd301); break;
    case 22: field(state, kField60); break;
    case 23: field(state, kField120); break;
    case 24: reset(state); break;
    case kNgcButton: process_dso_menu(state, 0xd302); break;
    case kGalileanMoons: galilean_moons(state); break;
    case kDayForward: process_clock_control_menu(state, 0xd807); break;
    case kDayBack: process_clock_control_menu(state, 0xd809); break;
    default: break;
    }
}

long process_tbox_buttons(State_str* state, long, Message_str* message)
{
    // The result is 1 even for a gadget that no case takes, so the message counts as dealt with.
    tbox_button_action(state, message->gadget, 0);
    return 1;
}
