// The last plain 16-bit copy over a whole window's map (gWholeCopyMap) and its held pixels:
// taken by CopyBits, shown by the composite, widened into the map when its pixels are reached
// another way.
#include "QDHeldPixels.h"

#include "PrintRecording.h"
#include "QDCopyBits.h"
#include "QDPorts.h"
#include "QDRaster.h"
#include "QDRegions.h"
#include "Windows.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

const PixMap* gWholeCopyMap = nullptr;
const PixMap* gHeldSource = nullptr;

namespace {

bool gHeld = false;     // the copy's pixels are held, not yet in the map
bool gReached = false;  // the map's pixels were reached since the copy
// Where the held pixels are: the first of the copied rectangle and the distance between rows,
// in the source's own pixels (gHeldSource) or in the buffer of our own.
const UInt8* gHeldBase = nullptr;
long gHeldRowBytes = 0;
Rect gHeldFrom{};        // the source's rectangle that the held pixels came from
void* gOwned = nullptr;  // malloc'd, as a map's pixels are, so that the two can be traded
size_t gOwnedBytes = 0;
PixMap gHeldMap{};  // a 16-bit map over the held pixels, or the map as shown
std::unordered_set<const PixMap*> gPrivateMaps;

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
    std::free(gOwned);
    gOwned = std::malloc(bytes);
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

// The held pixels, wherever they are, widened into the map, which has its own from then on.
void widen_into_map()
{
    gHeld = false;
    gHeldSource = nullptr;
    const PixMap& map = *gWholeCopyMap;
    point_held_map_at(map);
    Region all;
    RegionSetRect(all, map.bounds);
    CopyPixelArea(gHeldMap, map, map.bounds, map.bounds, srcCopy, all);
}

// The held pixels, the rows of `from` in the source, copied into our buffer.
bool hold_copy(const PixMap& src, const Rect& from)
{
    const long rowBytes = GetPixMapRowBytes(src);
    const size_t bytes = size_t(rowBytes) * size_t(height_of(from));
    if (!own_at_least(bytes))
        return false;
    const auto* firstRow = reinterpret_cast<const UInt8*>(src.baseAddr) + long(from.top - src.bounds.top) * rowBytes;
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

}  // namespace

void NoteWholeCopyReached()
{
    gReached = true;
    if (gHeld)
        widen_into_map();
}

void NoteHeldSourceReached()
{
    const PixMap& src = *gHeldSource;
    gHeldSource = nullptr;
    if (!hold_copy(src, gHeldFrom))
        widen_into_map();
}

void NoteSourcePaintedOver(CGrafPtr port, const Rect& area, short mode)
{
    PixMap& src = **port->portPixMap;
    const Region& clip = EffectiveClip(port);
    const bool every_pixel =
        is_opaque(mode) && covers(area, src.bounds) && is_one_rect(clip) && covers(clip.rgnBBox, src.bounds);
    const size_t bytes = pixel_bytes(src);
    if (!every_pixel || IsRecordedPort(port) || !own_at_least(bytes)) {
        NoteHeldSourceReached();
        return;
    }
    void* spare = gOwned;
    gOwned = src.baseAddr;
    gOwnedBytes = bytes;
    src.baseAddr = static_cast<Ptr>(spare);
    gHeldSource = nullptr;
}

void NotePrivatePixels(const PixMap& map)
{
    gPrivateMaps.insert(&map);
}

void NotePixelsHandedOut(const PixMap& map)
{
    gPrivateMaps.erase(&map);
}

bool CopyOverWholeWindow(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                         const Region& clip)
{
    Rect from;
    if (!is_whole_window_copy(src, dst, srcRect, dstRect, mode, clip, &from))
        return false;
    const bool lastReached = &dst == gWholeCopyMap && gReached;
    if (gWholeCopyMap && gWholeCopyMap != &dst)
        MakePixelsCurrent(*gWholeCopyMap);
    gHeld = false;
    gHeldSource = nullptr;
    gWholeCopyMap = nullptr;  // the copy below does not count as reaching the map
    if (lastReached || !hold(static_cast<const PixMap&>(src), from))
        CopyPixelArea(src, dst, srcRect, dstRect, mode, clip);
    gWholeCopyMap = &dst;
    gReached = false;
    return true;
}

const PixMap& ShownPixels(const PixMap& map)
{
    if (&map != gWholeCopyMap)
        return map;
    // A record of its own even when the map has its pixels, so that showing them does not
    // count as reaching them.
    if (gHeld)
        point_held_map_at(map);
    else
        gHeldMap = map;
    return gHeldMap;
}

void ForgetHeldPixels(const PixMap& map)
{
    gPrivateMaps.erase(&map);
    if (&map == gHeldSource)
        NoteHeldSourceReached();
    if (&map != gWholeCopyMap)
        return;
    gWholeCopyMap = nullptr;
    gHeldSource = nullptr;
    gHeld = gReached = false;
    std::free(gOwned);
    gOwned = nullptr;
    gOwnedBytes = 0;
}
