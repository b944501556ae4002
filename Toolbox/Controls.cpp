// Control Manager records: every live control (gControls), the owner's control list, values,
// titles, visibility and highlighting, and the scroll-bar geometry that drawing and tracking
// share.  Drawing is ControlDrawing.cpp, finding and tracking ControlTracking.cpp.
#include "ControlParts.h"

#include "ManagerLook.h"
#include "Resources.h"

#include <algorithm>
#include <cstring>

namespace {

// Creates, changes and frees control records. NewControl registers each handle twice: in
// gControls, which tells whether a handle may still be read, and in the owner's controlList, which
// sets the order for drawing and hit testing; DisposeControl undoes both. Accessors look a handle
// up in gControls before touching its record, and give zero, null or no effect when it is absent.
// Changes of value or range pass through keep_in_range before the redraw. The scroll-bar functions
// convert between values and pixels from the record alone, so drawing and dragging share one
// calculation.
std::vector<ControlHandle> gControls;

bool known_kind(short procID)
{
    // Buttons must match exactly, while scroll bars and pop-up buttons ignore the low four bits,
    // so variants of those kinds are accepted too.
    return procID == pushButProc || procID == checkBoxProc || procID == radioButProc ||
           (procID & ~15) == scrollBarProc || (procID & ~15) == popupMenuProc;
}

void link_at_end(ControlHandle control)
{
    // Following the address of each link lets an empty list take the same path as a full one. The
    // new record's own nextControl is already null and ends the list.
    ControlHandle* link = &(**control).contrlOwner->controlList;
    while (*link)
        link = &(***link).nextControl;
    *link = control;
}

void unlink(ControlHandle control)
{
    for (ControlHandle* link = &(**control).contrlOwner->controlList; *link; link = &(***link).nextControl)
        if (*link == control) {
            *link = (**control).nextControl;
            return;
        }
}

void keep_in_range(ControlRecord& c)
{
    // The maximum is lifted first because std::clamp needs ordered limits. Minimum 10, maximum 5
    // and value 7 become 10, 10 and 10.
    if (c.contrlMax < c.contrlMin)
        c.contrlMax = c.contrlMin;
    c.contrlValue = std::clamp(c.contrlValue, c.contrlMin, c.contrlMax);
}

// A pop-up menu button takes its menu and range from the creation values.
void attach_popup_menu(ControlRecord& c)
{
    // Both creation values are read here before the real range overwrites them below.
    short menuID = c.contrlMin;
    c.popupTitleWidth = std::max<short>(0, c.contrlMax);
    c.popupMenu = GetMenuHandle(menuID);
    // A menu loaded here is inserted so that a later button naming the same id finds it through
    // GetMenuHandle and shares it.
    if (!c.popupMenu && (c.popupMenu = GetMenu(menuID)))
        InsertMenu(c.popupMenu, hierMenu);
    c.contrlMin = 1;
    // A missing or empty menu still gives the range 1 to 1, so the limits stay in order.
    c.contrlMax = c.popupMenu ? std::max<short>(1, CountMenuItems(c.popupMenu)) : 1;
    c.contrlValue = 1;
}

}  // namespace

bool IsLiveControl(ControlHandle control)
{
    // Compares handles only and never reads through them, so it can be asked about one already
    // disposed of.
    return control && std::find(gControls.begin(), gControls.end(), control) != gControls.end();
}

bool IsScrollBar(const ControlRecord& control)
{
    return (control.procID & ~15) == scrollBarProc;
}

bool IsPopupButton(const ControlRecord& control)
{
    return (control.procID & ~15) == popupMenuProc;
}

// The caller must pass a live handle, since contrlVis is read before Draw1Control makes its own
// check.
void RedrawControl(ControlHandle control)
{
    if ((**control).contrlVis)
        Draw1Control(control);
}

ControlHandle NewControl(WindowPtr owningWindow, const Rect* boundsRect, ConstStr255Param controlTitle,
                         Boolean initiallyVisible, short initialValue, short minimumValue, short maximumValue,
                         short procID, long controlReference)
{
    if (!owningWindow || !boundsRect || !known_kind(procID))
        return nullptr;
    // A handle is a separately allocated pointer to the record, so there are two allocations and
    // DisposeControl has two deletes. The braces zero the fields not set below, among them
    // nextControl, contrlAction and contrlHilite.
    ControlHandle control = new ControlRecord*(new ControlRecord{});
    ControlRecord& c = **control;
    c.contrlOwner = owningWindow;
    c.contrlRect = *boundsRect;
    c.contrlVis = initiallyVisible;
    c.contrlValue = initialValue;
    c.contrlMin = minimumValue;
    c.contrlMax = maximumValue;
    c.procID = procID;
    c.contrlRfCon = controlReference;
    // The first byte of the title is its length, so a two-letter title copies three bytes. Without
    // a title the zeroed length stands for an empty one.
    if (controlTitle)
        std::memcpy(c.contrlTitle, controlTitle, size_t(controlTitle[0]) + 1);
    // Must run before keep_in_range, because a pop-up button's limits are still a menu id and a
    // title width. Clamping first would turn id 130 and width 60 into a width of 130.
    if (IsPopupButton(c))
        attach_popup_menu(c);
    keep_in_range(c);
    gControls.push_back(control);
    link_at_end(control);
    RedrawControl(control);
    return control;
}

ControlHandle GetNewControl(short controlID, WindowPtr owningWindow)
{
    Handle resource = GetResource(FourCC("CNTL"), controlID);
    ControlResource decoded;
    if (!resource || !DecodeControlResource(HandleBytes(resource), decoded))
        return nullptr;
    Str255 title;
    // The length has to fit in one byte, so longer titles are cut at 255 characters.
    title[0] = UInt8(std::min<size_t>(decoded.title.size(), 255));
    std::memcpy(title + 1, decoded.title.data(), title[0]);
    return NewControl(owningWindow, &decoded.bounds, title, decoded.visible, decoded.value, decoded.minimum,
                      decoded.maximum, decoded.procID, decoded.refCon);
}

void DisposeControl(ControlHandle theControl)
{
    if (!IsLiveControl(theControl))
        return;
    // Unlinking reads the owner and the next control from the record, so it has to happen before
    // the deletes. The record is freed before the pointer that leads to it. The pop-up menu is
    // left alone, as other buttons may share it.
    unlink(theControl);
    gControls.erase(std::find(gControls.begin(), gControls.end(), theControl));
    delete *theControl;
    delete theControl;
}

void KillControls(WindowPtr theWindow)
{
    // Takes the head afresh each time because the previous one has been freed. The loop ends only
    // because each listed control is also in gControls; DisposeControl would leave any other in
    // place.
    while (theWindow && theWindow->controlList)
        DisposeControl(theWindow->controlList);
}

void ShowControl(ControlHandle theControl)
{
    if (!IsLiveControl(theControl) || (**theControl).contrlVis)
        return;
    (**theControl).contrlVis = true;
    RedrawControl(theControl);
}

void HideControl(ControlHandle theControl)
{
    if (!IsLiveControl(theControl) || !(**theControl).contrlVis)
        return;
    ControlRecord& c = **theControl;
    c.contrlVis = false;
    // Erases directly, since RedrawControl does nothing once contrlVis is false.
    look::DrawingSession session(c.contrlOwner);
    EraseRect(&c.contrlRect);
}

Boolean IsControlVisible(ControlHandle theControl)
{
    return IsLiveControl(theControl) && (**theControl).contrlVis;
}

void MoveControl(ControlHandle theControl, short h, short v)
{
    if (!IsLiveControl(theControl))
        return;
    Rect& r = (**theControl).contrlRect;
    // h and v are the new top-left corner, so they become a shift: left 40 and h 100 move the
    // control by 60 and keep its size.
    OffsetRect(&r, short(h - r.left), short(v - r.top));
    RedrawControl(theControl);
}

void SizeControl(ControlHandle theControl, short w, short h)
{
    if (!IsLiveControl(theControl))
        return;
    Rect& r = (**theControl).contrlRect;
    r.right = short(r.left + w);
    r.bottom = short(r.top + h);
    RedrawControl(theControl);
}

Rect* GetControlBounds(ControlHandle theControl, Rect* bounds)
{
    // A dead handle gives an empty rectangle, so the caller's variable is set in either case.
    if (bounds)
        *bounds = IsLiveControl(theControl) ? (**theControl).contrlRect : Rect{0, 0, 0, 0};
    return bounds;
}

void DrawControls(WindowPtr theWindow)
{
    for (ControlHandle c = theWindow ? theWindow->controlList : nullptr; c; c = (**c).nextControl)
        RedrawControl(c);
}

void HiliteControl(ControlHandle theControl, short hiliteState)
{
    // Tracking calls this at each pointer step, and leaving early for an unchanged state avoids a
    // redraw each time. The cast matches the stored byte, which can hold 255.
    if (!IsLiveControl(theControl) || (**theControl).contrlHilite == UInt8(hiliteState))
        return;
    (**theControl).contrlHilite = UInt8(hiliteState);
    RedrawControl(theControl);
}

short GetControlHilite(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).contrlHilite : 0;
}

short GetControlValue(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).contrlValue : 0;
}

void SetControlValue(ControlHandle theControl, short newValue)
{
    if (!IsLiveControl(theControl))
        return;
    ControlRecord& c = **theControl;
    short old = c.contrlValue;
    c.contrlValue = newValue;
    keep_in_range(c);
    // Compared after clamping: asking for 150 when the value is already at a maximum of 100
    // changes nothing and draws nothing.
    if (c.contrlValue != old)
        RedrawControl(theControl);
}

short GetControlMinimum(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).contrlMin : 0;
}

void SetControlMinimum(ControlHandle theControl, short newMinimum)
{
    if (!IsLiveControl(theControl))
        return;
    (**theControl).contrlMin = newMinimum;
    keep_in_range(**theControl);
    // Redrawn even if the value is unchanged, because the thumb depends on the range. Value 50
    // sits halfway in 0 to 100 but a sixth of the way along in 40 to 100.
    RedrawControl(theControl);
}

short GetControlMaximum(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).contrlMax : 0;
}

void SetControlMaximum(ControlHandle theControl, short newMaximum)
{
    if (!IsLiveControl(theControl))
        return;
    (**theControl).contrlMax = newMaximum;
    // A maximum below the minimum is raised to it, so order matters when moving a range down. From
    // 20 to 30, setting maximum 10 first leaves 20, and a later minimum of 0 does not lower it;
    // setting the minimum first gives 0 to 10.
    keep_in_range(**theControl);
    RedrawControl(theControl);
}

long GetControlReference(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).contrlRfCon : 0;
}

void SetControlReference(ControlHandle theControl, long data)
{
    if (IsLiveControl(theControl))
        (**theControl).contrlRfCon = data;
}

void GetControlTitle(ControlHandle theControl, Str255 title)
{
    if (!title)
        return;
    // Set first so that a dead handle yields an empty title.
    title[0] = 0;
    if (IsLiveControl(theControl))
        std::memcpy(title, (**theControl).contrlTitle, size_t((**theControl).contrlTitle[0]) + 1);
}

void SetControlTitle(ControlHandle theControl, ConstStr255Param title)
{
    if (!IsLiveControl(theControl) || !title)
        return;
    std::memcpy((**theControl).contrlTitle, title, size_t(title[0]) + 1);
    RedrawControl(theControl);
}

ControlActionUPP GetControlAction(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).contrlAction : nullptr;
}

void SetControlAction(ControlHandle theControl, ControlActionUPP actionProc)
{
    if (IsLiveControl(theControl))
        (**theControl).contrlAction = actionProc;
}

MenuHandle GetControlPopupMenuHandle(ControlHandle theControl)
{
    return IsLiveControl(theControl) ? (**theControl).popupMenu : nullptr;
}

bool ScrollBarActive(const ControlRecord& control)
{
    // Requiring a maximum above the minimum also keeps the span that ScrollBarPartsOf divides by
    // from being zero.
    return control.contrlHilite != kControlInactivePart && control.contrlMax > control.contrlMin;
}

ScrollBarParts ScrollBarPartsOf(const ControlRecord& control)
{
    const Rect& r = control.contrlRect;
    ScrollBarParts parts{};
    // A square bar counts as vertical.
    parts.vertical = r.bottom - r.top >= r.right - r.left;
    short thickness = short(parts.vertical ? r.right - r.left : r.bottom - r.top);
    short length = short(parts.vertical ? r.bottom - r.top : r.right - r.left);
    // Arrows are square until the bar is too short, then each takes half. A bar 16 thick and 200
    // long has arrows of 16 and a track of 168; one 20 long has arrows of 10 and no track.
    short arrow = std::min<short>(thickness, short(length / 2));
    if (parts.vertical) {
        parts.up = Rect{r.top, r.left, short(r.top + arrow), r.right};
        parts.down = Rect{short(r.bottom - arrow), r.left, r.bottom, r.right};
        parts.track = Rect{parts.up.bottom, r.left, parts.down.top, r.right};
    } else {
        parts.up = Rect{r.top, r.left, r.bottom, short(r.left + arrow)};
        parts.down = Rect{r.top, short(r.right - arrow), r.bottom, r.right};
        parts.track = Rect{r.top, parts.up.right, r.bottom, parts.down.left};
    }
    short trackLength = short(length - 2 * arrow);
    // Returns with the arrows and track filled in but the thumb and its travel still zero, which
    // callers take to mean there is no thumb.
    if (!ScrollBarActive(control) || trackLength < thickness)
        return parts;
    parts.thumbTravel = short(trackLength - thickness);
    // Widened to long because limits of -32768 and 32767 lie 65535 apart, more than a short holds.
    long span = long(control.contrlMax) - control.contrlMin;
    // With a travel of 152 and a range of 0 to 100, value 25 puts the thumb 25 * 152 / 100 = 38
    // pixels along the track.
    short offset = short((long(control.contrlValue) - control.contrlMin) * parts.thumbTravel / span);
    if (parts.vertical)
        parts.thumb =
            Rect{short(parts.track.top + offset), r.left, short(parts.track.top + offset + thickness), r.right};
    else
        parts.thumb =
            Rect{r.top, short(parts.track.left + offset), r.bottom, short(parts.track.left + offset + thickness)};
    return parts;
}

short ScrollValueAt(const ControlRecord& control, int thumbLead)
{
    ScrollBarParts parts = ScrollBarPartsOf(control);
    // Without travel the current value comes back, so a drag changes nothing and the division
    // below is never by zero.
    if (parts.thumbTravel <= 0)
        return control.contrlValue;
    // A pointer dragged past either end of the track holds the thumb at that end.
    long offset = std::clamp(thumbLead, 0, int(parts.thumbTravel));
    long span = long(control.contrlMax) - control.contrlMin;
    // Reverses the offset calculation in ScrollBarPartsOf, and adding half the travel rounds to
    // the nearest value. With a travel of 152 and a range of 0 to 100, lead 38 gives 3876 / 152 =
    // 25, and lead 39 gives 3976 / 152 = 26.
    return short(control.contrlMin + (offset * span + parts.thumbTravel / 2) / parts.thumbTravel);
}

Rect PopupBoxOf(const ControlRecord& control)
{
    Rect box = control.contrlRect;
    // A title wider than the control leaves an empty box at the right edge instead of one whose
    // left lies beyond its right: left 10, right 100 and width 120 give a left of 100.
    box.left = std::min<short>(box.right, short(box.left + control.popupTitleWidth));
    return box;
}
