// Offscreen graphics worlds: creation, change of depth, size or colour table, disposal, the
// current world (through the current port and device of QDPorts), and pixel access.
// No globals of its own.
#include "QDOffscreen.h"

#include "Desktop.h"
#include "QDColors.h"
#include "QDCopyBits.h"
#include "QDHeldPixels.h"
#include "QDPorts.h"
#include "QDRegions.h"

#include <algorithm>

namespace {

// Builds an offscreen world as a port that owns its pixel map and, at 8 bits, a colour table, and
// takes them apart again in DisposeGWorld. UpdateGWorld alters the parts behind the same port
// pointer, though the pixel map handle may be replaced. GetGWorld and SetGWorld save and restore
// port and device as a pair, the device being null for a world. LockPixels and GetPixBaseAddr call
// MakePixelsCurrent before the caller reaches the bytes.
short effective_depth(short depth)
{
    return depth == 0 ? 32 : depth;
}

// The caller owns the result. Without a source it keeps the colours NewColorTable gave it; with
// one, the whole record is copied but the fresh seed is put back, so two separate tables don't
// share an identity.
CTabHandle copy_table(CTabHandle source)
{
    CTabHandle copy = NewColorTable(255);
    if (copy && source && *source) {
        SInt32 seed = (**copy).ctSeed;
        **copy = **source;
        (**copy).ctSeed = seed;
    }
    return copy;
}

void reset_port_area(CGrafPort& port, const Rect& bounds)
{
    port.portRect = bounds;
    RectRgn(port.visRgn, &bounds);
}

// New pixels of another depth or size, holding the old picture converted.
bool replace_pixels(CGrafPort& port, short depth, const Rect& bounds)
{
    // At an unchanged depth the map record is refilled in place and its handle stays valid; only a
    // change of depth makes a new handle.
    PixMap& old = **port.portPixMap;
    if (depth == old.pixelSize)
        return ResizePixMapPixels(port.portPixMap, bounds);
    CTabHandle table = depth == 8 ? NewColorTable(255) : nullptr;
    PixMapHandle fresh = NewPixMapWithPixels(depth, bounds, table);
    if (!fresh) {
        DisposeCTable(table);
        return false;
    }
    // The part both pictures can hold, measured from the old top left: 100 by 80 going to 60 by
    // 120 keeps 60 by 80.
    Rect common{old.bounds.top, old.bounds.left,
                short(old.bounds.top + std::min(old.bounds.bottom - old.bounds.top, bounds.bottom - bounds.top)),
                short(old.bounds.left + std::min(old.bounds.right - old.bounds.left, bounds.right - bounds.left))};
    Rect target = common;
    OffsetRect(&target, short(bounds.left - old.bounds.left), short(bounds.top - old.bounds.top));
    Region everywhere;
    RegionSetRect(everywhere, target);
    CopyPixelArea(old, **fresh, common, target, srcCopy, everywhere);
    // The old table is needed until the copy is done, and its pointer lives in the map record that
    // the next call deletes.
    DisposeCTable(old.pmTable);
    DisposePixMapWithPixels(port.portPixMap);
    port.portPixMap = fresh;
    return true;
}

}  // namespace

// The output is nulled before the depth and bounds are checked, so a failure there or later leaves
// no world. The device and flags are ignored.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect, CTabHandle cTable, GDHandle,
                GWorldFlags)
{
    if (!offscreenGWorld || !boundsRect)
        return paramErr;
    *offscreenGWorld = nullptr;
    short depth = effective_depth(pixelDepth);
    if ((depth != 8 && depth != 16 && depth != 32) || EmptyRect(boundsRect))
        return paramErr;
    CTabHandle table = depth == 8 ? copy_table(cTable) : nullptr;
    if (depth == 8 && !table)
        return memFullErr;
    // This also refuses rows of 0x4000 bytes or more, so a 32-bit world 4096 pixels wide ends in
    // memFullErr although its depth and bounds passed the test above.
    PixMapHandle map = NewPixMapWithPixels(depth, *boundsRect, table);
    if (!map) {
        DisposeCTable(table);
        return memFullErr;
    }
    auto* port = new CGrafPort{};
    InitPortRecord(*port, map, *boundsRect, kPortKindOffscreen);
    *offscreenGWorld = port;
    return noErr;
}

void DisposeGWorld(GWorldPtr offscreenWorld)
{
    if (!offscreenWorld)
        return;
    // The table goes first because its pointer is inside the map record; the port goes last
    // because ReleasePortRecord still needs its regions.
    DisposeCTable((**offscreenWorld->portPixMap).pmTable);
    DisposePixMapWithPixels(offscreenWorld->portPixMap);
    ReleasePortRecord(*offscreenWorld);
    delete offscreenWorld;
}

GWorldFlags UpdateGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                         GDHandle aGDevice, GWorldFlags flags)
{
    if (!offscreenGWorld || !boundsRect)
        return gwFlagErr;
    if (!*offscreenGWorld) {
        bool made = NewGWorld(offscreenGWorld, pixelDepth, boundsRect, cTable, aGDevice, flags) == noErr;
        return made ? GWorldFlags(0) : GWorldFlags(gwFlagErr);
    }
    CGrafPort& port = **offscreenGWorld;
    PixMap& map = **port.portPixMap;
    // Depth 0 keeps the world's present depth here, while NewGWorld takes it as 32.
    short depth = pixelDepth == 0 ? map.pixelSize : pixelDepth;
    if (depth != 8 && depth != 16 && depth != 32)
        return gwFlagErr;
    GWorldFlags changes = 0;
    if (depth != map.pixelSize || !EqualRect(&map.bounds, boundsRect)) {
        bool deeper = depth != map.pixelSize;
        if (!replace_pixels(port, depth, *boundsRect))
            return gwFlagErr;
        reset_port_area(port, *boundsRect);
        changes |= reallocPix | (deeper ? GWorldFlags(newDepth) : GWorldFlags(0));
    }
    // Fetched again through the port, since a change of depth has deleted the record that map
    // refers to.
    PixMap& current = **port.portPixMap;
    if (current.pixelSize == 8 && cTable && *cTable && !SameColors(**cTable, **current.pmTable)) {
        SInt32 seed = (**current.pmTable).ctSeed;
        **current.pmTable = **cTable;
        (**current.pmTable).ctSeed = seed;
        CTabChanged(current.pmTable);
        changes |= mapPix;
    }
    InvalidatePortClip(port);
    return changes;
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh)
{
    if (port)
        *port = CurrentPort();
    if (gdh)
        *gdh = CurrentDevice();
}

// For a world the given device is ignored and null is stored. For another port, or none, a null
// device becomes the main one, so a pair saved by GetGWorld can be handed straight back.
void SetGWorld(CGrafPtr port, GDHandle gdh)
{
    if (PortIsGone(port))
        port = nullptr;
    // A port just found alive is made current without looking it up again.
    if (port && port->portKind == kPortKindOffscreen)
        SetLivePortAndDevice(port, nullptr);
    else
        SetLivePortAndDevice(port, gdh ? gdh : GetMainDevice());
}

GDHandle GetGWorldDevice(GWorldPtr)
{
    return nullptr;
}

// The handle goes stale when UpdateGWorld changes the depth, so fetch it again afterwards.
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld)
{
    return offscreenGWorld ? offscreenGWorld->portPixMap : nullptr;
}

Boolean LockPixels(PixMapHandle pm)
{
    if (pm && *pm) {
        MakePixelsCurrent(**pm);
        DesktopNoteDrawnInMap(**pm);
    }
    return pm && *pm && (**pm).baseAddr;
}

void UnlockPixels(PixMapHandle) {}

Ptr GetPixBaseAddr(PixMapHandle pm)
{
    if (!pm || !*pm)
        return nullptr;
    MakePixelsCurrent(**pm);
    NotePixelsHandedOut(**pm);
    return (**pm).baseAddr;
}

long GetPixRowBytes(PixMapHandle pm)
{
    return pm && *pm ? GetPixMapRowBytes(**pm) : 0;
}
