// Pointer steps and window coordinates for the tracking managers.  No globals.
#include "PointerTracking.h"

#include "EventInput.h"
#include "EventQueue.h"

bool WaitPointerStep(UInt32 deadline, Point* where)
{
    // A reference, so the test below sees the input change while waiting; start is a copy to
    // compare with.
    const InputState& input = CurrentInput();
    Point start = input.mouse;
    WaitForInputUntil(deadline, [&] {
        return input.mouse.h != start.h || input.mouse.v != start.v || !input.buttonDown || QueueHasPending(mouseUp);
    });
    EventRecord release{};
    // Taking the mouse-up keeps it from being handled a second time, and its own position tells
    // where the button rose even if the pointer has moved on since.
    bool took = QueueRemoveFirst(mouseUp, &release);
    *where = took ? release.where : input.mouse;
    return took || !input.buttonDown;
}

Point WindowLocalPoint(WindowPtr window, Point global)
{
    // With the window's origin at 100 and portRect.left at 50, a global h of 130 becomes 80.
    return Point{short(global.v - window->globalOrigin.v + window->portRect.top),
                 short(global.h - window->globalOrigin.h + window->portRect.left)};
}

Point WindowGlobalPoint(WindowPtr window, Point local)
{
    return Point{short(local.v + window->globalOrigin.v - window->portRect.top),
                 short(local.h + window->globalOrigin.h - window->portRect.left)};
}
