// The window table, the binding of dialog names and procedures to window numbers, and the
// dispatchers of the procedure slots.  Owns Windows and SBwptr.
#include "WindowSystem/GUICOREX.h"

#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_HISTORY.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/STUBS_MODALS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/SW_VIEW.h"
#include "SkyDisplay/AimPanel.h"
#include "SkyDisplay/AllSkyChart.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "SkyDisplay/SKY2NITE.h"
#include "SkyDisplay/STARS_3D.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/SearchCentring.h"
#include "ToolWindows/CLOCK.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/DayWindow.h"
#include "ToolWindows/EPHEM.h"
#include "ToolWindows/EntryWindows.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "ToolWindows/LocationWindow.h"
#include "ToolWindows/LunarPhases.h"
#include "ToolWindows/MagnitudeLegends.h"
#include "ToolWindows/MonthCalendar.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/NewOrbitWindow.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_DSO.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_PMOON.h"
#include "ToolWindows/PI_STAR.h"
#include "ToolWindows/PI_SUNMOON.h"
#include "ToolWindows/PlanetCharts.h"
#include "ToolWindows/PlanningGuide.h"
#include "ToolWindows/PrintChart.h"
#include "ToolWindows/SETIHOME_WINDOW.h"
#include "ToolWindows/ShowMagWindow.h"
#include "ToolWindows/ShowObjectWindows.h"
#include "ToolWindows/SplashScreen.h"
#include "ToolWindows/StarSearchWindow.h"
#include "ToolWindows/ToolboxWindow.h"
#include "ToolWindows/ViewpointWindows.h"
#include "ToolWindows/WUWIN.h"
#include "Toolbox/Menus.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/StartupPrefsWindow.h"

#include <cstring>

// Joins a constant table of window bindings to the live window records and calls procedures
// through them. bind_window_procs copies each row's procedures into the record of the same number,
// so it has to run after the records are allocated and before the dispatchers are of use. From
// then on construct_window and refresh_window look a record up by number and call its slot,
// passing over a missing record or a null slot without a word. The message helpers build on these
// two paths: menu commands go to process_new_menus, repaints to refresh_window and close requests
// to close_windowX. The dialog resource name alone is read straight from the table.
windows_str* Windows[kWindowCount] = {};
// Held apart from Windows because the table ends at number 99: window_record(100) gives null, so
// the status bar cannot be reached through a record.
WindowPtr SBwptr = nullptr;

namespace {

// What the table binds to one window.
struct Window_binding {
    // The key that joins a row to Windows[n]. It has no default because a row without a number
    // could not be bound. The rows use designated initialisers, which C++ accepts only in
    // declaration order, so reordering these fields means reordering the entries of every row that
    // names them.
    long n;
    // Points at a string literal and is not owned here. bind_window_procs does not copy it;
    // window_dialog_name hands it out, so whoever needs an owned name must make a copy. It does
    // not identify a window either: "ENTER" and "LV_NOSORT" each stand in several rows.
    const char* res_name = nullptr;
    // The procedure is given the window number as well as the state because one procedure may
    // serve several windows: make_list_windowX is bound to center_other, lock_view and vp_other.
    Window_proc make = nullptr;
    // The slot refresh_window calls, so it must bear being run again and again while the window is
    // open. It may be shared too: build_mag_legend_window draws both mag_legend and gsc_legend.
    Window_proc build = nullptr;
    Window_proc init = nullptr;
    // Shared where windows hold the same kind of thing: close_data_window serves dso_data,
    // planet_data and sun_moon_data, and must go by the number it is given.
    Window_proc close = nullptr;
    // Unlike the four slots above, this one takes a message and returns a long, so a procedure of
    // the other kind cannot be put here by mistake: the compiler refuses it.
    Process_proc process = nullptr;
    // Lets windows with the same controls differ in what an entry does. enter and page_title share
    // their make, build and process procedures, and only this slot tells them apart: center_object
    // for the one, set_page_title for the other.
    Action_proc action = nullptr;
};

// One row per window that has a dialog resource or procedures; windows without a row (0, 2,
// 5 to 8, 26, 27, 38, 42 to 44, 48, 49, 54, 55, 58, 60, 62, 67, 71, 98, 99) have neither.
// A window's module binds a procedure by naming it in the window's row and including its
// header above, for example
//     {.n = win::whats_up, .res_name = "WU_SUMMARY", .make = make_wu_windowX,
//      .build = build_wu_window, .process = process_wu_window},
// A slot left out stays null: the window needs nothing at that point.
constexpr Window_binding kBindings[] = {
    {.n = win::sky, .process = process_star_window},
    {.n = win::set_viewpoint,
     .res_name = "SET_VIEWPOINT",
     .build = build_set_vp_window,
     .init = init_vp_window,
     .process = process_set_vp_window},
    {.n = win::viewpoint_prefs,
     .res_name = "VP_PREFS",
     .make = make_vp_prefs_windowX,
     .build = build_vp_prefs_window,
     .init = init_vp_prefs_window,
     .close = close_vpprefs_window,
     .process = process_vp_prefs_window},
    {.n = win::about,
     .res_name = "about_box",
     .build = build_about_ov_window,
     .init = init_about_ov_window,
     .process = process_simple_window},
    {.n = win::about_who,
     .res_name = "about_who_box",
     .build = build_about_who_window,
     .init = init_about_who_window,
     .process = process_simple_window},
    {.n = win::when_where,
     .res_name = "WHEN_WHERE",
     .make = make_ww_windowX,
     .build = build_ww_win,
     .init = init_ww_window,
     .close = close_ww_win,
     .process = process_ww_window},
    {.n = win::help, .build = build_help_window, .init = init_help_window, .close = close_help_windowX},
    {.n = win::flashcard, .res_name = "FLASHCARD", .make = make_flashcard_windowX},
    {.n = win::help_popup, .build = build_help_popup_window, .close = close_help_popup_windowX},
    {.n = win::text_viewer,
     .res_name = "TEXT_VIEWER",
     .build = build_text_windowX,
     .close = close_text_windowX,
     .process = process_text_window},
    {.n = win::dso_legend, .res_name = "DSO_LEGEND", .build = build_legend_window, .process = process_simple_window},
    {.n = win::help_picture,
     .res_name = "HELP_PICT_WINDOW",
     .build = build_help_pict_window,
     .init = init_help_pict_window,
     .close = close_help_pict_windowX},
    {.n = win::aim_panel,
     .res_name = "AIM_PANEL",
     .build = build_center_window,
     .init = init_center_windowX,
     .process = process_center_window},
    {.n = win::list,
     .res_name = "LV_NOSORT",
     .build = build_list_windowX,
     .close = close_list_window,
     .process = process_list_window},
    {.n = win::dso_data,
     .res_name = "DSO_PIDAT",
     .build = build_dso_window,
     .close = close_data_window,
     .process = process_dso_pidat_window},
    {.n = win::enter,
     .res_name = "ENTER",
     .make = make_enter_windowX,
     .build = build_enter_window,
     .process = process_enter_window,
     .action = center_object},
    {.n = win::show_mag,
     .res_name = "SHOW_MAG",
     .make = make_show_mag_windowX,
     .build = build_show_mag_window,
     .init = init_show_mag_window,
     .process = process_show_mag_window},
    {.n = win::mag_legend,
     .res_name = "MAG_LEGEND_WINDOW",
     .make = make_simple_windowX,
     .build = build_mag_legend_window,
     .process = process_simple_window},
    {.n = win::whats_up,
     .res_name = "WU_SUMMARY",
     .make = make_wu_windowX,
     .build = build_wu_window,
     .process = process_wu_window},
    {.n = win::help_history,
     .res_name = "HELP_HISTORY",
     .build = build_help_history_window,
     .init = init_help_history_window},
    {.n = win::show_other,
     .res_name = "SHOW_OTHER_V11",
     .make = make_show_other_windowX,
     .build = build_show_other_window,
     .process = process_show_other_window},
    {.n = win::edit_help,
     .make = make_edit_help_windowX,
     .build = build_edit_help_window,
     .init = init_edit_help_window,
     .close = close_edit_help_windowX},
    {.n = win::center_other,
     .res_name = "LV_NOSORT",
     .make = make_list_windowX,
     .build = build_list_windowX,
     .close = close_list_window,
     .process = process_list_window},
    {.n = win::new_orbit,
     .res_name = "NEW_ORBIT",
     .make = make_new_orbit_windowX,
     .build = build_new_orbit_window,
     .init = init_new_orbit_window,
     .process = process_new_orbit_window},
    {.n = win::lock_view,
     .res_name = "LV_NOSORT",
     .make = make_list_windowX,
     .build = build_list_windowX,
     .close = close_list_window,
     .process = process_list_window},
    {.n = win::vp_other,
     .res_name = "LV_NOSORT",
     .make = make_list_windowX,
     .build = build_list_windowX,
     .close = close_list_window,
     .process = process_list_window},
    {.n = win::movie,
     .res_name = "ANIM_WINDOW",
     .make = make_movie_control_windowX,
     .build = build_movie_control_window,
     .init = init_movie_control_window,
     .close = close_movie_control_window,
     .process = process_movie_control_window},
    {.n = win::show_planets,
     .res_name = "SHOW_PLANETS",
     .make = make_show_planet_windowX,
     .build = build_show_planet_window,
     .process = process_show_planet_window},
    {.n = win::ephemeris,
     .res_name = "EPHEMERIS",
     .make = make_ephem_windowX,
     .build = build_ephem_window,
     .init = init_ephem_window,
     .close = close_ephem_window,
     .process = process_ephem_window},
    {.n = win::chart, .res_name = "CHART", .build = build_chart_window, .process = process_chart_window},
    {.n = win::image,
     .res_name = "FSI_WINDOW",
     .build = build_fsi_window,
     .init = init_fsi_window,
     .process = process_fsi_window},
    {.n = win::clock_control,
     .res_name = "CLOCK_CONTROL",
     .make = make_clock_control_windowX,
     .build = build_clock_control_window,
     .init = init_clock_control_windowX,
     .close = close_clock_control_windowX,
     .process = process_clock_control_window},
    {.n = win::image_full,
     .res_name = "FSI_WINDOW",
     .build = build_fsi_window,
     .init = init_fsi_window,
     .process = process_fsi_window},
    {.n = win::planet_data,
     .res_name = "PLANET_PIDAT",
     .make = make_planet_data_windowX,
     .build = rebuild_planet_window,
     .close = close_data_window,
     .process = process_planet_data_window},
    {.n = win::view_list, .make = make_simple_windowX},
    {.n = win::sun_moon_data,
     .res_name = "SUN_MOON_DATA_WINDOW",
     .build = rebuild_sun_moon_data_window,
     .close = close_data_window,
     .process = process_sun_moon_data_window},
    {.n = win::message, .res_name = "MESSAGE", .make = make_message_windowX},
    {.n = win::toolbox, .build = build_toolbox_window},
    {.n = win::planet_guide,
     .res_name = "PLANET_GUIDE",
     .make = make_simple_windowX,
     .build = build_pguide_window,
     .process = process_simple_window},
    {.n = win::lunar_phases,
     .res_name = "LUNAR_PHASE_CHART",
     .make = make_simple_windowX,
     .build = build_lunar_phase_window,
     .process = process_lunar_phase_window},
    {.n = win::planet_rise_set,
     .res_name = "PLT_RISE_SET",
     .make = make_simple_windowX,
     .build = build_prise_set_window,
     .process = process_simple_window},
    {.n = win::star_search,
     .res_name = "CENTER_STAR",
     .make = make_ssearch_windowX,
     .build = build_ssearch_window,
     .process = process_ssearch_window},
    {.n = win::planning,
     .res_name = "PLANNING_GUIDE",
     .make = make_planning_windowX,
     .build = build_planning_window,
     .init = init_planning_window,
     .process = process_planning_window},
    {.n = win::add_object,
     .res_name = "ENTER",
     .make = make_enter_windowX,
     .build = build_enter_window,
     .process = process_add_window},
    {.n = win::star_data,
     .res_name = "STAR_PI",
     .build = build_star_pidat_window,
     .process = process_star_pidat_window},
    {.n = win::text_entry, .res_name = "ENTER"},
    {.n = win::page_title,
     .res_name = "ENTER",
     .make = make_enter_windowX,
     .build = build_enter_window,
     .process = process_enter_window,
     .action = set_page_title},
    {.n = win::hover,
     .res_name = "HOVER",
     .make = make_hover_windowX,
     .build = build_hover_window,
     .init = init_hover_window,
     .process = process_hover_window},
    {.n = win::location,
     .res_name = "LOCATION",
     .make = make_loc_windowX,
     .build = build_loc_windowX,
     .init = init_loc_window,
     .process = process_loc_window},
    {.n = win::weekly_calendar, .res_name = "WEEKLY_CALENDAR"},
    {.n = win::event_alert,
     .res_name = "EVENT_ALERT",
     .build = build_event_alert_windowX,
     .process = process_ev_alert_window},
    {.n = win::seti, .res_name = "MY_SETI", .build = build_SETI_windowX, .init = init_SETI_window},
    {.n = win::startup_controls,
     .res_name = "STARTUP_CONTROLS",
     .build = build_startup_controls_window,
     .init = init_sky_tonight_control_window,
     .process = process_startup_controls_window},
    {.n = win::startup_sky,
     .res_name = "STARTUP_SKY",
     .build = build_startup_sky_window,
     .init = init_startup_sky_window,
     .close = close_startup_sky_window,
     .process = process_startup_sky_window},
    {.n = win::month_calendar,
     .res_name = "CALENDAR",
     .make = make_month_windowX,
     .build = build_month_calendar_window,
     .init = init_month_window,
     .process = process_month_window},
    {.n = win::day,
     .res_name = "DAY_DATA",
     .build = build_day_window,
     .close = close_day_window,
     .process = process_day_window},
    {.n = win::info, .res_name = "INFO_1"},
    {.n = win::explore,
     .res_name = "EXPLORE2",
     .build = build_explore_window,
     .init = init_explore_window,
     .close = close_explore_windowX,
     .process = process_explore_window},
    {.n = win::rendering_prefs,
     .res_name = "RENDERING_PREFS",
     .make = make_sw_prefs_windowX,
     .build = build_sw_prefs_window,
     .init = init_sw_prefs_window,
     .process = process_sw_prefs_window},
    {.n = win::navigator,
     .res_name = "NAVIGATOR",
     .build = build_nav_window,
     .init = init_nav_window,
     .close = close_nav_window,
     .process = process_nav_window},
    {.n = win::movie_stop, .res_name = "ANIM_STOP", .process = process_movie_stop_window},
    {.n = win::planet_center,
     .res_name = "CENTER_PLANETS_V11",
     .build = build_generic_window,
     .init = init_planet_center_window,
     .process = process_planet_center_window},
    {.n = win::movie_test,
     .res_name = "ANIM_TEST",
     .build = build_movie_test_window,
     .process = process_movie_test_window},
    {.n = win::stars_3d,
     .res_name = "STARS_IN_3D",
     .build = build_stars_3d_window,
     .init = init_stars_3d_window,
     .close = close_stars_3d_window,
     .process = process_stars_3d_window},
    {.n = win::planet_moon_data,
     .res_name = "PMOON_DATA",
     .build = build_planet_moon_data_window,
     .process = process_planet_moon_data_window},
    {.n = win::flyby,
     .res_name = "FLYBY",
     .make = make_flyby_windowX,
     .build = build_flyby_window,
     .init = init_flyby_window,
     .close = close_flyby_window,
     .process = process_flyby_window},
    {.n = win::progress, .res_name = "PROGRESS"},
    {.n = win::text_child, .res_name = "TEXT_CHILD_WINDOW"},
    {.n = win::graphics_child,
     .res_name = "BLANK_CHILD_WINDOW",
     .build = build_gfx_window,
     .process = process_simple_window},
    {.n = win::startup_prefs,
     .res_name = "STARTUP_PREFS",
     .build = build_startup_prefs_window,
     .init = init_startup_prefs_window,
     .process = process_startup_prefs_window},
    {.n = win::splash,
     .res_name = "SPLASH_SCREEN",
     .build = build_splash_window,
     .init = init_splash_window,
     .process = process_simple_window},
    {.n = win::print_abort, .res_name = "PRINT_ABORT", .process = process_print_abort_window},
    {.n = win::file_xref,
     .res_name = "FILE_XREF_LOADER",
     .build = build_file_xref_window,
     .init = init_file_xref_window,
     .close = close_file_xref_window,
     .process = process_file_xref_loader_window},
    {.n = win::save_event, .res_name = "ENTER", .build = build_save_event_window, .process = process_save_event_window},
    {.n = win::install_event,
     .res_name = "ENTER",
     .build = build_install_event_window,
     .process = process_install_event_window},
    {.n = win::load_spacecraft,
     .res_name = "LOAD_SPACECRAFT_WINDOW",
     .build = build_load_spacecraft_window,
     .init = init_load_spacecraft_window,
     .process = process_load_spacecraft_window},
    {.n = win::gsc_legend,
     .res_name = "GSC_LEGEND_WINDOW",
     .make = make_simple_windowX,
     .build = build_mag_legend_window,
     .process = process_simple_window},
};

// Finds the row by walking the table from the top, since rows are neither indexed by number nor
// kept in a checked order. The pointer returned leads into the constant table and stays valid for
// the whole run.
const Window_binding* binding_of(long n)
{
    // The first matching row wins here, while in bind_window_procs the last one would overwrite
    // the others. A window must therefore keep to a single row, or its name and its procedures
    // could come from different ones.
    for (const Window_binding& binding : kBindings)
        if (binding.n == n)
            return &binding;
    // An ordinary result, not an error: a number without a row, such as 0, or one outside the
    // table, such as 100, ends here, and the caller has to test for it.
    return nullptr;
}

constexpr int kToolboxTitle = 190;  // message-table line of the toolbox's title

}  // namespace

// Goes through window_record, so a number outside 0..99 gives null instead of reading past the
// table.
DialogRecord* window_dialog(long n)
{
    windows_str* record = window_record(n);
    // Null has two meanings that the caller cannot tell apart: no record at all, or a record whose
    // dialog has not been made.
    return record ? record->dialog : nullptr;
}

// The window is read from the record at each call and not remembered, so a caller that keeps the
// result has to ask again after the window is closed and reopened, as process_flashcard does for
// TBwptr.
WindowPtr window_host(long n)
{
    windows_str* record = window_record(n);
    return record ? record->window : nullptr;
}

// Reads the binding table and not the record, so it gives the same answer before the records are
// allocated and before bind_window_procs has run.
const char* window_dialog_name(long n)
{
    const Window_binding* binding = binding_of(n);
    // Null comes from a missing row and equally from a row that leaves the name out, as those of
    // sky, help and toolbox do.
    return binding ? binding->res_name : nullptr;
}

// Runs over the table's rows, not over the window numbers, so the slots of a record without a row
// are left as they are, which is null for a freshly made one. Running it again merely writes the
// same values.
void bind_window_procs()
{
    for (const Window_binding& binding : kBindings) {
        windows_str* record = window_record(binding.n);
        // A record not allocated at this moment is skipped for good unless this is called again:
        // allocating it later leaves its slots null, and the dispatchers would then do nothing for
        // that window.
        if (!record)
            continue;
        // All six slots are written, the null ones included, so after binding a record matches its
        // row exactly and a procedure set there by other means is lost. The dialog name is not
        // among them.
        record->make = binding.make;
        record->build = binding.build;
        record->init = binding.init;
        record->close = binding.close;
        record->process = binding.process;
        record->action = binding.action;
    }
}

// Tests only for a record and a make procedure. It neither looks at nor sets the record's
// constructed mark, so keeping make to one run for each host window is up to the caller.
void construct_window(State_str* state, long n)
{
    // Most rows need no make, for example text_viewer, so a null slot is a normal case and the
    // call is just left out.
    if (windows_str* record = window_record(n); record && record->make)
        record->make(state, n);
}

// The way to a redraw for repaint messages and for refresh_all_windows alike. It can be called for
// any number without checking first, as a window that is closed or has no build procedure is left
// alone.
void refresh_window(State_str* state, long n)
{
    // Tested before the slot is looked at, because binding fills build for closed windows too:
    // without this line a build procedure would run for a window that has no content to draw into.
    if (!win_open(n))
        return;
    if (windows_str* record = window_record(n); record && record->build)
        record->build(state, n);
}

// Each window is redrawn at once, in rising order of number, inside this call, so the cost grows
// with the number of windows open.
void refresh_all_windows(State_str* state)
{
    // Starts past the sky window, number 2, so a general refresh does not set off a sky redraw.
    // Numbers without a record or a build procedure cost only the tests in refresh_window.
    for (long n = win::first_after_sky; n < kWindowCount; ++n)
        refresh_window(state, n);
}

// Takes the command and its two arguments from the message as they stand, so it is meant only for
// messages of the menu kind; both message helpers below test the type before calling it.
void process_main_menus(State_str* state, Message_str* message)
{
    process_new_menus(state, message->command, message->menu_arg1, message->menu_arg2);
    // Comes after the command, so the menu title stays lit while the command is carried out. Zero
    // stands for no menu, which clears whichever title is highlighted.
    HiliteMenu(0);
}

// Differs from process_window_basics in three ways: it handles keys, it does nothing on a close
// request, and it returns nothing, so the caller cannot learn whether the message was used. A
// window that relies on it has to deal with closing itself.
void process_common_messages(State_str* state, Message_str* message, long n)
{
    switch (message->type) {
    case message_kind::menu: process_main_menus(state, message); break;
    case message_kind::window:
        // Other window messages, a close request among them, fall through to the break without
        // effect.
        if (message->sub == kRepaint)
            refresh_window(state, n);
        break;
    // Keys are passed on with the window number and the whole message, so the shortcut code can
    // tell which window the key was meant for.
    case message_kind::key: handle_kbd_shortcutX(n, message, 1); break;
    default: break;
    }
}

// The result tells the caller whether to go on: on true it should return, on false the message is
// still its own to handle. Keys give false here, so a window that wants the shared shortcuts has
// to call for them itself.
bool process_window_basics(State_str* state, Message_str* message, long n, long close_flags)
{
    if (message->type == message_kind::menu) {
        process_main_menus(state, message);
        return true;
    }
    // Everything that is neither a menu nor a window message leaves here untouched, so below this
    // point the sub field can be read as a window message's kind.
    if (message->type != message_kind::window)
        return false;
    // Closing and repainting exclude each other, so nothing is drawn into the window once it has
    // been asked to close. After a close request the caller must not go on using the window's
    // dialog or controls, although the result is the same true as for a repaint.
    if (message->sub == kCloseRequest)
        close_windowX(state, n, close_flags);
    else if (message->sub == kRepaint)
        refresh_window(state, n);
    // True for every window message, even one whose sub is neither a close request nor a repaint.
    // A window with a further kind of its own must look for it before calling this, or it will be
    // taken as done.
    return true;
}

// Closes the toolbox, runs the quiz, redraws the display and opens the toolbox again, strictly in
// that order. With the toolbox flag clear, only the quiz and the redraw are left.
void process_flashcard(State_str* state)
{
    if (flag_on(state->flags, flag::toolbox))
        close_windowX(state, win::toolbox, 0);
    randomize();
    // The redraw and the reopening wait for this call to return, so the toolbox stays closed for
    // as long as the call lasts.
    FlashcardDialogBox();
    refresh_display(state);
    // The flag is read afresh and not remembered from above, so the toolbox comes back according
    // to the setting as it stands after the quiz.
    if (flag_on(state->flags, flag::toolbox)) {
        open_windowX(state, win::toolbox, win::sky, 2, message_line(kToolboxTitle));
        // The toolbox has been opened anew, so the global pointer has to be taken again from the
        // record; it must follow the opening, as the record's window is only then the new one. If
        // the opening gave no window, TBwptr becomes null.
        TBwptr = window_host(win::toolbox);
    }
}

// Reports nothing: a missing record or a failed allocation simply leaves get_window_string
// returning null, so a caller that must know has to read the text back.
void set_window_string(long n, const char* text)
{
    windows_str* record = window_record(n);
    if (!record)
        return;
    free_X(record->text);
    // Cleared at once, so that both ways out below, a null text and a failed allocation, leave the
    // record with no text and not with a pointer to released memory.
    record->text = nullptr;
    if (!text)
        return;
    size_t length = std::strlen(text);
    // The copy needs the length plus one for the closing zero; the other four bytes are spare. For
    // "Moon" the length is 4, so 9 bytes are asked for and 5 are copied.
    record->text = static_cast<char*>(mallocX(long(length) + 5, "window text", 0));
    if (record->text)
        std::memcpy(record->text, text, length + 1);
}

// Returns the record's own buffer, not a copy. The caller must not free it, and must not keep it
// past the next set_window_string for the same window, which releases it.
char* get_window_string(long n)
{
    windows_str* record = window_record(n);
    return record ? record->text : nullptr;
}
