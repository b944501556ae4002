// The status bar's window, fields and presses, and the toolbox's creation.  Owns the field
// rectangles.
#include "MacSrc/STUBS_STATUSBAR.h"

#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINDOWS.h"

#include "Catalogues/STATE.h"
#include "Toolbox/Debug.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

// These rectangles are empty until _SetStatusBarRects fills them. DrawStatusRect takes the bar's
// margin from the first one, and DoStatusBarContent tests presses against it, so the layout has to
// come before both.
Rect gStatusBarDateTimeRect{};
Rect gStatusBarLSTRect{};
Rect gStatusBarRADecRect{};
Rect gStatusBarFOVRect{};
Rect gStatusBarEXTRARect{};

namespace {

// The order must match the items array, because _SetStatusBarRects gives the width of item i to
// rectangle i.
Rect* const kFieldRects[kStatusBarItems] = {&gStatusBarDateTimeRect, &gStatusBarLSTRect, &gStatusBarRADecRect,
                                            &gStatusBarFOVRect, &gStatusBarEXTRARect};

constexpr unsigned char kNoTitle[] = {0};
constexpr long kLowBar = 16;                               // a bar lower than this has the narrow margin
constexpr long kToolboxOpenFlags = open_flag::hidden | 2;  // placed by the window layer
constexpr std::uint16_t kDateTimeCommand = 0x820D;         // opens the date and time window

}  // namespace

WindowPtr _tbCreateStatusBar(void*, long, long x, long y, long width, long height, const statusbaritem* items, long)
{
    Rect content{short(y), short(x), short(y + height), short(x + width)};
    WindowPtr bar = MyNewCWindow(nullptr, &content, kNoTitle, kFalse, plainDBox, kFirstWindowOfClass, kFalse,
                                 win::status_bar, 0, __FILE__, __LINE__);
    _SetStatusBarRects(items, height);
    return bar;
}

void _SetStatusBarRects(const statusbaritem* items, long height)
{
    // For a height of 20 and widths of 100 and 60 the margin is 4: the first field spans 4 to 104
    // across and 4 to 16 down, and the second starts at 108 and ends at 168.
    short margin = height < kLowBar ? 3 : 4;
    short left = margin;
    for (int i = 0; i < kStatusBarItems; ++i) {
        *kFieldRects[i] = Rect{margin, left, short(height - margin), short(left + items[i].width)};
        left = short(kFieldRects[i]->right + margin);
    }
}

void DrawStatusRect(const Rect* rect)
{
    Rect frame = *rect;
    InsetRect(&frame, -1, -1);
    DrawShadowRect(&frame, kButtonPressed, 1);
    // The field's top equals the margin, and the frame already takes one pixel of it, so a margin
    // of 4 leaves a band of 3 to paint.
    short band = short(gStatusBarDateTimeRect.top - 1);
    Rect outer = frame;
    InsetRect(&outer, short(-band), short(-band));
    RGBForeColor(&gStandardFrame);
    // The surround is painted as four strips rather than one filled rectangle, which would cover
    // the sunken frame just drawn.
    const Rect bands[4] = {
        {outer.top, outer.left, short(outer.top + band), outer.right},
        {short(outer.bottom - band), outer.left, outer.bottom, outer.right},
        {outer.top, outer.left, outer.bottom, short(outer.left + band)},
        {outer.top, short(outer.right - band), outer.bottom, outer.right},
    };
    for (const Rect& part : bands)
        PaintRect(&part);
    PaintRect(rect);
}

WindowPtr _tbCreateToolBox()
{
    if (open_windowX(State, win::toolbox, win::sky, kToolboxOpenFlags, nullptr) == 0)
        return nullptr;
    if (gToolboxAnchored)
        move_toolbox_to_sky_corner();
    return window_host(win::toolbox);
}

void show_toolbox_info(State_str*, long, long)
{
    DebugCStr("Missing show_toolbox_info");
}

void process_mouse_control(State_str*, long) {}

void DoStatusBarContent(EventRecord* event, WindowPtr window)
{
    static UInt32 lastdowntime = 0;
    const Point where = window_local_point(window, event->where);
    // Presses on the other fields leave here without touching lastdowntime, so they neither start
    // nor break a double press.
    if (!PtInRect(where, &gStatusBarDateTimeRect))
        return;
    const UInt32 now = TickCount();
    // The unsigned difference stays right even when the tick counter wraps round to 0 between the
    // two presses.
    const bool second_press = now - lastdowntime < GetDblTime();
    lastdowntime = now;
    if (second_press) {
        fake_menu_selection(State, kDateTimeCommand);
        refresh_window(State, win::when_where);
    }
}
