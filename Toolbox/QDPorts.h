// Port records and pixel maps as the other Toolbox modules make them: initialising and
// releasing a port, allocating a pixel map with its pixels, the current port and device.
#pragma once

#include "QuickDraw.h"

// Owned by QDPorts.cpp; read inline, as every drawing call asks for them.
extern CGrafPtr gCurrentPort;
extern GDHandle gCurrentDevice;

inline CGrafPtr CurrentPort()
{
    return gCurrentPort;
}

inline GDHandle CurrentDevice()
{
    return gCurrentDevice;
}
void SetCurrentPortAndDevice(CGrafPtr port, GDHandle device);
// The same for a port known not to be disposed of (or null).
void SetLivePortAndDevice(CGrafPtr port, GDHandle device);

// A pixel map whose pixels this module allocates (rows 4-byte aligned, filled with white).
// Depth 8, 16 or 32; a null table for 8 bits means the standard colours.  Null on failure.
PixMapHandle NewPixMapWithPixels(short depth, const Rect& bounds, CTabHandle table);
void DisposePixMapWithPixels(PixMapHandle map);
// Gives the map new pixels covering new bounds at the same depth, keeping the old pixels
// where old and new bounds overlap; false (map unchanged) when memory is short.
bool ResizePixMapPixels(PixMapHandle map, const Rect& bounds);
// A pixel map over memory owned by someone else (the desktop framebuffer).
PixMapHandle NewPixMapOver(Ptr pixels, long rowBytes, short depth, const Rect& bounds);
void DisposePixMapOver(PixMapHandle map);

inline long GetPixMapRowBytes(const PixMap& map)
{
    return map.rowBytes & 0x3FFF;
}

// Gives a port its default pen, colours, text settings and regions.
void InitPortRecord(CGrafPort& port, PixMapHandle map, const Rect& portRect, UInt8 kind);
void ReleasePortRecord(CGrafPort& port);
void InvalidatePortClip(CGrafPort& port);

// The port is going away: it stops being current, and setting it again (from a copy saved
// before it went) makes no port current, until a port is made again at its address.
void ForgetPort(CGrafPtr port);
bool PortIsGone(const CGrafPort* port);

constexpr Rect kWideOpenRect = {-32767, -32767, 32767, 32767};
