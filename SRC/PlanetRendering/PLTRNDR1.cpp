// The 3-D planet pass: the Sun, the Moon and the planets large enough in the view become globes,
// drawn far to near with their moons and surface labels into the back buffer or the printed
// page.

#include "PlanetRendering/PLTRNDR1.h"

#include "Astronomy/Dates.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/LISTS.h"
#include "PlanetRendering/VELL_API.h"
#include "SkyDisplay/GEN_3D.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Places the solar system's globes in the view and draws them. render_3d_planets leads: it settles
// texturing, creates what is not there yet, asks the change test for a mask, rebuilds the globes
// when the mask is not zero, then sorts and draws the visible ones. make_3d_planet sets or clears
// Body_visible, which the draw list and moon_drawn_as_globe read. The change test overwrites Kept
// at each call, so its result has to be acted on at once: a second call would no longer report a
// moved view or a resized window.
long Planet_points_drawn = 0;
bool First_pass = true;

// The values the change test compares with, from its previous call.
struct Kept_view {
    double field = 0, ra = 0, dec = 0, vp_l = 0, vp_b = 0, vp_r = 0;
    // Neither 0 nor 1, so the first test reports the clouds as changed and the globes are built.
    int clouds = -1;
    std::int16_t height = 0, width = 0;
};
Kept_view Kept;

bool missing_texture()
{
    // While the texture structures do not exist nothing counts as missing; otherwise a visible
    // globe without pixels does.
    if (!Vell_planets[0])
        return false;
    for (int n = 0; n < Globe_bodies; ++n)
        if (Planet_3d[n] && (Planet_3d[n]->body_flags & Body_visible) && (!Vell_planets[n] || !Vell_planets[n]->pixels))
            return true;
    return false;
}

void set_texturing(const State_str* state, long surface)
{
    Show_vell = !flag_on(state->flags, globe_flag::zoom_animating) && !flag_on(state->flags, flag::dragging) ? 1 : 0;
    if (flag_on(state->flags, globe_flag::textures_always))
        Show_vell = 1;
    // Tested last, so a printed page goes without textures even when textures_always is set.
    if (surface == win::printer_page)
        Show_vell = 0;
}

void first_call()
{
    init_ecliptic_rotation();
    if (!Planet_3d[0])
        init_3d_planets(State);
    // Reads Show_vell, so set_texturing must have run before.
    if (Show_vell)
        init_vell_structures();
    init_feature_list();
    First_pass = false;
}

// The first feature of the Earth's list marks the observer's place, in tenths of a degree.
void place_home_marker(const State_str* state)
{
    if (Feature_label_str* home = Planet_features[Globe_earth]) {
        // 57.29577951 turns radians into degrees: -2 radians give -1145 tenths, cut towards zero.
        home->feature_longitude = std::int16_t(state->longitude * 57.29577951 * 10);
        home->feature_latitude = std::int16_t(state->latitude * 57.29577951 * 10);
    }
}

}  // namespace

long should_the_planets_be_reinitialized(State_str* state, long window)
{
    // The mask holds 1 for the date, 2 for the view, 4 for the window's size, 8 for the clouds and
    // 16 for a missing texture. Any bit has the globes placed again; only bit 1 also has them
    // generated and tilted anew.
    long mask = date_changed(&state->gmt_date) ? 1 : 0;
    if (state->field_of_view != Kept.field || state->center_ra != Kept.ra || state->center_dec != Kept.dec ||
        state->vp_l != Kept.vp_l || state->vp_r != Kept.vp_r || state->vp_b != Kept.vp_b)
        mask |= 2;
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    if (specs.height != Kept.height || specs.width != Kept.width)
        mask |= 4;
    const int clouds = flag_on(state->flags, globe_flag::show_clouds) ? 1 : 0;
    if (clouds != Kept.clouds)
        mask |= 8;
    if (missing_texture())
        mask |= 16;
    // The values follow the member order of Kept_view, with vp_b before vp_r; a change there must
    // be made here too.
    Kept = {state->field_of_view, state->center_ra, state->center_dec, state->vp_l, state->vp_b,
            state->vp_r,          clouds,           specs.height,      specs.width};
    return mask;
}

int compare(const void* a, const void* b)
{
    const long da = Planet_3d[*static_cast<const std::int16_t*>(a)]->view_position.x;
    const long db = Planet_3d[*static_cast<const std::int16_t*>(b)]->view_position.x;
    // Compares instead of subtracting, as a difference of two longs may not fit the int result.
    // Smaller x sorts first, and the drawing loop runs from the end, so the largest x is drawn
    // first.
    return da < db ? -1 : da > db ? 1 : 0;
}

namespace {

// Seen from the Earth the Moon's globe is life size, so that it covers the disc the sky gives
// the Moon; off the Earth it is enlarged as every globe is.
void scale_moon_for_the_view(State_str* state, Planet_3d_str* p)
{
    const std::int32_t wanted =
        state->view_mode == viewing::on_earth ? 1 : Scale_values[std::size_t(Planet_scale_index)];
    // The globe is generated again only when the scale really changes, not at each placing.
    if (p->scale == wanted)
        return;
    p->scale = wanted;
    init_3d_planet(state, Globe_moon);
    generate_and_tilt_globe(Globe_moon);
}

}  // namespace

void make_3d_planet(State_str* state, long index)
{
    Planet_3d_str* p = Planet_3d[index];
    // Both point sets are needed: globe[1] is the source and globe[2] receives the points as
    // placed in the view.
    if (!p || !p->globe[1] || !p->globe[2])
        return;
    if (index == Globe_moon)
        scale_moon_for_the_view(state, p);
    get_planet_xyz(p->id, &p->position);
    transform_3d_point(&p->position, &p->view_position, TInfo.matrix);
    translate_3d_point(&p->view_position, &p->view_position, -TInfo.translation.x, -TInfo.translation.y,
                       -TInfo.translation.z);
    off_earth_screen_coords2(state, 0, 0, 0, nullptr, nullptr, Oe2_setup, &p->view_position);
    if (!is_planet_visible(state, win::sky, p, 4)) {
        // The early return leaves the points in globe[2] as they were, so a globe without this
        // flag must not be drawn from them.
        p->body_flags &= ~Body_visible;
        return;
    }
    p->body_flags |= Body_visible;
    // Starts from globe[1] each time, so rotations do not pile up; the move that follows works on
    // globe[2] in place.
    transform_3d_planet(p->globe[1], p->globe[2], p, TInfo.matrix, 0);
    translate_3d_planet(p->globe[2], p->globe[2], p, p->view_position.x, p->view_position.y, p->view_position.z);
    if (index != Globe_sun)
        calc_3d_terminator(state, index);
    // The ring plane is taken from the placed points, so it must come after the move.
    if (p->body_flags & Body_has_rings)
        make_plane_equation(p->globe[2], &p->ring_plane[0], &p->ring_plane[1], &p->ring_plane[2], &p->ring_plane[3]);
}

long have_planets_been_drawn()
{
    // A yes or no rather than a count: 1 when the last pass had a globe to draw, else 0.
    return Planet_points_drawn;
}

bool moon_drawn_as_globe(const State_str* state)
{
    const Planet_3d_str* moon = Planet_3d[Globe_moon];
    // The raytrace test matches the drawing loop, which leaves the globes out while that flag is
    // set.
    return state->view_mode == viewing::on_earth && flag_on(state->flags, flag::planets_3d) && moon &&
           (moon->body_flags & Body_visible) && !flag_on(state->flags, globe_flag::raytrace_pending);
}

void render_3d_planets(State_str* state, long surface)
{
    set_texturing(state, surface);
    if (First_pass)
        first_call();
    else if (!Planet_3d[0])
        init_3d_planets(state);
    // The first call may have come with texturing off, so the structures are made here once it is
    // on.
    if (Show_vell && !Vell_planets[0])
        init_vell_structures();
    // The sky window's size is tested even when a page is printed.
    if (const long changes = should_the_planets_be_reinitialized(state, win::sky)) {
        initviewpoint(state, Viewp);
        for (int n = 0; n < Globe_bodies; ++n) {
            if (changes & 1)
                generate_and_tilt_globe(n);
            make_3d_planet(state, n);
        }
    }
    if (Show_vell)
        load_vell_textures_if_needed();
    // The page's terminators are worked out from the state passed in, even when the change test
    // found nothing to rebuild.
    if (surface == win::printer_page)
        for (int n = 0; n < Globe_bodies; ++n)
            if (n != Globe_sun)
                calc_3d_terminator(state, n);

    // One slot for each body, so the list cannot overflow; compare reads the elements as 16-bit
    // indices.
    std::int16_t draw_list[Globe_bodies];
    std::size_t count = 0;
    for (int n = 0; n < Globe_bodies; ++n)
        if (Planet_3d[n] && is_planet_active(Planet_3d[n]->id) && (Planet_3d[n]->body_flags & Body_visible))
            draw_list[count++] = std::int16_t(n);
    std::qsort(draw_list, count, sizeof draw_list[0], compare);

    Planet_points_drawn = 0;
    if (count > 0) {
        // These objects are drawn before the globes, which therefore cover them where they
        // overlap. Minor bodies and spacecraft appear here only when the planets flag is on as
        // well.
        if (flag_on(state->flags, flag::planets)) {
            display_ss_objects(state, surface, kPlanetsSlot);
            if (flag_on(state->flags, flag::minor_bodies)) {
                display_ss_objects(state, surface, kGenObjectsSlot);
                display_ss_objects(state, surface, kSpacecraftSlot);
            }
        }
        Planet_points_drawn = 1;
    }
    place_home_marker(state);
    // The index is unsigned, so it is tested before it is lowered: three globes are visited as 2,
    // 1, 0, and an empty list ends at once.
    for (std::size_t i = count; i-- > 0;) {
        const long n = draw_list[i];
        // The moons are drawn in two calls, one before the globe and one after it, so those of the
        // second call lie over the globe. Both still run while a raytrace is pending.
        if (flag_on(state->flags, globe_flag::show_moons))
            draw_planets_moons(state, surface, n, 4);
        if (!flag_on(state->flags, globe_flag::raytrace_pending)) {
            draw_3d_planetX(state, surface, n, Viewp, 12);
            draw_planet_labels(state, surface, n);
        }
        if (flag_on(state->flags, globe_flag::show_moons))
            draw_planets_moons(state, surface, n, 8);
    }
    // The page was drawn with the terminators of the printed copy; the live sky's (the global
    // State, not the parameter) are put back, so that the sky window's globes fit it again.
    if (surface == win::printer_page)
        for (int n = 0; n < Globe_bodies; ++n)
            if (n != Globe_sun)
                calc_3d_terminator(State, n);
}
