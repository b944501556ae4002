// The sky projection (see Projection.h).  Owns the projection constants Ie2_Y, Sef, Wsf, Hsf,
// Xoff, Yoff and Initextents, written by the view set-up and the interface start-up; reads the
// state's trigonometry cache and display geometry.  Called by every layer of the sky window.
#include "Astronomy/Projection.h"

#include <algorithm>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Catalogues/STATE.h"

// Turns sky directions into window pixels and pixels back into directions. On the way out, a
// direction becomes an integer vector on a sphere, is rotated into the view frame, is dropped if
// it lies too far behind, and has its y and z scaled to pixels; in the horizon frame the pixel is
// then tilted. screen_to_sky runs these steps backward. Rotation, scales and tilt come from the
// state's cache and display and from shared globals, so these must describe the same view before a
// point is converted.
std::int16_t Ie2_Y = 0;
std::int16_t Sef = 0;
std::int16_t Wsf = 0;
std::int16_t Hsf = 0;
std::int16_t Xoff = 0;
std::int16_t Yoff = 0;
std::int32_t Initextents[Extent_values] = {};

namespace {

constexpr std::int32_t Lowest_eyepoint_component = -25344;

// Clamps before narrowing: an offset of 3000000000 would wrap in a plain cast, but here becomes
// 1048576 and stays on its own side of the window.
std::int32_t to_screen(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, -Screen_coord_limit, Screen_coord_limit));
}

std::int32_t to_i32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// One plane rotation of the fixed-point path: (a c - b s) >> 8 and (a s + b c) >> 8.
void turn_fixed(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t s, std::int64_t* a_out,
                std::int64_t* b_out)
{
    *a_out = (a * c - b * s) >> 8;
    *b_out = (a * s + b * c) >> 8;
}

// A sphere component under a pixel, held far outside the sphere so that its square stays exact.
std::int64_t sphere_component(double v)
{
    // Two squares of at most 2^60 sum to 2^61, so the radicand in screen_to_sky cannot overflow 64
    // bits.
    constexpr double limit = 1 << 30;
    // A NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(v))
        return 0;
    return std::int64_t(std::clamp(std::trunc(v), -limit, limit));
}

bool narrow_field_on(const State_str* state)
{
    return flag_on(state->flags, flag::narrow_field);
}

}  // namespace

void rotate_sky(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* xr, std::int32_t* yr,
                std::int32_t* zr)
{
    const Turbo_vars_str& t = state->turbo;
    if (narrow_field_on(state)) {
        // The first turn, in the x-y plane, already gives the final y; the second mixes only its x
        // with z. Intermediate values are cut to whole units here too.
        const double x1 = trunc_to_i32(x * t.cos_ra - y * t.sin_ra);
        *yr = trunc_to_i32(x * t.sin_ra + y * t.cos_ra);
        *xr = trunc_to_i32(x1 * t.cos_dec - z * t.sin_dec);
        *zr = trunc_to_i32(x1 * t.sin_dec + z * t.cos_dec);
        return;
    }
    // The shift in turn_fixed rounds down, not toward zero: a product sum of -384 gives -2, where
    // truncation would give -1.
    std::int64_t x1 = 0, y1 = 0, x2 = 0, z2 = 0;
    turn_fixed(x, y, t.icos_ra, t.isin_ra, &x1, &y1);
    turn_fixed(x1, z, t.icos_dec, t.isin_dec, &x2, &z2);
    *xr = to_i32(x2);
    *yr = to_i32(y1);
    *zr = to_i32(z2);
}

// Undoes rotate_sky by taking the turns in the opposite order, declination first and then right
// ascension.
void rotate_to_eyepoint(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* xr,
                        std::int32_t* yr, std::int32_t* zr)
{
    const Turbo_vars_str& t = state->turbo;
    if (narrow_field_on(state)) {
        const double x1 = trunc_to_i32(x * t.cos_dec_inv - z * t.sin_dec_inv);
        *zr = trunc_to_i32(x * t.sin_dec_inv + z * t.cos_dec_inv);
        *xr = trunc_to_i32(x1 * t.cos_ra_inv + y * t.sin_ra_inv);
        *yr = trunc_to_i32(y * t.cos_ra_inv - x1 * t.sin_ra_inv);
    } else {
        std::int64_t x1 = 0, z1 = 0, y2 = 0, x2 = 0;
        turn_fixed(x, z, t.icos_dec_inv, t.isin_dec_inv, &x1, &z1);
        // Passing y before x1 reverses the sense of the turn, giving y c - x1 s and y s + x1 c as
        // in the double path.
        turn_fixed(y, x1, t.icos_ra_inv, t.isin_ra_inv, &y2, &x2);
        *xr = to_i32(x2);
        *yr = to_i32(y2);
        *zr = to_i32(z1);
    }
    *xr = std::max(*xr, Lowest_eyepoint_component);
    *yr = std::max(*yr, Lowest_eyepoint_component);
    *zr = std::max(*zr, Lowest_eyepoint_component);
}

void convert_rect_to_screen(State_str* state, std::int32_t, std::int32_t y, std::int32_t z, std::int32_t* sx,
                            std::int32_t* sy)
{
    const Display_str& d = state->display;
    if (narrow_field_on(state)) {
        *sx = to_screen_coord(std::trunc((Initextents[11] - double(y)) / d.scale_y) + d.center_x);
        *sy = to_screen_coord(std::trunc((d.z_offset - double(z)) / d.scale_x) + d.center_y);
    } else {
        // A zero scale is replaced by 1 to avoid dividing by zero. With Ie2_Y 0 and Wsf 64, a y of
        // -100 gives 100 * 32 / 64, or 50 pixels right of the centre.
        const std::int64_t wsf = Wsf != 0 ? Wsf : 1;
        const std::int64_t hsf = Hsf != 0 ? Hsf : 1;
        *sx = to_screen((std::int64_t(Ie2_Y) - y) * 32 / wsf + d.center_x);
        *sy = to_screen((std::int64_t(Sef) - z) * 32 / hsf + d.center_y);
    }
    // The tilt works on finished pixels, so it comes last. It turns about Xoff and Yoff, which
    // must match center_x and center_y or the picture would shift as it turns.
    if (state->frame_mode == sky_frame::horizon)
        tilt_local_view(&state->display, &state->turbo, sx, sy);
}

std::int32_t get_screen_coords(State_str* state, double ra, double dec, std::int32_t* sx, std::int32_t* sy)
{
    *sx = *sy = Not_on_screen;
    std::int32_t x = 0, y = 0, z = 0;
    sphere_to_rect(ra, dec, Sphere_radius, &x, &y, &z);
    std::int32_t xr = 0, yr = 0, zr = 0;
    rotate_sky(state, x, y, z, &xr, &yr, &zr);
    // Points slightly behind the limb still pass: a depth of -59 is projected, -60 is not. A
    // return of 1 concerns depth only; the pixel may lie outside the window.
    if (xr <= -60)
        return 0;
    convert_rect_to_screen(state, xr, yr, zr, sx, sy);
    return 1;
}

std::int32_t get_screen_coords_from_rect(State_str* state, std::int32_t x, std::int32_t y, std::int32_t z,
                                         std::int32_t* sx, std::int32_t* sy)
{
    std::int32_t xr = 0, yr = 0, zr = 0;
    rotate_sky(state, x, y, z, &xr, &yr, &zr);
    std::int32_t result = 0;
    // The cut is tighter than in get_screen_coords: -29 passes, -30 does not.
    if (xr > -30) {
        convert_rect_to_screen(state, xr, yr, zr, sx, sy);
        result = 1;
    } else {
        *sx = *sy = Not_on_screen;
    }
    // The record is made for hidden points too, as -1000, and far pixels are held at the 16-bit
    // limits.
    state->display.last_x = clamp_to_i16(*sx);
    state->display.last_y = clamp_to_i16(*sy);
    return result;
}

std::int32_t hor_to_screen(State_str* state, double alt, double az, std::int32_t* sx, std::int32_t* sy)
{
    double ra = 0, dec = 0;
    hor_to_ceq(state, state->latitude, alt, az, &ra, &dec);
    return get_screen_coords(state, ra, dec, sx, sy);
}

void tilt_local_view(Display_str*, Turbo_vars_str* turbo, std::int32_t* sx, std::int32_t* sy)
{
    // The height is first scaled by the aspect (8192 stands for 1) so that the turn happens in
    // square units, and is divided back at the end. Both offsets are taken before either output is
    // overwritten. With sine 8192 and cosine 0, a point 100 pixels right of the centre moves to
    // 100 below it.
    const std::int64_t dy = ((std::int64_t(*sy) - Yoff) * Itilt_ar) >> 13;
    const std::int64_t dx = std::int64_t(*sx) - Xoff;
    const double aspect = turbo->tilt_aspect != 0 ? turbo->tilt_aspect : 1.0;
    *sx = to_screen(((dx * Icos_tilt - dy * Isin_tilt) >> 13) + Xoff);
    const std::int64_t tilted = (dx * Isin_tilt + dy * Icos_tilt) >> 13;
    // Square pixels need no division: the whole number stays whole (and exact) in doubles.
    *sy = aspect == 1.0 ? to_screen(tilted + Yoff) : to_screen_coord(double(tilted) / aspect + Yoff);
}

double calc_tilt_factor(State_str* state)
{
    Turbo_vars_str& t = state->turbo;
    double az = state->center_az;
    if (az == 0 && state->center_alt / 2 != 0)
        az = 0.017453292520882225;

    t.tilt_aspect = state->display.aspect_ratio;
    // An aspect of 4 would give 32768, one too many for 16 bits, and is held at 32767.
    t.itilt_aspect = std::int16_t(std::clamp(trunc_to_i32(t.tilt_aspect * 8192), INT16_MIN + 0, INT16_MAX + 0));
    Itilt_ar = t.itilt_aspect;

    double ra_upper = 0, dec_upper = 0, ra_lower = 0, dec_lower = 0;
    const double mid_alt = state->center_alt / 2;
    // The two points share an azimuth and stand half a field of view apart, so the line between
    // their pixels shows the local vertical.
    hor_to_ceq(state, state->latitude, mid_alt + state->field_of_view / 4, az, &ra_upper, &dec_upper);
    hor_to_ceq(state, state->latitude, mid_alt - state->field_of_view / 4, az, &ra_lower, &dec_lower);

    // get_screen_coords applies the current tilt in the horizon frame, so it is set to no turn
    // first; otherwise the old tilt would enter the new measurement.
    t.icos_tilt = Icos_tilt = 8192;
    t.isin_tilt = Isin_tilt = 0;
    t.cos_tilt = 1;
    t.sin_tilt = 0;
    // If the upper point lands at y 100 and the lower at y 300 with equal x, atan2 gives a quarter
    // turn and the result is 0.
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    get_screen_coords(state, ra_upper, dec_upper, &x1, &y1);
    get_screen_coords(state, ra_lower, dec_lower, &x2, &y2);

    // The local vertical runs from the lower point to the upper one; the tilt turns it upright.
    // Its direction is taken with its quadrant from both components (y grows downward).
    return std::atan2(t.tilt_aspect * double(y2 - y1), double(x1 - x2)) - Half_pi;
}

void screen_to_sky(State_str* state, std::int32_t sx, std::int32_t sy, double* ra, double* dec)
{
    if (state->frame_mode == sky_frame::horizon) {
        // Negating the tilt and rebuilding the cache makes tilt_local_view turn the pixel
        // backward. The second rebuild must precede rotate_to_eyepoint, which reads the same
        // cache.
        state->tilt_factor = -state->tilt_factor;
        set_turbo_vars(state, &state->turbo);
        tilt_local_view(&state->display, &state->turbo, &sx, &sy);
        state->tilt_factor = -state->tilt_factor;
        set_turbo_vars(state, &state->turbo);
    }
    const Display_str& d = state->display;
    const std::int64_t y = sphere_component(Ie2_Y - double(sx - d.center_x) * d.scale_y);
    const std::int64_t z = sphere_component(d.z_offset - double(sy - d.center_y) * d.scale_x);
    const std::int64_t radicand = std::int64_t(Sphere_radius) * Sphere_radius - y * y - z * z;
    // The positive root picks the near side of the sphere. For a radius of 5000, y 3000 and z 0
    // give x 4000.
    const std::int32_t x = radicand > 0 ? std::int32_t(std::sqrt(double(radicand))) : 0;

    std::int32_t xs = 0, ys = 0, zs = 0;
    rotate_to_eyepoint(state, x, to_i32(y), to_i32(z), &xs, &ys, &zs);
    double ra_out = 0, dec_out = 0;
    rect_to_sphere(xs, ys, zs, &ra_out, &dec_out);
    if (ra != nullptr)
        *ra = ra_out;
    if (dec != nullptr)
        *dec = dec_out;
}

void convert_map_coords_to_screen(const Rect* map, double longitude, double latitude, std::int32_t* x, std::int32_t* y)
{
    double lon = longitude * Deg_per_rad;
    // Brings 180 to 360 degrees onto the western-negative half: 270 becomes -90, which on a map
    // 720 wide falls at x 540. Values below -180 are not wrapped.
    if (lon > 180)
        lon -= 360;
    const double lat = latitude * Deg_per_rad;
    const double width = map->right - map->left;
    const double height = map->bottom - map->top;
    *x = trunc_to_i32(width / 360 * (180 - lon));
    *y = trunc_to_i32(height / 180 * (90 - lat) + 1);
}
