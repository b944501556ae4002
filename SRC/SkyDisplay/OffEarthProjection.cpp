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

// The viewer, kept between calls.
Viewer& viewer()
{
    static Viewer v;
    return v;
}

void check_viewer(State_str* state)
{
    if (viewer_moved(viewer(), state))
        place_viewer(viewer(), state);
}

// The pixels a unit of the unit direction's offsets takes across and up: width / (2 tan(field /
// 2)) straight from the field, since scaling the field to the viewer's distance from the Sun and
// back again would put every point at the centre for a viewer at the Sun's centre.
struct Screen_scale {
    double across, up;
};

Screen_scale screen_scale(State_str* state)
{
    if (state->field_of_view == Pi)
        state->field_of_view = Pi - 0.01;
    const Display_str& d = state->display;
    const int width = std::max<int>(d.win_width, 1);
    double s = state->fov_tan2 / width;
    if (s == 0)
        s = 0.001;
    double s_vertical = s * d.aspect_ratio;
    if (s_vertical == 0)
        s_vertical = 0.001;
    return {s, s_vertical};
}

// A point in the viewer's frame: depth, horizontal, vertical.  Real is a double, or a pair of
// them for two points at once: the lanes of a pair are worked out as one double each, in the
// same order, and a pair's divisions take the time of one.
using Pair = double __attribute__((vector_size(16)));

template <class Real>
struct Seen {
    Real depth, h, vert;
};

template <class Real>
Seen<Real> seen_from(const Viewer& v, Real x, Real y, Real z)
{
    const Real dx = x - v.xv_prime;
    const Real dy = y * v.cos_tilt - z * v.sin_tilt - v.yv_prime;
    const Real dz = y * v.sin_tilt + z * v.cos_tilt - v.zv_prime;

    const Real a = dx * v.cos_theta - dy * v.sin_theta;
    const Real h = dx * v.sin_theta + dy * v.cos_theta;
    return {a * v.cos_phi + dz * v.sin_phi, h, dz * v.cos_phi - a * v.sin_phi};
}

// The distance of a point from the viewer, 0.1 for the viewer's own place.
double range_of(double square)
{
    const double range = std::sqrt(square);
    return range == 0 ? 0.1 : range;
}

Pair range_of(Pair square)
{
    return Pair{range_of(square[0]), range_of(square[1])};
}

// The point's offsets from the centre in pixels, before they are truncated.
template <class Real>
void screen_offsets(const Seen<Real>& p, Screen_scale scale, Real* across, Real* up)
{
    const Real range = range_of(p.depth * p.depth + p.h * p.h + p.vert * p.vert);
    *across = p.h / range / scale.across;
    *up = p.vert / range / scale.up;
}

// The screen position of a point at `depth` with its offsets; false, with the position left
// alone, when it lies more than 1000 units behind the viewer.
bool place_on_screen(const Display_str& d, double depth, double across, double up, std::int32_t* sx, std::int32_t* sy)
{
    if (depth < Farthest_behind)
        return false;
    *sx = to_screen_coord(std::trunc(across) + d.win_width / 2);
    *sy = to_screen_coord(d.win_height - std::trunc(up) - d.win_height / 2);
    return true;
}

}  // namespace

std::int32_t off_earth_screen_coords(State_str* state, std::int32_t window, Long_point_str* point, Long_point_str* out,
                                     std::int32_t* sx, std::int32_t* sy, std::int32_t flags)
{
    *sx = *sy = Not_on_screen;
    const bool clip = (flags & Oe_clip_test) != 0;
    if ((flags & Oe_first_point) != 0) {
        if (clip)
            is_point_inside_window(window, 0, 0, 0, 1);
        check_viewer(state);
    }
    const Screen_scale scale = screen_scale(state);
    const Seen<double> seen = seen_from<double>(viewer(), point->x, point->y, point->z);
    double across = 0, up = 0;
    screen_offsets(seen, scale, &across, &up);
    const bool placed = place_on_screen(state->display, seen.depth, across, up, sx, sy);
    if (out != nullptr) {
        out->x = trunc_to_i32(seen.depth);
        out->y = trunc_to_i32(seen.h);
        out->z = trunc_to_i32(seen.vert);
    }
    if (!placed)
        return 0;
    return clip ? std::int32_t(is_point_inside_window(window, *sx, *sy, 0, 2)) : 0;
}

void off_earth_trace_screen_coords(State_str* state, const std::int32_t* x, const std::int32_t* y,
                                   const std::int32_t* z, int step, int count, std::int32_t* sx, std::int32_t* sy)
{
    if (count <= 0)
        return;
    check_viewer(state);
    const Screen_scale scale = screen_scale(state);
    const Viewer& v = viewer();
    const Display_str& d = state->display;
    auto coordinate = [step](const std::int32_t* c, int k) { return c ? double(c[k * step]) : 0.0; };
    int k = 0;
    for (; k + 1 < count; k += 2) {
        const Pair px{coordinate(x, k), coordinate(x, k + 1)}, py{coordinate(y, k), coordinate(y, k + 1)},
            pz{coordinate(z, k), coordinate(z, k + 1)};
        const Seen<Pair> seen = seen_from(v, px, py, pz);
        Pair across, up;
        screen_offsets(seen, scale, &across, &up);
        for (int lane = 0; lane < 2; ++lane) {
            sx[k + lane] = sy[k + lane] = Not_on_screen;
            place_on_screen(d, seen.depth[lane], across[lane], up[lane], &sx[k + lane], &sy[k + lane]);
        }
    }
    if (k < count) {
        const Seen<double> seen = seen_from(v, coordinate(x, k), coordinate(y, k), coordinate(z, k));
        double across = 0, up = 0;
        screen_offsets(seen, scale, &across, &up);
        sx[k] = sy[k] = Not_on_screen;
        place_on_screen(d, seen.depth, across, up, &sx[k], &sy[k]);
    }
}
