// The input side of the Event Manager: what the back ends and the event script feed in
// (pointer, button, keys, the quit request), the state the polling calls read, and the
// waiting rules that let virtual time pass.
#pragma once

#include "Events.h"

#include <algorithm>
#include <functional>

struct InputState {
    Point mouse;  // global
    bool buttonDown;
    UInt16 modifiers;  // keys held (cmdKey, shiftKey, ...), without btnState
    KeyMap keys;
};

const InputState& CurrentInput();

void InputMouseMoved(Point where);
// A press or release at the current pointer; modifiers are those of the event.  A release
// while no button is held is no event.
void InputMouseButton(bool down, UInt16 modifiers);
void InputKey(bool down, bool repeat, UInt8 charCode, UInt8 keyCode, UInt16 modifiers);
void InputModifiersHeld(UInt16 modifiers);
// The wheel turned by notches at the current pointer (positive away from the user); 0 is no
// event.
void InputWheel(short notches, UInt16 modifiers);
// The quit request (the window's close, the script's quit, SIGTERM): it stays pending until
// the program takes it through AEProcessAppleEvent.  While it is pending every reader of
// high-level events gets it before any other event, a held button is let go, and the tracking
// of menus and controls ends without a choice.  Its coming ends every wait at once.
void InputQuitRequest();
bool QuitRequestPending();
// The quit event for QueueNext when the request is there to be taken; taking it leaves the
// request pending until it is answered (it is offered again at the next pump).
bool OfferQuitRequest(bool take, EventRecord* event);
void QuitRequestAnswered();
void InputSuspendResume(bool resume);
// The desktop was resized from oldWidth x oldHeight (sides up to 4095) to its present size.
void InputDesktopResized(short oldWidth, short oldHeight);
// Safe from a signal handler: the next pump posts the quit request.
void InputQuitFromSignal();

// Gathers back-end input, runs the script steps that are due, ends the script's presses
// once it is exhausted, and presents the desktop.
void PumpInput();
// A poll: one virtual tick passes, then input is pumped.
void PollPause();
// Pumps and waits until ready() holds or the deadline tick passes (or a quit request comes);
// returns ready().
constexpr UInt32 kForever = 0xFFFFFFFF;
bool WaitForInputUntil(UInt32 deadline, const std::function<bool()>& ready);

// Waits until the pointer moves or the button is released (taking the mouse-up event);
// the pointer's global position in where (the mouse-up's, when released).
MouseTrackingResult TrackMouseGlobal(Point* where);

UInt32 CurrentTicks();

// True on the headless desktop once the script is exhausted: no more input can come, so a
// modal loop waiting for the user ends instead of waiting for ever.
bool NoInputCanArrive();

// Headless runs of the program end with the quit request once the script is exhausted.
void SetQuitWhenScriptEnds(bool quit);

void ResetInput();
// Forgets the event filter and restarts the random sequence and the clock (Events.cpp).
void ResetEventServices();
