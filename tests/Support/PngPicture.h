// A PNG file read back as RGB pixels, for the tests that look at the program's screenshots.
#pragma once

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // 0xRRGGBB of pixel (x, y).
    unsigned pixel(int x, int y) const
    {
        const unsigned char* p = &rgb[size_t(3 * (y * width + x))];
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }

    // The brightness of pixel (x, y): the largest of its red, green and blue.
    unsigned brightness(int x, int y) const
    {
        const unsigned char* p = &rgb[size_t(3 * (y * width + x))];
        return std::max({p[0], p[1], p[2]});
    }
};

inline bool read_png(const std::filesystem::path& path, Picture* picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    picture->width = int(image.width);
    picture->height = int(image.height);
    picture->rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr) != 0;
}
