// The Windows-style drawing, colour, device and window-geometry calls of the host, on our
// QuickDraw: a device context is the pixel map of a port (a window's or an offscreen world's);
// BitBlt copies between two of them, every other drawing call draws into the current port,
// which the core selects beforehand.  Owns the drawing colour table gSysColors, the reference
// colour table gOffColors and gRgnOpen.  Called by the core's drawing layer and the renderers.
//
// On this host a dialog is a window (its record begins with the window's), so the calls that
// take a window take a dialog as well.
#pragma once

#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Windows.h"

#include <algorithm>
#include <cmath>
#include <limits>

using HDC = PixMapHandle;
using COLORREF = UInt32;  // red in bits 0-7, green 8-15, blue 16-23
using HPEN = long;
using HPALETTE = long;
using HGDIOBJ = long;

// A point of the polygon buffer and of the mouse calls; pixel positions, truncated toward zero
// when they reach QuickDraw.
struct POINT {
    double x;
    double y;
};

struct PALETTEENTRY {
    UInt8 peRed;
    UInt8 peGreen;
    UInt8 peBlue;
    UInt8 peFlags;
};

// A logical palette of at most 256 entries; palNumEntries of them are in use.
struct LOGPALETTE {
    UInt16 palVersion;  // 768
    UInt16 palNumEntries;
    PALETTEENTRY palPalEntry[256];
};

constexpr long COLOR_BTNFACE = 15;

// A pixel position of a double, truncated toward zero and held within the range of Int (a NaN
// counts as 0), so that no conversion is undefined.
template <typename Int>
Int truncated_pixel(double value)
{
    if (!(value == value))
        return 0;
    return Int(std::clamp(std::trunc(value), double(std::numeric_limits<Int>::min()),
                          double(std::numeric_limits<Int>::max())));
}

// The drawing colour table (clut 128) and the reference colour table (clut 129), each entry's
// value renumbered to its index; null until LoadColorTables finds them.
extern CTabHandle gSysColors;
extern CTabHandle gOffColors;
// Set while a region is being recorded: MyPolygon then draws nothing.
extern Boolean gRgnOpen;

// Loads gOffColors from 'clut' 129 and gSysColors from 'clut' 128 (the host's start-up), in
// place of the tables loaded before.
void LoadColorTables();
// Sets the value field of each of the table's 256 entries to its index.
void RenumberColorTable(CTabHandle table);

// Device contexts, offscreen worlds and block copies.
HDC GetDC(CGrafPtr window);  // null window: null; else the pixel map of its port
void ReleaseDC(CGrafPtr window, HDC dc);
void DeleteDC(HDC dc);
// A new offscreen world (0, 0) to (width, height) at the depth, no colour table; null when it
// cannot be made.  `dc` is not used.
GWorldPtr CreateCompatibleBitmap(HDC dc, long width, long height, long depth);
// Copies the width x height block at (sx, sy) of src to (x, y) of dst with the transfer mode,
// black foreground and white background (so that nothing is tinted); the background colour
// is restored afterwards.  Nothing when either is null.  The copy is clipped to the current
// port, which callers make the destination.
void BitBlt(HDC dst, long x, long y, long width, long height, HDC src, long sx, long sy, long mode);

// Drawing into the current port; the device context is not used.
// Codes 2, 7 and 10 select exclusive-or drawing (pen pattern-xor, text source-xor), the
// other codes 0 to 16 normal drawing (pen pattern-copy, text source-or); others change nothing.
void SetROP2(HDC dc, long code);
// Paints the oval of the rectangle inset by one pixel, clipped to the part right of x1 when
// y1 > y2, else left of x1; the clip is restored.
void Chord(HDC dc, long left, long top, long right, long bottom, long x1, long y1, long x2, long y2);
long Ellipse(HDC dc, long left, long top, long right, long bottom);  // frames the oval; 1
// Fills the closed polygon through the points with the pen.
void MyPolygon(HDC dc, const POINT* points, long count);
// The zero-terminated text (at most 255 characters) from the baseline point (x, y).
void TextOut(HDC dc, long x, long y, const char* text, long length);
// align 1 ends the text at x, 2 centres it on x, other values start it at x.
void DrawAText(long x, long y, const char* text, long align);
void DrawAString(long x, long y, ConstStr255Param text, long align);
long GetTextExtent(HDC dc, const char* text, long length);

// Devices, pens, palettes and colours.
// Index 0 the device's width, 1 its height, 2 1, 3 its depth but at least 8 (null: the main
// screen).
long GetDeviceCaps(GDHandle device, long index);
HPEN CreatePen(long style, long width, COLORREF colour);  // 0: pens are the core's colours
HPALETTE CreatePalette(const LOGPALETTE* palette);        // 0
HGDIOBJ GetStockObject(long kind);                        // 0
short PALETTEINDEX(long n);
COLORREF GetSysColor(long index);  // grey 125 for every index (the button face)
UInt8 GetRValue(COLORREF colour);
UInt8 GetGValue(COLORREF colour);
UInt8 GetBValue(COLORREF colour);
// The colour of a palette index, in a static record of each routine that the next call of
// the same routine overwrites: 0 black, 255 white, an entry of gSysColors, else grey index x 256.
RGBColor* ResolveColor(long index);
RGBColor* ResolveSysColor(long index);
// The index of the gSysColors entry nearest the colour (sum of the component differences; the
// lowest index on a tie); 0 without the table.
long GetNearestPaletteIndex(const RGBColor* colour);

// Windows, the mouse and geometry.
// A visible document window titled `class_name`, content (x, y) to (x + width, y + height) in
// screen coordinates, in front, no close box; while bridge mode is on a window without frame or
// title.  Null when it cannot be made.
WindowPtr CreateWindow(const char* class_name, const char* window_name, long style, long x, long y, long width,
                       long height, WindowPtr parent, long menu, long instance, void* parameter);
// Marks the rectangle (local coordinates; null: the whole port) for redrawing.
void InvalidateRect(WindowPtr window, const Rect* rect, long erase);
void GetCursorPos(POINT* point);                   // screen coordinates
void ScreenToClient(CGrafPtr port, POINT* point);  // to the port's local coordinates
void SetCapture(WindowPtr window);
void ReleaseCapture();
OSStatus GetDialogWindowBounds(WindowPtr window, UInt16 regionCode, Rect* bounds);
// The content rectangle moved to (0, 0): (0, 0, height, width); empty for a null window.
void GetClientRect(WindowPtr window, Rect* rect);
void GetWindowRect(WindowPtr window, Rect* rect);
OSStatus GetWindowBoundsNormalized(WindowPtr window, UInt16 regionCode, Rect* bounds);
GDHandle GetRectDevice(const Rect* rect);
GDHandle GetWindowDevice(WindowPtr window);
CGrafPtr GetWindowDialogPort(WindowPtr window);
