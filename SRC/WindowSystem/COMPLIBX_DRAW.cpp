// Drawing primitives on surfaces named by window number.  Owns gGWorldIsNull, the star-glyph
// colour switches and the special maps' worlds.
#include "WindowSystem/COMPLIBX_DRAW.h"

#include "MacSrc/GRAPHICS.h"
#include "MacSrc/VTGAME.h"
#include "Toolbox/Debug.h"
#include "WindowSystem/COMPLIBX_TIME.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <cstdlib>
#include <utility>

// Turns surface numbers into ports and draws on them with QuickDraw-style calls. A primitive goes
// through select_surface, which finds the port, makes it current and reports whether drawing may
// go ahead; on_surface and in_surface wrap that check around a drawing, and on_surface also puts
// the background colour back. The current port, its pen position, colours, clip and mode are
// shared state that outlives a call, so the order of calls matters wherever a later one keeps what
// an earlier one set. Composite figures such as bevels, symbols and the attention animations are
// built from the simpler primitives.
Boolean gGWorldIsNull = kFalse;
short gUseOrigColor = 0;
short gUseObjColor = 0;
RGBColor gObjColor{0xFFFF, 0xFFFF, 0xFFFF};
RGBColor gNameColor{0xFFFF, 0xFFFF, 0xFFFF};
GWorldPtr stars_3d_bmap = nullptr;
GWorldPtr where_bmap = nullptr;

namespace {

// Passed as a mode, this leaves the surface's present mode in force, so the result depends on the
// last mode set there.
constexpr long kKeepMode = -1;
constexpr long kBlack = 64;
constexpr long kWhite = 15;
constexpr long kCopyMode = 8;
constexpr long kXorMode = 7;
constexpr long kFlashMode = 10;
constexpr long kFlashColor = 68;
// At one delay unit of 2 ticks per frame, the diamond animation lasts about 40 ticks.
constexpr int kShrinkFrames = 20;

const RGBColor kBlackRGB{0, 0, 0};
const RGBColor kWhiteRGB{0xFFFF, 0xFFFF, 0xFFFF};

void make_current(CGrafPtr port)
{
    bool world = port->portKind == kPortKindOffscreen;
    GDHandle device = world ? nullptr : GetMainDevice();
    // Most drawing calls in a row go to the same surface.
    CGrafPtr current;
    GDHandle current_device;
    GetGWorld(&current, &current_device);
    // Port and device are both compared, since either one differing means the drawing target is
    // not the one wanted.
    if (current != port || current_device != device)
        SetGWorld(port, device);
    // Written even when the switch was skipped, so the flag agrees with the port after every call.
    gGWorldIsNull = world ? kTrue : kFalse;
}

// Selects the surface; false when it names one that does not exist (or no port is current for
// -1), in which case nothing may be drawn.
bool select_surface(long surface)
{
    // The current surface is taken as it stands: make_current is not run, and gGWorldIsNull keeps
    // its value.
    if (surface == win::current_surface) {
        GrafPtr current;
        GetPort(&current);
        return current != nullptr;
    }
    CGrafPtr port = port_of_surfaceX(surface);
    if (!port) {
        set_dsurfX(surface);  // says which special map is missing
        return false;
    }
    make_current(port);
    return true;
}

// Draws on the surface and puts back the background colour it found there.
template <typename Draw>
void on_surface(long surface, Draw draw)
{
    if (!select_surface(surface))
        return;
    // Read after the selection, because the background colour belongs to the port that has just
    // become current. The foreground colour and the mode are not saved, so they stay as the
    // drawing left them.
    RGBColor back;
    GetBackColor(&back);
    draw();
    RGBBackColor(&back);
}

// Draws on the surface with a drawing that sets no background colour.
template <typename Draw>
void in_surface(long surface, Draw draw)
{
    if (select_surface(surface))
        draw();
}

// A negative index leaves the foreground alone, which lets callers pass -1 to draw in the colour
// already set.
void fore_index(long colour)
{
    if (colour >= 0)
        RGBForeColor(ResolveColor(colour));
}

void back_index(long colour)
{
    if (colour >= 0)
        RGBBackColor(ResolveColor(colour));
}

// Rect stores top before left, the reverse of the argument order here: rect_of(10, 20, 30, 40)
// gives top 20, left 10, bottom 40, right 30.
Rect rect_of(long left, long top, long right, long bottom)
{
    return Rect{short(top), short(left), short(bottom), short(right)};
}

void line(long x1, long y1, long x2, long y2)
{
    MoveTo(short(x1), short(y1));
    LineTo(short(x2), short(y2));
}

// Flag 4 takes size as a radius and wins over flag 8. Otherwise the far edge is computed from the
// near edge plus size, so an odd diameter keeps its full width: x 100 and size 9 give 96 to 105.
void circle_rect(long x, long y, long size, long flags, Rect* box)
{
    if (flags & 4)
        *box = rect_of(x - size, y - size, x + size, y + size);
    else
        *box = rect_of(x - size / 2, y - size / 2, x - size / 2 + size, y - size / 2 + size);
}

// The shrinking diamond's figure: the diamond of half-size s and a line above and below it.
void diamond_figure(long surface, long x, long y, long s, long colour)
{
    // All three parts are in exclusive-or, so a second call with the same position, size and
    // colour erases the figure, including the pixels where the lines touch the diamond's tips.
    draw_diamond(surface, x, y, s, colour, kXorMode);
    draw_lineX(surface, x - s, y - s, x + s, y - s, colour, kXorMode);
    draw_lineX(surface, x - s, y + s, x + s, y + s, colour, kXorMode);
}

// The desktop is shown whenever the program waits: a wait of no time shows the frame just
// drawn, one delay unit keeps it on the screen long enough to be seen.
void flush_sky_window()
{
    delayX(0);
}

void show_frame()
{
    delayX(1);
}

}  // namespace

// The parameters begin with the edges but the struct begins with frame and fill. All are long, so
// a swapped argument compiles without complaint.
void init_bbox_attrs(Beveled_box_attrs_str* attrs, long top_left, long bottom_right, long fill, long frame, long depth,
                     long flags)
{
    *attrs = Beveled_box_attrs_str{frame, fill, top_left, bottom_right, depth, flags};
}

// ---- Surfaces and colours

CGrafPtr port_of_surfaceX(long surface)
{
    switch (surface) {
    case win::where_map: return where_bmap;
    case win::stars_3d_map: return stars_3d_bmap;
    case win::status_bar: return SBwptr ? GetWindowPort(SBwptr) : nullptr;
    case win::bridge: return gGamePort;
    case win::back_buffer:
    // These two surfaces are reached through the port kept in their record, while ordinary windows
    // are reached through their host window.
    case win::printer_page: {
        windows_str* record = window_record(surface);
        return record ? record->port : nullptr;
    }
    default: {
        windows_str* record = surface >= 1 ? window_record(surface) : nullptr;
        return record && record->window ? GetWindowPort(record->window) : nullptr;
    }
    }
}

void set_dsurfX(long surface)
{
    if (surface == win::current_surface)
        return;
    CGrafPtr port = port_of_surfaceX(surface);
    // When the port is missing the previous one stays current and the caller is not told; drawing
    // code that must stop in that case uses the result of select_surface.
    if (!port) {
        if (surface == win::where_map)
            DebugCStr("There is no where_bmap");
        else if (surface == win::stars_3d_map)
            DebugCStr("There is no stars_3d_bmap");
        return;
    }
    make_current(port);
}

CGrafPtr get_drawsurfX(long surface)
{
    // Numbers past the table fold to the sky window, so the status bar's number gives the sky's
    // port here, unlike in port_of_surfaceX.
    if (surface >= win::first_beyond_table)
        surface = win::sky;
    windows_str* record = window_record(surface);
    if (!record)
        return nullptr;
    if (surface == win::back_buffer)
        return record->port;
    return record->window ? GetWindowPort(record->window) : nullptr;
}

long FindWindowID(WindowPtr window)
{
    // A null window matches nothing, even though records without a host window also hold null.
    for (long n = 0; n < kWindowCount; ++n)
        if (windows_str* record = window_record(n); record && window && record->window == window)
            return n;
    return -1;
}

long surface_is_openX(long surface)
{
    if (surface == win::where_map || surface == win::stars_3d_map || surface == win::status_bar)
        return port_of_surfaceX(surface) ? 1 : 0;
    windows_str* record = window_record(surface);
    if (!record)
        return 0;
    if (surface == win::back_buffer)
        return record->port ? 1 : 0;
    // This tests the open flag, while port_of_surfaceX tests for a host window. The two can
    // differ, so passing this test does not replace select_surface.
    return record->open ? 1 : 0;
}

void set_drmdX(long surface, long mode)
{
    if (select_surface(surface))
        SetROP2(nullptr, mode);
}

void set_pensX(long surface, long fore, long back)
{
    if (!select_surface(surface))
        return;
    // Set without on_surface, so the new background lasts for later drawing on this port.
    fore_index(fore);
    back_index(back);
}

void set_rgbX(long surface, const RGBColor* fore, const RGBColor* back)
{
    if (!select_surface(surface))
        return;
    if (fore)
        RGBForeColor(fore);
    if (back)
        RGBBackColor(back);
}

void set_pen_widthX(long surface, long code)
{
    if (code == 0)
        GetStockObject(0);
    else
        CreatePen(0, code == 1 ? 2 : (code == 2 ? 4 : 1), 0);
    // The selection of the surface is what later drawing sees of this call.
    set_dsurfX(surface);
}

void set_penmdX(long, long) {}

void set_patX(long, long) {}

void set_brushX(long, long) {}

// ---- Points and lines

void draw_pointX(long surface, long x, long y, long colour, long mode)
{
    on_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        // The background is changed as well, which is why the point is drawn through on_surface
        // and not in_surface.
        back_index(colour);
        line(x, y, x, y + 1);
    });
}

void move_toX(long surface, long x, long y)
{
    if (select_surface(surface))
        MoveTo(short(x), short(y));
}

// The line starts where the pen was left on this surface, so a move_toX or an earlier line there
// must come first; the pen ends at (x, y) for the next segment.
void line_toX(long surface, long x, long y, long colour, long mode)
{
    on_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        LineTo(short(x), short(y));
    });
}

void draw_lineX(long surface, long x1, long y1, long x2, long y2, long colour, long mode)
{
    // No background colour is touched, so the saving and restoring of on_surface is spared.
    in_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        line(x1, y1, x2, y2);
    });
}

void draw_coloured_linesX(long surface, const Coloured_line* lines, int count)
{
    in_surface(surface, [&] { DrawColouredLines(lines, count); });
}

void draw_diamond(long surface, long x, long y, long half_size, long colour, long mode)
{
    long s = half_size;
    on_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        MoveTo(short(x - s), short(y));
        LineTo(short(x), short(y - s));
        LineTo(short(x + s), short(y));
        LineTo(short(x), short(y + s));
        LineTo(short(x - s), short(y));
    });
}

void draw_beveled_line(long surface, long x1, long y1, long x2, long y2, long colour1, long colour2)
{
    on_surface(surface, [&] {
        fore_index(colour1);
        line(x1, y1, x2, y2);
        // A horizontal line is doubled one pixel down: (10, 20) to (50, 20) repeats at y 21. A
        // vertical line, or a single point, is doubled to the right. A slanting line gets no
        // offset, so in a copying mode colour2 covers colour1.
        long dx = 0, dy = 0;
        if (y1 == y2 && x1 != x2)
            dy = 1;
        else if (x1 == x2)
            dx = 1;
        fore_index(colour2);
        line(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    });
}

// ---- Boxes

void draw_boxX(long surface, long x, long y, long w, long h, long colour, long mode)
{
    if (!surface_is_openX(surface))
        return;
    // A negative size moves the origin so that the rectangle is never inverted: x 50 with w -20
    // becomes x 30 with w 20.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    on_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        Rect box = rect_of(x, y, x + w, y + h);
        FrameRect(&box);
    });
}

void draw_rectX(long surface, long x, long y, long w, long h, long colour)
{
    on_surface(surface, [&] {
        fore_index(colour);
        Rect box = rect_of(x, y, x + w, y + h);
        PaintRect(&box);
        // A following call that keeps the current colour on this surface therefore draws in black.
        RGBForeColor(&kBlackRGB);
    });
}

void draw_beveled_box(long surface, long x, long y, long w, long h, const Beveled_box_attrs_str* attrs)
{
    // Working on a copy lets the sunken case swap the edge colours without changing the caller's
    // attributes.
    Beveled_box_attrs_str a = attrs ? *attrs : Beveled_box_attrs_str{kBlack, 22, 19, kWhite, 3, 0};
    if (a.flags & 1)
        std::swap(a.top_left, a.bottom_right);
    // The bevel lines run through x + w and y + h themselves, while a painted rectangle stops one
    // pixel short of its right and bottom; the extra 1 makes the fill reach under them.
    if (a.fill >= 0)
        draw_rectX(surface, x, y, w + 1, h + 1, a.fill);
    if (attrs && (a.flags & 2) && a.frame >= 0)
        draw_boxX(surface, x, y, w, h, a.frame, kKeepMode);
    long left = x, top = y, right = x + w, bottom = y + h;
    long rings = std::labs(a.depth);
    // Moving out by the full depth leaves the innermost ring just outside the box: x 10 with depth
    // -3 puts left edges at 7, 8 and 9, while depth 3 puts them at 10, 11 and 12.
    if (a.depth < 0) {
        left -= rings;
        top -= rings;
        right += rings;
        bottom += rings;
    }
    // Each ring is one pen path from the bottom left: up and across in the first colour, then down
    // and back in the second. The pen position carries from call to call, so the order cannot
    // change. Depth 0 still gives one ring.
    for (long i = 0; i < std::max(rings, 1L); ++i) {
        move_toX(surface, left + i, bottom - i);
        line_toX(surface, left + i, top + i, a.top_left, kKeepMode);
        line_toX(surface, right - i, top + i, a.top_left, kKeepMode);
        line_toX(surface, right - i, bottom - i, a.bottom_right, kKeepMode);
        line_toX(surface, left + i, bottom - i, a.bottom_right, kKeepMode);
    }
}

// ---- Circles, ovals, symbols

void draw_circleX(long surface, long x, long y, long size, long colour, long mode, long flags, long)
{
    // Without a flag saying how to read size, nothing is drawn.
    if (!(flags & (4 | 8)))
        return;
    in_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        Rect box;
        circle_rect(x, y, size, flags, &box);
        // The painted oval holds the outline's pixels, so it is not framed again: a second
        // pass would undo the outline in exclusive-or.
        if (((flags & 1) || mode == 0) && !(flags & 2))
            PaintOval(&box);
        else
            FrameOval(&box);
    });
}

void draw_ovalX(long surface, long x, long y, long w, long h, long colour, long mode, long)
{
    in_surface(surface, [&] {
        SetROP2(nullptr, mode);
        fore_index(colour);
        // Adding the whole width to the left edge keeps odd sizes exact: x 100 with w 11 spans 95
        // to 106.
        Rect box = rect_of(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
        FrameOval(&box);
    });
}

void draw_symbolX(long surface, long type, long x, long y, long colour)
{
    // Flag 2 keeps these circles hollow, and 8 makes the sizes below diameters.
    constexpr long outline_by_diameter = 8 | 2;
    switch (type) {
    case 0:
    case 14:
    case 15: return;
    case 1:
    case 2:
    case 7: draw_ovalX(surface, x, y, 11, 5, colour, kCopyMode, 0); return;
    case 3:
        draw_circleX(surface, x, y, 9, colour, kCopyMode, outline_by_diameter, 1);
        draw_circleX(surface, x, y, 5, colour, kCopyMode, outline_by_diameter, 1);
        return;
    case 4: draw_circleX(surface, x, y, 9, colour, kCopyMode, outline_by_diameter, 1); return;
    case 5: draw_boxX(surface, x - 3, y - 3, 8, 8, colour, kCopyMode); return;
    case 6:
        // The circle's box starts at x - 2 and is 6 wide, inside a square starting at x - 3 and 8
        // wide, so shifting the centre by 1 leaves an even one-pixel margin.
        draw_circleX(surface, x + 1, y + 1, 6, colour, kCopyMode, outline_by_diameter, 1);
        draw_boxX(surface, x - 3, y - 3, 8, 8, colour, kCopyMode);
        return;
    // Any type not listed above, negative ones included, gets a plain cross.
    default:
        draw_lineX(surface, x - 4, y, x + 4, y, colour, kCopyMode);
        draw_lineX(surface, x, y - 4, x, y + 4, colour, kCopyMode);
        return;
    }
}

void draw_shrinking_diamond(long surface, long x, long y, long start_size, long end_size, long colour)
{
    // Kept as a fraction so that small ranges still shrink evenly. From 40 to 0 the step is 2 and
    // the last frame has size 2: the end size itself is not drawn.
    float step = float(start_size - end_size) / float(kShrinkFrames);
    float size = float(start_size);
    // Holds the whole-number size last drawn, because exclusive-or erases only when the same
    // figure is repeated exactly.
    long shown = 0;
    for (int frame = 0; frame < kShrinkFrames; ++frame) {
        // The first frame has nothing to erase. Later ones erase and redraw before show_frame, so
        // the pause falls on a complete figure.
        if (frame > 0)
            diamond_figure(surface, x, y, shown, colour);
        shown = long(size);
        diamond_figure(surface, x, y, shown, colour);
        show_frame();
        size -= step;
    }
    // Removes the last figure, which the loop left on the surface.
    diamond_figure(surface, x, y, shown, colour);
    flush_sky_window();
}

void draw_shrinking_circle(State_str*, long surface, long x, long y, long start_radius, long repeats, long)
{
    constexpr long outline_by_radius = 4 | 2;
    for (long pass = 0; pass < repeats; ++pass)
        for (long r = start_radius; r > 5; r -= 2) {
            draw_circleX(surface, x, y, r, kFlashColor, kFlashMode, outline_by_radius, 1);
            show_frame();
            draw_circleX(surface, x, y, r, kFlashColor, kFlashMode, outline_by_radius, 1);
            flush_sky_window();
        }
}

// ---- Copies and pixels

void copy_rectX(long src, long dst_x, long dst_y, long dst, long src_x, long src_y, long w, long h, void* image)
{
    if (image)
        return;
    HDC to = get_dcX(dst);
    HDC from = get_dcX(src);
    if (to && from && select_surface(dst)) {
        // QuickDraw copies tint the picture with the current colours; black on white copies it
        // unchanged. Both colours stay set on the destination afterwards.
        RGBForeColor(&kBlackRGB);
        RGBBackColor(&kWhiteRGB);
        BitBlt(to, dst_x, dst_y, w, h, from, src_x, src_y, srcCopy);
    }
    // Both contexts are given back even when the copy was skipped, each with the surface it was
    // taken from.
    release_dcX(src, from);
    release_dcX(dst, to);
}

// A context costs nothing to get here, and one kept between calls could outlive its window:
// the fast copy takes a fresh one each time, like copy_rectX, and leaves the destination
// selected as copy_rectX does.
void copy_rect_fastX(long src, long dst_x, long dst_y, long dst, long src_x, long src_y, long w, long h, void* image)
{
    copy_rectX(src, dst_x, dst_y, dst, src_x, src_y, w, h, image);
}

long read_pixelX(long surface, long x, long y)
{
    if (!surface_is_openX(surface) || !select_surface(surface))
        return -1;
    RGBColor colour;
    GetCPixel(short(x), short(y), &colour);
    long index = GetNearestPaletteIndex(&colour);
    // The nearest match for black can be the interface entry 64, so it is folded to 0 and callers
    // need compare with one value only.
    return index == kBlack ? 0 : index;
}

void set_window_cliprectX(long surface, long x, long y, long w, long h)
{
    if (!select_surface(surface))
        return;
    // The clip stays on the port and limits later drawing there until it is replaced.
    Rect clip = rect_of(x, y, x + w, y + h);
    ClipRect(&clip);
}

void unset_window_cliprectX(long surface)
{
    // Negative numbers, -1 included, mean the sky window here, not the current surface.
    if (surface < 0 || surface >= win::first_beyond_table)
        surface = win::sky;
    CGrafPtr port = port_of_surfaceX(surface);
    if (!port || !select_surface(surface))
        return;
    Rect whole;
    // The clip is widened to the port's own bounds; an earlier, narrower clip is not remembered.
    ClipRect(GetPortBounds(port, &whole));
}

void flush_windowX(long window)
{
    if (WindowPtr host = window_host(window >= win::first_beyond_table ? win::sky : window))
        QDFlushPortBuffer(GetWindowPort(host), nullptr);
}

void force_window_repaintX(long window)
{
    if (window >= win::first_beyond_table)
        window = win::sky;
    windows_str* record = window_record(window);
    if (!record || !record->window)
        return;
    Rect client;
    GetClientRect(record->window, &client);
    // This only marks the whole client area as needing paint, with its background erased; the
    // drawing happens when the window handles its paint message.
    InvalidateRect(record->window, &client, 1);
}
