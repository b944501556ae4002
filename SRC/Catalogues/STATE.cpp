// The state record's global State and the codec of its 1344-byte big-endian file image.  The
// layout is one table per record (offset, width, field); the same tables drive the writer, the
// reader and a compile-time check that each table covers its record's bytes without a gap.
#include "Catalogues/STATE.h"

#include <bit>
#include <concepts>
#include <type_traits>
#include <utility>

// Converts the program state to and from a packed byte image that does not depend on the host's
// padding, byte order or pointer size. An entry function makes a writer, reader or swapper with
// base 0 and passes it with the record to fields(). That table calls the object's field() once for
// each entry, and the field's C++ type selects the encoding at compile time. For a nested record,
// field() makes an inner object at base plus offset and runs that record's own table. An image in
// little-endian order has to pass through swap_little_endian_state_image before read_state_image,
// which expects big-endian. The conversions work on the record they are given and do not use the
// global State, which starts as null.
State_str* State = nullptr;

namespace {

// The types that field() handles through a nested table. A new nested record needs an entry here
// as well as its own fields() table; otherwise the writer would treat it as an integer and
// std::make_unsigned_t would not compile. State_str is absent because it is only ever the
// outermost record.
template <class T>
concept Record = std::same_as<T, Date_str> || std::same_as<T, Display_str> || std::same_as<T, Flag_str> ||
    std::same_as<T, Turbo_vars_str> || std::same_as<T, Long_point_str>;

// Ignores const, so that one table accepts the const record of the writer, the swapper and the
// layout check as well as the mutable record of the reader.
template <class S, class T>
concept Is = std::same_as<std::remove_const_t<S>, T>;

// Pointers take 4 bytes in the image whatever their size on the host, so Layout_check compares
// their width with this and not with sizeof.
constexpr std::size_t Pointer_width = 4;

// The offsets are those of the image, which has no padding: the 8-byte seconds follow five 2-byte
// fields directly at 0x0a, not a multiple of 8. A table ends with end() and the record's total
// size, here 0x3e = 62, the width that the state table gives to each of its two dates.
template <class Io, Is<Date_str> S>
constexpr void fields(Io& io, S& d)
{
    io.field(0x00, 2, d.year);
    io.field(0x02, 2, d.month);
    io.field(0x04, 2, d.day);
    io.field(0x06, 2, d.hour);
    io.field(0x08, 2, d.minute);
    io.field(0x0a, 8, d.seconds);
    io.field(0x12, 8, d.ut_hours);
    io.field(0x1a, 8, d.day_number);
    io.field(0x22, 4, d.jd100);
    io.field(0x26, 8, d.reserved);
    io.field(0x2e, 8, d.gst);
    io.field(0x36, 8, d.lst);
    io.end(0x3e);
}

template <class Io, Is<Long_point_str> S>
constexpr void fields(Io& io, S& p)
{
    io.field(0x0, 4, p.x);
    io.field(0x4, 4, p.y);
    io.field(0x8, 4, p.z);
    io.end(0xc);
}

template <class Io, Is<Flag_str> S>
constexpr void fields(Io& io, S& f)
{
    // The layout check holds only if there are nine words: they fill 0x00 to 0x11, and the
    // reserved field follows at 0x12.
    for (std::size_t w = 0; w < f.word.size(); ++w)
        io.field(2 * w, 2, f.word[w]);
    io.field(0x12, 2, f.reserved);
    io.end(0x14);
}

// Offsets of the display geometry are those of the state record, less 0x0b6.
template <class Io, Is<Display_str> S>
constexpr void fields(Io& io, S& d)
{
    io.field(0x00, 8, d.aspect_ratio);    // 0x0b6
    io.field(0x08, 8, d.screen_aspect);   // 0x0be
    io.field(0x10, 8, d.win_aspect);      // 0x0c6
    io.field(0x18, 2, d.win_height);      // 0x0ce
    io.field(0x1a, 2, d.win_width);       // 0x0d0
    io.field(0x1c, 2, d.screen_height);   // 0x0d2
    io.field(0x1e, 2, d.screen_width);    // 0x0d4
    io.field(0x20, 2, d.extent_x);        // 0x0d6
    io.field(0x22, 2, d.extent_y);        // 0x0d8
    io.field(0x24, 8, d.scale_x);         // 0x0da
    io.field(0x2c, 8, d.scale_y);         // 0x0e2
    io.field(0x34, 2, d.z_offset);        // 0x0ea
    io.field(0x36, 2, d.word_0ec);        // 0x0ec
    io.field(0x38, 2, d.word_0ee);        // 0x0ee
    io.field(0x3a, 2, d.center_x);        // 0x0f0
    io.field(0x3c, 2, d.center_y);        // 0x0f2
    io.field(0x3e, 4, d.front_win);       // 0x0f4
    io.field(0x42, 4, d.draw_win);        // 0x0f8
    io.field(0x46, 2, d.last_x);          // 0x0fc
    io.field(0x48, 2, d.last_y);          // 0x0fe
    io.field(0x4a, 2, d.word_100);        // 0x100
    io.field(0x4c, 2, d.show_mode);       // 0x102
    io.field(0x4e, 2, d.word_104);        // 0x104
    io.field(0x50, 2, d.screen_depth);    // 0x106
    io.field(0x52, 2, d.color_screen);    // 0x108
    io.field(0x54, 2, d.rise_set_color);  // 0x10a
    io.field(0x56, 2, d.color_10c);       // 0x10c
    io.field(0x58, 2, d.color_10e);       // 0x10e
    io.field(0x5a, 4, d.long_110);        // 0x110
    io.field(0x5e, 4, d.long_114);        // 0x114
    io.end(0x62);
}

// Offsets of the trigonometry cache are those of the state record, less 0x24a.
template <class Io, Is<Turbo_vars_str> S>
constexpr void fields(Io& io, S& t)
{
    io.field(0x00, 2, t.icos_ra);
    io.field(0x02, 2, t.isin_ra);
    io.field(0x04, 2, t.icos_dec);
    io.field(0x06, 2, t.isin_dec);
    io.field(0x08, 8, t.cos_ra);
    io.field(0x10, 8, t.sin_ra);
    io.field(0x18, 8, t.cos_dec);
    io.field(0x20, 8, t.sin_dec);
    io.field(0x28, 2, t.icos_ra_inv);
    io.field(0x2a, 2, t.isin_ra_inv);
    io.field(0x2c, 2, t.icos_dec_inv);
    io.field(0x2e, 2, t.isin_dec_inv);
    io.field(0x30, 8, t.cos_ra_inv);
    io.field(0x38, 8, t.sin_ra_inv);
    io.field(0x40, 8, t.cos_dec_inv);
    io.field(0x48, 8, t.sin_dec_inv);
    io.field(0x50, 2, t.icos_tilt);
    io.field(0x52, 2, t.isin_tilt);
    io.field(0x54, 8, t.cos_tilt);
    io.field(0x5c, 8, t.sin_tilt);
    io.field(0x64, 32, t.reserved_1);
    io.field(0x84, 8, t.sin_lat);
    io.field(0x8c, 8, t.cos_lat);
    io.field(0x94, 8, t.sin_long);
    io.field(0x9c, 8, t.cos_long);
    io.field(0xa4, 2, t.itilt_aspect);
    io.field(0xa6, 8, t.tilt_aspect);
    io.field(0xae, 8, t.rho_sin_phi);
    io.field(0xb6, 8, t.rho_cos_phi);
    io.field(0xbe, 8, t.tan_lat);
    io.field(0xc6, 40, t.reserved_2);
    io.end(0xee);
}

// The outermost table, with offsets counted from the start of the image. Reserved fields have to
// stay listed, because leaving one out opens a gap that stops the build. The last entry starts at
// 0x4aa and is 150 (0x96) bytes long, so it ends at 0x540 = 1344, the size of the whole image.
template <class Io, Is<State_str> S>
constexpr void fields(Io& io, S& s)
{
    io.field(0x000, 2, s.reserved_000);
    io.field(0x002, 8, s.reserved_002);
    io.field(0x00a, 36, s.reserved_00a);
    io.field(0x02e, 8, s.reserved_02e);
    io.field(0x036, 2, s.reserved_036);
    io.field(0x038, 2, s.state_ready);
    // The width of a nested record has to equal the size its own table passes to end(). Here 0x03a
    // + 62 = 0x078, where the second date starts.
    io.field(0x03a, 62, s.gmt_date);
    io.field(0x078, 62, s.local_date);
    io.field(0x0b6, 98, s.display);
    io.field(0x118, 8, s.center_ra);
    io.field(0x120, 8, s.center_dec);
    io.field(0x128, 8, s.field_of_view);
    io.field(0x130, 8, s.tilt_factor);
    io.field(0x138, 2, s.frame_mode);
    io.field(0x13a, 20, s.flags);
    io.field(0x14e, 2, s.trail_count);
    io.field(0x150, 2, s.view_mode);
    io.field(0x152, 8, s.reserved_152);
    io.field(0x15a, 2, s.reserved_15a);
    io.field(0x15c, 2, s.mouse_mode);
    io.field(0x15e, 2, s.mag_limit);
    io.field(0x160, 2, s.mag_bright_limit);
    io.field(0x162, 2, s.mag_limit_max);
    io.field(0x164, 2, s.reserved_164);
    io.field(0x166, 8, s.limit_min_alt);
    io.field(0x16e, 8, s.limit_max_alt);
    io.field(0x176, 8, s.limit_min_az);
    io.field(0x17e, 8, s.limit_max_az);
    io.field(0x186, 8, s.limit_min_ra);
    io.field(0x18e, 8, s.limit_min_dec);
    io.field(0x196, 8, s.limit_max_ra);
    io.field(0x19e, 8, s.limit_max_dec);
    io.field(0x1a6, 2, s.range_xmin);
    io.field(0x1a8, 2, s.range_xmax);
    io.field(0x1aa, 2, s.range_ymin);
    io.field(0x1ac, 2, s.range_ymax);
    io.field(0x1ae, 2, s.range_zmin);
    io.field(0x1b0, 2, s.range_zmax);
    io.field(0x1b2, 8, s.latitude);
    io.field(0x1ba, 8, s.longitude);
    io.field(0x1c2, 8, s.time_zone);
    io.field(0x1ca, 4, s.zone_extra);
    io.field(0x1ce, 8, s.center_az);
    io.field(0x1d6, 8, s.center_alt);
    io.field(0x1de, 26, s.user_obj_file);
    io.field(0x1f8, 8, s.vp_l);
    io.field(0x200, 8, s.vp_b);
    io.field(0x208, 8, s.vp_r);
    io.field(0x210, 4, s.vp_object);
    io.field(0x214, 2, s.clock_step_choice);
    io.field(0x216, 2, s.clock_step_amount);
    io.field(0x218, 2, s.clock_step_unit);
    io.field(0x21a, 2, s.time_format);
    io.field(0x21c, 8, s.reserved_21c);
    io.field(0x224, 8, s.reserved_224);
    io.field(0x22c, 8, s.reserved_22c);
    io.field(0x234, 4, s.star_buff_head);
    io.field(0x238, 4, s.star_buff_cur);
    io.field(0x23c, 2, s.star_buff_count);
    io.field(0x23e, 4, s.object_buff_head);
    io.field(0x242, 4, s.object_buff_cur);
    io.field(0x246, 2, s.object_buff_count);
    io.field(0x248, 2, s.stars_buffered);
    // 0x24a + 238 = 0x338, the offset of the next field; 238 is the 0xee that ends the table of
    // the trigonometry cache.
    io.field(0x24a, 238, s.turbo);
    io.field(0x338, 2, s.sun_drawn);
    io.field(0x33a, 8, s.reserved_33a);
    io.field(0x342, 8, s.au_grid_step);
    io.field(0x34a, 8, s.reserved_34a);
    io.field(0x352, 2, s.reserved_352);
    io.field(0x354, 2, s.landscape_kind);
    io.field(0x356, 2, s.color_map);
    io.field(0x358, 2, s.star_style);
    io.field(0x35a, 16, s.sun_aux);
    io.field(0x36a, 16, s.print_session);
    io.field(0x37a, 8, s.moon_phase);
    io.field(0x382, 8, s.moon_ra);
    io.field(0x38a, 8, s.moon_dec);
    io.field(0x392, 8, s.moon_dist);
    io.field(0x39a, 8, s.reserved_39a);
    io.field(0x3a2, 8, s.sun_ra);
    io.field(0x3aa, 8, s.sun_dec);
    io.field(0x3b2, 8, s.sun_size);
    io.field(0x3ba, 8, s.height);
    io.field(0x3c2, 8, s.moon_rise);
    io.field(0x3ca, 8, s.moon_set);
    io.field(0x3d2, 8, s.sun_rise);
    io.field(0x3da, 8, s.sun_set);
    io.field(0x3e2, 8, s.fov_tan2);
    io.field(0x3ea, 2, s.gen_object_count);
    io.field(0x3ec, 6, s.reserved_3ec);
    io.field(0x3f2, 2, s.meteor_shower);
    io.field(0x3f4, 2, s.vp_menu_choice);
    io.field(0x3f6, 2, s.lock_index);
    io.field(0x3f8, 4, s.lock_node);
    io.field(0x3fc, 10, s.lock_name);
    io.field(0x406, 2, s.vp_pref_choice);
    io.field(0x408, 4, s.reserved_408);
    io.field(0x40c, 2, s.clock_mode);
    io.field(0x40e, 2, s.refresh_count);
    io.field(0x410, 20, s.vp_name);
    io.field(0x424, 2, s.math_flags);
    io.field(0x426, 2, s.ic_star_count);
    io.field(0x428, 8, s.reserved_428);
    io.field(0x430, 8, s.saved_ra);
    io.field(0x438, 8, s.saved_dec);
    io.field(0x440, 8, s.saved_fov);
    io.field(0x448, 2, s.star_data_mode);
    io.field(0x44a, 2, s.reserved_44a);
    io.field(0x44c, 8, s.moon_helio_lon);
    io.field(0x454, 8, s.moon_helio_lat);
    io.field(0x45c, 8, s.moon_helio_dist);
    io.field(0x464, 12, s.moon_xyz_l);
    io.field(0x470, 2, s.planet_scale);
    io.field(0x472, 8, s.hover_lon);
    io.field(0x47a, 8, s.hover_lat);
    io.field(0x482, 2, s.hover_index);
    io.field(0x484, 8, s.hover_distance);
    io.field(0x48c, 4, s.prefs_ptr);
    io.field(0x490, 2, s.flyby_number);
    io.field(0x492, 2, s.vell_palette);
    io.field(0x494, 6, s.reserved_494);
    io.field(0x49a, 16, s.reserved_49a);
    io.field(0x4aa, 150, s.reserved_4aa);
    io.end(0x540);
}

// Matches the two forms of byte block, std::array of uint8_t and char[N]. Writer and reader treat
// them alike, but Image_swapper tells them apart, so the choice of type for a new field matters
// there.
template <class T>
constexpr bool is_byte_array = false;
template <std::size_t N>
constexpr bool is_byte_array<std::array<std::uint8_t, N>> = true;
template <std::size_t N>
constexpr bool is_byte_array<char[N]> = true;

// Arrays of doubles need a branch of their own because each element is converted separately;
// reversing the whole block would also reverse the order of the elements.
template <class T>
constexpr bool is_double_array = false;
template <std::size_t N>
constexpr bool is_double_array<std::array<double, N>> = true;

// Writes each field big-endian at its offset.
class Image_writer {
public:
    // base is the offset of the current record in the whole image: 0 for the state record, 0x24a
    // for the trigonometry cache inside it. The object does not own the image and does no bounds
    // check; the tables keep it within the 1344 bytes.
    Image_writer(std::uint8_t* image, std::size_t base) : image_(image), base_(base) {}

    // The last branch takes integers only, since std::make_unsigned_t rejects bool and
    // floating-point types; a field of such a type needs its own branch.
    template <class T>
    void field(std::size_t offset, std::size_t width, const T& value)
    {
        std::uint8_t* at = image_ + base_ + offset;
        if constexpr (Record<T>) {
            Image_writer inner(image_, base_ + offset);
            fields(inner, value);
        } else if constexpr (std::is_pointer_v<T>) {
            // An address has no meaning outside the running process, so zeros fill the pointer's
            // place and the following fields keep their offsets.
            put(at, 0, width);
        } else if constexpr (is_byte_array<T>) {
            for (std::size_t i = 0; i < width; ++i)
                at[i] = std::uint8_t(value[i]);
        } else if constexpr (is_double_array<T>) {
            // The loop counts elements and not bytes; Layout_check guarantees that width is 8
            // times the number of elements.
            for (std::size_t i = 0; i < value.size(); ++i)
                put(at + 8 * i, std::bit_cast<std::uint64_t>(value[i]), 8);
        } else if constexpr (std::is_same_v<T, double>) {
            // The bit pattern of the double is stored, not a rounded or printed value, so reading
            // it back gives the identical number.
            put(at, std::bit_cast<std::uint64_t>(value), width);
        } else {
            put(at, std::uint64_t(std::make_unsigned_t<T>(value)), width);
        }
    }
    // The tables call end() on whatever object they are given; only Layout_check makes use of the
    // size.
    void end(std::size_t) {}

    // Stores the low width bytes of value, the highest of them first: 0x0540 with width 2 gives 05
    // from the shift by 8, then 40 from the shift by 0. Working byte by byte makes the result
    // independent of the host's byte order and lets a number start at an odd address. Public
    // because put_reserved uses it too.
    static void put(std::uint8_t* at, std::uint64_t value, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            at[i] = std::uint8_t(value >> (8 * (width - 1 - i)));
    }

private:
    std::uint8_t* image_;
    std::size_t base_;
};

// Reads each field big-endian from its offset; pointers become null.
class Image_reader {
public:
    Image_reader(const std::uint8_t* image, std::size_t base) : image_(image), base_(base) {}

    // Mirrors Image_writer::field branch by branch; a change to the encoding of one type has to be
    // made in both. The value is taken by mutable reference, so the tables run here on a record
    // that is not const.
    template <class T>
    void field(std::size_t offset, std::size_t width, T& value)
    {
        const std::uint8_t* at = image_ + base_ + offset;
        if constexpr (Record<T>) {
            Image_reader inner(image_, base_ + offset);
            fields(inner, value);
        } else if constexpr (std::is_pointer_v<T>) {
            // The stored bytes are ignored and whatever the pointer held is dropped. Code that
            // still needs the old pointer has to keep it before the read and set it again
            // afterwards.
            value = nullptr;
        } else if constexpr (is_byte_array<T>) {
            for (std::size_t i = 0; i < width; ++i)
                value[i] = static_cast<std::remove_reference_t<decltype(value[0])>>(at[i]);
        } else if constexpr (is_double_array<T>) {
            for (std::size_t i = 0; i < value.size(); ++i)
                value[i] = std::bit_cast<double>(get(at + 8 * i, 8));
        } else if constexpr (std::is_same_v<T, double>) {
            value = std::bit_cast<double>(get(at, width));
        } else {
            // get returns the bytes without a sign; narrowing to the field's own width restores
            // it. The bytes ff ff give 65535, which becomes -1 in an int16_t.
            value = T(std::make_unsigned_t<T>(get(at, width)));
        }
    }
    void end(std::size_t) {}

private:
    // The inverse of Image_writer::put: each step moves the bytes read so far up by 8 bits, so 05
    // 40 becomes 0x05, then 0x0540. The width may be at most 8, the size of the result.
    static std::uint64_t get(const std::uint8_t* at, std::size_t width)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | at[i];
        return value;
    }
    const std::uint8_t* image_;
    std::size_t base_;
};

// Numbers of the reserved fields narrower than their field, by offset in the record, with
// the width of each number; every other reserved block is a run of plain bytes.
struct Reserved_numbers {
    std::size_t offset;
    std::size_t width;
};
// Offsets count from the start of the state image, also for fields inside nested records. That is
// why the reserved field of Date_str has two entries, one for each date, written as record offset
// plus field offset. At 0x3ec, for example, 6 bytes hold three 2-byte numbers. Layout_check does
// not look at this list, so when a field moves its entry has to be changed by hand.
constexpr Reserved_numbers Reserved_number_widths[] = {
    {0x000, 2}, {0x002, 4}, {0x02e, 4},        {0x036, 2},        {0x03a + 0x26, 8}, {0x078 + 0x26, 8},
    {0x152, 8}, {0x15a, 2}, {0x164, 2},        {0x21c, 8},        {0x224, 8},        {0x22c, 8},
    {0x33a, 2}, {0x34a, 8}, {0x24a + 0x64, 8}, {0x24a + 0xc6, 8}, {0x352, 2},        {0x39a, 8},
    {0x3ec, 2}, {0x408, 2}, {0x428, 4},        {0x44a, 2},        {0x494, 2},        {0x49a, 4},
};

// Gives 0 for an offset that is not listed, which reverse_numbers takes as plain bytes to be left
// alone.
constexpr std::size_t reserved_number_width(std::size_t offset)
{
    for (const Reserved_numbers& r : Reserved_number_widths)
        if (r.offset == offset)
            return r.width;
    return 0;
}

// Swaps from both ends towards the middle: 8 bytes take four swaps, and a width of 1 changes
// nothing.
void reverse_bytes(std::uint8_t* at, std::size_t width)
{
    for (std::size_t i = 0; i < width / 2; ++i)
        std::swap(at[i], at[width - 1 - i]);
}

// Reverses the bytes inside each number but keeps the numbers in their order: 40 bytes with width
// 8 are five separate reversals. A remainder shorter than width stays untouched.
void reverse_numbers(std::uint8_t* at, std::size_t length, std::size_t width)
{
    if (width == 0)
        return;
    for (std::size_t i = 0; i + width <= length; i += width)
        reverse_bytes(at + i, width);
}

// Bit 0 trades places with bit 7, bit 1 with bit 6 and so on: 0x06, with bits 1 and 2 set, becomes
// 0x40 | 0x20 = 0x60.
std::uint8_t reverse_bits(std::uint8_t byte)
{
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1u << bit))
            reversed = std::uint8_t(reversed | (0x80u >> bit));
    return reversed;
}

// Turns each number of a little-endian writer's image into big-endian, field by field.  The
// flag words were bit-fields laid out from the other end of each byte: after word 0 is
// swapped, the bits of every byte from word 0 to the first byte of word 8 are reversed, and
// the last three bytes stay as stored.  Texts and plain byte blocks stay as stored.
class Image_swapper {
public:
    Image_swapper(std::uint8_t* image, std::size_t base) : image_(image), base_(base) {}

    // Works on the image in place; value only supplies the type that selects the branch, and its
    // contents are not used.
    template <class T>
    void field(std::size_t offset, std::size_t width, const T& value)
    {
        std::uint8_t* at = image_ + base_ + offset;
        // This test has to come before the one for Record, which Flag_str also satisfies; its
        // table would swap the bytes of all nine words. Here the stored bytes 01 00 of word 0
        // become 00 01 and then 00 80, while the same bytes in word 1 become 80 00, as only their
        // bits are reversed.
        if constexpr (std::is_same_v<T, Flag_str>) {
            reverse_bytes(at, 2);
            // 17 bytes are the 16 of words 0 to 7 and the first of word 8.
            for (std::size_t i = 0; i < 17; ++i)
                at[i] = reverse_bits(at[i]);
        } else if constexpr (Record<T>) {
            Image_swapper inner(image_, base_ + offset);
            fields(inner, value);
        } else if constexpr (is_byte_array<T>) {
            // A char array is text and has no byte order. A std::array of bytes may hold numbers,
            // so its absolute offset, base_ included, is looked up in Reserved_number_widths.
            if constexpr (!std::is_array_v<T>)
                reverse_numbers(at, width, reserved_number_width(base_ + offset));
        } else if constexpr (is_double_array<T>) {
            reverse_numbers(at, width, 8);
        } else {
            // Integers, doubles and pointers alike are one number of the full width, so pointers
            // need no branch of their own here.
            reverse_bytes(at, width);
        }
    }
    void end(std::size_t) {}

private:
    std::uint8_t* image_;
    std::size_t base_;
};

// Checks at compile time that a table lists its fields in order, each at the end of the one
// before, with the width of its type, and ends at the record's size.
class Layout_check {
public:
    // next_ is where the previous field ended, so one comparison finds both gaps and overlaps:
    // after year at 0x00 with width 2, only 0x02 is accepted. Once ok_ is false nothing sets it
    // back, so a later matching field cannot hide an earlier error.
    template <class T>
    constexpr void field(std::size_t offset, std::size_t width, const T& value)
    {
        if (offset != next_ || width != width_of(value))
            ok_ = false;
        next_ = offset + width;
    }
    constexpr void end(std::size_t size)
    {
        if (next_ != size)
            ok_ = false;
    }
    constexpr bool ok() const { return ok_; }

private:
    // The width that the type demands. A nested record is measured by running its own table
    // through a fresh check; if that fails the result is 0, which matches no listed width, so the
    // error reaches the outer check.
    template <class T>
    static constexpr std::size_t width_of(const T& value)
    {
        if constexpr (Record<T>) {
            Layout_check inner;
            fields(inner, value);
            return inner.ok_ ? inner.next_ : 0;
        } else if constexpr (std::is_pointer_v<T>) {
            return Pointer_width;
        } else {
            return sizeof(T);
        }
    }
    std::size_t next_ = 0;
    bool ok_ = true;
};

// Runs all the tables on an empty record during compilation. Only the types of the fields matter,
// but State_str has to remain a type that can be value-initialised in a constant expression.
constexpr bool state_layout_ok()
{
    Layout_check check;
    const State_str state{};
    fields(check, state);
    return check.ok();
}
// Writer and reader rely on this: they take offsets and widths from the tables without checking
// them at run time. Two fields of equal width listed in each other's place still pass, so their
// order needs care when a table is edited.
static_assert(state_layout_ok(), "the state image table has a gap, an overlap or a wrong width");

}  // namespace

// The span's fixed extent makes the caller provide exactly one image. Pointers in the record are
// written as zeros, so they do not survive a write followed by a read.
void write_state_image(const State_str& state, std::span<std::uint8_t, State_image_size> image)
{
    Image_writer writer(image.data(), 0);
    fields(writer, state);
}

// Expects big-endian bytes and does not test for them. The pointer fields listed in the tables are
// null afterwards.
void read_state_image(std::span<const std::uint8_t, State_image_size> image, State_str& state)
{
    Image_reader reader(image.data(), 0);
    fields(reader, state);
}

// Does not detect the byte order, so the caller has to know it. Each step undoes itself when
// repeated, so a second call would turn the image back into little-endian form; call it once,
// before read_state_image.
void swap_little_endian_state_image(std::span<std::uint8_t, State_image_size> image)
{
    Image_swapper swapper(image.data(), 0);
    // An empty record that only carries the field types through the tables.
    const State_str layout{};
    fields(swapper, layout);
}

// Stores the number big-endian inside the reserved block, because Image_writer later copies such
// blocks byte for byte: -2 becomes ff fe. The length of the array selects the overload, 2 bytes
// for an integer and 8 for a double.
void put_reserved(std::array<std::uint8_t, 2>& field, std::int16_t value)
{
    Image_writer::put(field.data(), std::uint16_t(value), field.size());
}

// Same rule for a double, by its bit pattern: 1.0 is stored as 3f f0 followed by six zero bytes.
void put_reserved(std::array<std::uint8_t, 8>& field, double value)
{
    Image_writer::put(field.data(), std::bit_cast<std::uint64_t>(value), field.size());
}
