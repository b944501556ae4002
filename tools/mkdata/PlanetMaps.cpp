// The bodies' surface maps (see PlanetMaps.h).
#include "PlanetMaps.h"

#include "Format.h"
#include "Sources.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <span>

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

DecodedImage averaged_map(const DecodedImage& image, int width, int height)
{
    DecodedImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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

bool read_map_opacity(const DataTree& tree, const std::string& key, DecodedImage* image, std::vector<UInt8>* opacity,
                      Report& report)
{
    const std::string path = source_path(tree, key);
    std::string bytes;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!read_file(path, &bytes) || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        report.fail("cannot read " + path + " as a PNG picture");
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<UInt8> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        report.fail("cannot decode " + path);
        return false;
    }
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
