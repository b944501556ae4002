// Angles and fast trigonometry (see Angles.h).  Owns Trig_table, filled by the sine-table loader
// at start-up, and the tilt globals Icos_tilt, Isin_tilt, Itilt_ar, written here and by the
// horizon tilt of the sky projection.  Called by every module of the engine.
#include "Astronomy/Angles.h"

#include <cmath>
#include <limits>

#include "Catalogues/STATE.h"

// Reduces angles to one turn, puts them in the right quadrant, rounds values and supplies sines
// and cosines. The reducing functions rewrite the caller's variable, and the rest return their
// result. State shared between calls is limited to the sine table and the tilt globals. fastsincos
// turns an angle into wrapped table indices and uses the library while the table pointer is null.
// set_turbo_vars fills the view cache from the state and copies two of its tilt values to the
// globals, so both change together.
double* Trig_table = nullptr;
std::int16_t Icos_tilt = 0;
std::int16_t Isin_tilt = 0;
std::int16_t Itilt_ar = 0;

// An infinite or NaN quotient, as with y = 0, gives x back unchanged. A caller that wants a
// positive result from a negative x has to add y itself: -30 by 360 stays -30.
double my_fmod(double x, double y)
{
    const double quotient = std::trunc(x / y);
    if (!std::isfinite(quotient))
        return x;
    return x - y * quotient;
}

void adjust_angle(double* degrees)
{
    // The sign test below needs the value as given, not the reduced one: -390 reduces to -30 and
    // becomes 330, while -360 reduces to zero and still gains a turn.
    const double given = *degrees;
    *degrees = given - 360.0 * std::trunc(given / 360.0);
    if (given < 0)
        *degrees += 360.0;
}

void adjust_angle_rads(double* radians)
{
    const double given = *radians;
    *radians = given - Two_pi * std::trunc(given / Two_pi);
    if (given < 0)
        *radians += Two_pi;
}

double adjust_angle_rads_90(double* radians)
{
    // Expects an angle already within 0..2pi. In degrees, 100 becomes 80, 200 becomes -20 and 300
    // becomes -60.
    if (*radians > Half_pi && *radians <= Three_half_pi)
        *radians = Pi - *radians;
    else if (*radians > Three_half_pi)
        *radians -= Two_pi;
    return *radians;
}

namespace {

// Quadrant 1..4 named by the signs of x and y (degrees and radians use different boundaries).
int target_quadrant_deg(double x, double y)
{
    if (y >= 0)
        return x >= 0 ? 1 : 2;
    return x < 0 ? 3 : 4;
}

int target_quadrant_rad(double x, double y)
{
    if (y >= 0)
        return x >= 0 ? 1 : 2;
    return x <= 0 ? 3 : 4;
}

// Quadrant of a negative angle; the three axis values themselves count as quadrant 1.
int negative_angle_quadrant(double a, double quarter, double half, double three_quarters)
{
    if (a > -quarter)
        return 4;
    if (a > -half && a < -quarter)
        return 3;
    if (a > -three_quarters && a < -half)
        return 2;
    return 1;
}

int own_quadrant_deg(double a)
{
    if (a < 0)
        return negative_angle_quadrant(a, 90, 180, 270);
    if (a <= 90)
        return 1;
    if (a <= 180)
        return 2;
    if (a <= 270)
        return 3;
    return 4;
}

constexpr double Three_quarter_turn_rad = 4.712389;

int own_quadrant_rad(double a)
{
    if (a < 0)
        return negative_angle_quadrant(a, Half_pi, Pi, Three_quarter_turn_rad);
    if (a < Half_pi)
        return 1;
    if (a > Half_pi && a < Pi)
        return 2;
    if (a > Pi && a < Three_quarter_turn_rad)
        return 3;
    return 4;
}

// When the quadrants agree, only a negative angle changes, by a whole turn; otherwise the angle
// moves to the opposite quadrant. In degrees, -45 with x = 1, y = -1 gives 315, and with x = -1, y
// = 1 gives 135. A positive angle that disagrees can come out negative: 45 with both signs
// negative gives -135.
double repair_quadrant(double a, bool agree, double half_turn, double turn)
{
    if (agree)
        return a < 0 ? a + turn : a;
    return a >= 0 ? a - half_turn : a + half_turn;
}

}  // namespace

double adjust_quadrant(double degrees, double x, double y)
{
    return repair_quadrant(degrees, target_quadrant_deg(x, y) == own_quadrant_deg(degrees), 180.0, 360.0);
}

double adjust_quadrant_rads(double radians, double x, double y)
{
    return repair_quadrant(radians, target_quadrant_rad(x, y) == own_quadrant_rad(radians), Pi, Two_pi);
}

double angle2(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Subtracting in 64 bits keeps far-apart 32-bit coordinates from overflowing.
    const double dx = double(std::int64_t(x1) - x2);
    const double dy = double(std::int64_t(y2) - y1);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return 0;
    // The arcsine is folded into the first quadrant, then the signs of dx and dy place it: dx =
    // -3, dy = -4 gives about 53 degrees, returned as 180 + 53.
    const double a = std::fabs(std::asin(dy / length));
    if (dy >= 0)
        return dx >= 0 ? a : Pi - a;
    return dx < 0 ? Pi + a : Two_pi - a;
}

std::int32_t check_sector(std::int32_t x, std::int32_t y)
{
    if (y >= 0)
        return x >= 0 ? 0 : 1;
    return x <= 0 ? 2 : 3;
}

double distance3(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

std::int32_t is_point_in_span(double v, double a, double b)
{
    if (a < b)
        return a <= v && v <= b;
    // The span runs through zero here: from 350 to 10, 355 is inside and 180 is not.
    if (a > b)
        return v >= a || v <= b;
    return 1;
}

double fround(double x, double step)
{
    if (step == 0)
        return x;
    const double size = std::fabs(step);
    const double q = x / size;
    // Taking the half off before ceil sends ties toward zero: 2.5 gives 2, 2.6 gives 3 and -2.5
    // gives -2.
    const double n = q >= 0 ? std::ceil(q - 0.5) : std::floor(q + 0.5);
    return n * size;
}

namespace {

constexpr double Tenths_of_degree_per_rad = 572.957795;

// An index in tenths of a degree brought into 0..1800 (negative values from the other end).
std::int64_t half_turn_index(std::int64_t k)
{
    if (k > 1800)
        return k % 1800;
    if (k < 0)
        return k % 1800 + 1800;
    return k;
}

// The angle truncated to tenths of a degree; an angle too large for any table index is reduced
// by whole turns first, so the index always wraps like the angle does.
std::int64_t tenths_of_degree(double angle_rad)
{
    if (!std::isfinite(angle_rad))
        return 0;
    double k = std::trunc(angle_rad * Tenths_of_degree_per_rad);
    if (std::fabs(k) > 1e15)
        k = std::trunc(std::fmod(angle_rad, Two_pi) * Tenths_of_degree_per_rad);
    return std::int64_t(k);
}

}  // namespace

double fastsincos(double* cosine, double angle_rad)
{
    if (Trig_table == nullptr) {
        *cosine = std::cos(angle_rad);
        return std::sin(angle_rad);
    }
    const std::int64_t k = tenths_of_degree(angle_rad);
    std::int64_t a = k % 3600;
    if (a < 0)
        a += 3600;
    // The table covers half a turn, so a, the index within a full turn, supplies the signs. For k
    // = 2000 (200 degrees), i = 200 and the sine is -sin 20. The cosine is read 90 degrees further
    // on, at j = 1100, and negated: -sin 110 = cos 200.
    const std::int64_t i = half_turn_index(k);
    const std::int64_t j = half_turn_index(i + 900);
    const double sine = a >= 1801 ? -Trig_table[i] : Trig_table[i];
    *cosine = (a >= 901 && a <= 2700) ? -Trig_table[j] : Trig_table[j];
    return sine;
}

namespace {

constexpr double Earth_axis_ratio = 0.99664719;
constexpr double Earth_radius_m = 6378140.0;

// Replaces an exact zero only, such as the sine and tangent of latitude 0; other tiny values pass
// unchanged.
double nonzero(double v)
{
    return v == 0 ? 0.000001 : v;
}

std::int16_t fixed_point(double v, double one)
{
    return std::int16_t(trunc_to_i32(v * one));
}

}  // namespace

std::int32_t set_turbo_vars(State_str* state, Turbo_vars_str* turbo)
{
    // The sines take the negated angle for the opposite rotation; the cosine is even, so its angle
    // needs no sign change.
    turbo->sin_dec = std::sin(-state->center_dec);
    turbo->cos_dec = std::cos(state->center_dec);
    turbo->sin_ra = std::sin(-state->center_ra);
    turbo->cos_ra = std::cos(state->center_ra);

    turbo->icos_ra = fixed_point(turbo->cos_ra, 256);
    turbo->isin_ra = fixed_point(turbo->sin_ra, 256);
    turbo->icos_dec = fixed_point(turbo->cos_dec, 256);
    turbo->isin_dec = fixed_point(turbo->sin_dec, 256);

    turbo->cos_lat = nonzero(std::cos(state->latitude));
    turbo->sin_lat = nonzero(std::sin(state->latitude));
    turbo->tan_lat = nonzero(std::tan(state->latitude));
    turbo->cos_long = std::cos(state->longitude);
    turbo->sin_long = std::sin(state->longitude);

    turbo->cos_tilt = std::cos(state->tilt_factor);
    turbo->sin_tilt = std::sin(state->tilt_factor);
    turbo->icos_tilt = fixed_point(turbo->cos_tilt, 8192);
    turbo->isin_tilt = fixed_point(turbo->sin_tilt, 8192);
    Icos_tilt = turbo->icos_tilt;
    Isin_tilt = turbo->isin_tilt;

    // u is the latitude corrected for the Earth's flattening. The height is divided by a radius in
    // metres, so it must be in metres too. The sums below reuse sin_lat and cos_lat, which must
    // already be filled for this latitude.
    const double u = std::atan(Earth_axis_ratio * std::tan(state->latitude));
    const double height_ratio = state->height / Earth_radius_m;
    turbo->rho_sin_phi = Earth_axis_ratio * std::sin(u) + height_ratio * turbo->sin_lat;
    turbo->rho_cos_phi = std::cos(u) + height_ratio * turbo->cos_lat;
    return 1;
}
