// The Apple Event Manager's handler table (gHandlers), the dispatch of high-level events, and
// the events sent to the desktop's opener.
#include "AppleEvents.h"

#include "EventInput.h"
#include "EventQueue.h"
#include "LaunchServices.h"
#include "Processes.h"
#include "Toolbox.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Keeps a table of handlers keyed by event class and ID, and turns queued high-level events into
// AppleEvent values for them. Attributes and parameters are lists of keyed bytes served by one
// shared pair of helpers, get_keyed and put_keyed. Outgoing events are built with
// AECreateAppleEvent, given a direct parameter and passed to AESend, which accepts only the
// desktop's opener as target. During a waiting send, the caller's idle routine is run from a
// callback that also pumps input.
struct Installed_handler {
    AEEventClass eventClass;
    AEEventID eventID;
    AEEventHandlerProcPtr handler;
    long refcon;
};

std::vector<Installed_handler> gHandlers;

// The result points into gHandlers, so it is valid only until the table grows or is cleared.
Installed_handler* handler_of(AEEventClass eventClass, AEEventID eventID)
{
    for (Installed_handler& h : gHandlers)
        if (h.eventClass == eventClass && h.eventID == eventID)
            return &h;
    return nullptr;
}

AppleEvent event_of(const EventRecord& record)
{
    if (record.message == kQuitRequestMessage)
        return AppleEvent{kCoreEventClass, kAEQuitApplication, {}};
    // The casts to UInt16 stop a negative coordinate from spreading its sign into the other half.
    // For 'odoc', v holds 0x6F64 and h holds 0x6F63, which join to 0x6F646F63.
    UInt32 id = (UInt32(UInt16(record.where.v)) << 16) | UInt16(record.where.h);
    return AppleEvent{record.message, id, {}};
}

// Looks up the first item with the keyword. On failure none of the outputs is written, so callers
// must check the result before using them.
OSErr get_keyed(const std::vector<AEAttribute>& items, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                void* dataPtr, Size maximumSize, Size* actualSize)
{
    for (const AEAttribute& item : items) {
        if (item.keyword != keyword)
            continue;
        if (desiredType != typeWildCard && desiredType != item.type)
            return errAEDescNotFound;
        Size size = Size(item.data.size());
        if (typeCode)
            *typeCode = item.type;
        // Reports the full stored size even when less is copied: with 10 bytes stored and a
        // maximumSize of 4, four bytes are copied, actualSize is 10 and the result is noErr. A
        // caller can thus ask for the size first with a null buffer.
        if (actualSize)
            *actualSize = size;
        if (dataPtr && maximumSize > 0 && size > 0)
            std::memcpy(dataPtr, item.data.data(), size_t(std::min(size, maximumSize)));
        return noErr;
    }
    return errAEDescNotFound;
}

// Replaces the item that has this keyword or appends a new one, so a list built through here holds
// each keyword once. Empty data is allowed, with or without a pointer.
OSErr put_keyed(std::vector<AEAttribute>& items, AEKeyword keyword, DescType typeCode, const void* dataPtr,
                Size dataSize)
{
    if (dataSize < 0 || (dataSize > 0 && !dataPtr))
        return paramErr;
    const auto* bytes = static_cast<const UInt8*>(dataPtr);
    // Copied before the list is touched, so dataPtr may even point into the bytes being replaced.
    std::vector<UInt8> data(bytes, bytes + dataSize);
    for (AEAttribute& item : items) {
        if (item.keyword == keyword) {
            item.type = typeCode;
            item.data = std::move(data);
            return noErr;
        }
    }
    items.push_back(AEAttribute{keyword, typeCode, std::move(data)});
    return noErr;
}

bool addresses_the_opener(const AEAddressDesc& target)
{
    ProcessSerialNumber psn{};
    // The exact size is checked first because the bytes are then copied over a whole
    // ProcessSerialNumber.
    if (target.descriptorType != typeProcessSerialNumber || target.data.size() != sizeof psn)
        return false;
    std::memcpy(&psn, target.data.data(), sizeof psn);
    return psn.highLongOfPSN == 0 && psn.lowLongOfPSN == kDesktopOpenerProcess;
}

// While the opener runs, every hundredth of a second: the idle routine with the next update,
// activate or operating-system event (a null event when none), until it says to stop.  The
// wait is the opener's, so no ticks of the headless clock pass for it.
std::function<void()> idle_calls(AEIdleUPP idle)
{
    // The flag is shared so that copies of the returned function agree on whether the idle routine
    // has asked to stop.
    auto calling = std::make_shared<bool>(true);
    return [idle, calling] {
        constexpr useconds_t kPauseMicroseconds = 10000;
        // Input is pumped first so that events it queues can be delivered in the same pass.
        PumpInput();
        EventRecord event{};
        // The mask leaves out key and mouse events, which are not taken from the queue here.
        if (!QueueNext(updateMask | activMask | osMask, true, &event)) {
            event.what = nullEvent;
            event.when = CurrentTicks();
            event.where = CurrentInput().mouse;
        }
        // The idle routine may write to these two, but the values are dropped; the pause below is
        // fixed.
        long sleep = 1;
        RgnHandle region = nullptr;
        // Once the routine has returned true it is not called again, while pumping and pausing go
        // on until the opener is done.
        if (*calling && idle(&event, &sleep, &region))
            *calling = false;
        ::usleep(kPauseMicroseconds);
    };
}

}  // namespace

OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler,
                            long handlerRefcon, Boolean)
{
    if (!handler)
        return paramErr;
    // Replacing in place keeps one entry per class and ID, so the first match in handler_of is the
    // only one.
    if (Installed_handler* installed = handler_of(eventClass, eventID)) {
        installed->handler = handler;
        installed->refcon = handlerRefcon;
        return noErr;
    }
    gHandlers.push_back(Installed_handler{eventClass, eventID, handler, handlerRefcon});
    return noErr;
}

OSErr AEProcessAppleEvent(const EventRecord* theEventRecord)
{
    if (!theEventRecord || theEventRecord->what != kHighLevelEvent)
        return errAEEventNotHandled;
    AppleEvent event = event_of(*theEventRecord);
    // Done before the handler lookup, so the quit request counts as answered even when no handler
    // is installed.
    if (theEventRecord->message == kQuitRequestMessage)
        QuitRequestAnswered();
    Installed_handler* installed = handler_of(event.eventClass, event.eventID);
    if (!installed)
        return errAEEventNotHandled;
    // Taken before the handler runs, since the handler may change what is on the screen; without a
    // handler this point is not reached.
    if (event.eventClass == kCoreEventClass && event.eventID == kAEQuitApplication)
        ToolboxTakeScreenshot();
    AppleEvent reply{};
    // The reply is local and is discarded after the call. The table entry is not used once the
    // handler is running, so a handler may install others.
    return installed->handler(&event, &reply, installed->refcon);
}

void AppleEventsShutdown()
{
    gHandlers.clear();
}

OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!theAppleEvent)
        return paramErr;
    return get_keyed(theAppleEvent->attributes, theAEKeyword, desiredType, typeCode, dataPtr, maximumSize, actualSize);
}

OSErr AEPutAttributePtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                        Size dataSize)
{
    if (!theAppleEvent)
        return paramErr;
    return put_keyed(theAppleEvent->attributes, theAEKeyword, typeCode, dataPtr, dataSize);
}

OSErr AEGetParamPtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType, DescType* typeCode,
                    void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!theAppleEvent)
        return paramErr;
    return get_keyed(theAppleEvent->parameters, theAEKeyword, desiredType, typeCode, dataPtr, maximumSize, actualSize);
}

OSErr AEPutParamPtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                    Size dataSize)
{
    if (!theAppleEvent)
        return paramErr;
    return put_keyed(theAppleEvent->parameters, theAEKeyword, typeCode, dataPtr, dataSize);
}

OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result)
{
    if (!result || dataSize < 0 || (dataSize > 0 && !dataPtr))
        return paramErr;
    // The new descriptor is complete before it replaces the old one, so dataPtr may point into the
    // result's own bytes.
    const auto* bytes = static_cast<const UInt8*>(dataPtr);
    *result = AEDesc{typeCode, std::vector<UInt8>(bytes, bytes + dataSize)};
    return noErr;
}

OSErr AEDisposeDesc(AEDesc* theAEDesc)
{
    if (!theAEDesc)
        return paramErr;
    *theAEDesc = AEDesc{typeNull, {}};
    return noErr;
}

OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target, short, long,
                         AppleEvent* result)
{
    if (!target || !result)
        return paramErr;
    *result = AppleEvent{theAEEventClass, theAEEventID, {}, {}, *target};
    return noErr;
}

OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, AESendMode sendMode, short, long, AEIdleUPP idleProc,
             void*)
{
    if (!theAppleEvent)
        return paramErr;
    if (!addresses_the_opener(theAppleEvent->target))
        return procNotFound;
    Size size = 0;
    // Asks only for the length, to size the string that the second call fills. A direct parameter
    // of a type other than typeChar ends here too.
    if (AEGetParamPtr(theAppleEvent, keyDirectObject, typeChar, nullptr, nullptr, 0, &size) != noErr)
        return errAEDescNotFound;
    std::string text(size_t(size), '\0');
    AEGetParamPtr(theAppleEvent, keyDirectObject, typeChar, nullptr, text.data(), size, nullptr);
    // The reply modes share bits, so both must be set: 0x13 waits, while 0x11 has only the
    // no-reply bit and does not.
    const bool waits = (sendMode & kAEWaitReply) == kAEWaitReply;
    OSStatus status = LSOpenLocationWhile(text.c_str(), waits && idleProc ? idle_calls(idleProc) : nullptr);
    // The reply is reset before the status is examined, so an old error number cannot survive in
    // it.
    if (reply)
        *reply = AppleEvent{theAppleEvent->eventClass, theAppleEvent->eventID, {}, {}, {}};
    // Without waiting, the opener's status is the result. With waiting, only these two errors are
    // returned directly.
    if (!waits || status == kLSApplicationNotFoundErr || status == paramErr)
        return OSErr(status);
    // A refusal during a waiting send goes into the reply and the result is still noErr, so the
    // caller must look for keyErrorNumber to learn of it.
    if (status != noErr && reply) {
        short number = short(status);
        AEPutParamPtr(reply, keyErrorNumber, typeShortInteger, &number, sizeof number);
    }
    return noErr;
}
