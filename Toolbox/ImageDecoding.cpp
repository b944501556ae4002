// Picture decoders: PNG (libpng's simplified reader), JPEG (libjpeg-turbo, its error exits
// caught with setjmp in a frame holding only C structures) and uncompressed BMP (our reader,
// every field bounds-checked before use).  No globals.
#include "ImageDecoding.h"

#include "QDColors.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// Recognises an image by its first bytes, decodes it with the matching reader and leaves one
// 32-bit value per pixel, top row first. Each reader learns the dimensions first, has them checked
// here, sizes the pixel array through prepare and then fills it with colours from pack_rgb or
// Expand555. DecodeImage chooses the reader and empties the image on failure, so the readers may
// stop halfway. PixMapOfImage then lends the pixels to CopyBits without copying them.
bool acceptable_size(long width, long height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Call it only with sides that passed acceptable_size: the largest image is then 4095 * 4095 =
// 16769025 pixels.
void prepare(DecodedImage* image, int width, int height)
{
    image->width = width;
    image->height = height;
    image->pixels.assign(size_t(width) * size_t(height), 0);
}

// Red 0x12, green 0x34 and blue 0x56 give 0x00123456; the top byte stays 0.
UInt32 pack_rgb(UInt8 red, UInt8 green, UInt8 blue)
{
    return (UInt32(red) << 16) | (UInt32(green) << 8) | UInt32(blue);
}

// ---- PNG

bool decode_png(std::span<const UInt8> bytes, DecodedImage* image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    // Asking for RGB makes libpng convert palette, grey and 16-bit images to three bytes a pixel,
    // so one loop below serves them all.
    png.format = PNG_FORMAT_RGB;
    if (!acceptable_size(long(png.width), long(png.height))) {
        // The read was begun but will not be finished, so its state has to be released here.
        png_image_free(&png);
        return false;
    }
    // The buffer starts as zeros, and with no background given libpng blends transparent pixels
    // onto it, so they come out over black.
    std::vector<UInt8> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr))
        return false;
    prepare(image, int(png.width), int(png.height));
    for (size_t i = 0; i < image->pixels.size(); ++i)
        image->pixels[i] = pack_rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return true;
}

// ---- JPEG

struct JpegErrors {
    // Must stay the first member: jpeg_fail casts the manager's address back to the whole
    // JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

// libjpeg requires that error_exit does not return; the default one ends the process, while this
// jumps back to the setjmp in run_jpeg.
void jpeg_fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
}

// Warnings are dropped, so data that libjpeg can carry on past does not fail the decode.
void jpeg_quiet(j_common_ptr, int) {}

// Everything that outlives a longjmp lives in the caller's objects, reached through pointers.
bool run_jpeg(std::span<const UInt8> bytes, DecodedImage* image, std::vector<UInt8>* row)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_fail;
    errors.manager.emit_message = jpeg_quiet;
    // Set before the first libjpeg call that can fail, as jpeg_fail needs a valid place to jump
    // to. The second return, after an error, takes this branch.
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set after jpeg_read_header, which fills in the default output colour space, and before
    // jpeg_start_decompress, which acts on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!acceptable_size(long(info.output_width), long(info.output_height)) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    prepare(image, int(info.output_width), int(info.output_height));
    // One row of three bytes a pixel is enough, as each pass of the loop unpacks it before the
    // next overwrites it.
    row->resize(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row->data()};
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        JDIMENSION line = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        UInt32* out = image->pixels.data() + size_t(line) * size_t(image->width);
        for (int x = 0; x < image->width; ++x)
            out[x] = pack_rgb((*row)[3 * x], (*row)[3 * x + 1], (*row)[3 * x + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool decode_jpeg(std::span<const UInt8> bytes, DecodedImage* image)
{
    std::vector<UInt8> row;
    return run_jpeg(bytes, image, &row);
}

// ---- BMP: the 14-byte file header, an information header of 40 bytes or more, an optional
// colour table of blue, green, red, 0 quadruples, then rows padded to 4 bytes, bottom row first
// unless the height is negative.  Uncompressed 1, 4, 8, 16 (5-5-5), 24 and 32 bits.

class LittleEndian {
public:
    explicit LittleEndian(std::span<const UInt8> bytes) : bytes_(bytes) {}
    // Compares by subtraction because offset + count could wrap round. The readers below do no
    // checks, so a range must pass here first.
    bool has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
    UInt32 u32(size_t at) const { return UInt32(u16(at)) | (UInt32(u16(at + 2)) << 16); }
    // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
    UInt16 u16(size_t at) const { return UInt16(bytes_[at] | (bytes_[at + 1] << 8)); }
    UInt8 u8(size_t at) const { return bytes_[at]; }

private:
    std::span<const UInt8> bytes_;
};

struct BmpLayout {
    long width = 0;
    long height = 0;
    bool top_down = false;
    int bits = 0;
    size_t pixels_at = 0;
    size_t row_bytes = 0;
    size_t palette_at = 0;
    long palette_count = 0;
};

// Checks the header, palette and whole pixel area once, so that bmp_pixel can read without further
// checks.
bool read_bmp_layout(const LittleEndian& in, BmpLayout* layout)
{
    // 14 + 40 bytes cover every fixed field read below, up to the colour count at 46.
    if (!in.has(0, 54))
        return false;
    UInt32 header_size = in.u32(14);
    if (header_size < 40 || !in.has(14, header_size))
        return false;
    layout->width = SInt32(in.u32(18));
    long height = SInt32(in.u32(22));
    layout->top_down = height < 0;
    layout->height = height < 0 ? -height : height;
    layout->bits = in.u16(28);
    UInt32 compression = in.u32(30);
    if (in.u16(26) != 1 || compression != 0 || !acceptable_size(layout->width, layout->height))
        return false;
    int bits = layout->bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    layout->palette_at = 14 + header_size;
    if (bits <= 8) {
        UInt32 used = in.u32(46);
        // A count of 0 stands for the full table: at 4 bits that is 16 entries, or 64 bytes.
        layout->palette_count = used ? long(used) : (1L << bits);
        if (layout->palette_count > (1L << bits) || !in.has(layout->palette_at, size_t(layout->palette_count) * 4))
            return false;
    }
    layout->pixels_at = in.u32(10);
    // Rounds the row up to whole 4-byte units: 5 pixels at 24 bits are 120 bits, and (120 + 31) /
    // 32 = 4 units, or 16 bytes.
    layout->row_bytes = ((size_t(layout->width) * size_t(bits) + 31) / 32) * 4;
    return in.has(layout->pixels_at, layout->row_bytes * size_t(layout->height));
}

UInt32 bmp_pixel(const LittleEndian& in, const BmpLayout& layout, size_t row_at, long x)
{
    switch (layout.bits) {
    case 24:
    case 32: {
        // Colours are stored blue, green, red; at 32 bits the fourth byte is ignored.
        size_t at = row_at + size_t(x) * size_t(layout.bits / 8);
        return pack_rgb(in.u8(at + 2), in.u8(at + 1), in.u8(at));
    }
    case 16: {
        UInt16 value = in.u16(row_at + size_t(x) * 2);
        return Expand555(value & 0x7FFF);
    }
    default: {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1,
        // shift 8 - 4 - 4 = 0, so the low half.
        size_t bit = size_t(x) * size_t(layout.bits);
        UInt8 byte = in.u8(row_at + bit / 8);
        int shift = 8 - layout.bits - int(bit % 8);
        long index = (byte >> shift) & ((1 << layout.bits) - 1);
        // A short palette can leave indexes without an entry; they become black instead of reading
        // beyond the table.
        if (index >= layout.palette_count)
            return 0;
        size_t at = layout.palette_at + size_t(index) * 4;
        return pack_rgb(in.u8(at + 2), in.u8(at + 1), in.u8(at));
    }
    }
}

bool decode_bmp(std::span<const UInt8> bytes, DecodedImage* image)
{
    LittleEndian in(bytes);
    BmpLayout layout;
    if (!read_bmp_layout(in, &layout))
        return false;
    prepare(image, int(layout.width), int(layout.height));
    for (long y = 0; y < layout.height; ++y) {
        // With height 3 stored bottom row first, output row 0 comes from stored row 2.
        long stored_row = layout.top_down ? y : layout.height - 1 - y;
        size_t row_at = layout.pixels_at + size_t(stored_row) * layout.row_bytes;
        UInt32* out = image->pixels.data() + size_t(y) * size_t(layout.width);
        for (long x = 0; x < layout.width; ++x)
            out[x] = bmp_pixel(in, layout, row_at, x);
    }
    return true;
}

}  // namespace

// Each length test precedes the byte comparisons, so empty or very short input yields unknown.
ImageFormat SniffImageFormat(std::span<const UInt8> bytes)
{
    static const UInt8 kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return ImageFormat::png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::jpeg;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return ImageFormat::bmp;
    return ImageFormat::unknown;
}

bool DecodeImage(std::span<const UInt8> bytes, DecodedImage* image)
{
    bool decoded = false;
    switch (SniffImageFormat(bytes)) {
    case ImageFormat::png: decoded = decode_png(bytes, image); break;
    case ImageFormat::jpeg: decoded = decode_jpeg(bytes, image); break;
    case ImageFormat::bmp: decoded = decode_bmp(bytes, image); break;
    case ImageFormat::unknown: break;
    }
    // A JPEG can fail after some rows are written, so the size and partial pixels are dropped
    // here.
    if (!decoded)
        *image = DecodedImage{};
    return decoded;
}

PixMap PixMapOfImage(DecodedImage& image)
{
    PixMap map{};
    map.baseAddr = reinterpret_cast<Ptr>(image.pixels.data());
    // The widest image gives 4095 * 4 = 16380 bytes, within the 16383 limit; one more column would
    // give 16384 and run into the flag bits.
    map.rowBytes = short(long(image.width) * 4 | kPixMapFlag);
    map.bounds = Rect{0, 0, short(image.height), short(image.width)};
    map.pixelType = kRGBDirectPixelType;
    map.pixelSize = 32;
    map.cmpCount = 3;
    map.cmpSize = 8;
    map.pmTable = nullptr;
    return map;
}
