// The sky window's redraw, messages and mouse navigation (see STARWIN.h).  Owns gShowHover,
// gSkytextIs, Flash_string and the mouse globals; the redraw's re-entry lock and the field of
// the previous redraw are statics of refresh_display.
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/SW_DEFS.h"
#include "PlanetRendering/SW_VIEW.h"
#include "SkyDisplay/STARWIN.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Astronomy/Angles.h"
#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/GSC.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "Catalogues/Search.h"
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/STUBS_TEXTEFFECTS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "MacSrc/VTGAME.h"
#include "SkyDisplay/AimPanel.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/GridLines.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/LabelPlacementGrid.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/OffEarthOverlay.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SkyDisplay/SKYRENDE_SUN.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "SkyDisplay/StatusBarFields.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/AVISTUFF.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/SETIHOME.h"
#include "ToolWindows/ToolboxWindow.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_CURSORS.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/INIT_STARTUP.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STARS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/SOUNDX.h"

std::uint8_t gShowHover = 0;
std::int16_t gSkytextIs = 0;
std::int16_t Mouse_op = Mouse_none;
std::int16_t Old_mouse_md = 0;
std::int16_t Just_dragged_window = 0;
std::int16_t Win_resized = 0;
std::int16_t Menu_down = 0;
char Flash_string[256] = {};

namespace {

constexpr double Narrow_field = 0.262;
constexpr double Const_names_small_font_field = 0.6108652382308778;  // 35 degrees
constexpr double Landscape_top_alt = 1.553343034358518;              // 89 degrees
constexpr double Max_zoom_field = 3.124139361237918;                 // 179 degrees
constexpr double Min_zoom_field = 0.00017453292520882224;
constexpr double Tiny_field = 0.0001746;
constexpr double Hundredth_degree = 0.01 * Deg_to_rad;
constexpr std::int16_t Drag_mag_limit = 40;
constexpr UInt32 Centring_ticks = 50;
// Flags word 2 mask 0x0020: a change of date always redraws the whole sky.
constexpr Flag_bit Date_redraws_all{2, 0x0020};
// The mode caption's base point in the sky window and its font-table entry.
constexpr long Caption_x = 8;
constexpr long Caption_y = 16;
constexpr long Caption_font = 13;
constexpr int kSunEntry = 9;              // of Pnames
constexpr double kSunSurfaceAu = 0.0043;  // a viewpoint on the Sun stands just above it

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// Frees every block after the first of a chain and marks the first empty.
void empty_pick_chain(P_I_buff* head)
{
    if (!head)
        return;
    free_starbuffs(head->next);
    init_starbuff(head);
}

// The pick chains describe the last drawing only: emptied before every redraw, also in fast
// mode, so that they cannot grow from frame to frame.
void empty_pick_buffers(State_str* state)
{
    empty_pick_chain(state->star_buff_head);
    state->star_buff_cur = state->star_buff_head;
    state->star_buff_count = 0;
    empty_pick_chain(state->object_buff_head);
    state->object_buff_cur = state->object_buff_head;
    state->object_buff_count = 0;
    for (int slot : {kLinePickSlot, kPointPickSlot, kDatePickSlot}) {
        dNode* head = Vt_lists[slot];
        if (!head || !head->data)
            continue;
        empty_pick_chain(static_cast<P_I_buff*>(head->data));
        head->cursor = head->data;
    }
}

void clear_back_buffer(State_str* state)
{
    const bool trails = state->clock_step_amount != 0 && on(state, flag::star_trails) && !on(state, flag::force_clear);
    if (!trails)
        clear_windowX(state->display.draw_win, &gThePreferences.colors[0], nullptr);
}

void set_view_geometry(State_str* state)
{
    if (on(state, flag::locked))
        set_lock_direction(state);
    if (state->frame_mode == 2)
        hor_to_ceq(state, state->latitude, state->center_alt, state->center_az, &state->center_ra, &state->center_dec);
    set_turbo_vars(state, &state->turbo);
    init_extents(state);
    rotate_extents(state);
    set_limits(state);
    if (state->field_of_view < Narrow_field)
        set_flag(state->flags, flag::narrow_field);
    else
        clear_flag(state->flags, flag::narrow_field);
}

// The background layers into the back buffer, in their order, each under its flag.  The guide
// stars' glyph style serves this redraw only: the user's star style is kept.
void draw_background_layers(State_str* state)
{
    const long win = state->display.draw_win;
    const std::int16_t user_star_style = state->star_style;
    if (on(state, flag::sky_grid))
        draw_sky_grid(state, win);
    if (on(state, flag::local_grid) && state->view_mode == 0)
        draw_local_grid(state, win);
    if (on(state, flag::minor_bodies)) {
        get_ss_screen_locations(state, kGenObjectsSlot, state->view_mode);
        get_ss_screen_locations(state, kSpacecraftSlot, state->view_mode);
    }
    state->stars_buffered = 0;
    if (on(state, flag::guide_stars)) {
        if (state->field_of_view > Guide_star_field) {
            state->star_style = 3;
            set_all_colorsX(state, state->color_map, 3);
        } else {
            set_all_colorsX(state, state->color_map, 10);
        }
    }
    if (!on(state, flag::fast_mode) && on(state, flag::stars) && on(state, flag::guide_stars) &&
        !on(state, flag::zooming) && !on(state, flag::dragging))
        display_gsc(state, win, -1);
    if (on(state, flag::ecliptic_line))
        draw_ecliptic(state, win);
    if (on(state, flag::const_lines)) {
        set_rgbX(win, &gThePreferences.colors[29], nullptr);
        display_lines(state, win, kConstLinesSlot, -1);
    }
    if (on(state, flag::equator_line))
        draw_celestial_equator(state, win);
    if (on(state, flag::const_names))
        draw_constellation_names(state, win);
    if (on(state, flag::star_names)) {
        gSkytextIs = 16;
        display_skytext(state, win, kStarNamesSlot, -1, 13, 1);
    }
    if (on(state, flag::stars))
        display_ic_stars(state, Ic_stars, win, 1);
    setiAtHome_display(state, win);
    if (state->view_mode == 1)
        refresh_oev(state, state->display.front_win, win);
    if (on(state, flag::ngc))
        display_dso(state, win, -1, kNgcSlot);
    if (on(state, flag::messier))
        display_dso(state, win, -1, kMessierSlot);
    if (on(state, flag::user_objects)) {
        gSkytextIs = 12;
        if (on(state, flag::user_labels))
            display_skytext(state, win, kUserObjectsSlot, -1, 2, 1);
        if (on(state, flag::user_points))
            display_skytext(state, win, kUserObjectsSlot, -1, 2, 2);
    }
    if (state->view_mode == 0 && on(state, flag::altitude_lines))
        draw_local_altitude(state, win);
    if (on(state, flag::const_borders))
        display_cborders(state, win, kConstBordersSlot, 25);
    if (on(state, flag::planets_3d))
        weave_3d_planets(state, win);
    if (on(state, flag::sw_planets_pending) && state->view_mode == 1 && !on(state, flag::zooming)) {
        render_sw_planets(state, win, -1);
        // An aborted frame has left the ray-traced view: the menu's mark follows.
        if (sw_status(-1) == 2)
            consistify_menusX(state);
    }
    state->star_style = user_star_style;
}

// The planets and, with the minor bodies, the comets, asteroids and spacecraft.
void display_solar_system(State_str* state, long win)
{
    display_ss_objects(state, win, kPlanetsSlot);
    if (on(state, flag::minor_bodies)) {
        display_ss_objects(state, win, kGenObjectsSlot);
        display_ss_objects(state, win, kSpacecraftSlot);
    }
}

// The end of a pan drag: a short press released near its start centres the view there.
void finish_drag(State_str* state, long x0, long y0)
{
    clear_flag(state->flags, flag::dragging);
    dump_messageX(1, message_kind::mouse);
    Mouse_op = Mouse_none;
    long x = 0, y = 0;
    pointer_locationX(1, &x, &y);
    const bool quick = TickCount() - geeMouseDownTime < Centring_ticks;
    if (quick && x >= x0 - 2 && x < x0 + 2 && y >= y0 - 2 && y < y0 + 2)
        point_and_center(state, x0, y0);
}

// Calls step(x, y) for every new pointer position while the button is held.
template <typename Step>
void follow_pointer(long window, long x0, long y0, Step step)
{
    long last_x = x0, last_y = y0;
    while (left_mouse_draggedX(window)) {
        long x = 0, y = 0;
        pointer_locationX(1, &x, &y);
        if (x == last_x && y == last_y)
            continue;
        last_x = x;
        last_y = y;
        step(x, y);
    }
}

double wrapped_ra(double ra)
{
    if (ra >= Two_pi)
        return ra - Two_pi;
    if (ra < 0)
        return ra + Two_pi;
    return ra;
}

// Width over height of the sky window's client area, as the zoom box keeps it.
double client_aspect(const Display_str& display)
{
    return display.win_height > 0 ? double(display.win_width) / display.win_height : 1;
}

void lighten_for_zoom(State_str* state)
{
    if (state->view_mode == 1) {
        clear_flag(state->flags, flag::au_grid);
        clear_flag(state->flags, flag::sw_planets_pending);
        clear_flag(state->flags, flag::stars);
        set_flag(state->flags, flag::planets_3d);
    }
    set_flag(state->flags, flag::zooming);
    clear_flag(state->flags, flag::ngc);
    clear_flag(state->flags, flag::messier);
}

std::string Event_title;  // the title set_front_window_title gave the sky window last

// The sky window still shows the title with the coming event (not a movie's, a print's or the
// help's note in its place).
bool title_shows_event()
{
    WindowPtr window = window_host(win::sky);
    if (!window || Event_title.empty())
        return false;
    Str255 title;
    GetWTitle(window, title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]) == Event_title.substr(0, 255);
}

// The coming event of the title is the sky's: when the sky's day changes, a title that shows
// the event is renewed.
void title_follows_date(State_str* state)
{
    static long titled_day = -1;
    const Date_str& d = state->gmt_date;
    const long day = d.year * 10000L + d.month * 100L + d.day;
    if (day == titled_day)
        return;
    titled_day = day;
    if (title_shows_event())
        set_front_window_title(state, win::sky);
}

}  // namespace

void weave_3d_planets(State_str* state, long surface)
{
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    const bool trail = on(state, flag::flyby_active);
    if (trail)
        display_flyby_trail(surface, 4);
    GetGWorld(&port, &device);
    render_3d_planets(state, surface);
    if (trail)
        display_flyby_trail(surface, 8);
    SetGWorld(port, device);
}

void draw_constellation_names(State_str* state, long win)
{
    gSkytextIs = 14;
    if (state->field_of_view <= Const_names_small_font_field)
        display_skytext(state, win, kConstNamesSlot, 26, 15, 1);
    else
        display_skytext(state, win, kConstNamesSlot, -1, 12, 1);
}

long refresh_display(State_str* state)
{
    static std::int16_t refresh_lock = 0;
    static double old_fov = 0.0;
    if (!Ready_to_draw || refresh_lock)
        return 0;
    refresh_lock = 1;
    gShowHover = 0;
    if (!state->state_ready || !win_open(1)) {
        refresh_lock = 0;
        return 0;
    }
    consistify_state(state);
    if (win_open(win::planet_center))
        init_planet_center_window(state, win::planet_center);
    if (on(state, flag::hover) && !on(state, flag::flyby))
        place_hover_position(state, state->hover_index, -1, state->hover_lon, state->hover_lat);
    clear_flag(state->flags, flag::view_changed);
    set_drmdX(1, 0);
    clear_moveable_text();
    if (!on(state, flag::fast_mode))
        zz(1);
    if (state->field_of_view != old_fov)
        state->fov_tan2 = 2 * std::tan(state->field_of_view * 0.5);
    state->refresh_count = std::int16_t(std::uint16_t(state->refresh_count) + 1);
    clear_back_buffer(state);
    set_view_geometry(state);
    empty_pick_buffers(state);
    if (state->frame_mode == 2) {
        state->tilt_factor = calc_tilt_factor(state);
        set_turbo_vars(state, &state->turbo);
    }
    // The catalogues follow the date, so that stars and the bodies of date share one frame.
    if (catalogues_out_of_date(state))
        precess_stuff(state, 1);
    get_ss_screen_locations(state, kPlanetsSlot, state->view_mode);
    draw_background_layers(state);
    build_front_window(state);
    update_center_window(state, win::aim_panel);
    if (win_open(win::star_data))
        set_flashing_star(state);
    zz(0);
    if (win_open(win::navigator))
        update_nav_window(state, win::navigator);
    old_fov = state->field_of_view;
    clear_flag(state->flags, flag::force_clear);
    refresh_lock = 0;
    return 1;
}

void build_front_window(State_str* state)
{
    set_drmdX(1, 8);
    set_drmdX(2, 8);
    const long front = state->display.front_win, back = state->display.draw_win;
    const bool landscape = on(state, flag::landscape);
    if (state->view_mode == 0) {
        if (state->frame_mode == 2 && landscape) {
            if (on(state, flag::planets) && !have_planets_been_drawn())
                display_solar_system(state, back);
            if (on(state, flag::horizon_line))
                draw_horizon_line(state, back);
            display_images(state, back);
            if (state->center_alt < Landscape_top_alt)
                display_landscape(state, back);
        }
        if (on(state, flag::copy_to_front))
            copy_backwin_to_frontX(state);
        if (!landscape && on(state, flag::horizon_line))
            draw_horizon_line(state, front);
        if (!landscape && on(state, flag::planets))
            display_images(state, front);
    } else if (on(state, flag::copy_to_front)) {
        copy_backwin_to_frontX(state);
    }
    if (on(state, flag::reticle))
        process_reticle(state, win::sky, 2);
    if (state->star_data_mode > 1)
        process_star_data(state, front, state->star_data_mode, 2);
    if (on(state, flag::proper_motion))
        process_proper_motion(state, front);
    // The 3-D planet pass draws the bodies beneath its globes itself.
    if (!landscape && on(state, flag::planets) && !have_planets_been_drawn())
        display_solar_system(state, front);
    if (on(state, flag::status_bar))
        show_infoX(state, win::sky, 20, 20, 68, 1, 3, 6);
    if (on(state, flag::toolbox_info)) {
        show_toolbox_info(state, 15, 3);
        set_dsurfX(1);
    }
    process_mouse_control(state, state->mouse_mode);
    if (on(state, flag::earth_shadow) && state->view_mode != 1)
        draw_earths_shadow(state, front, 67, 1);
    if (on(state, flag::crosshair))
        draw_crosshair(win::sky, 67);
    if (win_open(win::movie))
        draw_select_rect(win::sky, 67);
    if (gShowHover == 1)
        show_hover_info(state, win::sky);
    title_follows_date(state);
}

void update_display_to_new_date(State_str* state)
{
    update_ss_objects(state, state->view_mode);
    if (state->view_mode == 1 && (on(state, flag::vp_attached) || on(state, flag::flyby))) {
        update_vp_location(state);
        // The bodies were just placed as seen from where the viewpoint was before the step.
        place_ss_objects_from_viewpoint(state, state->view_mode);
    }
    if (on(state, flag::locked))
        set_lock_direction(state);
    update_date_displays(state);
    consistify_state(state);
    const bool whole = state->frame_mode == 2 || on(state, flag::locked) ||
                       (state->view_mode == 1 && on(state, flag::vp_attached)) || on(state, flag::planets_3d);
    if (whole)
        refresh_display(state);
    else if (on(state, flag::hover_orbit))
        return;
    else if (on(state, Date_redraws_all) || catalogues_out_of_date(state))
        refresh_display(state);
    else
        build_front_window(state);
}

long update_vp_location(State_str* state)
{
    if (!on(state, flag::vp_attached)) {
        if (on(state, flag::flyby))
            update_flyby_vp(state);
        return 1;
    }
    char name[sizeof state->vp_name + 1] = {};
    std::memcpy(name, state->vp_name, sizeof state->vp_name);
    if (const Orbit_str* body = search_all_ss_lists(state, name, kSearchNoWarning)) {
        state->vp_l = body->helio_l;
        state->vp_b = body->helio_b;
        state->vp_r = body->helio_r;
    } else if (find_node_by_name(Vt_lists[kSpacecraftSlot], name)) {
        // The craft has no orbit for the date: the observer stays where it last was.
        detach_viewpoint(state);
        return center_object(state, win::back_buffer, const_cast<char*>(Pnames[kSunEntry]), 1);
    } else if (names_the_moon(name)) {
        state->vp_l = state->moon_helio_lon;
        state->vp_b = state->moon_helio_lat;
        state->vp_r = state->moon_helio_dist;
    } else if (names_the_sun(name)) {
        state->vp_l = 0;
        state->vp_b = 0;
        state->vp_r = kSunSurfaceAu;
    }
    return 1;
}

void drag_sky(State_str* state, long window)
{
    long x0 = 0, y0 = 0;
    pointer_locationX(1, &x0, &y0);
    if (!lock_released(state))
        return;
    const double ra0 = state->center_ra, dec0 = state->center_dec;
    const std::int16_t star_data_mode = state->star_data_mode;
    const double scale = sky_pixel_step(state);
    follow_pointer(window, x0, y0, [&](long x, long y) {
        set_flag(state->flags, flag::dragging);
        const double ra = ra0 + scale * double(x - x0), dec = dec0 + scale * double(y - y0);
        state->center_ra = ra;
        state->center_dec = dec;
        set_lookangle(state, ra, dec, state->field_of_view);
        refresh_display(state);
        if (std::labs(x0 - x) > 3)
            Just_dragged_window = 1;
    });
    state->saved_ra = ra0;
    state->saved_dec = dec0;
    state->star_data_mode = star_data_mode;
    finish_drag(state, x0, y0);
}

void drag_sky_local(State_str* state, long window)
{
    long x0 = 0, y0 = 0;
    pointer_locationX(1, &x0, &y0);
    const double ra0 = state->center_ra, dec0 = state->center_dec;
    const double alt0 = state->center_alt, az0 = state->center_az;
    const double scale = sky_pixel_step(state);
    follow_pointer(window, x0, y0, [&](long x, long y) {
        set_flag(state->flags, flag::dragging);
        const double az = az0 - scale * double(x - x0), alt = alt0 + scale * double(y - y0);
        hor_to_ceq(state, state->latitude, alt, az, &state->center_ra, &state->center_dec);
        set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view);
        refresh_display(state);
        if (std::labs(x0 - x) > 3)
            Just_dragged_window = 1;
    });
    state->saved_ra = ra0;
    state->saved_dec = dec0;
    finish_drag(state, x0, y0);
}

void drag_sky_hover(State_str* state, long window)
{
    long x0 = 0, y0 = 0;
    pointer_locationX(1, &x0, &y0);
    const double lon0 = state->hover_lon, lat0 = state->hover_lat;
    const double scale = sky_pixel_step(state);
    State_str* copy = lighten_hover_for_step(state);
    long mode = 4;
    follow_pointer(window, x0, y0, [&](long x, long y) {
        const long keys = left_mouse_draggedX(window);
        if (keys == 4 || keys == 7)
            mode = keys;
        const double dx = double(x0 - x), dy = double(y0 - y);
        if (mode == 4) {
            state->hover_lon = lon0 - 8 * scale * dx;
            state->hover_lat = std::clamp(lat0 - 5 * scale * dy, -Half_pi, Half_pi);
        } else {
            state->hover_distance = std::max(state->hover_distance + 0.02 * dy, 0.1);
        }
        refresh_display(state);
        if (std::fabs(dx) > 3)
            Just_dragged_window = 1;
    });
    if (copy) {
        restore_keeping_hover(state, copy);
        free_X(copy);
    }
    dump_messageX(1, message_kind::mouse);
    clear_flag(state->flags, flag::dragging);
    Mouse_op = Mouse_none;
    long x = 0, y = 0;
    pointer_locationX(1, &x, &y);
    const bool quick = TickCount() - geeMouseDownTime < Centring_ticks;
    if (!quick || x < x0 - 2 || x >= x0 + 2 || y < y0 - 2 || y >= y0 + 2)
        return;
    if (on(state, flag::hover)) {
        change_pointerX(1, pointer::arrow);
        if (!CheckReleaseLock(1))
            return;
        exit_hover_mode(state);
        if (win_open(win::planet_center))
            init_planet_center_window(state, win::planet_center);
    }
    point_and_center(state, x, y);
}

long rubber_box(Display_str* display, long window, long anchor_x, long anchor_y, long keep_aspect)
{
    const double aspect = client_aspect(*display);
    set_dsurfX(1);
    constrain_mouseX(1);
    long w = 0, h = 0, changes = 0;
    bool drawn = false;
    follow_pointer(window, anchor_x, anchor_y, [&](long x, long y) {
        if (++changes % 2 != 0)
            return;
        const long new_w = x - anchor_x;
        const long new_h = keep_aspect == 1 ? long(std::trunc(double(new_w) / aspect)) : y - anchor_y;
        if (drawn)
            draw_boxX(window, anchor_x, anchor_y, w, h, 13, 7);
        w = new_w;
        h = new_h;
        draw_boxX(window, anchor_x, anchor_y, w, h, 13, 7);
        drawn = true;
        change_pointerX(1, w > 10 ? pointer::zoom_in : w < -10 ? pointer::zoom_out : pointer::arrow);
    });
    if (drawn)
        draw_boxX(window, anchor_x, anchor_y, w, h, 13, 7);
    dump_messageX(window, message_kind::mouse);
    unconstrain_mouseX();
    change_pointerX(1, pointer::arrow);
    Mouse_op = Mouse_none;
    return std::labs(w) > 20;
}

void perform_zoom_box_zoom(State_str* state, long window, long anchor_x, long anchor_y, long w, long h)
{
    if (std::labs(w) <= 10)
        return;
    const long cx = long(std::trunc(anchor_x + 0.5 * double(w)));
    const long cy = long(std::trunc(anchor_y + 0.5 * double(h)));
    set_pensX(window, 69, 68);
    const double width = state->display.win_width > 0 ? state->display.win_width : 1;
    const double fov = state->field_of_view;
    double target = w >= 1 ? fov * double(std::labs(w)) / width : fov * width / double(std::labs(w));
    if ((fov >= Max_zoom_field && target > Max_zoom_field) || (fov <= Tiny_field && target < Hundredth_degree))
        return;
    target = std::clamp(target, Min_zoom_field, M_PI);
    const int steps = fov > M_PI ? 3 : 6;

    double ra_c = 0, dec_c = 0;
    screen_to_sky(state, std::int32_t(cx), std::int32_t(cy), &ra_c, &dec_c);
    // The shorter way round: the difference is brought within half a turn.
    double dra = state->center_ra - ra_c;
    if (dra > M_PI)
        dra -= Two_pi;
    else if (dra < -M_PI)
        dra += Two_pi;
    const double field_step = (fov - target) / steps, ra_step = dra / steps;
    const double dec_step = (state->center_dec - dec_c) / steps;

    const std::int16_t mag_limit = state->mag_limit;
    const Flag_str flags = state->flags;
    state->mag_limit = Drag_mag_limit;
    lighten_for_zoom(state);
    play_sound_idX(44);
    for (int k = 0; k < steps; ++k) {
        // The last step lands on the new field exactly, so that rounding cannot leave its limits.
        state->field_of_view = k + 1 < steps ? state->field_of_view - field_step : target;
        state->center_ra = wrapped_ra(state->center_ra - ra_step);
        state->center_dec -= dec_step;
        refresh_display(state);
        flush_windowX(win::sky);
    }
    StopAllNoise();
    state->mag_limit = mag_limit;
    state->flags = flags;
    play_sound_idX(4);
    refresh_display(state);
    clear_flag(state->flags, flag::zooming);
}

void point_and_center(State_str* state, long x, long y)
{
    double ra = 0, dec = 0;
    screen_to_sky(state, std::int32_t(x), std::int32_t(y), &ra, &dec);
    if (set_lookangle(state, ra, dec, state->field_of_view)) {
        ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
        refresh_display(state);
    }
}

void pan_from_press(State_str* state, bool keep_hover)
{
    change_pointerX(1, pointer::drag);
    const Flag_str saved_flags = state->flags;
    const std::int16_t saved_trails = state->trail_count;
    clear_flag(state->flags, flag::au_grid);
    const std::int16_t old_min_mag = state->mag_limit;
    state->mag_limit = Drag_mag_limit;
    Old_mouse_md = state->mouse_mode;
    state->mouse_mode = Mouse_pan;
    if (state->frame_mode == 2)
        drag_sky_local(state, 1);
    else if (on(state, flag::hover))
        drag_sky_hover(state, 1);
    else
        drag_sky(state, 1);
    const Flag_str after = state->flags;
    state->flags = saved_flags;
    state->trail_count = saved_trails;
    for (Flag_bit bit : {flag::locked, flag::hover, flag::hover_active}) {
        if (!keep_hover && bit.mask != flag::locked.mask)
            continue;
        if (flag_on(after, bit))
            set_flag(state->flags, bit);
        else
            clear_flag(state->flags, bit);
    }
    state->mag_limit = old_min_mag;
    state->mouse_mode = Old_mouse_md;
    refresh_display(state);
    Mouse_op = Mouse_none;
    change_pointerX(1, pointer::arrow);
}

void zoom_box_from_press(State_str* state, long anchor_x, long anchor_y)
{
    set_flag(state->flags, flag::zoom_box_on);
    if (rubber_box(&state->display, state->display.front_win, anchor_x, anchor_y, 1)) {
        long x = 0, y = 0;
        pointer_locationX(1, &x, &y);
        const long w = x - anchor_x;
        const long h = long(std::trunc(double(w) / client_aspect(state->display)));
        perform_zoom_box_zoom(state, 1, anchor_x, anchor_y, w, h);
    }
    Mouse_op = Mouse_none;
    clear_flag(state->flags, flag::zoom_box_on);
}

void handle_flashy_status_stuff(State_str* state, long)
{
    if (Menu_down)
        return;
    char* out = Flash_string;
    const std::size_t room = sizeof Flash_string;
    // A lock name fills its ten bytes without an end mark when it is ten characters long.
    const int lock_length = int(strnlen(state->lock_name, sizeof state->lock_name));
    if (state->view_mode == 0)
        std::snprintf(out, room, "%s : %s", message_line(288), locPnames[2] ? locPnames[2] : Pnames[2]);
    else if (on(state, flag::flyby_active))
        std::snprintf(out, room, "%s : %.*s %s", message_line(290), lock_length, state->lock_name, message_line(291));
    else if (on(state, flag::hover) && state->hover_index == 9 && state->hover_distance > 0.5)
        std::snprintf(out, room, "%s : %s", message_line(289), message_line(323));
    else if (on(state, flag::hover))
        std::snprintf(out, room, "%s : %.*s %s", message_line(289), lock_length, state->lock_name, message_line(291));
    else if (on(state, flag::vp_attached))
        std::snprintf(out, room, "%s : %s", message_line(288), state->vp_name);
    else
        std::snprintf(out, room, "%s : %s %s", message_line(292), message_line(state->vp_b >= 0 ? 293 : 294),
                      message_line(295));
    static FXtext_str mode_text{0, Caption_x, Caption_y, 0, 0, 0, Caption_font, Flash_string, 0, 0};
    gObjColor = gThePreferences.colors[14];
    gNameColor = gThePreferences.colors[15];
    gUseObjColor = 1;
    toggle_text(win::sky, &mode_text, -1);
    gUseObjColor = 0;
}

long star_window_resized()
{
    const long resized = Win_resized;
    Win_resized = 0;
    return resized;
}

void lighten_hover_view(State_str* state)
{
    for (Flag_bit bit : {flag::stars, flag::object_labels, flag::dso_class_2, flag::dso_class_3, flag::dso_class_4,
                         flag::guide_stars, flag::const_lines, flag::const_names, flag::au_grid, flag::dso_class_1,
                         flag::const_borders, flag::sw_planets_pending})
        clear_flag(state->flags, bit);
    set_flag(state->flags, flag::status_bar);
    set_flag(state->flags, flag::planets_3d);
    if (state->hover_index != 9)
        clear_flag(state->flags, flag::orbits);
}

void click_on_sky(State_str* state)
{
    Mouse_op = Mouse_none;
    if (on(state, flag::reticle_click)) {
        process_reticle(state, win::sky, 1);
        clear_flag(state->flags, flag::reticle_click);
        set_flag(state->flags, flag::reticle);
        change_pointerX(state->display.front_win, state->mouse_mode - 1);
    } else {
        id_object(state);
    }
}

namespace {

void mouse_message(State_str* state, const Message_str& message)
{
    if (message.sub == 2) {
        switch (message.clicks) {
        case 3: click_on_sky(state); break;
        case 2: Mouse_op = Mouse_zoom_box; break;
        case 4: Mouse_op = Mouse_pan; break;
        case 5:
            Mouse_op = Mouse_none;
            if (!Just_dragged_window)
                point_and_center(state, 0, 0);
            Just_dragged_window = 0;
            break;
        default: break;
        }
    } else if (message.sub == 4 && Mouse_op == Mouse_pan) {
        pan_from_press(state, false);
    } else if (message.sub == 5 && Mouse_op == Mouse_zoom_box) {
        zoom_box_from_press(state, message.mouse_x, message.mouse_y);
    }
}

void window_message(State_str* state, const Message_str& message)
{
    switch (message.sub) {
    case 1: getout("SRC/STARWIN", 948); break;
    case 2: {
        static bool painted = false;
        if (on(state, flag::scroll_bars))
            set_scrollbar_valuesX(state);
        if (!on(state, flag::view_changed))
            build_front_window(state);
        if (!painted) {
            painted = true;
            check_if_first_time(state);
        }
        clear_flag(state->flags, flag::view_changed);
        break;
    }
    case 4: Win_resized = 1; break;
    case 6:
        if (Ready_to_draw == 1 && !is_window_an_icon(1)) {
            restore_colormapX();
            if (get_pal_state()) {
                if (!on(state, flag::view_changed))
                    refresh_display(state);
                clear_flag(state->flags, flag::view_changed);
            }
        }
        break;
    default: break;
    }
}

}  // namespace

long process_star_window(State_str* state, Message_str* message, long)
{
    static bool routine_active = false;
    if (!state->state_ready || routine_active || !message)
        return 0;
    routine_active = true;
    switch (message->type) {
    case message_kind::menu:
        Menu_down = 0;
        routine_active = false;
        process_main_menus(state, message);
        return 0;
    case message_kind::mouse: mouse_message(state, *message); break;
    case message_kind::window: window_message(state, *message); break;
    case message_kind::item: process_tbox_buttons(state, 1, message); break;
    case message_kind::timer:
        if (message->sub == 3)
            handle_flashy_status_stuff(state, 1);
        else if (message->sub == 5)
            orbit(state, 2);
        break;
    case message_kind::movie:
        close_movieX();
        restore_colormapX();
        activate_windowX(1);
        refresh_display(state);
        break;
    case message_kind::menu_tracking: Menu_down = message->command != 0 ? 1 : 0; break;
    default: break;
    }
    routine_active = false;
    return 0;
}

void process_window_resizeX(State_str* state)
{
    static std::int16_t old_w = 0, old_h = 0;
    Win_specs specs{};
    get_window_specsX(&specs, 1, 2);
    if (specs.width == old_w && specs.height == old_h) {
        build_front_window(state);
        return;
    }
    windows_str* back = window_record(2);
    clear_dcX(2, Back_DC);
    if (back && back->port)
        MyDisposeGWorld(&back->port, __FILE__, __LINE__);
    if (back) {
        back->port = create_off_screen_bitmapX(1, specs.width, specs.height, 16);
        back->open = back->port ? 1 : 0;
    }
    if (Back_DC)
        DeleteDC(Back_DC);
    Back_DC = nullptr;
    init_display_strX(&state->display, 1, 2);
    if (!on(state, flag::view_changed))
        refresh_display(state);
    clear_flag(state->flags, flag::view_changed);
    old_w = specs.width;
    old_h = specs.height;
    const windows_str* sky = window_record(1);
    if (sky && sky->window) {
        gPrefsChanged = 1;
        GetDialogWindowBounds(sky->window, kWindowContentRgn, &gThePreferences.window_rects[1]);
    }
    if (SBwptr && sky && sky->window) {
        long height = 25;
        const long width = specs.width - 16;
        SetStatusBarLimits(sbaritems, width, &height);
        Rect content{};
        GetDialogWindowBounds(sky->window, kWindowContentRgn, &content);
        SizeWindow(SBwptr, short(width), short(height), kTrue);
        MoveWindow(SBwptr, content.left, short(content.top + specs.height - height), kFalse);
        _SetStatusBarRects(sbaritems, height);
    }
}

void open_star_window(State_str* state)
{
    static long calls = 0;
    if (calls == 0)
        set_flag(state->flags, flag::view_changed);
    // In bridge mode the bridge has made the sky window already.
    if (!gTheGameIsAFoot && (Startup_prefs & kPrefMaximised)) {
        open_windowX(state, 1, 0, 6, nullptr);
        process_window_resizeX(state);
    } else if (!gTheGameIsAFoot) {
        open_windowX(state, 1, 0, 2, nullptr);
    }
    // The status bar rides in front of the sky window, so raising it raises the sky window too:
    // it goes first, then the toolbox over both.
    if (!(Startup_prefs & kPrefSkyTonight)) {
        if (SBwptr)
            BringToFront(SBwptr);
        if (TBwptr)
            BringToFront(TBwptr);
    }
    // The splash stays in front of the sky and its bars until start-up takes it away.
    if (win_open(win::splash))
        BringToFront(window_host(win::splash));
    if (calls == 0) {
        if (Startup_prefs & kPrefNavigator)
            open_windowX(state, win::navigator, 1, 128, nullptr);
        if (Startup_prefs & kPrefPlanetSelector)
            open_windowX(state, win::planet_center, 1, 128, nullptr);
        set_flag(state->flags, flag::view_changed);
        if (Startup_prefs & kPrefExpertMenus) {
            set_flag(state->flags, flag::expert_menus);
            set_menuX(1, 5);
        } else {
            clear_flag(state->flags, flag::expert_menus);
            set_menuX(1, 6);
        }
        if (Startup_prefs & kPrefKilometres)
            set_flag(state->flags, flag::units_km);
        else
            clear_flag(state->flags, flag::units_km);
        set_distance_unit_line(Startup_prefs & kPrefKilometres);
        set_front_window_title(state, 1);
    }
    ++calls;
}

void set_front_window_title(State_str* state, long)
{
    char title[400];
    std::snprintf(title, sizeof title, "%s (%s)", Title ? Title : "", check_for_upcoming_events(state, -1, 60));
    set_window_titleX(1, title);
    Event_title = title;
    gShowingReturnToHelpMessage = 0;
}
