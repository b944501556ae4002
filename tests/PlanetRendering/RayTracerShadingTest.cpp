// The ray tracer's body, ring and atmosphere samples and the compositing of a pixel's layers,
// against sphere and plane geometry and the shading formulas worked out here.

#include "PlanetRendering/SW_BODY.h"
#include "PlanetRendering/SW_GAS.h"
#include "PlanetRendering/SW_MAPS.h"
#include "PlanetRendering/SW_RING.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int Size = 64;

Options options()
{
    Options opt{};
    sw_SolarInit(Size, Size, &opt, Sw_init_options);
    return opt;
}

// A body of the defaults with its radius and rings (none when outer is 0).
PlanetType body_of(double radius, double ring_inner = 0, double ring_outer = 0)
{
    PlanetType p{};
    InitPlanet(&p);
    p.radius = radius;
    p.ring_inner = ring_inner;
    p.ring_outer = ring_outer;
    return p;
}

// A camera at distance L on -x looking at the body frame's origin, z up.
Ray_model camera_on_minus_x(double distance, double half_angle_deg)
{
    Ray_model r{};
    const double eye[3] = {-distance, 0, 0}, at[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    CameraModel(eye, at, up, half_angle_deg, half_angle_deg, r.D, r.H, r.V);
    for (int k = 0; k < 3; ++k)
        r.P[k] = eye[k];
    return r;
}

// Every body pixel of a Size x Size frame, row by row from the top, sampled on the rows of the
// body's box and the columns of its chords.
std::vector<Body_pixel> body_frame(const Body_pass& pass)
{
    std::vector<Body_sample> previous(Size + 3), current(Size + 3);
    std::vector<Body_pixel> pixels(Size * Size);
    const Screen_box box = body_box(pass.ray, pass.planet->radius);
    const Row_chords chords = body_chords(pass.ray, pass.planet->radius);
    for (int r = 0; r <= Size; ++r) {
        for (Body_sample& s : current)
            s = Body_sample{Sample_none, {}, {}, 0, 1, {}};
        const double v = 2.0 * r / Size - 1;
        if (box.vmin <= v && v <= box.vmax)
            sample_body_row(pass, v, row_columns(chords, v, Size, false), current.data());
        if (r > 0)
            for (int x = 0; x < Size; ++x) {
                const Body_sample* corners[4] = {&previous[x], &current[x], &previous[x + 1], &current[x + 1]};
                pixels[x + Size * (r - 1)] = body_pixel(pass, corners);
            }
        std::swap(previous, current);
    }
    return pixels;
}

TEST(RayTracerBody, AtanThreeCoversTheFullTurn)
{
    const double pi = 3.141592654;
    struct Case {
        double x, y, angle;
    };
    const Case cases[] = {{1, 0, 0},           {-1, 0, pi},        {0, 1, pi / 2},      {0, -1, 1.5 * pi},
                          {1, 1, pi / 4},      {-1, 1, 0.75 * pi}, {-1, -1, 1.25 * pi}, {1, -1, 1.75 * pi},
                          {1, -1e-12, 2 * pi}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(atan3(c.x, c.y), c.angle, 1e-9) << c.x << "," << c.y;
}

// Where the ray of sample corner (c, r) from (-distance, 0, 0) meets the sphere of `radius` at
// the origin, with a 20-degree half field on both axes.
const double* sphere_hit(double distance, double radius, int c, int r)
{
    static double point[3];
    const double t = std::tan(20 * std::numbers::pi / 180);
    const double u = 2.0 * c / Size - 1, v = 2.0 * r / Size - 1;
    double w[3] = {1, -u * t, -v * t};
    const double wl = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    for (double& k : w)
        k /= wl;
    const double half_b = -distance * w[0];
    const double along = -half_b - std::sqrt(half_b * half_b - (distance * distance - radius * radius));
    point[0] = -distance + along * w[0];
    point[1] = along * w[1];
    point[2] = along * w[2];
    return point;
}

TEST(RayTracerBody, SphereLitFromTheViewerIsBrightestAtItsCentre)
{
    const Options opt = options();
    PlanetType p = body_of(100);
    const double distance = 400;
    Body_pass pass{&p, &opt, camera_on_minus_x(distance, 20), {-1, 0, 0}, {0, 0, 1}, {}, Size};
    const std::vector<Body_pixel> pixels = body_frame(pass);

    // Without maps every channel is the mid colour of its range, 127.5 for 0..1.
    const double mid = 127.5;
    const int row = Size / 2;
    double brightest = 0;
    int brightest_x = -1, full = 0;
    for (int x = 0; x < Size; ++x) {
        const Body_pixel& px = pixels[x + Size * row];
        if (px.coverage < 1)
            continue;
        ++full;
        // Closed form: the normal of the sphere through the mean of the four corner hits, seen
        // against the Sun's direction (the way back to the camera).
        double sum[3] = {0, 0, 0};
        for (int corner = 0; corner < 4; ++corner) {
            const double* p_hit = sphere_hit(distance, 100, x + corner / 2, row + corner % 2);
            for (int k = 0; k < 3; ++k)
                sum[k] += p_hit[k];
        }
        const double cos_theta = -sum[0] / std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        const double expected = (p.diffuse * cos_theta + p.ambient) * mid / 255;
        EXPECT_NEAR(px.colour[0], expected, 1e-9) << x;
        EXPECT_NEAR(px.colour[1], px.colour[0], 1e-12);
        if (px.colour[0] > brightest) {
            brightest = px.colour[0];
            brightest_x = x;
        }
    }
    EXPECT_GT(full, 10);
    EXPECT_TRUE(brightest_x == Size / 2 - 1 || brightest_x == Size / 2) << brightest_x;
}

TEST(RayTracerBody, LimbPixelsHavePartialCoverage)
{
    Options opt = options();
    PlanetType p = body_of(100);
    Body_pass pass{&p, &opt, camera_on_minus_x(400, 20), {-1, 0, 0}, {0, 0, 1}, {}, Size};
    const std::vector<Body_pixel> pixels = body_frame(pass);
    int partial = 0;
    for (const Body_pixel& px : pixels) {
        if (px.depth < 0) {
            EXPECT_EQ(px.coverage, 0);
            continue;
        }
        EXPECT_TRUE(px.coverage == 0.25 || px.coverage == 0.5 || px.coverage == 0.75 || px.coverage == 1)
            << px.coverage;
        partial += px.coverage < 1;
    }
    EXPECT_GT(partial, 0);
}

TEST(RayTracerBody, RingShadowFallsOnTheHemisphereAwayFromTheSun)
{
    Options opt = options();
    PlanetType p = body_of(100, 120, 300);
    // Uniform opacity 0.5 per table step: a transmission of one half under the ring.
    std::vector<float> table(Ring_entries);
    for (int i = 0; i < Ring_entries; ++i)
        table[i] = 0.5f * i;

    for (double sun_z : {0.4, -0.4}) {
        SCOPED_TRACE(sun_z);
        const double s[3] = {-std::sqrt(1 - sun_z * sun_z), 0, sun_z};
        Body_pass pass{&p, &opt, camera_on_minus_x(400, 20), {s[0], s[1], s[2]}, {}, {}, Size};
        ring_sun_direction(&p, s, pass.ring_sun);
        pass.maps.ring_table = table.data();
        std::vector<Body_sample> row(Size + 3);
        int shadowed = 0;
        for (int r = 0; r <= Size; ++r) {
            sample_body_row(pass, 2.0 * r / Size - 1, {0, Size}, row.data());
            for (int c = 0; c <= Size; ++c) {
                const Body_sample& b = row[c];
                if (std::abs(std::hypot(b.point[0], b.point[1], b.point[2]) - 100) > 1e-6)
                    continue;  // rays that miss
                const double along = -b.point[2] / s[2];
                const double rho = std::hypot(b.point[0] + along * s[0], b.point[1] + along * s[1]);
                const bool under_ring = along > 0 && rho >= 120 && rho < 300;
                EXPECT_FLOAT_EQ(b.ring_transmission, under_ring ? 0.5f : 1.0f);
                if (b.ring_transmission < 1) {
                    ++shadowed;
                    EXPECT_LT(b.point[2] * sun_z, 0);
                }
            }
        }
        EXPECT_GT(shadowed, 0);
        opt.ring_shadow_on = 0;
        sample_body_row(pass, 0.3, {0, Size}, row.data());
        for (int c = 0; c <= Size; ++c)
            EXPECT_EQ(row[c].ring_transmission, 1.0f);
        opt.ring_shadow_on = 1;
    }
}

TEST(RayTracerBody, WithoutMapsCloudsHaveTheMidOpacityOfTheirRange)
{
    Options opt = options();
    PlanetType p = body_of(100);
    p.cloud_threshold = 0.2f;
    p.cloud_amount = 0.6f;
    p.cloud_bright = 1;
    p.red_range[0] = 0.2f;
    p.red_range[1] = 0.4f;
    Body_pass pass{&p, &opt, camera_on_minus_x(400, 20), {-1, 0, 0}, {0, 0, 1}, {}, Size};
    std::vector<Body_sample> row(Size + 3);
    sample_body_row(pass, 0, {Size / 2, Size / 2}, row.data());
    const Body_sample& centre = row[Size / 2];
    EXPECT_FLOAT_EQ(centre.cloud_opacity, 0.4f);
    EXPECT_FLOAT_EQ(centre.surface[0], 0.6f * 127.5f);
    // The sub-camera point faces the Sun: light = 255 (kd + ka) under clouds of brightness 1.
    EXPECT_NEAR(centre.cloud_light[0], 255 * (p.diffuse * 100 + p.ambient) / 100, 1e-3);
}

// A camera straight above the ring plane: the ray of column c meets the plane at x = 10 u.
Ray_model above_the_ring()
{
    Ray_model r{};
    r.P[2] = 10;
    r.D[2] = -1;
    r.H[0] = 1;
    r.V[1] = 1;
    return r;
}

TEST(RayTracerRing, HitsLieStrictlyInsideTheAnnulus)
{
    Options opt = options();
    PlanetType p = body_of(1, 4, 10);
    const Ray_model ray = above_the_ring();
    std::vector<float> table(Ring_entries, 0.0f);
    Ring_pass pass{&p, &opt, &ray, {1, 0, 0}, table.data(), 10};
    std::vector<Ring_sample> row(14);
    sample_ring_row(pass, 0, 0, 10, row.data());
    // Columns 0..10 meet the plane at x = -10, -8, ..., 10.
    for (int c = 0; c <= 10; ++c) {
        const double x = 10.0 * (2.0 * c / 10 - 1);
        const bool inside = std::abs(x) > 4 && std::abs(x) < 10;
        EXPECT_EQ(row[c].depth > 0, inside) << c;
        if (inside) {
            EXPECT_NEAR(row[c].table_position, std::abs(x) * 3999 / 10, 1e-9);
        }
    }
    // A ray parallel to the plane never meets it.
    Ray_model flat{};
    flat.P[2] = 1;
    flat.D[0] = 1;
    flat.H[1] = 1;
    flat.V[0] = 1;
    pass.ray = &flat;
    sample_ring_row(pass, 0, 0, 10, row.data());
    for (int c = 0; c <= 10; ++c)
        EXPECT_EQ(row[c].depth, -1);
}

TEST(RayTracerRing, BodyShadowLiesBehindTheBodyFromTheSun)
{
    Options opt = options();
    PlanetType p = body_of(2.5, 0, 10);
    p.ring_shadow_light = 0.2;
    const Ray_model ray = above_the_ring();
    std::vector<float> table(Ring_entries, 0.0f);
    Ring_pass pass{&p, &opt, &ray, {1, 0, 0}, table.data(), 20};
    std::vector<Ring_sample> row(24);
    int shadowed = 0;
    for (int r = 0; r <= 20; ++r) {
        const double v = 2.0 * r / 20 - 1;
        sample_ring_row(pass, v, 0, 20, row.data());
        for (int c = 0; c <= 20; ++c) {
            if (row[c].depth <= 0)
                continue;
            const double x = 10.0 * (2.0 * c / 20 - 1), y = 10 * v;
            const bool in_shadow = x < 0 && std::abs(y) <= 2.5;
            EXPECT_FLOAT_EQ(row[c].brightness, in_shadow ? 0.2f : 1.0f) << x << "," << y;
            shadowed += in_shadow;
        }
    }
    EXPECT_GT(shadowed, 0);
    opt.ring_shadow_on = 0;
    sample_ring_row(pass, 0, 0, 20, row.data());
    EXPECT_FLOAT_EQ(row[3].brightness, 1.0f);
}

TEST(RayTracerRing, PixelWeightIsTheMeanOpacityTimesItsCoverage)
{
    Options opt = options();
    PlanetType p = body_of(1, 0, 10);
    std::vector<float> table(Ring_entries);
    for (int i = 0; i < Ring_entries; ++i)
        table[i] = 0.8f * i;
    const Ray_model ray = above_the_ring();
    Ring_pass pass{&p, &opt, &ray, {1, 0, 0}, table.data(), 10};
    const Ring_sample hit{2000, 5, 5, 0, 0, 0.5f}, miss{0, -1, 0, 0, 0, 0};
    struct Case {
        int hits;
        double weight;
    };
    for (const Case c : {Case{4, 0.8}, Case{1, 0.2}, Case{0, 0}}) {
        const Ring_sample* corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = k < c.hits ? &hit : &miss;
        const Ring_pixel px = ring_pixel(pass, corners);
        EXPECT_NEAR(px.weight, c.weight, 1e-4) << c.hits;
        if (c.hits) {
            EXPECT_NEAR(px.grey, 0.45, 1e-6);
            EXPECT_EQ(px.depth, 5);
        } else {
            EXPECT_EQ(px.depth, -1);
        }
    }
    // At the table's far end the footprint stays inside the table.
    const Ring_sample edge{3999, 5, 10, 0, 0, 1};
    const Ring_sample* corners[4] = {&edge, &edge, &edge, &edge};
    EXPECT_NEAR(ring_pixel(pass, corners).weight, 0.8, 5e-3);
}

TEST(RayTracerGas, StretchOpacityFollowsItsLengthAndDistanceFromTheCentre)
{
    GasInfo gas{};
    gas.radius = 50;
    gas.core = 100;
    gas.red = 0.1;
    gas.green = 0.2;
    gas.blue = 0.3;
    gas.red_ext = 1;
    gas.green_ext = 2;
    gas.blue_ext = 4;
    struct Case {
        double from[3], to[3];
        double squared_distance;  // of the line from the centre
    };
    const Case cases[] = {
        {{-30, 0, 0}, {30, 0, 0}, 1e-7},
        {{-30, 20, 0}, {10, 20, 0}, 400},
        {{5, 5, 5}, {5, 5, -7}, 50},
    };
    for (const Case& c : cases) {
        const double length = std::hypot(c.to[0] - c.from[0], c.to[1] - c.from[1], c.to[2] - c.from[2]);
        const double k = -length / (c.squared_distance + gas.core);
        float r, g, b, or_, og, ob;
        RadialGas(c.from, c.to, gas, r, g, b, or_, og, ob);
        EXPECT_NEAR(or_, 1 - std::exp(k * 1), 1e-6);
        EXPECT_NEAR(og, 1 - std::exp(k * 2), 1e-6);
        EXPECT_NEAR(ob, 1 - std::exp(k * 4), 1e-6);
        EXPECT_FLOAT_EQ(b, 0.3f);
        float r2, g2, b2, back;
        RadialGas(c.to, c.from, gas, r2, g2, b2, back, og, ob);
        EXPECT_NEAR(back, or_, 1e-6);
    }
    // A stretch of length 0 adds nothing and leaves the colours.
    const double p[3] = {1, 2, 3};
    float r = 7, g = 7, b = 7, o1 = 1, o2 = 1, o3 = 1;
    RadialGas(p, p, gas, r, g, b, o1, o2, o3);
    EXPECT_EQ(o1 + o2 + o3, 0);
    EXPECT_EQ(r, 7);
    // Through the centre with no core: very opaque rather than a division by zero.
    gas.core = 0;
    const double a[3] = {-1, 0, 0}, z[3] = {1, 0, 0};
    RadialGas(a, z, gas, r, g, b, o1, o2, o3);
    EXPECT_FLOAT_EQ(o1, 1.0f);
}

TEST(RayTracerGas, SamplesInsideAndBehind)
{
    // The camera at the centre of a sphere of radius 10, looking along +x.
    Ray_model inside{};
    inside.D[0] = 1;
    inside.H[1] = 1;
    inside.V[2] = 1;
    std::vector<Gas_sample> row(8);
    sample_gas_row(inside, 10, 0, {0, 4}, 4, row.data());
    EXPECT_EQ(row[2].near_depth, 0);
    EXPECT_NEAR(row[2].far_depth, 10, 1e-12);
    EXPECT_EQ(row[2].entry[0], 0);
    EXPECT_NEAR(row[2].exit[0], 10, 1e-5);

    Ray_model behind = inside;
    behind.P[0] = 50;
    sample_gas_row(behind, 10, 0, {0, 4}, 4, row.data());
    for (int c = 0; c <= 4; ++c) {
        EXPECT_EQ(row[c].near_depth, -1);
        EXPECT_EQ(row[c].far_depth, -1);
    }
    Ray_model ahead = inside;
    ahead.P[0] = -50;
    sample_gas_row(ahead, 10, 0, {2, 2}, 4, row.data());
    EXPECT_NEAR(row[2].near_depth, 40, 1e-9);
    EXPECT_NEAR(row[2].far_depth, 60, 1e-9);
}

struct Pixel_planes {
    unsigned char b[3][1] = {{0}, {0}, {0}};
    float f[3][1] = {{0}, {0}, {0}};
    Image_planes bytes() { return {{nullptr, nullptr, nullptr}, {b[0], b[1], b[2]}, false}; }
    Image_planes floats() { return {{f[0], f[1], f[2]}, {nullptr, nullptr, nullptr}, true}; }
};

TEST(RayTracerCompositing, ByteLayersAreLimitedToOneAndFullFloatsAreNot)
{
    Pixel_planes px;
    const double dark[3] = {0, 0.001, 2.0};
    composite_layer(px.bytes(), 0, dark, 1.0);
    EXPECT_EQ(px.b[0][0], 1);
    EXPECT_EQ(px.b[1][0], 1);
    EXPECT_EQ(px.b[2][0], 255);
    composite_layer(px.floats(), 0, dark, 1.0);
    EXPECT_EQ(px.f[0][0], 0.0f);
    EXPECT_FLOAT_EQ(px.f[2][0], 2.0f);
}

TEST(RayTracerCompositing, BodyAndRingGoFarToNearAboveTheBlendLimit)
{
    const Body_pixel red{5, 1, {1, 0, 0}, {0, 0, 0}};
    struct Case {
        const char* what;
        double body_depth, body_coverage, ring_depth, ring_weight;
        unsigned char r, g;
    };
    const Case cases[] = {
        {"body nearer", 5, 1, 10, 0.5, 255, 1},
        // Body 255, 1, 1; then the ring (grey 0.5, weight 0.5) over it.
        {"ring nearer", 10, 1, 5, 0.5, 191, 64},
        {"no ring", 5, 1, -1, 0.5, 255, 1},
        {"no body", -1, 0, 5, 0.5, 63, 63},
        {"body at the blend limit", 5, 0.35, -1, 0, 0, 0},
        {"ring at the blend limit", -1, 0, 5, 0.35, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pixel_planes px;
        Pixel_layers layers{red, {c.ring_depth, c.ring_weight, 0.5, {0, 0, 0}}, true};
        layers.body.depth = c.body_depth;
        layers.body.coverage = c.body_coverage;
        composite_plain(px.bytes(), 0, layers, 0.35);
        EXPECT_EQ(px.b[0][0], c.r);
        EXPECT_EQ(px.b[1][0], c.g);
    }
}

TEST(RayTracerCompositing, GasInFrontOfTheBodyIsLaidOverIt)
{
    PlanetType p{};
    InitPlanet(&p);
    p.gas = {20, 50, 0.6, 0.7, 0.8, 30, 40, 50};
    // Every corner enters the gas at depth 10 and leaves at depth 50 on the line y = 10; the
    // body's point lies at depth 20, between them.
    const Gas_sample g{10, 50, {-20, 10, 0}, {20, 10, 0}};
    const Gas_sample* corners[4] = {&g, &g, &g, &g};
    Pixel_layers layers{{20, 1, {0.2, 0.3, 0.4}, {-10, 10, 0}}, {-1, 0, 0, {0, 0, 0}}, false};
    Pixel_planes px;
    composite_with_gas(px.floats(), 0, layers, corners, p, 0.35);
    // The body covers what lay behind it; the gas from the entry to the body point lies over it:
    // length 10, nearest the centre 10 away.
    const double ext[3] = {30, 40, 50}, colour[3] = {0.6, 0.7, 0.8}, body[3] = {0.2, 0.3, 0.4};
    for (int c = 0; c < 3; ++c) {
        const double o = 1 - std::exp(-10.0 / (100 + 50) * ext[c]);
        EXPECT_NEAR(px.f[c][0], o * colour[c] + (1 - o) * body[c], 1e-5) << c;
    }

    // No body and no ring: the whole chord glows, whatever the Sun does.
    Pixel_planes empty;
    layers.body = {-1, 0, {0, 0, 0}, {0, 0, 0}};
    composite_with_gas(empty.floats(), 0, layers, corners, p, 0.35);
    const double o = 1 - std::exp(-40.0 / (100 + 50) * 30);
    EXPECT_NEAR(empty.f[0][0], o * 0.6, 1e-5);
}

}  // namespace
