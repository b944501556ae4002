// Angles and fast trigonometry: reduction into a turn, quadrant repair, rounding to a step,
// spans on a circle, the table sine of tenths of a degree, and the view trigonometry cache
// Turbo_vars_str.  Owns Trig_table (filled by the sine-table loader) and the tilt globals
// Icos_tilt, Isin_tilt, Itilt_ar read by the integer screen rotation.  Used by the whole engine.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

struct State_str;

// The view trigonometry cache inside State_str (238 bytes in the state file).  The 16-bit
// copies carry 8 fraction bits (x256) for the rotation and 13 (x8192) for the tilt.
struct Turbo_vars_str {
    std::int16_t icos_ra = 0;   // cos(center_ra) x 256
    std::int16_t isin_ra = 0;   // sin(-center_ra) x 256
    std::int16_t icos_dec = 0;  // cos(center_dec) x 256
    std::int16_t isin_dec = 0;  // sin(-center_dec) x 256
    double cos_ra = 0;
    double sin_ra = 0;  // sin(-center_ra)
    double cos_dec = 0;
    double sin_dec = 0;  // sin(-center_dec)
    // Rotation toward the eye point, filled by the view extents.
    std::int16_t icos_ra_inv = 0;
    std::int16_t isin_ra_inv = 0;  // sin(-center_ra) x 256
    std::int16_t icos_dec_inv = 0;
    std::int16_t isin_dec_inv = 0;  // sin(+center_dec) x 256
    double cos_ra_inv = 0;
    double sin_ra_inv = 0;  // sin(-center_ra)
    double cos_dec_inv = 0;
    double sin_dec_inv = 0;      // sin(+center_dec)
    std::int16_t icos_tilt = 0;  // cos(tilt_factor) x 8192
    std::int16_t isin_tilt = 0;  // sin(tilt_factor) x 8192
    double cos_tilt = 0;
    double sin_tilt = 0;
    std::array<std::uint8_t, 32> reserved_1{};  // four doubles, never set
    double sin_lat = 0;                         // an exact 0 is stored as 0.000001
    double cos_lat = 0;                         // an exact 0 is stored as 0.000001
    double sin_long = 0;
    double cos_long = 0;
    std::int16_t itilt_aspect = 0;  // aspect ratio x 8192
    double tilt_aspect = 0;         // pixel aspect ratio of the sky window
    double rho_sin_phi = 0;         // geocentric parallax factors
    double rho_cos_phi = 0;
    double tan_lat = 0;                         // an exact 0 is stored as 0.000001
    std::array<std::uint8_t, 40> reserved_2{};  // five doubles, never set
};

// A half turn and a turn as the engine writes them: exact 90 and 180 degree results rely on it.
inline constexpr double Pi = 3.141592654;
inline constexpr double Two_pi = 6.283185307;
inline constexpr double Half_pi = Pi / 2;
inline constexpr double Three_half_pi = 4.71238898;
inline constexpr double Deg_to_rad = Pi / 180;
inline constexpr double Deg_per_rad = 57.29577951;

// sin(k x 0.1 degree) for k = 0..1800 (the loaded table has 1805 entries); null until loaded.
extern double* Trig_table;
inline constexpr int Trig_table_size = 1805;
// Mirrors of the cache's tilt copies, read by the integer screen rotation.
extern std::int16_t Icos_tilt;
extern std::int16_t Isin_tilt;
extern std::int16_t Itilt_ar;

// x truncated toward zero into a 32-bit integer; out-of-range values stop at the limits and a
// NaN gives 0 (every double-to-integer conversion of the engine goes through it, so it is inline).
inline std::int32_t trunc_to_i32(double x)
{
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    constexpr double bottom = std::numeric_limits<std::int32_t>::min();
    if (std::isnan(x))
        return 0;
    if (x >= top)
        return std::numeric_limits<std::int32_t>::max();
    if (x <= bottom)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(x);
}
// x - y x trunc(x / y); the sign follows x.
double my_fmod(double x, double y);
// In place: degrees into 0..360 (a negative multiple of 360 gives 360).
void adjust_angle(double* degrees);
// In place: radians into 0..2pi (a negative multiple of 2pi gives 2pi).
void adjust_angle_rads(double* radians);
// In place: radians 0..2pi folded into -pi/2..pi/2 as a latitude; also returns it.
double adjust_angle_rads_90(double* radians);
// An angle (degrees) from an inverse tangent moved into the quadrant of the signs of x and y.
double adjust_quadrant(double degrees, double x, double y);
// The same in radians.
double adjust_quadrant_rads(double radians, double x, double y);
// Direction (radians 0..2pi) of the screen vector from point 2 to point 1, y pointing down.
double angle2(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Quadrant 0..3 of a screen vector (see the definition for the axes).
std::int32_t check_sector(std::int32_t x, std::int32_t y);
// Length of a vector.
double distance3(double x, double y, double z);
// 1 when v lies on the span from a to b on a circle (a >= b wraps; a == b is the whole circle).
std::int32_t is_point_in_span(double v, double a, double b);
// x rounded to the nearest multiple of |step|, halves toward zero; a step of 0 returns x.
double fround(double x, double step);
// Table sine of an angle (radians, truncated to 0.1 degree); writes the cosine.
double fastsincos(double* cosine, double angle_rad);
// Fills the cache fields it owns from the state's view centre, tilt and place; returns 1.
std::int32_t set_turbo_vars(State_str* state, Turbo_vars_str* turbo);
