// The Apple-event handlers (the table kHandlers) and the senders of addresses and documents.
#include "MacSrc/APPUTILS_AEVENTS.h"

#include "Toolbox/LaunchServices.h"
#include "Toolbox/Processes.h"
#include "WindowSystem/GUICOREX_MAIN.h"

namespace {

struct Handler_row {
    AEEventClass eventClass;
    AEEventID eventID;
    AEEventHandlerProcPtr handler;
};

// The open-application event comes first: without it the program cannot run.
constexpr Handler_row kHandlers[] = {
    {kCoreEventClass, kAEOpenApplication, DummyHandler}, {kCoreEventClass, kAEOpenDocuments, DummyHandler},
    {kCoreEventClass, kAEPrintDocuments, DummyHandler},  {kCoreEventClass, kAEQuitApplication, HandleQuitApp},
    {kAECoreSuite, FourCC("clon"), DummyHandler},        {kAECoreSuite, FourCC("clos"), DummyHandler},
    {kAECoreSuite, FourCC("delo"), DummyHandler},        {kAECoreSuite, FourCC("cnte"), DummyHandler},
    {kAECoreSuite, FourCC("crel"), DummyHandler},        {kAECoreSuite, FourCC("doex"), DummyHandler},
    {kAECoreSuite, FourCC("getd"), DummyHandler},        {kAECoreSuite, FourCC("dsiz"), DummyHandler},
    {kAECoreSuite, FourCC("move"), DummyHandler},        {kAECoreSuite, FourCC("setd"), DummyHandler},
    {kAECoreSuite, FourCC("qobj"), DummyHandler},        {kAECoreSuite, FourCC("gtei"), DummyHandler},
    {kAECoreSuite, FourCC("save"), DummyHandler},
};

bool missed_a_required_parameter(const AppleEvent* event)
{
    DescType type = 0;
    Size size = 0;
    return AEGetAttributePtr(event, keyMissedKeywordAttr, typeWildCard, &type, nullptr, 0, &size) != errAEDescNotFound;
}

}  // namespace

void InitAEHandlers()
{
    for (const Handler_row& row : kHandlers) {
        OSErr installed = AEInstallEventHandler(row.eventClass, row.eventID, row.handler, 0, false);
        if (installed != noErr && &row == &kHandlers[0]) {
            ExitToShell();
            return;
        }
    }
}

OSErr HandleQuitApp(const AppleEvent* event, AppleEvent*, long)
{
    if (missed_a_required_parameter(event))
        return errAEEventNotHandled;
    Quit = 1;
    return noErr;
}

OSErr DummyHandler(const AppleEvent*, AppleEvent*, long)
{
    return errAEEventNotHandled;
}

long SendSimple(OSType, ConstStr255Param, const char* address)
{
    return LSOpenLocation(address) == noErr ? 1 : 0;
}

OSErr MoreFEOpenFile(const FSSpec* file)
{
    if (!file)
        return paramErr;
    std::filesystem::path path;
    if (OSErr err = FSSpecToPath(*file, path))
        return err;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return fnfErr;
    return OSErr(LSOpenLocation(path.c_str()));
}
