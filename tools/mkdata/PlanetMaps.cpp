// The bodies' surface maps (see PlanetMaps.h).
#include "PlanetMaps.h"

#include "Format.h"
#include "Sources.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

// Turns source pictures into rows of 0xRRGGBB pixels and resamples them. The two readers fetch a
// source's file by its key and report failures; averaged_map and map_colour_at then work purely on
// the decoded pixels, stored row after row with pixel (x, y) at y * width + x. A picture that
// decodes but is too small also gives false, and `image` may then already hold it, so callers must
// go by the result.
bool read_map_source(const DataTree& tree, const std::string& key, int min_width, int min_height, DecodedImage* image,
                     Report& report)
{
    const std::string path = source_path(tree, key);
    std::string bytes;
    if (!read_file(path, &bytes)) {
        report.fail("cannot read " + path);
        return false;
    }
    const auto* data = reinterpret_cast<const UInt8*>(bytes.data());
    if (!DecodeImage(std::span<const UInt8>(data, bytes.size()), image) || image->width < min_width ||
        image->height < min_height) {
        report.fail(
            strf("%s cannot be read as a picture of at least %d x %d pixels", path.c_str(), min_width, min_height));
        return false;
    }
    return true;
}

// Integer bounds split the source into boxes without gaps or overlaps: 10 columns averaged to 4
// give 0-1, 2-4, 5-6 and 7-9. The products are plain ints, so source width times target width, and
// likewise the heights, must fit one.
DecodedImage averaged_map(const DecodedImage& image, int width, int height)
{
    DecodedImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // When enlarging, both bounds can coincide; the max then takes one pixel, which also
            // keeps n from being 0 in the division.
            const int x0 = x * image.width / width, x1 = std::max((x + 1) * image.width / width, x0 + 1);
            const int y0 = y * image.height / height, y1 = std::max((y + 1) * image.height / height, y0 + 1);
            unsigned long r = 0, g = 0, b = 0, n = 0;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u, ++n) {
                    const UInt32 p = image.pixels[size_t(v) * size_t(image.width) + size_t(u)];
                    r += p >> 16 & 0xFF;
                    g += p >> 8 & 0xFF;
                    b += p & 0xFF;
                }
            out.pixels[size_t(y) * size_t(width) + size_t(x)] = UInt32((r / n) << 16 | (g / n) << 8 | (b / n));
        }
    return out;
}

UInt32 map_colour_at(const DecodedImage& map, double lat, double lon)
{
    // The half moves from pixel edges to centres. On a map 360 wide, longitude 0 gives 179.5, an
    // even mix of columns 179 and 180.
    const double u = (lon + 180.0) / 360.0 * map.width - 0.5;
    // Latitude does not wrap: within half a pixel of a pole the edge row is used alone.
    const double v = std::clamp((90.0 - lat) / 180.0 * map.height - 0.5, 0.0, map.height - 1.0);
    // u is -0.5 at 180 degrees west, and floor gives column -1 with weight 0.5, where a plain cast
    // would give 0 and a negative weight.
    const int x0 = int(std::floor(u)), y0 = int(v);
    const int y1 = std::min(y0 + 1, map.height - 1);
    const double fx = u - x0, fy = v - y0;
    const auto at = [&](int x, int y) {
        // % keeps the sign in C++, so the width is added before the second one: column -1 of 360
        // becomes 359, and 360 becomes 0.
        return map.pixels[size_t(y) * size_t(map.width) + size_t((x % map.width + map.width) % map.width)];
    };
    const auto channel = [](UInt32 rgb, int shift) { return double(rgb >> shift & 0xFF); };
    UInt32 out = 0;
    for (int shift : {16, 8, 0}) {
        const double top = channel(at(x0, y0), shift) * (1 - fx) + channel(at(x0 + 1, y0), shift) * fx;
        const double bottom = channel(at(x0, y1), shift) * (1 - fx) + channel(at(x0 + 1, y1), shift) * fx;
        out |= UInt32(std::lround(top * (1 - fy) + bottom * fy)) << shift;
    }
    return out;
}

bool read_map_opacity(const DataTree& tree, const std::string& key, DecodedImage* image, std::vector<UInt8>* opacity,
                      Report& report)
{
    const std::string path = source_path(tree, key);
    std::string bytes;
    png_image png;
    // libpng's simplified reader wants a zeroed structure with only the version set.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!read_file(path, &bytes) || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        report.fail("cannot read " + path + " as a PNG picture");
        return false;
    }
    // The format must be chosen before the buffer is sized, as PNG_IMAGE_SIZE depends on it.
    // libpng converts grey, palette or opaque pictures to these four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    std::vector<UInt8> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        report.fail("cannot decode " + path);
        return false;
    }
    // The outputs are touched only from here on, so a failed read leaves both as they were.
    image->width = int(png.width);
    image->height = int(png.height);
    image->pixels.resize(rgba.size() / 4);
    opacity->resize(rgba.size() / 4);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        const UInt8* p = &rgba[4 * i];
        image->pixels[i] = UInt32(p[0]) << 16 | UInt32(p[1]) << 8 | p[2];
        (*opacity)[i] = p[3];
    }
    return true;
}
