// PNG writing through libpng, used for desktop screenshots and the data build's pictures.  No
// globals.
#include "PngWriter.h"

#include "Files.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Encodes into an open file; false when libpng reports an error.
bool encode(std::FILE* file, const UInt32* pixels, int width, int height, std::vector<png_byte>& row)
{
    // With no error procedures given, libpng reports an error by jumping to the png_jmpbuf set
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call comes back here with setjmp returning nonzero, and the
    // structures are freed. Such a jump runs no destructors, which is why the row buffer belongs
    // to the caller. A null info is caught before setjmp is called.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const UInt32* source = pixels + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            // Each cast keeps the low 8 bits, so 0x00336699 gives the bytes 33, 66, 99 in
            // hexadecimal.
            row[size_t(3 * x)] = png_byte(source[x] >> 16);
            row[size_t(3 * x + 1)] = png_byte(source[x] >> 8);
            row[size_t(3 * x + 2)] = png_byte(source[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string EncodePNG(const UInt32* pixels, int width, int height)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (!memory)
        return {};
    std::vector<png_byte> row(size_t(width) * 3);
    const bool encoded = encode(memory, pixels, width, height, row);
    // open_memstream settles buffer and size when the stream is flushed or closed, so the close
    // must come before they are read.
    const bool closed = std::fclose(memory) == 0;
    std::string bytes = encoded && closed ? std::string(buffer, size) : std::string();
    // The stream's buffer is the caller's to free, after a failed encoding as well.
    std::free(buffer);
    return bytes;
}

bool WritePNG(const std::string& path, const UInt32* pixels, int width, int height, std::string* message)
{
    const std::string bytes = EncodePNG(pixels, width, height);
    // An empty encoding counts as an I/O error and never reaches the disk. The message is written
    // only on failure, and must not be null then.
    const OSErr written =
        bytes.empty() ? OSErr(ioErr)
                      : WriteFileAtomically(
                            path, std::span<const UInt8>(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()));
    if (written == noErr)
        return true;
    *message = "cannot write " + path +
               (written == dirNFErr    ? ": its folder does not exist"
                : written == permErr   ? ": its folder cannot be written"
                : written == dskFulErr ? ": the disk is full"
                                       : "");
    return false;
}
