// Memory Manager: pointer blocks carry a size header in front of the caller's bytes; a handle
// is the address of the master pointer inside a small record that also holds the size and the
// lock state.  Owns the last error code reported by MemError.  Also the memory of pixel maps'
// pixels (NewPixelMemory).
#include "Memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Pointer blocks and handles are built on the C heap, and their sizes are kept beside the data so
// that they can be asked for later. Most calls leave their outcome here for MemError, and some
// functions read it back themselves after calling one that returns no error. Calls that only move
// bytes or change handle state leave it alone. Handle data can move when it is resized, while the
// handle itself keeps its address until it is disposed of.
OSErr gMemError = noErr;

struct PtrHeader {
    Size size;
    long pad;  // keeps the caller's bytes 16-byte aligned
};

// data is null exactly when size is 0; an empty handle is still a valid, non-null handle.
struct MasterRecord {
    Ptr data;  // must stay first: a Handle is the address of this field
    Size size;
    SInt8 state;
};

MasterRecord* master_of(Handle h)
{
    return reinterpret_cast<MasterRecord*>(h);
}

// Valid only for pointers from allocate_block: it steps back over the header in front of the
// caller's bytes.
PtrHeader* header_of(Ptr p)
{
    return reinterpret_cast<PtrHeader*>(p) - 1;
}

Ptr allocate_block(Size byteCount, bool clear)
{
    if (byteCount < 0) {
        gMemError = paramErr;
        return nullptr;
    }
    // The header is part of the allocation, so a request for 0 bytes still yields a distinct,
    // non-null pointer.
    void* raw = clear ? std::calloc(1, sizeof(PtrHeader) + size_t(byteCount))
                      : std::malloc(sizeof(PtrHeader) + size_t(byteCount));
    if (!raw) {
        gMemError = memFullErr;
        return nullptr;
    }
    auto* header = static_cast<PtrHeader*>(raw);
    header->size = byteCount;
    gMemError = noErr;
    return reinterpret_cast<Ptr>(header + 1);
}

Handle allocate_handle(Size byteCount, bool clear)
{
    if (byteCount < 0) {
        gMemError = paramErr;
        return nullptr;
    }
    // The nothrow form lets a failed allocation be reported as memFullErr instead of throwing.
    auto* record = new (std::nothrow) MasterRecord{nullptr, byteCount, 0};
    if (!record) {
        gMemError = memFullErr;
        return nullptr;
    }
    if (byteCount > 0) {
        record->data = static_cast<Ptr>(clear ? std::calloc(1, size_t(byteCount)) : std::malloc(size_t(byteCount)));
        if (!record->data) {
            delete record;
            gMemError = memFullErr;
            return nullptr;
        }
    }
    gMemError = noErr;
    return &record->data;
}

}  // namespace

Ptr NewPtr(Size byteCount)
{
    return allocate_block(byteCount, false);
}

Ptr NewPtrClear(Size byteCount)
{
    return allocate_block(byteCount, true);
}

void DisposePtr(Ptr p)
{
    gMemError = noErr;
    if (p)
        std::free(header_of(p));
}

Size GetPtrSize(Ptr p)
{
    if (!p) {
        gMemError = nilHandleErr;
        return 0;
    }
    gMemError = noErr;
    return header_of(p)->size;
}

// A pointer block cannot move, so it can only shrink in place.
void SetPtrSize(Ptr p, Size newSize)
{
    if (!p || newSize < 0) {
        gMemError = p ? paramErr : nilHandleErr;
        return;
    }
    // The recorded size is the ceiling: a block shrunk from 100 to 40 can't go back to 60,
    // although the heap block keeps its length.
    if (newSize > header_of(p)->size) {
        gMemError = memFullErr;
        return;
    }
    header_of(p)->size = newSize;
    gMemError = noErr;
}

Handle NewHandle(Size byteCount)
{
    return allocate_handle(byteCount, false);
}

Handle NewHandleClear(Size byteCount)
{
    return allocate_handle(byteCount, true);
}

void DisposeHandle(Handle h)
{
    gMemError = noErr;
    if (!h)
        return;
    MasterRecord* record = master_of(h);
    std::free(record->data);
    delete record;
}

Size GetHandleSize(Handle h)
{
    if (!h) {
        gMemError = nilHandleErr;
        return 0;
    }
    gMemError = noErr;
    return master_of(h)->size;
}

// Contents up to the smaller of both sizes survive. The block may move, so a pointer read from *h
// earlier must be read again.
void SetHandleSize(Handle h, Size newSize)
{
    if (!h || newSize < 0) {
        gMemError = h ? paramErr : nilHandleErr;
        return;
    }
    MasterRecord* record = master_of(h);
    // Handled apart from realloc, whose result for size 0 varies and could be taken for a failure.
    if (newSize == 0) {
        std::free(record->data);
        record->data = nullptr;
    } else {
        auto* grown = static_cast<Ptr>(std::realloc(record->data, size_t(newSize)));
        // realloc leaves the old block in place when it fails, so the handle keeps its data and
        // size.
        if (!grown) {
            gMemError = memFullErr;
            return;
        }
        // Added bytes are zeroed, unlike those of a new handle from NewHandle.
        if (newSize > record->size)
            std::memset(grown + record->size, 0, size_t(newSize - record->size));
        record->data = grown;
    }
    record->size = newSize;
    gMemError = noErr;
}

void HLock(Handle h)
{
    if (h)
        master_of(h)->state |= kHandleLockedMask;
}

void HUnlock(Handle h)
{
    if (h)
        master_of(h)->state &= SInt8(~kHandleLockedMask);
}

void HLockHi(Handle h)
{
    HLock(h);
}

// Blocks never move on their own here; there is nothing to compact.
void MoveHHi(Handle) {}
void HNoPurge(Handle) {}
void HPurge(Handle) {}

SInt8 HGetState(Handle h)
{
    return h ? master_of(h)->state : SInt8(0);
}

// Replaces the whole state byte, so a value saved with HGetState brings back the earlier lock
// state.
void HSetState(Handle h, SInt8 flags)
{
    if (h)
        master_of(h)->state = flags;
}

// On success the caller's variable holds the copy, which starts unlocked; the original still
// exists and must be disposed of through another reference. On failure the variable is unchanged.
OSErr HandToHand(Handle* theHndl)
{
    if (!theHndl || !*theHndl)
        return gMemError = nilHandleErr;
    Handle source = *theHndl;
    Size size = GetHandleSize(source);
    Handle copy = NewHandle(size);
    if (!copy)
        return gMemError;
    if (size > 0)
        std::memcpy(*copy, *source, size_t(size));
    *theHndl = copy;
    return gMemError = noErr;
}

OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, Size size)
{
    if (!dstHndl)
        return gMemError = paramErr;
    Handle h = NewHandle(size);
    if (!h)
        return gMemError;
    if (size > 0)
        std::memcpy(*h, srcPtr, size_t(size));
    *dstHndl = h;
    return gMemError = noErr;
}

// Appends size bytes to the handle's data. ptr must not point into h's own block, since growing
// may release the memory it refers to.
OSErr PtrAndHand(const void* ptr, Handle h, Size size)
{
    if (!h)
        return gMemError = nilHandleErr;
    Size old = GetHandleSize(h);
    SetHandleSize(h, old + size);
    // SetHandleSize returns nothing, so its outcome is read from gMemError; on failure h keeps its
    // old contents.
    if (gMemError != noErr)
        return gMemError;
    if (size > 0)
        std::memcpy(*h + old, ptr, size_t(size));
    return gMemError = noErr;
}

void BlockMove(const void* src, void* dst, Size byteCount)
{
    // memmove allows source and destination to overlap; zero and negative counts do nothing.
    if (byteCount > 0)
        std::memmove(dst, src, size_t(byteCount));
}

void BlockMoveData(const void* src, void* dst, Size byteCount)
{
    BlockMove(src, dst, byteCount);
}

void BlockZero(void* dst, Size byteCount)
{
    if (byteCount > 0)
        std::memset(dst, 0, size_t(byteCount));
}

long FreeMem()
{
    return 256L * 1024 * 1024;
}

long MaxBlock()
{
    return 256L * 1024 * 1024;
}

OSErr MemError()
{
    return gMemError;
}

// Returns null on failure without touching gMemError, so callers test the pointer and not
// MemError. The contents start undefined.
void* NewPixelMemory(size_t bytes)
{
    constexpr size_t kLargePage = size_t(2) << 20;
    if (bytes < kLargePage)
        return std::malloc(bytes);
    // posix_memalign is used because its memory can be released with std::free, just like that of
    // the malloc branch. For 5 MB the hint below covers the first 4 MB.
    void* pixels = nullptr;
    if (posix_memalign(&pixels, kLargePage, bytes) != 0)
        return nullptr;
    // Only whole large pages can be given; a hint, so that its failure changes nothing.
    madvise(pixels, bytes / kLargePage * kLargePage, MADV_HUGEPAGE);
    return pixels;
}
