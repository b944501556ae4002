// Raster core: drawing contexts from the current port, the ports' cached effective clip
// regions, and the span and mask-row painters that apply a pattern with a transfer mode to
// the stored pixel values.  Used by the shape, line, polygon, region and text modules.
#include "QDRaster.h"

#include "Desktop.h"
#include "QDHeldPixels.h"
#include "QDPorts.h"
#include "QDRegions.h"

#include <algorithm>
#include <bit>
#include <cstring>

void FillLongRun(UInt8* to, size_t count, size_t size, UInt32 value)
{
    UInt64 word = size == 2 ? UInt64(UInt16(value)) * 0x0001000100010001ULL : UInt64(value) * 0x0000000100000001ULL;
    const size_t bytes = count * size;
    if ((word & 0xFF) * 0x0101010101010101ULL == word) {
        std::memset(to, int(word & 0xFF), bytes);
        return;
    }
    size_t filled = sizeof word;
    std::memcpy(to, &word, filled);  // whole pixels: the pattern starts again at each pixel
    while (filled < bytes) {
        const size_t more = std::min(filled, bytes - filled);
        std::memcpy(to + filled, to, more);
        filled += more;
    }
}

namespace {

void fill_run(const DrawContext& dc, UInt8* row, int firstColumn, int count, UInt32 value)
{
    switch (dc.depth) {
    case 8: std::memset(row + firstColumn, int(value), size_t(count)); break;
    case 16: FillPixels(row + 2L * firstColumn, size_t(count), 2, value); break;
    default: FillPixels(row + 4L * firstColumn, size_t(count), 4, value); break;
    }
}

void invert_run(const DrawContext& dc, UInt8* row, int firstColumn, int count)
{
    switch (dc.depth) {
    case 8:
        for (UInt8* p = row + firstColumn; count-- > 0; ++p)
            *p = UInt8(*p ^ dc.invertMask);
        break;
    case 16:
        for (auto* p = reinterpret_cast<UInt16*>(row) + firstColumn; count-- > 0; ++p)
            *p = UInt16(*p ^ dc.invertMask);
        break;
    default:
        for (auto* p = reinterpret_cast<UInt32*>(row) + firstColumn; count-- > 0; ++p)
            *p ^= dc.invertMask;
        break;
    }
}

// Applies the operation with one bit (already taken inverted for the not- modes) to `count`
// pixels of a row from `firstColumn` (counted from the map's left edge), without clipping.
void apply_to_run(const DrawContext& dc, UInt8* row, int firstColumn, int count, bool bit)
{
    if (count <= 0)
        return;
    switch (dc.op) {
    case PaintOp::Copy: fill_run(dc, row, firstColumn, count, bit ? dc.foreground : dc.background); return;
    case PaintOp::Or:
        if (bit)
            fill_run(dc, row, firstColumn, count, dc.foreground);
        return;
    case PaintOp::Bic:
        if (bit)
            fill_run(dc, row, firstColumn, count, dc.background);
        return;
    case PaintOp::Xor:
        if (bit)
            invert_run(dc, row, firstColumn, count);
        return;
    case PaintOp::Invert: invert_run(dc, row, firstColumn, count); return;
    }
}

void paint_run(const DrawContext& dc, UInt8* row, UInt8 patternRow, int left, int right)
{
    int first = left - dc.bounds.left, last = right - dc.bounds.left;
    if (dc.invertBits)
        patternRow = UInt8(~patternRow);
    if (patternRow == 0xFF || patternRow == 0x00) {
        apply_to_run(dc, row, first, last - first, patternRow != 0);
        return;
    }
    for (int column = first; column < last; ++column) {
        bool bit = (patternRow >> (7 - (column & 7))) & 1;
        WritePixel(row, column, dc.depth, ApplyOp(dc, ReadPixel(row, column, dc.depth), bit));
    }
}

inline bool bit_at(const UInt8* bits, int index)
{
    return ((bits[index >> 3] >> (7 - (index & 7))) & 1) != 0;
}

// The 64 mask bits from bit `at` on, the first in the top bit; bits past byte `lastByte` are 0
// and are never read.
UInt64 mask_bits_from(const UInt8* bits, int at, int lastByte)
{
    const int byte = at >> 3, shift = at & 7;
    UInt64 word = 0;
    if (byte + 8 <= lastByte + 1) {
        std::memcpy(&word, bits + byte, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
    } else {
        for (int b = byte; b <= lastByte; ++b)
            word |= UInt64(bits[b]) << (56 - 8 * (b - byte));
    }
    if (shift != 0) {
        word <<= shift;
        if (byte + 8 <= lastByte)
            word |= UInt64(bits[byte + 8]) >> (8 - shift);
    }
    return word;
}

// Calls paint(pixel) for each of `count` pixels from `pixels` whose mask bit (from bit `index`
// of `bits`, taken inverted for the not- modes) is set, 64 bits at a time; the bytes up to
// `lastByte` may be read, the bits past the count among them are left out.  Each pixel is
// painted on its own, so they are taken from the word's lowest set bit up: clearing that bit is
// the only step that waits for the one before.
template <class Pixel, class Paint>
void for_set_bits(const DrawContext& dc, Pixel* pixels, const UInt8* bits, int index, int count, int lastByte,
                  Paint paint)
{
    for (int i = 0; i < count; i += 64) {
        UInt64 word = mask_bits_from(bits, index + i, lastByte);
        if (dc.invertBits)
            word = ~word;
        if (count - i < 64)
            word &= ~(~UInt64(0) >> (count - i));
        for (; word; word &= word - 1)
            paint(pixels[i + 63 - std::countr_zero(word)]);
    }
}

// Rows of a mask painted: `rows` rows of pixels from `row` on, `column` pixels in, each painted
// with `count` bits from bit `index` of its bits, `pitch` bytes after the row above's.
struct Mask_rows {
    UInt8* row;
    int column, rows;
    const UInt8* bits;
    size_t pitch;
    int index, count, lastByte;  // lastByte as for for_set_bits, within each row's bits
};

// The mode and depth are looked at once for all the rows: a label is a few rows of a few pixels.
template <class Pixel>
void paint_mask_pixels(const DrawContext& dc, const Mask_rows& m)
{
    const Pixel fore = Pixel(dc.foreground), back = Pixel(dc.background), flip = Pixel(dc.invertMask);
    auto each_row = [&](auto paint_row) {
        UInt8* row = m.row;
        const UInt8* bits = m.bits;
        for (int k = 0; k < m.rows; ++k, row += dc.rowBytes, bits += m.pitch)
            paint_row(reinterpret_cast<Pixel*>(row) + m.column, bits);
    };
    auto set_bits = [&](auto paint) {
        each_row([&](Pixel* pixels, const UInt8* bits) {
            for_set_bits(dc, pixels, bits, m.index, m.count, m.lastByte, paint);
        });
    };
    switch (dc.op) {
    case PaintOp::Copy:
        each_row([&](Pixel* pixels, const UInt8* bits) {
            for (int i = 0; i < m.count; ++i)
                pixels[i] = bit_at(bits, m.index + i) != dc.invertBits ? fore : back;
        });
        break;
    case PaintOp::Or: set_bits([fore](Pixel& p) { p = fore; }); break;
    case PaintOp::Xor: set_bits([flip](Pixel& p) { p = Pixel(p ^ flip); }); break;
    case PaintOp::Bic: set_bits([back](Pixel& p) { p = back; }); break;
    case PaintOp::Invert:
        each_row([&](Pixel* pixels, const UInt8*) {
            for (int i = 0; i < m.count; ++i)
                pixels[i] = Pixel(pixels[i] ^ flip);
        });
        break;
    }
}

void paint_mask_rows(const DrawContext& dc, const Mask_rows& m)
{
    switch (dc.depth) {
    case 8: paint_mask_pixels<UInt8>(dc, m); break;
    case 16: paint_mask_pixels<UInt16>(dc, m); break;
    default: paint_mask_pixels<UInt32>(dc, m); break;
    }
}

}  // namespace

void SelectPaintOp(DrawContext& dc, short mode)
{
    static const PaintOp kOps[4] = {PaintOp::Copy, PaintOp::Or, PaintOp::Xor, PaintOp::Bic};
    bool boolean = mode >= 0 && mode <= notPatBic;
    dc.op = boolean ? kOps[mode & 3] : PaintOp::Copy;
    dc.invertBits = boolean && (mode & 4) != 0;
}

const Region& MakeEffectiveClip(CGrafPtr port)
{
    if (!port->clipCache)
        port->clipCache = NewRegionHandle();
    Region area, mapArea, visible;
    RegionSetRect(area, port->portRect);
    RegionSetRect(mapArea, (**port->portPixMap).bounds);
    RegionCombine(area, mapArea, RegionOp::Intersect, visible);
    Region withVis;
    RegionCombine(visible, **port->visRgn, RegionOp::Intersect, withVis);
    RegionCombine(withVis, **port->clipRgn, RegionOp::Intersect, **port->clipCache);
    port->clipCacheStamp = RegionStamp();
    return **port->clipCache;
}

static bool begin_context(DrawContext& dc)
{
    CGrafPtr port = CurrentPort();
    if (!port || !port->portPixMap || !*port->portPixMap || !(**port->portPixMap).baseAddr)
        return false;
    const PixMap& map = **port->portPixMap;
    dc.held = BeginDrawingOnPixels(map);
    dc.shown = &map == gShownMap;
    dc.base = reinterpret_cast<UInt8*>(map.baseAddr);
    dc.rowBytes = GetPixMapRowBytes(map);
    dc.depth = map.pixelSize;
    dc.bounds = map.bounds;
    dc.clip = &EffectiveClip(port);
    dc.foreground = PixelFromColor(map, port->rgbFgColor);
    dc.background = PixelFromColor(map, port->rgbBkColor);
    dc.invertMask = InvertMaskFor(dc.depth);
    NoteDrawnInto(port);
    return !dc.clip->bands.empty();
}

bool BeginDrawing(DrawContext& dc, const Pattern& pattern, short mode)
{
    dc.pattern = pattern;
    SelectPaintOp(dc, mode);
    return begin_context(dc);
}

bool BeginInverting(DrawContext& dc)
{
    std::memset(dc.pattern.pat, 0xFF, sizeof dc.pattern.pat);
    dc.op = PaintOp::Invert;
    dc.invertBits = false;
    return begin_context(dc);
}

bool BeginVerb(DrawContext& dc, DrawVerb verb, const Pattern* fillPattern)
{
    CGrafPtr port = CurrentPort();
    if (!port)
        return false;
    switch (verb) {
    case DrawVerb::Frame:
    case DrawVerb::Paint: return BeginDrawing(dc, port->pnPat, port->pnMode);
    case DrawVerb::Erase: return BeginDrawing(dc, port->bkPat, patCopy);
    case DrawVerb::Invert: return BeginInverting(dc);
    case DrawVerb::Fill: return fillPattern && BeginDrawing(dc, *fillPattern, patCopy);
    }
    return false;
}

static void tell_row_drawn(const DrawContext& dc, int v, int a, int b)
{
    if (dc.held)
        ReachHeldRow(v, a, b);
    if (dc.shown)
        ForgetShownRow(v, a, b);
}

// The map is told of the pixels [a, b) of row v about to be drawn, when it asked to be: asked
// inline, as most maps (the back buffer's) did not ask.
[[gnu::always_inline]] static inline void note_row_drawn(const DrawContext& dc, int v, int a, int b)
{
    if (RowsAreNoted(dc))
        tell_row_drawn(dc, v, a, b);
}

bool PaintsOneValue(const DrawContext& dc, bool* bit)
{
    UInt64 rows;
    std::memcpy(&rows, dc.pattern.pat, sizeof rows);
    if (rows != 0 && rows != ~UInt64(0))
        return false;
    *bit = (rows != 0) != dc.invertBits;
    return dc.op != PaintOp::Invert && dc.op != PaintOp::Xor && (*bit || dc.op == PaintOp::Copy);
}

void PaintSpan(const DrawContext& dc, int v, int left, int right)
{
    const Rect& box = dc.clip->rgnBBox;
    if (left >= right || v < box.top || v >= box.bottom || right <= box.left || left >= box.right)
        return;
    UInt8* row = RowAddress(dc, v);
    const UInt8 patternRow = dc.pattern.pat[(v - dc.bounds.top) & 7];
    // Within a clip that is one rectangle the span is cut to it, no row of runs looked up.
    Rect clip;
    if (ClipRectangle(dc, &clip)) {
        const int a = std::max(left, int(clip.left)), b = std::min(right, int(clip.right));
        note_row_drawn(dc, v, a, b);
        paint_run(dc, row, patternRow, a, b);
        return;
    }
    const std::vector<RegionRun>* runs = RegionRowRuns(*dc.clip, v);
    if (!runs)
        return;
    for (const RegionRun& run : *runs) {
        int a = std::max(left, int(run.left)), b = std::min(right, int(run.right));
        if (a >= b)
            continue;
        note_row_drawn(dc, v, a, b);
        paint_run(dc, row, patternRow, a, b);
    }
}

void PaintSpanInside(const DrawContext& dc, int v, int left, int right)
{
    note_row_drawn(dc, v, left, right);
    paint_run(dc, RowAddress(dc, v), dc.pattern.pat[(v - dc.bounds.top) & 7], left, right);
}

void PaintMaskRow(const DrawContext& dc, int v, int h, const UInt8* bits, int firstBit, int count)
{
    const std::vector<RegionRun>* runs = RegionRowRuns(*dc.clip, v);
    if (!runs || count <= 0)
        return;
    UInt8* row = RowAddress(dc, v);
    for (const RegionRun& run : *runs) {
        int a = std::max(h, int(run.left)), b = std::min(h + count, int(run.right));
        if (a >= b)
            continue;
        note_row_drawn(dc, v, a, b);
        paint_mask_rows(dc,
                        {row, a - dc.bounds.left, 1, bits, 0, firstBit + (a - h), b - a, (firstBit + count - 1) >> 3});
    }
}

// Within a clip that is one rectangle the mask is clipped once, not row by row, and a row's bits
// are read whole words at a time as far as its pitch allows.
void PaintMask(const DrawContext& dc, int top, int left, int width, int rows, const UInt8* bits, size_t pitch)
{
    const Rect& box = dc.clip->rgnBBox;
    const int first = std::max(top, int(box.top)), last = std::min(top + rows, int(box.bottom));
    if (width <= 0 || left >= box.right || left + width <= box.left)
        return;
    Rect clip;
    if (!ClipRectangle(dc, &clip)) {
        for (int v = first; v < last; ++v)
            PaintMaskRow(dc, v, left, bits + size_t(v - top) * pitch, 0, width);
        return;
    }
    const int a = std::max(left, int(clip.left)), b = std::min(left + width, int(clip.right));
    if (first >= last)
        return;
    if (RowsAreNoted(dc))
        for (int v = first; v < last; ++v)
            tell_row_drawn(dc, v, a, b);
    paint_mask_rows(dc, {RowAddress(dc, first), a - dc.bounds.left, last - first, bits + size_t(first - top) * pitch,
                         pitch, a - left, b - a, int(pitch) - 1});
}

void PaintRegionSpans(const DrawContext& dc, const Region& rgn)
{
    for (const RegionBand& band : rgn.bands)
        for (int v = band.top; v < band.bottom; ++v)
            for (const RegionRun& run : band.runs)
                PaintSpan(dc, v, run.left, run.right);
}

void NoteDrawnInto(CGrafPtr port)
{
    if (port && port->portKind != kPortKindOffscreen)
        DesktopNoteDrawnIn(port);
}
