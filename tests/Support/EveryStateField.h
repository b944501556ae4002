// A state record with every field set to a value of its own, pointers included (addresses
// only), for the tests of the record's file image and of the state files.
#pragma once

#include "Catalogues/STATE.h"

#include <cstdint>
#include <type_traits>

// Every field of a record set to a value of its own.
inline State_str every_field_set()
{
    // A field added to State_str has to be added below as well, or it gets no value of its own
    // here and a test could miss its loss.
    State_str s;
    // The two counters run through the whole function, so inserting a field changes the values
    // after it. The doubles go 1.75, 3.0, 4.25 and so on, quarters that binary holds exactly, so
    // they can be compared with ==.
    double d = 0.5;
    std::int32_t n = 1;
    auto next_d = [&d] { return d += 1.25; };
    auto next_n = [&n] { return ++n; };
    // The bytes run from 0x40 to 0x7B and are never 0, so a field left out or cleared shows up.
    // Neighbours differ, which reveals a shift by one byte; the pattern repeats after 60.
    auto fill = [&n](auto& bytes) {
        for (auto& b : bytes)
            b = static_cast<std::remove_reference_t<decltype(b)>>(0x40 + (++n % 60));
    };
    // These are not real dates: the month can be far above 12. Minutes and day number are negative
    // to check that the sign survives, and jd100 is too large for 16 bits.
    auto date = [&](Date_str& t) {
        t.year = std::int16_t(next_n());
        t.month = std::int16_t(next_n());
        t.day = std::int16_t(next_n());
        t.hour = std::int16_t(next_n());
        t.minute = std::int16_t(-next_n());
        t.seconds = next_d();
        t.ut_hours = next_d();
        t.day_number = -next_d();
        t.jd100 = 245154500 + next_n();
        fill(t.reserved);
        t.gst = next_d();
        t.lst = next_d();
    };
    fill(s.reserved_000);
    fill(s.reserved_002);
    fill(s.reserved_00a);
    fill(s.reserved_02e);
    fill(s.reserved_036);
    s.state_ready = 1;
    date(s.gmt_date);
    date(s.local_date);
    Display_str& p = s.display;
    for (double* f : {&p.aspect_ratio, &p.screen_aspect, &p.win_aspect, &p.scale_x, &p.scale_y})
        *f = next_d();
    // Negative values show whether 16-bit fields keep their sign when they are read back into
    // something wider.
    for (std::int16_t* f :
         {&p.win_height,     &p.win_width, &p.screen_height, &p.screen_width, &p.extent_x,     &p.extent_y,
          &p.z_offset,       &p.word_0ec,  &p.word_0ee,      &p.center_x,     &p.center_y,     &p.last_x,
          &p.last_y,         &p.word_100,  &p.show_mode,     &p.word_104,     &p.screen_depth, &p.color_screen,
          &p.rise_set_color, &p.color_10c, &p.color_10e})
        *f = std::int16_t(-next_n());
    // Even -100000 does not fit 16 bits, so a long field stored as a short one would come back
    // changed.
    for (std::int32_t* f : {&p.front_win, &p.draw_win, &p.long_110, &p.long_114})
        *f = -100000 * next_n();
    for (double* f : {&s.center_ra, &s.center_dec, &s.field_of_view, &s.tilt_factor})
        *f = next_d();
    // The frame mode gets one of its named values, not a counter value.
    s.frame_mode = sky_frame::horizon;
    // The cast keeps the low 16 bits of the sum. Each word is 0x111 further on than the one
    // before, so two swapped words are noticed.
    for (auto& w : s.flags.word)
        w = std::uint16_t(0x8001 + 0x111 * next_n());
    fill(s.flags.reserved);
    for (std::int16_t* f :
         {&s.trail_count, &s.view_mode, &s.mouse_mode, &s.mag_limit, &s.mag_bright_limit, &s.mag_limit_max,
          &s.range_xmin, &s.range_xmax, &s.range_ymin, &s.range_ymax, &s.range_zmin, &s.range_zmax})
        *f = std::int16_t(next_n());
    fill(s.reserved_152);
    fill(s.reserved_15a);
    fill(s.reserved_164);
    for (double* f : {&s.limit_min_alt, &s.limit_max_alt, &s.limit_min_az, &s.limit_max_az, &s.limit_min_ra,
                      &s.limit_min_dec, &s.limit_max_ra, &s.limit_max_dec, &s.latitude, &s.longitude, &s.time_zone,
                      &s.center_az, &s.center_alt, &s.vp_l, &s.vp_b, &s.vp_r})
        *f = -next_d();
    s.zone_extra = -7 * next_n();
    // The fill reaches the last byte and leaves no terminating zero, so this name and the ones
    // filled below must not be read as C strings.
    fill(s.user_obj_file);
    // Addresses only: the records behind them belong to the list module.
    alignas(16) static std::uint8_t storage[6][64];
    // Static like the storage above, so the addresses outlive the call and two records made by
    // this function hold equal pointers. The blocks of 64 bytes give six different addresses,
    // which must not be followed; only prefs_ptr leads to a real value.
    static std::int16_t prefs_word = 18;
    s.vp_object = reinterpret_cast<dNode*>(storage[0]);
    s.lock_node = reinterpret_cast<dNode*>(storage[1]);
    s.star_buff_head = reinterpret_cast<P_I_buff*>(storage[2]);
    s.star_buff_cur = reinterpret_cast<P_I_buff*>(storage[3]);
    s.object_buff_head = reinterpret_cast<P_I_buff*>(storage[4]);
    s.object_buff_cur = reinterpret_cast<P_I_buff*>(storage[5]);
    s.prefs_ptr = &prefs_word;
    for (std::int16_t* f :
         {&s.clock_step_choice, &s.clock_step_amount, &s.clock_step_unit, &s.time_format,    &s.star_buff_count,
          &s.object_buff_count, &s.stars_buffered,    &s.sun_drawn,       &s.landscape_kind, &s.color_map,
          &s.star_style,        &s.gen_object_count,  &s.vp_menu_choice,  &s.lock_index,     &s.vp_pref_choice,
          &s.clock_mode,        &s.refresh_count,     &s.math_flags,      &s.ic_star_count,  &s.star_data_mode,
          &s.planet_scale,      &s.hover_index,       &s.flyby_number,    &s.vell_palette,   &s.meteor_shower})
        *f = std::int16_t(next_n());
    // One loop can take these fields together only because they share one array type; the reserved
    // fields below are filled one by one.
    for (auto* r : {&s.reserved_21c, &s.reserved_224, &s.reserved_22c, &s.reserved_33a, &s.reserved_34a,
                    &s.reserved_39a, &s.reserved_428})
        fill(*r);
    fill(s.reserved_3ec);
    fill(s.reserved_352);
    fill(s.reserved_408);
    fill(s.reserved_44a);
    fill(s.reserved_494);
    fill(s.reserved_49a);
    fill(s.reserved_4aa);
    fill(s.print_session);
    fill(s.lock_name);
    fill(s.vp_name);
    // Sines and cosines get counter values too, well outside -1 to 1, so the record serves for
    // storing and comparing, not for computing a view.
    Turbo_vars_str& t = s.turbo;
    for (std::int16_t* f : {&t.icos_ra, &t.isin_ra, &t.icos_dec, &t.isin_dec, &t.icos_ra_inv, &t.isin_ra_inv,
                            &t.icos_dec_inv, &t.isin_dec_inv, &t.icos_tilt, &t.isin_tilt, &t.itilt_aspect})
        *f = std::int16_t(-next_n());
    for (double* f : {&t.cos_ra, &t.sin_ra, &t.cos_dec, &t.sin_dec, &t.cos_ra_inv, &t.sin_ra_inv, &t.cos_dec_inv,
                      &t.sin_dec_inv, &t.cos_tilt, &t.sin_tilt, &t.sin_lat, &t.cos_lat, &t.sin_long, &t.cos_long,
                      &t.tilt_aspect, &t.rho_sin_phi, &t.rho_cos_phi, &t.tan_lat})
        *f = next_d();
    fill(t.reserved_1);
    fill(t.reserved_2);
    for (double* f : {&s.au_grid_step,   &s.sun_aux[0],      &s.sun_aux[1], &s.moon_phase, &s.moon_ra,
                      &s.moon_dec,       &s.moon_dist,       &s.sun_ra,     &s.sun_dec,    &s.sun_size,
                      &s.height,         &s.moon_rise,       &s.moon_set,   &s.sun_rise,   &s.sun_set,
                      &s.fov_tan2,       &s.saved_ra,        &s.saved_dec,  &s.saved_fov,  &s.moon_helio_lon,
                      &s.moon_helio_lat, &s.moon_helio_dist, &s.hover_lon,  &s.hover_lat,  &s.hover_distance})
        *f = next_d();
    // Braces evaluate from left to right, so the three values are the same in each run. The first
    // product fits 32 bits only while the counter stays at or below 2147, which limits how many
    // more bytes can be filled before this line.
    s.moon_xyz_l = {-next_n() * 1000003, next_n() * 999983, -next_n()};
    return s;
}
