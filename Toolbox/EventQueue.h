// The event queue: mouse, keyboard and disk events first in first out, operating-system and
// high-level events after the Window Manager's update events.
#pragma once

#include "Events.h"

void QueuePost(const EventRecord& event);
// The next event the mask lets through, in priority order (activate events and update
// events come from the Window Manager); removed from the queue when take is set.
bool QueueNext(UInt16 mask, bool take, EventRecord* event);
bool QueueHasPending(UInt16 what);
bool QueueRemoveFirst(UInt16 what, EventRecord* event);
void QueueFlush(UInt16 whichMask, UInt16 stopMask);
void QueueClear();
