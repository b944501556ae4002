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

// The point in the viewer's frame: its depth, horizontal and vertical offsets.
struct Seen {
    double depth, h, vert;
};

inline Seen seen_from(const Viewer& v, double x, double y, double z)
{
    const double dx = x - v.xv_prime;
    const double dy = y * v.cos_tilt - z * v.sin_tilt - v.yv_prime;
    const double dz = y * v.sin_tilt + z * v.cos_tilt - v.zv_prime;

    const double a = dx * v.cos_theta - dy * v.sin_theta;
    const double h = dx * v.sin_theta + dy * v.cos_theta;
    return {a * v.cos_phi + dz * v.sin_phi, h, dz * v.cos_phi - a * v.sin_phi};
}

// The offsets across and up, in pixels from the centre, before they are cut to whole pixels.
inline void offsets_on_screen(const Seen& p, Screen_scale scale, double* across, double* up)
{
    double range = std::sqrt(p.depth * p.depth + p.h * p.h + p.vert * p.vert);
    range = range == 0 ? 0.1 : range;
    *across = p.h / range / scale.across;
    *up = p.vert / range / scale.up;
}

// The screen position of a point `depth` deep whose offsets are given; false, with the position
// left alone, when it lies more than 1000 units behind the viewer.
bool place_at(const Display_str& d, double depth, double across, double up, std::int32_t* sx, std::int32_t* sy)
{
    if (depth < Farthest_behind)
        return false;
    *sx = to_screen_coord(std::trunc(across) + d.win_width / 2);
    *sy = to_screen_coord(d.win_height - std::trunc(up) - d.win_height / 2);
    return true;
}

// The point in the viewer's frame (depth, horizontal, vertical) and its screen position; false,
// with the position left alone, when it lies more than 1000 units behind the viewer.
bool place_on_screen(const Viewer& v, const Display_str& d, Screen_scale scale, std::int32_t x, std::int32_t y,
                     std::int32_t z, double* seen, std::int32_t* sx, std::int32_t* sy)
{
    const Seen p = seen_from(v, x, y, z);
    seen[0] = p.depth;
    seen[1] = p.h;
    seen[2] = p.vert;
    double across = 0, up = 0;
    offsets_on_screen(p, scale, &across, &up);
    return place_at(d, p.depth, across, up, sx, sy);
}

// Points are projected a batch of a fixed size at a time, each step over the whole batch, so
// that the compiler can do two or more at once: the same operations, the same results.
constexpr int kBatch = 32;

struct Batch {
    double x[kBatch], y[kBatch], z[kBatch];
    double depth[kBatch], across[kBatch], up[kBatch];
};

void project_batch(const Viewer& v, Screen_scale scale, Batch& b)
{
    for (int j = 0; j < kBatch; ++j) {
        const Seen p = seen_from(v, b.x[j], b.y[j], b.z[j]);
        b.depth[j] = p.depth;
        offsets_on_screen(p, scale, &b.across[j], &b.up[j]);
    }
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
    double seen[3];
    const bool placed = place_on_screen(viewer(), state->display, scale, point->x, point->y, point->z, seen, sx, sy);
    if (out != nullptr) {
        out->x = trunc_to_i32(seen[0]);
        out->y = trunc_to_i32(seen[1]);
        out->z = trunc_to_i32(seen[2]);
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
    Batch b{};
    for (int first = 0; first < count; first += kBatch) {
        const int n = std::min(kBatch, count - first);
        for (int j = 0; j < n; ++j) {
            const int i = (first + j) * step;
            b.x[j] = x[i];
            b.y[j] = y[i];
            b.z[j] = z ? z[i] : 0;
        }
        project_batch(v, scale, b);
        for (int j = 0; j < n; ++j) {
            const int k = first + j;
            sx[k] = sy[k] = Not_on_screen;
            place_at(state->display, b.depth[j], b.across[j], b.up[j], &sx[k], &sy[k]);
        }
    }
}
