// Offscreen graphics worlds: ports that draw into pixel maps of their own at 8 bits (with a
// copy of a 256-entry colour table), 16 bits (RGB 5-5-5) or 32 bits.  A world has no device
// of its own: GetGWorld answers a null device while a world is the current port.
#pragma once

#include "QuickDraw.h"

using GWorldPtr = CGrafPtr;
using GWorldFlags = unsigned long;
using QDErr = short;

enum : unsigned long {
    noNewDevice = 1UL << 1,
    mapPix = 1UL << 16,
    newDepth = 1UL << 17,
    reallocPix = 1UL << 20,
    clipPix = 1UL << 28,
    stretchPix = 1UL << 29,
    gwFlagErr = 1UL << 31,
};

// Depth 0 means the main screen's depth (32).  The pixels start white.  Depths other than
// 8, 16 and 32 give paramErr; a failed allocation memFullErr.
QDErr NewGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                GDHandle aGDevice, GWorldFlags flags);
void DisposeGWorld(GWorldPtr offscreenWorld);

// Changes a world's depth, bounds or colour table.  A new colour table is copied in and the
// stored indexes are kept; new bounds or depth give new pixels holding the old picture
// (top-left aligned, converted to the new depth).  Returns the changes made (reallocPix,
// newDepth, mapPix) or, on failure, gwFlagErr.
GWorldFlags UpdateGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect, CTabHandle cTable,
                         GDHandle aGDevice, GWorldFlags flags);

void GetGWorld(CGrafPtr* port, GDHandle* gdh);
void SetGWorld(CGrafPtr port, GDHandle gdh);
GDHandle GetGWorldDevice(GWorldPtr offscreenGWorld);
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld);

// Pixels never move or get purged here: locking always succeeds.
Boolean LockPixels(PixMapHandle pm);
void UnlockPixels(PixMapHandle pm);
Ptr GetPixBaseAddr(PixMapHandle pm);
long GetPixRowBytes(PixMapHandle pm);
