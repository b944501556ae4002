// Image files made in memory for the picture tests: PNG (libpng), JPEG (libjpeg) and BMP
// bytes of a picture whose pixels a function gives, and the 10-byte picture header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

// 0x00RRGGBB of pixel (x, y).
using PixelFunction = std::function<std::uint32_t(int x, int y)>;

// Rows run from the top with three bytes a pixel in the order red, green, blue and no padding, so
// row y starts at y * width * 3. PngFile and JpegFile both rely on that packing. A pixel of
// 0x00112233 gives 11 22 33 in hex.
inline std::vector<std::uint8_t> RgbBytes(int width, int height, const PixelFunction& pixel)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixel(x, y);
            rgb.push_back(std::uint8_t(p >> 16));
            rgb.push_back(std::uint8_t(p >> 8));
            rgb.push_back(std::uint8_t(p));
        }
    return rgb;
}

inline std::vector<std::uint8_t> PngFile(int width, int height, const PixelFunction& pixel)
{
    std::vector<std::uint8_t> rgb = RgbBytes(width, height, pixel);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size, and the next one writes the file. The row
    // stride of 0 tells libpng that the rows are packed.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::vector<std::uint8_t> JpegFile(int width, int height, const PixelFunction& pixel)
{
    std::vector<std::uint8_t> rgb = RgbBytes(width, height, pixel);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and replaces it as the data grows.
    // The pointer and size are final only after jpeg_finish_compress, and the caller frees the
    // buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after because
    // the defaults would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + size_t(info.next_scanline) * size_t(width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// Appends the low byte first: 54 in 4 bytes becomes 36 00 00 00 in hex. At most 4 bytes may be
// asked for, as a larger shift would exceed the value's width.
inline void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// An uncompressed 24-bit BMP, bottom row first (or top row first with a negative height).
inline std::vector<std::uint8_t> BmpFile(int width, int height, const PixelFunction& pixel, bool top_down = false)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    int row_bytes = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> out{'B', 'M'};
    // The pixels start at 54, after a 14-byte file header and a 40-byte info header.
    PutLE(out, std::uint32_t(54 + row_bytes * height), 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, std::uint32_t(width), 4);
    PutLE(out, std::uint32_t(top_down ? -height : height), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    for (int i = 0; i < 6; ++i)
        PutLE(out, 0, 4);
    for (int r = 0; r < height; ++r) {
        // With height 3, the bottom-up order visits y = 2, 1, 0.
        int y = top_down ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixel(x, y);
            // BMP stores blue first, the reverse of RgbBytes.
            out.push_back(std::uint8_t(p));
            out.push_back(std::uint8_t(p >> 8));
            out.push_back(std::uint8_t(p >> 16));
        }
        for (int pad = width * 3; pad < row_bytes; ++pad)
            out.push_back(0);
    }
    return out;
}

// The 10-byte picture header (size, frame 0, 0, height, width) followed by the image.
inline std::vector<std::uint8_t> PictureBytes(int width, int height, const std::vector<std::uint8_t>& image)
{
    // The size counts the header too and is stored high byte first, unlike PutLE: a 290-byte image
    // gives 300, stored as 01 2C in hex.
    std::uint32_t size = std::uint32_t(10 + image.size());
    std::vector<std::uint8_t> out{
        std::uint8_t(size >> 8),  std::uint8_t(size), 0, 0, 0, 0, std::uint8_t(height >> 8), std::uint8_t(height),
        std::uint8_t(width >> 8), std::uint8_t(width)};
    out.insert(out.end(), image.begin(), image.end());
    return out;
}
