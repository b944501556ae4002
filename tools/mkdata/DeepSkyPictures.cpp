// The deep-sky pictures (see DeepSkyPictures.h).  Light is added up in linear units per
// channel and turned into pixels with an exposure curve, so that overlapping stars and glows
// stay smooth.  Every random texture comes from a generator seeded by the object's name, so the
// pictures are the same on every build.
#include "DeepSkyPictures.h"

#include "Format.h"
#include "Sky.h"
#include "Sources.h"

#include "Toolbox/BigEndian.h"
#include "Toolbox/PngWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Paints an object and its surrounding stars on a canvas of linear light, then converts the canvas
// to pixels, a PNG and the .SPI wrapping. deep_sky_picture fixes the field first, since the scale
// in pixels per arcminute follows from it and both the object and the star field are drawn at that
// scale. The object's texture and scattered stars share one random generator, so the order of the
// draws is part of the result: an extra or moved draw changes the picture. The star catalogue must
// already be in the tree when add_deep_sky_pictures runs.
constexpr int N = kDsoPictureSize;
// At the lower limit a pixel is 0.075 arcminutes. At the upper one the field is 210 arcminutes, so
// an object longer than that runs past the frame.
constexpr double kMinFieldDeg = 0.2, kMaxFieldDeg = 3.5;
// Used for the field as well as the shape, which must agree: an object of unknown size gets a
// field of 0.2 degrees and a semi-axis of about 27 pixels.
constexpr double kDefaultSizeArcmin = 4.0;

struct Light {
    double r = 0, g = 0, b = 0;
};
using Canvas = std::vector<Light>;

struct Colour {
    double r, g, b;
};

// The seed is an FNV-1a hash of the text; next() then steps a linear congruential generator modulo
// 2^32, relying on unsigned wrap-around.
struct Random {
    std::uint32_t state;
    explicit Random(const std::string& seed) : state(2166136261u)
    {
        // Read as unsigned because Mac Roman letters above 0x7F would be negative where char is
        // signed, and the seed would differ between platforms.
        for (unsigned char c : seed)
            state = (state ^ c) * 16777619u;
    }
    double next()  // 0 <= x < 1
    {
        // The low bits of such a generator repeat quickly, so the lowest 8 are dropped. The 24
        // left give at most 16777215/16777216, which keeps the result below 1.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// Drops light outside the canvas, which add_point relies on for stars near or beyond the edge.
void add(Canvas& canvas, int x, int y, double amount, Colour c)
{
    if (x < 0 || y < 0 || x >= N || y >= N)
        return;
    Light& p = canvas[size_t(y * N + x)];
    p.r += amount * c.r;
    p.g += amount * c.g;
    p.b += amount * c.b;
}

// A point of light spread as a Gaussian of `sigma` pixels.
void add_point(Canvas& canvas, double cx, double cy, double flux, double sigma, Colour c)
{
    // At 3.5 sigma the Gaussian has fallen to about 0.002 of its peak, so the cut leaves no
    // visible edge.
    const int reach = int(std::ceil(sigma * 3.5));
    // Divides by the area of the Gaussian, so the light of a star adds up to about `flux` whatever
    // its sigma.
    const double norm = flux / (2 * kPi * sigma * sigma);
    for (int y = int(cy) - reach; y <= int(cy) + reach; ++y)
        for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            add(canvas, x, y, norm * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma)), c);
        }
}

// A star of magnitude `m`: brighter stars are drawn larger as well as brighter.
void add_star(Canvas& canvas, double x, double y, double m, Colour c = {1.0, 0.97, 0.92})
{
    // Magnitude 9 and fainter share the smallest width, 0.55 pixels; magnitude 4 gets 0.55 + 0.13
    // * 5 = 1.2.
    const double sigma = 0.55 + 0.13 * std::max(0.0, 9.0 - m);
    // Five magnitudes are a factor of 100 in light: magnitude 9 gives a flux of 3, magnitude 4
    // gives 300.
    add_point(canvas, x, y, 3.0 * std::pow(10.0, -0.4 * (m - 9.0)), sigma, c);
}

// Value noise in 0..1 over a lattice of `cell` pixels, with smooth steps between the nodes.
struct Noise {
    // The lattice wraps after 33 nodes. In the finest octave of cloud(), with 5-pixel cells, that
    // is 165 pixels, just more than the picture's 160, so the texture does not repeat within it.
    std::array<double, 33 * 33> nodes{};
    explicit Noise(Random& random)
    {
        for (double& v : nodes)
            v = random.next();
    }
    double at(double x, double y, double cell) const
    {
        const double u = x / cell, v = y / cell;
        const int i = int(std::floor(u)), j = int(std::floor(v));
        const double fu = u - i, fv = v - j;
        // The second + 33 and % 33 are for negative indexes, whose remainder is negative in C++:
        // -1 becomes 32.
        auto node = [&](int a, int b) { return nodes[size_t(((b % 33 + 33) % 33) * 33 + (a % 33 + 33) % 33)]; };
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        const double top = node(i, j) + (node(i + 1, j) - node(i, j)) * smooth(fu);
        const double bottom = node(i, j + 1) + (node(i + 1, j + 1) - node(i, j + 1)) * smooth(fu);
        return top + (bottom - top) * smooth(fv);
    }
    // Four octaves, 0..1.
    double cloud(double x, double y) const
    {
        double sum = 0, weight = 0, amplitude = 1, cell = 40;
        for (int octave = 0; octave < 4; ++octave, amplitude *= 0.5, cell *= 0.5) {
            // The shift moves the octaves apart; without it they would share a node at the origin
            // and their patterns would line up there.
            sum += amplitude * at(x + 97 * octave, y + 31 * octave, cell);
            weight += amplitude;
        }
        return sum / weight;
    }
};

// The object's frame in the picture: its centre, semi-axes in pixels and the unit vector of its
// major axis (position angle counted from north through east; north up, east left).
struct Shape {
    // Both semi-axes must be above zero, since radius() divides by them; shape_of keeps them at
    // 1.5 pixels or more.
    double a, b, ux, uy;
    // The elliptical radius of a pixel: 1 on the object's outline.
    double radius(double x, double y) const
    {
        const double dx = x - N / 2.0, dy = y - N / 2.0;
        const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
        return std::sqrt(along * along / (a * a) + across * across / (b * b));
    }
};

Shape shape_of(const DeepSkyObject& o, double pixels_per_arcmin)
{
    const double major = o.major_arcmin > 0 ? o.major_arcmin : kDefaultSizeArcmin;
    // With no minor axis given the object is drawn round.
    const double minor = o.minor_arcmin > 0 ? o.minor_arcmin : major;
    const double pa = o.position_angle * kDegToRad;
    // Rows count downwards, hence the minus signs: angle 0 gives (0, -1), up to the north, and 90
    // degrees gives (-1, 0), left to the east.
    return Shape{std::max(1.5, major / 2 * pixels_per_arcmin), std::max(1.5, minor / 2 * pixels_per_arcmin),
                 -std::sin(pa), -std::cos(pa)};
}

// Surface glows: `profile` gives the light at an elliptical radius and a cloud value.
template <typename Profile>
void add_glow(Canvas& canvas, const Shape& s, Colour c, const Noise* noise, Profile profile)
{
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Without noise the profile receives 0.5, the middle of the cloud range.
            const double cloud = noise ? noise->cloud(x, y) : 0.5;
            add(canvas, x, y, profile(s.radius(x + 0.5, y + 0.5), cloud), c);
        }
}

// Stars scattered after a radial law (`draw` gives a radius in outline units from 0..1).
template <typename Radius>
void add_swarm(Canvas& canvas, const Shape& s, Random& random, int count, double faintest, double spread, Radius draw)
{
    for (int k = 0; k < count; ++k) {
        // Two draws here and one for the magnitude make three for a star, taken in this order.
        const double r = draw(random.next()), angle = 2 * kPi * random.next();
        const double along = r * s.a * std::cos(angle), across = r * s.b * std::sin(angle);
        // Undoes the rotation in Shape::radius, so a star drawn with r = 1 lies on the outline.
        const double x = N / 2.0 + along * s.ux - across * s.uy, y = N / 2.0 + along * s.uy + across * s.ux;
        // The cube favours faint stars: with faintest 11.5 and spread 4.5, a draw of 0.5 gives
        // magnitude 10.9, and magnitudes near 7 are rare.
        add_star(canvas, x, y, faintest - spread * std::pow(random.next(), 3.0));
    }
}

void draw_object(Canvas& canvas, const DeepSkyObject& o, const Shape& s, Random& random)
{
    // Takes 33 * 33 draws even for kinds that use no noise; making it conditional would change the
    // star swarms of the clusters.
    const Noise noise(random);
    const std::string& kind = o.kind;
    if (o.object_class == kGalaxies) {
        const double disc = kind == "e" ? 3.0 : 4.5;
        add_glow(canvas, s, {1.0, 0.9, 0.75}, &noise, [&](double r, double cloud) {
            // The factor runs from 0.75 to 1.25, so the texture varies the disc without changing
            // its mean brightness much.
            const double arms = kind == "e" ? 1.0 : 0.75 + 0.5 * cloud;
            return 0.9 * std::exp(-disc * r) * arms + 2.5 * std::exp(-r * r / 0.004);
        });
    } else if (kind == "gc") {
        // A King profile: core radius 0.14, tidal radius 1.2 of the outline.
        add_glow(canvas, s, {1.0, 0.93, 0.8}, nullptr, [](double r, double) {
            // `edge` is the value at r = 1.2 (1.2 squared is 1.44), so the light reaches zero
            // there. Beyond it `at` is negative, and squaring without the test below would make
            // the glow rise again.
            const double edge = 1 / std::sqrt(1 + 1.44 / 0.02), at = 1 / std::sqrt(1 + r * r / 0.02) - edge;
            return at > 0 ? 2.0 * at * at / ((1 - edge) * (1 - edge)) : 0.0;
        });
        // Crowds the stars to the centre: half lie within about 0.15 of the outline radius. The
        // 1.02 keeps the divisor above zero and the largest radius near 1.06.
        add_swarm(canvas, s, random, 500, 13.5, 3.0, [](double u) { return 0.15 * std::sqrt(u / (1.02 - u)); });
    } else if (o.object_class == kStarClusters) {
        // The square root spreads the stars evenly over the area; using the draw itself would
        // crowd them in the middle.
        add_swarm(canvas, s, random, 70, 11.5, 4.5, [](double u) { return std::sqrt(u); });
    } else if (o.object_class == kPlanetaryNebulae) {
        add_glow(canvas, s, {0.45, 1.0, 0.85}, &noise, [](double r, double cloud) {
            const double ring = std::exp(-std::pow((r - 0.65) / 0.22, 2));
            return (1.6 * ring + 0.5 * std::exp(-r * r)) * (0.8 + 0.4 * cloud);
        });
        add_glow(canvas, s, {1.0, 0.35, 0.35}, nullptr,
                 [](double r, double) { return 0.6 * std::exp(-std::pow((r - 0.9) / 0.12, 2)); });
        add_star(canvas, N / 2.0, N / 2.0, 11.0);
    } else {
        const Colour colour = kind == "rn"    ? Colour{0.55, 0.7, 1.0}
                              : kind == "snr" ? Colour{0.95, 0.6, 0.5}
                                              : Colour{1.0, 0.35, 0.45};
        add_glow(canvas, s, colour, &noise, [](double r, double cloud) {
            // Squaring raises the contrast: a cloud value of 0.2 gives 0.2, while 0.8 gives 3.2.
            const double wisps = std::pow(cloud, 2.0) * 5.0;
            return wisps * std::exp(-r * r * 1.5);
        });
    }
}

// The catalogue stars of the field, by the gnomonic projection about the object.
void draw_field_stars(Canvas& canvas, const DeepSkyObject& o, const std::vector<CatalogueEntry>& stars,
                      double pixels_per_radian)
{
    const double ra0 = o.ra_deg * kDegToRad, dec0 = o.dec_deg * kDegToRad;
    const Vec3 centre = unit_vector(ra0, dec0);
    // Wider than the half diagonal of the largest field, about 2.5 degrees, so no corner lacks
    // stars. It also keeps cos_c well above zero for the divisions below; a star on the far side
    // of the sky would otherwise project into the field.
    const double reach = std::cos(kMaxFieldDeg * kDegToRad);
    for (const CatalogueEntry& star : stars) {
        const Vec3 v{star.vector.x / double(kSphereRadius), star.vector.y / double(kSphereRadius),
                     star.vector.z / double(kSphereRadius)};
        const double cos_c = v.x * centre.x + v.y * centre.y + v.z * centre.z;
        if (cos_c < reach)
            continue;
        double ra, dec;
        vector_to_angles(v, &ra, &dec);
        const double xi = std::cos(dec) * std::sin(ra - ra0) / cos_c;
        const double eta =
            (std::cos(dec0) * std::sin(dec) - std::sin(dec0) * std::cos(dec) * std::cos(ra - ra0)) / cos_c;
        // xi grows to the east and eta to the north; subtracting them puts east left and north up,
        // matching shape_of.
        add_star(canvas, N / 2.0 - xi * pixels_per_radian, N / 2.0 - eta * pixels_per_radian,
                 star.magnitude_tenths / 10.0);
    }
}

UInt32 exposed(const Light& light)
{
    auto channel = [](double v) {
        // Bright light nears white without a hard cut: a value of 1 gives 0.632, then 0.81 after
        // the gamma, which is 207 of 255. Negative light is set to 0 because the power of a
        // negative base would not be a number.
        const double shown = std::pow(1 - std::exp(-std::max(0.0, v)), 1 / 2.2);
        return UInt32(std::lround(std::clamp(shown, 0.0, 1.0) * 255));
    };
    return channel(light.r) << 16 | channel(light.g) << 8 | channel(light.b);
}

}  // namespace

double deep_sky_picture_field(const DeepSkyObject& object)
{
    const double major = object.major_arcmin > 0 ? object.major_arcmin : kDefaultSizeArcmin;
    // The factor 2.2 leaves sky around the object: 10 arcminutes give a field of 22, with the
    // object about 73 of 160 pixels long.
    return std::clamp(major * 2.2 / 60.0, kMinFieldDeg, kMaxFieldDeg);
}

std::vector<UInt32> deep_sky_picture(const DeepSkyObject& object, const std::vector<CatalogueEntry>& stars)
{
    const double field = deep_sky_picture_field(object);
    const double pixels_per_arcmin = N / (field * 60.0);
    Canvas canvas(size_t(N * N));
    // The common name is part of the seed, so changing it redraws the object's texture. The slash
    // keeps catalogue 1, number 12 apart from catalogue 11, number 2.
    Random random(object.common_name + std::to_string(object.catalogue) + "/" + std::to_string(object.number));
    draw_object(canvas, object, shape_of(object, pixels_per_arcmin), random);
    draw_field_stars(canvas, object, stars, pixels_per_arcmin * 60.0 / kDegToRad);
    std::vector<UInt32> pixels;
    pixels.reserve(canvas.size());
    for (const Light& light : canvas)
        pixels.push_back(exposed(light));
    return pixels;
}

std::vector<UInt32> missing_picture()
{
    std::vector<UInt32> pixels(size_t(N * N), 0x202428);
    // The centre lies between pixels 79 and 80, which makes the circle symmetrical in the frame.
    const double c = N / 2.0 - 0.5, radius = N * 0.28, pen = 3.0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double dx = x - c, dy = y - c, r = std::hypot(dx, dy);
            const bool ring = std::fabs(r - radius) < pen;
            const bool bar = r < radius && std::fabs(dx - dy) / std::sqrt(2.0) < pen;
            const bool frame = x < 2 || y < 2 || x >= N - 2 || y >= N - 2;
            if (ring || bar || frame)
                pixels[size_t(y * N + x)] = 0x6A7078;
        }
    return pixels;
}

std::string png_bytes(const std::vector<UInt32>& pixels, int width, int height, Report& report)
{
    std::string png = EncodePNG(pixels.data(), width, height);
    if (png.empty())
        report.fail("a picture cannot be encoded as a PNG");
    return png;
}

std::string picture_bytes(const std::string& png, int width, int height)
{
    BigEndianWriter writer;
    // The field holds just the low 16 bits of the size: a PNG of 70000 bytes gives 70010, stored
    // as 4474. With the four words below it makes the 10 header bytes.
    writer.u16(UInt16((kPictureHeaderBytes + png.size()) & 0xFFFF));
    for (int value : {0, 0, height, width})
        writer.s16(SInt16(value));
    writer.bytes(png);
    return std::string(writer.data().begin(), writer.data().end());
}

std::string spi_file(const std::string& png, int width, int height)
{
    return std::string(kSpiHeaderBytes, '\0') + picture_bytes(png, width, height);
}

void add_deep_sky_pictures(DataTree& tree, const std::vector<const DeepSkyObject*>& objects, Report& report)
{
    const OutputFile* catalogue = find_file(tree, "data1/ic_stars/ic_stars.bin");
    std::vector<CatalogueEntry> stars;
    // Without the catalogue nothing is added, not even no_img.SPI.
    if (!catalogue || !catalogue_entries(catalogue->bytes, &stars)) {
        report.fail("the deep-sky pictures need the star catalogue ic_stars.bin");
        return;
    }
    for (const DeepSkyObject* object : objects) {
        const std::string png = png_bytes(deep_sky_picture(*object, stars), N, N, report);
        OutputFile file = binary_file("data3/sm_imgs/dso/" + dso_file_name(*object) + ".SPI", spi_file(png, N, N));
        file.sources = {kOpenNgc, kNamedStars, kUnnamedStars};
        file.contents = strf("a drawing of %s from its catalogue record among the catalogue stars, %.1f degrees across",
                             dso_file_name(*object).c_str(), deep_sky_picture_field(*object));
        add_file(tree, file, report);
    }
    OutputFile missing =
        binary_file("data3/sm_imgs/dso/no_img.SPI", spi_file(png_bytes(missing_picture(), N, N, report), N, N));
    missing.contents = "the picture shown for an object without one";
    add_file(tree, missing, report);
}
