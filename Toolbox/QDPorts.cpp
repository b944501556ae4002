// Ports and the pen: the current port and device (gCurrentPort, gCurrentDevice), port
// records and their pixel maps, colours, pen state, patterns, coordinate conversion,
// SetOrigin and clipping, and the main screen device (gMainDevice, set up by the desktop).
#include "QDPorts.h"

#include "Memory.h"
#include "QDColors.h"
#include "QDHeldPixels.h"
#include "QDRegions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

// Keeps one current port and one current device, which the pen, colour, clip and coordinate calls
// work on, doing nothing or giving a default when no port is current. InitPortRecord and
// ReleasePortRecord begin and end a port's life and keep gGonePorts in step, so that SetPort can
// turn a stale pointer into no port. The pixel map functions allocate, resize and free the memory
// ports draw into, in two families: maps that own their pixels and maps laid over someone else's.
CGrafPtr gCurrentPort = nullptr;
GDHandle gCurrentDevice = nullptr;

namespace {

// The ports that went away (a disposed window's or world's) and have not been made again at
// the same address: a port saved before its window went and set again afterwards makes no
// port current instead of one in freed memory.
std::unordered_set<const CGrafPort*> gGonePorts;

const Pattern kBlack = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
const Pattern kWhite = {{0, 0, 0, 0, 0, 0, 0, 0}};
const Pattern kGray = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
const Pattern kLightGray = {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
const Pattern kDarkGray = {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

// Rounds up to a multiple of four bytes: 5 pixels at 8 bits take 8 bytes, and 3 pixels at 16 bits
// take 6, rounded to 8.
long row_bytes_for(short depth, int width)
{
    return ((long(width) * depth / 8) + 3) & ~3L;
}

// Writes the top row pixel by pixel, then copies it down whole. The map needs its format, base
// address and table set beforehand, because white is looked up for that map.
void fill_white(PixMap& map)
{
    UInt32 white = PixelFromColor(map, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    long rowBytes = GetPixMapRowBytes(map);
    int width = map.bounds.right - map.bounds.left, height = map.bounds.bottom - map.bounds.top;
    auto* base = reinterpret_cast<UInt8*>(map.baseAddr);
    if (height <= 0)
        return;
    for (int x = 0; x < width; ++x)
        WritePixel(base, x, map.pixelSize, white);
    for (int y = 1; y < height; ++y)
        std::memcpy(base + long(y) * rowBytes, base, size_t(rowBytes));
}

// The row length shares its short with a flag bit, so it is read back through GetPixMapRowBytes
// and not from the field. Direct pixels have three components, of 5 bits each at depth 16 and 8
// bits at depth 32.
void set_map_format(PixMap& map, short depth, long rowBytes, const Rect& bounds)
{
    map.rowBytes = short(rowBytes | kPixMapFlag);
    map.bounds = bounds;
    map.pixelSize = depth;
    map.pixelType = depth == 8 ? kIndexedPixelType : kRGBDirectPixelType;
    map.cmpCount = depth == 8 ? 1 : 3;
    map.cmpSize = depth == 8 ? 8 : (depth == 16 ? 5 : 8);
}

// Sizes are worked out as int, so bounds spanning more than a short can hold don't wrap. The row
// limit allows 4095 pixels at 32 bits (16380 bytes) but not 4096 (16384).
bool valid_format(short depth, const Rect& bounds)
{
    int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    return (depth == 8 || depth == 16 || depth == 32) && width > 0 && height > 0 &&
           row_bytes_for(depth, width) < 0x4000;
}

CGrafPtr port_or_null()
{
    return gCurrentPort;
}

}  // namespace

bool PortIsGone(const CGrafPort* port)
{
    return port && gGonePorts.contains(port);
}

void SetCurrentPortAndDevice(CGrafPtr port, GDHandle device)
{
    SetLivePortAndDevice(PortIsGone(port) ? nullptr : port, device);
}

// Skips the lookup in gGonePorts, so the caller must already know that the port is alive or null.
void SetLivePortAndDevice(CGrafPtr port, GDHandle device)
{
    gCurrentPort = port;
    gCurrentDevice = device;
}

// Returns null for a bad format or when the pixels can't be had. The table is stored and not
// copied, and is ignored unless the depth is 8; on failure it still belongs to the caller.
PixMapHandle NewPixMapWithPixels(short depth, const Rect& bounds, CTabHandle table)
{
    if (!valid_format(depth, bounds))
        return nullptr;
    long rowBytes = row_bytes_for(depth, bounds.right - bounds.left);
    void* pixels = NewPixelMemory(size_t(rowBytes) * size_t(bounds.bottom - bounds.top));
    if (!pixels)
        return nullptr;
    auto* map = new PixMap{};
    map->baseAddr = static_cast<Ptr>(pixels);
    set_map_format(*map, depth, rowBytes, bounds);
    map->pmTable = depth == 8 ? table : nullptr;
    fill_white(*map);
    NotePrivatePixels(*map);
    return new PixMap*(map);
}

// Frees the pixels, the record and the handle but not the colour table, which the owner must
// dispose of first, while the record can still be read.
void DisposePixMapWithPixels(PixMapHandle map)
{
    if (!map)
        return;
    ForgetHeldPixels(**map);
    std::free((**map).baseAddr);
    delete *map;
    delete map;
}

// Swaps in new pixels only once they are ready, so on failure the map is as it was. The handle and
// colour table stay the same, but any base address taken earlier is dead after success.
bool ResizePixMapPixels(PixMapHandle handle, const Rect& bounds)
{
    if (!handle || !valid_format((**handle).pixelSize, bounds))
        return false;
    PixMap& map = **handle;
    // Done before the old bytes are read directly below.
    MakePixelsCurrent(map);
    short depth = map.pixelSize;
    long rowBytes = row_bytes_for(depth, bounds.right - bounds.left);
    void* pixels = NewPixelMemory(size_t(rowBytes) * size_t(bounds.bottom - bounds.top));
    if (!pixels)
        return false;
    // Starting from a copy carries over the colour table and the other fields; only the address
    // and format are then replaced.
    PixMap fresh = map;
    fresh.baseAddr = static_cast<Ptr>(pixels);
    set_map_format(fresh, depth, rowBytes, bounds);
    fill_white(fresh);
    Rect overlap;
    // Pixels keep their coordinates, and those outside the old bounds stay white.
    if (SectRect(&map.bounds, &bounds, &overlap)) {
        long bytes = long(overlap.right - overlap.left) * depth / 8;
        long oldRowBytes = GetPixMapRowBytes(map);
        for (int v = overlap.top; v < overlap.bottom; ++v) {
            // Each side counts from its own top left. At 16 bits, with left going from 0 to 10, a
            // row is read from byte 20 and written at byte 0.
            const UInt8* from = reinterpret_cast<const UInt8*>(map.baseAddr) + long(v - map.bounds.top) * oldRowBytes +
                                long(overlap.left - map.bounds.left) * depth / 8;
            UInt8* to = reinterpret_cast<UInt8*>(fresh.baseAddr) + long(v - bounds.top) * rowBytes +
                        long(overlap.left - bounds.left) * depth / 8;
            std::memcpy(to, from, size_t(bytes));
        }
    }
    std::free(map.baseAddr);
    map = fresh;
    NoteRegionChange();
    return true;
}

// The pixels stay the caller's and must outlive the map. Nothing is checked here, so rowBytes has
// to fit the short beside the flag.
PixMapHandle NewPixMapOver(Ptr pixels, long rowBytes, short depth, const Rect& bounds)
{
    auto* map = new PixMap{};
    map->baseAddr = pixels;
    set_map_format(*map, depth, rowBytes, bounds);
    return new PixMap*(map);
}

// Pairs with NewPixMapOver; the pixels are left alone, where DisposePixMapWithPixels would free
// them.
void DisposePixMapOver(PixMapHandle map)
{
    if (!map)
        return;
    delete *map;
    delete map;
}

// The port takes over the map handle and gets regions of its own, so calling this on a port
// already in use would lose the old ones.
void InitPortRecord(CGrafPort& port, PixMapHandle map, const Rect& portRect, UInt8 kind)
{
    // The allocator may hand out the address of a port that went away; left in the set, the new
    // port could never be made current by SetPort.
    gGonePorts.erase(&port);
    port.portPixMap = map;
    port.portRect = portRect;
    port.visRgn = NewRgn();
    RectRgn(port.visRgn, &portRect);
    port.clipRgn = NewRgn();
    RectRgn(port.clipRgn, &kWideOpenRect);
    port.bkPat = kWhite;
    port.pnPat = kBlack;
    port.fillPat = kBlack;
    port.rgbFgColor = RGBColor{0, 0, 0};
    port.rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    port.pnLoc = Point{0, 0};
    port.pnSize = Point{1, 1};
    port.pnMode = patCopy;
    port.txFont = 0;
    port.txFace = 0;
    port.txMode = srcOr;
    port.txSize = 0;
    port.portKind = kind;
    port.globalOrigin = Point{0, 0};
    port.polyRecording = nullptr;
    port.clipCache = nullptr;
    port.clipCacheStamp = 0;
}

// Leaves the pixel map and the port's own memory to the caller. The polygon being recorded is only
// let go, as it belongs to whoever opened it.
void ReleasePortRecord(CGrafPort& port)
{
    DisposeRgn(port.visRgn);
    DisposeRgn(port.clipRgn);
    DisposeRegionHandle(port.clipCache);
    port.visRgn = port.clipRgn = port.clipCache = nullptr;
    port.polyRecording = nullptr;
    ForgetPort(&port);
}

// Zero is the stamp a new port starts with, when it has no cached clip yet.
void InvalidatePortClip(CGrafPort& port)
{
    port.clipCacheStamp = 0;
}

// Changes the port alone; the current device stays, unlike with SetGWorld.
void SetPort(GrafPtr port)
{
    gCurrentPort = PortIsGone(port) ? nullptr : port;
}

void GetPort(GrafPtr* port)
{
    if (port)
        *port = gCurrentPort;
}

// A null port gives an empty rectangle, whereas the colour getters below leave the caller's value
// untouched.
Rect* GetPortBounds(CGrafPtr port, Rect* rect)
{
    if (rect)
        *rect = port ? port->portRect : Rect{0, 0, 0, 0};
    return rect;
}

PixMapHandle GetPortPixMap(CGrafPtr port)
{
    return port ? port->portPixMap : nullptr;
}

// Points at the port's live map and not at a copy, so it must not be kept across a change of depth
// or disposal.
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port)
{
    if (!port || !port->portPixMap)
        return nullptr;
    return *port->portPixMap;
}

RGBColor* GetPortForeColor(CGrafPtr port, RGBColor* color)
{
    if (port && color)
        *color = port->rgbFgColor;
    return color;
}

RGBColor* GetPortBackColor(CGrafPtr port, RGBColor* color)
{
    if (port && color)
        *color = port->rgbBkColor;
    return color;
}

RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle region)
{
    if (port)
        CopyRgn(port->visRgn, region);
    return region;
}

RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle region)
{
    if (port)
        CopyRgn(port->clipRgn, region);
    return region;
}

// Renumbers the coordinates without moving a pixel: after SetOrigin(10, 20) the top left pixel is
// called h 10, v 20. The port rectangle, map bounds and visible region must shift together to go
// on naming the same pixels. The clip region is not shifted, so it covers other pixels afterwards.
void SetOrigin(short h, short v)
{
    CGrafPtr port = port_or_null();
    if (!port)
        return;
    short dh = short(h - port->portRect.left), dv = short(v - port->portRect.top);
    OffsetRect(&port->portRect, dh, dv);
    if (port->portPixMap)
        OffsetRect(&(**port->portPixMap).bounds, dh, dv);
    OffsetRgn(port->visRgn, dh, dv);
}

// With the global origin at h 100 and the port's left at 10, global 130 becomes 130 - 100 + 10 =
// 40; LocalToGlobal turns 40 back into 130.
void GlobalToLocal(Point* pt)
{
    CGrafPtr port = port_or_null();
    if (!port || !pt)
        return;
    pt->h = short(pt->h - port->globalOrigin.h + port->portRect.left);
    pt->v = short(pt->v - port->globalOrigin.v + port->portRect.top);
}

void LocalToGlobal(Point* pt)
{
    CGrafPtr port = port_or_null();
    if (!port || !pt)
        return;
    pt->h = short(pt->h - port->portRect.left + port->globalOrigin.h);
    pt->v = short(pt->v - port->portRect.top + port->globalOrigin.v);
}

void RGBForeColor(const RGBColor* color)
{
    if (gCurrentPort && color)
        gCurrentPort->rgbFgColor = *color;
}

void RGBBackColor(const RGBColor* color)
{
    if (gCurrentPort && color)
        gCurrentPort->rgbBkColor = *color;
}

void GetForeColor(RGBColor* color)
{
    if (gCurrentPort && color)
        *color = gCurrentPort->rgbFgColor;
}

void GetBackColor(RGBColor* color)
{
    if (gCurrentPort && color)
        *color = gCurrentPort->rgbBkColor;
}

// An 8-bit port answers with its own table; deeper ports, or no port, use the standard one. The
// index and colour calls below thus depend on the current port.
static const ColorTable& current_table()
{
    if (gCurrentPort && gCurrentPort->portPixMap && (**gCurrentPort->portPixMap).pixelSize == 8)
        return TableOf(**gCurrentPort->portPixMap);
    return StandardColorTable();
}

long Color2Index(const RGBColor* color)
{
    return color ? NearestColorIndex(current_table(), *color) : 0;
}

void Index2Color(long index, RGBColor* color)
{
    if (!color)
        return;
    // ctSize is the last index and not the count, hence the test with <=. An index out of range
    // gives black.
    const ColorTable& table = current_table();
    *color = index >= 0 && index <= table.ctSize ? table.ctTable[index].rgb : RGBColor{0, 0, 0};
}

void PenSize(short width, short height)
{
    // A Point holds the vertical part first, so height comes before width.
    if (gCurrentPort)
        gCurrentPort->pnSize = Point{height, width};
}

void PenMode(short mode)
{
    if (gCurrentPort)
        gCurrentPort->pnMode = mode;
}

void PenPat(const Pattern* pattern)
{
    if (gCurrentPort && pattern)
        gCurrentPort->pnPat = *pattern;
}

void BackPat(const Pattern* pattern)
{
    if (gCurrentPort && pattern)
        gCurrentPort->bkPat = *pattern;
}

// Resets size, mode and pattern; the pen's place and the port's colours stay.
void PenNormal()
{
    if (!gCurrentPort)
        return;
    gCurrentPort->pnSize = Point{1, 1};
    gCurrentPort->pnMode = patCopy;
    gCurrentPort->pnPat = kBlack;
}

void GetPen(Point* pt)
{
    if (gCurrentPort && pt)
        *pt = gCurrentPort->pnLoc;
}

// Without a current port the record is left unwritten, so a caller that restores it later should
// have filled it beforehand.
void GetPenState(PenState* state)
{
    if (!gCurrentPort || !state)
        return;
    state->pnLoc = gCurrentPort->pnLoc;
    state->pnSize = gCurrentPort->pnSize;
    state->pnMode = gCurrentPort->pnMode;
    state->pnPat = gCurrentPort->pnPat;
}

void SetPenState(const PenState* state)
{
    if (!gCurrentPort || !state)
        return;
    gCurrentPort->pnLoc = state->pnLoc;
    gCurrentPort->pnSize = state->pnSize;
    gCurrentPort->pnMode = state->pnMode;
    gCurrentPort->pnPat = state->pnPat;
}

void GetQDGlobalsBlack(Pattern* pattern)
{
    if (pattern)
        *pattern = kBlack;
}

void GetQDGlobalsWhite(Pattern* pattern)
{
    if (pattern)
        *pattern = kWhite;
}

void GetQDGlobalsGray(Pattern* pattern)
{
    if (pattern)
        *pattern = kGray;
}

void GetQDGlobalsLightGray(Pattern* pattern)
{
    if (pattern)
        *pattern = kLightGray;
}

void GetQDGlobalsDarkGray(Pattern* pattern)
{
    if (pattern)
        *pattern = kDarkGray;
}

// Rewrites the port's own region in place, so the clipRgn handle remains the same.
void ClipRect(const Rect* r)
{
    if (gCurrentPort && r)
        RectRgn(gCurrentPort->clipRgn, r);
}

// Copies the shape, so the caller keeps its region and may change or dispose of it afterwards.
void SetClip(RgnHandle rgn)
{
    if (gCurrentPort && rgn)
        CopyRgn(rgn, gCurrentPort->clipRgn);
}

void GetClip(RgnHandle rgn)
{
    if (gCurrentPort && rgn)
        CopyRgn(gCurrentPort->clipRgn, rgn);
}

// Must run before the port's memory is freed. Only the address is remembered, never read through,
// and the current device is not changed.
void ForgetPort(CGrafPtr port)
{
    gGonePorts.insert(port);
    if (gCurrentPort == port)
        gCurrentPort = nullptr;
}

GDHandle GetGDevice()
{
    return gCurrentDevice;
}

void SetGDevice(GDHandle device)
{
    gCurrentDevice = device;
}
