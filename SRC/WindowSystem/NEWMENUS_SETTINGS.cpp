// The handler routines of settings (see NEWMENUS_SETTINGS.h).  No globals.
#include "WindowSystem/NEWMENUS_SETTINGS.h"

#include "Astronomy/Dates.h"
#include "Astronomy/RiseSet.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_MODALS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/SkyMarks.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <cmath>
#include <string>

namespace {

// Saves and reopens skies, moves the clock and the date, and sets the tracking and unit switches,
// working on the state passed in. The clock, tracking and unit handlers change the state first,
// refresh what shows it, and then mark their items from the state. Date commands write gmt_date
// and go through update_display_to_new_date. Saving asks switches_before_trails first, so that the
// reduced switches of running star trails are not what gets stored.
constexpr int kRealTimeQuestion = 317;
constexpr int kSaveEventTitle = 277;
constexpr int kInstallEventTitle = 326;
constexpr int kInstallEventPrompt = 327;
constexpr int kOpenEventNowTitle = 312;
constexpr int kOpenEventTitle = 286;
constexpr std::int32_t kDays = 3;
constexpr double kDayHours = 24;
constexpr long kDropLinesItem = 6;

// Inverts the switch; true when it is now on.
bool toggle(State_str* state, Flag_bit bit)
{
    state->flags.word[bit.word] ^= bit.mask;
    return flag_on(state->flags, bit);
}

// Today's sunrise or sunset: the event of the observer's local calendar day, at its local
// time.  A day without it (polar day or night) leaves the date alone.
void to_sun_event(State_str* state, bool sunrise)
{
    // Both times are written into the state, whichever of the two is wanted.
    calc_sun_rise_set(state, &state->sun_rise, &state->sun_set);
    const double ut_hours = sunrise ? state->sun_rise : state->sun_set;
    // A value of Never_sets or more, of either sign, marks a day without the event and must not be
    // used as an hour.
    if (std::fabs(ut_hours) >= Never_sets)
        return;
    // The zone is subtracted to go from universal to local time. With UT 2 and zone 5 the result
    // is -3; fmod keeps the sign, so 24 is added and the event falls at 21:00 local.
    double local_hours = std::fmod(ut_hours - state->time_zone, kDayHours);
    if (local_hours < 0)
        local_hours += kDayHours;
    // Starting from the local date keeps the observer's calendar day; loc_to_gmt then works out
    // the GMT date, which may be a neighbouring day. In the example above, 21:00 local becomes
    // 02:00 GMT on the next day.
    Date_str local = state->local_date;
    local.hour = std::int16_t(local_hours);
    // The fraction is cut, not rounded: 18.75 gives hour 18 and minute 45.
    local.minute = std::int16_t((local_hours - local.hour) * 60);
    local.seconds = 0;
    loc_to_gmt(&local, &state->gmt_date, state->time_zone);
    complete_date_info(state, &state->gmt_date);
}

void run_in_real_time(State_str* state)
{
    // Answering no keeps the sky's own date; the clock still starts in mode 4 from there.
    if (yes_no_requesterX(state, message_line(kRealTimeQuestion), nullptr, 0, win::sky)) {
        take_system_time(state);
        update_display_to_new_date(state);
    }
    state->clock_mode = 4;
    clear_flag(state->flags, flag::clock_stopped);
    refresh_all_windows(state);
}

// The date moves: the bodies and the sky follow.
void new_date(State_str* state, int item)
{
    // Item 8, the jump to the present, is the one command that runs without the busy pointer.
    const bool busy = item != 8;
    if (busy)
        zz(1);
    switch (item) {
    // kDays names the unit for add_to_time, not the size of the step; the 1 or -1 before it is the
    // number of days.
    case 7: add_to_time(&state->gmt_date, 1, kDays); break;
    case 8: take_system_time(state); break;
    case 9: add_to_time(&state->gmt_date, -1, kDays); break;
    case 11: to_sun_event(state, true); break;
    case 12: to_sun_event(state, false); break;
    default: break;
    }
    update_display_to_new_date(state);
    if (busy)
        zz(0);
}

// 0xc804: the window that saves the sky as an event; 0xc805: a stored event chosen in the open
// dialog, then the window that installs it under a title.
void open_event_window(State_str* state, std::uint16_t code)
{
    long window = win::save_event;
    const char* title = message_line(kSaveEventTitle);
    if (code == 0xc805) {
        Str255 pascal_prompt{};
        Copy2Pstr(message_line(kInstallEventPrompt), pascal_prompt);
        char path[256] = {};
        // Cancelling the dialog leaves before any window is opened.
        if (!get_file_nameX(win::install_event, pascal_prompt, Dirs[kDirEvents], path, nullptr, "*.sta",
                            "(stored events) *.sta", 0))
            return;
        // The chosen path is handed to the window before it opens.
        set_window_string(win::install_event, path);
        window = win::install_event;
        title = message_line(kInstallEventTitle);
    }
    if (open_windowX(state, window, win::sky, 2, title))
        activate_text_itemX(window, 3);
}

// 0xc801 (at the current date and time) and 0xc802: a saved sky chosen from the events list.
void open_listed_event(State_str* state, std::uint16_t code)
{
    const bool keep_time = code == 0xc801;
    // gEventFlag keeps the message number of the dialog's title, which also records which of the
    // two commands was given.
    gEventFlag = std::int16_t(keep_time ? kOpenEventNowTitle : kOpenEventTitle);
    char path[256] = {};
    if (!get_xref_file_nameX(message_line(gEventFlag), Dirs[kDirEvents], path, ".sta", kXrefEvents))
        return;
    zz(1);
    // The displays are brought up to date after a successful load alone; the busy pointer is taken
    // off either way.
    if (load_state(state, path, kLoadReportMissing | (keep_time ? kLoadKeepTime : 0))) {
        update_date_displays(state);
        consistify_state(state);
        refresh_display(state);
        set_flag(state->flags, flag::view_changed);
        refresh_all_windows(state);
    }
    zz(0);
}

}  // namespace

void process_state_menu(State_str* state, std::uint16_t code, long)
{
    if (code == 0xc801 || code == 0xc802) {
        open_listed_event(state, code);
        return;
    }
    if (code == 0xc804 || code == 0xc805) {
        open_event_window(state, code);
        return;
    }
    const char* name = code == 0xc807   ? "startup.sta"
                       : code == 0xc808 ? "qv.sta"
                       : code == 0xc809 ? "reset.sta"
                                        : nullptr;
    if (!name)
        return;
    const std::string path = std::string(Dirs[kDirEvents]) + name;
    const Switch_block* users = switches_before_trails();
    if (!users) {
        save_state(state, path.c_str());
        return;
    }
    // The user's switches go into a copy, so the trails on screen keep running with their reduced
    // set. The copy belongs to this function and is freed after saving; if it cannot be made,
    // nothing is saved.
    State_str* sky = dupe_state(state);
    if (!sky)
        return;
    put_switch_block(*sky, *users);
    save_state(sky, path.c_str());
    free_X(sky);
}

void process_clock_control_menu(State_str* state, std::uint16_t code)
{
    const int item = code - 0xd800;
    switch (item) {
    case 1:
        if (open_windowX(state, win::clock_control, win::sky, 2, nullptr))
            refresh_window(state, win::clock_control);
        break;
    // Stopping sets the flag and leaves clock_mode as it was.
    case 3: set_flag(state->flags, flag::clock_stopped); break;
    case 4:
        state->clock_mode = 1;
        clear_flag(state->flags, flag::clock_stopped);
        break;
    case 5: run_in_real_time(state); break;
    case 7:
    case 8:
    case 9:
    case 11:
    case 12: new_date(state, item); break;
    default: return;
    }
    // Item 12 is an action and not a lasting setting, so it carries no mark.
    menu_toggleX(ClockSubMenu, 12, 0);
    mark_clock_items(state);
}

void mark_clock_items(const State_str* state)
{
    const bool stopped = flag_on(state->flags, flag::clock_stopped);
    menu_toggleX(ClockSubMenu, 3, stopped ? 1 : 0);
    // The mode counts just while the clock runs: stopped in mode 4, item 3 is marked and item 5 is
    // not.
    menu_toggleX(ClockSubMenu, 4, !stopped && state->clock_mode == 1 ? 1 : 0);
    menu_toggleX(ClockSubMenu, 5, !stopped && state->clock_mode == 4 ? 1 : 0);
}

void process_tracking_prefs(State_str* state, std::uint16_t code)
{
    switch (code) {
    case 0xdb01:
        // The switch is flipped inside the argument list, so the check box in the viewpoint window
        // receives the new setting.
        toggle_gadgetX(win::viewpoint_prefs, kDropLinesItem, toggle(state, flag::drop_lines) ? 1 : 0, 1);
        build_front_window(state);
        break;
    case 0xdb02:
    case 0xdb03:
    case 0xdb04: {
        const Flag_bit bit = code == 0xdb02 ? flag::track_dates : code == 0xdb03 ? flag::track_lines : flag::track_dots;
        // Switching off needs a redraw to remove what was drawn; switching on draws nothing here.
        if (!toggle(state, bit))
            refresh_display(state);
        break;
    }
    default: return;
    }
    // The order must match menu items 1 to 4, since the loop pairs them by position.
    const Flag_bit marks[] = {flag::drop_lines, flag::track_dates, flag::track_lines, flag::track_dots};
    for (short item = 1; item <= 4; ++item)
        menu_toggleX(AnimationPrefsSubMenu, item, flag_on(state->flags, marks[item - 1]) ? 1 : 0);
}

void process_units_menu(State_str* state, std::uint16_t code)
{
    // Sets or clears rather than toggles, so choosing the current unit again changes nothing.
    if (code == 0xdd01)
        clear_flag(state->flags, flag::units_km);
    else if (code == 0xdd02)
        set_flag(state->flags, flag::units_km);
    else
        return;
    const bool kilometres = flag_on(state->flags, flag::units_km);
    // The unit's word is replaced before the windows are refreshed, so that they do not show the
    // old one.
    set_distance_unit_line(kilometres);
    if (flag_on(state->flags, flag::status_bar))
        build_front_window(state);
    refresh_all_windows(state);
    menu_toggleX(DistanceUnitsSubMenu, 1, kilometres ? 0 : 1);
    menu_toggleX(DistanceUnitsSubMenu, 2, kilometres ? 1 : 0);
}
