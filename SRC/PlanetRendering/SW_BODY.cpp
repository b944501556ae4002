// A body's surface in the ray tracer: sphere hits, map look-ups, relief, clouds, the ring's
// shadow, and diffuse-plus-ambient shading of four corners into one pixel.  The guarded cases
// go on with their substitutes and tell the trace sink.

#include "PlanetRendering/SW_BODY.h"

#include "PlanetRendering/SW_MAPS.h"
#include "PlanetRendering/SW_VECTOR.h"

#include <algorithm>
#include <cmath>

namespace {

// Rays through pixel corners are met with the body's sphere, and each hit becomes a sample holding
// its depth, colour, raised point, ring shadow and cloud. Four neighbouring samples are then
// averaged and lit as one pixel, by one routine when all corners hit and by a simpler one at the
// limb. Whatever the steps share comes in through Body_pass, in the body frame with the centre at
// the origin. Rows must be sampled before pixels are built from them, and a corner that misses
// must carry a depth that is not positive.
constexpr double Pi = 3.141592654;
constexpr double Over_two_pi = 0.15915494307111402;
constexpr double Over_pi = 0.31830988614222805;

// Four neighbouring texels and their weights, which add up to 1. One position serves the colour,
// relief and cloud maps, so they must share the same dimensions.
struct Map_position {
    int i0, i1, j0, j1;
    double w00, w10, w01, w11;
};

Map_position map_position(double s, double q)
{
    Map_position m{};
    const double fi = std::floor(s), fj = std::floor(q);
    const double fs = s - fi, fq = q - fj;
    // Longitude wraps. The remainder of a negative number is negative in C++, hence the added
    // Map_columns: s = -0.25 gives the last column and column 0, with weights 0.25 and 0.75.
    m.i0 = ((static_cast<int>(fi) % Map_columns) + Map_columns) % Map_columns;
    // Latitude does not wrap, so rows are held at the edge. At q = Map_rows both rows are the last
    // one, and the weights still add up to 1.
    m.j0 = std::clamp(static_cast<int>(fj), 0, Map_rows - 1);
    m.i1 = (m.i0 + 1) % Map_columns;
    m.j1 = std::min(m.j0 + 1, Map_rows - 1);
    m.w00 = (1 - fs) * (1 - fq);
    m.w10 = fs * (1 - fq);
    m.w01 = (1 - fs) * fq;
    m.w11 = fs * fq;
    return m;
}

double blend(const unsigned char* p, const Map_position& m)
{
    return m.w00 * p[m.i0 + Map_columns * m.j0] + m.w10 * p[m.i1 + Map_columns * m.j0] +
           m.w01 * p[m.i0 + Map_columns * m.j1] + m.w11 * p[m.i1 + Map_columns * m.j1];
}

// The map position of a body-frame point on the sphere of radius r.
Map_position position_of(const double x[3], double r)
{
    const double s = atan3(x[0], x[1]) * Over_two_pi * Map_columns;
    // Row 0 is the +z pole, the equator falls at half of Map_rows and the -z pole at Map_rows. The
    // clamp stops a point slightly off the sphere from making asin return NaN.
    const double q = (std::asin(std::clamp(x[2] / r, -1.0, 1.0)) * -Over_pi + 0.5) * Map_rows;
    return map_position(s, q);
}

float channel(const float range[2], const unsigned char* plane, const Map_position& m)
{
    // Without a map the channel is the middle of its range on the 0..255 scale: 0.2 to 0.6 gives
    // 0.8 * 127.5 = 102.
    if (!plane)
        return static_cast<float>((range[0] + range[1]) * 127.5);
    return static_cast<float>(range[0] + (range[1] - range[0]) * blend(plane, m));
}

// The fraction of sunlight that passes the ring plane on the way from point x to the Sun.
float ring_transmission(const Body_pass& pass, const double x[3])
{
    const PlanetType& p = *pass.planet;
    if (p.ring_outer <= 0 || !pass.opt->ring_shadow_on || !pass.maps.ring_table)
        return 1;
    double q[3];
    transform_point34(p.ring_matrix, x, q);
    const double* sr = pass.ring_sun;
    if (sr[2] == 0)
        return 1;
    // The distance along the sunward line to the ring plane, where z is 0. Zero or less means that
    // the plane is not between the point and the Sun.
    const double s = -q[2] / sr[2];
    if (s <= 0)
        return 1;
    const double rho = std::hypot(q[0] + s * sr[0], q[1] + s * sr[1]);
    const double position = rho * Ring_edge_entry / p.ring_outer;
    // Outside the rings light passes in full. The negated test also turns away NaN before it can
    // become an index.
    if (rho < p.ring_inner || !(position < Ring_edge_entry))
        return 1;
    const int k = static_cast<int>(std::floor(position));
    // The table works as a running sum, so two reads give the mean over up to 162 entries and
    // soften the shadow: a rise of 81 over 162 entries leaves 0.5. At the outer edge hi is
    // Ring_edge_entry itself, so the table needs that entry too. Since k lies below it, hi exceeds
    // lo and the division is defined.
    const int lo = std::max(k - 81, 0), hi = std::min(k + 81, Ring_edge_entry);
    const float* t = pass.maps.ring_table;
    return static_cast<float>(std::clamp((t[lo] - t[hi]) / (hi - lo) + 1.0, 0.0, 1.0));
}

void sample_one(const Body_pass& pass, double u, double v, Body_sample& out)
{
    const PlanetType& p = *pass.planet;
    const Ray_model& r = pass.ray;
    double w[3];
    ray_direction(r.D, u, r.H, v, r.V, w);
    // The squared length of w without its cross terms, which holds because D, H and V are taken as
    // perpendicular to one another.
    double a = dot3(r.D, r.D) + u * u * dot3(r.H, r.H) + v * v * dot3(r.V, r.V);
    const double b = 2 * dot3(r.P, w), c = dot3(r.P, r.P) - p.radius * p.radius;
    if (a == 0) {
        PrintF(nullptr, "Internal Error B  caught... continuing");
        a = 1;
    }
    const double d = b * b - 4 * a * c;
    double t;
    // A ray that misses by rounding gets its closest approach instead of the root of a negative
    // number. For a hit the smaller root is the near side: P = (-5, 0, 0), w = (1, 0, 0) and
    // radius 1 give d = 4 and t = 4, not 6.
    if (d < 0) {
        PrintF(nullptr, "Internal Error C caught.. continuing");
        t = -b / (2 * a);
    } else {
        t = (-b - std::sqrt(d)) / (2 * a);
    }
    out.depth = t;
    out.cloud_light[0] = out.cloud_light[1] = out.cloud_light[2] = 0;
    out.cloud_opacity = 0;
    double x[3];
    ray_direction(r.P, t, w, 0, w, x);

    const Body_maps& maps = pass.maps;
    Map_position m{};
    // Green and blue are read only together with red, so these three pointers decide whether a
    // position is needed. Otherwise m stays zero and is not used.
    if (maps.sRed || maps.bump || maps.cRed)
        m = position_of(x, p.radius);
    out.surface[0] = channel(p.red_range, maps.sRed, m);
    out.surface[1] = channel(p.green_range, maps.sRed ? maps.sGreen : nullptr, m);
    out.surface[2] = channel(p.blue_range, maps.sRed ? maps.sBlue : nullptr, m);

    // Relief moves the point along its radius: with radius 1000, scale 0.1 and texel 200 the
    // factor is 1.02. The depth stays that of the smooth sphere.
    const double raise = maps.bump ? (p.bump_scale * blend(maps.bump, m) + p.radius) / p.radius : 1.0;
    for (int k = 0; k < 3; ++k)
        out.point[k] = x[k] * raise;

    out.ring_transmission = ring_transmission(pass, out.point);

    if (pass.opt->cloud_on && p.cloud_amount > 0) {
        const double light =
            (1 / p.radius) * out.ring_transmission * 255 * (p.diffuse * dot3(pass.sun, x) + p.ambient) * p.cloud_bright;
        for (float& l : out.cloud_light)
            l = static_cast<float>(light);
        // Texel 0 gives the threshold and 255 the full amount. With 0.2 and 0.8 a middle texel
        // gives 0.5, as does the case without a map.
        out.cloud_opacity = maps.cRed ? static_cast<float>(p.cloud_threshold + (p.cloud_amount - p.cloud_threshold) *
                                                                                   blend(maps.cRed, m) / 255)
                                      : (p.cloud_threshold + p.cloud_amount) * 0.5f;
    }
}

// The unit normal of the plane n.p = 1 fitted to four points, facing the camera; zero when
// the fit has no direction.
void fitted_normal(const Body_pass& pass, const Body_sample* const corners[4], const double sum[3], double n[3])
{
    // Least squares turn n.p = 1 into m n = sum, where m adds up the products of the point
    // coordinates. The adjugate replaces the inverse, since the missing determinant changes just
    // length and sign, and both are settled below. This avoids dividing by a determinant near
    // zero.
    double m[3][3] = {};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] += corners[c]->point[i] * corners[c]->point[j];
    const double adj[3][3] = {
        {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
         m[0][1] * m[1][2] - m[0][2] * m[1][1]},
        {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
         m[0][2] * m[1][0] - m[0][0] * m[1][2]},
        {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
         m[0][0] * m[1][1] - m[0][1] * m[1][0]},
    };
    for (int i = 0; i < 3; ++i)
        n[i] = adj[i][0] * sum[0] + adj[i][1] * sum[1] + adj[i][2] * sum[2];
    const double length = std::sqrt(dot3(n, n));
    // The normal stays zero here, so full_pixel gives the pixel ambient light alone.
    if (length == 0)
        return;
    double to_camera[3];
    for (int k = 0; k < 3; ++k) {
        n[k] /= length;
        to_camera[k] = pass.ray.P[k] - corners[0]->point[k];
    }
    if (dot3(n, to_camera) <= 0)
        for (int k = 0; k < 3; ++k)
            n[k] = -n[k];
}

Body_pixel full_pixel(const Body_pass& pass, const Body_sample* const corners[4])
{
    const PlanetType& p = *pass.planet;
    Body_pixel px{};
    double depth = 0, transmission = 0, sum[3] = {}, colour[3] = {}, opacity = 0, cloud[3] = {};
    for (int c = 0; c < 4; ++c) {
        depth += corners[c]->depth;
        transmission += corners[c]->ring_transmission;
        opacity += corners[c]->cloud_opacity;
        for (int k = 0; k < 3; ++k) {
            sum[k] += corners[c]->point[k];
            colour[k] += corners[c]->surface[k];
            cloud[k] += corners[c]->cloud_light[k];
        }
    }
    transmission /= 4;
    double f = 0;
    if (pass.maps.bump) {
        double n[3] = {};
        fitted_normal(pass, corners, sum, n);
        // 1020 is 4 * 255: it averages the four summed colours and brings them to the 0..1 scale
        // in one step. Four corners of 200 under a total light of 1 give 800 / 1020 = 0.78.
        f = transmission * p.diffuse * dot3(pass.sun, n) / 1020;
    } else {
        const double length = std::sqrt(dot3(sum, sum));
        // On a smooth sphere about the origin, the direction of the summed points is itself the
        // normal.
        f = length > 0 ? transmission * p.diffuse * dot3(pass.sun, sum) / length / 1020 : 0;
    }
    // Ambient is added after the cut at zero and after the ring factor, so night sides and ring
    // shadows keep it.
    f = std::max(f, 0.0) + p.ambient / 1020;
    const bool clouds = pass.opt->cloud_on && p.cloud_amount > 0;
    const double alpha = opacity / 4;
    for (int k = 0; k < 3; ++k) {
        px.colour[k] = clouds ? alpha / 1020 * cloud[k] + (1 - alpha) * f * colour[k] : f * colour[k];
        px.point[k] = sum[k] / 4;
    }
    px.depth = depth / 4;
    px.coverage = 1;
    return px;
}

// Here n must be the number of corners with positive depth, at least 1, as body_pixel counts them.
// Cloud light and the fitted relief normal are left out.
Body_pixel limb_pixel(const Body_pass& pass, const Body_sample* const corners[4], int n)
{
    const PlanetType& p = *pass.planet;
    double depth = 0, transmission = 0, sum[3] = {}, colour[3] = {};
    for (int c = 0; c < 4; ++c) {
        if (!(corners[c]->depth > 0))
            continue;
        depth += corners[c]->depth;
        transmission += corners[c]->ring_transmission;
        for (int k = 0; k < 3; ++k) {
            sum[k] += corners[c]->point[k];
            colour[k] += corners[c]->surface[k];
        }
    }
    double length2 = dot3(sum, sum);
    if (!(length2 > 0))
        length2 = 1;
    double g = transmission / n * p.diffuse * dot3(pass.sun, sum) / std::sqrt(length2);
    g = (std::max(g, 0.0) + p.ambient) / 255;
    Body_pixel px{};
    px.depth = depth / n;
    // The colour is the mean of the hitting corners and is not dimmed for the others; three hits
    // give a coverage of 0.75, which carries that share separately.
    px.coverage = n / 4.0;
    for (int k = 0; k < 3; ++k) {
        px.colour[k] = colour[k] / n * g;
        px.point[k] = sum[k] / n;
    }
    return px;
}

}  // namespace

// The origin gives 0. For x below 0 one branch serves both signs of y: (-1, 1) gives 2.356 and
// (-1, -1) gives 3.927.
double atan3(double x, double y)
{
    if (y == 0)
        return x >= 0 ? 0 : Pi;
    if (x > 0)
        return y > 0 ? std::atan(y / x) : std::atan(y / x) + 6.283185308;
    if (x == 0)
        return y > 0 ? 1.570796327 : 4.712388981;
    return std::atan(y / x) + Pi;
}

// Both ends of cols are included, and entries outside it are left untouched. Columns are pixel
// corners, so u runs from -1 at 0 to 1 at xres, and a full row needs xres + 1 entries.
void sample_body_row(const Body_pass& pass, double v, Column_range cols, Body_sample* row)
{
    for (int c = cols.first; c <= cols.last; ++c)
        sample_one(pass, 2.0 * c / pass.xres - 1, v, row[c]);
}

Body_pixel body_pixel(const Body_pass& pass, const Body_sample* const corners[4])
{
    int n = 0;
    for (int c = 0; c < 4; ++c)
        n += corners[c]->depth > 0;
    if (n == 4)
        return full_pixel(pass, corners);
    if (n > 0)
        return limb_pixel(pass, corners, n);
    return {Sample_none, 0, {0, 0, 0}, {0, 0, 0}};
}
