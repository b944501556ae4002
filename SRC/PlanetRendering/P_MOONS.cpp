/*
 * Builds the generic globe and ring circle, places bodies in the heliocentric frame, and works out
 * terminators, ring shadows and ring outlines. Points are turned by matrices from calc_rot_matrix,
 * moved to the body's place in view space and then projected. Projection depends on shared state:
 * TInfo must hold the current view, and a set-up call with the body's centre must come before its
 * points are projected. Ring drawing reads two copies of a globe side by side, the oriented one
 * for light and shadow and the view one for screen places.
 */
#include "PlanetRendering/P_MOONS.h"

#include "Astronomy/Angles.h"
#include "Astronomy/COMPLIBX_TRIG.h"
#include "Astronomy/Frames.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/GEN_3D.h"
#include "WindowSystem/COMPLIBX_DRAW.h"

#include <cmath>

Planet_geo_str* Gen_planet = nullptr;
std::array<Globe_point_str, Ring_points> Gen_ring{};
// A slot may be null, in which case calc_3d_terminator does nothing for the body that uses it.
std::array<Terminator_str*, Terminator_slots> Terminator{};

namespace {

constexpr double Units_per_au = 4647781.5;
// Seven and a half degrees: the rows step with pi taken as 3.1415932654, the columns and the
// terminator with 3.1415926535.
constexpr double Row_step = 0.13089971939166667;
constexpr double Column_step = 0.13089969389583334;
// Eleven row steps below the equator. Row 11 ends a tiny fraction of a radian above 0, which
// truncates to z = 0.
constexpr double First_row_latitude = -1.4398966076083335;

struct Vec3 {
    double x, y, z;
};

Vec3 vec(const Long_point_str& p)
{
    return {double(p.x), double(p.y), double(p.z)};
}
Vec3 vec(const Globe_point_str& p)
{
    return {double(p.x), double(p.y), double(p.z)};
}
Vec3 minus(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 u, Vec3 v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
Vec3 unit(Vec3 v)
{
    const double length = std::sqrt(dot(v, v));
    // A zero vector comes back unchanged instead of being divided by zero.
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

Orbit_str* planet_record(long id)
{
    dNode* head = Vt_lists[kPlanetsSlot];
    if (!head)
        return nullptr;
    return static_cast<Orbit_str*>(find_node_by_id(head->next, int(id)));
}

// The body's heliocentric ecliptic longitude and latitude.
void helio_direction(long n, double* l, double* b)
{
    *l = 0;
    *b = 0;
    if (n == Globe_moon) {
        const Long_point_str& m = State->moon_xyz_l;
        double r = 0;
        // The Moon's direction is recovered from its rectangular place, whose y axis is reversed,
        // so the longitude changes sign to match that of the orbit records.
        rect_to_sphere2(m.x, m.y, m.z, &r, l, b);
        *l = -*l;
        return;
    }
    // Planet_3d[n] must exist here; calc_3d_terminator checks it beforehand. Without an orbit
    // record both angles stay 0.
    if (const Orbit_str* orbit = planet_record(Planet_3d[n]->id)) {
        *l = orbit->helio_l;
        *b = orbit->helio_b;
    }
}

}  // namespace

long globe_point_mode(const Planet_3d_str* p)
{
    // Reads apparent_size, so is_planet_visible has to have set it for this view. Smaller globes
    // share the single scale of their centre.
    return p->apparent_size > 100 ? (Oe2_project | Oe2_perspective) : Oe2_project;
}

void project_globe_point(State_str* state, Globe_point_str& point, long mode)
{
    long sx = 0, sy = 0;
    // The projection must have been set up with this body's centre; otherwise the mode without
    // perspective uses another body's scale.
    off_earth_screen_coords2(state, point.x, point.y, point.z, &sx, &sy, mode, nullptr);
    point.sx = std::int16_t(sx);
    point.sy = std::int16_t(sy);
}

void calc_3d_planet(Planet_geo_str* g)
{
    double latitude = First_row_latitude;
    for (int r = 0; r < Globe_rows; ++r, latitude += Row_step) {
        double s = 0, c = 0;
        sin_cosX(&s, &c, latitude);
        // Row 17 lies at -82.5 + 17 x 7.5 = 45 degrees, so z and the row's circle radius rho are
        // both about 707,107.
        const std::int32_t z = std::int32_t(Generic_radius * s);
        const double rho = Generic_radius * c;
        double longitude = 0;
        for (int k = 0; k < Globe_columns; ++k, longitude += Column_step) {
            double sl = 0, cl = 0;
            sin_cosX(&sl, &cl, longitude);
            g->grid[r][k] = {std::int32_t(rho * cl), std::int32_t(rho * sl), z, 0, 0};
        }
    }
    g->north = {0, 0, Generic_radius, 0, 0};
    g->south = {0, 0, -Generic_radius, 0, 0};
    double longitude = 0;
    // The shared ring circle is rewritten on each call, whichever globe g is being filled.
    for (Globe_point_str& point : Gen_ring) {
        double sl = 0, cl = 0;
        sin_cosX(&sl, &cl, longitude);
        point = {std::int32_t(Generic_radius * cl), std::int32_t(Generic_radius * sl), 0, 0, 0};
        longitude += Column_step;
    }
}

void get_planet_xyz(long id, Long_point_str* out)
{
    *out = {};
    if (id == 2) {
        *out = State->moon_xyz_l;
        return;
    }
    if (id == 1)
        return;
    // The longitude is negated for the reversed y axis. A distance of 5.2 AU becomes 24,168,463
    // units; a missing record leaves the origin set above.
    if (const Orbit_str* orbit = planet_record(id))
        convert_hcoords_to_rect(-orbit->helio_l, orbit->helio_b, std::int32_t(orbit->helio_r * Units_per_au), &out->x,
                                &out->y, &out->z);
}

// Since points are multiplied as row vectors, a positive angle turns them backwards: with a3 at 90
// degrees and the others 0, (10, 0, 0) becomes (0, -10, 0). That suits the frame's reversed y
// axis.
void calc_rot_matrix(double m[3][3], double a1, double a2, double a3)
{
    double s1 = 0, c1 = 0, s2 = 0, c2 = 0, s3 = 0, c3 = 0;
    sin_cosX(&s1, &c1, a1);
    sin_cosX(&s2, &c2, a2);
    sin_cosX(&s3, &c3, a3);
    m[0][0] = c2 * c3;
    m[0][1] = s1 * s2 * c3 - c1 * s3;
    m[0][2] = c1 * s2 * c3 + s1 * s3;
    m[1][0] = c2 * s3;
    m[1][1] = s1 * s2 * s3 + c1 * c3;
    m[1][2] = c1 * s2 * s3 - s1 * c3;
    m[2][0] = -s2;
    m[2][1] = s1 * c2;
    m[2][2] = c1 * c2;
}

void calc_3d_terminator(State_str* state, long n)
{
    Planet_3d_str* p = Planet_3d[n];
    if (!p || p->terminator_slot < 0 || !Terminator[p->terminator_slot])
        return;
    Terminator_str* outline = Terminator[p->terminator_slot];
    const long mode = globe_point_mode(p);
    double l = 0, b = 0;
    helio_direction(n, &l, &b);
    double by_latitude[3][3], by_longitude[3][3], sunward[3][3], to_view[3][3];
    calc_rot_matrix(by_latitude, 0, b, 0);
    calc_rot_matrix(by_longitude, 0, 0, l);
    // Latitude first, then longitude: together they carry the +x axis onto the line from the Sun
    // to the body. A circle drawn in the plane x = 0 thus ends up perpendicular to the sunlight.
    mult_matrices(by_latitude, by_longitude, sunward);
    mult_matrices(sunward, TInfo.matrix, to_view);
    // Set-up returns before writing a screen place, so the null pointers are allowed. It fixes the
    // scale used by project_globe_point in the loop.
    off_earth_screen_coords2(state, 0, 0, 0, nullptr, nullptr, Oe2_setup, &p->view_position);
    const std::int32_t radius = p->radius_units;
    double theta = 0;
    for (Globe_point_str& point : outline->points) {
        double s = 0, c = 0;
        sin_cosX(&s, &c, theta);
        const Long_point_str circle{0, std::int32_t(radius * s), std::int32_t(radius * c)};
        Long_point_str q;
        transform_3d_point(&circle, &q, to_view);
        // The matrix only turns the circle about the origin; adding the view position moves it
        // onto the body.
        point.x = q.x + p->view_position.x;
        point.y = q.y + p->view_position.y;
        point.z = q.z + p->view_position.z;
        project_globe_point(state, point, mode);
        theta += Column_step;
    }
    outline->count = 48;
}

long is_point_in_shadow(const Long_point_str* a, const Long_point_str* b, const Long_point_str* c, std::int32_t r)
{
    const Long_point_str sum{a->x + c->x, a->y + c->y, a->z + c->z};
    const Vec3 d = vec(sum);
    const double length = std::sqrt(dot(d, d));
    // A point at the origin has no direction from the light, so it counts as lit.
    if (length == 0)
        return 0;
    const Vec3 u{d.x / length, d.y / length, d.z / length};
    const Vec3 centre = vec(*b);
    const Vec3 w = minus(centre, d);
    // t is the distance along the light ray from the point to the foot of the sphere's centre, so
    // |w| squared less t squared is the squared miss distance. Centre (100, 0, 0) and point (200,
    // 0, 0) give t = -100 and a miss of 0.
    const double t = dot(w, u);
    const double miss_squared = dot(w, w) - t * t;
    const double radius = r;
    if (radius * radius < miss_squared)
        return 0;
    // Only points farther from the Sun than the centre are shaded: in that example 200 > 100 gives
    // 1, while a point at (50, 0, 0) gives 0. A ray just touching the sphere passes the test
    // above.
    return length > std::sqrt(dot(centre, centre)) ? 1 : 0;
}

void make_plane_equation(const Planet_geo_str* g, double* a, double* b, double* c, double* d)
{
    const Ring_str* ring = g->rings[0];
    if (!ring) {
        *a = *b = *c = *d = 0;
        return;
    }
    // Three well-separated points of the circle, in the order 15, 1, 2, put the normal on the +z
    // side of an unturned ring. Another order could flip it.
    const Vec3 p0 = vec(ring->points[15]);
    const Vec3 normal = cross(minus(vec(ring->points[1]), p0), minus(vec(ring->points[2]), p0));
    *a = normal.x;
    *b = normal.y;
    *c = normal.z;
    *d = -dot(normal, p0);
}

long are_we_on_the_sunny_side_of_the_rings(const Planet_3d_str* p, double* angle)
{
    double a = 0, b = 0, c = 0, d = 0;
    // The oriented copy is used because its axes are those of the heliocentric positions below;
    // the view copy's normal would not be comparable.
    make_plane_equation(p->globe[1], &a, &b, &c, &d);
    const Vec3 normal = unit({a, b, c});
    Long_point_str position;
    get_planet_xyz(p->id, &position);
    const Vec3 planet = vec(position);
    const Vec3 to_sun = unit({-planet.x, -planet.y, -planet.z});
    const Vec3 to_viewer = unit(minus(Viewp ? vec(Viewp->viewer) : Vec3{0, 0, 0}, planet));
    const double alpha = std::acos(dot(normal, to_sun));
    const double beta = std::acos(dot(normal, to_viewer));
    *angle = alpha;
    // Both directions are measured from the same normal, so equal answers mean Sun and viewer
    // share a side: 80 and 85 degrees give 1, 80 and 95 give 0. A value that is not a number
    // counts as beyond.
    const auto beyond = [](double x) { return !(x >= 0) || x > 1.570796327; };
    return beyond(alpha) == beyond(beta) ? 1 : 0;
}

void calculate_rings_screen_coords(State_str* state, const Planet_3d_str* p, Planet_geo_str* g)
{
    if (!(p->body_flags & Body_has_rings))
        return;
    // One mode for all rings, taken from the globe's size, keeps them in the same projection as
    // the globe.
    const long mode = globe_point_mode(p);
    for (int i = 0; i < p->ring_count; ++i)
        if (Ring_str* ring = g->rings[i])
            for (Globe_point_str& point : ring->points)
                project_globe_point(state, point, mode);
}

void draw_outline_rings(State_str*, long surface, const Planet_3d_str* p, long mode)
{
    const Planet_geo_str* view = p->globe[2];
    const Planet_geo_str* oriented = p->globe[1];
    for (int i = 0; i < p->ring_count; ++i) {
        const Ring_str* ring = view->rings[i];
        const Ring_str* turned = oriented->rings[i];
        if (!ring || !turned)
            continue;
        for (int k = 0; k < Ring_points; ++k) {
            const Globe_point_str& from = ring->points[k];
            const Globe_point_str& to = ring->points[(k + 1) % Ring_points];
            // Depth is x in view space, so a segment is near when its starting point is no deeper
            // than the planet's centre.
            const bool near = from.x <= p->view_position.x;
            if (!((mode & 1) ? near : (mode & 2) != 0))
                continue;
            // The shadow test takes the Sun as origin, so the point is rebuilt in the heliocentric
            // frame from the oriented copy, not from the view copy being drawn.
            const Long_point_str at{turned->points[k].x + p->position.x, turned->points[k].y + p->position.y,
                                    turned->points[k].z + p->position.z};
            const Long_point_str origin{};
            // The start point decides for the whole segment, so a shadow's edge falls on a
            // multiple of 7.5 degrees.
            const long colour = is_point_in_shadow(&at, &p->position, &origin, p->radius_units) ? 64 : ring->colour;
            draw_lineX(surface, from.sx - p->screen_dx, from.sy - p->screen_dy, to.sx - p->screen_dx,
                       to.sy - p->screen_dy, colour, 0);
        }
    }
}
