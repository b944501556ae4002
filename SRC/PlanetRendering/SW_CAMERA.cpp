// The camera model of the ray tracer and the screen extents of a sphere seen through it.  The
// guarded divisions go on with the stated substitutes and hand their texts to the trace sink.

#include "PlanetRendering/SW_CAMERA.h"

#include "PlanetRendering/SW_DEFS.h"
#include "PlanetRendering/SW_VECTOR.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a viewpoint into view vectors and works out which part of the screen a sphere can cover.
// silhouette_conic reduces a Ray_model and a radius to the quadratic Q(u, v); the box functions
// solve it for limits over the whole screen, and the chord functions scale it so that row_columns
// can solve it again for any row. Nothing is kept between calls.
constexpr double Degree = 0.017453292522222223;
constexpr double Tiny = 1e-7;

struct Roots {
    bool real;
    double low, high;
};

// Real roots of a x^2 + b x + c = 0, the smaller first (a is not 0).
Roots quadratic_roots(double a, double b, double c)
{
    const double e = b * b - 4 * a * c;
    // The pair 2, -2 is the wrong way round and off the screen, as in Empty_box, and clipped
    // leaves it so.
    if (e < 0)
        return {false, 2, -2};
    const double r1 = (-b - std::sqrt(e)) / (2 * a), r2 = (-b + std::sqrt(e)) / (2 * a);
    return {true, std::min(r1, r2), std::max(r1, r2)};
}

Screen_box clipped(Screen_box box)
{
    box.umin = std::max(box.umin, -1.0);
    box.vmin = std::max(box.vmin, -1.0);
    box.umax = std::min(box.umax, 1.0);
    box.vmax = std::min(box.vmax, 1.0);
    return box;
}

bool centre_in_front(const Ray_model& ray)
{
    return dot3(ray.P, ray.D) < 0;
}

bool camera_inside(const Ray_model& ray, double radius)
{
    return radius * radius >= dot3(ray.P, ray.P);
}

// The exact extent of the silhouette ellipse, eliminating one variable at a time.
Screen_box exact_extent(const Silhouette& q, double a, bool report_empty_v)
{
    // The discriminant of Q as a quadratic in u is itself a quadratic in v, whose roots are the
    // rows where the chord shrinks to a point. The next line swaps the variables.
    const Roots v = quadratic_roots(a, 2 * q.Cu * q.F - 4 * q.B * q.Eu, q.Cu * q.Cu - 4 * q.A * q.Eu);
    const Roots u = quadratic_roots(a, 2 * q.B * q.F - 4 * q.Cu * q.Dv, q.B * q.B - 4 * q.A * q.Dv);
    if (!v.real && report_empty_v)
        PrintF(nullptr, "Whups! norad ");
    return {u.low, u.high, v.low, v.high};
}

double elimination_lead(const Silhouette& q)
{
    return q.F * q.F - 4 * q.Dv * q.Eu;
}

Row_chords scaled_chords(const Silhouette& q)
{
    const double k = 2 * q.Eu;
    return {q.A / k, q.B / k, q.Cu / k, q.Dv / k, q.F / k, false};
}

}  // namespace

void CameraModel(const double camera[3], const double look_at[3], const double up[3], double h_angle_deg,
                 double v_angle_deg, double direction[3], double right[3], double down[3])
{
    double d[3] = {look_at[0] - camera[0], look_at[1] - camera[1], look_at[2] - camera[2]};
    double length = std::sqrt(dot3(d, d));
    // With camera and look_at equal, d stays 0 and so does d_length below, so right and down come
    // out 0 instead of NaN.
    if (length == 0)
        length = Tiny;
    for (double& x : d)
        x /= length;
    double s[3], w[3];
    cross3(d, up, s);
    cross3(s, d, w);
    double s_length = std::sqrt(dot3(s, s)), w_length = std::sqrt(dot3(w, w));
    if (s_length == 0)
        s_length = Tiny;
    if (w_length == 0)
        w_length = Tiny;
    const double d_length = std::sqrt(dot3(d, d));
    // Dividing by s_length removes the length and tilt of up, leaving right with length
    // tan(h_angle_deg), 1 at 45 degrees, so u = 1 lies the half angle off the axis. The minus sign
    // in v turns w from up to down.
    const double h = d_length * std::tan(h_angle_deg * Degree) / s_length;
    const double v = d_length * std::tan(-v_angle_deg * Degree) / w_length;
    for (int k = 0; k < 3; ++k) {
        direction[k] = d[k];
        right[k] = s[k] * h;
        down[k] = w[k] * v;
    }
}

Silhouette silhouette_conic(const Ray_model& ray, double radius)
{
    // A ray meets the sphere when (P.W)^2 - c W.W is at least 0, with W = D + u H + v V;
    // perpendicular vectors leave W.W no cross terms. With unit vectors, the centre straight ahead
    // at distance 10 and radius 6, c = 64, A = 36 and Dv = Eu = -64, so the edge is at u = 0.75.
    const double c = dot3(ray.P, ray.P) - radius * radius;
    const double pd = dot3(ray.P, ray.D), ph = dot3(ray.P, ray.H), pv = dot3(ray.P, ray.V);
    return {pd * pd - c * dot3(ray.D, ray.D), 2 * pd * pv, 2 * pd * ph, pv * pv - c * dot3(ray.V, ray.V),
            ph * ph - c * dot3(ray.H, ray.H), 2 * ph * pv};
}

Screen_box atmosphere_box(const Ray_model& ray, double radius)
{
    // From inside, the atmosphere fills the screen whichever way D points, so this test comes
    // before the next one, which in turn keeps pd below from being 0.
    if (camera_inside(ray, radius))
        return Whole_screen;
    if (!centre_in_front(ray))
        return Empty_box;
    Silhouette q = silhouette_conic(ray, radius);
    const double pd = dot3(ray.P, ray.D), dd = dot3(ray.D, ray.D);
    // (uc, vc) is the screen point of the sphere's centre. The box takes the chords along that row
    // and column, where ring_box and body_box solve for the full extent.
    const double uc = dd / pd * (dot3(ray.P, ray.H) / dot3(ray.H, ray.H));
    const double vc = dd / pd * (dot3(ray.P, ray.V) / dot3(ray.V, ray.V));
    double eu = q.Eu, dv = q.Dv;
    if (eu == 0) {
        PrintF(nullptr, "Whoa!! div zero 1");
        eu = Tiny;
    }
    if (dv == 0) {
        PrintF(nullptr, "Whoa!! div zero 2");
        dv = Tiny;
    }
    const Roots u = quadratic_roots(eu, q.Cu + q.F * vc, q.A + q.B * vc + q.Dv * vc * vc);
    const Roots v = quadratic_roots(dv, q.B + q.F * uc, q.A + q.Cu * uc + q.Eu * uc * uc);
    return clipped({u.low, u.high, v.low, v.high});
}

Screen_box ring_box(const Ray_model& ray, double radius)
{
    if (camera_inside(ray, radius))
        return Whole_screen;
    if (!centre_in_front(ray))
        return Empty_box;
    const Silhouette q = silhouette_conic(ray, radius);
    double a = elimination_lead(q);
    if (a == 0) {
        PrintF(nullptr, "Whoa!! div zero 3");
        a = Tiny;
    }
    return clipped(exact_extent(q, a, false));
}

Screen_box body_box(const Ray_model& ray, double radius)
{
    // A camera inside the body gets no box, whereas the ring and atmosphere then get the whole
    // screen.
    if (!centre_in_front(ray) || camera_inside(ray, radius))
        return Empty_box;
    const Silhouette q = silhouette_conic(ray, radius);
    double a = elimination_lead(q);
    if (a == 0)
        a = Tiny;
    return clipped(exact_extent(q, a, true));
}

Screen_box box_union(const Screen_box& a, const Screen_box& b)
{
    return {std::min(a.umin, b.umin), std::max(a.umax, b.umax), std::min(a.vmin, b.vmin), std::max(a.vmax, b.vmax)};
}

bool box_meets_screen(const Screen_box& box)
{
    return box.vmin < 1 && box.umin < 1 && box.umax > -1 && box.vmax > -1;
}

Row_chords atmosphere_chords(const Ray_model& ray, double radius)
{
    if (camera_inside(ray, radius))
        return {0, 0, 0, 0, 0, true};
    Silhouette q = silhouette_conic(ray, radius);
    if (q.Eu == 0) {
        PrintF(nullptr, "Woah! div 0 check #2");
        q.Eu = 1;
    }
    return scaled_chords(q);
}

Row_chords body_chords(const Ray_model& ray, double radius)
{
    Silhouette q = silhouette_conic(ray, radius);
    if (q.Eu < 0)
        q = {-q.A, -q.B, -q.Cu, -q.Dv, -q.Eu, -q.F};
    if (q.Eu == 0) {
        PrintF(nullptr, "Woah! div 0 check!");
        return {q.A, q.B, q.Cu, q.Dv, q.F, false};
    }
    return scaled_chords(q);
}

Column_range row_columns(const Row_chords& chords, double v, int xres, bool atmosphere)
{
    if (chords.whole_row)
        return {0, xres};
    const double b = chords.Cu + chords.F * v;
    const double q = chords.A + chords.B * v + chords.Dv * v * v;
    const double radicand = b * b - 2 * q;
    if (radicand <= 0 && atmosphere)
        PrintF(nullptr, "Internal Error GA caught... continuing");
    const double s = radicand > 0 ? std::sqrt(radicand) : 0;
    double umax = s - b, umin = -(s + b);
    // Both tests are written negated so that a NaN also ends at the screen edge and never reaches
    // the casts to int.
    if (!(umax <= 1))
        umax = 1;
    if (!(umin >= -1))
        umin = -1;
    // Keeps the sample columns inside the chord: u from -0.75 to 0.75 with xres 100 gives 12.5 to
    // 87.5, hence 13 to 87. A chord between two columns gives first above last, an empty range.
    const int first = std::max(static_cast<int>(std::ceil((umin + 1) / 2 * xres)), 0);
    const int last = std::min(static_cast<int>(std::floor((umax + 1) / 2 * xres)), xres);
    return {first, last};
}
