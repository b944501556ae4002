// Machine features, the program's folder path, the clipboard's pictures and the view-lock
// alert.  Owns the feature flags and gAPPaths.
#include "MacSrc/APPUTILS_MACHINE.h"

#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "Toolbox/Cursors.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Scrap.h"

#include <algorithm>
#include <cstring>
#include <string>

UInt8 gColorOK = 0;
UInt8 gMoviesOK = 0;
UInt8 gFastFPU = 1;
UInt8 gStereoOK = 1;
UInt8 gSixteenBitOK = 1;
UInt8 hasAppleTalk = 0;
UInt8 gFadeOK = 0;
Str255 gAPPaths = {0};

namespace {

constexpr OSType kPictureFlavour = FourCC("PICT");
constexpr short kStringList = 140;
constexpr short kLockedOnString = 85;
constexpr size_t kLockedOnLength = 99;
constexpr short kLockedOnAlert = 400;
constexpr short kLockedAlert = 401;
constexpr size_t kLockNameLength = sizeof(State_str::lock_name);

// The alert's text: string 85 of list 140 (at most 99 characters) with the locked object's
// name in place of its "%s"; empty when the string is missing.  The name is put in by hand,
// so a string of another shape cannot make the text read where it should not.
std::string locked_on_text(const State_str& state)
{
    Str255 format;
    GetIndString(format, kStringList, kLockedOnString);
    std::string text(reinterpret_cast<const char*>(format + 1), std::min<size_t>(format[0], kLockedOnLength));
    std::string name(state.lock_name, strnlen(state.lock_name, kLockNameLength));
    if (size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

}  // namespace

void CheckMachineFeatures()
{
    gColorOK = 1;
    gMoviesOK = 1;
    gFastFPU = 1;
    gStereoOK = 1;
    gSixteenBitOK = 1;
    hasAppleTalk = 0;
    gFadeOK = 0;
}

void GetVTPaths()
{
    gAPPaths[0] = 0;
}

void DoCopy(Handle picture)
{
    if (picture && ClearCurrentScrap() == noErr)
        _WEPutScrapHandle(kPictureFlavour, picture);
}

long _WEPutScrapHandle(OSType flavour, Handle handle)
{
    ScrapRef scrap = nullptr;
    OSStatus status = GetCurrentScrap(&scrap);
    if (status != noErr)
        return status;
    HLock(handle);
    status = PutScrapFlavor(scrap, flavour, kScrapFlavorMaskNone, GetHandleSize(handle), *handle);
    HUnlock(handle);
    return status;
}

Handle WEPaste()
{
    Handle picture = nullptr;
    return _WEGetScrapHandle(kPictureFlavour, &picture) == 0 ? picture : nullptr;
}

long _WEGetScrapHandle(OSType flavour, Handle* handle)
{
    ScrapRef scrap = nullptr;
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, flavour, &size) != noErr)
        return long(flavour);
    Handle data = NewHandle(size);
    if (!data)
        return long(flavour);
    HLock(data);
    OSStatus status = GetScrapFlavorData(scrap, flavour, &size, *data);
    HUnlock(data);
    if (status != noErr) {
        DisposeHandle(data);
        return status;
    }
    *handle = data;
    return 0;
}

long CheckReleaseLock(long flag)
{
    if (!State || !flag_on(State->flags, flag::locked))
        return 1;
    InitCursor();
    short item;
    if (flag != 0) {
        item = CautionAlert(kLockedAlert, nullptr);
    } else {
        // Set even when empty, so that no text of an earlier alert shows here.
        Str255 param;
        Copy2Pstr(locked_on_text(*State).c_str(), param);
        ParamText(param, nullptr, nullptr, nullptr);
        item = CautionAlert(kLockedOnAlert, nullptr);
    }
    return item == 1 ? 1 : 0;
}
