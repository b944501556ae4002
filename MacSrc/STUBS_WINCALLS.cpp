// The Windows-style calls of memory handles, string lists, strings, timing and the process.
// No globals.
#include "MacSrc/STUBS_WINCALLS.h"

#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Resources.h"

#include <cstring>

// Maps a small set of Windows-style calls onto the Mac Toolbox and the C library. Memory blocks
// are handles, locked before their address is used and unlocked or freed by the same handle.
// Numbered strings are fetched as length-prefixed ones and handed back zero-terminated. The
// message box runs a modal host box until one of its two buttons is hit.
Handle GlobalAlloc(UInt16, long size)
{
    return MyNewHandle(size, 0, __FILE__, __LINE__);
}

Ptr GlobalLock(Handle h)
{
    if (!h)
        return nullptr;
    HLock(h);
    // HLock returns nothing, so a refusal shows up in MemError alone; another Toolbox call in
    // between could overwrite it.
    return MemError() == noErr ? *h : nullptr;
}

void GlobalUnlock(Handle h)
{
    if (h)
        HUnlock(h);
}

void GlobalFree(Handle h)
{
    if (h)
        MyDisposeHandle(h, __FILE__, __LINE__);
}

int LoadString(void*, unsigned id, char* buffer, int size)
{
    if (size < 1)
        return 0;
    // Emptied before the early exits below, so a caller that ignores the result still reads a
    // valid string.
    buffer[0] = 0;
    // `id` is unsigned, so a negative number passed in arrives as a huge one and stops here,
    // before the cast to short could fold it into range.
    if (id > kLastString)
        return 0;
    Str255 string;
    GetIndString(string, kStringList, short(id));
    if (string[0] == 0) {
        DebugCStr("No string");
        return 0;
    }
    // The first byte is the length. With a size of 10, a 25-character string is cut to 9 and
    // buffer[9] takes the zero.
    int length = string[0] >= size ? size - 1 : string[0];
    std::memcpy(buffer, string + 1, size_t(length));
    buffer[length] = 0;
    return length;
}

long LoadExtraString(long id, char* buffer)
{
    if (id > kLastExtraString)
        DebugCStr("id too big");
    Str255 string;
    GetIndString(string, kExtraStringList, short(id));
    Copy2Cstr(string, buffer);
    return string[0];
}

namespace {

constexpr short kMessageBox = 500;
constexpr short kMessageItem = 2;
constexpr short kSecondButton = 3;

// A click on the message itself leaves the box up.
bool ends_message_box(short item)
{
    return item == 1 || item == kSecondButton;
}

}  // namespace

long MessageBox(void*, const char* text, const char*, long style)
{
    Host_box box;
    if (!open_host_box(kMessageBox, &box)) {
        DebugCStr(text);
        return 1;
    }
    if (text)
        set_host_box_text(box, kMessageItem, text);
    if (style & kOneButton)
        HideDialogItem(box.dialog, kSecondButton);
    short item = run_host_box(box, ends_message_box);
    close_host_box(&box);
    return item == kSecondButton ? kSecondButton : 1;
}

char* lstrcpy(char* dst, const char* src)
{
    return std::strcpy(dst, src);
}

char* lstrcat(char* dst, const char* src)
{
    return std::strcat(dst, src);
}

int lstrcmp(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

int IsCharAlphaNumeric(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void _TBDelay(long ticks)
{
    // Cast to UInt32, -1 would become a wait of 4294967295 ticks.
    if (ticks > 0)
        Delay(UInt32(ticks), nullptr);
}

Boolean GetEvent(long sleep)
{
    return WaitNextEvent(everyEvent, &curEvent, sleep > 0 ? UInt32(sleep) : 0, nullptr);
}

void DispatchMessage(const EventRecord*) {}

void randomize() {}

void MakeMeTheFrontProcess()
{
    ProcessSerialNumber process;
    if (GetCurrentProcess(&process) == noErr)
        SetFrontProcess(&process);
}

long GetFreeSystemResources(long)
{
    DebugCStr("Missing GetFreeSystemResources");
    return 0;
}
