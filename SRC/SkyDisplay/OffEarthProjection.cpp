// The off-Earth perspective projection (see OffEarthProjection.h).  Keeps the viewer's values
// (trigonometry of the view direction, position in both frames) in a function-local
// record between calls.  Called per drawn point by the off-Earth overlay, hover and fly-by modes.
#include "SkyDisplay/OffEarthProjection.h"

#include <algorithm>
#include <cmath>

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Projection.h"
#include "Catalogues/STATE.h"
#include "WindowSystem/MISC_UTL.h"

namespace {

constexpr double Ecliptic_tilt = -0.4091386;  // turns ecliptic into equatorial coordinates
constexpr double Farthest_behind = -1000;     // 20-mile units behind the viewer's plane

struct Viewer {
    double old_ra = 0, old_dec = 0, old_r = 0, old_psi = 0, old_l = 0;
    double sin_theta = 0, cos_theta = 0, sin_phi = 0, cos_phi = 0, sin_tilt = 0, cos_tilt = 0;
    std::int32_t xv = 0, yv = 0, zv = 0;
    double xv_prime = 0, yv_prime = 0, zv_prime = 0;
};

bool viewer_moved(const Viewer& v, const State_str* s)
{
    return v.old_ra != s->center_ra || v.old_dec != s->center_dec || v.old_r != s->vp_r || v.old_psi != s->vp_b ||
           v.old_l != s->vp_l;
}

void place_viewer(Viewer& v, const State_str* s)
{
    sin_cosX(&v.sin_theta, &v.cos_theta, s->center_ra);
    sin_cosX(&v.sin_phi, &v.cos_phi, s->center_dec);
    sin_cosX(&v.sin_tilt, &v.cos_tilt, Ecliptic_tilt);
    sphere_to_rect(-s->vp_l, s->vp_b, trunc_to_i32(s->vp_r * Units_per_au), &v.xv, &v.yv, &v.zv);
    v.xv_prime = v.xv;
    v.yv_prime = v.yv * v.cos_tilt - v.zv * v.sin_tilt;
    v.zv_prime = v.yv * v.sin_tilt + v.zv * v.cos_tilt;
    v.old_ra = s->center_ra;
    v.old_dec = s->center_dec;
    v.old_r = s->vp_r;
    v.old_psi = s->vp_b;
    v.old_l = s->vp_l;
}

}  // namespace

std::int32_t off_earth_screen_coords(State_str* state, std::int32_t window, Long_point_str* point, Long_point_str* out,
                                     std::int32_t* sx, std::int32_t* sy, std::int32_t flags)
{
    static Viewer v;
    *sx = *sy = Not_on_screen;
    const bool clip = (flags & Oe_clip_test) != 0;
    if ((flags & Oe_first_point) != 0) {
        if (clip)
            is_point_inside_window(window, 0, 0, 0, 1);
        if (viewer_moved(v, state))
            place_viewer(v, state);
    }
    if (state->field_of_view == Pi)
        state->field_of_view = Pi - 0.01;

    const double dx = point->x - v.xv_prime;
    const double dy = point->y * v.cos_tilt - point->z * v.sin_tilt - v.yv_prime;
    const double dz = point->y * v.sin_tilt + point->z * v.cos_tilt - v.zv_prime;

    const double a = dx * v.cos_theta - dy * v.sin_theta;
    const double h = dx * v.sin_theta + dy * v.cos_theta;
    const double vert = dz * v.cos_phi - a * v.sin_phi;
    const double depth = a * v.cos_phi + dz * v.sin_phi;
    if (out != nullptr) {
        out->x = trunc_to_i32(depth);
        out->y = trunc_to_i32(h);
        out->z = trunc_to_i32(vert);
    }

    double range = std::sqrt(depth * depth + h * h + vert * vert);
    if (range == 0)
        range = 0.1;
    if (depth < Farthest_behind)
        return 0;

    // The offsets are the unit direction's components times width / (2 tan(field / 2)), taken
    // straight from the field: scaling the field to the viewer's distance from the Sun and back
    // again would put every point at the centre for a viewer at the Sun's centre.
    const Display_str& d = state->display;
    const int width = std::max<int>(d.win_width, 1);
    double s = state->fov_tan2 / width;
    if (s == 0)
        s = 0.001;
    double s_vertical = s * d.aspect_ratio;
    if (s_vertical == 0)
        s_vertical = 0.001;
    *sx = to_screen_coord(std::trunc(h / range / s) + d.win_width / 2);
    *sy = to_screen_coord(d.win_height - std::trunc(vert / range / s_vertical) - d.win_height / 2);
    return clip ? std::int32_t(is_point_inside_window(window, *sx, *sy, 0, 2)) : 0;
}
