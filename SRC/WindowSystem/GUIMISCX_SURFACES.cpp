// Off-screen surfaces, device contexts, the copy to the front, areas and regions.  Owns
// Poly_buff, Current_point, Open_dc, Back_DC and Back_lock.
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include "Catalogues/STATE.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Memory.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Supplies the drawing surfaces and gathers polygon points for filling. Area and region calls
// share one point buffer and one count: area_initX must have made the buffer, moves, draws and
// arcs append to it, and area_endX paints the polygon and empties it. Device contexts of windows
// are counted in Open_dc between get_dcX and release_dcX. The copy to the front takes the back
// buffer's context and blits it into the sky window.
POINT* Poly_buff = nullptr;
long Current_point = 0;
short Open_dc = 0;
HDC Back_DC = nullptr;
Handle Back_lock = nullptr;

namespace {

constexpr long kCopyMode = 8;
constexpr long kWhite = 15;
// Five degrees in radians, so a full circle takes about 72 points.
constexpr double kArcStepRad = 0.0872664626;
constexpr long kDibHeaderSize = 40;

void put_le16(UInt8* at, UInt16 value)
{
    at[0] = UInt8(value);
    at[1] = UInt8(value >> 8);
}

// The low half goes first, whatever the host's own byte order: 480 (0x01E0) is stored as E0 01 00
// 00.
void put_le32(UInt8* at, UInt32 value)
{
    put_le16(at, UInt16(value));
    put_le16(at + 2, UInt16(value >> 16));
}

// The bitmap information header of an uncompressed 8-bit bitmap, little-endian as bitmaps
// store it.
void write_dib_header(UInt8* header, long width, long height)
{
    // Bytes 24 to 39 are not written here; they are zero because the caller's block comes from
    // NewHandleClear.
    put_le32(header, UInt32(kDibHeaderSize));
    put_le32(header + 4, UInt32(width));
    put_le32(header + 8, UInt32(height));
    put_le16(header + 12, 1);
    put_le16(header + 14, 8);
    put_le32(header + 16, 0);
    put_le32(header + 20, UInt32(width * height));
}

void append_point(double x, double y)
{
    if (!Poly_buff)
        return;
    Poly_buff[Current_point] = POINT{x, y};
    // The test follows the write, so Current_point is below kPolyBuffPoints on each entry and the
    // index stays inside the buffer.
    if (++Current_point >= kPolyBuffPoints) {
        // Too many filled-poly points: the polygon is given up.
        Current_point = 0;
    }
}

}  // namespace

GWorldPtr create_off_screen_bitmapX(long, long width, long height, long depth)
{
    return CreateCompatibleBitmap(nullptr, width, height, depth);
}

long create_off_screen_dibX(long, long width, long height)
{
    // The limits keep width * height, at most 1,073,676,289, within 32 bits. A refused size leaves
    // the previous bitmap in place.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return 0;
    // Header, 256 colours of 4 bytes, then one byte a pixel: 640 x 480 gives 40 + 1024 + 307200 =
    // 308264 bytes.
    long size = kDibHeaderSize + 256 * 4 + width * height;
    release_back_lockX();
    Back_lock = NewHandleClear(size);
    if (!Back_lock)
        return 0;
    // The block stays locked until release_back_lockX, so that it cannot move while pointers into
    // it are in use.
    HLock(Back_lock);
    auto* bytes = reinterpret_cast<UInt8*>(*Back_lock);
    write_dib_header(bytes, width, height);
    UInt8* colours = bytes + kDibHeaderSize;
    for (int i = 0; i < 256 && ColorPalette; ++i) {
        const PALETTEENTRY& entry = ColorPalette->palPalEntry[i];
        colours[4 * i] = entry.peRed;
        colours[4 * i + 1] = entry.peGreen;
        colours[4 * i + 2] = entry.peBlue;
    }
    return 1;
}

void release_back_lockX()
{
    if (!Back_lock)
        return;
    HUnlock(Back_lock);
    DisposeHandle(Back_lock);
    Back_lock = nullptr;
}

// Numbers beyond the table stand for the sky window and negative ones for the main screen. Only a
// window's context is counted in Open_dc, so the caller must hand it back to release_dcX with the
// same number; the screen and the back buffer need no release.
HDC get_dcX(long n)
{
    if (n == win::printer_page) {
        DebugCStr("Need hdc for printer window");
        return nullptr;
    }
    if (n < 0) {
        GDHandle screen = GetMainDevice();
        return screen ? (**screen).gdPMap : nullptr;
    }
    if (n >= win::first_beyond_table)
        n = win::sky;
    windows_str* record = window_record(n);
    if (n == win::back_buffer)
        return record && record->port ? GetDC(record->port) : nullptr;
    HDC dc = record && record->window ? GetDC(GetWindowPort(record->window)) : nullptr;
    if (dc)
        ++Open_dc;
    return dc;
}

void release_dcX(long n, HDC dc)
{
    if (!dc || n == win::back_buffer || n == win::printer_page || n < 0)
        return;
    windows_str* record = window_record(n >= win::first_beyond_table ? win::sky : n);
    ReleaseDC(record && record->window ? GetWindowPort(record->window) : nullptr, dc);
    if (Open_dc > 0)
        --Open_dc;
}

void clear_dcX(long, HDC) {}

void copy_backwin_to_frontX(State_str*)
{
    windows_str* sky = window_record(win::sky);
    if (!sky || !sky->window)
        return;
    Rect client;
    GetClientRect(sky->window, &client);
    HDC front = get_dcX(win::sky);
    Back_DC = get_dcX(win::back_buffer);
    set_dsurfX(win::sky);
    BitBlt(front, 0, 0, client.right, client.bottom, Back_DC, 0, 0, srcCopy);
    // Only the front context is given back; Back_DC keeps its value after the copy.
    release_dcX(win::sky, front);
}

void clear_windowX(long n, const RGBColor* fore, const RGBColor*)
{
    CGrafPtr port = port_of_surfaceX(n);
    if (!port)
        return;
    set_dsurfX(n);
    Rect area;
    GetPortBounds(port, &area);
    // A null colour or the triple 1, 1, 1 means painting with the pen colour already set. Any
    // other colour is set for the fill, and the pen is black afterwards, not what it was before.
    bool current_pen = !fore || (fore->red == 1 && fore->green == 1 && fore->blue == 1);
    if (!current_pen)
        RGBForeColor(fore);
    PaintRect(&area);
    if (!current_pen) {
        const RGBColor black{0, 0, 0};
        RGBForeColor(&black);
    }
}

long screen_depthX(long)
{
    return State ? State->display.screen_depth : 0;
}

// ---- Areas

void area_initX()
{
    if (!Poly_buff)
        Poly_buff = static_cast<POINT*>(mallocX(long(sizeof(POINT)) * kPolyBuffPoints, "poly buff", 0));
}

void rgn_initX(long)
{
    area_initX();
}

void area_moveX(long, double x, double y)
{
    append_point(x, y);
}

void area_drawX(long, double x, double y)
{
    append_point(x, y);
}

void area_endX(long n, long colour)
{
    if (!Poly_buff)
        return;
    if (port_of_surfaceX(n)) {
        set_dsurfX(n);
        RGBColor back;
        // Kept so that the port's background colour is the same after the fill as before it.
        GetBackColor(&back);
        if (is_window_colorX(n)) {
            set_pensX(n, colour, colour);
        } else {
            set_drmdX(n, kCopyMode);
            set_pensX(n, colour, kWhite);
        }
        set_brushX(n, colour);
        MyPolygon(GetPortPixMap(port_of_surfaceX(n)), Poly_buff, Current_point);
        RGBBackColor(&back);
    }
    // Reached also when the surface has no port, so that undrawn points do not run into the next
    // polygon.
    Current_point = 0;
}

// Steps from start towards start + sweep and leaves out the end angle: start 0 and sweep 0.2 give
// three points, at 0, 0.087 and 0.175. A sweep of 0 appends nothing; *last is then (0, 0) and
// *first is untouched.
void area_arcX(long n, long cx, long cy, double r, double, double start, double sweep, long, Area_point_str* first,
               Area_point_str* last)
{
    *last = Area_point_str{0, 0};
    bool appended = false;
    // Going clockwise the offset from the centre is truncated, going counter-clockwise the sum.
    auto append = [&](double a) {
        // The two roundings differ left of the centre: with cx 100 and dx -49.8, clockwise gives
        // 100 - 49 = 51, counter-clockwise 50.2 cut to 50.
        double dx = r * std::cos(a);
        auto x = truncated_pixel<std::int32_t>(sweep < 0 ? double(cx) + std::trunc(dx) : double(cx) + dx);
        auto y = truncated_pixel<std::int32_t>(double(cy) + std::trunc(-r * std::sin(a)));
        area_drawX(n, double(x), double(y));
        if (!appended)
            *first = Area_point_str{x, y};
        *last = Area_point_str{x, y};
        appended = true;
    };
    if (sweep < 0) {
        for (double a = start; a > start + sweep; a -= kArcStepRad)
            append(a);
    } else {
        for (double a = start; a < start + sweep; a += kArcStepRad)
            append(a);
    }
}

void free_poly_buffX()
{
    free_X(Poly_buff);
    Poly_buff = nullptr;
    // Points arriving from here on are ignored until area_initX makes a new buffer.
    Current_point = 0;
}

// ---- Regions

long rgn_openX()
{
    return 0;
}

long rgn_addX(long)
{
    return 0;
}

void rgn_moveX(long n, double x, double y)
{
    area_drawX(n, x, y);
}

void rgn_drawX(long n, double x, double y)
{
    area_drawX(n, x, y);
}

void rgn_endX(long)
{
    // Drops the gathered points without painting them.
    Current_point = 0;
}
