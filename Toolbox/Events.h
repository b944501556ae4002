// Event Manager of the stand-in: one queue of 16-byte event records fed by the back end
// (mouse, keyboard, the quit request) and by the Window Manager (activate and update
// events), the mouse and keyboard state, ticks (60 a second) and the other small services
// of the Event Manager.  Nested loops (drags, modal dialogs) pump the same queue.
//
// Events come out in this order: activate (deactivation first), then mouse, wheel, keyboard
// and disk events first in first out, then update events (front window first), then
// operating-system and high-level events.
#pragma once

#include "QuickDraw.h"

// The fields of the toolbox's 16-byte record, in its order.  In memory the 32-bit fields
// keep their natural alignment (the record takes 20 bytes): a packed record would make
// every reference to its fields misaligned.  Events are copied as records, never as bytes.
struct EventRecord {
    UInt16 what;
    UInt32 message;
    UInt32 when;  // ticks
    Point where;  // global coordinates
    UInt16 modifiers;
};

enum : UInt16 {
    nullEvent = 0,
    mouseDown = 1,
    mouseUp = 2,
    keyDown = 3,
    keyUp = 4,
    autoKey = 5,
    updateEvt = 6,
    diskEvt = 7,
    activateEvt = 8,
    wheelEvt = 12,  // the mouse wheel turned: message the notches, positive away from the user
    osEvt = 15,
    kHighLevelEvent = 23,
};

enum : UInt16 {
    mDownMask = 1 << mouseDown,
    mUpMask = 1 << mouseUp,
    keyDownMask = 1 << keyDown,
    keyUpMask = 1 << keyUp,
    autoKeyMask = 1 << autoKey,
    updateMask = 1 << updateEvt,
    diskMask = 1 << diskEvt,
    activMask = 1 << activateEvt,
    wheelMask = 1 << wheelEvt,
    highLevelEventMask = 0x0400,
    osMask = 1 << 15,
    everyEvent = 0xFFFF,
};

// Modifier bits.  On a PC keyboard: command = Ctrl, option = Alt, control = Super or the
// right mouse button.  btnState is set while the mouse button is up.
enum : UInt16 {
    activeFlag = 0x0001,
    btnState = 0x0080,
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    alphaLock = 0x0400,
    optionKey = 0x0800,
    controlKey = 0x1000,
};

// Character codes (low byte of a key event's message).
enum : UInt8 {
    kHomeCharCode = 0x01,
    kEnterCharCode = 0x03,
    kEndCharCode = 0x04,
    kBackspaceCharCode = 0x08,
    kTabCharCode = 0x09,
    kPageUpCharCode = 0x0B,
    kPageDownCharCode = 0x0C,
    kReturnCharCode = 0x0D,
    kEscapeCharCode = 0x1B,
    kLeftArrowCharCode = 0x1C,
    kRightArrowCharCode = 0x1D,
    kUpArrowCharCode = 0x1E,
    kDownArrowCharCode = 0x1F,
    kSpaceCharCode = 0x20,
    kDeleteCharCode = 0x7F,
};

// Key codes (byte 1 of a key event's message, and the bit numbers of GetKeys, 0 to 127): a
// printable key's code is its unshifted character; the other keys have the codes below; 0 is
// a character typed without a key of its own.
enum : UInt8 {
    kKeyCodeLeft = 0x01,
    kKeyCodeRight,
    kKeyCodeUp,
    kKeyCodeDown,
    kKeyCodeHome,
    kKeyCodeEnd,
    kKeyCodePageUp,
    kKeyCodePageDown,
    kKeyCodeEscape,
    kKeyCodeReturn,
    kKeyCodeEnter,
    kKeyCodeTab,
    kKeyCodeBackspace,
    kKeyCodeForwardDelete,
};

constexpr UInt32 charCodeMask = 0x000000FF;
constexpr UInt32 keyCodeMask = 0x0000FF00;

// The quit request, as the window system's close sends it: a high-level event whose
// message is 'quit'.
constexpr UInt32 kQuitRequestMessage = FourCC("quit");

// Operating-system events: suspend and resume (message high byte 1, bit 0 the resume flag);
// the desktop took a new size, its window's (message high byte 2, the old width in bits 12 to
// 23 and the old height in bits 0 to 11).
constexpr UInt32 suspendResumeMessage = 0x01;
constexpr UInt32 resumeFlag = 1;
constexpr UInt32 desktopResizedMessage = 0x02;
constexpr short DesktopResizedOldWidth(UInt32 message)
{
    return short((message >> 12) & 0xFFF);
}
constexpr short DesktopResizedOldHeight(UInt32 message)
{
    return short(message & 0xFFF);
}

using KeyMap = UInt8[16];  // bit (k & 7) of byte k >> 3 is set while key code k is held

Boolean WaitNextEvent(UInt16 eventMask, EventRecord* theEvent, UInt32 sleep, RgnHandle mouseRgn);
Boolean GetNextEvent(UInt16 eventMask, EventRecord* theEvent);
Boolean EventAvail(UInt16 eventMask, EventRecord* theEvent);
void FlushEvents(UInt16 whichMask, UInt16 stopMask);
OSErr PostEvent(UInt16 eventNum, UInt32 eventMsg);

Boolean Button();
Boolean StillDown();
Boolean WaitMouseUp();
void GetMouse(Point* mouseLoc);  // local coordinates of the current port
void GetKeys(KeyMap theKeys);

// Mouse tracking results.
enum : UInt16 {
    kMouseTrackingMouseDown = 1,
    kMouseTrackingMouseUp = 2,
    kMouseTrackingMouseDragged = 5,
    kMouseTrackingMouseMoved = 9,
};
using MouseTrackingResult = UInt16;
// Waits until the pointer moves or the button is released (taking that mouse-up) and
// reports the pointer in the port's local coordinates (the current port when port is null).
OSStatus TrackMouseLocation(GrafPtr port, Point* outPt, MouseTrackingResult* outResult);

UInt32 TickCount();
void Delay(UInt32 numTicks, UInt32* finalTicks);
UInt32 GetDblTime();             // ticks
UInt32 GetCaretTime();           // ticks
short Random();                  // never -32768; the same sequence every run
void GetDateTime(UInt32* secs);  // seconds since 1904-01-01, local time
void SysBeep(short duration);

// Lets a manager look at every event before the program gets it (a dialog manager claiming
// events, for example).  A filter that returns true has handled the event: GetNextEvent and
// WaitNextEvent then answer false.  Returns the filter that was installed before, which the
// new one should call for events it does not handle.
using EventFilterProc = bool (*)(EventRecord* event);
EventFilterProc SetEventFilter(EventFilterProc filter);
