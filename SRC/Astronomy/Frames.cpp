// Coordinate frames (see Frames.h).  No data of its own: reads the state's sidereal time and
// the latitude in its trigonometry cache, and follows the table-trigonometry switch through
// sin_cosX.  Called by the projection, the orbits, precession and the sky-window layers.
#include "Astronomy/Frames.h"

#include <algorithm>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"

namespace {

double clamp_unit(double v)
{
    return std::clamp(v, -1.0, 1.0);
}

}  // namespace

void ecl_to_equ(double lambda, double beta, double* ra, double* dec)
{
    ecl_to_equ_tilted(lambda, beta, Sin_obliquity, Cos_obliquity, ra, dec);
}

void ecl_to_equ_tilted(double lambda, double beta, double sin_obliquity, double cos_obliquity, double* ra, double* dec)
{
    double sin_b = 0, cos_b = 0, sin_l = 0, cos_l = 0;
    sin_cosX(&sin_b, &cos_b, beta);
    sin_cosX(&sin_l, &cos_l, lambda);
    *dec = std::asin(clamp_unit(sin_b * cos_obliquity + cos_b * sin_obliquity * sin_l));
    const double y = sin_l * cos_obliquity - (sin_b / cos_b) * sin_obliquity;
    const double x = cos_l;
    *ra = adjust_quadrant_rads(std::atan2(y, x), x, y);
    adjust_angle_rads(ra);
}

void convert_lambda_to_ra_dec(double lambda, double* ra, double* dec)
{
    double s = 0, c = 0;
    sin_cosX(&s, &c, lambda);
    if (c == 0)
        c = 0.01;
    *ra = adjust_quadrant(std::atan(s / c * 0.9174) * Deg_per_rad, c, s) / Deg_per_rad;
    *dec = std::asin(clamp_unit(s * 0.398));
}

double ra_to_ha(Date_str* date, double ra)
{
    const double h = date->lst - ra;
    return h < 0 ? h + Two_pi : h;
}

namespace {

// The horizon and the equatorial frames mirror each other through the observer's latitude:
// from a latitude-like angle p (dec or alt) and a longitude-like angle q (hour angle or
// azimuth) this gives the other frame's p and q; q runs the other way, so a q whose sine is
// not negative gives 2 pi minus the arc cosine.  A zero divisor is replaced by the guard.
void mirror_frame(const Turbo_vars_str& turbo, double p, double q, double guard, double* p_out, double* q_out)
{
    double sin_p = 0, cos_p = 0, sin_q = 0, cos_q = 0;
    sin_cosX(&sin_p, &cos_p, p);
    sin_cosX(&sin_q, &cos_q, q);
    const double sin_p_out = clamp_unit(turbo.cos_lat * cos_p * cos_q + turbo.sin_lat * sin_p);
    *p_out = std::asin(sin_p_out);
    double unused = 0, cos_p_out = 0;
    sin_cosX(&unused, &cos_p_out, *p_out);
    double d = turbo.cos_lat * cos_p_out;
    if (d == 0)
        d = guard;
    const double a = std::acos(clamp_unit((sin_p - sin_p_out * turbo.sin_lat) / d));
    *q_out = sin_q >= 0 ? Two_pi - a : a;
}

}  // namespace

void ceq_to_hor(State_str* state, double, double ra, double dec, double* alt, double* az)
{
    double h = state->gmt_date.lst - ra;
    if (h < 0)
        h += Two_pi;
    mirror_frame(state->turbo, dec, h, 0.0001, alt, az);
}

void hor_to_ceq(State_str* state, double, double alt, double az, double* ra, double* dec)
{
    double h = 0;
    mirror_frame(state->turbo, alt, az, 0.01, dec, &h);
    double r = state->gmt_date.lst - h;
    if (r < 0)
        r += Two_pi;
    else if (r > Two_pi)
        r -= Two_pi;
    *ra = r;
}

void sphere_to_rect(double lambda, double beta, std::int32_t r, std::int32_t* x, std::int32_t* y, std::int32_t* z)
{
    double sin_l = 0, cos_l = 0, sin_c = 0, cos_c = 0;
    sin_cosX(&sin_l, &cos_l, lambda);
    sin_cosX(&sin_c, &cos_c, Half_pi - beta);
    *x = trunc_to_i32(sin_c * r * cos_l);
    *y = trunc_to_i32(sin_c * sin_l * r);
    *z = trunc_to_i32(r * cos_c);
}

void convert_hcoords_to_rect(double lambda, double beta, std::int32_t r, std::int32_t* x, std::int32_t* y,
                             std::int32_t* z)
{
    sphere_to_rect(lambda, beta, r, x, y, z);
}

void rect_to_sphere(std::int32_t x, std::int32_t y, std::int32_t z, double* ra, double* dec)
{
    // The declination from the height over the length in the equator's plane: asin of z alone
    // loses all precision near the poles.
    *dec = std::atan2(double(z), std::hypot(double(x), double(y)));
    if (x == 0)
        x = 1;
    double a = std::atan(double(y) / double(x));
    switch (check_sector(x, y)) {
    case 1:
    case 2: a += Pi; break;
    case 3: a += Two_pi; break;
    default: break;
    }
    *ra = a;
}

void rect_to_sphere2(double x, double y, double z, double* r, double* lambda, double* beta)
{
    if (x == 0 && y == 0 && z == 0)
        x = 0.0001;
    *r = std::sqrt(x * x + y * y + z * z);
    *beta = std::asin(clamp_unit(z / *r));
    *lambda = std::atan2(y, x);
}
