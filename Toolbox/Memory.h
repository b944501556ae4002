// Memory Manager of the stand-in: pointer blocks that know their size, and relocatable
// handles (a handle points at its block's master pointer).  MemError reports the last call.
#pragma once

#include "Types.h"

Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);
void SetPtrSize(Ptr p, Size newSize);

Handle NewHandle(Size byteCount);
Handle NewHandleClear(Size byteCount);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
void SetHandleSize(Handle h, Size newSize);
void HLock(Handle h);
void HUnlock(Handle h);
void HLockHi(Handle h);
void MoveHHi(Handle h);
void HNoPurge(Handle h);
void HPurge(Handle h);
SInt8 HGetState(Handle h);
void HSetState(Handle h, SInt8 flags);
OSErr HandToHand(Handle* theHndl);
OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, Size size);
OSErr PtrAndHand(const void* ptr, Handle h, Size size);

void BlockMove(const void* src, void* dst, Size byteCount);
void BlockMoveData(const void* src, void* dst, Size byteCount);
void BlockZero(void* dst, Size byteCount);

// The stand-in has no fixed heap: these report a generous constant.
long FreeMem();
long MaxBlock();

OSErr MemError();

// Memory for a pixel map's pixels, freed with std::free.  A map of several megabytes is passed
// over whole every frame (cleared, drawn, widened, composited), and on pages of 4 KB those passes
// wait on the processor's page translations: such pixels start on a large page's boundary and
// ask the system for large pages, where it gives them when asked.
void* NewPixelMemory(size_t bytes);

// Handle state flag as returned by HGetState.
constexpr SInt8 kHandleLockedMask = SInt8(0x80);
