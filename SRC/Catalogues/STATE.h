// The state record of the whole run: State_str with its display switches Flag_str and the sky
// window's geometry Display_str, and the codec of its 1344-byte big-endian file image (the body
// of a saved state file).  Owns the global State, the one live record, passed to nearly every
// routine; the image codec is used by the saved-state files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"

struct dNode;
struct P_I_buff;

// The sky window's drawing geometry (98 bytes inside the state record).  Comments on the
// unnamed words give their offsets in the state record.
struct Display_str {
    double aspect_ratio = 0;   // pixel aspect ratio, 1.0
    double screen_aspect = 0;  // screen width / height
    double win_aspect = 0;     // sky window client width / height
    std::int16_t win_height = 0;
    std::int16_t win_width = 0;
    std::int16_t screen_height = 0;
    std::int16_t screen_width = 0;
    std::int16_t extent_x = 0;
    std::int16_t extent_y = 0;
    double scale_x = 0;  // star-sphere units per pixel
    double scale_y = 0;
    std::int16_t z_offset = 0;
    std::int16_t word_0ec = 0;
    std::int16_t word_0ee = 0;
    std::int16_t center_x = 0;
    std::int16_t center_y = 0;
    std::int32_t front_win = 0;  // window shown: 1
    std::int32_t draw_win = 0;   // window drawn into: 2, the back buffer
    std::int16_t last_x = 0;     // screen position of the last projected point
    std::int16_t last_y = 0;
    std::int16_t word_100 = 0;
    std::int16_t show_mode = 0;
    std::int16_t word_104 = 0;
    std::int16_t screen_depth = 0;
    std::int16_t color_screen = 0;
    std::int16_t rise_set_color = 0;  // 0x10a: colour index of the rise-and-set table
    std::int16_t color_10c = 0;       // 0x10c: colour index
    std::int16_t color_10e = 0;       // 0x10e: colour index
    std::int32_t long_110 = 0;
    std::int32_t long_114 = 0;
};

// The display switches: a leading word (word[0], not read as flags), eight words of one-bit
// flags (word[1] .. word[8]) and two reserved bytes.  A bit is named by its word and mask.
struct Flag_str {
    std::array<std::uint16_t, 9> word{};
    std::array<std::uint8_t, 2> reserved{};
};

struct Flag_bit {
    int word;
    std::uint16_t mask;
};

inline bool flag_on(const Flag_str& flags, Flag_bit bit)
{
    return (flags.word[bit.word] & bit.mask) != 0;
}
inline void set_flag(Flag_str& flags, Flag_bit bit)
{
    flags.word[bit.word] |= bit.mask;
}
inline void clear_flag(Flag_str& flags, Flag_bit bit)
{
    flags.word[bit.word] &= std::uint16_t(~bit.mask);
}
// The switch in `to` as it is in `from`.
inline void keep_switch(Flag_str& to, const Flag_str& from, Flag_bit bit)
{
    if (flag_on(from, bit))
        set_flag(to, bit);
    else
        clear_flag(to, bit);
}

// The named flags.  Bits without a name are written as Flag_bit{word, mask} where they are used.
namespace flag {
inline constexpr Flag_bit twinkle{1, 0x0001};
inline constexpr Flag_bit labels{1, 0x0002};
inline constexpr Flag_bit sky_grid{1, 0x0004};
inline constexpr Flag_bit ecliptic_line{1, 0x0008};
inline constexpr Flag_bit altitude_lines{1, 0x0010};
inline constexpr Flag_bit equator_line{1, 0x0040};
inline constexpr Flag_bit fast_mode{1, 0x0080};
inline constexpr Flag_bit horizon_line{1, 0x0100};
inline constexpr Flag_bit copy_to_front{1, 0x0200};
inline constexpr Flag_bit landscape{1, 0x0400};
inline constexpr Flag_bit const_names{1, 0x1000};
inline constexpr Flag_bit const_lines{1, 0x2000};
inline constexpr Flag_bit orbit_drop_lines{1, 0x4000};
inline constexpr Flag_bit au_grid{1, 0x8000};

inline constexpr Flag_bit dso_class_1{2, 0x0001};
inline constexpr Flag_bit messier{2, 0x0002};
inline constexpr Flag_bit ngc{2, 0x0004};
inline constexpr Flag_bit user_points{2, 0x0008};
inline constexpr Flag_bit user_labels{2, 0x0010};
inline constexpr Flag_bit zoom_box_on{2, 0x0040};
inline constexpr Flag_bit star_trails{2, 0x0200};
inline constexpr Flag_bit big_sun_moon{2, 0x0400};
inline constexpr Flag_bit crosshair{2, 0x4000};
inline constexpr Flag_bit star_names{2, 0x8000};

inline constexpr Flag_bit track_lines{3, 0x0001};
inline constexpr Flag_bit locked{3, 0x0002};
inline constexpr Flag_bit drop_lines{3, 0x0004};
inline constexpr Flag_bit animating{3, 0x0008};
inline constexpr Flag_bit status_bar{3, 0x0010};
inline constexpr Flag_bit moon_image{3, 0x0020};
inline constexpr Flag_bit ss_trails{3, 0x0040};
inline constexpr Flag_bit orbits{3, 0x0080};
inline constexpr Flag_bit dso_loaded{3, 0x0100};
inline constexpr Flag_bit planets{3, 0x0200};
inline constexpr Flag_bit stars{3, 0x0400};
inline constexpr Flag_bit object_labels{3, 0x0800};
inline constexpr Flag_bit dso_class_2{3, 0x2000};
inline constexpr Flag_bit dso_class_3{3, 0x4000};
inline constexpr Flag_bit dso_class_4{3, 0x8000};

inline constexpr Flag_bit user_objects{4, 0x0040};
inline constexpr Flag_bit auto_precess{4, 0x0100};
inline constexpr Flag_bit earth_shadow{4, 0x0200};
inline constexpr Flag_bit narrow_field{4, 0x2000};
inline constexpr Flag_bit track_dots{4, 0x8000};

inline constexpr Flag_bit toolbox_info{5, 0x0002};
inline constexpr Flag_bit scroll_bars{5, 0x0004};
inline constexpr Flag_bit print_pens{5, 0x0008};
inline constexpr Flag_bit track_dates{5, 0x0010};
inline constexpr Flag_bit track_images{5, 0x0040};
inline constexpr Flag_bit landscape_loaded{5, 0x0100};
inline constexpr Flag_bit force_clear{5, 0x0800};
inline constexpr Flag_bit sun_image{5, 0x1000};

inline constexpr Flag_bit clock_stopped{6, 0x0001};
inline constexpr Flag_bit sound_effects{6, 0x0002};
inline constexpr Flag_bit planets_3d{6, 0x0010};
inline constexpr Flag_bit guide_stars{6, 0x0080};
inline constexpr Flag_bit toolbox{6, 0x0100};
inline constexpr Flag_bit minor_bodies{6, 0x0200};
inline constexpr Flag_bit view_changed{6, 0x0800};
inline constexpr Flag_bit units_km{6, 0x1000};
inline constexpr Flag_bit proper_motion{6, 0x2000};
inline constexpr Flag_bit reticle{6, 0x4000};
inline constexpr Flag_bit reticle_click{6, 0x8000};

inline constexpr Flag_bit zooming{7, 0x0008};
inline constexpr Flag_bit expert_menus{7, 0x0040};
inline constexpr Flag_bit dragging{7, 0x0100};
inline constexpr Flag_bit flyby_active{7, 0x0200};
inline constexpr Flag_bit flyby{7, 0x0400};
inline constexpr Flag_bit hover_active{7, 0x0800};
inline constexpr Flag_bit hover{7, 0x1000};
inline constexpr Flag_bit const_borders{7, 0x4000};
inline constexpr Flag_bit sw_planets_pending{7, 0x8000};

inline constexpr Flag_bit dso_full_detail{8, 0x0800};
inline constexpr Flag_bit local_grid{8, 0x1000};
inline constexpr Flag_bit vp_attached{8, 0x2000};
inline constexpr Flag_bit hover_orbit{8, 0x8000};
}  // namespace flag

// Where the observer is (State_str::view_mode), also the mode argument of the solar-system
// routines.
namespace viewing {
inline constexpr std::int16_t on_earth = 0;
inline constexpr std::int16_t off_earth = 1;  // the viewpoint at vp_l, vp_b, vp_r
}  // namespace viewing

// The frame of the view (State_str::frame_mode).
namespace sky_frame {
inline constexpr std::int16_t equatorial = 1;
inline constexpr std::int16_t horizon = 2;
}  // namespace sky_frame

// The state of the run.  All angles are radians unless noted.  Reserved fields carry no meaning
// and keep their file bytes (big-endian) so that they travel through state files unchanged.
// Pointer fields are real pointers here and 4 bytes in the file image (see write_state_image).
struct State_str {
    std::array<std::uint8_t, 2> reserved_000{};
    std::array<std::uint8_t, 8> reserved_002{};
    std::array<std::uint8_t, 36> reserved_00a{};
    std::array<std::uint8_t, 8> reserved_02e{};
    std::array<std::uint8_t, 2> reserved_036{};
    std::int16_t state_ready = 0;  // 1 when the record may be drawn and used
    Date_str gmt_date;             // the current instant, universal time
    Date_str local_date;           // the same instant in local time
    Display_str display;
    double center_ra = 0;  // view centre
    double center_dec = 0;
    double field_of_view = 0;
    double tilt_factor = 0;       // tilt of the horizon-frame view
    std::int16_t frame_mode = 0;  // sky_frame
    Flag_str flags;
    std::int16_t trail_count = 0;
    std::int16_t view_mode = viewing::on_earth;  // viewing
    std::array<std::uint8_t, 8> reserved_152{};
    std::array<std::uint8_t, 2> reserved_15a{};  // a state load keeps the live value
    std::int16_t mouse_mode = 0;
    std::int16_t mag_limit = 0;  // magnitude codes: 32 + 2 x magnitude
    std::int16_t mag_bright_limit = 0;
    std::int16_t mag_limit_max = 0;
    std::array<std::uint8_t, 2> reserved_164{};
    double limit_min_alt = 0;
    double limit_max_alt = 0;
    double limit_min_az = 0;
    double limit_max_az = 0;
    double limit_min_ra = 0;
    double limit_min_dec = 0;
    double limit_max_ra = 0;
    double limit_max_dec = 0;
    std::int16_t range_xmin = 0;  // box around the view, star-vector units
    std::int16_t range_xmax = 0;
    std::int16_t range_ymin = 0;
    std::int16_t range_ymax = 0;
    std::int16_t range_zmin = 0;
    std::int16_t range_zmax = 0;
    double latitude = 0;
    double longitude = 0;  // west positive
    double time_zone = 0;  // hours west of Greenwich: GMT = local + zone
    std::int32_t zone_extra = 0;
    double center_az = 0;
    double center_alt = 0;
    char user_obj_file[26] = {};
    double vp_l = 0;  // off-Earth viewpoint: heliocentric longitude, latitude
    double vp_b = 0;
    double vp_r = 0;  // and distance, AU
    dNode* vp_object = nullptr;
    std::int16_t clock_step_choice = 0;
    std::int16_t clock_step_amount = 0;
    std::int16_t clock_step_unit = 0;  // 0 s, 1 min, 2 h, 3 days, 4 weeks, 5 months, 6 years
    std::int16_t time_format = 0;      // 12 or 24
    std::array<std::uint8_t, 8> reserved_21c{};
    std::array<std::uint8_t, 8> reserved_224{};
    std::array<std::uint8_t, 8> reserved_22c{};
    P_I_buff* star_buff_head = nullptr;
    P_I_buff* star_buff_cur = nullptr;
    std::int16_t star_buff_count = 0;
    P_I_buff* object_buff_head = nullptr;
    P_I_buff* object_buff_cur = nullptr;
    std::int16_t object_buff_count = 0;
    std::int16_t stars_buffered = 0;
    Turbo_vars_str turbo;
    std::int16_t sun_drawn = 0;
    std::array<std::uint8_t, 8> reserved_33a{};
    double au_grid_step = 0;  // AU
    std::array<std::uint8_t, 8> reserved_34a{};
    std::array<std::uint8_t, 2> reserved_352{};
    std::int16_t landscape_kind = 0;
    std::int16_t color_map = 0;
    std::int16_t star_style = 0;
    std::array<double, 2> sun_aux{};               // the Sun's apparent ecliptic longitude (radians), distance (AU)
    std::array<std::uint8_t, 16> print_session{};  // host printing handles, the host's to interpret
    double moon_phase = 0;
    double moon_ra = 0;
    double moon_dec = 0;
    double moon_dist = 0;
    std::array<std::uint8_t, 8> reserved_39a{};
    double sun_ra = 0;
    double sun_dec = 0;
    double sun_size = 0;
    double height = 0;     // metres
    double moon_rise = 0;  // decimal hours
    double moon_set = 0;
    double sun_rise = 0;
    double sun_set = 0;
    double fov_tan2 = 0;  // 2 tan(field_of_view / 2)
    std::int16_t gen_object_count = 0;
    std::array<std::uint8_t, 6> reserved_3ec{};
    std::int16_t meteor_shower = 0;  // the row of the meteor-shower table of the next shower
    std::int16_t vp_menu_choice = 0;
    std::int16_t lock_index = 0;  // -1 none
    dNode* lock_node = nullptr;
    char lock_name[10] = {};
    std::int16_t vp_pref_choice = 0;
    std::array<std::uint8_t, 4> reserved_408{};
    std::int16_t clock_mode = 0;  // 1 steps by the step amount, 4 real time
    std::int16_t refresh_count = 0;
    char vp_name[20] = {};
    std::int16_t math_flags = 0;  // 1 table trigonometry, 8 low-precision Moon
    std::int16_t ic_star_count = 0;
    std::array<std::uint8_t, 8> reserved_428{};
    double saved_ra = 0;
    double saved_dec = 0;
    double saved_fov = 0;
    std::int16_t star_data_mode = 0;
    std::array<std::uint8_t, 2> reserved_44a{};
    double moon_helio_lon = 0;  // radians
    double moon_helio_lat = 0;
    double moon_helio_dist = 0;  // AU
    Long_point_str moon_xyz_l;   // 20-mile units
    std::int16_t planet_scale = 0;
    double hover_lon = 0;
    double hover_lat = 0;
    std::int16_t hover_index = 0;
    double hover_distance = 0;
    std::int16_t* prefs_ptr = nullptr;  // the program's preferences word
    std::int16_t flyby_number = 0;
    std::int16_t vell_palette = 0;
    std::array<std::uint8_t, 6> reserved_494{};
    std::array<std::uint8_t, 16> reserved_49a{};
    std::array<std::uint8_t, 150> reserved_4aa{};
};

// The one live record of the run.
extern State_str* State;

// The 22 bytes of display switches that views, option windows and star trails keep and put
// back as one: the flag words and trail_count.
struct Switch_block {
    Flag_str flags;
    std::int16_t trail_count = 0;
};
inline Switch_block switch_block_of(const State_str& state)
{
    return Switch_block{state.flags, state.trail_count};
}
inline void put_switch_block(State_str& state, const Switch_block& block)
{
    state.flags = block.flags;
    state.trail_count = block.trail_count;
}

inline constexpr std::size_t State_image_size = 1344;

// Writes the record as its 1344-byte big-endian file image.  Pointer fields are written as 0:
// an address means nothing in another run.
void write_state_image(const State_str& state, std::span<std::uint8_t, State_image_size> image);
// Reads a 1344-byte big-endian file image into the record.  Pointer fields become null; the
// caller restores the live ones it keeps.
void read_state_image(std::span<const std::uint8_t, State_image_size> image, State_str& state);

// Turns the image a little-endian writer made into the big-endian form read_state_image reads:
// every number by its width, the flag words bit by bit; texts, the printing handles and the
// plain byte blocks at 0x00a and 0x4aa stay as stored.
void swap_little_endian_state_image(std::span<std::uint8_t, State_image_size> image);

// Reserved fields hold their file bytes: these store a value in one as the image holds it.
void put_reserved(std::array<std::uint8_t, 2>& field, std::int16_t value);
void put_reserved(std::array<std::uint8_t, 8>& field, double value);
