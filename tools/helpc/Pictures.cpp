// The help's pictures (see Pictures.h).
#include "Pictures.h"

#include "Toolbox/Files.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/PngWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

// Makes pictures as packed RGB pixels and wraps them in the program's picture file form. One
// function shrinks a part of an image by averaging, the other draws a diagram by testing sample
// points against rings and discs; both average in floating point and round only in `packed`.
// Either result can go to WriteHelpPicture, which has it encoded as a PNG and puts the headers
// before it.
constexpr size_t kPictureFileHeader = 512;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 4;  // per pixel and side, for smooth edges

struct Colour {
    double r, g, b;
};

constexpr Colour kSky{11, 16, 32};
constexpr Colour kOrbit{120, 132, 160};
constexpr Colour kSun{255, 214, 90};

// Rounds and limits each channel to 0..255, then packs red, green and blue from high to low: kSky
// (11, 16, 32) becomes 0x0B1020.
UInt32 packed(const Colour& c)
{
    auto channel = [](double v) { return UInt32(std::clamp(int(std::lround(v)), 0, 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// A shape of the diagram: its colour at a point, or none.
struct Disc {
    double x, y, radius;
    Colour colour;
};
struct Ring {
    double radius, half_width;
};

}  // namespace

DecodedImage ScaledPart(const DecodedImage& image, Rect part, int width)
{
    const int top = std::max<int>(part.top, 0), left = std::max<int>(part.left, 0);
    const int bottom = std::min<int>(part.bottom, image.height), right = std::min<int>(part.right, image.width);
    DecodedImage out;
    // Nothing left after clipping, or no width, gives an image without pixels, which callers can
    // test for.
    if (bottom <= top || right <= left || width < 1)
        return out;
    // Source pixels per result pixel, used both ways to keep the proportions: a part 400 by 300 at
    // width 200 has scale 2 and height 150.
    const double scale = double(right - left) / width;
    out.width = width;
    out.height = std::max(1, int(std::lround((bottom - top) / scale)));
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Cells have whole-pixel edges: 5 pixels shrunk to 2 give scale 2.5 and the cells 0..2
            // and 2..5, ends excluded, without gap or overlap. When enlarging, the minimum of one
            // pixel repeats source pixels instead of leaving a cell empty.
            const int x0 = left + int(x * scale), x1 = std::max(x0 + 1, std::min(right, left + int((x + 1) * scale)));
            const int y0 = top + int(y * scale), y1 = std::max(y0 + 1, std::min(bottom, top + int((y + 1) * scale)));
            double sum[3] = {0, 0, 0};
            int count = 0;
            for (int sy = y0; sy < y1 && sy < bottom; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++count) {
                    const UInt32 p = image.pixels[size_t(sy) * size_t(image.width) + size_t(sx)];
                    sum[0] += (p >> 16) & 0xff;
                    sum[1] += (p >> 8) & 0xff;
                    sum[2] += p & 0xff;
                }
            count = std::max(count, 1);
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                packed({sum[0] / count, sum[1] / count, sum[2] / count});
        }
    }
    return out;
}

DecodedImage InnerPlanetsDiagram(int size)
{
    // Mean distances (AU), drawn to scale, and where on its orbit each planet is drawn.
    const struct {
        double distance, angle_deg, radius;
        Colour colour;
    } planets[] = {
        {0.387, 40, 2.2, {190, 180, 170}},
        {0.723, 150, 3.2, {240, 225, 180}},
        {1.000, 260, 3.4, {90, 150, 240}},
        {1.524, 330, 2.8, {225, 110, 70}},
    };
    // The outermost orbit ends 8 pixels from the edge: for size 320 its radius is 152 and one
    // distance unit is about 99.7 pixels. The size must be above 16, or no room is left for the
    // orbits.
    const double centre = size / 2.0, au = (size / 2.0 - 8) / 1.524;
    std::vector<Ring> rings;
    std::vector<Disc> discs{{centre, centre, 6, kSun}};
    for (const auto& planet : planets) {
        rings.push_back({planet.distance * au, 0.6});
        const double a = planet.angle_deg * kPi / 180;
        // The sine is subtracted because rows count downward, so angles run counter-clockwise from
        // the right.
        discs.push_back({centre + planet.distance * au * std::cos(a), centre - planet.distance * au * std::sin(a),
                         planet.radius, planet.colour});
    }
    DecodedImage image;
    image.width = image.height = size;
    image.pixels.resize(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of a pixel.
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    Colour c = kSky;
                    const double r = std::hypot(px - centre, py - centre);
                    // Later hits replace earlier ones, so discs cover the orbit lines and a later
                    // disc covers an earlier one.
                    for (const Ring& ring : rings)
                        if (std::fabs(r - ring.radius) <= ring.half_width)
                            c = kOrbit;
                    for (const Disc& disc : discs)
                        if (std::hypot(px - disc.x, py - disc.y) <= disc.radius)
                            c = disc.colour;
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            constexpr double n = kSamples * kSamples;
            image.pixels[size_t(y) * size_t(size) + size_t(x)] = packed({sum.r / n, sum.g / n, sum.b / n});
        }
    }
    return image;
}

bool WriteHelpPicture(const std::filesystem::path& path, const DecodedImage& image, std::string* message)
{
    // WritePNG works on a file, so the image takes a detour through one beside the target and is
    // read back.
    const std::filesystem::path png = path.string() + ".png";
    if (image.pixels.empty() || !WritePNG(png.string(), image.pixels.data(), image.width, image.height, message))
        return false;
    std::ifstream in(png, std::ios::binary);
    const std::vector<UInt8> image_bytes{std::istreambuf_iterator<char>(in), {}};
    // Closed before the removal below, since Windows refuses to delete an open file.
    in.close();
    // The file's header, then the picture: its size (low 16 bits) and frame, then the image.
    std::vector<UInt8> bytes(kPictureFileHeader, 0);
    const UInt32 size = UInt32(kPictureHeaderSize + image_bytes.size());
    // Five 16-bit values, high byte first: a height of 300 goes out as 01 2C. An image of 70000
    // bytes makes a size of 70010, of which the low half, 4474, is stored.
    for (const int value : {int(size & 0xffff), 0, 0, image.height, image.width}) {
        bytes.push_back(UInt8(value >> 8));
        bytes.push_back(UInt8(value));
    }
    bytes.insert(bytes.end(), image_bytes.begin(), image_bytes.end());
    std::error_code ignored;
    // Comes before the final write, so the PNG is removed whether or not that succeeds; failing to
    // remove it is no error.
    std::filesystem::remove(png, ignored);
    if (WriteFileAtomically(path, bytes) != noErr) {
        *message = "cannot write " + path.string();
        return false;
    }
    return true;
}
