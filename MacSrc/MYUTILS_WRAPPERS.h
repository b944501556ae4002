// The error-checking wrappers of the toolbox calls that allocate, release and change memory,
// resources, windows and offscreen worlds.  Creating wrappers try again up to `retries` more
// times while the toolbox gives nothing; releasing wrappers refuse a null object and report
// a failed release, with a fixed debug text; the program goes on after every report.  A window
// or dialog is forgotten by every stored pointer before it goes (forget_window).  Each
// takes its caller's source file and line (not shown in the reports).  No globals.  Called by
// the host layer and the core's platform code.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Menus.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Types.h"
#include "Toolbox/Windows.h"

void MyRemoveResource(Handle resource, const char* file, long line);
void MyDetachResource(Handle resource, const char* file, long line);
void MyAddResource(Handle data, ResType type, short id, ConstStr255Param name, const char* file, long line);
void MyReleaseResource(Handle resource, const char* file, long line);
void MyDisposeHandle(Handle h, const char* file, long line);
void MyDisposePtr(Ptr p, const char* file, long line);
void MyCloseWindow(WindowPtr window, const char* file, long line);
void MyDisposeDialog(DialogPtr dialog, const char* file, long line);

// Blocks (not cleared, or zero-filled) and relocatable blocks; null when every try failed.
Ptr MyNewPtr(Size size, short retries, const char* file, long line);
Ptr MyNewPtrClear(Size size, short retries, const char* file, long line);
Handle MyNewHandle(Size size, short retries, const char* file, long line);
Handle MyNewHandleClear(Size size, short retries, const char* file, long line);
// A resource from every open file, from the current file, or the index-th of its type; the
// flag is not used.
Handle MyGetResource(ResType type, short id, short retries, const char* file, long line, short flag);
Handle MyGet1Resource(ResType type, short id, short retries, const char* file, long line, short flag);
Handle MyGetIndResource(ResType type, short index, short retries, const char* file, long line, short flag);
MenuHandle MyGetMenu(short id, short retries, const char* file, long line);
// Clears geeMouseIsDown first; writes "Failed to open dialog" when the last try failed too.
DialogPtr MyGetNewDialog(short id, void* storage, WindowPtr behind, short retries, const char* file, long line);
// NewCWindow; writes "Failed to open window" when the last try failed too.
WindowPtr MyNewCWindow(void* storage, const Rect* bounds, ConstStr255Param title, Boolean visible, short procID,
                       WindowPtr behind, Boolean goAway, long refCon, short retries, const char* file, long line);

// Tries the resize again while the memory error is not 0; the caller checks the outcome.
void MySetHandleSize(Handle h, Size size, short retries, const char* file, long line);
// The block resized in place, or moved into a new zero-filled block holding the old bytes
// (the old block is then released); null when every try failed, the old block unchanged.
Ptr Myrealloc(Ptr p, Size size, short retries, const char* file, long line);

// A new offscreen world in *world, tried again while it fails; the last status.  Without colour
// drawing (gColorOK clear) it is an 8-bit world of the bounds with no colour table, device or
// flags, tried 3 more times, whatever `retries` says.
QDErr MyNewGWorld(GWorldPtr* world, short depth, const Rect* bounds, CTabHandle colours, GDHandle device,
                  GWorldFlags flags, short retries, const char* file, long line);
GWorldFlags MyUpdateGWorld(GWorldPtr* world, short depth, const Rect* bounds, CTabHandle colours, GDHandle device,
                           GWorldFlags flags, const char* file, long line);
// Disposes of the world held in *world and sets *world to null.
void MyDisposeGWorld(GWorldPtr* world, const char* file, long line);
