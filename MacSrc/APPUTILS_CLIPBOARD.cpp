// Pictures to and from the clipboard.  No globals.
#include "MacSrc/APPUTILS_CLIPBOARD.h"

#include "Toolbox/Memory.h"
#include "Toolbox/Scrap.h"

#include <cstring>

namespace {

constexpr OSType kPictureFlavour = FourCC("PICT");

// Only this program puts pictures on the clipboard (another program's copy brings text), so
// whether one is there is known without asking the window system, which the menus would do at
// every update.
bool picture_copied = false;

}  // namespace

void DoCopy(Handle picture)
{
    if (picture && ClearCurrentScrap() == noErr)
        picture_copied = _WEPutScrapHandle(kPictureFlavour, picture) == noErr;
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
    picture_copied = _WEGetScrapHandle(kPictureFlavour, &picture) == 0;
    return picture_copied ? picture : nullptr;
}

bool clipboard_has_picture()
{
    return picture_copied;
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
