// The Apple Event Manager's handler table (gHandlers) and the dispatch of high-level events.
#include "AppleEvents.h"

#include "EventInput.h"
#include "Toolbox.h"

#include <algorithm>
#include <cstring>

namespace {

struct Installed_handler {
    AEEventClass eventClass;
    AEEventID eventID;
    AEEventHandlerProcPtr handler;
    long refcon;
};

std::vector<Installed_handler> gHandlers;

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
    UInt32 id = (UInt32(UInt16(record.where.v)) << 16) | UInt16(record.where.h);
    return AppleEvent{record.message, id, {}};
}

}  // namespace

OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler,
                            long handlerRefcon, Boolean)
{
    if (!handler)
        return paramErr;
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
    if (theEventRecord->message == kQuitRequestMessage)
        QuitRequestAnswered();
    Installed_handler* installed = handler_of(event.eventClass, event.eventID);
    if (!installed)
        return errAEEventNotHandled;
    if (event.eventClass == kCoreEventClass && event.eventID == kAEQuitApplication)
        ToolboxTakeScreenshot();
    AppleEvent reply{};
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
    for (const AEAttribute& attribute : theAppleEvent->attributes) {
        if (attribute.keyword != theAEKeyword)
            continue;
        if (desiredType != typeWildCard && desiredType != attribute.type)
            return errAEDescNotFound;
        Size size = Size(attribute.data.size());
        if (typeCode)
            *typeCode = attribute.type;
        if (actualSize)
            *actualSize = size;
        if (dataPtr && maximumSize > 0 && size > 0)
            std::memcpy(dataPtr, attribute.data.data(), size_t(std::min(size, maximumSize)));
        return noErr;
    }
    return errAEDescNotFound;
}

OSErr AEPutAttributePtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                        Size dataSize)
{
    if (!theAppleEvent || dataSize < 0 || (dataSize > 0 && !dataPtr))
        return paramErr;
    const auto* bytes = static_cast<const UInt8*>(dataPtr);
    std::vector<UInt8> data(bytes, bytes + dataSize);
    for (AEAttribute& attribute : theAppleEvent->attributes) {
        if (attribute.keyword == theAEKeyword) {
            attribute.type = typeCode;
            attribute.data = std::move(data);
            return noErr;
        }
    }
    theAppleEvent->attributes.push_back(AEAttribute{theAEKeyword, typeCode, std::move(data)});
    return noErr;
}
