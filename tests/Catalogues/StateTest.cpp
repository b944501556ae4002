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
#include "Support/EveryStateField.h"
#include "Toolbox/HeadlessDesktop.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

namespace {

using Image = std::array<std::uint8_t, State_image_size>;

// The record keeps its angles in radians. The tests write them in degrees times this factor, and
// divide by it to get degrees back.
constexpr double Deg = M_PI / 180;

// The image starts zero-filled, so a byte that the writer leaves alone compares as 0 instead of as
// stack contents, and two images can be compared whole.
Image image_of(const State_str& s)
{
    Image image{};
    write_state_image(s, image);
    return image;
}

// Builds the value from the most significant byte down, so the result does not depend on the
// host's byte order: bytes 0x12 0x34 give 0x1234. The width may be at most 8, and offset + width
// must stay inside the image.
std::uint64_t be(const Image& image, std::size_t offset, std::size_t width)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v = (v << 8) | image[offset + i];
    return v;
}

// Reinterprets the eight bytes as a double without arithmetic, so callers can compare fields for
// exact equality.
double be_double(const Image& image, std::size_t offset)
{
    return std::bit_cast<double>(be(image, offset, 8));
}

}  // namespace

// Pins positions against literal offsets. A round trip alone would not notice a field that the
// writer and the reader both put in the same wrong place.
TEST(StateImage, FieldsSitAtTheirOffsetsBigEndian)
{
    const State_str s = every_field_set();
    const Image image = image_of(s);
    EXPECT_EQ(be(image, 0x038, 2), 1u);  // state_ready
    // be() returns an unsigned value, so signed fields are narrowed to their own width first:
    // 0xffff then compares as -1 and not as 65535.
    EXPECT_EQ(std::int16_t(be(image, 0x03a, 2)), s.gmt_date.year);
    EXPECT_EQ(be(image, 0x03a + 0x22, 4), std::uint32_t(s.gmt_date.jd100));  // gmt_date.jd100
    // Members of nested records are given as base plus member offset. Here 0x078 + 0x36 = 0x0ae,
    // and the eight bytes end at 0x0b6, where the display fields checked next begin.
    EXPECT_EQ(be_double(image, 0x078 + 0x36), s.local_date.lst);
    EXPECT_EQ(be_double(image, 0x0b6), s.display.aspect_ratio);
    EXPECT_EQ(std::int32_t(be(image, 0x0f4, 4)), s.display.front_win);
    EXPECT_EQ(std::int16_t(be(image, 0x102, 2)), s.display.show_mode);
    EXPECT_EQ(std::int32_t(be(image, 0x114, 4)), s.display.long_114);
    EXPECT_EQ(be_double(image, 0x118), s.center_ra);
    // The nine flag words lie two bytes apart from 0x13a, so word[1] is at 0x13c and word[8] at
    // 0x13a + 16 = 0x14a.
    EXPECT_EQ(be(image, 0x13c, 2), s.flags.word[1]);
    EXPECT_EQ(be(image, 0x14a, 2), s.flags.word[8]);
    EXPECT_EQ(std::int16_t(be(image, 0x14e, 2)), s.trail_count);
    EXPECT_EQ(be_double(image, 0x1b2), s.latitude);
    EXPECT_EQ(std::int32_t(be(image, 0x1ca, 4)), s.zone_extra);
    // Character arrays have no byte order. All 26 bytes are compared, including those after the
    // terminator.
    EXPECT_EQ(std::memcmp(&image[0x1de], s.user_obj_file, 26), 0);
    EXPECT_EQ(be_double(image, 0x24a + 0x84), s.turbo.sin_lat);
    EXPECT_EQ(std::int16_t(be(image, 0x24a + 0xa4, 2)), s.turbo.itilt_aspect);
    EXPECT_EQ(be_double(image, 0x35a + 8), s.sun_aux[1]);
    EXPECT_EQ(be_double(image, 0x3e2), s.fov_tan2);
    EXPECT_EQ(std::memcmp(&image[0x410], s.vp_name, 20), 0);
    EXPECT_EQ(std::int32_t(be(image, 0x46c, 4)), s.moon_xyz_l.z);
    EXPECT_EQ(be_double(image, 0x484), s.hover_distance);
    EXPECT_EQ(std::int16_t(be(image, 0x492, 2)), s.vell_palette);
    // This block closes the image: 0x4aa is 1194, and 1194 + 150 = 1344.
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
    // Comparing images covers each stored field at once and leaves out struct padding and
    // pointers, which differ without meaning anything.
    EXPECT_EQ(image_of(back), image);
    // The slots hold 0 in the file, so reading must produce null pointers and not leave the
    // members as they were.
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
    // The factor 37 is odd, so any 256 consecutive bytes all differ and a shifted or swapped byte
    // shows up. Some doubles may come out as odd bit patterns, which is why the check compares
    // bytes and not values.
    for (std::size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = std::uint8_t(i * 37 + 11);
    read_state_image(arbitrary, back);
    Image again = image_of(back);
    // The slots are cleared only after the read, so the reader has met non-zero bytes there and
    // the writer must still put out 0.
    for (std::size_t offset : {0x210, 0x234, 0x238, 0x23e, 0x242, 0x3f8, 0x48c})
        std::memset(&arbitrary[offset], 0, 4);
    EXPECT_EQ(again, arbitrary);
}

namespace {

// The defaults measure the sky window on the main screen.
class StateDefaults : public HeadlessDesktop {};
// These tests build their records with init_state_str too, so they need the same desktop.
class StateConsistency : public HeadlessDesktop {};

// Releases what init_state_str allocated. The cur pointers refer into the same chains, so they are
// only cleared; with all four null, the record can be copied without sharing buffers.
void free_pick_buffers(State_str& s)
{
    free_starbuffs(s.star_buff_head);
    free_starbuffs(s.object_buff_head);
    s.star_buff_head = s.star_buff_cur = s.object_buff_head = s.object_buff_cur = nullptr;
}

}  // namespace

TEST_F(StateDefaults, FreshRecordGetsTheDefaultFlagWordsAndValues)
{
    State_str s;
    init_state_str(&s);
    // Two empty pick buffers of its own start the star and the object chains.
    ASSERT_NE(s.star_buff_head, nullptr);
    ASSERT_NE(s.object_buff_head, nullptr);
    // The two chains are freed separately, so one shared buffer would be freed twice.
    EXPECT_NE(s.star_buff_head, s.object_buff_head);
    EXPECT_EQ(s.star_buff_cur, s.star_buff_head);
    EXPECT_EQ(s.object_buff_cur, s.object_buff_head);
    EXPECT_EQ(s.star_buff_head->stars[0].x, -1);
    EXPECT_EQ(s.display.front_win, 1);
    EXPECT_EQ(s.display.draw_win, 2);
    // Nothing below reads the buffers, so they can go before the remaining checks.
    free_pick_buffers(s);
    const std::array<std::uint16_t, 9> words{0, 0xb202, 0x0019, 0xeeb0, 0x043f, 0xf2e4, 0x031a, 0x2001, 0x0000};
    EXPECT_EQ(s.flags.word, words);
    EXPECT_TRUE(flag_on(s.flags, flag::copy_to_front));
    EXPECT_FALSE(flag_on(s.flags, flag::vp_attached));

    EXPECT_EQ(s.lock_index, 0);
    EXPECT_EQ(s.frame_mode, sky_frame::equatorial);
    EXPECT_EQ(s.view_mode, viewing::on_earth);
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
    // The values are copied when the table is built, so it must come after init_state_str.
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
    // These fields are checked by file offset, through the image, rather than by member.
    EXPECT_EQ(be(image, 0x164, 2), 3u);
    EXPECT_EQ(be(image, 0x352, 2), 8u);
    EXPECT_DOUBLE_EQ(be_double(image, 0x21c), 5 * Deg_to_rad);
    EXPECT_DOUBLE_EQ(be_double(image, 0x224), 1 * Deg_to_rad);
    EXPECT_DOUBLE_EQ(be_double(image, 0x22c), 30 * Deg_to_rad);
    EXPECT_DOUBLE_EQ(be_double(image, 0x34a), 15 * Deg_to_rad);
    // The same nine words as above in file order: word[1], 0xb202, appears as 0xb2 0x02.
    const std::uint8_t flags_in_file[] = {0x00, 0x00, 0xb2, 0x02, 0x00, 0x19, 0xee, 0xb0, 0x04,
                                          0x3f, 0xf2, 0xe4, 0x03, 0x1a, 0x20, 0x01, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(&image[0x13a], flags_in_file, sizeof flags_in_file), 0);

    // The view trigonometry is computed for the default centre.
    EXPECT_DOUBLE_EQ(s.turbo.cos_ra, std::cos(s.center_ra));
}

TEST_F(StateDefaults, KeepBitsHoldWhatTheRecordHeld)
{
    State_str s;
    // With every bit set beforehand, a bit that the defaults leave alone comes out as 1.
    s.flags.word.fill(0xffff);
    init_state_str(&s);
    free_pick_buffers(s);
    // Compared with the defaults of the fresh record, the extra ones are the kept bits: in
    // word[1], 0xb27b against 0xb202 leaves 0x0079. Word[0] keeps none and word[3] is unchanged.
    const std::array<std::uint16_t, 9> words{0, 0xb27b, 0x4379, 0xeeb0, 0x243f, 0xfaec, 0x231b, 0xef4f, 0xd800};
    EXPECT_EQ(s.flags.word, words);
    EXPECT_FALSE(flag_on(s.flags, flag::vp_attached));
    EXPECT_FALSE(flag_on(s.flags, flag::hover));
    EXPECT_TRUE(flag_on(s.flags, flag::hover_orbit));
}

namespace {

// Gives the consistency tests a known latitude and sidereal time, so the expected coordinates can
// be worked out independently with ERFA.
State_str consistent_state()
{
    State_str s;
    init_state_str(&s);
    free_pick_buffers(s);
    s.latitude = 52 * Deg;
    // init_state_str computed these values before the latitude was changed, so they are computed
    // again.
    set_turbo_vars(&s, &s.turbo);
    s.gmt_date.lst = 3.0;
    return s;
}

}  // namespace

TEST_F(StateConsistency, OffEarthAndOnEarthRules)
{
    State_str off = consistent_state();
    off.view_mode = viewing::off_earth;
    off.frame_mode = sky_frame::horizon;
    for (Flag_bit bit : {flag::earth_shadow, flag::twinkle, flag::horizon_line, flag::landscape, flag::star_trails,
                         Flag_bit{2, 0x0020}, flag::hover})
        set_flag(off.flags, bit);
    consistify_state(&off);
    EXPECT_EQ(off.frame_mode, sky_frame::equatorial);
    for (Flag_bit bit : {flag::earth_shadow, flag::twinkle, flag::horizon_line, flag::landscape, flag::star_trails,
                         Flag_bit{2, 0x0020}})
        EXPECT_FALSE(flag_on(off.flags, bit)) << bit.word << " " << bit.mask;
    EXPECT_TRUE(flag_on(off.flags, flag::hover));  // hover stays off the Earth

    // Altitude and azimuth were recomputed from RA and Dec.
    double az = 0, alt = 0;
    // The hour angle is sidereal time minus right ascension, both in radians. ERFA returns azimuth
    // first, then altitude.
    eraHd2ae(3.0 - off.center_ra, off.center_dec, 52 * Deg, &az, &alt);
    EXPECT_NEAR(off.center_alt, alt, 1e-9);
    EXPECT_NEAR(off.center_az, az, 1e-9);

    State_str on = consistent_state();
    for (Flag_bit bit : {flag::sw_planets_pending, flag::hover, flag::flyby, flag::flyby_active})
        set_flag(on.flags, bit);
    // Cleared first, so that finding it set afterwards proves the call turned it on.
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
    // The same name that was wiped above now survives, because the record is attached.
    set_flag(on.flags, flag::vp_attached);
    std::strcpy(on.vp_name, "Mars");
    consistify_state(&on);
    EXPECT_STREQ(on.vp_name, "Mars");

    // The horizon frame takes RA and Dec from altitude and azimuth instead.
    State_str horizon = consistent_state();
    horizon.frame_mode = sky_frame::horizon;
    // Only altitude and azimuth are changed. RA and Dec still hold the defaults, so a match below
    // shows they were derived anew.
    horizon.center_alt = 30 * Deg;
    horizon.center_az = 200 * Deg;
    set_flag(horizon.flags, Flag_bit{1, 0x0020});
    consistify_state(&horizon);
    double ha = 0, dec = 0;
    eraAe2hd(200 * Deg, 30 * Deg, 52 * Deg, &ha, &dec);
    EXPECT_NEAR(horizon.center_dec, dec, 1e-9);
    // Right ascension is sidereal time minus hour angle. The remainder drops whole turns, so two
    // values 2π apart count as equal.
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

    // All in degrees. 330 becomes 330 - 360 = -30 with RA untouched. 100 passes the pole by 10,
    // giving 180 - 100 = 80 and turning RA by 180, from 10 to 190. -100 mirrors this in the south,
    // and 45 is left alone.
    const struct {
        double dec, ra, dec_out, ra_out;
    } folds[] = {
        {330, 10, -30, 10},  // a southern declination written as 0..360
        {100, 10, 80, 190},  // over the north pole: the other side of the sky
        {-100, 10, -80, 190},
        {45, 10, 45, 10},
    };
    for (const auto& f : folds) {
        // Both coordinates are set on each pass, because the call may rewrite both. The record is
        // in the equatorial frame, so they are inputs and not results.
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
    // The copy is a separate allocation that the caller releases with free_X.
    State_str* copy = dupe_state(&s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(image_of(*copy), image_of(s));
    // Images hold 0 for pointers, so this needs its own check. The pointer is copied as it stands:
    // both records refer to the same chain, which must not be freed through each of them.
    EXPECT_EQ(copy->star_buff_head, s.star_buff_head);
    // Writing to the copy must not reach the original, whose RA is non-zero.
    copy->center_ra = 0;
    EXPECT_NE(s.center_ra, 0);
    free_X(copy);
}
