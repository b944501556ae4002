// Apple Event Manager of the stand-in: handlers installed by event class and ID, and the
// dispatch of high-level events to them.  The window system's quit request (and SIGTERM)
// arrives as a high-level event whose message is 'quit': it is the event 'aevt' 'quit' with no
// parameters, pending until it is handed to AEProcessAppleEvent.  Any other high-level event carries its class in the message and its ID in the
// 32 bits of `where` (v high, h low).  Events hold attributes (keyword, type, bytes) but no
// parameters; nothing is sent to other programs through this layer.
#pragma once

#include "Events.h"

#include <vector>

using AEEventClass = OSType;
using AEEventID = OSType;
using AEKeyword = OSType;
using DescType = OSType;

struct AEAttribute {
    AEKeyword keyword;
    DescType type;
    std::vector<UInt8> data;
};

struct AppleEvent {
    AEEventClass eventClass;
    AEEventID eventID;
    std::vector<AEAttribute> attributes;
};

using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* event, AppleEvent* reply, long handlerRefcon);

constexpr AEEventClass kCoreEventClass = FourCC("aevt");
constexpr AEEventClass kAECoreSuite = FourCC("core");
constexpr AEEventID kAEOpenApplication = FourCC("oapp");
constexpr AEEventID kAEOpenDocuments = FourCC("odoc");
constexpr AEEventID kAEPrintDocuments = FourCC("pdoc");
constexpr AEEventID kAEQuitApplication = FourCC("quit");
constexpr AEKeyword keyMissedKeywordAttr = FourCC("miss");
constexpr DescType typeWildCard = FourCC("****");

constexpr OSErr errAEDescNotFound = -1701;
constexpr OSErr errAEEventNotHandled = -1708;

// Installs (or replaces) the handler of the class and ID; paramErr for a null handler.
OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler,
                            long handlerRefcon, Boolean isSysHandler);
// Hands the high-level event of the record to its handler and returns the handler's result;
// errAEEventNotHandled when no handler is installed or the record is not a high-level event.
OSErr AEProcessAppleEvent(const EventRecord* theEventRecord);
// Removes every installed handler (at toolbox stop).
void AppleEventsShutdown();

// Copies at most maximumSize bytes of the attribute; errAEDescNotFound when the event has no
// attribute of that keyword.  The desired type is not converted to: typeWildCard or the
// attribute's own type are accepted, any other gives errAEDescNotFound as well.
OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEPutAttributePtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                        Size dataSize);
