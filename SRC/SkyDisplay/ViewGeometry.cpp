// View geometry (see ViewGeometry.h).  Owns Extents and F_Sef; writes the projection constants of
// Projection.h and the view fields of the state.  Called by the redraw of STARWIN, the key
// steps of SKYRENDE and every command that moves the view.
#include "SkyDisplay/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/HoverMode.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"

// Turns a view centre and field into the numbers a redraw works from. init_extents builds five
// vectors for a view straight ahead, rotate_extents turns them to the centre's direction in
// Extents, and set_limits reads angles off the turned corners before get_ranges boxes them in.
// Each step reads what the one before it wrote, so their order is fixed. set_lookangle and
// set_lock_direction write only to the state, so Extents keeps the former view until those steps
// run again.
std::int32_t Extents[Extent_values] = {};
double F_Sef = 0;

namespace {

// A hair under Landscape_alt_limit (0.34907): a centre at exactly 20 degrees passes the test in
// lower_centre_toward_horizon and comes out at 20 degrees again.
constexpr double Landscape_alt_test = 0.349;
constexpr double Wide_field = 2.967059728549978;        // 170 degrees
constexpr double Margin_30_field = 1.2217304764617556;  // 70 degrees
constexpr double Margin_10_field = 0.5235987756264667;  // 30 degrees
constexpr int Row = 5;

// Fixed point with eight fractional bits: 0.5 becomes 128 and 1.0 becomes 256.
std::int16_t fixed_256(double v)
{
    return clamp_to_i16(trunc_to_i32(v * 256));
}

bool ask(State_str* state, const char* text, const char* second_line)
{
    return yes_no_requesterX(state, text, second_line, 1, win::sky) == 1;
}

// How far above or below the view centre a direction may lie and still be well inside the field:
// three quarters of the field's half height (the projection is orthographic, the field spans
// the window's width).
double reach_in_field(const State_str* state)
{
    const Display_str& d = state->display;
    const double height_share = d.win_width > 0 && d.win_height > 0 ? double(d.win_height) / d.win_width : 1.0;
    // With a 60 degree field in an 800 by 600 window this is asin(0.5 * 0.75), about 22 degrees,
    // and the reach returned is about 16.5. The cap at 1 keeps asin defined when the window is
    // taller than it is wide.
    const double half_height = std::asin(std::min(1.0, std::sin(state->field_of_view * 0.5) * height_share));
    return 0.75 * half_height;
}

const char* locked_object_name(const State_str* state)
{
    if (state->lock_index == 1)
        return Pnames[9];
    if (state->lock_index == 2)
        return Pnames[10];
    return state->lock_node ? state->lock_node->name : "";
}

// True means the caller may go on, which includes the case where neither mode is on. Hover mode is
// looked at first and returns at once, so one call puts at most one question.
bool user_leaves_hover_or_flyby(State_str* state)
{
    char text[300];
    if (flag_on(state->flags, flag::hover)) {
        std::snprintf(text, sizeof text, "%s %s, %s?", message_line(299), message_line(300), message_line(298));
        if (!ask(state, text, nullptr))
            return false;
        exit_hover_mode(state);
        return true;
    }
    if (flag_on(state->flags, flag::flyby_active)) {
        std::snprintf(text, sizeof text, "%s %s, %s?", message_line(299), message_line(301), message_line(298));
        if (!ask(state, text, nullptr))
            return false;
        exit_flyby(state);
    }
    return true;
}

bool user_releases_lock(State_str* state)
{
    char text[300], second[300];
    // The name has to be fetched before the lock is cleared, because locked_object_name finds it
    // through lock_index and lock_node.
    std::snprintf(text, sizeof text, "%s %s", message_line(2), locked_object_name(state));
    std::snprintf(second, sizeof second, "%s?", message_line(304));
    if (!ask(state, text, second))
        return false;
    // Index, node and flag are cleared together; a node left behind would still be read by
    // locked_object_name.
    state->lock_index = -1;
    state->lock_node = nullptr;
    clear_flag(state->flags, flag::locked);
    return true;
}

}  // namespace

long set_lookangle(State_str* state, double ra, double dec, double field)
{
    if (!std::isfinite(ra) || !std::isfinite(dec) || !user_leaves_hover_or_flyby(state))
        return 0;
    // The old centre and field are kept before anything overwrites them.
    state->saved_ra = state->center_ra;
    state->saved_dec = state->center_dec;
    state->saved_fov = state->field_of_view;
    state->field_of_view = field;
    if (flag_on(state->flags, flag::landscape) || state->frame_mode == sky_frame::horizon)
        ceq_to_hor(state, state->latitude, ra, dec, &state->center_alt, &state->center_az);
    if (flag_on(state->flags, flag::locked) && !user_releases_lock(state))
        return 0;
    dec = std::clamp(dec, -Half_pi, Half_pi);
    // Only one turn is added or taken away, so ra may be at most a turn out of range: -0.1 becomes
    // about 6.183.
    if (ra > Two_pi)
        ra -= Two_pi;
    else if (ra < 0)
        ra += Two_pi;
    set_flag(state->flags, flag::force_clear);
    state->center_ra = ra;
    state->center_dec = dec;
    return 1;
}

void set_lock_direction(State_str* state)
{
    const auto* body = static_cast<const Orbit_str*>(state->lock_node);
    // On the Earth the stored ra and dec of the object are copied; off the Earth the direction is
    // worked out from its heliocentric place, which for the Sun is the origin, hence the three
    // zeros. With lock_index 0 and no node the centre stays where it was.
    if (state->view_mode == viewing::on_earth) {
        if (state->lock_index == 0 && body) {
            state->center_ra = body->ra;
            state->center_dec = body->dec;
        } else if (state->lock_index == 1) {
            state->center_ra = state->sun_ra;
            state->center_dec = state->sun_dec;
        } else if (state->lock_index == 2) {
            state->center_ra = state->moon_ra;
            state->center_dec = state->moon_dec;
        }
    } else if (state->view_mode == viewing::off_earth) {
        if (state->lock_index == 0 && body)
            get_oev_lookangle(state, body->helio_l, body->helio_b, body->helio_r, &state->center_ra,
                              &state->center_dec);
        else if (state->lock_index == 1)
            get_oev_lookangle(state, 0, 0, 0, &state->center_ra, &state->center_dec);
        else if (state->lock_index == 2)
            get_oev_lookangle(state, state->moon_helio_lon, state->moon_helio_lat, state->moon_helio_dist,
                              &state->center_ra, &state->center_dec);
    }
    // Altitude and azimuth are derived from the new centre, so this must follow the branches
    // above.
    ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
    if (flag_on(state->flags, flag::landscape))
        set_flag(state->flags, flag::force_clear);
}

void lower_centre_toward_horizon(State_str* state, double* ra, double* dec)
{
    if (state->view_mode != viewing::on_earth)
        return;
    double alt = 0, az = 0;
    ceq_to_hor(state, state->latitude, *ra, *dec, &alt, &az);
    if (std::fabs(alt) <= Landscape_alt_test)
        return;
    // With a reach of 16.5 degrees an altitude of 50 comes down to 33.5, while 25 stops at 20
    // because 8.5 would be under the limit. copysign then puts a direction below the horizon back
    // below it: -50 becomes -33.5.
    const double lowered = std::max(Landscape_alt_limit, std::fabs(alt) - reach_in_field(state));
    hor_to_ceq(state, state->latitude, std::copysign(lowered, alt), az, ra, dec);
}

void init_extents(State_str* state)
{
    const double h = state->field_of_view * 0.5;
    const std::int32_t s = trunc_to_i32(Sphere_radius * std::sin(h));
    const std::int32_t minus_s = trunc_to_i32(-Sphere_radius * std::sin(h));
    const std::int32_t c = trunc_to_i32(Sphere_radius * std::cos(h));
    // In view coordinates x points at the centre of the view. Row 2 is the centre itself and the
    // other rows are the corners, with y and z at plus or minus s. set_limits picks corners by row
    // number, so the order of the rows must not change.
    const std::int32_t rows[Row][3] = {
        {c, s, s}, {c, minus_s, minus_s}, {Sphere_radius, 0, 0}, {c, s, minus_s}, {c, minus_s, s}};
    for (int r = 0; r < Row; ++r) {
        for (int k = 0; k < Row; ++k)
            Initextents[r * Row + k] = k < 3 ? rows[r][k] : 0;
    }

    Display_str& d = state->display;
    const double width = d.win_width > 0 ? d.win_width : 1;
    // Star-sphere units per pixel across the window's width; a width of zero or less counts as 1
    // so that the division holds.
    d.scale_y = (s - minus_s + 1) / width;
    // Beyond 170 degrees a pixel stands for half as much again of the sphere.
    if (state->field_of_view > Wide_field)
        d.scale_y *= 1.5;
    d.scale_x = d.scale_y;
    d.extent_y = clamp_to_i16(trunc_to_i32(d.scale_y));
    d.extent_x = clamp_to_i16(trunc_to_i32(d.scale_x));

    const double aspect = d.win_aspect != 0 ? d.win_aspect : 1;
    // Row 2 holds 0 in y and z, so F_Sef, Sef, the z offset and Ie2_Y all come out as 0 with the
    // rows built above.
    F_Sef = Initextents[2 * Row + 2] / aspect;
    Sef = clamp_to_i16(trunc_to_i32(F_Sef));
    d.z_offset = Sef;
    Ie2_Y = clamp_to_i16(Initextents[2 * Row + 1]);
    // The scales again with five fractional bits: 2.5 units per pixel is stored as 80, where
    // extent_y keeps only 2.
    Wsf = clamp_to_i16(trunc_to_i32(d.scale_y * 32));
    Hsf = clamp_to_i16(trunc_to_i32(d.scale_x * 32));
}

void rotate_extents(State_str* state)
{
    Turbo_vars_str& t = state->turbo;
    // The turbo values are written before the loop because rotate_to_eyepoint is given nothing but
    // the state to learn the rotation from.
    t.cos_ra_inv = std::cos(state->center_ra);
    t.sin_ra_inv = std::sin(-state->center_ra);
    t.cos_dec_inv = std::cos(state->center_dec);
    t.sin_dec_inv = std::sin(state->center_dec);
    t.icos_ra_inv = fixed_256(t.cos_ra_inv);
    t.isin_ra_inv = fixed_256(t.sin_ra_inv);
    t.icos_dec_inv = fixed_256(t.cos_dec_inv);
    t.isin_dec_inv = fixed_256(t.sin_dec_inv);
    for (int r = 0; r < Row; ++r) {
        const std::int32_t* in = &Initextents[r * Row];
        std::int32_t* out = &Extents[r * Row];
        rotate_to_eyepoint(state, in[0], in[1], in[2], &out[0], &out[1], &out[2]);
        out[3] = out[4] = 0;
    }
}

void set_limits(State_str* state)
{
    double ra[Row] = {}, dec[Row] = {};
    // Row 2, the centre, is left out: only the corners bound the angles.
    for (int r : {0, 1, 3, 4})
        rect_to_sphere(Extents[r * Row], Extents[r * Row + 1], Extents[r * Row + 2], &ra[r], &dec[r]);

    // Circles of right ascension close up towards the pole, so the corners nearer to it span more.
    // A northern view takes the two upper corners (rows 4 and 0), a southern one the two lower
    // (rows 1 and 3).
    const bool north = state->center_dec >= 0;
    double min_ra = north ? ra[4] : ra[1];
    double max_ra = north ? ra[0] : ra[3];
    double min_dec = dec[1];
    double max_dec = dec[0];
    const double h = state->field_of_view * 0.5;
    // With a pole in view every right ascension occurs and the corners no longer bound it. Centre
    // 70 and field 60 degrees reach 100, so ra runs the full circle and the upper declination is
    // 90.
    if (state->center_dec + h > Half_pi) {
        min_ra = 0;
        max_ra = Two_pi;
        max_dec = Half_pi;
    } else if (state->center_dec - h < -Half_pi) {
        min_ra = 0;
        max_ra = Two_pi;
        min_dec = -Half_pi;
    }
    state->limit_min_ra = min_ra;
    state->limit_max_ra = max_ra;
    state->limit_min_dec = min_dec;
    state->limit_max_dec = max_dec;

    state->limit_max_alt = state->center_alt + h;
    state->limit_min_alt = state->center_alt - h;
    // The same at the zenith and the nadir: altitude 75 with a 60 degree field is cut from 105 to
    // 90, and the azimuth runs the full circle.
    if (state->limit_max_alt > Half_pi || state->limit_min_alt < -Half_pi) {
        if (state->limit_max_alt > Half_pi)
            state->limit_max_alt = Half_pi;
        else
            state->limit_min_alt = -Half_pi;
        state->limit_min_az = 0;
        state->limit_max_az = Two_pi;
    } else {
        // These are not brought back into 0 to 2 pi: azimuth 10 with a 60 degree field gives -20
        // and 40 degrees, so readers must allow for values outside the circle.
        state->limit_min_az = state->center_az - h;
        state->limit_max_az = state->center_az + h;
    }
    get_ranges(state);
}

void get_ranges(State_str* state)
{
    std::int32_t low[3], high[3];
    // The lowest and highest of each coordinate over all five rows. The centre row counts too,
    // since the sphere bulges out beyond its corners there.
    for (int k = 0; k < 3; ++k) {
        low[k] = high[k] = Extents[k];
        for (int r = 1; r < Row; ++r) {
            low[k] = std::min(low[k], Extents[r * Row + k]);
            high[k] = std::max(high[k], Extents[r * Row + k]);
        }
        high[k] = std::min(high[k], Sphere_radius);
        low[k] = std::max(low[k], -Sphere_radius);
    }
    const double field = state->field_of_view;
    // The tests are strict, in degrees: above 70 the margin is 30, above 30 it is 10, otherwise 5.
    // In sphere units the pad is then 7680, 2560 or 1280.
    const std::int32_t margin = field > Margin_30_field ? 30 : field > Margin_10_field ? 10 : 5;
    const std::int32_t pad = 256 * margin;
    // The padded values are clamped because the range fields hold 16 bits; a plain cast could wrap
    // round and turn the box inside out.
    state->range_xmin = clamp_to_i16(low[0] - pad);
    state->range_xmax = clamp_to_i16(high[0] + pad);
    state->range_ymin = clamp_to_i16(low[1] - pad);
    state->range_ymax = clamp_to_i16(high[1] + pad);
    state->range_zmin = clamp_to_i16(low[2] - pad);
    state->range_zmax = clamp_to_i16(high[2] + pad);
}

void enforce_limits(State_str*) {}

double field_of_view_degrees(const State_str* state)
{
    // Margin_10_field, for one, comes out a few billionths above 30 degrees before rounding and as
    // 30 after it.
    return std::round(state->field_of_view * Deg_per_rad * 1e6) / 1e6;
}
