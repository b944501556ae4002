// Window frames: geometry per window definition and drawing on the desktop port.  No globals.
//
// The look, one flat style for every window:
//   document windows: 1-pixel border, 22-pixel title bar above the content, title centred
//     in DejaVu Sans bold 12 (cut with an ellipsis when too long), close box a 12-pixel disc
//     8 pixels from the title bar's left end; grow box the 15x15 pixels at the content's
//     bottom-right corner, marked by three diagonal grip lines.
//   dialog frames (dBoxProc): 3-pixel border; plain boxes: 1-pixel border; altDBoxProc
//     adds a 2-pixel shadow below and right; kWindowSimpleProc has no frame.
//   colours (active / inactive):  border #6B7685 / #454C57, title bar #343B46 / #2A2F37,
//     title text #ECEFF4 / #8A919C, close box #E0625A / #59606B (pressed #A8433D),
//     grow grip #8A94A3, shadow #111418, drag and grow outline #7FB2E5 (2 pixels).
#include "WindowFrames.h"

#include "Fonts.h"
#include "WindowEvents.h"

#include <cstring>

namespace {

constexpr short kTitleBarHeight = 22;
constexpr short kCloseBoxSize = 12;
constexpr short kCloseBoxInset = 8;
constexpr short kGrowBoxSize = 15;
constexpr UInt8 kEllipsis = 0xC9;

RGBColor rgb(UInt32 hex)
{
    return RGBColor{UInt16(((hex >> 16) & 0xFF) * 257), UInt16(((hex >> 8) & 0xFF) * 257), UInt16((hex & 0xFF) * 257)};
}

void paint(const Rect& r, UInt32 hex)
{
    RGBColor color = rgb(hex);
    RGBForeColor(&color);
    PaintRect(&r);
}

void frame(const Rect& r, short thickness, UInt32 hex)
{
    RGBColor color = rgb(hex);
    RGBForeColor(&color);
    PenSize(thickness, thickness);
    FrameRect(&r);
    PenSize(1, 1);
}

// The title as it fits in width pixels, cut with an ellipsis when needed.
void fitted_title(WindowPtr window, int width, Str255 out)
{
    std::memcpy(out, window->title, size_t(window->title[0]) + 1);
    if (StringWidth(out) <= width)
        return;
    short ellipsis = CharWidth(kEllipsis);
    while (out[0] > 0 && StringWidth(out) + ellipsis > width)
        --out[0];
    out[++out[0]] = kEllipsis;
}

void draw_title_bar(WindowPtr window, bool active, bool closePressed)
{
    Rect bar = TitleBarRectOf(window);
    paint(bar, active ? 0x343B46 : 0x2A2F37);
    if (window->goAwayFlag && MetricsOfWindow(window).closeBox) {
        Rect box = CloseBoxRectOf(window);
        RGBColor color = rgb(!active ? 0x59606B : closePressed ? 0xA8433D : 0xE0625A);
        RGBForeColor(&color);
        PaintOval(&box);
    }
    TextFont(21);
    TextSize(12);
    TextFace(bold);
    TextMode(srcOr);
    int room = bar.right - bar.left - 2 * (kCloseBoxInset + kCloseBoxSize + 6);
    if (room <= 0 || window->title[0] == 0)
        return;
    Str255 title;
    fitted_title(window, room, title);
    FontInfo info;
    GetFontInfo(&info);
    int width = StringWidth(title);
    int baseline = bar.top + (kTitleBarHeight + info.ascent - info.descent) / 2;
    RGBColor ink = rgb(active ? 0xECEFF4 : 0x8A919C);
    RGBForeColor(&ink);
    MoveTo(short((bar.left + bar.right - width) / 2), short(baseline));
    DrawString(title);
    TextFace(normal);
}

}  // namespace

FrameMetrics MetricsOfWindow(WindowPtr window)
{
    switch (window->procID) {
    case dBoxProc: return FrameMetrics{3, 0, 0, false, false};
    case plainDBox: return FrameMetrics{1, 0, 0, false, false};
    case altDBoxProc: return FrameMetrics{1, 0, 2, false, false};
    case noGrowDocProc:
    case zoomNoGrow: return FrameMetrics{1, kTitleBarHeight, 0, true, false};
    case movableDBoxProc: return FrameMetrics{1, kTitleBarHeight, 0, false, false};
    case kWindowSimpleProc: return FrameMetrics{0, 0, 0, false, false};
    default: return FrameMetrics{1, kTitleBarHeight, 0, true, true};
    }
}

Rect ContentRectOf(WindowPtr window)
{
    short width = short(window->portRect.right - window->portRect.left);
    short height = short(window->portRect.bottom - window->portRect.top);
    Point origin = window->globalOrigin;
    return Rect{origin.v, origin.h, short(origin.v + height), short(origin.h + width)};
}

Rect StructureRectOf(WindowPtr window)
{
    FrameMetrics metrics = MetricsOfWindow(window);
    Rect content = ContentRectOf(window);
    return Rect{short(content.top - metrics.titleBar - metrics.border), short(content.left - metrics.border),
                short(content.bottom + metrics.border + metrics.shadow),
                short(content.right + metrics.border + metrics.shadow)};
}

Rect TitleBarRectOf(WindowPtr window)
{
    FrameMetrics metrics = MetricsOfWindow(window);
    if (metrics.titleBar == 0)
        return Rect{0, 0, 0, 0};
    Rect content = ContentRectOf(window);
    return Rect{short(content.top - metrics.titleBar), content.left, content.top, content.right};
}

Rect CloseBoxRectOf(WindowPtr window)
{
    if (!MetricsOfWindow(window).closeBox || !window->goAwayFlag)
        return Rect{0, 0, 0, 0};
    Rect bar = TitleBarRectOf(window);
    short top = short(bar.top + (kTitleBarHeight - kCloseBoxSize) / 2);
    short left = short(bar.left + kCloseBoxInset);
    return Rect{top, left, short(top + kCloseBoxSize), short(left + kCloseBoxSize)};
}

Rect GrowBoxRectOf(WindowPtr window)
{
    if (!MetricsOfWindow(window).growBox)
        return Rect{0, 0, 0, 0};
    Rect content = ContentRectOf(window);
    return Rect{short(content.bottom - kGrowBoxSize), short(content.right - kGrowBoxSize), content.bottom,
                content.right};
}

void DrawWindowFrame(WindowPtr window, bool closeBoxPressed)
{
    FrameMetrics metrics = MetricsOfWindow(window);
    if (metrics.border == 0 && metrics.titleBar == 0)
        return;
    bool active = window->hilited;
    Rect outer = StructureRectOf(window);
    if (metrics.shadow > 0) {
        Rect shadow = outer;
        shadow.left = short(shadow.left + metrics.shadow);
        shadow.top = short(shadow.top + metrics.shadow);
        paint(shadow, 0x111418);
        outer.right = short(outer.right - metrics.shadow);
        outer.bottom = short(outer.bottom - metrics.shadow);
    }
    frame(outer, metrics.border, active ? 0x6B7685 : 0x454C57);
    if (metrics.titleBar > 0)
        draw_title_bar(window, active, closeBoxPressed);
}

void DrawGrowGrip(WindowPtr window)
{
    Rect box = GrowBoxRectOf(window);
    if (EmptyRect(&box))
        return;
    RGBColor color = rgb(0x8A94A3);
    RGBForeColor(&color);
    for (short step = 4; step <= 12; step = short(step + 4)) {
        MoveTo(short(box.right - 2), short(box.bottom - 2 - step));
        LineTo(short(box.right - 2 - step), short(box.bottom - 2));
    }
}

void DrawTrackingOutline(const Rect& outline)
{
    frame(outline, 2, 0x7FB2E5);
}
