// The input side of the Event Manager: the pointer, button, keys and modifiers (gInput),
// events posted from back-end and script input, the end of a headless script (held button
// released, then the quit request when asked for: gQuitWhenScriptEnds), the quit request
// (gQuit, gQuitTick) and that of a signal (gSignalQuit), and the waiting rules that let
// virtual time pass.
#include "EventInput.h"

#include "Backend/Backend.h"
#include "EventQueue.h"
#include "Script.h"

#include <csignal>
#include <cstring>

namespace {

InputState gInput{};
bool gQuitWhenScriptEnds = false;
bool gQuitDelivered = false;
volatile std::sig_atomic_t gSignalQuit = 0;

// The quit request is offered to every reader of high-level events, ahead of any other event,
// until the program takes it (QuitRequestAnswered); a reader that takes it and drops it gets
// it again at the next pump.
enum class Quit_request { none, offered, taken };
Quit_request gQuit = Quit_request::none;
UInt32 gQuitTick = 0;
UInt32 gQuitRequests = 0;  // counts the requests, so that a wait sees one come

void post(UInt16 what, UInt32 message, UInt16 modifiers)
{
    EventRecord event{};
    event.what = what;
    event.message = message;
    event.when = ActiveBackend().ticks();
    event.where = gInput.mouse;
    event.modifiers = UInt16(modifiers | (gInput.buttonDown ? 0 : btnState));
    QueuePost(event);
}

void set_key_held(UInt8 keyCode, bool held)
{
    if (keyCode == 0 || keyCode >= 128)
        return;
    UInt8 bit = UInt8(1u << (keyCode & 7));
    if (held)
        gInput.keys[keyCode >> 3] |= bit;
    else
        gInput.keys[keyCode >> 3] &= UInt8(~bit);
}

// Once a headless script has run out, a held button is let go, and the quit request
// follows when the run asked for it.
void finish_exhausted_script(UInt32 now)
{
    if (!ActiveBackend().virtualClock || !ScriptExhausted(now))
        return;
    if (gInput.buttonDown)
        InputMouseButton(false, gInput.modifiers);
    if (gQuitWhenScriptEnds && !gQuitDelivered)
        InputQuitRequest();
}

}  // namespace

const InputState& CurrentInput()
{
    return gInput;
}

void InputMouseMoved(Point where)
{
    gInput.mouse = where;
}

void InputMouseButton(bool down, UInt16 modifiers)
{
    if (!down && !gInput.buttonDown)
        return;  // let go already (for the quit request): this release is no event
    gInput.buttonDown = down;
    post(down ? mouseDown : mouseUp, 0, modifiers);
}

void InputKey(bool down, bool repeat, UInt8 charCode, UInt8 keyCode, UInt16 modifiers)
{
    set_key_held(keyCode, down);
    UInt16 what = !down ? keyUp : repeat ? autoKey : keyDown;
    post(what, UInt32(charCode) | (UInt32(keyCode) << 8), modifiers);
}

void InputWheel(short notches, UInt16 modifiers)
{
    if (notches != 0)
        post(wheelEvt, UInt32(SInt32(notches)), modifiers);
}

void InputModifiersHeld(UInt16 modifiers)
{
    gInput.modifiers = modifiers;
}

void InputQuitRequest()
{
    gQuitDelivered = true;
    if (gQuit == Quit_request::none)
        gQuitTick = ActiveBackend().ticks();
    gQuit = Quit_request::offered;
    ++gQuitRequests;
}

bool QuitRequestPending()
{
    return gQuit != Quit_request::none;
}

bool OfferQuitRequest(bool take, EventRecord* event)
{
    if (gQuit != Quit_request::offered)
        return false;
    *event = EventRecord{};
    event->what = kHighLevelEvent;
    event->message = kQuitRequestMessage;
    event->when = gQuitTick;
    event->where = gInput.mouse;
    event->modifiers = UInt16(gInput.modifiers | (gInput.buttonDown ? 0 : btnState));
    if (take)
        gQuit = Quit_request::taken;
    return true;
}

void QuitRequestAnswered()
{
    gQuit = Quit_request::none;
}

void InputSuspendResume(bool resume)
{
    post(osEvt, (suspendResumeMessage << 24) | (resume ? resumeFlag : 0), gInput.modifiers);
}

void InputDesktopResized(short oldWidth, short oldHeight)
{
    UInt32 sides = (UInt32(oldWidth & 0xFFF) << 12) | UInt32(oldHeight & 0xFFF);
    post(osEvt, (desktopResizedMessage << 24) | sides, gInput.modifiers);
}

void InputQuitFromSignal()
{
    gSignalQuit = 1;
}

void PumpInput()
{
    const Backend& backend = ActiveBackend();
    backend.gatherInput();
    if (gSignalQuit) {
        gSignalQuit = 0;
        InputQuitRequest();
    }
    UInt32 now = backend.ticks();
    ScriptRunDue(now);
    finish_exhausted_script(now);
    if (gQuit == Quit_request::taken)
        gQuit = Quit_request::offered;
    // Whatever follows a held button (a drag, a menu, a pressed control) ends for the quit.
    if (gQuit != Quit_request::none && gInput.buttonDown)
        InputMouseButton(false, gInput.modifiers);
    backend.present();
}

void PollPause()
{
    ActiveBackend().pollPause();
    PumpInput();
}

bool WaitForInputUntil(UInt32 deadline, const std::function<bool()>& ready)
{
    const Backend& backend = ActiveBackend();
    const UInt32 requests = gQuitRequests;
    for (;;) {
        PumpInput();
        if (ready())
            return true;
        if (gQuitRequests != requests)
            return false;  // the program is to end: it need not wait for more
        UInt32 now = backend.ticks();
        if (now >= deadline)
            return false;
        UInt32 until = std::min(deadline, ScriptNextDueTick(now));
        if (until == kForever && backend.virtualClock)
            return false;  // nothing can come any more
        if (until <= now)
            until = now + 1;
        backend.waitUntil(until);
    }
}

MouseTrackingResult TrackMouseGlobal(Point* where)
{
    Point start = gInput.mouse;
    auto changed = [&] {
        return gInput.mouse.h != start.h || gInput.mouse.v != start.v || !gInput.buttonDown || QueueHasPending(mouseUp);
    };
    WaitForInputUntil(kForever, changed);
    EventRecord release;
    *where = gInput.mouse;
    if (QueueRemoveFirst(mouseUp, &release)) {
        *where = release.where;
        return kMouseTrackingMouseUp;
    }
    return gInput.buttonDown ? kMouseTrackingMouseDragged : kMouseTrackingMouseUp;
}

UInt32 CurrentTicks()
{
    return ActiveBackend().ticks();
}

bool NoInputCanArrive()
{
    const Backend& backend = ActiveBackend();
    return backend.virtualClock && ScriptExhausted(backend.ticks());
}

void SetQuitWhenScriptEnds(bool quit)
{
    gQuitWhenScriptEnds = quit;
}

void ResetInput()
{
    gInput = InputState{};
    gQuitWhenScriptEnds = false;
    gQuitDelivered = false;
    gSignalQuit = 0;
    gQuit = Quit_request::none;
    gQuitTick = 0;
    QueueClear();
    ScriptReset();
}
