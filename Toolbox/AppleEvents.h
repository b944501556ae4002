// Apple Event Manager of the stand-in: handlers installed by event class and ID, and the
// dispatch of high-level events to them.  The window system's quit request (and SIGTERM)
// arrives as a high-level event whose message is 'quit': it is the event 'aevt' 'quit' with no
// parameters, pending until it is handed to AEProcessAppleEvent.  Any other high-level event
// carries its class in the message and its ID in the 32 bits of `where` (v high, h low).
// Events hold attributes and parameters (keyword, type, bytes).  The one program events are
// sent to is the desktop's opener (kDesktopOpenerAddress): it opens an event's direct
// parameter, a web address or a document's path, with the user's default application.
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

// A descriptor: typed bytes (a null descriptor has type typeNull and no bytes).
struct AEDesc {
    DescType descriptorType;
    std::vector<UInt8> data;
};
using AEAddressDesc = AEDesc;

struct AppleEvent {
    AEEventClass eventClass;
    AEEventID eventID;
    std::vector<AEAttribute> attributes;
    std::vector<AEAttribute> parameters{};
    AEAddressDesc target{};
};

// Called while AESend waits for a reply, with the update, activate and operating-system events
// that come meanwhile (a null event between them); true stops the calls.
using AEIdleProcPtr = Boolean (*)(EventRecord* event, long* sleepTime, RgnHandle* mouseRgn);
using AEIdleUPP = AEIdleProcPtr;
using AESendMode = SInt32;

using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* event, AppleEvent* reply, long handlerRefcon);

constexpr AEEventClass kCoreEventClass = FourCC("aevt");
constexpr AEEventClass kAECoreSuite = FourCC("core");
constexpr AEEventID kAEOpenApplication = FourCC("oapp");
constexpr AEEventID kAEOpenDocuments = FourCC("odoc");
constexpr AEEventID kAEPrintDocuments = FourCC("pdoc");
constexpr AEEventID kAEQuitApplication = FourCC("quit");
constexpr AEKeyword keyMissedKeywordAttr = FourCC("miss");
constexpr AEKeyword keyDirectObject = FourCC("----");
constexpr AEKeyword keyErrorNumber = FourCC("errn");
constexpr DescType typeWildCard = FourCC("****");
constexpr DescType typeNull = FourCC("null");
constexpr DescType typeChar = FourCC("TEXT");
constexpr DescType typeShortInteger = FourCC("shor");
constexpr DescType typeProcessSerialNumber = FourCC("psn ");

constexpr AESendMode kAENoReply = 0x00000001;
constexpr AESendMode kAEQueueReply = 0x00000002;
constexpr AESendMode kAEWaitReply = 0x00000003;
constexpr AESendMode kAENeverInteract = 0x00000010;
constexpr short kAutoGenerateReturnID = -1;
constexpr long kAnyTransactionID = 0;

constexpr OSErr errAEDescNotFound = -1701;
constexpr OSErr errAEEventNotHandled = -1708;

// The address of the desktop's opener: a process serial number of its own.
constexpr UInt32 kDesktopOpenerProcess = 3;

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
// Parameters, read and written as attributes are.
OSErr AEGetParamPtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType, DescType* typeCode,
                    void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEPutParamPtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                    Size dataSize);

// A descriptor of the given bytes; paramErr for a null result or missing bytes.
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result);
// Releases the descriptor's bytes and leaves it a null descriptor; paramErr for null.
OSErr AEDisposeDesc(AEDesc* theAEDesc);
// A new event of the class and ID addressed to `target` (copied), with no parameters.
OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target,
                         short returnID, long transactionID, AppleEvent* result);
// Sends the event to the program its target addresses.  To the desktop's opener: its direct
// parameter (text) is opened with the default application; with kAEWaitReply the send waits
// until the opener has taken it, calling idleProc meanwhile, and an opener that refused puts its
// error in the reply's keyErrorNumber (a short).  Otherwise it waits for the opener just as
// long and returns its refusal.  procNotFound for any other target; errAEDescNotFound without
// a direct parameter; the opener's errors (LaunchServices.h) when it cannot be run.
OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, AESendMode sendMode, short sendPriority,
             long timeOutInTicks, AEIdleUPP idleProc, void* filterProc);
