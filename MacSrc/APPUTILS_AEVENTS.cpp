// The Apple-event handlers (the table kHandlers), the idle routine of a send, and the senders of
// addresses and documents, which reach the desktop's opener.  Owns gTheAddress and gAEIdleUPP.
#include "MacSrc/APPUTILS_AEVENTS.h"

#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/LaunchServices.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <cstring>

// Routes incoming Apple events to handlers and sends outgoing ones to the desktop's opener.
// InitAEHandlers installs the table and then sets gAEIdleUPP, which SendSimple hands on so that
// idleProc keeps windows drawn during its wait. Both senders follow one path: FindReciever makes
// the address, send_text builds the event, and MoreAESendEventNoReturnValue sends it. Whether an
// idle routine is given decides if the send waits: SendSimple passes gAEIdleUPP, MoreFEOpenFile
// passes null.
AEAddressDesc gTheAddress{typeNull, {}};
AEIdleUPP gAEIdleUPP = nullptr;

namespace {

constexpr AEEventClass kGetURLClass = FourCC("GURL");
constexpr AEEventID kGetURL = FourCC("GURL");

// One line of the installation table: the event's class and ID, and the function that answers it.
struct Handler_row {
    AEEventClass eventClass;
    AEEventID eventID;
    AEEventHandlerProcPtr handler;
};

// The open-application event comes first: without it the program cannot run.
constexpr Handler_row kHandlers[] = {
    {kCoreEventClass, kAEOpenApplication, HandleOpenApp}, {kCoreEventClass, kAEOpenDocuments, DummyHandler},
    {kCoreEventClass, kAEPrintDocuments, DummyHandler},   {kCoreEventClass, kAEQuitApplication, HandleQuitApp},
    {kAECoreSuite, FourCC("clon"), DummyHandler},         {kAECoreSuite, FourCC("clos"), DummyHandler},
    {kAECoreSuite, FourCC("delo"), DummyHandler},         {kAECoreSuite, FourCC("cnte"), DummyHandler},
    {kAECoreSuite, FourCC("crel"), DummyHandler},         {kAECoreSuite, FourCC("doex"), DummyHandler},
    {kAECoreSuite, FourCC("getd"), DummyHandler},         {kAECoreSuite, FourCC("dsiz"), DummyHandler},
    {kAECoreSuite, FourCC("move"), DummyHandler},         {kAECoreSuite, FourCC("setd"), DummyHandler},
    {kAECoreSuite, FourCC("qobj"), DummyHandler},         {kAECoreSuite, FourCC("gtei"), DummyHandler},
    {kAECoreSuite, FourCC("save"), DummyHandler},
};

// The Apple Event Manager offers this attribute only while a required parameter is still unread.
// "Not found" therefore means that everything was read, and any other result, errors included,
// counts as missed.
bool missed_a_required_parameter(const AppleEvent* event)
{
    DescType type = 0;
    Size size = 0;
    return AEGetAttributePtr(event, keyMissedKeywordAttr, typeWildCard, &type, nullptr, 0, &size) != errAEDescNotFound;
}

// An event to the address with the text as its direct parameter, sent as MoreAESendEventNoReturnValue
// does; the send's status.
OSErr send_text(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc& address, const char* text,
                AEIdleUPP idle)
{
    AppleEvent event{};
    OSErr status = AECreateAppleEvent(eventClass, eventID, &address, kAutoGenerateReturnID, kAnyTransactionID, &event);
    if (status == noErr)
        status = AEPutParamPtr(&event, keyDirectObject, typeChar, text, Size(std::strlen(text)));
    // A failure in creating the event or adding its text is returned at once, and nothing is sent.
    return status == noErr ? MoreAESendEventNoReturnValue(idle, &event) : status;
}

}  // namespace

void InitAEHandlers()
{
    for (const Handler_row& row : kHandlers) {
        OSErr installed = AEInstallEventHandler(row.eventClass, row.eventID, row.handler, 0, false);
        // The test is by position, so the open-application row must stay first in kHandlers. A
        // failure in a later row is passed over and the remaining rows are still installed.
        if (installed != noErr && &row == &kHandlers[0]) {
            ExitToShell();
            return;
        }
    }
    gAEIdleUPP = idleProc;
}

OSErr HandleOpenApp(const AppleEvent* event, AppleEvent*, long)
{
    missed_a_required_parameter(event);
    return errAEEventNotHandled;
}

OSErr HandleQuitApp(const AppleEvent* event, AppleEvent*, long)
{
    if (missed_a_required_parameter(event))
        return errAEEventNotHandled;
    // The handler only raises the flag and returns; it does not end the program itself.
    Quit = 1;
    return noErr;
}

OSErr DummyHandler(const AppleEvent*, AppleEvent*, long)
{
    return errAEEventNotHandled;
}

Boolean idleProc(EventRecord* event, long* sleepTime, RgnHandle*)
{
    switch (event->what) {
    case updateEvt:
    // Update and activate events both carry their window in the message, so one line serves the
    // two.
    case activateEvt: DoUpdate(GetWindowFromEventMessage(event->message)); break;
    case nullEvent: *sleepTime = 0; break;
    case osEvt:
        // The top byte of the message tells the kind of system event and resumeFlag is its lowest
        // bit: 0x01000001 is a resume and clears inBackground, 0x01000000 is a suspend and sets
        // it.
        if ((event->message >> 24) == suspendResumeMessage)
            inBackground = (event->message & resumeFlag) ? 0 : 1;
        break;
    default: break;
    }
    return false;
}

OSErr FindReciever(OSType, ConstStr255Param, AEAddressDesc* address)
{
    if (!address)
        return paramErr;
    // Checked before the address is written, so a failed search leaves the caller's descriptor as
    // it was.
    if (!LSOpenerAvailable())
        return fnfErr;
    ProcessSerialNumber opener{0, kDesktopOpenerProcess};
    return AECreateDesc(typeProcessSerialNumber, &opener, sizeof opener, address);
}

long SendSimple(OSType signature, ConstStr255Param name, const char* address)
{
    // Null text is refused before the search, which keeps gTheAddress unchanged. Otherwise each
    // successful search replaces it.
    if (!address || FindReciever(signature, name, &gTheAddress) != noErr)
        return 0;
    return send_text(kGetURLClass, kGetURL, gTheAddress, address, gAEIdleUPP) == noErr ? 1 : 0;
}

OSErr MoreFEOpenFile(const FSSpec* file)
{
    if (!file)
        return paramErr;
    std::filesystem::path path;
    if (OSErr err = FSSpecToPath(*file, path))
        return err;
    std::error_code error;
    // A missing file is caught here with fnfErr, before the opener is looked for.
    if (!std::filesystem::exists(path, error))
        return fnfErr;
    // A local descriptor is used, so opening a file does not disturb gTheAddress. It starts as a
    // null descriptor because the disposal below runs even when FindReciever has failed.
    AEAddressDesc finder{typeNull, {}};
    OSErr status = FindReciever(FourCC("MACS"), nullptr, &finder);
    if (status == noErr)
        status = send_text(kCoreEventClass, kAEOpenDocuments, finder, path.c_str(), nullptr);
    MoreAEDisposeDesc(&finder);
    // FindReciever also says fnfErr, but for a missing opener. It is changed here so that the
    // caller can tell this from the missing file reported above.
    return status == kLSApplicationNotFoundErr || status == fnfErr ? OSErr(kLSApplicationNotFoundErr) : status;
}

OSErr MoreAESendEventNoReturnValue(AEIdleUPP idle, const AppleEvent* event)
{
    AppleEvent reply{};
    // Without an idle routine no reply is asked for, so the result tells only whether the event
    // was sent.
    AESendMode mode = (idle ? kAEWaitReply : kAENoReply) | kAENeverInteract;
    OSErr status = AESend(event, &reply, mode, 0, -1, idle, nullptr);
    short number = 0;
    // The receiver's own error replaces the status only when the send succeeded and the reply
    // holds a number; a reply without one leaves noErr.
    if (status == noErr && idle &&
        AEGetParamPtr(&reply, keyErrorNumber, typeShortInteger, nullptr, &number, sizeof number, nullptr) == noErr)
        status = number;
    return status;
}

void MoreAEDisposeDesc(AEDesc* desc)
{
    // Both failures are reported and then passed over, since the function has no status to return.
    if (!desc) {
        DebugCStr("MoreAssertQ failure: desc != nil");
        return;
    }
    if (AEDisposeDesc(desc) != noErr)
        DebugCStr("MoreAssertQ failure: junk == noErr");
}
