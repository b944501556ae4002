/*
 * Unpacks run-length pictures into a caller's buffer of one byte per pixel. Both loaders go
 * through the same check of header and palette, which leaves the file at the first packed byte;
 * load_pcx then unpacks the rows in order, each starting where the one before stopped. Nothing is
 * kept between calls: each loader opens the file and closes it again before it returns.
 */
#include "PlanetRendering/VELL_PCX.h"

#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstring>

namespace {

// Builds the value from single bytes, so the result does not depend on the machine's byte order:
// 0x3F, 0x01 gives 63 + 256 = 319.
std::int16_t little_endian(const unsigned char* bytes)
{
    return std::int16_t(bytes[0] | (bytes[1] << 8));
}

// Copies field by field from file offsets, so padding in PCX_HEADER does no harm; raw must hold
// 128 bytes, as filler ends at 70 + 58.
void decode_header(const unsigned char* raw, PCX_HEADER* h)
{
    h->manufacturer = raw[0];
    h->version = raw[1];
    h->encoding = raw[2];
    h->bits_per_pixel = raw[3];
    h->xmin = little_endian(raw + 4);
    h->ymin = little_endian(raw + 6);
    h->xmax = little_endian(raw + 8);
    h->ymax = little_endian(raw + 10);
    h->hres = little_endian(raw + 12);
    h->vres = little_endian(raw + 14);
    std::memcpy(h->palette16, raw + 16, sizeof h->palette16);
    h->reserved = raw[64];
    h->colour_planes = raw[65];
    h->bytes_per_line = little_endian(raw + 66);
    h->palette_type = little_endian(raw + 68);
    std::memcpy(h->filler, raw + 70, sizeof h->filler);
}

bool usable(const PCX_HEADER& h)
{
    const long width = pcx_width(h), height = pcx_height(h);
    return h.version == 5 && h.encoding == 1 && h.bits_per_pixel == 8 && h.colour_planes == 1 && width > 0 &&
           height > 0 && width <= Pcx_max_width && height <= Pcx_max_height;
}

// Reads the header and the palette, leaving the file at the first byte of the picture.  The
// palette is the file's last 768 bytes after its mark, the byte 12: a file cut short lacks it.
int read_header_and_palette(std::FILE* file, PCX_HEADER* header, VGA_PAL* palette)
{
    unsigned char raw[Pcx_header_size];
    if (std::fread(raw, 1, sizeof raw, file) != sizeof raw)
        return Pcx_short;
    decode_header(raw, header);
    if (!usable(*header))
        return Pcx_wrong_kind;
    // Mark and palette take 769 bytes and must not start inside the header, so the smallest file
    // accepted here has 128 + 769 = 897 bytes.
    if (std::fseek(file, -(Pcx_palette_size + 1), SEEK_END) != 0 || std::ftell(file) < Pcx_header_size ||
        std::fgetc(file) != Pcx_palette_mark ||
        std::fread(palette->rgb, 1, sizeof palette->rgb, file) != sizeof palette->rgb)
        return Pcx_short;
    std::fseek(file, Pcx_header_size, SEEK_SET);
    return Pcx_ok;
}

}  // namespace

int load_pcx_header(const char* path, PCX_HEADER* header, VGA_PAL* palette)
{
    std::FILE* file = fopenX(path, "rb");
    if (!file)
        return Pcx_cannot_open;
    const int result = read_header_and_palette(file, header, palette);
    std::fclose(file);
    return result;
}

int load_pcx(const char* path, int width, int height, unsigned char* pixels, VGA_PAL* palette)
{
    std::FILE* file = fopenX(path, "rb");
    if (!file)
        return Pcx_cannot_open;
    PCX_HEADER header;
    int result = read_header_and_palette(file, &header, palette);
    // Rows are stored width bytes apart, so a picture of another size is refused before a byte
    // goes into pixels.
    if (result == Pcx_ok && (pcx_width(header) != width || pcx_height(header) != height))
        result = Pcx_wrong_kind;
    if (result == Pcx_ok) {
        std::fseek(file, -(Pcx_palette_size + 1), SEEK_END);
        const long palette_at = std::ftell(file);
        std::fseek(file, Pcx_header_size, SEEK_SET);
        for (int row = 0; row < height; ++row)
            pcx_uncompress_line(file, pixels + long(row) * width, width);
        // Rows that run into the palette are a picture cut short.
        if (std::ftell(file) > palette_at)
            result = Pcx_short;
    }
    std::fclose(file);
    return result;
}

long pcx_uncompress_line(std::FILE* file, unsigned char* row, long width)
{
    long written = 0;
    while (written < width) {
        const int c = std::getc(file);
        const unsigned char b = c == EOF ? 255 : static_cast<unsigned char>(c);
        // Two set top bits mark a run: 0xC5, 0x21 writes five bytes of 0x21. At the end of the
        // file the 255 counts as a run of 63, so the loop still ends.
        if ((b & 0xC0) == 0xC0) {
            const int next = std::getc(file);
            const unsigned char value = next == EOF ? 255 : static_cast<unsigned char>(next);
            for (long n = b & 0x3F; n > 0 && written < width; --n)
                row[written++] = value;
        } else {
            row[written++] = b;
        }
    }
    return written;
}
