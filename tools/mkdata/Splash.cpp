// The splash pictures (see Splash.h).
#include "Splash.h"

#include "Format.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kQuality = 90;
constexpr int kStarsPerMegapixel = 2600;
constexpr double kPi = 3.14159265358979323846;

// Painters may push a channel past 1.0; the values stay unclamped until to_bytes, so overlapping
// lights add up correctly.
struct Canvas {
    int width, height;
    std::vector<double> rgb;  // 0..1 per channel, row after row

    // There is no range check here: x and y must lie inside the picture. At width 400, pixel (5,
    // 2) starts at 3 * (2 * 400 + 5) = 2415.
    double* at(int x, int y) { return &rgb[3 * (size_t(y) * size_t(width) + size_t(x))]; }
    void add(int x, int y, double r, double g, double b)
    {
        // Points off the picture are dropped, which lets star halos and the Moon's glow run over
        // an edge without checks of their own.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        double* p = at(x, y);
        p[0] += r;
        p[1] += g;
        p[2] += b;
    }
};

// The height of the hills above the bottom edge at x, in pixels.
double hill_height(const Canvas& c, int x)
{
    const double u = double(x) / c.width;
    // The waves sum to at most 0.063 either way, less than the 0.09 base, so the ridge stays
    // between 0.027 and 0.153 of the height: about 22 to 122 pixels at 800.
    return c.height * (0.09 + 0.035 * std::sin(2 * kPi * (1.3 * u + 0.1)) + 0.02 * std::sin(2 * kPi * (3.7 * u + 0.4)) +
                       0.008 * std::sin(2 * kPi * (11.0 * u)));
}

// Assigns every pixel instead of adding to it, so it must run before the other painters or it
// would erase their work.
void paint_sky(Canvas& c)
{
    for (int y = 0; y < c.height; ++y) {
        const double t = double(y) / c.height;  // 0 at the top, 1 at the bottom
        // The cube holds the glow near the horizon: halfway down it is only 0.125, giving a red of
        // 0.0175.
        const double glow = std::pow(t, 3.0);
        for (int x = 0; x < c.width; ++x) {
            double* p = c.at(x, y);
            p[0] = 0.005 + 0.10 * glow;
            p[1] = 0.008 + 0.07 * glow;
            p[2] = 0.030 + 0.16 * glow;
        }
    }
}

// A soft band across the sky, brighter along its middle, mottled by a few waves.
void paint_milky_way(Canvas& c)
{
    const double slope = -0.55, through = 0.62;  // the band's middle line in units of the height
    const double half_width = 0.11 * c.height;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // The middle line falls from 0.62 of the height at the left edge to 0.07 at the right;
            // y counts downwards, so the band climbs to the right.
            const double middle = (through + slope * double(x) / c.width) * c.height;
            const double d = (y - middle) / half_width;
            // The factor stays between 0.2 and 1.0, so it never takes light away. Its waves are
            // measured in pixels and do not scale with the picture.
            const double mottle = 0.6 + 0.25 * std::sin(x * 0.045 + y * 0.021) * std::sin(x * 0.013 - y * 0.037) +
                                  0.15 * std::sin(x * 0.11 + y * 0.07);
            const double light = 0.09 * std::exp(-d * d) * mottle;
            c.add(x, y, light * 0.95, light * 0.92, light * 1.05);
        }
}

// Stars of random places and brightnesses, the brightest with a small halo and a tint.
void paint_stars(Canvas& c)
{
    // The fixed seed repeats the same stars on each run with the same standard library. Every size
    // starts the same sequence, so a small picture's stars sit at the same fractions of width and
    // height as the first ones of a larger picture.
    std::mt19937 random(20260101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // 1280 x 800 gives 2662 stars, 400 x 300 gives 312.
    const int count = int(double(c.width) * c.height * kStarsPerMegapixel / 1e6);
    const double scale = std::sqrt(double(c.width) / 1280.0);
    for (int i = 0; i < count; ++i) {
        const int x = int(unit(random) * c.width), y = int(unit(random) * c.height);
        // The sixth power makes bright stars rare: a draw of 0.5 gives about 0.07, and only draws
        // above about 0.86 pass the halo limit of 0.6.
        const double brightness = std::pow(unit(random), 6.0) * 1.4 + 0.05;
        const double tint = unit(random);
        const double r = tint < 0.2 ? 1.0 : tint > 0.8 ? 0.8 : 0.95;
        const double b = tint < 0.2 ? 0.75 : tint > 0.8 ? 1.0 : 0.95;
        const int halo = brightness > 0.6 ? int(2 * scale + 1) : 0;
        for (int dy = -halo; dy <= halo; ++dy)
            for (int dx = -halo; dx <= halo; ++dx) {
                // Without a halo only the centre is drawn, where the fall-off is 1. At width 1280
                // a direct neighbour gets about a third of the light.
                const double fall = std::exp(-(dx * dx + dy * dy) / (0.6 * scale * scale + 0.3));
                c.add(x + dx, y + dy, brightness * fall * r, brightness * fall * 0.97, brightness * fall * b);
            }
    }
}

// A crescent: the lit disc less a disc moved towards the Sun below the horizon.
void paint_moon(Canvas& c)
{
    const double cx = 0.78 * c.width, cy = 0.22 * c.height, radius = 0.035 * c.height;
    for (int y = int(cy - 2 * radius); y <= int(cy + 2 * radius); ++y)
        for (int x = int(cx - 2 * radius); x <= int(cx + 2 * radius); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // The shadow disc's centre lies 0.45 radius to the right and 0.25 radius up, which
            // leaves the lower left limb lit.
            const double shadow = std::hypot(x - cx - 0.45 * radius, y - cy + 0.25 * radius);
            if (d <= radius && shadow > radius) {
                // Both edges of the crescent fade over one pixel to avoid a jagged outline.
                const double edge = std::clamp(radius - d, 0.0, 1.0) * std::clamp(shadow - radius, 0.0, 1.0);
                c.add(x, y, 0.95 * edge, 0.92 * edge, 0.80 * edge);
            } else if (d > radius) {
                const double glow = 0.05 * std::exp(-(d - radius) / (0.6 * radius));
                c.add(x, y, glow, glow, glow * 1.1);
            }
        }
}

// Overwrites the pixels, so it has to come last to hide stars and band light behind the hills.
void paint_hills(Canvas& c)
{
    for (int x = 0; x < c.width; ++x) {
        const int top = c.height - int(hill_height(c, x));
        for (int y = std::max(top, 0); y < c.height; ++y) {
            double* p = c.at(x, y);
            const double rim = y == top ? 0.5 : 0.0;  // the sky's glow on the ridge, softened
            p[0] = 0.010 + 0.03 * rim;
            p[1] = 0.012 + 0.025 * rim;
            p[2] = 0.020 + 0.05 * rim;
        }
    }
}

std::vector<std::uint8_t> to_bytes(const Canvas& c)
{
    std::vector<std::uint8_t> out(c.rgb.size());
    for (size_t i = 0; i < c.rgb.size(); ++i)
        out[i] = std::uint8_t(std::lround(std::clamp(c.rgb[i], 0.0, 1.0) * 255.0));
    return out;
}

std::string encoded(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, the library allocates the memory itself; it is copied into the
    // string and then released with free. Pointer and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(info.next_scanline) * size_t(width) * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace

std::string splash_jpeg(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    Canvas c{width, height, std::vector<double>(size_t(width) * size_t(height) * 3)};
    paint_sky(c);
    paint_milky_way(c);
    paint_stars(c);
    paint_moon(c);
    paint_hills(c);
    return encoded(to_bytes(c), width, height);
}

void build_splash(DataTree& tree, Report& report)
{
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"splash2.jpg", 1280, 800}, {"splash.jpg", 800, 600}, {"SPLSHQTR.jpg", 400, 300}};
    for (const auto& p : pictures) {
        OutputFile file = binary_file(std::string("data2/misc/") + p.name, splash_jpeg(p.width, p.height));
        file.contents =
            strf("the splash screen's night scene, %d x %d, JPEG; our own, drawn by the data build", p.width, p.height);
        add_file(tree, std::move(file), report);
    }
}
