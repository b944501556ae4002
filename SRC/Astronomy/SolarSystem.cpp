// The solar-system update and the eclipse test (see SolarSystem.h).  No globals of its own:
// walks the lists of slots 5, 19 and 28 of Vt_lists and writes the Sun, Moon and viewpoint fields
// of the state.  Called by the menus, the clock, state loading, tracking and start-up.
#include "Astronomy/SolarSystem.h"

#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Planets.h"
#include "Astronomy/ScreenPlaces.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"

namespace {

constexpr std::int32_t Solar_system_lists[] = {kPlanetsSlot, kGenObjectsSlot, kSpacecraftSlot};
constexpr Flag_bit Eclipse_view{2, 0x0100};
constexpr double Near_new_moon = 0.05;  // phase from new Moon, either side
constexpr double Total_eclipse_rad = 0.000523;
constexpr double Partial_eclipse_rad = 0.0087;

enum class Which { computed, enabled };

// Calls visit(body) for the enabled bodies of the list, or with `computed` also for the hidden
// ones while the viewpoint is attached to a body (it may sit on one that is not shown).
template <typename Visit>
void for_each_body(State_str* state, std::int32_t list, Which which, Visit visit)
{
    const bool attached = which == Which::computed && flag_on(state->flags, flag::vp_attached);
    for_each_orbit(list, state->gmt_date.jd100 / 100, [&](Orbit_str* body) {
        if (body->enabled != 0 || attached)
            visit(body);
    });
}

// The body's heliocentric place at gmt_date, a planet's with its perturbations.
void heliocentric_place(State_str* state, Orbit_str* body, std::int32_t pass)
{
    calc_hcoords(&state->gmt_date, body, pass);
    add_perturbations(&state->gmt_date, body);
}

// The body's direction and distance from the Earth or the viewpoint, from its heliocentric place.
void seen_from_viewpoint(State_str* state, Orbit_str* body, std::int32_t mode)
{
    if (body->kind == Planet_orbit)
        calc_object_ceq_jm(state, body, mode);
    else
        calc_object_ceq_pds(state, body, mode);
    get_object_distance(state, body);
}

void sun_place(State_str* state, std::int32_t mode)
{
    calc_sun_pos(state, &state->sun_ra, &state->sun_dec, &state->sun_size, mode);
}

void follow_the_earth(State_str* state)
{
    if (const Orbit_str* earth = find_planet(Earth_id)) {
        state->vp_l = earth->helio_l;
        state->vp_b = earth->helio_b;
        state->vp_r = earth->helio_r;
    }
}

void moon_place(State_str* state)
{
    calc_moon_pos_jm(state, &state->gmt_date, &state->moon_ra, &state->moon_dec, &state->moon_phase);
}

}  // namespace

void place_earth_and_sun(State_str* state, std::int32_t mode)
{
    calc_orb_elements(&state->gmt_date);
    // The Earth first: the Sun's size and every body's distance read its new position.
    if (Orbit_str* earth = find_planet(Earth_id))
        heliocentric_place(state, earth, 1);
    sun_place(state, mode);
}

void place_body(State_str* state, Orbit_str* body, std::int32_t pass, std::int32_t mode)
{
    heliocentric_place(state, body, pass);
    seen_from_viewpoint(state, body, mode);
}

void update_ss_objects(State_str* state, std::int32_t mode)
{
    place_earth_and_sun(state, mode);
    for (std::int32_t list : Solar_system_lists) {
        calc_all_ss_locations(state, list, 1, mode);
        get_ss_screen_locations(state, list, mode);
    }
    moon_place(state);
    calc_pmoons_locations(state, 1);
    if (state->view_mode == viewing::off_earth)
        return;
    if (state->view_mode == viewing::on_earth)
        follow_the_earth(state);
    if (flag_on(state->flags, flag::moon_image) && hey_we_got_totality_dude(state) != 1)
        clear_flag(state->flags, Eclipse_view);
}

void calc_all_ss_locations(State_str* state, std::int32_t list, std::int32_t pass, std::int32_t mode)
{
    for_each_body(state, list, Which::computed, [&](Orbit_str* body) { place_body(state, body, pass, mode); });
}

void calc_all_object_ceqs(State_str* state, std::int32_t list, std::int32_t mode)
{
    if (list == kPlanetsSlot)
        sun_place(state, mode);
    for_each_body(state, list, Which::computed, [&](Orbit_str* body) {
        if (body->kind == Planet_orbit) {
            calc_object_ceq_jm(state, body, mode);
            return;
        }
        calc_object_ceq_pds(state, body, mode);
        get_object_distance(state, body);
    });
    if (list == kPlanetsSlot)
        moon_place(state);
}

void place_ss_objects_from_viewpoint(State_str* state, std::int32_t mode)
{
    sun_place(state, mode);
    for (std::int32_t list : Solar_system_lists) {
        for_each_body(state, list, Which::computed, [&](Orbit_str* body) { seen_from_viewpoint(state, body, mode); });
        get_ss_screen_locations(state, list, mode);
    }
    moon_place(state);
}

void calc_all_hcoords(State_str* state, std::int32_t list, std::int32_t pass)
{
    for_each_body(state, list, Which::enabled, [&](Orbit_str* body) { heliocentric_place(state, body, pass); });
}

std::int32_t hey_we_got_totality_dude(State_str* state)
{
    if (state->moon_phase > Near_new_moon && state->moon_phase < 1 - Near_new_moon)
        return 0;
    // The right ascensions are compared across 0h too: the difference is taken the short way.
    const double d_ra = std::remainder(state->moon_ra - state->sun_ra, Two_pi);
    const double d_dec = state->moon_dec - state->sun_dec;
    const double d = std::sqrt(d_dec * d_dec + d_ra * d_ra);
    if (d < Total_eclipse_rad)
        return 1;
    if (d < Partial_eclipse_rad)
        return -1;
    return 0;
}
