// Compositing of 32-bit offscreen worlds (see GRAPHICS_COMPOSITE.h).  Owns the rainbow table
// and its counters.
#include "MacSrc/GRAPHICS_COMPOSITE.h"

#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Resources.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Copies a rectangle of one 32-bit pixel buffer into another pixel by pixel, through two stages:
// one for source pixels of a key colour, one for the rest. CopyOffscreentoOffscreen checks the
// request, turns its rectangles into buffer coordinates and packs them into a Composite, whose row
// method picks a source column for each destination column and hands the pair to composite_pixel.
// The rainbow state outlives a call. Its table must be loaded before count_call derives the two
// start indices, and these must be set before the first row, because the stages advance them
// through pointers.
constexpr ResType kRainbowType = FourCC("Rnbw");
constexpr short kRainbowID = 128;
constexpr UInt32 kColourBits = 0x00FFFFFF;
constexpr UInt32 kTopByte = 0xFF000000;
// The row ramp rises by 2 percent a row over the first 50 rows and falls over the last 50.
constexpr long kRampRows = 50;

// The rainbow table and its counters, kept from call to call.
struct Rainbow {
    std::vector<UInt32> rainbowarray;
    bool tried = false;  // the table was asked for (and, when missing, said so)
    long rainbowsize = 0;
    long timescalled = 0;
    long rainbowcounter = 0;   // the first stage's next index
    long rainbowcounter2 = 0;  // the second stage's next index
    // Pixels painted since an index last moved. Both stages share it and count_call leaves it
    // alone, so a run can continue into the next call.
    long rainbowincrement = 0;
    // How many painted pixels one table entry lasts; taken from the destination world's width.
    long rainbowloopcount = 0;
};
Rainbow gRainbow;

// Builds each entry from four bytes, highest first: 00 FF 80 00 gives 0x00FF8000, and one to three
// bytes left at the end are ignored. Because tried is set whatever the outcome, a missing table is
// not asked for again until reset_rainbow.
void load_rainbow()
{
    gRainbow.tried = true;
    Handle table = MyGetResource(kRainbowType, kRainbowID, 0, __FILE__, __LINE__, 0);
    const std::span<const UInt8> bytes = HandleBytes(table);
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
        gRainbow.rainbowarray.push_back(UInt32(bytes[at]) << 24 | UInt32(bytes[at + 1]) << 16 |
                                        UInt32(bytes[at + 2]) << 8 | bytes[at + 3]);
    if (table)
        MyReleaseResource(table, __FILE__, __LINE__);
    gRainbow.rainbowsize = long(gRainbow.rainbowarray.size());
    if (gRainbow.rainbowarray.empty())
        DebugCStr("The rainbow table 'Rnbw' 128 is missing or empty: rainbow pixels are left as they are");
}

// Each call starts the second stage's rainbow one entry further along the table, the first
// stage's one entry further back.
void count_call()
{
    Rainbow& r = gRainbow;
    // With 100 entries the first call after loading starts the second stage at 1 and the first at
    // 99; the hundredth starts both at 0. Without a table the size is 0 and all three values stay
    // 0.
    if (++r.timescalled >= r.rainbowsize)
        r.timescalled = 0;
    r.rainbowcounter2 = r.timescalled;
    r.rainbowcounter = r.rainbowsize - r.timescalled;
    if (r.rainbowcounter == r.rainbowsize)
        r.rainbowcounter = 0;
}

// Keeps the high byte of each 16-bit component: red 0xFFFF, green 0x8000, blue 0 gives 0x00FF8000.
// The top byte is 0, as Stage::matches needs, since it masks that byte off the pixel it compares.
UInt32 pixel_of(const RGBColor& colour)
{
    return UInt32(colour.red >> 8) << 16 | UInt32(colour.green >> 8) << 8 | UInt32(colour.blue >> 8);
}

// One stage of the pixel rule: its mode, its key colour, its argument and its rainbow index.
struct Stage {
    short mode;
    // Empty when no key colour was passed; the stage then matches no pixel.
    std::optional<UInt32> key;
    std::optional<UInt32> fill;
    short percent;  // 0: the row ramp
    long* rainbow_index;

    bool matches(UInt32 source) const { return key && (source & kColourBits) == *key; }
};

Stage stage_of(short mode, const RGBColor* key, const void* arg, long* rainbow_index)
{
    Stage stage{mode, std::nullopt, std::nullopt, 0, rainbow_index};
    if (key)
        stage.key = pixel_of(*key);
    // The mode alone decides what arg points to, so a caller must pass an RGBColor for fill and a
    // short for blend; the other modes ignore it.
    if (mode == composite::fill && arg)
        stage.fill = pixel_of(*static_cast<const RGBColor*>(arg));
    if (mode == composite::blend && arg)
        stage.percent = *static_cast<const short*>(arg);
    return stage;
}

// Weighs each colour byte separately and keeps the destination's top byte. At 25 percent, source
// 200 over destination 100 gives (5000 + 7500) / 100 = 125.
UInt32 blended(UInt32 source, UInt32 destination, long percent)
{
    UInt32 out = destination & kTopByte;
    for (int shift : {16, 8, 0}) {
        const long s = long(source >> shift & 0xFF);
        const long d = long(destination >> shift & 0xFF);
        out |= UInt32((percent * s + (100 - percent) * d) / 100 & 0xFF) << shift;
    }
    return out;
}

void paint_rainbow(long* index, UInt32* destination)
{
    Rainbow& r = gRainbow;
    if (r.rainbowarray.empty())
        return;
    *destination = r.rainbowarray[size_t(*index % r.rainbowsize)];
    // Counts painted pixels, not columns: where only part of a row is painted, one colour runs on
    // into later rows. When both stages paint, the one that completes the count moves its own
    // index.
    if (++r.rainbowincrement >= r.rainbowloopcount) {
        *index = (*index + 1) % r.rainbowsize;
        r.rainbowincrement = 0;
    }
}

void act(const Stage& stage, UInt32 source, UInt32* destination, long ramp)
{
    switch (stage.mode) {
    case composite::copy:
    case composite::masked: *destination = source; break;
    case composite::fill:
        if (stage.fill)
            *destination = *stage.fill;
        break;
    case composite::invert: *destination ^= kColourBits; break;
    case composite::blend: *destination = blended(source, *destination, stage.percent ? stage.percent : ramp); break;
    case composite::rainbow: paint_rainbow(stage.rainbow_index, destination); break;
    default: break;
    }
}

void composite_pixel(const Stage& first, const Stage& second, UInt32 source, UInt32* destination, long ramp)
{
    // This test looks at the destination, unlike the others, and must come first: once the source
    // is copied, the protected pixel is lost.
    if (second.mode == composite::masked && second.matches(*destination))
        return;
    // A first stage of copy skips its key, so the second stage then decides for every pixel.
    if (first.mode != composite::copy && first.matches(source)) {
        act(first, source, destination, ramp);
        return;
    }
    if (second.mode == composite::copy || second.mode == composite::masked || second.matches(source)) {
        *destination = source;
        return;
    }
    act(second, source, destination, ramp);
}

// Mode nothing lies below both ranges, so a request with it is refused before a pixel is touched.
// Mode masked lies above them and passes only through its own test.
bool modes_fit(short shape, bool mirrored, short key_mode, short other_mode)
{
    if (key_mode < composite::copy || key_mode > composite::rainbow)
        return false;
    if (other_mode == composite::masked)
        return shape == kCompositeRectangle && !mirrored && key_mode == composite::keep;
    return other_mode >= composite::copy && other_mode <= composite::rainbow;
}

// A world's pixels, addressed from the top-left corner of its port bounds.
struct Pixels {
    UInt8* base;
    long row_bytes;
    long width;
    long height;
    Rect bounds;

    bool holds(long x, long y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    // Rows are stepped in bytes, columns in 4-byte pixels. There is no range check here, so holds
    // must be asked first.
    UInt32* at(long x, long y) const { return reinterpret_cast<UInt32*>(base + y * row_bytes) + x; }
};

std::optional<Pixels> pixels_of(GWorldPtr world)
{
    PixMapHandle map = GetGWorldPixMap(world);
    // Any other depth is refused because Pixels::at addresses four bytes per pixel.
    if (!map || !*map || (**map).pixelSize != 32 || !GetPixBaseAddr(map))
        return std::nullopt;
    Rect bounds{};
    GetPortBounds(world, &bounds);
    return Pixels{reinterpret_cast<UInt8*>(GetPixBaseAddr(map)), GetPixRowBytes(map), long(bounds.right - bounds.left),
                  long(bounds.bottom - bounds.top), bounds};
}

// The blend weight of row y of h rows: 0 on the first row, 2 more each row up to 100, held, and
// falling to 2 on the last row.
long row_ramp(long y, long h)
{
    if (y < kRampRows)
        return 2 * y;
    if (y <= h - kRampRows)
        return 100;
    return 2 * (h - y);
}

struct Geometry {
    long src_left, src_right, src_top;  // buffer coordinates
    long dst_left, dst_top;
    long rows, width;  // the destination's height and width
};

struct Composite {
    const Pixels& src;
    const Pixels& dst;
    Geometry g;
    bool flip_h, flip_v;
    short shape;
    Stage first, second;
    std::optional<UInt32> outside;  // what a triangle's outside pixels become; none: left alone

    void row(long y) const
    {
        const long ramp = row_ramp(y, g.rows);
        // Only the destination row is mirrored; the ramp and the source row still follow y, so a
        // blend ramp turns over with the picture.
        const long dst_y = shape == kCompositeRectangle && flip_v ? g.dst_top + g.rows - 1 - y : g.dst_top + y;
        const long src_y = g.src_top + y;
        const long centre = g.dst_left + g.width / 2;
        const long columns = g.src_right - g.src_left;
        // Source columns to advance per triangle pixel. Row 10 of a 100-wide rectangle has 21
        // pixels and a step of 5, reading columns 0, 5, 10 and so on to 99. Row 0 is a single
        // pixel and would divide by zero.
        const double step = y == 0 ? 1.0 : std::max(double(g.width) / (2.0 * double(y)), 1.0);
        double offset = 0;
        for (long i = 0; i < columns; ++i) {
            const long dst_x = g.dst_left + i;
            long src_x = g.src_left + i;
            if (shape == kCompositeRectangle) {
                if (flip_h)
                    src_x = g.src_right - 1 - i;
            } else if (dst_x < centre - y || dst_x > centre + y) {
                if (outside && dst.holds(dst_x, dst_y))
                    *dst.at(dst_x, dst_y) = *outside;
                continue;
            } else if (shape == kCompositeSqueezed) {
                // The running offset can reach one column past the rectangle: its last column is read.
                src_x = g.src_left + std::min(long(offset) / 4, columns - 1);
                // Advances before the bounds test below, so pixels clipped at a world's edge do
                // not shift the ones after them.
                offset += 4 * step;
            }
            if (dst.holds(dst_x, dst_y) && src.holds(src_x, src_y))
                composite_pixel(first, second, *src.at(src_x, src_y), dst.at(dst_x, dst_y), ramp);
        }
    }
};

std::optional<UInt32> outside_pixel(GWorldPtr src_world, short shape, short key_mode, short other_mode)
{
    if (shape == kCompositeRectangle)
        return std::nullopt;
    // This 0 is a real value, black with a zero top byte, not the empty result that leaves outside
    // pixels alone.
    if (shape != kCompositeSqueezed)
        return 0;
    if (key_mode != composite::copy || other_mode != composite::copy)
        return std::nullopt;
    RGBColor back{};
    GetPortBackColor(src_world, &back);
    return pixel_of(back);
}

}  // namespace

void CopyOffscreentoOffscreen(GWorldPtr srcWorld, GWorldPtr dstWorld, const Rect* srcRect, const Rect* dstRect,
                              unsigned char flipH, unsigned char flipV, short shape, short keyMode,
                              const RGBColor* keyColor, const void* keyArg, short otherMode,
                              const RGBColor* otherKeyColor, const void* otherArg)
{
    // Must precede count_call, which wraps its counters at the table's size.
    if (!gRainbow.tried && (keyMode == composite::rainbow || otherMode == composite::rainbow))
        load_rainbow();
    count_call();
    if (!srcWorld || !dstWorld || !srcRect || !dstRect)
        return;
    const bool mirrored = shape == kCompositeRectangle && (flipH || flipV);
    if (!modes_fit(shape, mirrored, keyMode, otherMode))
        return;
    const std::optional<Pixels> src = pixels_of(srcWorld);
    const std::optional<Pixels> dst = pixels_of(dstWorld);
    if (!src || !dst) {
        DebugCStr("Compositing needs two 32-bit worlds");
        return;
    }
    gRainbow.rainbowloopcount = dst->width;
    // Subtracting the port bounds gives buffer positions: a left edge of 25 in a world whose
    // bounds start at 10 becomes column 15.
    const Geometry g{srcRect->left - src->bounds.left, srcRect->right - src->bounds.left,
                     srcRect->top - src->bounds.top,   dstRect->left - dst->bounds.left,
                     dstRect->top - dst->bounds.top,   dstRect->bottom - dstRect->top,
                     dstRect->right - dstRect->left};
    // Refers to src and dst and points into gRainbow, so it must not outlive this call.
    const Composite composite{*src,
                              *dst,
                              g,
                              shape == kCompositeRectangle && flipH,
                              shape == kCompositeRectangle && flipV,
                              shape,
                              stage_of(keyMode, keyColor, keyArg, &gRainbow.rainbowcounter),
                              stage_of(otherMode, otherKeyColor, otherArg, &gRainbow.rainbowcounter2),
                              outside_pixel(srcWorld, shape, keyMode, otherMode)};
    for (long y = 0; y < g.rows; ++y)
        composite.row(y);
}

void reset_rainbow()
{
    gRainbow = Rainbow{};
}
