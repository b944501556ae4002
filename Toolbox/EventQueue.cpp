// The event queue (gInputQueue for mouse, keyboard and disk events; gLateQueue for
// operating-system and high-level events), merged with the Window Manager's activate and
// update events in the Event Manager's priority order, after the quit request (EventInput.cpp).
// Used by Events.cpp and EventInput.cpp.
#include "EventQueue.h"

#include "EventInput.h"
#include "WindowEvents.h"

#include <deque>

namespace {

std::deque<EventRecord> gInputQueue;
std::deque<EventRecord> gLateQueue;
constexpr size_t kQueueLimit = 4096;

bool in_mask(UInt16 mask, UInt16 what)
{
    // kHighLevelEvent is 23, past the 16 bits of a mask, so it is tested by a bit of its own,
    // 0x0400, and not by 1 << what.
    if (what == kHighLevelEvent)
        return (mask & highLevelEventMask) != 0;
    return what < 16 && (mask & (1u << what)) != 0;
}

bool take_from(std::deque<EventRecord>& queue, UInt16 mask, bool take, EventRecord* event)
{
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!in_mask(mask, it->what))
            continue;
        *event = *it;
        // The erase makes the iterator invalid; the copy above is made first and the loop is left
        // at once.
        if (take)
            queue.erase(it);
        return true;
    }
    return false;
}

}  // namespace

void QueuePost(const EventRecord& event)
{
    bool late = event.what == osEvt || event.what == kHighLevelEvent;
    std::deque<EventRecord>& queue = late ? gLateQueue : gInputQueue;
    // At 4096 events the oldest one gives way, so the newest input still gets in.
    if (queue.size() >= kQueueLimit)
        queue.pop_front();
    queue.push_back(event);
}

bool QueueNext(UInt16 mask, bool take, EventRecord* event)
{
    if ((mask & highLevelEventMask) && OfferQuitRequest(take, event))
        return true;
    if ((mask & activMask) && NextActivateEvent(event, take))
        return true;
    if (take_from(gInputQueue, mask, take, event))
        return true;
    // NextUpdateEvent is not told about take: a peek and a take ask the same of it.
    if ((mask & updateMask) && NextUpdateEvent(event))
        return true;
    return take_from(gLateQueue, mask, take, event);
}

bool QueueHasPending(UInt16 what)
{
    // Looks in gInputQueue alone, so osEvt and kHighLevelEvent are not found here, even when
    // posted.
    for (const EventRecord& event : gInputQueue)
        if (event.what == what)
            return true;
    return false;
}

bool QueueRemoveFirst(UInt16 what, EventRecord* event)
{
    for (auto it = gInputQueue.begin(); it != gInputQueue.end(); ++it)
        if (it->what == what) {
            if (event)
                *event = *it;
            gInputQueue.erase(it);
            return true;
        }
    return false;
}

void QueueFlush(UInt16 whichMask, UInt16 stopMask)
{
    for (auto it = gInputQueue.begin(); it != gInputQueue.end();) {
        // The stop test comes first, so the stopping event stays even if whichMask names it too.
        // With key-down, mouse-down, key-down queued, flushing keyDownMask up to mDownMask removes
        // just the first key-down.
        if (in_mask(stopMask, it->what))
            return;
        if (in_mask(whichMask, it->what))
            it = gInputQueue.erase(it);
        else
            ++it;
    }
}

void QueueClear()
{
    gInputQueue.clear();
    gLateQueue.clear();
}
