// Block copies between pixel maps (CopyBits) with depth conversion, nearest-pixel scaling,
// the boolean transfer modes and clipping; ScrollRect; and single-pixel access (GetCPixel,
// SetCPixel) on the current port.  No globals.
#include "QDCopyBits.h"

#include "Desktop.h"
#include "PrintRecording.h"
#include "QDColors.h"
#include "QDHeldPixels.h"
#include "QDPorts.h"
#include "QDRaster.h"
#include "QDRegions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using Pixels16x16 = UInt16 __attribute__((vector_size(32)));
using Lanes64x4 = UInt64 __attribute__((vector_size(32)));
using Lanes64x2 = UInt64 __attribute__((vector_size(16)));

// Sixteen 16-bit pixels widened, each channel's five bits repeated into eight as Expand555 does:
// five bits times 33 are those bits twice over, whose top eight are the channel.  The channels
// are worked out in the pixels' own 16-bit lanes, sixteen at once, then each pixel's green and
// blue (the low half of its 32 bits) and its red (the high half) interleaved.
[[gnu::always_inline]] inline void widen_16(const UInt16* from, UInt32* to)
{
    Pixels16x16 loaded;
    std::memcpy(&loaded, from, sizeof loaded);
    // The interleave takes the lanes of each half of a register apart: pixels 0-3 and 4-7 are put
    // at the start of the two halves, 8-11 and 12-15 after them.
    const Pixels16x16 p = __builtin_shufflevector(loaded, loaded, 0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15);
    const Pixels16x16 blue = ((p & 0x001F) * 33) >> 2;
    const Pixels16x16 green = ((p & 0x03E0) * 66) & 0xFF00;
    const Pixels16x16 red = (((p >> 10) & 0x001F) * 33) >> 2;
    const Pixels16x16 low = green | blue;
    const Pixels16x16 first =
        __builtin_shufflevector(low, red, 0, 16, 1, 17, 2, 18, 3, 19, 8, 24, 9, 25, 10, 26, 11, 27);
    const Pixels16x16 second =
        __builtin_shufflevector(low, red, 4, 20, 5, 21, 6, 22, 7, 23, 12, 28, 13, 29, 14, 30, 15, 31);
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + 8, &second, sizeof second);
}

// The groups of sixteen pixels from `from` (at most 64) whose bits are set in `groups`, widened.
void widen_groups(const UInt16* from, UInt32* to, UInt64 groups)
{
    for (; groups != 0; groups &= groups - 1) {
        const int group = std::countr_zero(groups);
        widen_16(from + group * 16, to + group * 16);
    }
}

#if defined(__x86_64__)
// The same in the processor's own steps: a channel's five bits moved to the top of a lane, times
// 33 / 8, are the channel's five bits times 33, shifted down by two, in the high half of the
// product.  One factor serves the three channels: most calls widen a group or two, and each
// constant costs steps to make.
[[gnu::target("avx2")]] void widen_groups_by_products(const UInt16* from, UInt32* to, UInt64 groups)
{
    const __m256i times = _mm256_set1_epi16(33 << 3);
    for (; groups != 0; groups &= groups - 1) {
        const int group = std::countr_zero(groups);
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + group * 16));
        const __m256i p = _mm256_permute4x64_epi64(pixels, 0xD8);  // as widen_16 interleaves
        const __m256i blue = _mm256_mulhi_epu16(_mm256_slli_epi16(p, 11), times);
        const __m256i green = _mm256_mulhi_epu16(_mm256_slli_epi16(_mm256_srli_epi16(p, 5), 11), times);
        const __m256i red = _mm256_mulhi_epu16(_mm256_slli_epi16(_mm256_srli_epi16(p, 10), 11), times);
        const __m256i low = _mm256_or_si256(_mm256_slli_epi16(green, 8), blue);
        UInt32* out = to + group * 16;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_unpacklo_epi16(low, red));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_unpackhi_epi16(low, red));
    }
}

// Asked once, before main: the widening asks at each call, and most calls widen a group or two.
const bool gHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

void widen_groups_of(const UInt16* from, UInt32* to, UInt64 groups)
{
#if defined(__x86_64__)
    if (gHasAvx2)
        return widen_groups_by_products(from, to, groups);
#endif
    widen_groups(from, to, groups);
}

// Whether the sixteen pixels at `from` are all the value `all` holds in each lane.
[[gnu::always_inline]] inline bool all_of_value(const UInt16* from, const Pixels16x16& all)
{
    Pixels16x16 narrow;
    std::memcpy(&narrow, from, sizeof narrow);
    const Pixels16x16 bits = narrow ^ all;
    Lanes64x4 differ;
    std::memcpy(&differ, &bits, sizeof differ);
    const Lanes64x2 folded =
        __builtin_shufflevector(differ, differ, 0, 1) | __builtin_shufflevector(differ, differ, 2, 3);
    return (folded[0] | folded[1]) == 0;
}

#if defined(__x86_64__)
// The processors that give a mask of a register's lanes (a bit for each byte) in one step take a
// group in a compare and that mask, where folding its lanes together takes several.  A mask of
// all ones plus one carries out: the carry is the group's bit, shifted in from the last group
// down so that each lands at its place.
[[gnu::target("avx2")]] UInt64 groups_of_value_by_masks(const UInt16* from, int groups, UInt16 value)
{
    const __m256i all = _mm256_set1_epi16(short(value));
    unsigned long long clean = 0;
    for (int k = groups - 1; k >= 0; --k) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + k * 16));
        const UInt32 lanes = UInt32(_mm256_movemask_epi8(_mm256_cmpeq_epi16(pixels, all)));
        unsigned int past = 0;
        unsigned long long shifted = 0;
        _addcarry_u64(_addcarry_u32(0, lanes, 1, &past), clean, clean, &shifted);
        clean = shifted;
    }
    return clean;
}

#endif

// Which of `groups` (at most 64) groups of sixteen pixels from `from` are all `value`: bit k for
// group k, found with no branch to mispredict.
UInt64 groups_of_value(const UInt16* from, int groups, UInt16 value)
{
#if defined(__x86_64__)
    if (gHasAvx2)
        return groups_of_value_by_masks(from, groups, value);
#endif
    const Pixels16x16 all = Pixels16x16{} + value;
    UInt64 clean = 0;
    for (int k = 0; k < groups; ++k)
        clean |= UInt64(all_of_value(from + k * 16, all)) << k;
    return clean;
}

// The 64 groups from `from` asked for ahead of their word: the rows are read in one long stream,
// whose next pages the processor does not foresee.  Past a row's end they are the next row's,
// or nothing: asking for memory that is not there does no harm.
[[gnu::always_inline]] inline void ask_for_word(const UInt16* from)
{
    constexpr int kLine = 64, kWordBytes = 64 * 32;
#pragma GCC unroll 32
    for (int at = 0; at < kWordBytes; at += kLine)
        __builtin_prefetch(reinterpret_cast<const char*>(from) + at);
}

// Pixels [first, count) that make no whole group.
[[gnu::noinline]] void widen_past_groups(const UInt16* from, UInt32* to, int first, int count)
{
    for (int k = first; k < count; ++k)
        to[k] = Expand555(from[k]);
}

}  // namespace

// Most calls widen a chunk that drawing reached, a whole group or a few: no more than a word's.
void WidenPixels(const UInt16* from, UInt32* to, int count)
{
    if (count % 16 == 0 && count <= 64 * 16)
        return widen_groups_of(from, to, FirstBitsOfWord(count / 16));
    const int groups = count / 16;
    for (int first = 0; first < groups; first += 64)
        widen_groups_of(from + first * 16, to + first * 16, FirstBitsOfWord(groups - first));
    widen_past_groups(from, to, groups * 16, count);
}

// A word of bits (64 groups) at a time: which groups are all `value` is found first, then only
// the groups to be written are widened.
void WidenPixelsFinding(const UInt16* from, UInt32* to, int count, UInt16 value, UInt64* same, UInt64* shown)
{
    const int groups = count / 16;
    for (int word = 0; word * 64 < groups; ++word) {
        const int first = word * 64, inWord = std::min(groups - first, 64);
        const UInt64 inside = FirstBitsOfWord(inWord);
        ask_for_word(from + (first + 64) * 16);
        const UInt64 clean = groups_of_value(from + first * 16, inWord, value);
        same[word] |= clean;
        widen_groups_of(from + first * 16, to + first * 16, inside & ~(clean & shown[word]));
        shown[word] = (shown[word] & ~inside) | clean;
    }
    if (groups * 16 < count)
        shown[groups / 64] &= ~(UInt64(1) << (groups % 64));
    widen_past_groups(from, to, groups * 16, count);
}

namespace {

bool is_pixmap(const BitMap& bits)
{
    return (bits.rowBytes & kPixMapFlag) != 0;
}

long row_bytes_of(const BitMap& bits)
{
    return bits.rowBytes & 0x3FFF;
}

// Reads source pixels as pixel values of the destination's depth.
struct SourceReader {
    const UInt8* base;
    long rowBytes;
    Rect bounds;
    int depth;                   // 1, 8, 16 or 32
    std::vector<UInt32> lookup;  // 8-bit sources: destination pixel of each index
    const std::array<UInt8, 32768>* inverse = nullptr;
    int destinationDepth;
    bool identity;
};

UInt32 convert_direct(const SourceReader& in, UInt32 pixel)
{
    if (in.identity)
        return pixel;
    if (in.depth == 16) {
        if (in.destinationDepth == 32)
            return Expand555(UInt16(pixel));
        return (*in.inverse)[pixel & 0x7FFF];
    }
    if (in.destinationDepth == 16)
        return Pack555(pixel);
    return (*in.inverse)[Pack555(pixel)];
}

// Returns the source pixel at (h, v) converted, or false when it lies outside the source.
bool read_source(const SourceReader& in, int h, int v, UInt32* pixel)
{
    if (h < in.bounds.left || h >= in.bounds.right || v < in.bounds.top || v >= in.bounds.bottom)
        return false;
    const UInt8* row = in.base + long(v - in.bounds.top) * in.rowBytes;
    int column = h - in.bounds.left;
    switch (in.depth) {
    case 1: *pixel = (row[column >> 3] >> (7 - (column & 7))) & 1; return true;
    case 8: *pixel = in.lookup[row[column]]; return true;
    default: *pixel = convert_direct(in, ReadPixel(row, column, in.depth)); return true;
    }
}

bool make_reader(const BitMap& src, const PixMap& dst, SourceReader& in)
{
    in.base = reinterpret_cast<const UInt8*>(src.baseAddr);
    in.rowBytes = row_bytes_of(src);
    in.bounds = src.bounds;
    in.destinationDepth = dst.pixelSize;
    in.identity = false;
    if (!is_pixmap(src)) {
        in.depth = 1;
        return true;
    }
    const PixMap& map = static_cast<const PixMap&>(src);
    in.depth = map.pixelSize;
    if (in.depth != 8 && in.depth != 16 && in.depth != 32)
        return false;
    if (dst.pixelSize == 8 && in.depth != 8)
        in.inverse = &InverseTableFor(TableOf(dst));
    if (in.depth == 8) {
        const ColorTable& table = TableOf(map);
        bool sameTable = dst.pixelSize == 8 && SameColors(table, TableOf(dst));
        in.lookup.resize(256);
        for (int i = 0; i < 256; ++i)
            in.lookup[size_t(i)] = sameTable ? UInt32(i) : PixelFromColor(dst, ColorFromPixel(map, UInt32(i)));
        in.identity = sameTable;
    } else {
        in.identity = in.depth == dst.pixelSize;
    }
    return true;
}

UInt32 combine(short mode, UInt32 source, UInt32 destination, UInt32 mask)
{
    switch (mode & 7) {
    case srcOr: return destination | source;
    case srcXor: return destination ^ source;
    case srcBic: return destination & ~source & mask;
    case notSrcCopy: return ~source & mask;
    case notSrcOr: return destination | (~source & mask);
    case notSrcXor: return destination ^ (~source & mask);
    case notSrcBic: return destination & source;
    default: return source;
    }
}

// The destination area: its bounds and rectangle, the current port's visible and clip
// regions, and the mask.
void destination_clip(const PixMap& dst, const Rect& dstRect, RgnHandle maskRgn, Region& clip)
{
    Rect area;
    Region rect, bounded;
    SectRect(&dst.bounds, &dstRect, &area);
    RegionSetRect(rect, area);
    if (CGrafPtr port = CurrentPort()) {
        Region visible;
        RegionCombine(rect, **port->visRgn, RegionOp::Intersect, visible);
        RegionCombine(visible, **port->clipRgn, RegionOp::Intersect, bounded);
    } else {
        bounded = rect;
    }
    if (maskRgn && *maskRgn)
        RegionCombine(bounded, **maskRgn, RegionOp::Intersect, clip);
    else
        clip = std::move(bounded);
}

// Paints a 1-bit source like a pattern: black bits in the foreground colour.
void copy_mask_source(const SourceReader& in, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                      const Region& clip)
{
    DrawContext dc{};
    dc.base = reinterpret_cast<UInt8*>(dst.baseAddr);
    dc.rowBytes = GetPixMapRowBytes(dst);
    dc.depth = dst.pixelSize;
    dc.bounds = dst.bounds;
    dc.clip = &clip;
    CGrafPtr port = CurrentPort();
    RGBColor fore = port ? port->rgbFgColor : RGBColor{0, 0, 0};
    RGBColor back = port ? port->rgbBkColor : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    dc.foreground = PixelFromColor(dst, fore);
    dc.background = PixelFromColor(dst, back);
    dc.invertMask = InvertMaskFor(dc.depth);
    SelectPaintOp(dc, short(mode & 7));
    int srcW = srcRect.right - srcRect.left, srcH = srcRect.bottom - srcRect.top;
    int dstW = dstRect.right - dstRect.left, dstH = dstRect.bottom - dstRect.top;
    std::vector<UInt8> bits;
    for (int v = clip.rgnBBox.top; v < clip.rgnBBox.bottom; ++v) {
        int sv = srcRect.top + int(long(v - dstRect.top) * srcH / dstH);
        int width = dstRect.right - dstRect.left;
        bits.assign(size_t((width + 7) / 8), 0);
        for (int x = 0; x < width; ++x) {
            UInt32 bit = 0;
            int sh = srcRect.left + int(long(x) * srcW / dstW);
            if (read_source(in, sh, sv, &bit) && bit)
                bits[size_t(x >> 3)] |= UInt8(0x80 >> (x & 7));
        }
        PaintMaskRow(dc, v, dstRect.left, bits.data(), 0, width);
    }
}

// Copies pixels of equal format for [left, right) of a destination row, source column h + offset.
void copy_plain_run(const SourceReader& in, UInt8* row, int depth, int rowLeft, int offset, int sv, int left, int right)
{
    int a = std::max(left, in.bounds.left - offset), b = std::min(right, in.bounds.right - offset);
    if (a >= b)
        return;
    const UInt8* from =
        in.base + long(sv - in.bounds.top) * in.rowBytes + long(a + offset - in.bounds.left) * depth / 8;
    std::memmove(row + long(a - rowLeft) * depth / 8, from, size_t(long(b - a) * depth / 8));
}

// Copies 16-bit pixels into a 32-bit row for [left, right), source column h + offset: the
// plain copy of a 16-bit back buffer to a window, without the per-pixel reader.
void copy_widened_run(const SourceReader& in, UInt8* row, int rowLeft, int offset, int sv, int left, int right)
{
    int a = std::max(left, in.bounds.left - offset), b = std::min(right, in.bounds.right - offset);
    if (a >= b)
        return;
    const auto* from = reinterpret_cast<const UInt16*>(in.base + long(sv - in.bounds.top) * in.rowBytes) +
                       (a + offset - in.bounds.left);
    WidenPixels(from, reinterpret_cast<UInt32*>(row) + (a - rowLeft), b - a);
}

void copy_color_source(const SourceReader& in, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                       const Region& clip)
{
    auto* base = reinterpret_cast<UInt8*>(dst.baseAddr);
    long rowBytes = GetPixMapRowBytes(dst);
    int depth = dst.pixelSize;
    UInt32 mask = InvertMaskFor(depth);
    int srcW = srcRect.right - srcRect.left, srcH = srcRect.bottom - srcRect.top;
    int dstW = dstRect.right - dstRect.left, dstH = dstRect.bottom - dstRect.top;
    bool plain = (mode & 7) == srcCopy && in.identity && srcW == dstW;
    bool widened = (mode & 7) == srcCopy && in.depth == 16 && depth == 32 && srcW == dstW;
    for (const RegionBand& band : clip.bands) {
        for (int v = band.top; v < band.bottom; ++v) {
            int sv = srcRect.top + int(long(v - dstRect.top) * srcH / dstH);
            UInt8* row = base + long(v - dst.bounds.top) * rowBytes;
            for (const RegionRun& run : band.runs) {
                int left = run.left, right = run.right;
                if (plain) {
                    if (sv >= in.bounds.top && sv < in.bounds.bottom)
                        copy_plain_run(in, row, depth, dst.bounds.left, srcRect.left - dstRect.left, sv, left, right);
                    continue;
                }
                if (widened) {
                    if (sv >= in.bounds.top && sv < in.bounds.bottom)
                        copy_widened_run(in, row, dst.bounds.left, srcRect.left - dstRect.left, sv, left, right);
                    continue;
                }
                for (int h = left; h < right; ++h) {
                    int sh = srcRect.left + int(long(h - dstRect.left) * srcW / dstW);
                    UInt32 source;
                    if (!read_source(in, sh, sv, &source))
                        continue;
                    int column = h - dst.bounds.left;
                    WritePixel(row, column, depth, combine(mode, source, ReadPixel(row, column, depth), mask));
                }
            }
        }
    }
}

// A copy within one pixel map reads from a snapshot of the source rectangle.
std::vector<UInt8> snapshot_rows(SourceReader& in, const Rect& srcRect)
{
    Rect area;
    SectRect(&in.bounds, &srcRect, &area);
    std::vector<UInt8> copy;
    if (EmptyRect(&area))
        return copy;
    long bytes = long(area.bottom - area.top) * in.rowBytes;
    const UInt8* first = in.base + long(area.top - in.bounds.top) * in.rowBytes;
    copy.assign(first, first + bytes);
    in.base = copy.data();
    in.bounds.top = area.top;
    in.bounds.bottom = area.bottom;
    return copy;
}

}  // namespace

void CopyPixelArea(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                   const Region& clip)
{
    if (!src.baseAddr || !dst.baseAddr || EmptyRect(&srcRect) || EmptyRect(&dstRect))
        return;
    if (dst.pixelSize != 8 && dst.pixelSize != 16 && dst.pixelSize != 32)
        return;
    MakePixelsCurrentToRead(src);
    MakePixelsCurrent(dst);
    if (&dst == gShownMap) {
        Rect written;
        if (SectRect(&clip.rgnBBox, &dstRect, &written))
            ForgetShownIn(written);
    }
    SourceReader in;
    if (!make_reader(src, dst, in))
        return;
    std::vector<UInt8> snapshot;
    if (src.baseAddr == dst.baseAddr)
        snapshot = snapshot_rows(in, srcRect);
    if (in.depth == 1)
        copy_mask_source(in, dst, srcRect, dstRect, mode, clip);
    else
        copy_color_source(in, dst, srcRect, dstRect, mode, clip);
}

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, short mode,
              RgnHandle maskRgn)
{
    if (!srcBits || !dstBits || !srcRect || !dstRect || !is_pixmap(*dstBits))
        return;
    const PixMap& dst = static_cast<const PixMap&>(*dstBits);
    Region clip;
    destination_clip(dst, *dstRect, maskRgn, clip);
    if (!CopyOverWholeWindow(*srcBits, dst, *srcRect, *dstRect, mode, clip))
        CopyPixelArea(*srcBits, dst, *srcRect, *dstRect, mode, clip);
    if (gRecordedPort && gRecordedPort->portPixMap && &dst == *gRecordedPort->portPixMap)
        RecordCopy(*srcBits, *srcRect, *dstRect, mode, clip);
    DesktopNoteDrawnInMap(dst);
}

void ScrollRect(const Rect* r, short dh, short dv, RgnHandle updateRgn)
{
    CGrafPtr port = CurrentPort();
    if (!r || !port || !port->portPixMap || !(**port->portPixMap).baseAddr)
        return;
    const PixMap& map = **port->portPixMap;
    Region rect, area, moved, shifted;
    RegionSetRect(rect, *r);
    RegionCombine(rect, EffectiveClip(port), RegionOp::Intersect, area);
    shifted = area;
    RegionOffset(shifted, dh, dv);
    RegionCombine(shifted, area, RegionOp::Intersect, moved);

    Rect srcRect = moved.rgnBBox, dstRect = moved.rgnBBox;
    OffsetRect(&srcRect, short(-dh), short(-dv));
    CopyPixelArea(map, map, srcRect, dstRect, srcCopy, moved);

    Region vacated;
    RegionCombine(area, moved, RegionOp::Difference, vacated);
    DrawContext dc;
    if (BeginDrawing(dc, port->bkPat, patCopy))
        PaintRegionSpans(dc, vacated);
    if (updateRgn && *updateRgn) {
        **updateRgn = vacated;
        NoteRegionChange();
    }
    DesktopNoteDrawnIn(port);
}

void GetCPixel(short h, short v, RGBColor* color)
{
    CGrafPtr port = CurrentPort();
    if (!color)
        return;
    *color = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    if (!port || !port->portPixMap || !(**port->portPixMap).baseAddr)
        return;
    const PixMap& map = **port->portPixMap;
    MakePixelsCurrentToRead(map);
    if (h < map.bounds.left || h >= map.bounds.right || v < map.bounds.top || v >= map.bounds.bottom)
        return;
    const UInt8* row = reinterpret_cast<const UInt8*>(map.baseAddr) + long(v - map.bounds.top) * GetPixMapRowBytes(map);
    *color = ColorFromPixel(map, ReadPixel(row, h - map.bounds.left, map.pixelSize));
}

void SetCPixel(short h, short v, const RGBColor* color)
{
    CGrafPtr port = CurrentPort();
    if (!color || !port)
        return;
    RGBColor saved = port->rgbFgColor;
    port->rgbFgColor = *color;
    DrawContext dc;
    Pattern black;
    GetQDGlobalsBlack(&black);
    if (BeginDrawing(dc, black, patCopy)) {
        PaintSpan(dc, v, h, h + 1);
        if (IsRecordedPort(port))
            RecordShape(dc, Shape{ShapeKind::Rectangle, Rect{v, h, short(v + 1), short(h + 1)}, 0, 0}, false,
                        port->pnSize, 0, 360, true);
    }
    port->rgbFgColor = saved;
}
