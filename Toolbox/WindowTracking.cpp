// The Window Manager's mouse work: which part of which window lies under a point
// (FindWindow), and tracking a press on a title bar, a grow box or a close box until the
// button is released.  While it tracks it shows an outline (gOutline) or a pressed close
// box (gPressedClose) that the desktop composites.
#include "WindowEvents.h"

#include "Desktop.h"
#include "EventInput.h"
#include "WindowFrames.h"

#include <algorithm>

namespace {

// Hit-tests points against the windows front to back, and runs mouse loops that return only once
// the button is up. Each loop polls TrackMouseGlobal and measures from the position at the press
// instead of adding up steps, so no error accumulates. These three variables carry the feedback:
// the loops set them and call DesktopNoteChange, and TrackingOutline and PressedCloseBox read
// them. No window is moved or resized while a loop runs; DragWindow moves it afterwards, while
// GrowWindow and TrackGoAway only return a result for the caller to act on.
bool gOutlineShown = false;
Rect gOutline{0, 0, 0, 0};
WindowPtr gPressedClose = nullptr;

void show_outline(const Rect& outline)
{
    gOutline = outline;
    gOutlineShown = true;
    DesktopNoteChange();
}

void hide_outline()
{
    gOutlineShown = false;
    DesktopNoteChange();
}

// The right and bottom edges are exclusive: a limit from 0 to 100 allows at most 99. A null or
// empty limit leaves the point alone, which also keeps std::clamp from getting a maximum below its
// minimum.
Point clamped_to(Point pt, const Rect* limit)
{
    if (!limit || EmptyRect(limit))
        return pt;
    pt.h = std::clamp<short>(pt.h, limit->left, short(limit->right - 1));
    pt.v = std::clamp<short>(pt.v, limit->top, short(limit->bottom - 1));
    return pt;
}

// Expects a point already inside the structure rectangle. What is neither content nor close box
// must be frame: it drags a window with a title bar, and counts as content on one without.
short part_of_frame(WindowPtr window, Point pt)
{
    Rect content = ContentRectOf(window);
    if (PtInRect(pt, &content)) {
        Rect grow = GrowBoxRectOf(window);
        return PtInRect(pt, &grow) ? inGrow : inContent;
    }
    Rect close = CloseBoxRectOf(window);
    if (PtInRect(pt, &close))
        return inGoAway;
    return MetricsOfWindow(window).titleBar > 0 ? inDrag : inContent;
}

}  // namespace

short FindWindow(Point thePoint, WindowPtr* theWindow)
{
    if (theWindow)
        *theWindow = nullptr;
    if (IsMenuBarVisible() && thePoint.v >= 0 && thePoint.v < GetMBarHeight())
        return inMenuBar;
    // The list runs front first, so the first structure hit is the topmost window there.
    for (WindowPtr window = GetWindowList(); window; window = window->nextWindow) {
        if (!window->visible)
            continue;
        Rect structure = StructureRectOf(window);
        if (!PtInRect(thePoint, &structure))
            continue;
        if (theWindow)
            *theWindow = window;
        return part_of_frame(window, thePoint);
    }
    return inDesk;
}

void DragWindow(WindowPtr window, Point startPt, const Rect* boundsRect)
{
    if (!window)
        return;
    // With the command key down the window is dragged without coming forward.
    if (!(CurrentInput().modifiers & cmdKey))
        SelectWindow(window);
    Rect start = StructureRectOf(window);
    Point anchor = clamped_to(startPt, boundsRect), at = anchor;
    // The title bar goes no higher than the menu bar's foot, as windows are placed.
    short highest = short(std::min(0, (IsMenuBarVisible() ? GetMBarHeight() : 0) - start.top));
    // With a 20-pixel menu bar and a frame top at 50, highest is -30. A frame already above the
    // bar's foot gives 0: it can't go higher, but isn't pushed down either.
    auto travel = [&] { return Point{short(std::max<int>(at.v - anchor.v, highest)), short(at.h - anchor.h)}; };
    show_outline(start);
    for (MouseTrackingResult result = kMouseTrackingMouseDown; result != kMouseTrackingMouseUp;) {
        Point where;
        result = TrackMouseGlobal(&where);
        at = clamped_to(where, boundsRect);
        Rect outline = start;
        OffsetRect(&outline, travel().h, travel().v);
        show_outline(outline);
    }
    hide_outline();
    short dh = travel().h, dv = travel().v;
    if ((dh != 0 || dv != 0) && !QuitRequestPending())
        MoveWindow(window, short(window->globalOrigin.h + dh), short(window->globalOrigin.v + dv), false);
}

long GrowWindow(WindowPtr window, Point startPt, const Rect* sizeRect)
{
    if (!window)
        return 0;
    Rect content = ContentRectOf(window);
    int oldWidth = content.right - content.left, oldHeight = content.bottom - content.top;
    int width = oldWidth, height = oldHeight;
    Rect frame = StructureRectOf(window);
    show_outline(frame);
    for (MouseTrackingResult result = kMouseTrackingMouseDown; result != kMouseTrackingMouseUp;) {
        Point where;
        result = TrackMouseGlobal(&where);
        width = oldWidth + (where.h - startPt.h);
        height = oldHeight + (where.v - startPt.v);
        if (sizeRect) {
            // The inner std::max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            width = std::clamp(width, int(sizeRect->left), std::max(int(sizeRect->left), int(sizeRect->right)));
            height = std::clamp(height, int(sizeRect->top), std::max(int(sizeRect->top), int(sizeRect->bottom)));
        }
        width = std::clamp(width, 1, 32767);
        height = std::clamp(height, 1, 32767);
        Rect outline = frame;
        outline.right = short(frame.right + (width - oldWidth));
        outline.bottom = short(frame.bottom + (height - oldHeight));
        show_outline(outline);
    }
    hide_outline();
    if ((width == oldWidth && height == oldHeight) || QuitRequestPending())
        return 0;
    // A 300 by 200 content gives 200 * 65536 + 300 = 13107500. The clamp to 1..32767 fits each
    // half in its word and keeps 0 free to mean no change.
    return (long(height) << 16) | long(width);
}

Boolean TrackGoAway(WindowPtr window, Point thePt)
{
    if (!window)
        return false;
    Rect box = CloseBoxRectOf(window);
    bool inside = PtInRect(thePt, &box);
    gPressedClose = inside ? window : nullptr;
    DesktopNoteChange();
    for (MouseTrackingResult result = kMouseTrackingMouseDown; result != kMouseTrackingMouseUp;) {
        Point where;
        result = TrackMouseGlobal(&where);
        inside = PtInRect(where, &box);
        // The release itself clears the pressed look, so no window pointer outlives the loop. The
        // result depends only on where the button came up.
        gPressedClose = inside && result != kMouseTrackingMouseUp ? window : nullptr;
        DesktopNoteChange();
    }
    return inside && !QuitRequestPending();
}

bool TrackingOutline(Rect* outline)
{
    if (gOutlineShown && outline)
        *outline = gOutline;
    return gOutlineShown;
}

WindowPtr PressedCloseBox()
{
    return gPressedClose;
}
