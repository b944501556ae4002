// Pixel values and colours of the three depths: 8-bit indexes into a colour table, 16-bit
// 0RRRRRGGGGGBBBBB and 32-bit 0x00RRGGBB, both direct forms stored in native byte order.
#pragma once

#include "QuickDraw.h"

#include <array>

// The standard 256-colour table: a 6x6x6 cube from white (entry 0) down, then ramps of
// red, green, blue and grey, and black in entry 255.
const ColorTable& StandardColorTable();
void FillStandardColors(ColorTable& table);

// The colour table an 8-bit map uses (its own or the standard one).
const ColorTable& TableOf(const PixMap& map);

bool SameColors(const ColorTable& a, const ColorTable& b);  // the same entries in use
UInt8 NearestColorIndex(const ColorTable& table, const RGBColor& color);

// An inverse table: the nearest entry for every 5-5-5 colour, kept for the few tables in use.
const std::array<UInt8, 32768>& InverseTableFor(const ColorTable& table);

RGBColor ColorFromPixel(const PixMap& map, UInt32 pixel);

// The bits an inversion flips.
constexpr UInt32 InvertMaskFor(int depth)
{
    return depth == 8 ? 0xFF : depth == 16 ? 0x7FFF : 0x00FFFFFF;
}

constexpr UInt16 Pack555(UInt32 rgb888)
{
    return UInt16(((rgb888 >> 9) & 0x7C00) | ((rgb888 >> 6) & 0x03E0) | ((rgb888 >> 3) & 0x001F));
}

constexpr UInt32 Expand555(UInt16 pixel)
{
    UInt32 r = (pixel >> 10) & 0x1F, g = (pixel >> 5) & 0x1F, b = pixel & 0x1F;
    r = (r << 3) | (r >> 2);
    g = (g << 3) | (g >> 2);
    b = (b << 3) | (b >> 2);
    return (r << 16) | (g << 8) | b;
}

constexpr UInt32 RGB888FromColor(const RGBColor& c)
{
    return (UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | UInt32(c.blue >> 8);
}

// Pack555(RGB888FromColor(c)) straight from the components: the top five bits of each.  Every
// drawing call takes its colours so.
constexpr UInt16 Pack555FromColor(const RGBColor& c)
{
    return UInt16(((c.red >> 11) << 10) | ((c.green >> 11) << 5) | (c.blue >> 11));
}

// The pixel value of a colour at the map's depth (at 8 bits the nearest entry of its table).
inline UInt32 PixelFromColor(const PixMap& map, const RGBColor& color)
{
    switch (map.pixelSize) {
    case 8: return NearestColorIndex(TableOf(map), color);
    case 16: return Pack555FromColor(color);
    default: return RGB888FromColor(color);
    }
}

constexpr RGBColor ColorFromRGB888(UInt32 rgb)
{
    return RGBColor{UInt16(((rgb >> 16) & 0xFF) * 257), UInt16(((rgb >> 8) & 0xFF) * 257), UInt16((rgb & 0xFF) * 257)};
}

inline UInt32 ReadPixel(const UInt8* row, int column, int depth)
{
    switch (depth) {
    case 8: return row[column];
    case 16: return reinterpret_cast<const UInt16*>(row)[column];
    default: return reinterpret_cast<const UInt32*>(row)[column];
    }
}

inline void WritePixel(UInt8* row, int column, int depth, UInt32 value)
{
    switch (depth) {
    case 8: row[column] = UInt8(value); break;
    case 16: reinterpret_cast<UInt16*>(row)[column] = UInt16(value); break;
    default: reinterpret_cast<UInt32*>(row)[column] = value; break;
    }
}
