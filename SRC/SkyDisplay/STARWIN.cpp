// The sky window's full redraw (see STARWIN.h): the layer order into the back buffer and the
// front stage over it.  Owns gShowHover and gSkytextIs; the redraw's re-entry lock and the field
// of the previous redraw are statics of refresh_display.
#include "SkyDisplay/STARWIN.h"

#include <cmath>

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/Frames.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/SW_DEFS.h"
#include "PlanetRendering/SW_VIEW.h"
#include "SkyDisplay/AimPanel.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/GridLines.h"
#include "SkyDisplay/GuideStars.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/LabelPlacementGrid.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/OffEarthOverlay.h"
#include "SkyDisplay/PlanetCentreWindow.h"
#include "SkyDisplay/SKYRENDE_SUN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "SkyDisplay/StatusBarFields.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/MovieControlWindow.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/SETIHOME.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/INIT_STARTUP.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STARS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

// Redraws the sky in two stages: refresh_display settles the state, view geometry and catalogue
// positions, paints the background layers into the back buffer, then has build_front_window copy
// that buffer forward and draw the overlays on top. The order matters, since layers use the
// geometry and screen positions worked out before them, and what is drawn on the front before the
// copy would be lost. gShowHover is cleared at the start of a redraw and read near its end, so a
// value of 1 must be set in between.
std::uint8_t gShowHover = 0;
// Tells what kind of text is being drawn. It is set just before display_skytext: 16 for star
// names, 14 for constellation names, 12 for the user's objects.
std::int16_t gSkytextIs = 0;

namespace {

// About 15 degrees, in radians.
constexpr double Narrow_field = 0.262;
constexpr double Const_names_small_font_field = 0.6108652382308778;  // 35 degrees
constexpr double Landscape_top_alt = 1.553343034358518;              // 89 degrees

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// Frees every block after the first of a chain and marks the first empty.
void empty_pick_chain(P_I_buff* head)
{
    if (!head)
        return;
    // The head block itself stays allocated, so pointers to it remain good after a redraw.
    free_starbuffs(head->next);
    init_starbuff(head);
}

// The pick chains describe the last drawing only: emptied before every redraw, also in fast
// mode, so that they cannot grow from frame to frame.
void empty_pick_buffers(State_str* state)
{
    empty_pick_chain(state->star_buff_head);
    // The current block may have been one of those just freed, so it must go back to the head
    // before anything is recorded.
    state->star_buff_cur = state->star_buff_head;
    state->star_buff_count = 0;
    empty_pick_chain(state->object_buff_head);
    state->object_buff_cur = state->object_buff_head;
    state->object_buff_count = 0;
    for (int slot : {kLinePickSlot, kPointPickSlot, kDatePickSlot}) {
        dNode* head = Vt_lists[slot];
        // A list that has not been set up, or has no first block, has nothing to empty.
        if (!head || !head->data)
            continue;
        empty_pick_chain(static_cast<P_I_buff*>(head->data));
        // Same reason as for the current blocks above: the cursor must not stay on a freed block.
        head->cursor = head->data;
    }
}

void clear_back_buffer(State_str* state)
{
    // With the clock stepping and trails on, the old picture is kept, so moving stars leave their
    // tracks. The force_clear flag overrides this for one redraw, as refresh_display clears it at
    // the end.
    const bool trails = state->clock_step_amount != 0 && on(state, flag::star_trails) && !on(state, flag::force_clear);
    if (!trails)
        clear_windowX(state->display.draw_win, &gThePreferences.colors[0], nullptr);
}

void set_view_geometry(State_str* state)
{
    // The lock may move the centre of view, so it comes before everything that is derived from the
    // centre.
    if (on(state, flag::locked))
        set_lock_direction(state);
    // In the horizon frame altitude and azimuth are the master values; right ascension and
    // declination are derived from them for each redraw, so a change made only to the latter is
    // overwritten here.
    if (state->frame_mode == sky_frame::horizon)
        hor_to_ceq(state, state->latitude, state->center_alt, state->center_az, &state->center_ra, &state->center_dec);
    set_turbo_vars(state, &state->turbo);
    // The extents are set up, then rotated, and only then are the limits taken, so these three
    // calls must stay in this order.
    init_extents(state);
    rotate_extents(state);
    set_limits(state);
    // Set or cleared on each redraw, so the flag always matches the present field: 0.2 sets it,
    // 0.262 itself clears it.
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
    if (on(state, flag::local_grid) && state->view_mode == viewing::on_earth)
        draw_local_grid(state, win);
    // Only the positions are worked out here; display_solar_system draws these bodies later under
    // the same flag.
    if (on(state, flag::minor_bodies)) {
        get_ss_screen_locations(state, kGenObjectsSlot, state->view_mode);
        get_ss_screen_locations(state, kSpacecraftSlot, state->view_mode);
    }
    // Starts the count afresh before the star layers below.
    state->stars_buffered = 0;
    if (on(state, flag::guide_stars)) {
        // Above the limit the style is replaced by 3 for the layers that follow; at or below it
        // the user's style stays and only the colour set differs.
        if (state->field_of_view > Guide_star_field) {
            state->star_style = 3;
            set_all_colorsX(state, state->color_map, 3);
        } else {
            set_all_colorsX(state, state->color_map, 10);
        }
    }
    // The guide star catalogue is skipped in fast mode and while the user zooms or drags, so those
    // frames have fewer stars than the one drawn at rest.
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
    if (state->view_mode == viewing::off_earth)
        refresh_oev(state, state->display.front_win, win);
    if (on(state, flag::ngc))
        display_dso(state, win, -1, kNgcSlot);
    if (on(state, flag::messier))
        display_dso(state, win, -1, kMessierSlot);
    if (on(state, flag::user_objects)) {
        gSkytextIs = 12;
        // Labels and points are separate passes over the same list, told apart by the last
        // argument, 1 and 2, so either can be shown without the other.
        if (on(state, flag::user_labels))
            display_skytext(state, win, kUserObjectsSlot, -1, 2, 1);
        if (on(state, flag::user_points))
            display_skytext(state, win, kUserObjectsSlot, -1, 2, 2);
    }
    if (state->view_mode == viewing::on_earth && on(state, flag::altitude_lines))
        draw_local_altitude(state, win);
    if (on(state, flag::const_borders))
        display_cborders(state, win, kConstBordersSlot, 25);
    if (on(state, flag::planets_3d))
        weave_3d_planets(state, win);
    if (on(state, flag::sw_planets_pending) && state->view_mode == viewing::off_earth && !on(state, flag::zooming)) {
        render_sw_planets(state, win, -1);
        // An aborted frame has left the ray-traced view: the menu's mark follows.
        if (sw_status(-1) == 2)
            consistify_menusX(state);
    }
    // The style was changed in the shared state, so each path through this function must get here;
    // an early return would leave the user with style 3.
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

}  // namespace

// The trail is drawn in two parts, one before the globes and one after, so that the globes cover
// the first and the second lies over them.
void weave_3d_planets(State_str* state, long surface)
{
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    const bool trail = on(state, flag::flyby_active);
    if (trail)
        display_flyby_trail(surface, 4);
    // The drawing port is saved before the globes are rendered and put back at the end, so the
    // caller goes on drawing where it was.
    GetGWorld(&port, &device);
    render_3d_planets(state, surface);
    if (trail)
        display_flyby_trail(surface, 8);
    SetGWorld(port, device);
}

// Sets gSkytextIs itself, so callers need not. A field of exactly 35 degrees still takes the first
// branch.
void draw_constellation_names(State_str* state, long win)
{
    gSkytextIs = 14;
    if (state->field_of_view <= Const_names_small_font_field)
        display_skytext(state, win, kConstNamesSlot, 26, 15, 1);
    else
        display_skytext(state, win, kConstNamesSlot, -1, 12, 1);
}

// Returns 1 after a full redraw and 0 when none was made: before start-up is finished, during
// another redraw, with the state not ready or with the sky window closed.
long refresh_display(State_str* state)
{
    static std::int16_t refresh_lock = 0;
    static double old_fov = 0.0;
    if (!Ready_to_draw || refresh_lock)
        return 0;
    refresh_lock = 1;
    gShowHover = 0;
    if (!state->state_ready || !win_open(win::sky)) {
        // Each way out after the lock is taken must release it, or no later redraw would run.
        refresh_lock = 0;
        return 0;
    }
    consistify_state(state);
    if (win_open(win::planet_center))
        init_planet_center_window(state, win::planet_center);
    // Hovering sets the viewer's place, so it must be done before the geometry is worked out; a
    // flyby takes precedence over it.
    if (on(state, flag::hover) && !on(state, flag::flyby))
        place_hover_position(state, state->hover_index, -1, state->hover_lon, state->hover_lat);
    clear_flag(state->flags, flag::view_changed);
    set_drmdX(win::sky, 0);
    clear_moveable_text();
    if (!on(state, flag::fast_mode))
        zz(1);
    // The tangent is worked out again only when the field has changed or no value exists yet. A
    // field of 60 degrees gives 2 * tan(30 degrees), about 1.155.
    if (state->field_of_view != old_fov || state->fov_tan2 == 0)
        state->fov_tan2 = 2 * std::tan(state->field_of_view * 0.5);
    // The counter wraps round: 32767 is followed by -32768, so it tells redraws apart but is no
    // total.
    state->refresh_count = std::int16_t(std::uint16_t(state->refresh_count) + 1);
    clear_back_buffer(state);
    set_view_geometry(state);
    empty_pick_buffers(state);
    if (state->frame_mode == sky_frame::horizon) {
        // set_view_geometry has already run set_turbo_vars, but with the tilt factor of the
        // previous redraw; the second call takes in the new one.
        state->tilt_factor = calc_tilt_factor(state);
        set_turbo_vars(state, &state->turbo);
    }
    // The catalogues follow the date, so that stars and the bodies of date share one frame.
    if (catalogues_out_of_date(state))
        precess_stuff(state, 1);
    // Comes after the precession, and before the layers, which may draw the planets.
    get_ss_screen_locations(state, kPlanetsSlot, state->view_mode);
    draw_background_layers(state);
    build_front_window(state);
    update_center_window(state, win::aim_panel);
    if (win_open(win::star_data))
        set_flashing_star(state);
    zz(0);
    if (win_open(win::navigator))
        update_nav_window(state, win::navigator);
    // Remembered only after a full redraw, so a refused one does not hide a change of field from
    // the test above.
    old_fov = state->field_of_view;
    // One redraw uses up the request; the next may leave trails again.
    clear_flag(state->flags, flag::force_clear);
    refresh_lock = 0;
    return 1;
}

void build_front_window(State_str* state)
{
    set_drmdX(win::sky, 8);
    set_drmdX(win::back_buffer, 8);
    const long front = state->display.front_win, back = state->display.draw_win;
    const bool landscape = on(state, flag::landscape);
    if (state->view_mode == viewing::on_earth) {
        // With a landscape the bodies must go into the back buffer ahead of it, so that the ground
        // hides those that have set. The have_planets_been_drawn test keeps them from being drawn
        // twice when the 3-D pass has done them.
        if (state->frame_mode == sky_frame::horizon && landscape) {
            if (on(state, flag::planets) && !have_planets_been_drawn())
                display_solar_system(state, back);
            if (on(state, flag::horizon_line))
                draw_horizon_line(state, back);
            display_images(state, back);
            // From 89 degrees of altitude up, the view is almost at the zenith and the landscape
            // is left out.
            if (state->center_alt < Landscape_top_alt)
                display_landscape(state, back);
        }
        // The dividing line of this function: what belongs under the landscape is in the back
        // buffer by now, and everything drawn on the front must come later or the copy would wipe
        // it out.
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
        // Makes the sky window the drawing surface again after the toolbox information, for the
        // overlays that follow.
        set_dsurfX(win::sky);
    }
    process_mouse_control(state, state->mouse_mode);
    // The shadow is placed as seen by an observer on the Earth, so it is left out when the view is
    // from elsewhere.
    if (on(state, flag::earth_shadow) && state->view_mode != viewing::off_earth)
        draw_earths_shadow(state, front, 67, 1);
    if (on(state, flag::crosshair))
        draw_crosshair(win::sky, 67);
    if (win_open(win::movie))
        draw_select_rect(win::sky, 67);
    // refresh_display cleared this at the start, so the text appears only if something asked for
    // it during this redraw.
    if (gShowHover == 1)
        show_hover_info(state, win::sky);
    title_follows_date(state);
}
