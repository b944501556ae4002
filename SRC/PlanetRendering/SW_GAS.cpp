// A body's atmosphere in the ray tracer, a sphere of glowing gas that is not lit by the Sun,
// and the rules that put a pixel's layers into the planes far to near.

#include "PlanetRendering/SW_GAS.h"

#include "PlanetRendering/SW_CAMERA.h"
#include "PlanetRendering/SW_VECTOR.h"

#include <algorithm>
#include <cmath>

namespace {

// Blends a pixel's layers into the image planes from far to near. sample_gas_row first records
// where the camera rays of a row enter and leave the gas sphere. For each pixel,
// composite_with_gas averages the four corner samples into one chord, moves body and ring into the
// atmosphere frame and orders them by depth. RadialGas then turns each stretch of gas into a
// colour and three opacities. Pixels without gas go through composite_plain. Every path ends in
// the same channel blend, which overwrites the plane, so the order of the calls decides what
// covers what.
void put_channel(const Image_planes& planes, int c, long index, double k, double alpha)
{
    // Floats are blended without a clamp and may exceed 1. Bytes scale k by 255, are held to
    // 1..255 and lose their fraction: alpha 0.5, k 1 over an old 100 gives 177.5, stored as 177. A
    // written byte is therefore never 0.
    if (planes.floats) {
        float& p = planes.f[c][index];
        p = static_cast<float>(alpha * k + (1 - alpha) * p);
        return;
    }
    unsigned char& p = planes.b[c][index];
    const double q = std::clamp(alpha * 255 * k + (1 - alpha) * p, 1.0, 255.0);
    p = static_cast<unsigned char>(q);
}

void to_floats(const double p[3], float out[3])
{
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<float>(p[k]);
}

// A stretch of gas from a to b composited with its own weight per channel.
void composite_gas(const Image_planes& planes, long index, const GasInfo& gas, const double a[3], const double b[3])
{
    // The zeros are needed because RadialGas leaves the colours untouched when the stretch has no
    // length; the opacity is then 0 as well.
    float colour[3] = {0, 0, 0}, opacity[3];
    RadialGas(a, b, gas, colour[0], colour[1], colour[2], opacity[0], opacity[1], opacity[2]);
    for (int c = 0; c < 3; ++c)
        put_channel(planes, c, index, colour[c], opacity[c]);
}

// A body or ring layer at its depth, with its point in the atmosphere frame.
struct Layer {
    double depth;
    double point[3];
    double colour[3];
    double weight;
};

void composite_if_above(const Image_planes& planes, long index, const Layer& layer, double blend_limit)
{
    if (layer.weight > blend_limit)
        composite_layer(planes, index, layer.colour, layer.weight);
}

// The averaged passage of a pixel's rays through the gas: depths along the ray and the matching
// points in the atmosphere frame. A tin of 0 means the camera is inside the sphere.
struct Chord {
    double tin, tout;
    double entry[3], exit[3];
};

// Splits the chord at the layer: gas behind it, the layer, then gas in front. With tin 2 and tout
// 6, a layer at depth 4 gives gas 4 to 6, the layer, gas 2 to 4. A layer at 8 skips the first step
// and is covered by the whole chord; one at 1 has the whole chord behind it and nothing in front.
void one_layer_in_gas(const Image_planes& planes, long index, const GasInfo& gas, const Chord& g, const Layer& l,
                      double blend_limit)
{
    if (l.depth < g.tout)
        composite_gas(planes, index, gas, l.depth < g.tin ? g.entry : l.point, g.exit);
    composite_if_above(planes, index, l, blend_limit);
    if (l.depth > g.tin && g.tout > 0)
        composite_gas(planes, index, gas, g.entry, l.depth > g.tout ? g.exit : l.point);
}

// The caller must pass the layers sorted, far first. With gas from 2 to 6, far at 5 and near at 3,
// the sequence is gas 5 to 6, far, gas 3 to 5, near, gas 2 to 3.
void two_layers_in_gas(const Image_planes& planes, long index, const GasInfo& gas, const Chord& g, const Layer& far,
                       const Layer& near, double blend_limit)
{
    if (far.depth < g.tout)
        composite_gas(planes, index, gas, far.depth < g.tin ? g.entry : far.point, g.exit);
    composite_if_above(planes, index, far, blend_limit);
    if (near.depth < g.tout)
        composite_gas(planes, index, gas, near.depth < g.tin ? g.entry : near.point,
                      far.depth > g.tout ? g.exit : far.point);
    composite_if_above(planes, index, near, blend_limit);
    if (near.depth > g.tin && g.tout > 0)
        composite_gas(planes, index, gas, g.entry, near.depth > g.tout ? g.exit : near.point);
}

// The ring frame's point back in the body frame: the transposed rotation after the translation.
void from_ring_frame(const Matrix34 m, const double p[3], double out[3])
{
    const double d[3] = {p[0] - m[0][3], p[1] - m[1][3], p[2] - m[2][3]};
    for (int k = 0; k < 3; ++k)
        out[k] = m[0][k] * d[0] + m[1][k] * d[1] + m[2][k] * d[2];
}

Layer body_layer(const Body_pixel& b, const PlanetType& planet)
{
    Layer l{b.depth, {}, {b.colour[0], b.colour[1], b.colour[2]}, b.coverage};
    transform_point34(planet.gas_matrix, b.point, l.point);
    return l;
}

Layer ring_layer(const Ring_pixel& r, const PlanetType& planet)
{
    Layer l{r.depth, {}, {r.grey, r.grey, r.grey}, r.weight};
    double body_point[3];
    // The ring's point takes two steps, ring frame to body frame to atmosphere frame, because
    // gas_matrix starts from body coordinates. Using the transpose as the inverse needs a rotation
    // part that is orthonormal.
    from_ring_frame(planet.ring_matrix, r.point, body_point);
    transform_point34(planet.gas_matrix, body_point, l.point);
    return l;
}

}  // namespace

// Opacity is 1 - exp(-length x extinction / s), where s is the squared distance of the line from
// the centre plus core. From (1,1,0) to (-1,1,0) the length is 2 and the nearest point (0,1,0);
// with core 1, s is 2, and an extinction of 1 gives 0.632. Swapping the end points changes
// nothing.
void RadialGas(const double from[3], const double to[3], const GasInfo& gas, float& red, float& green, float& blue,
               float& opacity_red, float& opacity_green, float& opacity_blue)
{
    const double d[3] = {from[0] - to[0], from[1] - to[1], from[2] - to[2]};
    const double l2 = dot3(d, d);
    if (!(l2 > 0) || gas.radius <= 0) {
        opacity_red = opacity_green = opacity_blue = 0;
        return;
    }
    // The nearest point is taken on the endless line, not within the stretch, so pieces of one
    // straight chord share the same density and their transmissions multiply to that of the whole.
    const double tau = -dot3(from, d) / l2;
    double nearest[3];
    ray_direction(from, tau, d, 0, d, nearest);
    const double q2 = std::max(dot3(nearest, nearest), 1e-7);
    double s = q2 + gas.core;
    // A negative core can bring the sum to zero or below, which would divide by zero or turn
    // extinction into a negative opacity.
    if (s <= 0)
        s = 1;
    const double kappa = -std::sqrt(l2) / s;
    opacity_red = static_cast<float>(1 - std::exp(kappa * gas.red_ext));
    opacity_green = static_cast<float>(1 - std::exp(kappa * gas.green_ext));
    opacity_blue = static_cast<float>(1 - std::exp(kappa * gas.blue_ext));
    red = static_cast<float>(gas.red);
    green = static_cast<float>(gas.green);
    blue = static_cast<float>(gas.blue);
}

void sample_gas_row(const Ray_model& ray, double radius, double v, Column_range cols, int xres, Gas_sample* row)
{
    for (int c = cols.first; c <= cols.last; ++c) {
        const double u = 2.0 * c / xres - 1;
        Gas_sample& out = row[c];
        out = {-1, -1, {0, 0, 0}, {0, 0, 0}};
        double w[3];
        ray_direction(ray.D, u, ray.H, v, ray.V, w);
        // The squared length of w is summed from its parts without cross terms, which holds only
        // while D, H and V are perpendicular to each other.
        double a = dot3(ray.D, ray.D) + u * u * dot3(ray.H, ray.H) + v * v * dot3(ray.V, ray.V);
        const double b = 2 * dot3(ray.P, w), cc = dot3(ray.P, ray.P) - radius * radius;
        if (a == 0) {
            PrintF(nullptr, "Internal Error GB  caught... continuing");
            a = 1;
        }
        const double e = b * b - 4 * a * cc;
        if (e < 0) {
            PrintF(nullptr, "Internal Error GC caught.. continuing");
            continue;
        }
        // A camera inside the sphere has a negative near root; clamping to 0 starts the gas at the
        // camera. From 3 units away, looking at the centre of a sphere of radius 1 with a unit
        // direction, the roots are 2 and 4.
        const double near_depth = std::max((-b - std::sqrt(e)) / (2 * a), 0.0);
        const double far_depth = (std::sqrt(e) - b) / (2 * a);
        double point[3];
        ray_direction(ray.P, near_depth, w, 0, w, point);
        to_floats(point, out.entry);
        if (far_depth <= 0) {
            to_floats(ray.P, out.exit);
            continue;
        }
        out.near_depth = near_depth;
        out.far_depth = far_depth;
        ray_direction(ray.P, far_depth, w, 0, w, point);
        to_floats(point, out.exit);
    }
}

void composite_layer(const Image_planes& planes, long index, const double k[3], double alpha)
{
    for (int c = 0; c < 3; ++c)
        put_channel(planes, c, index, k[c], alpha);
}

void composite_plain(const Image_planes& planes, long index, const Pixel_layers& layers, double blend_limit)
{
    const Body_pixel& b = layers.body;
    const Ring_pixel& r = layers.ring;
    const double tr = layers.has_ring ? r.depth : -1;
    const double grey[3] = {r.grey, r.grey, r.grey};
    auto ring = [&] {
        if (tr > 0 && r.weight > blend_limit)
            composite_layer(planes, index, grey, r.weight);
    };
    auto body = [&] {
        if (b.coverage > blend_limit)
            composite_layer(planes, index, b.colour, b.coverage);
    };
    // A depth of 0 or less means no body here. Without a ring tr is -1, so a visible body takes
    // the second branch and the ring call does nothing. At equal depth the ring goes on top.
    if (b.depth <= 0) {
        ring();
    } else if (b.depth >= tr) {
        body();
        ring();
    } else {
        ring();
        body();
    }
}

void composite_with_gas(const Image_planes& planes, long index, const Pixel_layers& layers,
                        const Gas_sample* const corners[4], const PlanetType& planet, double blend_limit)
{
    int n = 0;
    Chord g{0, 0, {0, 0, 0}, {0, 0, 0}};
    for (int c = 0; c < 4; ++c) {
        const Gas_sample& s = *corners[c];
        // Corners that miss the gas are left out of the average, so their -1 cannot pull the chord
        // towards the camera. At the sphere's edge one hit is enough to give the pixel gas.
        if (!(s.near_depth >= 0))
            continue;
        ++n;
        g.tin += s.near_depth;
        g.tout += s.far_depth;
        for (int k = 0; k < 3; ++k) {
            g.entry[k] += s.entry[k];
            g.exit[k] += s.exit[k];
        }
    }
    if (n == 0) {
        composite_plain(planes, index, layers, blend_limit);
        return;
    }
    g.tin /= n;
    g.tout /= n;
    for (int k = 0; k < 3; ++k) {
        g.entry[k] /= n;
        g.exit[k] /= n;
    }
    const double tb = layers.body.depth, tr = layers.has_ring ? layers.ring.depth : -1;
    const GasInfo& gas = planet.gas;
    if (tb > 0 && tr > 0) {
        const Layer body = body_layer(layers.body, planet), ring = ring_layer(layers.ring, planet);
        // The farther layer goes first. A tie puts the ring nearest, matching composite_plain.
        if (tb < tr)
            two_layers_in_gas(planes, index, gas, g, ring, body, blend_limit);
        else
            two_layers_in_gas(planes, index, gas, g, body, ring, blend_limit);
    } else if (tb > 0) {
        one_layer_in_gas(planes, index, gas, g, body_layer(layers.body, planet), blend_limit);
    } else if (tr > 0) {
        one_layer_in_gas(planes, index, gas, g, ring_layer(layers.ring, planet), blend_limit);
    } else if (g.tout > 0) {
        composite_gas(planes, index, gas, g.exit, g.entry);
    }
}
