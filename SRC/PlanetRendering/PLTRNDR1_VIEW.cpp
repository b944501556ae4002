// The view of the 3-D planets: the viewer, the view transform, the projection of view-space
// points and the test whether a body is large and near enough to be a globe.

#include "PlanetRendering/PLTRNDR1.h"

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "SkyDisplay/GEN_3D.h"

#include <algorithm>
#include <cmath>

// Filled by init_ecliptic_rotation, which has to run before initviewpoint: while this is all zeros
// the product stored in TInfo.matrix is zero too, and turned points collapse to the origin.
double Om[3][3] = {};
double Vm[3][3] = {};
// Turning a point of the 3-D frame by matrix and then subtracting translation gives its place as
// seen by the viewer. The Sun, the origin of that frame, therefore lies at minus translation.
View_transform_str TInfo{};
namespace {
Viewpoint_str Viewp_addr;
}
Viewpoint_str* Viewp = &Viewp_addr;

namespace {

constexpr double Units_per_au = 4647781.5;
constexpr double Obliquity_of_the_view = 0.4091386;
constexpr long Max_apparent_size = 3000;

// The projection kept between a set-up call and the points projected after it.
struct Projection_params {
    // Points into the State given at set-up, so that State must outlive the projections that
    // follow; null until the first set-up.
    const Display_str* display = nullptr;
    double units_per_pixel_x = 0;
    double units_per_pixel_y = 0;
    double rho = 0;
    // One scale shared by all points of a body, the viewer's distance from the Sun over the
    // distance of the body's centre; 0 when set-up was given no centre.
    double centre_factor = 0;
};
Projection_params Projection;

Long_point_str viewer_position(const State_str* state)
{
    Long_point_str p;
    // The longitude is negated because the frame's y axis is reversed. The distance must fit 32
    // bits, which it does up to about 462 AU.
    convert_hcoords_to_rect(-state->vp_l, state->vp_b, std::int32_t(state->vp_r * Units_per_au), &p.x, &p.y, &p.z);
    return p;
}

double length_of(double x, double y, double z)
{
    const double length = distance3(x, y, z);
    // A zero length becomes 1 because callers divide by the result.
    return length == 0 ? 1 : length;
}

// A pixel offset held inside the 32-bit range: points far outside the view stay far outside.
long to_pixels(double v)
{
    return long(std::clamp(v, -1.0e9, 1.0e9));
}

Orbit_str* planet_record(long id)
{
    dNode* head = Vt_lists[kPlanetsSlot];
    return head ? static_cast<Orbit_str*>(find_node_by_id(head->next, int(id))) : nullptr;
}

// Only x, y and z are written; the screen place held in out stays as it was.
void transform_point(const Globe_point_str& in, Globe_point_str& out, const double m[3][3])
{
    const Long_point_str from{in.x, in.y, in.z};
    Long_point_str to;
    transform_3d_point(&from, &to, m);
    out.x = to.x;
    out.y = to.y;
    out.z = to.z;
}

// The one walk over a globe's points, shared by turning and shifting. A ring is passed over when
// either copy lacks it. Both actions work with src and dst the same record, since each point is
// read before it is overwritten.
template <typename Action>
void for_each_point(const Planet_geo_str* src, Planet_geo_str* dst, const Planet_attrs_str* body, bool globe,
                    bool rings, Action action)
{
    if (globe) {
        for (int r = 0; r < Globe_rows; ++r)
            for (int c = 0; c < Globe_columns; ++c)
                action(src->grid[r][c], dst->grid[r][c]);
        action(src->north, dst->north);
        action(src->south, dst->south);
    }
    if (rings && (body->body_flags & Body_has_rings))
        for (int i = 0; i < body->ring_count; ++i)
            if (src->rings[i] && dst->rings[i])
                for (int k = 0; k < Ring_points; ++k)
                    action(src->rings[i]->points[k], dst->rings[i]->points[k]);
}

}  // namespace

void init_ecliptic_rotation()
{
    for (auto& row : Om)
        for (double& v : row)
            v = 0;
    for (auto& row : Vm)
        for (double& v : row)
            v = 0;
    calc_rot_matrix(Om, Obliquity_of_the_view, 0, 0);
}

void mult_matrices(const double a[3][3], const double b[3][3], double c[3][3])
{
    // The product is built apart so that c may be the same matrix as a or b.
    double product[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c[i][j] = product[i][j];
}

void transform_3d_point(const Long_point_str* in, Long_point_str* out, const double m[3][3])
{
    const double x = in->x, y = in->y, z = in->z;
    // Each product is truncated as it always was; a product or a sum out of the 32-bit range is
    // held at its end, and a product that is not a number counts as 0.
    const auto term = [](double v) { return double(trunc_to_i32(v)); };
    // The point is a row vector, so result j uses column j of m. Truncating each term matters: 7 x
    // 0.5 + 7 x 0.5 gives 3 + 3 = 6, not 7.
    const auto column = [&](int j) { return trunc_to_i32(term(x * m[0][j]) + term(y * m[1][j]) + term(z * m[2][j])); };
    const Long_point_str result{column(0), column(1), column(2)};
    *out = result;
}

void translate_3d_point(const Long_point_str* in, Long_point_str* out, long dx, long dy, long dz)
{
    *out = {std::int32_t(in->x + dx), std::int32_t(in->y + dy), std::int32_t(in->z + dz)};
}

void transform_3d_planet(const Planet_geo_str* src, Planet_geo_str* dst, const Planet_attrs_str* body,
                         const double m[3][3], long mode)
{
    // The mode bits leave parts out: 1 skips the globe, 2 skips the rings, and 0 turns both.
    for_each_point(src, dst, body, !(mode & 1), !(mode & 2),
                   [m](const Globe_point_str& in, Globe_point_str& out) { transform_point(in, out, m); });
}

void translate_3d_planet(const Planet_geo_str* src, Planet_geo_str* dst, const Planet_attrs_str* body, long dx, long dy,
                         long dz)
{
    for_each_point(src, dst, body, true, true, [=](const Globe_point_str& in, Globe_point_str& out) {
        out.x = std::int32_t(in.x + dx);
        out.y = std::int32_t(in.y + dy);
        out.z = std::int32_t(in.z + dz);
    });
}

void initviewpoint(State_str* state, Viewpoint_str* vp)
{
    vp->initialised = 1;
    vp->viewer = viewer_position(state);
    vp->angle[0] = 0;
    vp->angle[1] = -state->center_dec;
    vp->angle[2] = -state->center_ra;
    sin_cosX(&vp->sin0, &vp->cos0, vp->angle[0]);
    sin_cosX(&vp->sin1, &vp->cos1, vp->angle[1]);
    sin_cosX(&vp->sin2, &vp->cos2, vp->angle[2]);
    vp->view_angle = state->field_of_view;
    // With the angles negated and points taken as row vectors, this turns the direction of
    // center_ra, center_dec onto the +x axis. In view space x is therefore depth, y runs across
    // the window and z up it.
    calc_rot_matrix(Vm, 0, -state->center_dec, -state->center_ra);
    // Om stands on the left so that it acts first on a row vector: ecliptic axes to equatorial
    // ones, then to the viewing direction. Swapping the factors would apply the centre's angles to
    // the wrong axes.
    mult_matrices(Om, Vm, TInfo.matrix);
    // Needs the matrix just computed, since the translation is the viewer's place in the turned
    // frame.
    transform_3d_point(&vp->viewer, &TInfo.translation, TInfo.matrix);
    vp->eye = TInfo.translation;
}

void off_earth_screen_coords2(State_str* state, long x, long y, long z, long* sx, long* sy, long mode,
                              const Long_point_str* centre)
{
    // A set-up call only stores the scale for later calls and returns without touching sx or sy,
    // so they may be null. It has to be repeated when the viewer, field, window or centre changes.
    if (mode & Oe2_setup) {
        // The tangent of half a straight angle has no finite value, so the field is narrowed by
        // 0.01 radian. The change is written back to the caller's state.
        if (state->field_of_view == 3.1415932654)
            state->field_of_view = 3.1315932654;
        Projection.display = &state->display;
        const Long_point_str viewer = viewer_position(state);
        Projection.rho = distance3(viewer.x, viewer.y, viewer.z);
        const double field_width = Projection.rho * state->fov_tan2;
        const std::int16_t width = state->display.win_width;
        // Measured at the viewer's distance from the Sun: with rho 4,000,000, fov_tan2 1 and a
        // window 800 wide, one pixel spans 5,000 units.
        Projection.units_per_pixel_x = width > 0 ? field_width / width : 0;
        Projection.units_per_pixel_y = Projection.units_per_pixel_x * state->display.aspect_ratio;
        Projection.centre_factor = centre ? Projection.rho / length_of(centre->x, centre->y, centre->z) : 0;
        return;
    }
    const Display_str& display = Projection.display ? *Projection.display : state->display;
    // The top mode bit scales each point by its own distance; without it the scale of the centre
    // given at set-up serves. With rho 4,000,000 and a point 2,000,000 away, s is 2, so y = 10,000
    // at 5,000 units per pixel lands 4 pixels right of the centre.
    const double s = (mode & 0x80000000L) ? Projection.rho / length_of(x, y, z) : Projection.centre_factor;
    // A viewer at the Sun's centre has no field width: every point falls on the centre.
    const double hx = Projection.units_per_pixel_x, hy = Projection.units_per_pixel_y;
    const long offset_x = hx > 0 ? to_pixels(s * y / hx) : 0;
    const long offset_y = hy > 0 ? to_pixels(s * z / hy) : 0;
    if (sx)
        *sx = offset_x + display.win_width / 2;
    // Screen rows grow downwards, hence the subtraction. An odd height puts the centre on the
    // lower side: 601 gives 601 - 300 = 301.
    if (sy)
        *sy = display.win_height - offset_y - display.win_height / 2;
}

bool sky_point_on_earth(State_str* state, long id, long* x, long* y)
{
    // The Moon is projected afresh from the state's coordinates, while other bodies use the screen
    // place already stored in their record. Without a record x and y are left unset and the result
    // is false.
    if (id == 2) {
        std::int32_t sx = 0, sy = 0;
        get_screen_coords(state, state->moon_ra, state->moon_dec, &sx, &sy);
        *x = sx;
        *y = sy;
        return true;
    }
    const Orbit_str* record = planet_record(id);
    if (!record)
        return false;
    *x = record->screen_x;
    *y = record->screen_y;
    return true;
}

long is_planet_visible(State_str* state, long, Planet_3d_str* body, long minimum)
{
    // Cleared first so that the early returns below leave no size from an earlier frame.
    body->apparent_size = 0;
    if (body->view_position.x < 0)
        return 0;
    // Relies on initviewpoint having run for this view; the distance is taken in the heliocentric
    // frame, before any turning.
    const Long_point_str& viewer = Viewp->viewer;
    double d = distance3(double(body->position.x) - viewer.x, double(body->position.y) - viewer.y,
                         double(body->position.z) - viewer.z);
    if (d == 0)
        d = 1;
    // The diameter is capped before it is stored: a near globe's size would wrap in 16 bits.
    double size = 0;
    // Seen from the Earth, body 103 keeps size 0. Otherwise the diameter is compared with the
    // field's width at that distance: 800 pixels, radius 500, distance 1,000,000 and fov_tan2 0.1
    // give 800 x 1,000 / 100,000 = 8 pixels.
    if (!(state->view_mode == viewing::on_earth && body->id == 103) && state->fov_tan2 > 0)
        size = state->display.win_width * (2.0 * body->radius_units) / (d * state->fov_tan2);
    const long diameter = size >= Max_apparent_size ? Max_apparent_size : long(size);
    long x = 0, y = 0;
    if (state->view_mode == viewing::off_earth) {
        // Uses the viewer distance and pixel scale of the latest set-up call, so one must precede
        // this test.
        off_earth_screen_coords2(state, body->view_position.x, body->view_position.y, body->view_position.z, &x, &y,
                                 Oe2_project | Oe2_perspective, nullptr);
    } else if (!sky_point_on_earth(state, body->id, &x, &y)) {
        return 0;
    }
    // From the Earth the Moon becomes a globe only where its surface is drawn; else the sky's
    // phase disc shows it.
    if (state->view_mode == viewing::on_earth && body->id == 2 &&
        (diameter <= Least_surface_size || !flag_on(state->flags, globe_flag::show_globe_surface)))
        return 0;
    body->screen_x = std::int16_t(std::clamp(x, -32768L, 32767L));
    body->screen_y = std::int16_t(std::clamp(y, -32768L, 32767L));
    body->apparent_size = std::int16_t(diameter);
    // A body that is too small is refused but keeps its size and screen place, whereas one outside
    // the window has its size reset to 0 below.
    if (diameter < minimum)
        return 0;
    // The disc reaches into the window when its half diameter does.
    const long r = (diameter + 1) / 2;
    const Display_str& display = state->display;
    // Rounding the radius up favours showing the disc: a diameter of 11 gives r = 6, so a centre
    // at x = -5 still counts, while a diameter of 10 does not.
    if (x + r > 0 && x - r < display.win_width && y + r > 0 && y - r < display.win_height)
        return 1;
    body->apparent_size = 0;
    return 0;
}

long is_planet_active(long id)
{
    // Planets follow the switch in their own record, the Sun and Moon a flag of the global State;
    // other ids are inactive.
    if (id >= 101 && id <= 109) {
        const Orbit_str* record = planet_record(id);
        return record && record->enabled ? 1 : 0;
    }
    if (id == 2)
        return flag_on(State->flags, flag::moon_image) ? 1 : 0;
    if (id == 1)
        return flag_on(State->flags, flag::sun_image) ? 1 : 0;
    return 0;
}
