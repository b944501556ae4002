// The error-checking toolbox wrappers.  No globals.
#include "MacSrc/MYUTILS_WRAPPERS.h"

#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_WINDOWS.h"

#include "Toolbox/Debug.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"

#include <algorithm>
#include <cstring>

namespace {

// Calls make() up to retries + 1 times, until it gives something.
template <typename Make>
auto with_retries(short retries, Make make)
{
    // The first call stands outside the loop, so zero retries still means one attempt, and 2
    // retries mean at most three.
    auto made = make();
    for (short attempt = 0; !made && attempt < retries; ++attempt)
        made = make();
    return made;
}

// A release wrapper: the report for a null object, else the call and the report for its error.
template <typename Object, typename Release, typename Error>
void checked_release(Object object, const char* null_report, const char* error_report, Release release, Error error)
{
    // A null object is reported and never reaches the release call.
    if (!object) {
        DebugCStr(null_report);
        return;
    }
    release(object);
    // Must directly follow the release: ResError and MemError describe the latest call of their
    // manager, so another toolbox call in between could replace the status.
    if (error() != noErr)
        DebugCStr(error_report);
}

}  // namespace

void MyRemoveResource(Handle resource, const char*, long)
{
    checked_release(resource, "Trying to remove a null resource handle", "Resource error in MyRemoveResource",
                    RemoveResource, ResError);
}

void MyDetachResource(Handle resource, const char*, long)
{
    checked_release(resource, "Trying to detach a null resource handle", "Resource error in MyDetachResource",
                    DetachResource, ResError);
}

void MyAddResource(Handle data, ResType type, short id, ConstStr255Param name, const char*, long)
{
    // The lambda reduces AddResource to the one-argument form that checked_release expects.
    // Capturing by reference works because it is called before this function returns.
    checked_release(
        data, "Trying to add a null resource handle", "Res error in MyAddResource",
        [&](Handle h) { AddResource(h, type, id, name); }, ResError);
}

void MyReleaseResource(Handle resource, const char*, long)
{
    checked_release(resource, "Trying to release null resource", "Error while releasing resource", ReleaseResource,
                    ResError);
}

void MyDisposeHandle(Handle h, const char*, long)
{
    // Handles and pointers belong to the Memory Manager, hence MemError here where the resource
    // wrappers pass ResError.
    checked_release(h, "Trying to dispose null handle", "Error while disposing handle", DisposeHandle, MemError);
}

void MyDisposePtr(Ptr p, const char*, long)
{
    checked_release(p, "Trying to dispose null Ptr", "Error while disposing ptr", DisposePtr, MemError);
}

// The toolbox reports no error for the disposal of a window or a dialog: only a null one is
// reported.
static OSErr no_error_reported()
{
    // Fills the error parameter of checked_release, so the "Error while disposing" texts of the
    // window and dialog wrappers are never written.
    return noErr;
}

void MyCloseWindow(WindowPtr window, const char*, long)
{
    // Comes before the disposal, while the pointer still names a live window. It also runs for a
    // null window, because the null check is inside checked_release.
    forget_window(window);
    checked_release(window, "Trying to dispose null Window", "Error while disposing window", DisposeWindow,
                    no_error_reported);
}

void MyDisposeDialog(DialogPtr dialog, const char*, long)
{
    // The window has to be obtained from the dialog while the dialog still exists.
    forget_window(GetDialogWindow(dialog));
    checked_release(dialog, "Trying to dispose null Dialog", "Error while disposing dialog", DisposeDialog,
                    no_error_reported);
}

Ptr MyNewPtr(Size size, short retries, const char*, long)
{
    return with_retries(retries, [size] { return NewPtr(size); });
}

Ptr MyNewPtrClear(Size size, short retries, const char*, long)
{
    // The zero fill matters to Myrealloc, which relies on it for the part of a grown block beyond
    // the old bytes.
    return with_retries(retries, [size] { return NewPtrClear(size); });
}

Handle MyNewHandle(Size size, short retries, const char*, long)
{
    return with_retries(retries, [size] { return NewHandle(size); });
}

Handle MyNewHandleClear(Size size, short retries, const char*, long)
{
    return with_retries(retries, [size] { return NewHandleClear(size); });
}

Handle MyGetResource(ResType type, short id, short retries, const char*, long, short)
{
    // Only the type and id take part in the lookup; the trailing short is unnamed and ignored.
    return with_retries(retries, [=] { return GetResource(type, id); });
}

Handle MyGet1Resource(ResType type, short id, short retries, const char*, long, short)
{
    return with_retries(retries, [=] { return Get1Resource(type, id); });
}

Handle MyGetIndResource(ResType type, short index, short retries, const char*, long, short)
{
    return with_retries(retries, [=] { return GetIndResource(type, index); });
}

MenuHandle MyGetMenu(short id, short retries, const char*, long)
{
    return with_retries(retries, [id] { return GetMenu(id); });
}

DialogPtr MyGetNewDialog(short id, void* storage, WindowPtr behind, short retries, const char*, long)
{
    // Cleared once, ahead of the tries, so it is 0 even when no dialog could be opened.
    geeMouseIsDown = 0;
    DialogPtr dialog = with_retries(retries, [=] { return GetNewDialog(id, storage, behind); });
    if (!dialog)
        DebugCStr("Failed to open dialog");
    return dialog;
}

WindowPtr MyNewCWindow(void* storage, const Rect* bounds, ConstStr255Param title, Boolean visible, short procID,
                       WindowPtr behind, Boolean goAway, long refCon, short retries, const char*, long)
{
    WindowPtr window = with_retries(
        retries, [=] { return NewCWindow(storage, bounds, title, visible, procID, behind, goAway, refCon); });
    // The report does not stop the program: null is still returned, and the caller has to test for
    // it.
    if (!window)
        DebugCStr("Failed to open window");
    return window;
}

void MySetHandleSize(Handle h, Size size, short retries, const char*, long)
{
    SetHandleSize(h, size);
    // MemError is read after each resize, so the loop ends at the first success. Nothing is
    // returned; the caller learns the outcome from MemError, before making other Memory Manager
    // calls.
    for (short attempt = 0; MemError() != noErr && attempt < retries; ++attempt)
        SetHandleSize(h, size);
}

Ptr Myrealloc(Ptr p, Size size, short retries, const char* file, long line)
{
    for (short attempt = 0; attempt <= retries; ++attempt) {
        // A null `p` passes through every round and gives null in the end; unlike the standard
        // realloc, no new block is made.
        if (!p)
            continue;
        // Resizing in place is tried first in each round, since success keeps the address and
        // other pointers to the block stay valid.
        SetPtrSize(p, size);
        OSErr error = MemError();
        if (error == noErr)
            return p;
        // Only a lack of room to grow is answered by moving the block; other errors just use up a
        // try.
        if (error != memFullErr)
            continue;
        // Asks once only, because the enclosing loop already does the repeating.
        Ptr moved = MyNewPtrClear(size, 0, file, line);
        if (!moved)
            continue;
        // Copies the smaller of the two sizes. Growing from 100 to 160 bytes copies 100 and leaves
        // 60 zero; taking the old size alone would overrun a smaller new block.
        std::memcpy(moved, p, size_t(std::min(size, GetPtrSize(p))));
        // Released only after the copy. From here the caller's old pointer is dead and must be
        // replaced by the returned one.
        MyDisposePtr(p, file, line);
        return moved;
    }
    // The old block has not been released, so the caller still owns `p` and must not overwrite its
    // only copy of it with this null.
    return nullptr;
}

QDErr MyNewGWorld(GWorldPtr* world, short depth, const Rect* bounds, CTabHandle colours, GDHandle device,
                  GWorldFlags flags, short retries, const char*, long)
{
    // Without colour the 8-bit world is made here: calling this wrapper again for it, as it
    // once did, came back to this very branch for ever.
    constexpr short kGreyDepth = 8;
    constexpr short kGreyRetries = 3;
    // All five arguments are replaced before the first call, so the first try and the retries ask
    // for the same world. With three retries this makes at most four calls.
    if (!gColorOK) {
        depth = kGreyDepth;
        colours = nullptr;
        device = nullptr;
        flags = 0;
        retries = kGreyRetries;
    }
    QDErr status = NewGWorld(world, depth, bounds, colours, device, flags);
    for (short attempt = 0; status != noErr && attempt < retries; ++attempt)
        status = NewGWorld(world, depth, bounds, colours, device, flags);
    return status;
}

GWorldFlags MyUpdateGWorld(GWorldPtr* world, short depth, const Rect* bounds, CTabHandle colours, GDHandle device,
                           GWorldFlags flags, const char*, long)
{
    // A single attempt with no report; the returned flags carry the outcome, including gwFlagErr
    // on failure, so the caller has to examine them.
    return UpdateGWorld(world, depth, bounds, colours, device, flags);
}

void MyDisposeGWorld(GWorldPtr* world, const char*, long)
{
    // Both a null address and an already empty world are accepted. As *world is set to null
    // afterwards, a second call for the same variable disposes of nothing.
    if (!world)
        return;
    if (*world)
        DisposeGWorld(*world);
    *world = nullptr;
}
