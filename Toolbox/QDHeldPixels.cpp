// The last plain 16-bit copy over a whole window's map (gWholeCopyMap) and its held pixels:
// taken by CopyBits, shown by the composite, widened into the map when its pixels are reached
// another way, and piece by piece where drawing reaches them (gOwnChunks).
#include "QDHeldPixels.h"

#include "Memory.h"
#include "PrintRecording.h"
#include "QDCleanChunks.h"
#include "QDCopyBits.h"
#include "QDPorts.h"
#include "QDRaster.h"
#include "QDRegions.h"
#include "Windows.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

const PixMap* gWholeCopyMap = nullptr;
const PixMap* gHeldSource = nullptr;
const PixMap* gCopySource = nullptr;
const PixMap* gShownMap = nullptr;

namespace {

bool gHeld = false;     // the copy's pixels are held, not yet in the map
bool gReached = false;  // the map's pixels were reached since the copy
// Where the held pixels are: the first of the copied rectangle and the distance between rows,
// in the source's own pixels (gHeldSource) or in the buffer of our own.
const UInt8* gHeldBase = nullptr;
long gHeldRowBytes = 0;
Rect gHeldFrom{};        // the source's rectangle that the held pixels came from
void* gOwned = nullptr;  // NewPixelMemory's, as a map's pixels are, so that the two can be traded
size_t gOwnedBytes = 0;
PixMap gHeldMap{};  // a 16-bit map over the held pixels
std::unordered_set<const PixMap*> gPrivateMaps;
// Where drawing gave the map its own pixels while it holds the rest: a bit for each chunk of
// kChunk pixels of a row, gChunkWords words a row; gAnyOwn when a bit is set.  A chunk is a
// cache line of the map: drawing over the sky reaches scattered pixels, each of which costs
// the lines it lands on, not the pixels.
constexpr int kChunk = 16;
std::vector<UInt64> gOwnChunks;
int gChunkWords = 0;
bool gAnyOwn = false;
long gOwnCount = 0, gChunkCount = 0;  // chunks of its own, of the map
// Widened a chunk at a time, a map's pixels cost more than one pass over them once drawing has
// reached this share of them (1 in kMostOwnShare): the map is then widened whole, and so are the
// copies after it, until one in kRetryHolding is held again in case the drawing has changed.
constexpr long kMostOwnShare = 8;
constexpr int kRetryHolding = 16;
int gCopiesWidened = 0;
bool gFindingHeld = false;  // widening the held pixels, the source's own, finds its clean chunks
// What the composite's destination (gShownMap) shows of the held window: a bit for each chunk of
// the window's content that holds the widened `value` there, which widening leaves as it is.
struct Shown_chunks {
    Ptr base = nullptr;  // of the destination's pixels
    Rect area{};         // of the content in the destination
    UInt16 value = 0;
    int words = 0;  // a row
    std::vector<UInt64> bits;
};
Shown_chunks gShown;

bool is_window_map(const PixMap& map)
{
    for (WindowPtr window = GetWindowList(); window; window = window->nextWindow)
        if (window->portPixMap && &map == *window->portPixMap)
            return true;
    return false;
}

bool is_recorded_map(const PixMap& map)
{
    return gRecordedPort && gRecordedPort->portPixMap && &map == *gRecordedPort->portPixMap;
}

bool is_one_rect(const Region& region)
{
    return region.bands.size() == 1 && region.bands[0].runs.size() == 1;
}

bool is_single_rect(const Region& clip, const Rect& rect)
{
    return is_one_rect(clip) && EqualRect(&clip.rgnBBox, &rect);
}

bool covers(const Rect& outer, const Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

int width_of(const Rect& r)
{
    return r.right - r.left;
}

int height_of(const Rect& r)
{
    return r.bottom - r.top;
}

size_t pixel_bytes(const PixMap& map)
{
    return size_t(GetPixMapRowBytes(map)) * size_t(height_of(map.bounds));
}

// The source rectangle that lands on the whole destination map, when the source covers it.
bool source_of_whole_map(const PixMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, Rect* from)
{
    if (width_of(srcRect) != width_of(dstRect) || height_of(srcRect) != height_of(dstRect))
        return false;
    *from = dst.bounds;
    OffsetRect(from, short(srcRect.left - dstRect.left), short(srcRect.top - dstRect.top));
    Rect within;
    return SectRect(from, &src.bounds, &within) && EqualRect(&within, from);
}

bool is_whole_window_copy(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                          const Region& clip, Rect* from)
{
    if (mode != srcCopy || !(src.rowBytes & kPixMapFlag) || !src.baseAddr || !dst.baseAddr)
        return false;
    const PixMap& source = static_cast<const PixMap&>(src);
    return source.pixelSize == 16 && dst.pixelSize == 32 && is_single_rect(clip, dst.bounds) &&
           source_of_whole_map(source, dst, srcRect, dstRect, from) && is_window_map(dst) && !is_recorded_map(dst);
}

// Our buffer holds at least `bytes`; what it held is not kept.
bool own_at_least(size_t bytes)
{
    if (gOwnedBytes >= bytes)
        return true;
    NoteBufferWritten(gOwned);
    std::free(gOwned);
    gOwned = NewPixelMemory(bytes);
    gOwnedBytes = gOwned ? bytes : 0;
    return gOwned != nullptr;
}

void point_held_map_at(const PixMap& map)
{
    gHeldMap = map;
    gHeldMap.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(gHeldBase));
    gHeldMap.bounds = map.bounds;
    gHeldMap.rowBytes = short(gHeldRowBytes | kPixMapFlag);
    gHeldMap.pixelSize = 16;
    gHeldMap.cmpSize = 5;
    gHeldMap.pmTable = nullptr;
}

// No chunk of the map's rows has its own pixels.
void forget_own_chunks(const PixMap& map)
{
    const int chunks = (width_of(map.bounds) + kChunk - 1) / kChunk;
    gChunkWords = (chunks + 63) / 64;
    const size_t words = size_t(gChunkWords) * size_t(height_of(map.bounds));
    if (gAnyOwn || gOwnChunks.size() != words)
        gOwnChunks.assign(words, 0);
    gAnyOwn = false;
    gOwnCount = 0;
    gChunkCount = long(chunks) * height_of(map.bounds);
}

// The bits of chunks [first, end) of a row's words set, or cleared: mostly one, where drawing
// reached a chunk.
[[gnu::always_inline]] inline void mark_chunks(UInt64* words, int first, int end, bool on)
{
    for (int k = first; k < end; ++k) {
        const UInt64 bit = UInt64(1) << (k % 64);
        words[k / 64] = on ? words[k / 64] | bit : words[k / 64] & ~bit;
    }
}

bool chunk_own(const UInt64* words, int chunk)
{
    return (words[chunk / 64] >> (chunk % 64)) & 1;
}

// The first chunk from `chunk` on, before `limit`, that is not as `own` says, else `limit`.
int run_end(const UInt64* words, int chunk, int limit, bool own)
{
    while (chunk < limit) {
        const int bit = chunk % 64, left = 64 - bit;
        UInt64 word = words[chunk / 64] >> bit;
        if (own)
            word = ~word;
        const int same = word ? std::min(std::countr_zero(word), left) : left;
        chunk += same;
        if (same < left)
            break;
    }
    return std::min(chunk, limit);
}

const UInt16* held_row(int row)
{
    return reinterpret_cast<const UInt16*>(gHeldBase + long(row) * gHeldRowBytes);
}

UInt32* map_row(const PixMap& map, int row)
{
    return reinterpret_cast<UInt32*>(map.baseAddr + long(row) * GetPixMapRowBytes(map));
}

// Chunks [first, end) of the row (counted from the map's top), whose words are given, become
// the map's own: the held pixels there widened into it.
void take_chunks(const PixMap& map, UInt64* words, int row, int first, int end)
{
    mark_chunks(words, first, end, true);
    const int left = first * kChunk, right = std::min(end * kChunk, width_of(map.bounds));
    WidenPixels(held_row(row) + left, map_row(map, row) + left, right - left);
    gAnyOwn = true;
    gOwnCount += end - first;
}

// The chunks [first, last) of the row that the map has not its own become its own.
void widen_chunks(const PixMap& map, int row, int first, int last)
{
    UInt64* words = &gOwnChunks[size_t(row) * size_t(gChunkWords)];
    // The most common reach, a few pixels of a mark or a glyph, is one chunk: no runs to look for.
    if (last == first + 1) {
        if (!chunk_own(words, first))
            take_chunks(map, words, row, first, last);
        // A mark drawn row by row (a ring, a line down the window) reaches the chunk below next:
        // its pixels are asked for now, as rows lie too far apart for the processor to foresee.
        if (row + 1 < height_of(map.bounds)) {
            __builtin_prefetch(map_row(map, row + 1) + first * kChunk, 1);
            __builtin_prefetch(held_row(row + 1) + first * kChunk);
        }
        return;
    }
    for (int chunk = run_end(words, first, last, true); chunk < last;) {
        const int end = run_end(words, chunk, last, false);
        take_chunks(map, words, row, chunk, end);
        chunk = run_end(words, end, last, true);
    }
}

// The held pixels, wherever they are, widened into the map where it has not its own, and the
// map has its own from then on.
void widen_into_map()
{
    gHeld = false;
    gHeldSource = nullptr;
    const PixMap& map = *gWholeCopyMap;
    if (gAnyOwn) {
        const int chunks = (width_of(map.bounds) + kChunk - 1) / kChunk;
        for (int row = 0; row < height_of(map.bounds); ++row)
            widen_chunks(map, row, 0, chunks);
        return;
    }
    point_held_map_at(map);
    Region all;
    RegionSetRect(all, map.bounds);
    CopyPixelArea(gHeldMap, map, map.bounds, map.bounds, srcCopy, all);
}

// What the destination shows of the held window, in `area`, is followed from now on: known
// still when it is the same destination, place and value as before, else nothing known.
bool show_in(const PixMap& dst, const Rect& area)
{
    UInt16 value = 0;
    if (!FindingClean(*gHeldSource, &value))
        return false;
    if (gShownMap == &dst && gShown.base == dst.baseAddr && EqualRect(&gShown.area, &area) && gShown.value == value)
        return true;
    gShownMap = &dst;
    gShown.base = dst.baseAddr;
    gShown.area = area;
    gShown.value = value;
    gShown.words = ((width_of(area) + kChunk - 1) / kChunk + 63) / 64;
    gShown.bits.assign(size_t(gShown.words) * size_t(height_of(area)), 0);
    return true;
}

// The bits of the chunks [first, limit) in word `word` of a row's words.
UInt64 chunks_in_word(int word, int first, int limit)
{
    const int low = std::max(first - word * 64, 0), high = std::min(limit - word * 64, 64);
    return FirstBitsOfWord(high) & (~UInt64(0) << low);
}

// The shown pixels of source row sv, columns [left, right) counted from the map's left edge,
// onto the destination row: the held ones widened, in one go, then the map's own chunks copied
// over them a chunk at a time, as drawing reaches a chunk or two here and there (the reticle's
// rings).
void copy_shown_run(const PixMap& map, int sv, int left, int right, UInt32* to, UInt64* shown)
{
    if (shown && !WidenRowFindingClean(*gHeldSource, sv, to, shown)) {
        std::fill_n(shown, gShown.words, 0);
        shown = nullptr;
    }
    if (!shown)
        WidenPixels(held_row(sv) + left, to, right - left);
    if (!gAnyOwn)
        return;
    const UInt64* words = &gOwnChunks[size_t(sv) * size_t(gChunkWords)];
    const int first = left / kChunk, limit = (right - 1) / kChunk + 1;
    const UInt32* own = map_row(map, sv);
    for (int word = first / 64; word * 64 < limit; ++word) {
        for (UInt64 bits = words[word] & chunks_in_word(word, first, limit); bits != 0; bits &= bits - 1) {
            const int chunk = word * 64 + std::countr_zero(bits);
            const int a = std::max(left, chunk * kChunk), b = std::min(right, (chunk + 1) * kChunk);
            if (b - a == kChunk)
                std::memcpy(to + (a - left), own + a, kChunk * 4);
            else
                std::memcpy(to + (a - left), own + a, size_t(b - a) * 4);
            if (shown)
                shown[chunk / 64] &= ~(UInt64(1) << (chunk % 64));
        }
    }
}

// The held pixels, the rows of `from` in the source, copied into our buffer.
bool hold_copy(const PixMap& src, const Rect& from)
{
    const long rowBytes = GetPixMapRowBytes(src);
    const size_t bytes = size_t(rowBytes) * size_t(height_of(from));
    if (!own_at_least(bytes))
        return false;
    const auto* firstRow = reinterpret_cast<const UInt8*>(src.baseAddr) + long(from.top - src.bounds.top) * rowBytes;
    NoteBufferWritten(gOwned);
    std::memcpy(gOwned, firstRow, bytes);
    gHeldBase = static_cast<const UInt8*>(gOwned) + long(from.left - src.bounds.left) * 2;
    gHeldRowBytes = rowBytes;
    return true;
}

// Holds the copy's pixels where they are when the source's pixels are private, else in our
// buffer; false when there is no room for them.
bool hold(const PixMap& src, const Rect& from)
{
    const long rowBytes = GetPixMapRowBytes(src);
    gHeldFrom = from;
    if (gPrivateMaps.contains(&src)) {
        gHeldSource = &src;
        gHeldBase = reinterpret_cast<const UInt8*>(src.baseAddr) + long(from.top - src.bounds.top) * rowBytes +
                    long(from.left - src.bounds.left) * 2;
        gHeldRowBytes = rowBytes;
    } else if (!hold_copy(src, from)) {
        return false;
    }
    gHeld = true;
    return true;
}

bool is_opaque(short mode)
{
    return mode == patCopy || mode == notPatCopy;
}

// The held source's pixels, which the held copy keeps, traded for the spare buffer; copied out
// of it when there is no room for a spare.
void trade_for_spare(PixMap& src)
{
    const size_t bytes = pixel_bytes(src);
    if (!own_at_least(bytes)) {
        NoteHeldSourceReached();
        return;
    }
    void* spare = gOwned;
    gOwned = src.baseAddr;
    gOwnedBytes = bytes;
    src.baseAddr = static_cast<Ptr>(spare);
    gHeldSource = nullptr;
}

// The one pixel value a pattern paints in a copying mode, when it paints one.
bool solid_pixel(CGrafPtr port, const PixMap& map, short mode, const Pattern& pattern, UInt16* value)
{
    UInt64 bits;
    std::memcpy(&bits, pattern.pat, sizeof bits);
    if (bits != 0 && bits != ~UInt64(0))
        return false;
    const bool foreground = (bits != 0) != (mode == notPatCopy);
    *value = UInt16(PixelFromColor(map, foreground ? port->rgbFgColor : port->rgbBkColor));
    return true;
}

}  // namespace

void NoteWholeCopyReached()
{
    gReached = true;
    if (gHeld)
        widen_into_map();
}

bool NoteWholeCopyDrawnOn()
{
    return gHeld;
}

void ReachHeldRow(int v, int left, int right)
{
    const PixMap& map = *gWholeCopyMap;
    const Rect& bounds = map.bounds;
    left = std::max(left, int(bounds.left));
    right = std::min(right, int(bounds.right));
    if (!gHeld || left >= right || v < bounds.top || v >= bounds.bottom)
        return;
    widen_chunks(map, v - bounds.top, (left - bounds.left) / kChunk, (right - 1 - bounds.left) / kChunk + 1);
    if (gOwnCount * kMostOwnShare > gChunkCount) {
        gReached = true;
        widen_into_map();
    }
}

void NoteHeldSourceReached()
{
    const PixMap& src = *gHeldSource;
    gHeldSource = nullptr;
    if (!hold_copy(src, gHeldFrom))
        widen_into_map();
}

bool NoteSourcePaintedOver(CGrafPtr port, const Rect& area, short mode, const Pattern& pattern)
{
    PixMap& src = **port->portPixMap;
    const Region& clip = EffectiveClip(port);
    const bool every_pixel = is_opaque(mode) && covers(area, src.bounds) && is_one_rect(clip) &&
                             covers(clip.rgnBBox, src.bounds) && !IsRecordedPort(port);
    if (!every_pixel)
        return false;
    if (&src == gHeldSource)
        trade_for_spare(src);
    UInt16 value = 0;
    if (!solid_pixel(port, src, mode, pattern, &value))
        return false;
    PaintWholeMap(src, value);
    return true;
}

void NotePrivatePixels(const PixMap& map)
{
    gPrivateMaps.insert(&map);
}

void NotePixelsHandedOut(const PixMap& map)
{
    gPrivateMaps.erase(&map);
    if (&map == gCopySource)
        gCopySource = nullptr;
}

bool CopyOverWholeWindow(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                         const Region& clip)
{
    Rect from;
    if (!is_whole_window_copy(src, dst, srcRect, dstRect, mode, clip, &from))
        return false;
    const PixMap& source = static_cast<const PixMap&>(src);
    gCopySource = gPrivateMaps.contains(&source) ? &source : nullptr;
    const bool looked = gCopySource == &source;
    const bool atOnce = &dst == gWholeCopyMap && gReached && ++gCopiesWidened % kRetryHolding != 0;
    if (gWholeCopyMap && gWholeCopyMap != &dst)
        MakePixelsCurrent(*gWholeCopyMap);
    gHeld = false;
    gHeldSource = nullptr;
    forget_own_chunks(dst);
    gWholeCopyMap = nullptr;  // the copy below does not count as reaching the map
    gFindingHeld = false;
    if (atOnce && looked && BeginFindingClean(source, from)) {
        std::vector<UInt64> nothingShown(size_t((width_of(from) / kChunk + 63) / 64 + 1));
        for (int row = 0; row < height_of(from); ++row) {
            std::fill(nothingShown.begin(), nothingShown.end(), 0);
            WidenRowFindingClean(source, row, map_row(dst, row), nothingShown.data());
        }
    } else if (atOnce || !hold(source, from)) {
        CopyPixelArea(src, dst, srcRect, dstRect, mode, clip);
    } else {
        gFindingHeld = looked && gHeldSource == &source && BeginFindingClean(source, from);
    }
    gWholeCopyMap = &dst;
    gReached = atOnce;  // widened at once, a map stays so until a copy is held again
    return true;
}

void CopyShownPixels(const PixMap& map, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, const Region& clip)
{
    const PixMap own = map;  // a record of its own: showing the map does not reach it
    if (&map != gWholeCopyMap || !gHeld) {
        CopyPixelArea(own, dst, srcRect, dstRect, srcCopy, clip);
        return;
    }
    point_held_map_at(map);
    const bool sameSize = width_of(srcRect) == width_of(dstRect) && height_of(srcRect) == height_of(dstRect);
    if (!sameSize || dst.pixelSize != 32) {
        if (gAnyOwn)
            widen_into_map();
        CopyPixelArea(gAnyOwn ? own : gHeldMap, dst, srcRect, dstRect, srcCopy, clip);
        return;
    }
    // Row by row, within the source's rectangle and the map; whole rows of held pixels that are
    // being looked at leave what the destination shows already.
    const bool finding = gFindingHeld && gHeldSource && show_in(dst, dstRect);
    const int dh = srcRect.left - dstRect.left - map.bounds.left, dv = srcRect.top - dstRect.top - map.bounds.top;
    const Rect& from = map.bounds;
    for (const RegionBand& band : clip.bands)
        for (int v = band.top; v < band.bottom; ++v) {
            const int sv = v + dv;
            if (v < dstRect.top || v >= dstRect.bottom || sv < 0 || sv >= height_of(from))
                continue;
            for (const RegionRun& run : band.runs) {
                const int left = std::max({int(run.left), int(dstRect.left), -dh});
                const int right = std::min({int(run.right), int(dstRect.right), width_of(from) - dh});
                if (left >= right)
                    continue;
                const bool whole = finding && left + dh == 0 && right + dh == width_of(from);
                if (!whole)
                    ForgetShownRow(v, left, right);
                copy_shown_run(map, sv, left + dh, right + dh,
                               map_row(dst, v - dst.bounds.top) + (left - dst.bounds.left),
                               whole ? &gShown.bits[size_t(v - dstRect.top) * size_t(gShown.words)] : nullptr);
            }
        }
}

void ForgetShownRow(int v, int left, int right)
{
    const Rect& area = gShown.area;
    left = std::max(left, int(area.left));
    right = std::min(right, int(area.right));
    if (!gShownMap || v < area.top || v >= area.bottom || left >= right)
        return;
    UInt64* words = &gShown.bits[size_t(v - area.top) * size_t(gShown.words)];
    mark_chunks(words, (left - area.left) / kChunk, (right - 1 - area.left) / kChunk + 1, false);
}

void ForgetShownIn(const Rect& r)
{
    if (!gShownMap)
        return;
    const int top = std::max(r.top, gShown.area.top), bottom = std::min(r.bottom, gShown.area.bottom);
    for (int v = top; v < bottom; ++v)
        ForgetShownRow(v, r.left, r.right);
}

void ForgetShownPixels()
{
    gShownMap = nullptr;
    gShown.base = nullptr;
}

void ForgetHeldPixels(const PixMap& map)
{
    gPrivateMaps.erase(&map);
    NoteBufferWritten(map.baseAddr);
    if (&map == gCopySource)
        gCopySource = nullptr;
    if (&map == gHeldSource)
        NoteHeldSourceReached();
    if (&map != gWholeCopyMap)
        return;
    gWholeCopyMap = nullptr;
    gHeldSource = nullptr;
    gHeld = gReached = false;
    gOwnChunks = {};
    gAnyOwn = false;
    NoteBufferWritten(gOwned);
    std::free(gOwned);
    gOwned = nullptr;
    gOwnedBytes = 0;
}
