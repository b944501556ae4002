// Start-up of the catalogues and the state: the state record's defaults, its consistency rules
// and scratch copies.  init_state_str is called once by the start-up sequence;
// consistify_state by the redraw, the centring routines, menus and windows.
#include "Catalogues/INIT.h"

#include <cstring>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"

namespace {

double degrees(double d)
{
    return d * Deg_to_rad;
}

// The flag words of a fresh record, and per word the bits that init_state_str leaves as they
// were.  Every other bit takes its fresh value.
constexpr std::uint16_t Fresh_flag_words[9] = {0, 0xb202, 0x0019, 0xeeb0, 0x043f, 0xf2e4, 0x031a, 0x2001, 0x0000};
constexpr std::uint16_t Kept_flag_bits[9] = {
    0,
    0x0079,  // twinkle, ecliptic_line, altitude_lines, 0x0020, equator_line
    0x4360,  // 0x0020, zoom_box_on, 0x0100, star_trails, crosshair
    0x0000,
    0x2000,  // narrow_field
    0x0808,  // print_pens, force_clear
    0x2001,  // clock_stopped, proper_motion
    0xcf4e,  // 0x0002, 0x0004, zooming, expert_menus, dragging, flyby_active, flyby, hover_active,
             // const_borders, sw_planets_pending
    0xd800,  // dso_full_detail, local_grid, 0x4000, hover_orbit
};

void init_flag_words(Flag_str& flags)
{
    for (int w = 1; w <= 8; ++w)
        flags.word[w] = std::uint16_t((flags.word[w] & Kept_flag_bits[w]) | (Fresh_flag_words[w] & ~Kept_flag_bits[w]));
}

void init_view(State_str* s)
{
    s->center_ra = s->saved_ra = degrees(290);
    s->center_dec = s->saved_dec = degrees(-20);
    s->field_of_view = s->saved_fov = degrees(100);
    s->limit_min_alt = degrees(-90);
    s->limit_max_alt = degrees(90);
    put_reserved(s->reserved_21c, degrees(5));
    put_reserved(s->reserved_224, degrees(1));
    put_reserved(s->reserved_22c, degrees(30));
}

void init_clock_and_viewpoint(State_str* s)
{
    s->clock_step_unit = 3;
    std::memset(s->print_session.data(), 0, 8);
    s->time_format = 12;
    s->star_data_mode = 1;
    s->vp_l = 0;
    s->vp_b = degrees(35);
    s->vp_r = 10.0;
    s->vp_object = nullptr;
    s->clock_mode = 4;
    s->ic_star_count = 0;
    s->hover_index = 0;
}

void init_drawing_settings(State_str* s)
{
    s->star_style = 3;
    s->star_buff_count = 0;
    put_reserved(s->reserved_164, 3);
    s->color_map = 0;
    s->planet_scale = 5;
    s->mag_limit = s->mag_limit_max = 63;
    s->refresh_count = 0;
    put_reserved(s->reserved_34a, degrees(15));
    s->hover_distance = 10.0;
    s->mag_bright_limit = 28;
    s->au_grid_step = 1.0;
    s->hover_lon = degrees(180);
    s->hover_lat = degrees(45);
    std::memset(s->vp_name, 0, sizeof s->vp_name);
    s->prefs_ptr = Prefs;
}

// A declination beyond a pole is folded back: above 270 degrees it is a southern declination
// written as 0..360; between 90 and 270 the view went over the pole, so the right ascension
// turns by half a turn too.
void fold_declination(State_str* s)
{
    if (s->center_dec >= -Half_pi && s->center_dec <= Half_pi)
        return;
    double dec = s->center_dec;
    adjust_angle_rads(&dec);
    if (dec > Half_pi && dec <= Three_half_pi) {
        s->center_ra += Pi;
        adjust_angle_rads(&s->center_ra);
    }
    s->center_dec = adjust_angle_rads_90(&dec);
}

}  // namespace

void init_state_values(State_str* state)
{
    state->state_ready = 0;
    state->reserved_000 = {};
    state->flags.word[0] = 0;
    state->trail_count = 0;
    set_flag(state->flags, flag::copy_to_front);

    state->frame_mode = sky_frame::equatorial;
    state->clock_step_choice = 1;
    state->clock_step_amount = 1;
    state->vp_pref_choice = 1;
    state->reserved_408 = {};
    state->view_mode = viewing::on_earth;
    state->lock_index = 0;
    state->landscape_kind = 0;

    init_view(state);
    init_clock_and_viewpoint(state);

    clear_flag(state->flags, flag::vp_attached);
    set_turbo_vars(state, &state->turbo);

    init_flag_words(state->flags);
    state->vp_menu_choice = 4;
    state->math_flags = 0;
    state->gen_object_count = 0;
    put_reserved(state->reserved_352, 8);

    std::strncpy(state->user_obj_file, "user_obj.dat", 25);
    init_drawing_settings(state);
}

void init_state_str(State_str* state)
{
    // The back buffer is drawn into and copied to the sky window (copy_to_front).
    init_display_strX(&state->display, win::sky, win::back_buffer);
    init_state_values(state);
    state->star_buff_head = state->star_buff_cur = alloc_pi_buffer();
    state->object_buff_head = state->object_buff_cur = alloc_pi_buffer();
}

std::int32_t consistify_state(State_str* state)
{
    Flag_str& flags = state->flags;
    fold_declination(state);
    if (state->view_mode == viewing::off_earth) {
        clear_flag(flags, flag::earth_shadow);
        clear_flag(flags, flag::twinkle);
        clear_flag(flags, flag::horizon_line);
        clear_flag(flags, flag::landscape);
        clear_flag(flags, Flag_bit{2, 0x0020});
        clear_flag(flags, flag::star_trails);
        state->frame_mode = sky_frame::equatorial;
    }
    if (state->frame_mode == sky_frame::equatorial) {
        ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
        clear_flag(flags, flag::landscape);
        clear_flag(flags, flag::altitude_lines);
        clear_flag(flags, flag::star_trails);
    } else if (state->frame_mode == sky_frame::horizon) {
        hor_to_ceq(state, state->latitude, state->center_alt, state->center_az, &state->center_ra, &state->center_dec);
        clear_flag(flags, Flag_bit{1, 0x0020});
    }
    if (!flag_on(flags, flag::hover))
        clear_flag(flags, flag::hover_orbit);
    if (state->view_mode == viewing::on_earth) {
        if (const Orbit_str* earth = find_planet(Earth_id)) {
            state->vp_l = earth->helio_l;
            state->vp_b = earth->helio_b;
            state->vp_r = earth->helio_r;
        }
        clear_flag(flags, flag::sw_planets_pending);
        clear_flag(flags, flag::hover);
        clear_flag(flags, flag::flyby);
        clear_flag(flags, flag::flyby_active);
        set_flag(flags, flag::planets_3d);
    }
    if (state->mag_limit > state->mag_limit_max)
        state->mag_limit = state->mag_limit_max;
    const std::int32_t result = set_turbo_vars(state, &state->turbo);
    if (!flag_on(flags, flag::vp_attached))
        std::memset(state->vp_name, 0, sizeof state->vp_name);
    return result;
}

State_str* dupe_state(State_str* state)
{
    auto* copy = static_cast<State_str*>(mallocX(long(sizeof(State_str)), "state", 0));
    if (copy)
        memcpyX(copy, state, sizeof(State_str));
    return copy;
}
