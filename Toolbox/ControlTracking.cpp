// Finding and tracking controls: the part under a point, and following a press until the
// button is released (pressed buttons, repeating scroll-bar arrows and pages, the dragged
// thumb, pop-up menus).  No globals.
#include "ControlParts.h"

#include "EventInput.h"
#include "PointerTracking.h"

#include <algorithm>

namespace {

// Turns a mouse press into a part code and the control's response. TestControl finds the part
// under a point, FindControl applies it along a window's list, and TrackControl uses it to pick
// one of four loops or calls: button, repeating part, thumb or pop-up menu. Pointer positions
// arrive in global coordinates and are converted to the owner's before any comparison. Feedback
// goes through HiliteControl and SetControlValue, which redraw the control when its state changes.
constexpr UInt32 kFirstRepeatTicks = 12;
constexpr UInt32 kRepeatTicks = 4;

void run_action(ControlHandle control, ControlActionUPP action, short part)
{
    if (action)
        action(control, part);
}

// Highlights and calls the action before waiting for the pointer, so the action runs at least
// once, and gets part 0 while the pointer is outside. The release ends the loop without a further
// call.
short track_button(ControlHandle control, short part, ControlActionUPP action)
{
    WindowPtr owner = (**control).contrlOwner;
    bool inside = true;
    for (;;) {
        HiliteControl(control, inside ? part : 0);
        run_action(control, action, inside ? part : 0);
        Point pt;
        MouseTrackingResult result = TrackMouseGlobal(&pt);
        // A control hidden or made inactive during the press tests as part 0 and so counts as
        // left.
        inside = TestControl(control, WindowLocalPoint(owner, pt)) == part;
        if (result == kMouseTrackingMouseUp)
            break;
    }
    HiliteControl(control, 0);
    // A pending quit request turns even a release over the part into 0, so it is not reported as a
    // click.
    return inside && !QuitRequestPending() ? part : 0;
}

// Arrows and page areas step at the press and then repeatedly while held over the part.
short track_repeating(ControlHandle control, short part, ControlActionUPP action)
{
    WindowPtr owner = (**control).contrlOwner;
    HiliteControl(control, part);
    run_action(control, action, part);
    // A press handled at tick 100 is due to repeat at 112, and then at 116 and 120 if each step is
    // prompt.
    UInt32 due = CurrentTicks() + kFirstRepeatTicks;
    bool inside = true;
    for (;;) {
        Point pt;
        bool released = WaitPointerStep(due, &pt);
        inside = TestControl(control, WindowLocalPoint(owner, pt)) == part;
        HiliteControl(control, inside ? part : 0);
        // Leaving before the clock is checked keeps the release from adding one more step.
        if (released)
            break;
        if (CurrentTicks() >= due) {
            if (inside)
                run_action(control, action, part);
            // Counted from now and not from the old due time, so a slow action delays the next
            // step instead of causing a burst. It also advances while the pointer is outside.
            due = CurrentTicks() + kRepeatTicks;
        }
    }
    HiliteControl(control, 0);
    return inside ? part : 0;
}

short track_thumb(ControlHandle control, Point start, ControlActionUPP action)
{
    WindowPtr owner = (**control).contrlOwner;
    ScrollBarParts parts = ScrollBarPartsOf(**control);
    // The distance from the thumb's leading edge to the press is kept for the whole drag, so the
    // thumb does not jump to the pointer. With the thumb at 50, a press at 56 and a track starting
    // at 16, a pointer at 80 gives a lead of 80 - 6 - 16 = 58.
    int grab = parts.vertical ? start.v - parts.thumb.top : start.h - parts.thumb.left;
    int trackStart = parts.vertical ? parts.track.top : parts.track.left;
    HiliteControl(control, kControlIndicatorPart);
    for (;;) {
        Point pt;
        MouseTrackingResult result = TrackMouseGlobal(&pt);
        Point local = WindowLocalPoint(owner, pt);
        int lead = (parts.vertical ? local.v : local.h) - grab - trackStart;
        short value = ScrollValueAt(**control, lead);
        // Several pointer positions can map to one value; redrawing and calling the action are
        // skipped for those.
        if (value != (**control).contrlValue) {
            SetControlValue(control, value);
            run_action(control, action, kControlIndicatorPart);
        }
        // Tested last so that the position of the release still sets the value.
        if (result == kMouseTrackingMouseUp)
            break;
    }
    HiliteControl(control, 0);
    return kControlIndicatorPart;
}

short track_popup(ControlHandle control)
{
    ControlRecord& c = **control;
    if (!c.popupMenu)
        return 0;
    Rect box = PopupBoxOf(c);
    // PopUpMenuSelect takes the vertical coordinate before the horizontal one, hence corner.v
    // first below.
    Point corner = WindowGlobalPoint(c.contrlOwner, Point{box.top, short(box.left + 1)});
    HiliteControl(control, kControlMenuPart);
    long choice = PopUpMenuSelect(c.popupMenu, corner.v, corner.h, c.contrlValue);
    HiliteControl(control, 0);
    // The low 16 bits hold the item number. Zero means nothing was chosen, and the old value
    // stays; picking the current item again still returns the menu part.
    if ((choice & 0xFFFF) == 0)
        return 0;
    SetControlValue(control, short(choice & 0xFFFF));
    return kControlMenuPart;
}

short scroll_bar_part(const ControlRecord& c, Point pt)
{
    ScrollBarParts parts = ScrollBarPartsOf(c);
    if (!ScrollBarActive(c))
        return kControlNoPart;
    if (PtInRect(pt, &parts.up))
        return kControlUpButtonPart;
    if (PtInRect(pt, &parts.down))
        return kControlDownButtonPart;
    // A bar too short for a thumb still has working arrows, but its track answers to nothing.
    if (EmptyRect(&parts.thumb))
        return kControlNoPart;
    if (PtInRect(pt, &parts.thumb))
        return kControlIndicatorPart;
    // Only track points beside the thumb get this far. With a vertical thumb from 50 to 66, a
    // point at 30 pages up and one at 90 pages down.
    bool before = parts.vertical ? pt.v < parts.thumb.top : pt.h < parts.thumb.left;
    return before ? kControlPageUpPart : kControlPageDownPart;
}

}  // namespace

short TestControl(ControlHandle theControl, Point testPoint)
{
    if (!IsLiveControl(theControl))
        return kControlNoPart;
    const ControlRecord& c = **theControl;
    // Only the inactive state blocks a hit. A control showing a pressed part must still be found,
    // because the tracking loops call this while it is highlighted.
    if (!c.contrlVis || c.contrlHilite == kControlInactivePart || !PtInRect(testPoint, &c.contrlRect))
        return kControlNoPart;
    if (IsScrollBar(c))
        return scroll_bar_part(c, testPoint);
    if (IsPopupButton(c))
        return kControlMenuPart;
    return c.procID == pushButProc ? kControlButtonPart : kControlCheckBoxPart;
}

short FindControl(Point thePoint, WindowPtr theWindow, ControlHandle* theControl)
{
    ControlHandle found = nullptr;
    short part = kControlNoPart;
    // The search goes on after a hit, so where controls overlap the last in the list wins, which
    // is also the one DrawControls paints last.
    for (ControlHandle c = theWindow ? theWindow->controlList : nullptr; c; c = (**c).nextControl)
        if (short hit = TestControl(c, thePoint)) {
            found = c;
            part = hit;
        }
    if (theControl)
        *theControl = found;
    return part;
}

short TrackControl(ControlHandle theControl, Point startPoint, ControlActionUPP actionProc)
{
    short part = TestControl(theControl, startPoint);
    if (part == kControlNoPart)
        return kControlNoPart;
    // kControlUseOwnAction is a marker and not a callable address, so it has to be replaced before
    // a loop can call it. The control's own procedure may be null, which run_action accepts.
    ControlActionUPP action = actionProc == kControlUseOwnAction ? (**theControl).contrlAction : actionProc;
    switch (part) {
    case kControlIndicatorPart: return track_thumb(theControl, startPoint, action);
    case kControlMenuPart: return track_popup(theControl);
    case kControlUpButtonPart:
    case kControlDownButtonPart:
    case kControlPageUpPart:
    case kControlPageDownPart: return track_repeating(theControl, part, action);
    default: return track_button(theControl, part, action);
    }
}
