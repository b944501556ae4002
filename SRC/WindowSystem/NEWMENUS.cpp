// The menu-command dispatcher (see NEWMENUS.h): a table from command codes to what they do.
// No globals.
#include "WindowSystem/NEWMENUS.h"

#include "Astronomy/CatalogPrecession.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HELP.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/VTGAME.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/SKY2NITE.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/SearchCentring.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/StatusBarFields.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/NewOrbitWindow.h"
#include "ToolWindows/PrintChart.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_HELP.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_PICTURES.h"
#include "WindowSystem/NEWMENUS_SETTINGS.h"
#include "WindowSystem/NEWMENUS_STARS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"
#include "WindowSystem/PRINTX.h"

#include <algorithm>
#include <iterator>

namespace {

// Carries out a menu command code by looking it up in kCommands and calling the handler of the
// matching row. process_new_menus passes the whole code on, so one handler can serve a range of
// codes and take its case from the low byte through item_of. Handlers that change the display
// alter the state first and redraw afterwards, because the drawing routines are given that same
// state. menu_command_wired asks the same table, so a new row makes a code both run and count as
// wired. degree_step_field walks the table of fields that the degrees handler indexes.
constexpr double kDegreesPerRadian = 57.29577951;
constexpr long kPlacement = 2;
constexpr int kPageTitleLine = 228;
constexpr short kWebStrings = 301;
constexpr short kWebAddress = 2;
constexpr std::uint16_t kUserGuide = 0x8b02;    // carried out by the host's Help menu
constexpr std::uint16_t kCopyPicture = 0x8104;  // the Edit menu's copy and paste, carried out by the host
constexpr std::uint16_t kPastePicture = 0x8105;
constexpr int kGuideStarsStyleLine = 330;
constexpr short kHoverOrbitItem = 14;

using Command_proc = void (*)(State_str* state, std::uint16_t code);

// One row of the table: both ends of the range belong to it, and a single command has `first`
// equal to `last`. The handler gets the code unchanged, so any table it indexes by item must cover
// the whole range of its row.
struct Command {
    std::uint16_t first;
    std::uint16_t last;
    Command_proc run;
};

// The low byte is the item number, counted from 1: 0xcd0f gives 15. Handlers that index an array
// therefore subtract 1.
std::uint16_t item_of(std::uint16_t code)
{
    return std::uint16_t(code & 0xFF);
}

// Inverts the switch and gives the item its check mark from the new value; true when now on.
bool toggle(State_str* state, Flag_bit bit, MenuHandle menu, short item)
{
    // The exclusive-or flips only the bits of the mask and leaves the other switches kept in the
    // same word alone. The check mark is then set from the value read back, so menu and state
    // agree. Callers pass the item number that is the low byte of their own command code, such as
    // 5 for 0x8305; if a command moves to another item, both have to change.
    state->flags.word[bit.word] ^= bit.mask;
    const bool now_on = flag_on(state->flags, bit);
    menu_toggleX(menu, item, now_on ? 1 : 0);
    return now_on;
}

void expert_menus(State_str* state, std::uint16_t)
{
    const bool expert = toggle(state, flag::expert_menus, FileMenu, 5);
    set_menuX(win::sky, expert ? 5 : 6);
}

void startup_preferences(State_str* state, std::uint16_t)
{
    open_windowX(state, win::startup_prefs, win::sky, kPlacement, nullptr);
}

// The main loop then runs the shut-down, which saves what the user asked to keep.
void quit(State_str*, std::uint16_t)
{
    Quit = 1;
}

void reset_view(State_str* state, std::uint16_t)
{
    // The reset has to come first, so that the redraw and the menu marks are both made from the
    // restored settings.
    reset_display(state, Reset_default);
    refresh_display(state);
    consistify_menusX(state);
}

void about_box(State_str* state, std::uint16_t)
{
    open_windowX(state, win::about, win::sky, kPlacement, nullptr);
}

void page_setup(State_str* state, std::uint16_t)
{
    printer_controlX(state, 4, 0);
}

// The sky chart on the printer, drawn with the printer's pens.
void print_sky(State_str* state, std::uint16_t)
{
    set_flag(state->flags, flag::print_pens);
    dump_screen_to_printerX(state, win::printer_page);
}

// The title printed on sky charts.
void page_title(State_str* state, std::uint16_t)
{
    // The text item is activated only when open_windowX reports success, since otherwise there is
    // no window whose item 3 could take the typing. ephemeris keeps the same order for its item 6.
    if (open_windowX(state, win::page_title, win::sky, kPlacement, message_line(kPageTitleLine)))
        activate_text_itemX(win::page_title, 3);
}

void date_and_time(State_str* state, std::uint16_t)
{
    open_windowX(state, win::when_where, win::sky, kPlacement, nullptr);
}

void sky_tonight(State_str* state, std::uint16_t)
{
    sky_tonightX(state);
}

void whats_up(State_str* state, std::uint16_t)
{
    open_windowX(state, win::whats_up, win::sky, kPlacement, nullptr);
}

void navigator(State_str* state, std::uint16_t)
{
    open_windowX(state, win::navigator, win::sky, 0, nullptr);
}

void nearby_stars(State_str* state, std::uint16_t)
{
    open_windowX(state, win::stars_3d, win::sky, 0, nullptr);
}

void ephemeris(State_str* state, std::uint16_t)
{
    if (open_windowX(state, win::ephemeris, win::sky, kPlacement, nullptr) == 1)
        activate_text_itemX(win::ephemeris, 6);
}

void image_browser(State_str* state, std::uint16_t)
{
    process_image_browser(state);
}

void lunar_phases(State_str* state, std::uint16_t)
{
    open_windowX(state, win::lunar_phases, win::sky, kPlacement, nullptr);
}

void all_sky_chart(State_str* state, std::uint16_t)
{
    open_windowX(state, win::chart, win::sky, open_flag::small_screen_full | 2, nullptr);
}

void aim_panel(State_str* state, std::uint16_t)
{
    open_windowX(state, win::aim_panel, win::sky, kPlacement, nullptr);
}

void month_calendar(State_str* state, std::uint16_t)
{
    // A screen up to and including 640 pixels wide gets the small_screen_full flag; a wider one,
    // from 641 on, passes no flags at all.
    open_windowX(state, win::month_calendar, win::sky,
                 state->display.screen_width <= 640 ? open_flag::small_screen_full : 0, nullptr);
}

void coming_event(State_str* state, std::uint16_t)
{
    check_for_upcoming_events(state, win::event_alert, 60);
}

void planning_guide(State_str* state, std::uint16_t)
{
    open_windowX(state, win::planning, win::sky, kPlacement, nullptr);
}

void planet_charts(State_str* state, std::uint16_t code)
{
    // The row for this handler holds only 0xda01 and 0xda02, so whatever is not item 1 is item 2.
    // A wider row would send its further items to the rise and set window too. show_objects relies
    // on its two-code row in the same way.
    open_windowX(state, item_of(code) == 1 ? win::planet_guide : win::planet_rise_set, win::sky, kPlacement, nullptr);
}

// The magnitude legend of the stars shown: two columns while the guide stars are shown.
void magnitude_legend(State_str* state, std::uint16_t)
{
    open_windowX(state, flag_on(state->flags, flag::guide_stars) ? win::gsc_legend : win::mag_legend, win::sky,
                 kPlacement, nullptr);
}

void show_objects(State_str* state, std::uint16_t code)
{
    open_windowX(state, item_of(code) == 1 ? win::show_planets : win::show_other, win::sky, kPlacement, nullptr);
}

void limiting_magnitude(State_str* state, std::uint16_t)
{
    open_windowX(state, win::show_mag, win::sky, kPlacement, nullptr);
}

void quiz(State_str* state, std::uint16_t)
{
    process_flashcard(state);
}

void load_spacecraft(State_str* state, std::uint16_t)
{
    open_windowX(state, win::load_spacecraft, win::sky, 0, nullptr);
}

void custom_centre(State_str* state, std::uint16_t)
{
    add_to_custom_center_list(state);
}

void saved_settings(State_str* state, std::uint16_t code)
{
    // The full code goes on, not the item number, because process_state_menu picks the command
    // itself; one handler thus serves the three separate ranges of menu 0xc8.
    process_state_menu(state, code, 0);
}

void planet_labels(State_str* state, std::uint16_t)
{
    toggle(state, flag::labels, PlanetsMenu, 5);
    refresh_display(state);
}

void earth_shadow(State_str* state, std::uint16_t)
{
    toggle(state, flag::earth_shadow, ExtrasMenu, 3);
    build_front_window(state);
}

void landscape(State_str* state, std::uint16_t)
{
    process_landscape(state, 0);
}

void redraw(State_str* state, std::uint16_t)
{
    refresh_display(state);
}

void star_trails(State_str* state, std::uint16_t)
{
    process_star_trails(state);
}

void twinkle(State_str* state, std::uint16_t)
{
    process_twinkle(state);
}

void sound_effects(State_str* state, std::uint16_t)
{
    toggle(state, flag::sound_effects, PrefsMenu, 4);
}

void status_bar(State_str* state, std::uint16_t)
{
    // Switched on, the bar is made visible before show_infoX writes into it. Switched off, it is
    // hidden before the front window is built again, so that the rebuild already works without the
    // bar.
    if (toggle(state, flag::status_bar, PrefsMenu, 6)) {
        set_statusbarX(1);
        show_infoX(state, win::sky, 20, 20, 68, 1, 3, 6);
    } else {
        set_statusbarX(0);
        build_front_window(state);
    }
}

void toolbox(State_str* state, std::uint16_t)
{
    set_toolboxX(toggle(state, flag::toolbox, PrefsMenu, 7) ? 1 : 0);
}

void bridge_mode(State_str* state, std::uint16_t)
{
    // The choice rests on gTheGameIsAFoot, the game's own running state, and not on a display
    // flag. The command therefore ends a game however it was started.
    if (gTheGameIsAFoot)
        StopGame();
    else
        StartGame(nullptr);
    // Runs after both branches, as starting and stopping alike can leave the menu marks out of
    // step with the state.
    consistify_menusX(state);
}

void seti_window(State_str* state, std::uint16_t)
{
    open_windowX(state, win::seti, win::sky, kPlacement, nullptr);
}

void user_objects(State_str* state, std::uint16_t)
{
    // The labels follow the switch. When it goes on, gSkytextIs is set to the user objects' slot
    // before display_skytext is called for that slot, and the front window is rebuilt last. When
    // it goes off, the label flag is cleared before the sky is redrawn, so the redraw finds it
    // cleared.
    const bool now_on = toggle(state, flag::user_objects, ExpertMenu, 8);
    set_flag(state->flags, flag::user_points);
    if (now_on) {
        set_flag(state->flags, flag::user_labels);
        gSkytextIs = kUserObjectsSlot;
        display_skytext(state, state->display.draw_win, kUserObjectsSlot, -1, 13, 3);
        build_front_window(state);
    } else {
        clear_flag(state->flags, flag::user_labels);
        refresh_display(state);
    }
}

void store_page(State_str*, std::uint16_t)
{
    Str255 address{};
    GetIndString(address, kWebStrings, kWebAddress);
    DoInternet(address);
}

// The equatorial frame draws no star trails: they end with the user's switches back.
void frame(State_str* state, std::uint16_t code)
{
    // The item number itself is stored as the mode, so the values of sky_frame must keep matching
    // the item order of codes 0xca01 and 0xca02. The trails are ended after the new mode is stored
    // but before consistify_state, so that the switches they give back are taken into account
    // there and in the redraw.
    state->frame_mode = std::int16_t(item_of(code));
    if (state->frame_mode == sky_frame::equatorial)
        end_star_trails(state);
    consistify_state(state);
    set_menus_to_mode(state->frame_mode);
    refresh_display(state);
}

// Fields of view in degrees, one for each of the codes 0xcc01 to 0xcc04. zoom indexes without a
// range check, so the number of entries must match that row of kCommands.
constexpr double kZoomFields[] = {120, 60, 7, 2};
// Fifteen fields in degrees for the codes 0xcd01 to 0xcd0f; degrees indexes them without a range
// check. They must stay in ascending order, because degree_step_field finds its place here by
// binary search.
constexpr double kDegreeFields[] = {0.01, 0.1, 1, 3, 5, 10, 15, 20, 30, 45, 60, 75, 90, 120, 180};

void zoom(State_str* state, std::uint16_t code)
{
    // The state keeps the field in radians. Code 0xcc03 is item 3, takes entry 2, 7 degrees, and
    // stores 7 / 57.29577951, about 0.122.
    state->field_of_view = kZoomFields[item_of(code) - 1] / kDegreesPerRadian;
    refresh_display(state);
}

void degrees(State_str* state, std::uint16_t code)
{
    state->field_of_view = kDegreeFields[item_of(code) - 1] / kDegreesPerRadian;
    refresh_display(state);
}

void back_to_earth(State_str* state, std::uint16_t)
{
    // Passes the code 0xcb01 in place of its own 0xd011, so the result is the same as choosing
    // that command directly, whose row also leads to process_vp_menu.
    process_vp_menu(state, 0xcb01);
}

// Hover items 1 to 11: the Sun first, then the planets outwards, then the Moon.
void hover_over(State_str* state, std::uint16_t code)
{
    // Maps the menu's order to body numbers, in which the planets are 0 to 8, the Sun 9 and the
    // Moon 10. Code 0xd001 gives 9, 0xd002 gives 0 and 0xd00b gives 10. The eleven entries match
    // the row 0xd001 to 0xd00b, and no range check stands here.
    static constexpr long kBodies[] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
    fade_to_hover(state, kBodies[item_of(code) - 1]);
}

void hover_window(State_str* state, std::uint16_t)
{
    open_hover_window(state);
}

void hover_orbit(State_str* state, std::uint16_t)
{
    // The new value is worked out once and then used for the flag, the check mark and the orbit
    // itself. Turning the orbit off must also kill its timer on the sky window, or the timer would
    // go on firing after the switch is off.
    const bool now = !flag_on(state->flags, flag::hover_orbit);
    now ? set_flag(state->flags, flag::hover_orbit) : clear_flag(state->flags, flag::hover_orbit);
    menu_toggleX(HoverSubMenu, kHoverOrbitItem, now ? 1 : 0);
    if (now)
        start_hover_orbit(state);
    else
        kill_timerX(win::sky, kOrbitTimer);
}

void leave_hover(State_str* state, std::uint16_t)
{
    exit_hover_mode(state);
    build_front_window(state);
}

void flyby_window(State_str* state, std::uint16_t)
{
    // An open hover window is asked to close through its own message, so its own close handling
    // runs. This comes before take_switches_for_flyby, so that whatever closing changes in the
    // switches is settled when the flyby takes them over, and the flyby window opens last.
    if (win_open(win::hover))
        fake_message(state, win::hover, message_kind::window, kCloseRequest);
    take_switches_for_flyby(state);
    open_windowX(state, win::flyby, win::sky, 0, nullptr);
}

void markers(State_str* state, std::uint16_t code)
{
    process_markers(state, code);
    if (flag_on(state->flags, flag::landscape))
        refresh_display(state);
}

// The front window, or with Alt every window but the sky, its back buffer and the toolbox.
// The two sky-tonight windows close together.
void close_windows(State_str* state, std::uint16_t)
{
    // These three windows are never closed from here, neither by the loop over all windows nor as
    // the front window.
    auto stays = [](long n) { return n == win::sky || n == win::back_buffer || n == win::toolbox; };
    if (curEvent.modifiers & optionKey) {
        for (long n = 0; n < kWindowCount; ++n)
            if (!stays(n))
                close_windowX(state, n, 0);
        // The main help file is cancelled by a call of its own, after the numbered windows have
        // been closed.
        cancel_helpX(kMainHelpFile);
        return;
    }
    // The window's number is read from its reference value. With no window in front the sky stands
    // in, which `stays` accepts, so the command then does nothing.
    const long front = FrontWindow() ? GetWRefCon(FrontWindow()) : win::sky;
    if (stays(front))
        return;
    close_windowX(state, front, 0);
    // Zero means that the window has no partner. Closing either window of the pair leads to the
    // other; the sky is redrawn once, after both are closed, and not at all for a window without a
    // partner.
    const long partner = front == win::startup_sky        ? win::startup_controls
                         : front == win::startup_controls ? win::startup_sky
                                                          : 0;
    if (partner) {
        close_windowX(state, partner, 0);
        refresh_display(state);
    }
}

void lock_view(State_str* state, std::uint16_t)
{
    lock_on_an_object(state);
}

void release_lock(State_str* state, std::uint16_t)
{
    clear_flag(state->flags, flag::locked);
}

// The reticle goes off at once, waiting for a click or shown; switched on, it is drawn at the
// view's centre at once and the next click on the sky places it.
void reticle(State_str* state, std::uint16_t)
{
    // Either flag alone counts as on, so one choice of the command switches off a reticle that is
    // drawn as well as one still waiting for its click.
    if (flag_on(state->flags, flag::reticle) || flag_on(state->flags, flag::reticle_click)) {
        // The waiting flag has to be tested before it is cleared below: only while a click is
        // awaited does the sky carry the reticle pointer. The pointer then goes back to the one of
        // the current mouse mode, whose number is one lower than the mode.
        if (flag_on(state->flags, flag::reticle_click))
            change_pointerX(win::sky, state->mouse_mode - 1);
        clear_flag(state->flags, flag::reticle);
        clear_flag(state->flags, flag::reticle_click);
    } else {
        // Centring comes before the flags are set and the window rebuilt, so that the first
        // drawing shows the reticle at the centre and not at its last place.
        centre_reticle();
        set_flag(state->flags, flag::reticle);
        set_flag(state->flags, flag::reticle_click);
        change_pointerX(win::sky, pointer::reticle);
    }
    build_front_window(state);
    const bool marked = flag_on(state->flags, flag::reticle_click) || flag_on(state->flags, flag::reticle);
    menu_toggleX(ObservingSubMenu, 3, marked ? 1 : 0);
}

// The stars and deep-sky objects (group 2) or the constellations and user objects (group 3)
// precessed to the date now.  Automatic precession (0xe301) is not a switch: the catalogues
// always follow the date, and its item stays ticked and grey.
void precession(State_str* state, std::uint16_t code)
{
    constexpr Flag_bit kPrecessedNow{2, 0x1000};
    // The table's row runs from 0xe301 to 0xe303, so menu_command_wired answers true for 0xe301 as
    // well; that code ends here with nothing changed.
    if (code != 0xe302 && code != 0xe303)
        return;
    state->flags.word[kPrecessedNow.word] ^= kPrecessedNow.mask;
    precess_stuff(state, code == 0xe302 ? 2 : 3);
    refresh_display(state);
}

void planet_rendering(State_str* state, std::uint16_t code)
{
    constexpr Flag_bit kTexturesAlways{7, 0x0020}, kSoftShading{7, 0x0010}, kClouds{7, 0x0001};
    constexpr Flag_bit kFeatureLabels{7, 0x0004}, kFeatureLabelsExtra{7, 0x0002};
    const short item = short(item_of(code));
    // Only items 2 to 4 redraw the sky. Item 1 changes its flag and check mark alone, so its
    // effect waits for the next redraw.
    switch (item) {
    case 1: toggle(state, kTexturesAlways, PlanetRenderingSubMenu, item); break;
    case 2:
        toggle(state, kSoftShading, PlanetRenderingSubMenu, item);
        refresh_display(state);
        break;
    case 3:
        toggle(state, kClouds, PlanetRenderingSubMenu, item);
        refresh_display(state);
        break;
    case 4:
        // The second label flag is set or cleared to follow the first, not flipped by itself, so
        // the two agree after each use even if they differed before.
        if (toggle(state, kFeatureLabels, PlanetRenderingSubMenu, item))
            set_flag(state->flags, kFeatureLabelsExtra);
        else
            clear_flag(state->flags, kFeatureLabelsExtra);
        refresh_display(state);
        break;
    default: break;
    }
}

// The ray-traced view of the sky off the Earth, on and off.
void ray_traced_view(State_str* state, std::uint16_t)
{
    // Anywhere but off the Earth the command stops at a message, before the switch is touched, so
    // neither the state nor the menus change.
    if (state->view_mode != viewing::off_earth) {
        error_requesterX(state, message_line(314), nullptr, kRequesterOkOnly, win::sky);
        return;
    }
    state->flags.word[flag::sw_planets_pending.word] ^= flag::sw_planets_pending.mask;
    // The picture brings its own palette on a screen of few colours: the screen is faded
    // round the change.
    const bool few_colours = state->display.screen_depth <= 8;
    // One fade runs before the redraw and its counterpart after it, so the change of palette falls
    // between them. Both depend on the same test, a depth of 8 bits (256 colours) or less, and
    // must stay paired.
    if (few_colours)
        fade_screen(2, 2.0, 10, 245);
    refresh_display(state);
    if (few_colours)
        fade_screen(1, 2.0, 10, 245);
    consistify_menusX(state);
}

// Guide stars are drawn in the star style 3: another style is changed to it, with a word.
void guide_stars(State_str* state, std::uint16_t code)
{
    // The style is changed before the menus are brought into line, so they already show style 3,
    // and before process_show_gsc_stars runs, so the guide stars start in the style they need.
    if (state->star_style != 3) {
        error_requesterX(state, message_line(kGuideStarsStyleLine), nullptr, kRequesterOkOnly, win::sky);
        state->star_style = 3;
    }
    consistify_menusX(state);
    process_show_gsc_stars(state, code);
}

void star_data(State_str* state, std::uint16_t code)
{
    // The item number is the mode. The two rows for this handler let through 1 to 11 and 13 to 15;
    // 0xe50c has no row, so 12 is never stored from here.
    state->star_data_mode = std::int16_t(item_of(code));
    consistify_menusX(state);
    build_front_window(state);
}

// In code order: the first entry whose range holds the code carries it out.
constexpr Command kCommands[] = {
    {0x0101, 0x0101, about_box},
    {0x8001, 0x8001, page_setup},
    {0x8002, 0x8002, page_title},
    {0x8003, 0x8003, print_sky},
    {0x8005, 0x8005, expert_menus},
    {0x8006, 0x8006, startup_preferences},
    {0x800c, 0x800c, quit},
    {0x8201, 0x8201, help_page_command},
    {0x8204, 0x8204, sky_tonight},
    {0x8205, 0x8205, whats_up},
    {0x8208, 0x8208, navigator},
    {0x8209, 0x8209, reset_view},
    {0x820d, 0x820d, date_and_time},
    {0x8303, 0x8303, flyby_window},
    {0x8305, 0x8305, planet_labels},
    {0x8501, 0x8501, month_calendar},
    {0x8502, 0x8502, help_page_command},
    {0x8503, 0x8503, coming_event},
    {0x8504, 0x8504, help_page_command},
    {0x8506, 0x8509, help_page_command},
    {0x850b, 0x850c, help_page_command},
    {0x850f, 0x8510, help_page_command},
    {0x8701, 0x8701, custom_centre},
    {0x8702, 0x8702, all_sky_chart},
    {0x8703, 0x8703, earth_shadow},
    {0x8704, 0x8704, landscape},
    {0x8705, 0x8705, magnitude_legend},
    {0x8707, 0x8707, redraw},
    {0x8708, 0x8708, star_trails},
    {0x870a, 0x870a, twinkle},
    {0x870b, 0x870b, bridge_mode},
    {0x8805, 0x8805, nearby_stars},
    {0x8904, 0x8904, sound_effects},
    {0x8906, 0x8906, status_bar},
    {0x8801, 0x8801, aim_panel},
    {0x8907, 0x8907, toolbox},
    {0x8803, 0x8803, quiz},
    {0x8908, 0x8908, process_vp_menu},
    {0x8a01, 0x8a01, process_custom_orbits},
    {0x8a07, 0x8a07, seti_window},
    {0x8a08, 0x8a08, user_objects},
    {0x8b01, 0x8b01, help_page_command},
    {0x8b04, 0x8b07, help_page_command},
    {0x8b08, 0x8b08, store_page},
    {0xc801, 0xc802, saved_settings},
    {0xc804, 0xc805, saved_settings},
    {0xc807, 0xc809, saved_settings},
    {0xc901, 0xc909, process_quickview},
    {0xca01, 0xca02, frame},
    {0xcb01, 0xcb01, process_vp_menu},
    {0xcb03, 0xcb05, process_vp_menu},
    {0xcb07, 0xcb08, process_vp_menu},
    {0xcc01, 0xcc04, zoom},
    {0xcd01, 0xcd0f, degrees},
    {0xce01, 0xce02, process_center},
    {0xce04, 0xce05, process_center},
    {0xcf01, 0xcf02, process_custom_orbits},
    {0xcf03, 0xcf03, load_spacecraft},
    {0xcf05, 0xcf05, process_custom_orbits},
    {0xcf07, 0xcf08, process_custom_orbits},
    {0xd001, 0xd00b, hover_over},
    {0xd00d, 0xd00d, hover_window},
    {0xd00e, 0xd00e, hover_orbit},
    {0xd010, 0xd010, leave_hover},
    {0xd011, 0xd011, back_to_earth},
    {0xd101, 0xd102, process_center},
    {0xd104, 0xd107, process_center},
    {0xd201, 0xd203, process_const_menu},
    {0xd301, 0xd303, process_dso_menu},
    {0xd401, 0xd402, process_star_names_menu},
    {0xd501, 0xd501, image_browser},
    {0xd502, 0xd502, help_page_command},
    {0xd601, 0xd607, markers},
    {0xd701, 0xd701, close_windows},
    {0xd801, 0xd801, process_clock_control_menu},
    {0xd803, 0xd805, process_clock_control_menu},
    {0xd807, 0xd809, process_clock_control_menu},
    {0xd80b, 0xd80c, process_clock_control_menu},
    {0xd901, 0xd901, show_moon_map},
    {0xd902, 0xd902, lunar_phases},
    {0xda01, 0xda02, planet_charts},
    {0xdb01, 0xdb04, process_tracking_prefs},
    {0xdc01, 0xdc03, process_colormap_menu},
    {0xdc05, 0xdc07, help_page_command},
    {0xdd01, 0xdd02, process_units_menu},
    {0xde01, 0xde02, show_objects},
    {0xde03, 0xde03, limiting_magnitude},
    {0xdf01, 0xdf01, lock_view},
    {0xdf02, 0xdf02, release_lock},
    {0xe001, 0xe002, process_movie_menu},
    {0xe101, 0xe101, ephemeris},
    {0xe102, 0xe102, planning_guide},
    {0xe103, 0xe103, reticle},
    {0xe201, 0xe204, planet_rendering},
    {0xe206, 0xe206, ray_traced_view},
    {0xe301, 0xe303, precession},
    {0xe402, 0xe402, guide_stars},
    {0xe403, 0xe403, process_proper_motion_menu},
    {0xe501, 0xe50b, star_data},
    {0xe50d, 0xe50f, star_data},
};

// A plain search from the top, both range ends included: 0xcd07 lies in 0xcd01 to 0xcd0f and gives
// degrees, while 0x8a03 falls between two rows and gives null. The rows need not be sorted, as
// 0x8801 standing after 0x8906 shows, but where ranges overlap the earlier row wins.
const Command* command_for(std::uint16_t code)
{
    for (const Command& command : kCommands)
        if (code >= command.first && code <= command.last)
            return &command;
    return nullptr;
}

}  // namespace

void process_new_menus(State_str* state, std::uint16_t code, long, long)
{
    // Without a state nothing is run, so handlers may use `state` unchecked. A code without a row
    // is passed over silently.
    if (!state)
        return;
    if (const Command* command = command_for(code))
        command->run(state, code);
}

bool menu_command_wired(std::uint16_t code)
{
    // The three codes named here have no row in kCommands, so process_new_menus does nothing with
    // them. They are listed so that their items stay enabled for the host to carry out.
    return code == kUserGuide || code == kCopyPicture || code == kPastePicture || command_for(code) != nullptr;
}

double degree_step_field(double field, int steps)
{
    // A field within a thousandth of a step counts as that step.
    constexpr double kSame = 1.001;
    const double degrees = field * kDegreesPerRadian;
    const auto* first = std::begin(kDegreeFields);
    const auto* last = std::end(kDegreeFields);
    if (steps < 0) {
        // Dividing by kSame makes a field that rounding left slightly above an entry still find
        // that entry. For 15 degrees the search value is about 14.985, which finds 15 at index 6;
        // one step down gives index 5, 10 degrees. A field between entries, such as 12, also finds
        // 15 and steps to 10.
        const auto* below = std::lower_bound(first, last, degrees / kSame);  // the first not below
        const long index = long(below - first) + steps;
        // Too many steps leave the field as it was and do not stop at the smallest: from 1 degree,
        // index 2, three steps down give -1 and the field comes back unchanged.
        return index >= 0 ? kDegreeFields[index] / kDegreesPerRadian : field;
    }
    if (steps > 0) {
        // The search already lands on the next larger entry, which counts as the first step, hence
        // the -1. From 15 degrees the value 15.015 finds 20 at index 7, and one step stays there.
        // From 180 it finds the end, index 15, and the field is returned unchanged.
        const auto* above = std::upper_bound(first, last, degrees * kSame);  // the first above
        const long index = long(above - first) + steps - 1;
        return index < long(std::size(kDegreeFields)) ? kDegreeFields[index] / kDegreesPerRadian : field;
    }
    return field;
}
