// The Event Manager calls: taking events (with the installed event filter, gEventFilter),
// polling the mouse and keyboard, ticks and delays, and the small services (double-click
// time, the random sequence gRandomSeed, the date and time from gStartSeconds, the beep).
#include "Events.h"

#include "Backend/Backend.h"
#include "EventInput.h"
#include "EventQueue.h"

#include <cstring>
#include <ctime>

namespace {

EventFilterProc gEventFilter = nullptr;
// Stays between 1 and 2147483646: the step in Random maps 0 to 0, so a zero seed would repeat for
// ever.
SInt32 gRandomSeed = 1;
// 0 means not read yet; GetDateTime fills it together with gStartTicks.
UInt32 gStartSeconds = 0;  // since 1904, when the clock was first read
UInt32 gStartTicks = 0;

constexpr UInt32 kSecondsFrom1904To1970 = 2082844800u;

void null_event(EventRecord* event)
{
    const InputState& input = CurrentInput();
    *event = EventRecord{};
    event->what = nullEvent;
    event->when = CurrentTicks();
    event->where = input.mouse;
    event->modifiers = UInt16(input.modifiers | (input.buttonDown ? 0 : btnState));
}

// Hands a taken event to the filter; true when the program should get it.
bool offer_to_program(EventRecord* event)
{
    return !(gEventFilter && gEventFilter(event));
}

// The event has left the queue before the filter sees it. One that the filter claims is therefore
// gone, and the caller gets false with that event, not a null event, in the record.
bool take_now(UInt16 mask, EventRecord* event)
{
    if (QueueNext(mask, true, event))
        return offer_to_program(event);
    null_event(event);
    return false;
}

}  // namespace

Boolean WaitNextEvent(UInt16 eventMask, EventRecord* theEvent, UInt32 sleep, RgnHandle)
{
    EventRecord scratch;
    EventRecord* event = theEvent ? theEvent : &scratch;
    if (sleep == 0)
        return GetNextEvent(eventMask, event);
    UInt32 now = CurrentTicks();
    // Keeps the sum from wrapping: at tick 100 a sleep of 0xFFFFFFFF would give 99, a deadline
    // already past. The cap is kForever - 1 because kForever itself makes the wait give up on a
    // virtual clock with no script step to come.
    UInt32 deadline = sleep >= kForever - now ? kForever - 1 : now + sleep;
    EventRecord peek;
    // The wait merely peeks and its result is not needed: take_now looks again, and gives a null
    // event after a timeout or when nothing passes the mask.
    WaitForInputUntil(deadline, [&] { return QueueNext(eventMask, false, &peek); });
    return take_now(eventMask, event);
}

Boolean GetNextEvent(UInt16 eventMask, EventRecord* theEvent)
{
    EventRecord scratch;
    EventRecord* event = theEvent ? theEvent : &scratch;
    PumpInput();
    if (QueueNext(eventMask, false, event))
        return take_now(eventMask, event);
    // With nothing to return, the pause lets a virtual tick pass, so that a program polling in a
    // loop reaches the later script steps. The null event is made afterwards and carries the new
    // time.
    ActiveBackend().pollPause();
    null_event(event);
    return false;
}

// The event stays queued and does not go through the filter, so this can report an event that the
// filter claims when it is taken.
Boolean EventAvail(UInt16 eventMask, EventRecord* theEvent)
{
    EventRecord scratch;
    EventRecord* event = theEvent ? theEvent : &scratch;
    PumpInput();
    if (QueueNext(eventMask, false, event))
        return true;
    ActiveBackend().pollPause();
    null_event(event);
    return false;
}

void FlushEvents(UInt16 whichMask, UInt16 stopMask)
{
    QueueFlush(whichMask, stopMask);
}

OSErr PostEvent(UInt16 eventNum, UInt32 eventMsg)
{
    // Update and activate events come from the Window Manager inside QueueNext, and a null event
    // stands for an empty queue; none of them may be posted.
    if (eventNum == nullEvent || eventNum == updateEvt || eventNum == activateEvt)
        return paramErr;
    EventRecord event;
    null_event(&event);
    event.what = eventNum;
    event.message = eventMsg;
    QueuePost(event);
    return noErr;
}

Boolean Button()
{
    PollPause();
    return CurrentInput().buttonDown;
}

Boolean StillDown()
{
    PollPause();
    // The button state alone is not enough: a release and a new press gathered in one pump leave
    // buttonDown true, but their queued events show that the first press is over.
    return CurrentInput().buttonDown && !QueueHasPending(mouseUp) && !QueueHasPending(mouseDown);
}

Boolean WaitMouseUp()
{
    bool down = StillDown();
    if (!down)
        QueueRemoveFirst(mouseUp, nullptr);
    return down;
}

void GetMouse(Point* mouseLoc)
{
    PollPause();
    // A loop that follows a held button reads the pointer again and again: on the real clock,
    // while it has not moved since the last reading, wait for input (a tick at most) instead
    // of spinning.
    static Point last{-32768, -32768};
    // A reference to the live state, so the readings after the wait below see what its pumps
    // brought in.
    const InputState& input = CurrentInput();
    if (!ActiveBackend().virtualClock && input.buttonDown && input.mouse.h == last.h && input.mouse.v == last.v) {
        const Point still = last;
        WaitForInputUntil(CurrentTicks() + 1, [&] {
            return input.mouse.h != still.h || input.mouse.v != still.v || !input.buttonDown ||
                   QueueHasPending(mouseUp);
        });
    }
    last = input.mouse;
    if (!mouseLoc)
        return;
    *mouseLoc = input.mouse;
    GlobalToLocal(mouseLoc);
}

void GetKeys(KeyMap theKeys)
{
    PollPause();
    if (theKeys)
        std::memcpy(theKeys, CurrentInput().keys, sizeof(KeyMap));
}

OSStatus TrackMouseLocation(GrafPtr port, Point* outPt, MouseTrackingResult* outResult)
{
    Point where;
    MouseTrackingResult result = TrackMouseGlobal(&where);
    // GlobalToLocal works in the current port, so the given port is set for the conversion and the
    // caller's port is put back after it.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (port)
        SetPort(port);
    GlobalToLocal(&where);
    SetPort(saved);
    if (outPt)
        *outPt = where;
    if (outResult)
        *outResult = result;
    return noErr;
}

UInt32 TickCount()
{
    PollPause();
    return CurrentTicks();
}

void Delay(UInt32 numTicks, UInt32* finalTicks)
{
    UInt32 now = CurrentTicks();
    UInt32 deadline = numTicks >= kForever - now ? kForever - 1 : now + numTicks;
    // The condition never holds, so the wait ends at the deadline or early for a quit request;
    // finalTicks tells the tick really reached. Input gathered meanwhile stays queued.
    WaitForInputUntil(deadline, [] { return false; });
    if (finalTicks)
        *finalTicks = CurrentTicks();
}

UInt32 GetDblTime()
{
    return 30;
}

UInt32 GetCaretTime()
{
    return 32;
}

// The minimal standard generator (multiplier 16807, modulus 2^31 - 1), low 16 bits.
short Random()
{
    // The product needs 64 bits before the remainder is taken. From seed 1 the first two seeds are
    // 16807 and 282475249, which return 16807 and 15089.
    gRandomSeed = SInt32((SInt64(gRandomSeed) * 16807) % 2147483647);
    short value = short(gRandomSeed & 0xFFFF);
    return value == -32768 ? 0 : value;
}

void GetDateTime(UInt32* secs)
{
    if (!secs)
        return;
    // The host clock is read once; later calls add the ticks passed since then, so 150 ticks later
    // the result is 2 seconds higher.
    if (gStartSeconds == 0) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        gStartSeconds = UInt32(now + local.tm_gmtoff) + kSecondsFrom1904To1970;
        gStartTicks = CurrentTicks();
    }
    *secs = gStartSeconds + (CurrentTicks() - gStartTicks) / 60;
}

void SysBeep(short)
{
    ActiveBackend().beep();
}

EventFilterProc SetEventFilter(EventFilterProc filter)
{
    EventFilterProc previous = gEventFilter;
    gEventFilter = filter;
    return previous;
}

void ResetEventServices()
{
    gEventFilter = nullptr;
    gRandomSeed = 1;
    gStartSeconds = 0;
    gStartTicks = 0;
}
