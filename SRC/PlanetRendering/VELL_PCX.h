// The reader of the texture maps: 8-bit, one-plane, run-length PCX pictures of version 5.
// The colours of the file's palette are read but not used: a map's bytes are ramp x 16 + level
// of its body's texture palette.  No globals.
#pragma once

#include <cstdint>
#include <cstdio>

// The 128-byte header, its 16-bit fields in the machine's order once read.
struct PCX_HEADER {
    std::uint8_t manufacturer;
    std::uint8_t version;
    std::uint8_t encoding;
    std::uint8_t bits_per_pixel;
    std::int16_t xmin, ymin, xmax, ymax;
    std::int16_t hres, vres;
    std::uint8_t palette16[48];
    std::uint8_t reserved;
    std::uint8_t colour_planes;
    std::int16_t bytes_per_line;
    std::int16_t palette_type;
    std::uint8_t filler[58];
};

// The 256-colour palette at the end of the file.
struct VGA_PAL {
    std::uint8_t rgb[768];
};

inline constexpr int Pcx_header_size = 128;
inline constexpr int Pcx_palette_size = 768;
inline constexpr int Pcx_palette_mark = 12;  // the byte before the palette
// The largest map the reader takes: twice the widest map of the data, 4096 x 2048.
inline constexpr long Pcx_max_width = 8192;
inline constexpr long Pcx_max_height = 4096;

// Results of the reader.
inline constexpr int Pcx_ok = 1;
inline constexpr int Pcx_cannot_open = 0;
inline constexpr int Pcx_short = -1;
inline constexpr int Pcx_wrong_kind = -3;

inline long pcx_width(const PCX_HEADER& h)
{
    return long(h.xmax) - h.xmin + 1;
}
inline long pcx_height(const PCX_HEADER& h)
{
    return long(h.ymax) - h.ymin + 1;
}

// 1 when the file is a picture the reader takes; 0 when it cannot be opened; -1 when its header
// or palette is short or the palette's mark is missing; -3 when it is of another kind or its size
// is empty or beyond the reader's limits.
int load_pcx_header(const char* path, PCX_HEADER* header, VGA_PAL* palette);
// 1 when the picture of exactly width x height was decoded into `pixels`; -1 also when its rows
// run into the palette; else as above.
int load_pcx(const char* path, int width, int height, unsigned char* pixels, VGA_PAL* palette);
// Decodes one row of `width` bytes; a run that reaches past the row is cut at its end, and a
// read past the end of the file gives the byte 255.  Returns the bytes written.
long pcx_uncompress_line(std::FILE* file, unsigned char* row, long width);
