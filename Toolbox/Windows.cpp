// Window Manager: window records with their backing stores, the z-order (gWindowList, front
// first), activation (gActiveWindow and the pending activate events gPendingActivates),
// update regions and BeginUpdate/EndUpdate, titles, reference values and bounds.  Tracking
// the mouse over frames is WindowTracking.cpp; drawing frames is WindowFrames.cpp.
#include "WindowEvents.h"

#include "Controls.h"
#include "Desktop.h"
#include "EventInput.h"
#include "QDPorts.h"
#include "QDRegions.h"
#include "WindowFrames.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

// Keeps the windows in one linked list and derives activation, events and desktop order from it.
// Most calls that change order or visibility edit the record or the list first and then run
// update_activation, which compares FrontWindow with gActiveWindow and queues the activate events
// that NextActivateEvent hands out. Invalidation takes another path: shapes in local coordinates
// are shifted to content coordinates and merged into the window's updateRgn, which NextUpdateEvent
// reports until it is emptied by BeginUpdate or validation. The queue holds plain window pointers,
// so a closing window has to be removed from it.
struct PendingActivate {
    WindowPtr window;
    bool active;
};

WindowPtr gWindowList = nullptr;
WindowPtr gActiveWindow = nullptr;
std::deque<PendingActivate> gPendingActivates;
// Starts at 1 because GetEventMessageOfWindow returns 0 for no window.
UInt32 gNextEventID = 1;

// Walks the links rather than the windows, so the head needs no special case. A window that isn't
// in the list is left untouched.
void unlink(WindowPtr window)
{
    for (WindowPtr* link = &gWindowList; *link; link = &(*link)->nextWindow)
        if (*link == window) {
            *link = window->nextWindow;
            window->nextWindow = nullptr;
            return;
        }
}

void link_after(WindowPtr window, WindowPtr behind)
{
    // kFirstWindowOfClass is a marker, not a real address, so it must be caught here before the
    // list is searched. If behind isn't found below, the walk stops at the last window and the new
    // one goes to the back.
    if (behind == kFirstWindowOfClass || !gWindowList) {
        window->nextWindow = gWindowList;
        gWindowList = window;
        return;
    }
    WindowPtr last = gWindowList;
    while (last->nextWindow && last != behind)
        last = last->nextWindow;
    window->nextWindow = last->nextWindow;
    last->nextWindow = window;
}

void link_before(WindowPtr window, WindowPtr target)
{
    WindowPtr* link = &gWindowList;
    while (*link && *link != target)
        link = &(*link)->nextWindow;
    window->nextWindow = *link;
    *link = window;
}

// A child window lies directly in front of its parent wherever the parent goes.
void keep_children_in_front(WindowPtr parent)
{
    // The children are collected first because relinking would disturb a walk over the same list.
    // Each is then put directly before the parent in turn, which keeps their order: A, B and
    // parent P end up as A, B, P.
    std::vector<WindowPtr> children;
    for (WindowPtr window = gWindowList; window; window = window->nextWindow)
        if (window->parent == parent)
            children.push_back(window);
    for (WindowPtr child : children) {
        unlink(child);
        link_before(child, parent);
    }
}

void link_back(WindowPtr window)
{
    WindowPtr* link = &gWindowList;
    while (*link)
        link = &(*link)->nextWindow;
    window->nextWindow = nullptr;
    *link = window;
}

// Brings the highlighting and the activate events in line with the front window.
void update_activation()
{
    WindowPtr front = FrontWindow();
    if (front == gActiveWindow)
        return;
    // The deactivation is queued before the activation, so the program sees the old window go
    // inactive before the new one becomes active.
    if (gActiveWindow) {
        gActiveWindow->hilited = false;
        gPendingActivates.push_back(PendingActivate{gActiveWindow, false});
    }
    if (front) {
        front->hilited = true;
        gPendingActivates.push_back(PendingActivate{front, true});
    }
    gActiveWindow = front;
    DesktopNoteChange();
}

Rect content_area(WindowPtr window)
{
    return Rect{0, 0, short(window->portRect.bottom - window->portRect.top),
                short(window->portRect.right - window->portRect.left)};
}

// Adds (or with validate, removes) a region given in content coordinates.
void change_update_region(WindowPtr window, const Region& area, bool validate)
{
    Region content, clipped, result;
    RegionSetRect(content, content_area(window));
    // Clipping to the content keeps the update region free of parts the window doesn't have.
    RegionCombine(area, content, RegionOp::Intersect, clipped);
    RegionCombine(**window->updateRgn, clipped, validate ? RegionOp::Difference : RegionOp::Union, result);
    **window->updateRgn = std::move(result);
    NoteRegionChange();
}

void change_update_rect(WindowPtr window, const Rect* local, bool validate)
{
    if (!local)
        return;
    Rect r = *local;
    // Local coordinates start at portRect's corner, content coordinates at (0, 0). With
    // portRect.left at 10, a local left of 15 becomes 5.
    OffsetRect(&r, short(-window->portRect.left), short(-window->portRect.top));
    Region area;
    RegionSetRect(area, r);
    change_update_region(window, area, validate);
}

void change_update_rgn(WindowPtr window, RgnHandle local, bool validate)
{
    if (!local || !*local)
        return;
    Region area = **local;
    // The shift is applied to a local region, not through the caller's handle.
    RegionOffset(area, -window->portRect.left, -window->portRect.top);
    change_update_region(window, area, validate);
}

void invalidate_content(WindowPtr window)
{
    Region all;
    RegionSetRect(all, content_area(window));
    change_update_region(window, all, false);
}

// The time, mouse position and modifiers are those at the moment the event is fetched, not when
// its cause arose. btnState is set while the button is up. The message carries eventID because a
// 64-bit pointer would not fit its 32 bits.
EventRecord window_event(UInt16 what, WindowPtr window, UInt16 modifiers)
{
    const InputState& input = CurrentInput();
    EventRecord event{};
    event.what = what;
    event.message = window->eventID;
    event.when = CurrentTicks();
    event.where = input.mouse;
    event.modifiers = UInt16(modifiers | input.modifiers | (input.buttonDown ? 0 : btnState));
    return event;
}

// Gives a window of zero width or height a backing store of at least one pixel each way; portRect
// itself keeps its zero size.
Rect backing_bounds(const Rect& portRect)
{
    Rect bounds = portRect;
    bounds.right = std::max<short>(bounds.right, short(bounds.left + 1));
    bounds.bottom = std::max<short>(bounds.bottom, short(bounds.top + 1));
    return bounds;
}

}  // namespace

WindowPtr NewCWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title, Boolean visible, short procID,
                     WindowPtr behind, Boolean goAwayFlag, long refCon)
{
    if (!boundsRect)
        return nullptr;
    short width = std::max<short>(0, short(boundsRect->right - boundsRect->left));
    short height = std::max<short>(0, short(boundsRect->bottom - boundsRect->top));
    Rect local{0, 0, height, width};
    // Made before the record, so a failure here returns null with nothing else to undo and the
    // list unchanged.
    PixMapHandle map = NewPixMapWithPixels(32, backing_bounds(local), nullptr);
    if (!map)
        return nullptr;
    // The caller's storage must be large enough for a WindowRecord, which begins at its first
    // byte. Only a record allocated here starts zeroed, so every field the Window Manager relies
    // on is set explicitly below.
    WindowPtr window = wStorage ? static_cast<WindowPtr>(wStorage) : new WindowRecord{};
    InitPortRecord(*window, map, local, kPortKindWindow);
    window->globalOrigin = Point{boundsRect->top, boundsRect->left};
    window->windowKind = userKind;
    // Starts hidden even when visible is asked for: ShowWindow ignores a window that is already
    // visible, and it is the call that invalidates the content and updates activation.
    window->visible = false;
    window->hilited = false;
    window->goAwayFlag = goAwayFlag;
    window->ownsStorage = wStorage == nullptr;
    window->procID = procID;
    window->updateRgn = NewRgn();
    window->savedVisRgn = nullptr;
    window->controlList = nullptr;
    window->nextWindow = nullptr;
    window->refCon = refCon;
    window->eventID = gNextEventID++;
    window->title[0] = 0;
    window->parent = nullptr;
    if (title)
        std::memcpy(window->title, title, size_t(title[0]) + 1);
    if (behind)
        link_after(window, behind);
    else
        link_back(window);
    if (visible)
        ShowWindow(window);
    return window;
}

WindowPtr NewWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title, Boolean visible, short procID,
                    WindowPtr behind, Boolean goAwayFlag, long refCon)
{
    return NewCWindow(wStorage, boundsRect, title, visible, procID, behind, goAwayFlag, refCon);
}

void CloseWindow(WindowPtr window)
{
    if (!window)
        return;
    KillControls(window);
    // Unlinked before update_activation runs, so that FrontWindow can't choose the closing window
    // again.
    unlink(window);
    // NextActivateEvent reads the window through these pointers, so no entry may outlast the
    // window.
    gPendingActivates.erase(std::remove_if(gPendingActivates.begin(), gPendingActivates.end(),
                                           [&](const PendingActivate& p) { return p.window == window; }),
                            gPendingActivates.end());
    // Cleared so that update_activation neither writes to the closing window nor queues a
    // deactivation for it. The program gets no deactivate event for a window it closes.
    if (gActiveWindow == window)
        gActiveWindow = nullptr;
    // Children are released before activation is worked out, since a former child may now be the
    // front window.
    for (WindowPtr other = gWindowList; other; other = other->nextWindow)
        if (other->parent == window)
            other->parent = nullptr;
    update_activation();
    DisposeRgn(window->updateRgn);
    DisposeRgn(window->savedVisRgn);
    window->updateRgn = window->savedVisRgn = nullptr;
    DisposePixMapWithPixels(window->portPixMap);
    window->portPixMap = nullptr;
    ReleasePortRecord(*window);
    DesktopNoteChange();
}

void DisposeWindow(WindowPtr window)
{
    if (!window)
        return;
    // Read before CloseWindow takes the record apart.
    bool owned = window->ownsStorage;
    CloseWindow(window);
    if (owned)
        delete window;
}

void ShowWindow(WindowPtr window)
{
    // Showing a visible window again does nothing, so it doesn't invalidate the content a second
    // time.
    if (!window || window->visible)
        return;
    window->visible = true;
    invalidate_content(window);
    update_activation();
    DesktopNoteChange();
}

void HideWindow(WindowPtr window)
{
    if (!window || !window->visible)
        return;
    // Must precede update_activation, which then passes over this window and activates the next
    // one. Its update region is kept, but NextUpdateEvent skips it until it is shown again.
    window->visible = false;
    update_activation();
    DesktopNoteChange();
}

void SelectWindow(WindowPtr window)
{
    if (!window)
        return;
    if (window->parent) {
        SelectWindow(window->parent);
        return;
    }
    unlink(window);
    link_after(window, kFirstWindowOfClass);
    keep_children_in_front(window);
    update_activation();
    DesktopNoteChange();
}

// Unlike SelectWindow, this changes only the order: the highlighting and the active window stay as
// they are, and no activate events are queued.
void BringToFront(WindowPtr window)
{
    if (!window)
        return;
    if (window->parent) {
        BringToFront(window->parent);
        return;
    }
    unlink(window);
    link_after(window, kFirstWindowOfClass);
    keep_children_in_front(window);
    DesktopNoteChange();
}

void SendBehind(WindowPtr window, WindowPtr behindWindow)
{
    // A window can't go behind itself: once unlinked it would not be found, and link_after would
    // put it at the back.
    if (!window || window == behindWindow)
        return;
    unlink(window);
    if (behindWindow)
        link_after(window, behindWindow);
    else
        link_back(window);
    keep_children_in_front(window);
    update_activation();
    DesktopNoteChange();
}

// Changes only the look. gActiveWindow stays the same and no activate event is queued.
void HiliteWindow(WindowPtr window, Boolean fHilite)
{
    if (!window)
        return;
    window->hilited = fHilite;
    DesktopNoteChange();
}

void MoveWindow(WindowPtr window, short hGlobal, short vGlobal, Boolean front)
{
    if (!window)
        return;
    // Only the global origin changes. portRect and the backing store keep their values, so local
    // coordinates still hold and nothing needs redrawing by the program.
    window->globalOrigin = Point{vGlobal, hGlobal};
    if (front)
        SelectWindow(window);
    DesktopNoteChange();
}

void SizeWindow(WindowPtr window, short w, short h, Boolean fUpdate)
{
    if (!window || w < 0 || h < 0)
        return;
    // Taken before portRect changes, to work out below which part is new.
    Rect oldArea = content_area(window);
    Rect portRect{window->portRect.top, window->portRect.left, short(window->portRect.top + h),
                  short(window->portRect.left + w)};
    // Resized before the record is touched, so a failure leaves the window at its old size.
    if (!ResizePixMapPixels(window->portPixMap, backing_bounds(portRect)))
        return;
    window->portRect = portRect;
    RectRgn(window->visRgn, &portRect);
    Region content;
    RegionSetRect(content, content_area(window));
    if (fUpdate) {
        Region old, added;
        RegionSetRect(old, oldArea);
        // Only the enlargement is invalidated: going from 100 by 100 to 150 by 100 adds just the
        // strip from 100 to 150. Without fUpdate the program gets no update event for it.
        RegionCombine(content, old, RegionOp::Difference, added);
        change_update_region(window, added, false);
    }
    Region kept;
    // After shrinking, this drops pending update parts that now lie outside the content, which
    // could never be drawn.
    RegionCombine(**window->updateRgn, content, RegionOp::Intersect, kept);
    **window->updateRgn = std::move(kept);
    NoteRegionChange();
    DesktopNoteChange();
}

void SetWTitle(WindowPtr window, ConstStr255Param title)
{
    if (!window || !title)
        return;
    // Pascal strings hold their length in the first byte, so length plus one bytes are copied, 256
    // at most.
    std::memcpy(window->title, title, size_t(title[0]) + 1);
    DesktopNoteChange();
}

void GetWTitle(WindowPtr window, Str255 title)
{
    if (window && title)
        std::memcpy(title, window->title, size_t(window->title[0]) + 1);
}

void SetWRefCon(WindowPtr window, long data)
{
    if (window)
        window->refCon = data;
}

long GetWRefCon(WindowPtr window)
{
    return window ? window->refCon : 0;
}

short GetWindowKind(WindowPtr window)
{
    return window ? window->windowKind : 0;
}

void SetWindowKind(WindowPtr window, short kind)
{
    if (window)
        window->windowKind = kind;
}

WindowPtr FrontWindow()
{
    for (WindowPtr window = gWindowList; window; window = window->nextWindow)
        if (window->visible && !window->parent)
            return window;
    return nullptr;
}

void SetWindowParent(WindowPtr child, WindowPtr parent)
{
    if (!child || child == parent)
        return;
    // With a null parent only the tie is cut; the window keeps its place in the order.
    child->parent = parent;
    if (parent) {
        keep_children_in_front(parent);
        // The child may have been the active window until now, and FrontWindow no longer considers
        // it.
        update_activation();
        DesktopNoteChange();
    }
}

WindowPtr GetWindowList()
{
    return gWindowList;
}

WindowPtr GetNextWindow(WindowPtr window)
{
    return window ? window->nextWindow : nullptr;
}

Boolean IsWindowVisible(WindowPtr window)
{
    return window && window->visible;
}

Boolean IsWindowHilited(WindowPtr window)
{
    return window && window->hilited;
}

CGrafPtr GetWindowPort(WindowPtr window)
{
    return window;
}

WindowPtr GetWindowFromPort(CGrafPtr port)
{
    // The cast is valid only because portKind marks the port as the start of a WindowRecord.
    return port && port->portKind == kPortKindWindow ? static_cast<WindowPtr>(port) : nullptr;
}

// Searching by number instead of carrying a pointer means that an event whose window has since
// been closed gives null rather than a dangling pointer.
WindowPtr GetWindowFromEventMessage(UInt32 message)
{
    for (WindowPtr window = gWindowList; window; window = window->nextWindow)
        if (window->eventID == message)
            return window;
    return nullptr;
}

UInt32 GetEventMessageOfWindow(WindowPtr window)
{
    return window ? window->eventID : 0;
}

OSStatus GetWindowBounds(WindowPtr window, UInt16 regionCode, Rect* globalBounds)
{
    if (!window || !globalBounds)
        return paramErr;
    switch (regionCode) {
    case kWindowTitleBarRgn:
    case kWindowDragRgn: *globalBounds = TitleBarRectOf(window); return noErr;
    case kWindowCloseBoxRgn: *globalBounds = CloseBoxRectOf(window); return noErr;
    case kWindowGrowRgn: *globalBounds = GrowBoxRectOf(window); return noErr;
    case kWindowStructureRgn: *globalBounds = StructureRectOf(window); return noErr;
    case kWindowContentRgn:
    case kWindowGlobalPortRgn: *globalBounds = ContentRectOf(window); return noErr;
    case kWindowUpdateRgn:
        *globalBounds = (**window->updateRgn).rgnBBox;
        // The update region is in content coordinates: with globalOrigin.h at 100, a left edge of
        // 5 becomes 105. An empty box has no position and stays as it is.
        if (!EmptyRgn(window->updateRgn))
            OffsetRect(globalBounds, window->globalOrigin.h, window->globalOrigin.v);
        return noErr;
    default: return paramErr;
    }
}

OSStatus GetWindowRegion(WindowPtr window, UInt16 regionCode, RgnHandle region)
{
    if (!window || !region)
        return paramErr;
    // The update region keeps its true shape. The other codes are returned as the rectangle from
    // GetWindowBounds, and an unknown code passes on its paramErr.
    if (regionCode == kWindowUpdateRgn) {
        CopyRgn(window->updateRgn, region);
        OffsetRgn(region, window->globalOrigin.h, window->globalOrigin.v);
        return noErr;
    }
    Rect bounds;
    OSStatus status = GetWindowBounds(window, regionCode, &bounds);
    if (status == noErr)
        RectRgn(region, &bounds);
    return status;
}

void BeginUpdate(WindowPtr window)
{
    // A non-null savedVisRgn means an update is under way. A nested call is ignored, as it would
    // otherwise save the already narrowed visRgn and lose the full one.
    if (!window || window->savedVisRgn)
        return;
    window->savedVisRgn = NewRgn();
    CopyRgn(window->visRgn, window->savedVisRgn);
    RgnHandle local = NewRgn();
    CopyRgn(window->updateRgn, local);
    // visRgn is in local coordinates, so the update region is shifted from content coordinates
    // before the two are intersected. Until EndUpdate, visRgn covers only the part that needs
    // drawing.
    OffsetRgn(local, window->portRect.left, window->portRect.top);
    SectRgn(window->visRgn, local, window->visRgn);
    DisposeRgn(local);
    // Emptied here rather than in EndUpdate, so anything invalidated during the drawing is kept
    // for the next update event.
    SetEmptyRgn(window->updateRgn);
}

void EndUpdate(WindowPtr window)
{
    // Without a matching BeginUpdate there is nothing to restore, and the call does nothing.
    if (!window || !window->savedVisRgn)
        return;
    CopyRgn(window->savedVisRgn, window->visRgn);
    DisposeRgn(window->savedVisRgn);
    window->savedVisRgn = nullptr;
}

OSStatus InvalWindowRect(WindowPtr window, const Rect* bounds)
{
    if (!window)
        return paramErr;
    change_update_rect(window, bounds, false);
    return noErr;
}

OSStatus ValidWindowRect(WindowPtr window, const Rect* bounds)
{
    if (!window)
        return paramErr;
    change_update_rect(window, bounds, true);
    return noErr;
}

OSStatus InvalWindowRgn(WindowPtr window, RgnHandle region)
{
    if (!window)
        return paramErr;
    change_update_rgn(window, region, false);
    return noErr;
}

OSStatus ValidWindowRgn(WindowPtr window, RgnHandle region)
{
    if (!window)
        return paramErr;
    change_update_rgn(window, region, true);
    return noErr;
}

void InvalRect(const Rect* badRect)
{
    // When the current port isn't a window's, GetWindowFromPort gives null and nothing is
    // invalidated.
    InvalWindowRect(GetWindowFromPort(CurrentPort()), badRect);
}

void ValidRect(const Rect* goodRect)
{
    ValidWindowRect(GetWindowFromPort(CurrentPort()), goodRect);
}

// With take false the event stays queued and the next call returns the same activation. The
// caller's record is written only when the result is true.
bool NextActivateEvent(EventRecord* event, bool take)
{
    if (gPendingActivates.empty())
        return false;
    PendingActivate pending = gPendingActivates.front();
    *event = window_event(activateEvt, pending.window, pending.active ? activeFlag : 0);
    if (take)
        gPendingActivates.pop_front();
    return true;
}

// Frontmost windows come first. Nothing is removed here, so the same window is reported again
// until its update region is empty.
bool NextUpdateEvent(EventRecord* event)
{
    for (WindowPtr window = gWindowList; window; window = window->nextWindow)
        if (window->visible && !EmptyRgn(window->updateRgn)) {
            *event = window_event(updateEvt, window, 0);
            return true;
        }
    return false;
}

std::vector<WindowPtr> VisibleWindowsBackToFront()
{
    std::vector<WindowPtr> windows;
    for (WindowPtr window = gWindowList; window; window = window->nextWindow)
        if (window->visible)
            windows.push_back(window);
    // Back to front suits painting, where each later window covers the earlier ones.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

void CloseAllWindows()
{
    // DisposeWindow unlinks the head each time, so the loop ends with an empty list.
    while (gWindowList)
        DisposeWindow(gWindowList);
    gActiveWindow = nullptr;
    gPendingActivates.clear();
    gNextEventID = 1;
}
