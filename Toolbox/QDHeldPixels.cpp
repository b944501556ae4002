// The last plain 16-bit copy over a whole window's map (gWholeCopyMap) and its held pixels:
// taken by CopyBits, shown by the composite, widened into the map when its pixels are reached
// another way.
#include "QDHeldPixels.h"

#include "PrintRecording.h"
#include "QDCopyBits.h"
#include "QDPorts.h"
#include "QDRegions.h"
#include "Windows.h"

#include <cstring>
#include <vector>

const PixMap* gWholeCopyMap = nullptr;

namespace {

bool gHeld = false;               // the copy's pixels are held, not yet in the map
bool gReached = false;            // the map's pixels were reached since the copy
std::vector<UInt16> gHeldPixels;  // the map's bounds, row after row without padding
PixMap gHeldMap{};                // a 16-bit map over gHeldPixels, or the map as shown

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

bool is_single_rect(const Region& clip, const Rect& rect)
{
    return clip.bands.size() == 1 && clip.bands[0].runs.size() == 1 && EqualRect(&clip.rgnBBox, &rect);
}

int width_of(const Rect& r)
{
    return r.right - r.left;
}

int height_of(const Rect& r)
{
    return r.bottom - r.top;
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

void hold(const PixMap& src, const Rect& from)
{
    const int width = width_of(from), height = height_of(from);
    gHeldPixels.resize(size_t(width) * size_t(height));
    const long rowBytes = GetPixMapRowBytes(src);
    const auto* first = reinterpret_cast<const UInt8*>(src.baseAddr) + long(from.top - src.bounds.top) * rowBytes +
                        long(from.left - src.bounds.left) * 2;
    for (int v = 0; v < height; ++v)
        std::memcpy(gHeldPixels.data() + size_t(v) * size_t(width), first + long(v) * rowBytes, size_t(width) * 2);
    gHeld = true;
}

void point_held_map_at(const PixMap& map)
{
    gHeldMap = map;
    gHeldMap.baseAddr = reinterpret_cast<Ptr>(gHeldPixels.data());
    gHeldMap.rowBytes = short((width_of(map.bounds) * 2) | kPixMapFlag);
    gHeldMap.pixelSize = 16;
    gHeldMap.cmpSize = 5;
    gHeldMap.pmTable = nullptr;
}

}  // namespace

void NoteWholeCopyReached()
{
    gReached = true;
    if (!gHeld)
        return;
    gHeld = false;
    const PixMap& map = *gWholeCopyMap;
    point_held_map_at(map);
    Region all;
    RegionSetRect(all, map.bounds);
    CopyPixelArea(gHeldMap, map, map.bounds, map.bounds, srcCopy, all);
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
    if (lastReached)
        CopyPixelArea(src, dst, srcRect, dstRect, mode, clip);
    else
        hold(static_cast<const PixMap&>(src), from);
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
    if (&map != gWholeCopyMap)
        return;
    gWholeCopyMap = nullptr;
    gHeld = gReached = false;
    gHeldPixels = {};
}
