// Pictures to and from the clipboard.  No globals.
#include "MacSrc/APPUTILS_CLIPBOARD.h"

#include "Toolbox/Memory.h"
#include "Toolbox/Scrap.h"

#include <cstring>

namespace {

constexpr OSType kPictureFlavour = FourCC("PICT");

}  // namespace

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

bool clipboard_has_picture()
{
    ScrapRef scrap = nullptr;
    Size size = 0;
    return GetCurrentScrap(&scrap) == noErr && GetScrapFlavorSize(scrap, kPictureFlavour, &size) == noErr && size > 0;
}

long _WEBlockCmp(const void* a, const void* b, long length)
{
    return length <= 0 || std::memcmp(a, b, size_t(length)) == 0 ? 1 : 0;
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
