// The sky projection seen from the Earth: a direction is turned so that the view centre lies on
// +x, then projected orthographically onto the sky window (y and z become screen x and y); in
// the horizon frame the picture is turned by the tilt of the local vertical.  The reverse path
// turns a pixel into a direction.  Integer path with 8 fraction bits; a double path for narrow
// fields (flag narrow_field).  Screen coordinates are pixels, y down; (-1000, -1000) = not shown.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "Toolbox/Types.h"

struct Display_str;
struct State_str;
struct Turbo_vars_str;

// Projection constants of the view set-up, all 16-bit: horizontal and vertical offsets of the
// view on the sphere, horizontal and vertical scales (sphere units x 32 per pixel), and the
// centre of the tilt rotation on screen (copies of the sky window's centre).
extern std::int16_t Ie2_Y;
extern std::int16_t Sef;
extern std::int16_t Wsf;
extern std::int16_t Hsf;
extern std::int16_t Xoff;
extern std::int16_t Yoff;
// The view extents in view coordinates: five rows of five 32-bit values (x, y, z, 0, 0); row 2
// is the view centre, so Initextents[11] is its y component.
inline constexpr int Extent_values = 25;
extern std::int32_t Initextents[Extent_values];

// Screen coordinates beyond this many pixels from the origin are held at it.
inline constexpr std::int32_t Screen_coord_limit = 1 << 20;
inline constexpr std::int32_t Not_on_screen = -1000;
// A computed screen coordinate truncated and held within Screen_coord_limit; NaN is not on screen.
inline std::int32_t to_screen_coord(double v)
{
    if (std::isnan(v))
        return Not_on_screen;
    return std::int32_t(std::clamp(std::trunc(v), double(-Screen_coord_limit), double(Screen_coord_limit)));
}
// Division by a divisor that stays the same over many points, as a multiplication and a shift:
// divide() gives n / d truncated toward zero exactly as the division does, for any 32-bit n and
// any divisor 1 <= |d| <= 32768 (the scale factors Wsf and Hsf).
struct Exact_divisor {
    std::int32_t d = 0;
    std::uint64_t magic = 0;  // floor(2^shift / |d|) + 1, below 2^32
    int shift = 0;            // 31 + ceil(log2 |d|)
};

inline Exact_divisor exact_divisor(std::int32_t d)
{
    const std::uint64_t size = std::uint64_t(d < 0 ? -std::int64_t(d) : d);
    Exact_divisor e;
    e.d = d;
    e.shift = 31 + int(std::bit_width(size - 1));
    e.magic = (std::uint64_t(1) << e.shift) / size + 1;
    return e;
}

inline std::int32_t divide(std::int32_t n, const Exact_divisor& e)
{
    if (n == INT32_MIN)
        return n / e.d;
    const std::uint64_t size = std::uint64_t(n < 0 ? -n : n);
    const std::int64_t q = std::int64_t((size * e.magic) >> e.shift);
    return std::int32_t((n < 0) != (e.d < 0) ? -q : q);
}

// A 32-bit value held within the 16-bit range, as the 16-bit fields of the view keep them.
inline std::int16_t clamp_to_i16(std::int32_t v)
{
    return std::int16_t(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

// A star-sphere vector turned into the view frame (view centre on +x), sphere units.
void rotate_sky(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* xr, std::int32_t* yr,
                std::int32_t* zr);
// The inverse turn, from the view frame back to the sky; no component below -25344.
void rotate_to_eyepoint(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* xr,
                        std::int32_t* yr, std::int32_t* zr);
// Screen position (pixels) of a view-frame vector; the depth x is not read.
void convert_rect_to_screen(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* sx,
                            std::int32_t* sy);
// 1 and the screen position of ra, dec (radians) when the direction is in front; else 0 and
// (-1000, -1000).
std::int32_t get_screen_coords(State_str* state, double ra, double dec, std::int32_t* sx, std::int32_t* sy);
// The same for a star-sphere vector; also records the result in display.last_x, last_y.
std::int32_t get_screen_coords_from_rect(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z,
                                         std::int32_t* sx, std::int32_t* sy);
// get_screen_coords of a horizon direction alt, az (radians).
std::int32_t hor_to_screen(State_str* state, double alt, double az, std::int32_t* sx, std::int32_t* sy);
// In place: a screen point turned by the horizon tilt (13-bit fixed point, globals Xoff, Yoff).
void tilt_local_view(Display_str* display, Turbo_vars_str* turbo, std::int32_t* sx, std::int32_t* sy);
// The tilt (radians) of the horizon view; the caller stores it in tilt_factor and then runs
// set_turbo_vars.  Leaves the cache's tilt reset and its aspect fields set.
double calc_tilt_factor(State_str* state);
// ra, dec (radians) under pixel sx, sy; either output may be null.  A pixel outside the
// projected disc maps to the limb.  Leaves tilt_factor and the cache as it found them.
void screen_to_sky(State_str* state, std::int32_t sx, std::int32_t sy, double* ra, double* dec);
// Position, relative to the rectangle's top-left corner, on a flat world map drawn in it, of a
// west-positive longitude and a latitude (radians).
void convert_map_coords_to_screen(const Rect* map, double longitude, double latitude, std::int32_t* x, std::int32_t* y);
