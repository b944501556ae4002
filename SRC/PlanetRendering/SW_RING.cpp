// The ring plane of the ray tracer: flat annulus hits, the body's cylindrical shadow, and the
// ring pixel's weight from the cumulative opacity table.

#include "PlanetRendering/SW_RING.h"

#include "PlanetRendering/SW_CAMERA.h"
#include "PlanetRendering/SW_MAPS.h"
#include "PlanetRendering/SW_VECTOR.h"

#include <cmath>

namespace {

// The shadow is a cylinder of the body's radius stretching away from the Sun. A point with d >= 0
// is on the sunward side and lit. With the Sun along x and radius 1, the point (-2, 0.5) has d =
// -2 and lies 0.5 off the axis, so it is shaded. A zero Sun direction gives d = 0, hence full
// light.
double brightness_at(const Ring_pass& pass, double x, double y)
{
    const PlanetType& p = *pass.planet;
    if (!pass.opt->ring_shadow_on)
        return p.ring_light;
    const double q[3] = {x, y, 0};
    const double d = dot3(pass.sun, q);
    if (d >= 0)
        return p.ring_light;
    double off[3];
    for (int k = 0; k < 3; ++k)
        off[k] = q[k] - d * pass.sun[k];
    return dot3(off, off) <= p.radius * p.radius ? p.ring_shadow_light : p.ring_light;
}

void sample_one(const Ring_pass& pass, double u, double v, Ring_sample& out)
{
    const Ray_model& r = *pass.ray;
    const PlanetType& p = *pass.planet;
    double w[3];
    ray_direction(r.D, u, r.H, v, r.V, w);
    out = {0, -1, 0, 0, 0, 0};
    if (w[2] == 0)
        return;
    // A plane behind the eye gives a negative t, which is stored as it is; ring_pixel drops
    // corners whose depth is not positive.
    const double t = -r.P[2] / w[2];
    const double x = r.P[0] + t * w[0], y = r.P[1] + t * w[1];
    const double rho2 = x * x + y * y;
    if (!(p.ring_inner * p.ring_inner < rho2 && rho2 < p.ring_outer * p.ring_outer))
        return;
    out.depth = t;
    out.x = static_cast<float>(x);
    out.y = static_cast<float>(y);
    out.table_position = std::sqrt(rho2) * Ring_edge_entry / p.ring_outer;
    out.brightness = static_cast<float>(brightness_at(pass, x, y));
}

// Interpolates linearly between entries k and k + 1, so e must be at least 0 and below the last
// entry.
double table_at(const float* t, double e)
{
    const double whole = std::floor(e);
    const int k = static_cast<int>(whole);
    const double f = e - whole;
    return (1 - f) * t[k] + f * t[k + 1];
}

}  // namespace

void ring_sun_direction(const PlanetType* planet, const double body_sun_point[3], double out[3])
{
    transform_point34(planet->ring_matrix, body_sun_point, out);
    const double length = std::sqrt(dot3(out, out));
    for (int k = 0; k < 3; ++k)
        out[k] = length > 0 ? out[k] / length : 0;
}

void sample_ring_row(const Ring_pass& pass, double v, int first, int last, Ring_sample* row)
{
    // Columns are pixel corners: 0 maps to -1 and xres to 1, so a full row has xres + 1 samples.
    for (int c = first; c <= last; ++c)
        sample_one(pass, 2.0 * c / pass.xres - 1, v, row[c]);
}

Ring_pixel ring_pixel(const Ring_pass& pass, const Ring_sample* const corners[4])
{
    int n = 0;
    double depth = 0, m = 0, m2 = 0, brightness = 0, x = 0, y = 0;
    for (int c = 0; c < 4; ++c) {
        const Ring_sample& s = *corners[c];
        if (!(s.depth > 0))
            continue;
        ++n;
        depth += s.depth;
        m += s.table_position;
        m2 += s.table_position * s.table_position;
        brightness += s.brightness;
        x += s.x;
        y += s.y;
    }
    if (n == 0)
        return {-1, 0, 0, {0, 0, 0}};
    m /= n;
    m2 /= n;
    // The added 0.1 keeps the footprint open when one corner hits: sigma is then about 0.316
    // entries.
    const double sigma = std::sqrt(std::abs(m2 + 0.1 - m * m));
    double lo = m - sigma, hi = m + sigma;
    // The paired limits keep hi above lo, so the division below is never by zero, and keep both
    // reads inside the table.
    lo = lo < 0.239 ? 0.239 : std::min(lo, 3998.718);
    hi = hi < 0.343 ? 0.343 : std::min(hi, 3998.809);
    const double opacity = (table_at(pass.table, hi) - table_at(pass.table, lo)) / (hi - lo);
    // The table is cumulative, so the difference over the width is the mean opacity. Two corners
    // of four with a mean of 0.6 weigh 0.3.
    const double weight = opacity > 0 ? n / 4.0 * opacity : 0;
    return {depth / n, weight, 0.9 * brightness / n, {x / n, y / n, 0}};
}
