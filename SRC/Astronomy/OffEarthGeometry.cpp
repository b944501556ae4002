// The geometry of a viewpoint in space (see OffEarthGeometry.h).  Owns the tilt's sine and
// cosine of get_oev_lookangle.
#include "Astronomy/OffEarthGeometry.h"

#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/STATE.h"

namespace {

// Radians, about -23.44 degrees; negative because get_oev_lookangle works with negated longitudes.
constexpr double Ecliptic_tilt = -0.4091386;

}  // namespace

Long_point_str helio_point(double l, double b, double r_au)
{
    Long_point_str p;
    // The distance is cut to whole units, so 1 AU becomes 4647781; an int32 holds about 462 AU.
    convert_hcoords_to_rect(l, b, trunc_to_i32(r_au * Units_per_au), &p.x, &p.y, &p.z);
    return p;
}

void get_oev_lookangle(State_str* state, double l, double b, double r, double* ra, double* dec)
{
    static bool tilt_known = false;
    static double sin_t = 0, cos_t = 0;
    if (!tilt_known) {
        sin_cosX(&sin_t, &cos_t, Ecliptic_tilt);
        tilt_known = true;
    }
    // Both longitudes are negated, so the two points share one mirrored frame; changing only one
    // would skew the direction.
    const Long_point_str v = helio_point(-state->vp_l, state->vp_b, state->vp_r);
    const Long_point_str t = helio_point(Two_pi - l, b, r);
    // Rotation about the x axis, which leaves x as it is.
    const auto turned_y = [&](const Long_point_str& p) { return trunc_to_i32(p.y * cos_t - p.z * sin_t); };
    const auto turned_z = [&](const Long_point_str& p) { return trunc_to_i32(p.y * sin_t + p.z * cos_t); };
    // Subtracting as doubles keeps far-apart points from overflowing int32.
    double dx = double(t.x) - v.x, dy = double(turned_y(t)) - turned_y(v), dz = double(turned_z(t)) - turned_z(v);
    const double s = std::trunc(std::sqrt(dx * dx + dy * dy + dz * dz)) / Sphere_radius;
    // Scales the vector to about Sphere_radius; coincident points give s = 0 and skip the
    // division.
    if (s != 0) {
        dx = std::trunc(dx / s);
        dy = std::trunc(dy / s);
        dz = std::trunc(dz / s);
    }
    // Subtracting the right ascension from 2 pi undoes the mirroring.
    rect_to_sphere(std::int32_t(dx), std::int32_t(dy), std::int32_t(dz), ra, dec);
    *ra = Two_pi - *ra;
}
