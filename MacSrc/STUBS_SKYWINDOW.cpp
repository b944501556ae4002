// The sky window's content handler (see STUBS_SKYWINDOW.h).  No globals of its own.
#include "MacSrc/STUBS_SKYWINDOW.h"

#include <cstdlib>

#include "Catalogues/STATE.h"
#include "SkyDisplay/STARWIN.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/GUICOREX.h"

namespace {

// Tracks the press (at `press`, local to the sky window) until the button comes up (a click)
// or it is held too long or moved too far (a drag).  The tests run when the tracking reports
// an event.
bool press_is_drag(WindowPtr sky, Point press)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(sky));
    const UInt32 t0 = TickCount();
    bool drag = false;
    MouseTrackingResult result = kMouseTrackingMouseDown;
    while (!drag && result != kMouseTrackingMouseUp) {
        Point at{};
        TrackMouseLocation(nullptr, &at, &result);
        if (TickCount() > t0 + kClickTicks) {
            drag = true;
        } else {
            GetMouse(&at);
            drag = std::abs(at.h - press.h) > kClickSlop || std::abs(at.v - press.v) > kClickSlop;
        }
    }
    SetPort(saved);
    return drag;
}

}  // namespace

void DoFrontContent(EventRecord* event, WindowPtr)
{
    const windows_str* sky = window_record(win::sky);
    if (!State || !sky || !sky->window)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(sky->window));
    Point press = event->where;
    GlobalToLocal(&press);
    SetPort(saved);
    const bool held = (event->modifiers & (cmdKey | optionKey | controlKey)) != 0;
    if (!held && !press_is_drag(sky->window, press)) {
        click_on_sky(State);
        return;
    }
    if (event->modifiers & controlKey) {
        Mouse_op = Mouse_pan;
        pan_from_press(State, true);
        return;
    }
    Mouse_op = Mouse_zoom_box;
    zoom_box_from_press(State, press.h, press.v);
}
