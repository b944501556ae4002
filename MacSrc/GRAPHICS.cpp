// Windows-style drawing, colour, device and window-geometry calls on our QuickDraw.  Owns
// gSysColors, gOffColors and gRgnOpen.
#include "MacSrc/GRAPHICS.h"

#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/VTGAME.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Events.h"
#include "Toolbox/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Carries out Windows-style calls with QuickDraw. A context here is just a port's pixel map:
// BitBlt reads and writes through it, while the drawing calls ignore it and use the current port
// with its pen, clip and modes, so the caller must make the right port current first. Colours
// given by index are looked up in gSysColors, which LoadColorTables must have filled; until then
// the lookups fall back to greys or to index 0.
CTabHandle gSysColors = nullptr;
CTabHandle gOffColors = nullptr;
// While this is set MyPolygon refuses to draw, because QuickDraw would collect the same line calls
// for the open region.
Boolean gRgnOpen = kFalse;

namespace {

constexpr short kDrawingColorsID = 128;
constexpr short kReferenceColorsID = 129;
constexpr long kMaxTextLength = 255;

// Indices 0 and 255 are black and white whatever the table holds. Others come from the table by
// position, or become a grey when there is no entry: without a table, index 128 gives 0x8000 in
// each part.
RGBColor color_of_index(long index)
{
    if (index == 0)
        return RGBColor{0, 0, 0};
    if (index == 255)
        return RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    // ctSize is the last index, not the number of entries, hence the "<=".
    if (gSysColors && *gSysColors && index > 0 && index <= (**gSysColors).ctSize)
        return (**gSysColors).ctTable[index].rgb;
    auto grey = static_cast<unsigned short>(index * 256);
    return RGBColor{grey, grey, grey};
}

// The sum of the three differences runs from 0 for equal colours to 196605 between black and
// white, which fits a 32-bit long where a sum of squares might not.
long color_distance(const RGBColor& a, const RGBColor& b)
{
    return std::labs(long(a.red) - long(b.red)) + std::labs(long(a.green) - long(b.green)) +
           std::labs(long(a.blue) - long(b.blue));
}

// Runs `draw` with the window's port current, then restores the port.
template <typename Draw>
void in_port(CGrafPtr port, Draw draw)
{
    GrafPtr saved;
    GetPort(&saved);
    SetPort(port);
    draw();
    SetPort(saved);
}

}  // namespace

void LoadColorTables()
{
    // The old tables go first, so a second call replaces the pair instead of adding another. A
    // handle copied from either global is stale after this.
    DisposeCTable(gOffColors);
    DisposeCTable(gSysColors);
    gOffColors = GetCTable(kReferenceColorsID);
    RenumberColorTable(gOffColors);
    gSysColors = GetCTable(kDrawingColorsID);
    RenumberColorTable(gSysColors);
}

// Makes each entry's value equal its position, so that a table index and a pixel value are the
// same number. The table must have 256 entries, as ctSize is not consulted; a table that failed to
// load is skipped.
void RenumberColorTable(CTabHandle table)
{
    if (!table || !*table)
        return;
    for (short i = 0; i < 256; ++i)
        (**table).ctTable[i].value = i;
}

// ---- Device contexts, offscreen worlds and block copies

HDC GetDC(CGrafPtr window)
{
    // A window's context is its port's pixel map; an offscreen world's port holds the world's.
    return window ? GetPortPixMap(window) : nullptr;
}

// Nothing to give back: GetDC hands out the port's own pixel map and allocates nothing.
void ReleaseDC(CGrafPtr, HDC) {}

void DeleteDC(HDC) {}

// The depth comes from the argument, not from the context. Nothing here keeps the new world, so it
// belongs to the caller; null means it could not be made.
GWorldPtr CreateCompatibleBitmap(HDC, long width, long height, long depth)
{
    Rect bounds{0, 0, short(height), short(width)};
    GWorldPtr world = nullptr;
    if (MyNewGWorld(&world, short(depth), &bounds, nullptr, nullptr, 0, 3, __FILE__, __LINE__) != noErr)
        return nullptr;
    return world;
}

void BitBlt(HDC dst, long x, long y, long width, long height, HDC src, long sx, long sy, long mode)
{
    if (!dst || !src || !*dst || !*src)
        return;
    RGBColor savedBack;
    GetBackColor(&savedBack);
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    // CopyBits tints what it copies with the port's foreground and background colours; black on
    // white lets the pixels through unchanged. Only the background is put back, so the foreground
    // is black after the call.
    RGBForeColor(&black);
    RGBBackColor(&white);
    // Rect lists top, left, bottom, right, so y comes before x: a target at x 10, y 20, 100 wide
    // and 50 high is {20, 10, 70, 110}. Both rectangles have the same size, so nothing is scaled.
    Rect from{short(sy), short(sx), short(sy + height), short(sx + width)};
    Rect to{short(y), short(x), short(y + height), short(x + width)};
    CopyBits(*src, *dst, &from, &to, short(mode), nullptr);
    RGBBackColor(&savedBack);
}

// ---- Drawing into the current port

void SetROP2(HDC, long code)
{
    // A code outside 0 to 16 leaves the modes as they were.
    if (code < 0 || code > 16)
        return;
    // These three codes select exclusive-or, where drawing the same shape twice restores what was
    // beneath. Any other accepted code selects plain drawing. Pen and text change together and
    // stay so in the current port.
    bool exclusive_or = code == 2 || code == 7 || code == 10;
    PenMode(exclusive_or ? patXor : patCopy);
    TextMode(exclusive_or ? srcXor : srcOr);
}

void Chord(HDC, long left, long top, long right, long bottom, long x1, long y1, long, long y2)
{
    RgnHandle saved = NewRgn();
    RgnHandle part = NewRgn();
    GetClip(saved);
    // The cut is a vertical line at x1, and the order of y1 and y2 picks the side. For an oval
    // from 0 to 100 with x1 = 50, y1 = 100 and y2 = 0, the right half is painted; with y1 and y2
    // exchanged, the left half.
    if (y1 > y2)
        SetRectRgn(part, short(x1), short(top), short(right), short(bottom));
    else
        SetRectRgn(part, short(left), short(top), short(x1), short(bottom));
    // Intersecting with the saved clip keeps the painting inside whatever area the caller had
    // already set.
    SectRgn(part, saved, part);
    SetClip(part);
    Rect oval{short(top), short(left), short(bottom), short(right)};
    // One pixel is taken off each side so that an outline framed on the same rectangle, as Ellipse
    // draws it, is not painted over.
    InsetRect(&oval, 1, 1);
    PaintOval(&oval);
    SetClip(saved);
    DisposeRgn(part);
    DisposeRgn(saved);
}

// Draws the outline only, with the current pen; the inside is left untouched, unlike the Windows
// call of this name.
long Ellipse(HDC, long left, long top, long right, long bottom)
{
    Rect oval{short(top), short(left), short(bottom), short(right)};
    FrameOval(&oval);
    return 1;
}

void MyPolygon(HDC, const POINT* points, long count)
{
    if (gRgnOpen) {
        DebugCStr("Poly cannot be opened, Rgn already open");
        return;
    }
    if (!points || count <= 0)
        return;
    auto to = [](const POINT& p) { LineTo(truncated_pixel<short>(p.x), truncated_pixel<short>(p.y)); };
    PolyHandle polygon = OpenPoly();
    MoveTo(truncated_pixel<short>(points[0].x), truncated_pixel<short>(points[0].y));
    // The first pass draws a line from the starting point to itself. For a triangle the lines end
    // at points 0, 1, 2 and then 0 again, which closes the outline before PaintPoly fills it.
    for (long i = 0; i < count; ++i)
        to(points[i]);
    to(points[0]);
    ClosePoly();
    PaintPoly(polygon);
    KillPoly(polygon);
}

void TextOut(HDC, long x, long y, const char* text, long)
{
    if (!text)
        return;
    MoveTo(short(x), short(y));
    // The length argument is ignored: the text must end in a zero byte, and at most 255 characters
    // are drawn. The y given is the baseline, as QuickDraw places text.
    DrawText(text, 0, short(std::min<size_t>(std::strlen(text), kMaxTextLength)));
}

void DrawAText(long x, long y, const char* text, long align)
{
    Str255 pstring;
    Copy2Pstr(text ? text : "", pstring);
    DrawAString(x, y, pstring, align);
}

void DrawAString(long x, long y, ConstStr255Param text, long align)
{
    long width = StringWidth(text);
    // Align 1 ends the text at x, 2 centres it, and any other value starts it there. For a width
    // of 41 and x = 100 the starts are 59, 80 and 100.
    long start = align == 1 ? x - width : (align == 2 ? x - width / 2 : x);
    MoveTo(short(start), short(y));
    DrawString(text);
}

long GetTextExtent(HDC, const char* text, long length)
{
    if (!text || length <= 0)
        return 0;
    // TextWidth takes a short count, and without the limit a length of 40000 would turn negative.
    // The result is the width alone, with no height packed into it.
    return TextWidth(text, 0, short(std::min(length, 32767L)));
}

// ---- Devices, pens, palettes and colours

long GetDeviceCaps(GDHandle device, long index)
{
    if (!device)
        device = GetMainDevice();
    const Rect& r = (**device).gdRect;
    switch (index) {
    case 0: return r.right - r.left;
    case 1: return r.bottom - r.top;
    case 2: return 1;
    // Screens of fewer than 8 bits per pixel are reported as 8, so the caller never sees a smaller
    // depth.
    case 3: return std::max<long>(8, (**(**device).gdPMap).pixelSize);
    default: DebugCStr("Don't know what you want in GetDeviceCaps"); return index;
    }
}

// No pen, palette or stock object exists behind these three calls. They return 0, and drawing goes
// on with whatever the current port has set.
HPEN CreatePen(long, long, COLORREF)
{
    return 0;
}

HPALETTE CreatePalette(const LOGPALETTE*)
{
    return 0;
}

HGDIOBJ GetStockObject(long)
{
    return 0;
}

// Gives back the plain index, the form that color_of_index takes, without the marker bits that the
// Windows macro adds.
short PALETTEINDEX(long n)
{
    return short(n);
}

COLORREF GetSysColor(long index)
{
    if (index != COLOR_BTNFACE)
        DebugCStr("Need a SysColor other than COLOR_BTNFACE");
    // The same grey is returned for every index. Its three bytes are equal, so the order of red
    // and blue does not matter.
    return 0x7D7D7D;
}

// A COLORREF holds red in its lowest byte, then green, then blue: 0x123456 has red 0x56, green
// 0x34 and blue 0x12.
UInt8 GetRValue(COLORREF colour)
{
    return UInt8(colour & 0xFF);
}
UInt8 GetGValue(COLORREF colour)
{
    return UInt8((colour >> 8) & 0xFF);
}
UInt8 GetBValue(COLORREF colour)
{
    return UInt8((colour >> 16) & 0xFF);
}

RGBColor* ResolveColor(long index)
{
    // The result lives in this one variable: the caller must not free it, and the next call
    // overwrites it, so copy the colour before resolving another.
    static RGBColor colour;
    colour = color_of_index(index);
    return &colour;
}

RGBColor* ResolveSysColor(long index)
{
    // Separate storage from ResolveColor's, so one result of each function can be held at the same
    // time.
    static RGBColor colour;
    colour = color_of_index(index);
    return &colour;
}

long GetNearestPaletteIndex(const RGBColor* colour)
{
    if (!colour || !gSysColors || !*gSysColors)
        return 0;
    const ColorTable& table = **gSysColors;
    long best = 0, best_distance = color_distance(table.ctTable[0].rgb, *colour);
    for (int i = 1; i <= table.ctSize && i < 256; ++i) {
        long distance = color_distance(table.ctTable[i].rgb, *colour);
        // A strict "<" keeps the lowest index when several entries are equally near. Entries 0 and
        // 255 are compared as the table has them, not as the fixed black and white of
        // color_of_index.
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// ---- Windows, the mouse and geometry

WindowPtr CreateWindow(const char* class_name, const char*, long, long x, long y, long width, long height, WindowPtr,
                       long, long, void*)
{
    Str255 title;
    // The class name becomes the window's title; the second argument, the title in Windows, is
    // ignored.
    Copy2Pstr(class_name ? class_name : "", title);
    Rect bounds{short(y), short(x), short(y + height), short(x + width)};
    const short kind = gTheGameIsAFoot ? short(kWindowSimpleProc) : short(documentProc);
    // The window is created visible, in front of the others and without a close box; bounds give
    // its content area on the screen.
    return NewCWindow(nullptr, &bounds, title, kTrue, kind, kFirstWindowOfClass, kFalse, 0);
}

void InvalidateRect(WindowPtr window, const Rect* rect, long)
{
    if (!window)
        return;
    in_port(GetWindowPort(window), [&] {
        Rect whole;
        // A null rectangle stands for the whole port. The area is only marked here; the drawing
        // follows with the update event.
        InvalWindowRect(window, rect ? rect : GetPortBounds(GetWindowPort(window), &whole));
    });
}

void GetCursorPos(POINT* point)
{
    Point mouse;
    // GetMouse answers in the current port's coordinates and LocalToGlobal converts from the same
    // port, so the screen position comes out the same whichever port is current.
    GetMouse(&mouse);
    LocalToGlobal(&mouse);
    point->x = mouse.h;
    point->y = mouse.v;
}

void ScreenToClient(CGrafPtr port, POINT* point)
{
    // Point holds v before h, so y goes in first. For a port whose corner is at x 100, y 50 on the
    // screen, the point (130, 90) becomes (30, 40).
    Point where{truncated_pixel<short>(point->y), truncated_pixel<short>(point->x)};
    in_port(port, [&] { GlobalToLocal(&where); });
    point->x = where.h;
    point->y = where.v;
}

void SetCapture(WindowPtr) {}

void ReleaseCapture() {}

OSStatus GetDialogWindowBounds(WindowPtr window, UInt16 regionCode, Rect* bounds)
{
    return GetWindowBounds(window, regionCode, bounds);
}

void GetClientRect(WindowPtr window, Rect* rect)
{
    GetWindowBoundsNormalized(window, kWindowContentRgn, rect);
}

void GetWindowRect(WindowPtr window, Rect* rect)
{
    GetClientRect(window, rect);
}

// Keeps the size and drops the position: a region from (40, 60) to (540, 360) on the screen gives
// a rectangle 500 wide and 300 high starting at 0, 0. If the bounds cannot be read, the rectangle
// is left empty.
OSStatus GetWindowBoundsNormalized(WindowPtr window, UInt16 regionCode, Rect* bounds)
{
    *bounds = Rect{0, 0, 0, 0};
    Rect global;
    OSStatus status = GetDialogWindowBounds(window, regionCode, &global);
    if (status == noErr)
        *bounds = Rect{0, 0, short(global.bottom - global.top), short(global.right - global.left)};
    return status;
}

GDHandle GetRectDevice(const Rect* rect)
{
    // The centre decides, so a rectangle lying across two screens goes to the one holding its
    // middle: from 1800 to 2200 the centre is 2000, beyond a first screen 1920 wide. A centre on
    // no screen gives the main device. The rectangle must be in screen coordinates.
    Point centre{short((rect->top + rect->bottom) / 2), short((rect->left + rect->right) / 2)};
    for (GDHandle device = GetDeviceList(); device; device = GetNextDevice(device))
        if (TestDeviceAttribute(device, screenDevice) && PtInRect(centre, &(**device).gdRect))
            return device;
    return GetMainDevice();
}

GDHandle GetWindowDevice(WindowPtr window)
{
    Rect rect;
    GetWindowRect(window, &rect);
    return GetRectDevice(&rect);
}

CGrafPtr GetWindowDialogPort(WindowPtr window)
{
    return GetWindowPort(window);
}
