// The state record: its 1344-byte big-endian image, its defaults, its consistency rules and its
// copies.  Offsets below are those of the state file layout, written out independently here.
#include "Catalogues/STATE.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Astronomy/Angles.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Toolbox/HeadlessDesktop.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

namespace {

using Image = std::array<std::uint8_t, State_image_size>;

constexpr double Deg = M_PI / 180;

Image image_of(const State_str& s)
{
    Image image{};
    write_state_image(s, image);
    return image;
}

std::uint64_t be(const Image& image, std::size_t offset, std::size_t width)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v = (v << 8) | image[offset + i];
    return v;
}

double be_double(const Image& image, std::size_t offset)
{
    return std::bit_cast<double>(be(image, offset, 8));
}

// Every field of a record set to a value of its own.
State_str every_field_set()
{
    State_str s;
    double d = 0.5;
    std::int32_t n = 1;
    auto next_d = [&d] { return d += 1.25; };
    auto next_n = [&n] { return ++n; };
    auto fill = [&n](auto& bytes) {
        for (auto& b : bytes)
            b = static_cast<std::remove_reference_t<decltype(b)>>(0x40 + (++n % 60));
    };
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
    for (std::int16_t* f :
         {&p.win_height,     &p.win_width, &p.screen_height, &p.screen_width, &p.extent_x,     &p.extent_y,
          &p.z_offset,       &p.word_0ec,  &p.word_0ee,      &p.center_x,     &p.center_y,     &p.last_x,
          &p.last_y,         &p.word_100,  &p.show_mode,     &p.word_104,     &p.screen_depth, &p.color_screen,
          &p.rise_set_color, &p.color_10c, &p.color_10e})
        *f = std::int16_t(-next_n());
    for (std::int32_t* f : {&p.front_win, &p.draw_win, &p.long_110, &p.long_114})
        *f = -100000 * next_n();
    for (double* f : {&s.center_ra, &s.center_dec, &s.field_of_view, &s.tilt_factor})
        *f = next_d();
    s.frame_mode = 2;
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
    fill(s.user_obj_file);
    // Addresses only: the records behind them belong to the list module.
    alignas(16) static std::uint8_t storage[6][64];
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
          &s.planet_scale,      &s.hover_index,       &s.flyby_number,    &s.vell_palette})
        *f = std::int16_t(next_n());
    for (auto* r : {&s.reserved_21c, &s.reserved_224, &s.reserved_22c, &s.reserved_33a, &s.reserved_34a,
                    &s.reserved_39a, &s.reserved_3ec, &s.reserved_428})
        fill(*r);
    fill(s.reserved_352);
    fill(s.reserved_408);
    fill(s.reserved_44a);
    fill(s.reserved_494);
    fill(s.reserved_49a);
    fill(s.reserved_4aa);
    fill(s.print_session);
    fill(s.lock_name);
    fill(s.vp_name);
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
    s.moon_xyz_l = {-next_n() * 1000003, next_n() * 999983, -next_n()};
    return s;
}

}  // namespace

TEST(StateImage, FieldsSitAtTheirOffsetsBigEndian)
{
    const State_str s = every_field_set();
    const Image image = image_of(s);
    EXPECT_EQ(be(image, 0x038, 2), 1u);  // state_ready
    EXPECT_EQ(std::int16_t(be(image, 0x03a, 2)), s.gmt_date.year);
    EXPECT_EQ(be(image, 0x03a + 0x22, 4), std::uint32_t(s.gmt_date.jd100));  // gmt_date.jd100
    EXPECT_EQ(be_double(image, 0x078 + 0x36), s.local_date.lst);
    EXPECT_EQ(be_double(image, 0x0b6), s.display.aspect_ratio);
    EXPECT_EQ(std::int32_t(be(image, 0x0f4, 4)), s.display.front_win);
    EXPECT_EQ(std::int16_t(be(image, 0x102, 2)), s.display.show_mode);
    EXPECT_EQ(std::int32_t(be(image, 0x114, 4)), s.display.long_114);
    EXPECT_EQ(be_double(image, 0x118), s.center_ra);
    EXPECT_EQ(be(image, 0x13c, 2), s.flags.word[1]);
    EXPECT_EQ(be(image, 0x14a, 2), s.flags.word[8]);
    EXPECT_EQ(std::int16_t(be(image, 0x14e, 2)), s.trail_count);
    EXPECT_EQ(be_double(image, 0x1b2), s.latitude);
    EXPECT_EQ(std::int32_t(be(image, 0x1ca, 4)), s.zone_extra);
    EXPECT_EQ(std::memcmp(&image[0x1de], s.user_obj_file, 26), 0);
    EXPECT_EQ(be_double(image, 0x24a + 0x84), s.turbo.sin_lat);
    EXPECT_EQ(std::int16_t(be(image, 0x24a + 0xa4, 2)), s.turbo.itilt_aspect);
    EXPECT_EQ(be_double(image, 0x35a + 8), s.sun_aux[1]);
    EXPECT_EQ(be_double(image, 0x3e2), s.fov_tan2);
    EXPECT_EQ(std::memcmp(&image[0x410], s.vp_name, 20), 0);
    EXPECT_EQ(std::int32_t(be(image, 0x46c, 4)), s.moon_xyz_l.z);
    EXPECT_EQ(be_double(image, 0x484), s.hover_distance);
    EXPECT_EQ(std::int16_t(be(image, 0x492, 2)), s.vell_palette);
    EXPECT_EQ(std::memcmp(&image[0x4aa], s.reserved_4aa.data(), 150), 0);

    // Pointers mean nothing in another run: the file holds 0 in their four bytes.
    for (std::size_t offset : {0x210, 0x234, 0x238, 0x23e, 0x242, 0x3f8, 0x48c})
        EXPECT_EQ(be(image, offset, 4), 0u) << std::hex << offset;
}

TEST(StateImage, RoundTripsEveryFieldAndEveryReservedByte)
{
    const State_str original = every_field_set();
    const Image image = image_of(original);
    State_str back;
    read_state_image(image, back);
    EXPECT_EQ(image_of(back), image);
    EXPECT_EQ(back.vp_object, nullptr);
    EXPECT_EQ(back.star_buff_head, nullptr);
    EXPECT_EQ(back.prefs_ptr, nullptr);
    EXPECT_EQ(back.gmt_date.seconds, original.gmt_date.seconds);
    EXPECT_EQ(back.moon_xyz_l.x, original.moon_xyz_l.x);
    EXPECT_EQ(back.flags.word, original.flags.word);
    EXPECT_EQ(back.reserved_00a, original.reserved_00a);
    EXPECT_EQ(std::memcmp(back.lock_name, original.lock_name, 10), 0);

    // Any image, whatever its bytes, comes back byte for byte but for the pointer slots.
    Image arbitrary{};
    for (std::size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = std::uint8_t(i * 37 + 11);
    read_state_image(arbitrary, back);
    Image again = image_of(back);
    for (std::size_t offset : {0x210, 0x234, 0x238, 0x23e, 0x242, 0x3f8, 0x48c})
        std::memset(&arbitrary[offset], 0, 4);
    EXPECT_EQ(again, arbitrary);
}

namespace {

// The defaults measure the sky window on the main screen.
class StateDefaults : public HeadlessDesktop {};
class StateConsistency : public HeadlessDesktop {};

void free_pick_buffers(State_str& s)
{
    free_starbuffs(s.star_buff_head);
    free_starbuffs(s.object_buff_head);
    s.star_buff_head = s.star_buff_cur = s.object_buff_head = s.object_buff_cur = nullptr;
}

}  // namespace

TEST_F(StateDefaults, FreshRecordGetsTheSpecifiedFlagWordsAndValues)
{
    State_str s;
    init_state_str(&s);
    // Two empty pick buffers of its own start the star and the object chains.
    ASSERT_NE(s.star_buff_head, nullptr);
    ASSERT_NE(s.object_buff_head, nullptr);
    EXPECT_NE(s.star_buff_head, s.object_buff_head);
    EXPECT_EQ(s.star_buff_cur, s.star_buff_head);
    EXPECT_EQ(s.object_buff_cur, s.object_buff_head);
    EXPECT_EQ(s.star_buff_head->stars[0].x, -1);
    EXPECT_EQ(s.display.front_win, 1);
    EXPECT_EQ(s.display.draw_win, 2);
    free_pick_buffers(s);
    const std::array<std::uint16_t, 9> words{0, 0xb202, 0x0019, 0xeeb0, 0x043f, 0xf2e4, 0x031a, 0x2001, 0x0000};
    EXPECT_EQ(s.flags.word, words);
    EXPECT_TRUE(flag_on(s.flags, flag::copy_to_front));
    EXPECT_FALSE(flag_on(s.flags, flag::vp_attached));

    EXPECT_EQ(s.lock_index, 0);
    EXPECT_EQ(s.frame_mode, 1);
    EXPECT_EQ(s.view_mode, 0);
    EXPECT_EQ(s.state_ready, 0);
    EXPECT_NEAR(s.center_ra, 290 * Deg, 1e-9);
    EXPECT_NEAR(s.saved_ra, 290 * Deg, 1e-9);
    EXPECT_NEAR(s.center_dec, -20 * Deg, 1e-9);
    EXPECT_NEAR(s.saved_fov, 100 * Deg, 1e-9);
    EXPECT_NEAR(s.limit_min_alt, -90 * Deg, 1e-9);
    EXPECT_NEAR(s.vp_b, 35 * Deg, 1e-9);
    EXPECT_EQ(s.vp_r, 10.0);
    EXPECT_NEAR(s.hover_lon, 180 * Deg, 1e-9);
    EXPECT_NEAR(s.hover_lat, 45 * Deg, 1e-9);
    EXPECT_EQ(s.hover_distance, 10.0);
    EXPECT_EQ(s.au_grid_step, 1.0);
    const struct {
        std::int16_t value, expected;
    } words16[] = {{s.clock_step_choice, 1}, {s.clock_step_amount, 1}, {s.clock_step_unit, 3}, {s.time_format, 12},
                   {s.star_data_mode, 1},    {s.clock_mode, 4},        {s.vp_menu_choice, 4},  {s.vp_pref_choice, 1},
                   {s.star_style, 3},        {s.planet_scale, 5},      {s.mag_limit, 63},      {s.mag_limit_max, 63},
                   {s.mag_bright_limit, 28}, {s.math_flags, 0},        {s.color_map, 0}};
    for (const auto& w : words16)
        EXPECT_EQ(w.value, w.expected);
    EXPECT_STREQ(s.user_obj_file, "user_obj.dat");

    // The reserved fields with defaults hold them as the file does.
    const Image image = image_of(s);
    EXPECT_EQ(be(image, 0x164, 2), 3u);
    EXPECT_EQ(be(image, 0x352, 2), 8u);
    EXPECT_DOUBLE_EQ(be_double(image, 0x21c), 5 * Deg_to_rad);
    EXPECT_DOUBLE_EQ(be_double(image, 0x224), 1 * Deg_to_rad);
    EXPECT_DOUBLE_EQ(be_double(image, 0x22c), 30 * Deg_to_rad);
    EXPECT_DOUBLE_EQ(be_double(image, 0x34a), 15 * Deg_to_rad);
    const std::uint8_t flags_in_file[] = {0x00, 0x00, 0xb2, 0x02, 0x00, 0x19, 0xee, 0xb0, 0x04,
                                          0x3f, 0xf2, 0xe4, 0x03, 0x1a, 0x20, 0x01, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(&image[0x13a], flags_in_file, sizeof flags_in_file), 0);

    // The view trigonometry is computed for the default centre.
    EXPECT_DOUBLE_EQ(s.turbo.cos_ra, std::cos(s.center_ra));
}

TEST_F(StateDefaults, KeepBitsHoldWhatTheRecordHeld)
{
    State_str s;
    s.flags.word.fill(0xffff);
    init_state_str(&s);
    free_pick_buffers(s);
    const std::array<std::uint16_t, 9> words{0, 0xb27b, 0x4379, 0xeeb0, 0x243f, 0xfaec, 0x231b, 0xef4f, 0xd800};
    EXPECT_EQ(s.flags.word, words);
    EXPECT_FALSE(flag_on(s.flags, flag::vp_attached));
    EXPECT_FALSE(flag_on(s.flags, flag::hover));
    EXPECT_TRUE(flag_on(s.flags, flag::hover_orbit));
}

namespace {

State_str consistent_state()
{
    State_str s;
    init_state_str(&s);
    free_pick_buffers(s);
    s.latitude = 52 * Deg;
    set_turbo_vars(&s, &s.turbo);
    s.gmt_date.lst = 3.0;
    return s;
}

}  // namespace

TEST_F(StateConsistency, OffEarthAndOnEarthRules)
{
    State_str off = consistent_state();
    off.view_mode = 1;
    off.frame_mode = 2;
    for (Flag_bit bit : {flag::earth_shadow, flag::twinkle, flag::horizon_line, flag::landscape, flag::star_trails,
                         Flag_bit{2, 0x0020}, flag::hover})
        set_flag(off.flags, bit);
    consistify_state(&off);
    EXPECT_EQ(off.frame_mode, 1);
    for (Flag_bit bit : {flag::earth_shadow, flag::twinkle, flag::horizon_line, flag::landscape, flag::star_trails,
                         Flag_bit{2, 0x0020}})
        EXPECT_FALSE(flag_on(off.flags, bit)) << bit.word << " " << bit.mask;
    EXPECT_TRUE(flag_on(off.flags, flag::hover));  // hover stays off the Earth

    // Altitude and azimuth were recomputed from RA and Dec.
    double az = 0, alt = 0;
    eraHd2ae(3.0 - off.center_ra, off.center_dec, 52 * Deg, &az, &alt);
    EXPECT_NEAR(off.center_alt, alt, 1e-9);
    EXPECT_NEAR(off.center_az, az, 1e-9);

    State_str on = consistent_state();
    for (Flag_bit bit : {flag::sw_planets_pending, flag::hover, flag::flyby, flag::flyby_active})
        set_flag(on.flags, bit);
    clear_flag(on.flags, flag::planets_3d);
    std::strcpy(on.vp_name, "Mars");
    EXPECT_EQ(consistify_state(&on), 1);
    for (Flag_bit bit : {flag::sw_planets_pending, flag::hover, flag::flyby, flag::flyby_active})
        EXPECT_FALSE(flag_on(on.flags, bit)) << bit.word << " " << bit.mask;
    EXPECT_TRUE(flag_on(on.flags, flag::planets_3d));
    EXPECT_EQ(on.vp_name[0], 0);  // not attached: the name goes

    // The hover orbit stops once hover mode is off.
    set_flag(on.flags, flag::hover_orbit);
    consistify_state(&on);
    EXPECT_FALSE(flag_on(on.flags, flag::hover_orbit));
    set_flag(on.flags, flag::vp_attached);
    std::strcpy(on.vp_name, "Mars");
    consistify_state(&on);
    EXPECT_STREQ(on.vp_name, "Mars");

    // The horizon frame takes RA and Dec from altitude and azimuth instead.
    State_str horizon = consistent_state();
    horizon.frame_mode = 2;
    horizon.center_alt = 30 * Deg;
    horizon.center_az = 200 * Deg;
    set_flag(horizon.flags, Flag_bit{1, 0x0020});
    consistify_state(&horizon);
    double ha = 0, dec = 0;
    eraAe2hd(200 * Deg, 30 * Deg, 52 * Deg, &ha, &dec);
    EXPECT_NEAR(horizon.center_dec, dec, 1e-9);
    EXPECT_NEAR(std::remainder(horizon.center_ra - (3.0 - ha), 2 * M_PI), 0, 1e-9);
    EXPECT_FALSE(flag_on(horizon.flags, Flag_bit{1, 0x0020}));
}

TEST_F(StateConsistency, LimitsAndDeclinationsBeyondAPole)
{
    State_str s = consistent_state();
    s.mag_limit = 70;
    consistify_state(&s);
    EXPECT_EQ(s.mag_limit, 63);
    s.mag_limit = 40;
    consistify_state(&s);
    EXPECT_EQ(s.mag_limit, 40);

    const struct {
        double dec, ra, dec_out, ra_out;
    } folds[] = {
        {330, 10, -30, 10},  // a southern declination written as 0..360
        {100, 10, 80, 190},  // over the north pole: the other side of the sky
        {-100, 10, -80, 190},
        {45, 10, 45, 10},
    };
    for (const auto& f : folds) {
        s.center_dec = f.dec * Deg;
        s.center_ra = f.ra * Deg;
        consistify_state(&s);
        EXPECT_NEAR(s.center_dec / Deg, f.dec_out, 1e-6) << f.dec;
        EXPECT_NEAR(s.center_ra / Deg, f.ra_out, 1e-6) << f.dec;
    }
}

TEST(StateCopy, DupeStateCopiesTheWholeRecord)
{
    State_str s = every_field_set();
    State_str* copy = dupe_state(&s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(image_of(*copy), image_of(s));
    EXPECT_EQ(copy->star_buff_head, s.star_buff_head);
    copy->center_ra = 0;
    EXPECT_NE(s.center_ra, 0);
    free_X(copy);
}
