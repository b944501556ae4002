// Window Manager of the stand-in.  Windows live on the virtual desktop in one z-order; each
// draws into a backing store of its own (a 32-bit pixel map the size of its content) that the
// desktop composites under frames drawn by us.  Moving a window or uncovering it never
// loses its picture; update events come only for what the program or the Window Manager
// invalidated (a newly shown window, an enlarged area, InvalWindowRect).
//
// A window record begins with its port (a WindowPtr is a GrafPtr); a dialog record can
// begin with a window record, passed as the storage of NewCWindow.
#pragma once

#include "QuickDraw.h"

struct ControlRecord;  // the Control Manager's
using ControlPtr = ControlRecord*;
using ControlHandle = ControlRecord**;

struct WindowRecord : CGrafPort {
    short windowKind;  // userKind for windows, dialogKind for dialogs
    Boolean visible;
    Boolean hilited;
    Boolean goAwayFlag;
    Boolean ownsStorage;  // made by NewCWindow without storage: DisposeWindow frees it
    short procID;
    RgnHandle updateRgn;    // content coordinates: (0, 0) is the content's top-left pixel
    RgnHandle savedVisRgn;  // between BeginUpdate and EndUpdate
    ControlHandle controlList;
    WindowRecord* nextWindow;
    long refCon;
    UInt32 eventID;  // what the window's update and activate events carry in their message
    Str255 title;
    WindowRecord* parent;  // a child window's parent (SetWindowParent), else null
};
using WindowPtr = WindowRecord*;
using WindowRef = WindowPtr;
using CWindowPtr = WindowPtr;

// Window definitions (procID).
enum : short {
    documentProc = 0,          // title bar, close box (with goAwayFlag), grow box
    dBoxProc = 1,              // modal dialog frame
    plainDBox = 2,             // plain box
    altDBoxProc = 3,           // plain box with a shadow
    noGrowDocProc = 4,         // title bar and close box, no grow box
    movableDBoxProc = 5,       // title bar only
    zoomDocProc = 8,           // as documentProc (there are no zoom boxes)
    zoomNoGrow = 12,           // as noGrowDocProc
    kWindowSimpleProc = 1104,  // no frame at all
};

enum : short {
    dialogKind = 2,
    userKind = 8,
};

// FindWindow part codes.
enum : short {
    inDesk = 0,
    inMenuBar = 1,
    inSysWindow = 2,
    inContent = 3,
    inDrag = 4,
    inGrow = 5,
    inGoAway = 6,
};

// Region codes of GetWindowBounds and GetWindowRegion.
enum : UInt16 {
    kWindowTitleBarRgn = 0,
    kWindowCloseBoxRgn = 2,
    kWindowDragRgn = 5,
    kWindowGrowRgn = 6,
    kWindowStructureRgn = 32,
    kWindowContentRgn = 33,
    kWindowUpdateRgn = 34,
    kWindowGlobalPortRgn = 40,
};

// Behind argument: in front of every window.
inline WindowPtr const kFirstWindowOfClass = reinterpret_cast<WindowPtr>(-1);

WindowPtr NewCWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title, Boolean visible, short procID,
                     WindowPtr behind, Boolean goAwayFlag, long refCon);
WindowPtr NewWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title, Boolean visible, short procID,
                    WindowPtr behind, Boolean goAwayFlag, long refCon);
// Takes the window off the desktop, disposes of its controls and releases what the Window
// Manager made for it; the storage stays the caller's.
void CloseWindow(WindowPtr window);
// CloseWindow, and frees the record when NewCWindow allocated it.
void DisposeWindow(WindowPtr window);

void ShowWindow(WindowPtr window);
void HideWindow(WindowPtr window);
void SelectWindow(WindowPtr window);
void BringToFront(WindowPtr window);
void SendBehind(WindowPtr window, WindowPtr behindWindow);  // null: behind every window
void HiliteWindow(WindowPtr window, Boolean fHilite);
void MoveWindow(WindowPtr window, short hGlobal, short vGlobal, Boolean front);
void SizeWindow(WindowPtr window, short w, short h, Boolean fUpdate);

void SetWTitle(WindowPtr window, ConstStr255Param title);
void GetWTitle(WindowPtr window, Str255 title);
void SetWRefCon(WindowPtr window, long data);
long GetWRefCon(WindowPtr window);
short GetWindowKind(WindowPtr window);
void SetWindowKind(WindowPtr window, short kind);

WindowPtr FrontWindow();  // the frontmost visible window that is not a child window

// Makes `child` a child window of `parent` (null: none): it lies directly in front of its
// parent whatever brings the parent forward or sends it back, and is never the front or the
// active window; selecting or raising it selects or raises its parent.  It does not move with
// its parent.  Closing the parent leaves the child a window of its own.
void SetWindowParent(WindowPtr child, WindowPtr parent);
WindowPtr GetWindowList();  // every window, front first
WindowPtr GetNextWindow(WindowPtr window);
Boolean IsWindowVisible(WindowPtr window);
Boolean IsWindowHilited(WindowPtr window);
CGrafPtr GetWindowPort(WindowPtr window);
WindowPtr GetWindowFromPort(CGrafPtr port);  // null when the port is not a window's

// Update and activate events name their window by a 32-bit number in the message.
WindowPtr GetWindowFromEventMessage(UInt32 message);
UInt32 GetEventMessageOfWindow(WindowPtr window);

// Bounds in global coordinates; paramErr for a null window.
OSStatus GetWindowBounds(WindowPtr window, UInt16 regionCode, Rect* globalBounds);
OSStatus GetWindowRegion(WindowPtr window, UInt16 regionCode, RgnHandle region);

short FindWindow(Point thePoint, WindowPtr* theWindow);
// Track the mouse from a press, drawing an outline on the desktop, until it is released; the
// window then moves by the pointer's travel within boundsRect, its frame's top no higher than
// the foot of the menu bar.
void DragWindow(WindowPtr window, Point startPt, const Rect* boundsRect);
// Returns the new content size (height in the high word, width in the low word) within
// sizeRect (top, left: minimum height and width; bottom, right: maximum), 0 when unchanged.
long GrowWindow(WindowPtr window, Point startPt, const Rect* sizeRect);
Boolean TrackGoAway(WindowPtr window, Point thePt);

void BeginUpdate(WindowPtr window);
void EndUpdate(WindowPtr window);
// Rectangles and regions in the window's local coordinates.
OSStatus InvalWindowRect(WindowPtr window, const Rect* bounds);
OSStatus ValidWindowRect(WindowPtr window, const Rect* bounds);
OSStatus InvalWindowRgn(WindowPtr window, RgnHandle region);
OSStatus ValidWindowRgn(WindowPtr window, RgnHandle region);
void InvalRect(const Rect* badRect);  // in the current port's window
void ValidRect(const Rect* goodRect);
