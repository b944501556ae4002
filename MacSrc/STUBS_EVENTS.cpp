// Event taking and dispatch of the host layer, and the key map (kKeyMap).  Owns curEvent,
// geeMouseDownTime, geeMouseIsDown and gEscPressed.
#include "STUBS_EVENTS.h"

#include "APPUTILS.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SOUNDLIB.h"
#include "STUBS_WINCALLS.h"
#include "Toolbox/AppleEvents.h"
#include "Toolbox/Controls.h"
#include "Toolbox/QuickDraw.h"

#include <iterator>

EventRecord curEvent{};
UInt32 geeMouseDownTime = 0;
Boolean geeMouseIsDown = 0;
Boolean gEscPressed = 0;

namespace {

constexpr Key_step sky(short dx, short dy) { return Key_step{Key_step::kFlySky, dx, dy, 0, 0, 0}; }
constexpr Key_step forward(short dr, short dlat, short dlon)
{
    return Key_step{Key_step::kFlyForward, 0, 0, dr, dlat, dlon};
}
constexpr Key_step kEscapeStep{Key_step::kEscape, 0, 0, 0, 0, 0};

struct Key_row {
    char key;
    char letter;  // the lower-case letter that acts as the key, 0 for none
    Key_step plain;
    Key_step shifted;
};

constexpr Key_row kKeyMap[] = {
    {kLeftArrowCharCode, 'l', sky(-5, 0), forward(0, 0, -1)},
    {kRightArrowCharCode, 'r', sky(5, 0), forward(0, 0, 1)},
    {kUpArrowCharCode, 'u', sky(0, 5), forward(0, -1, 0)},
    {kDownArrowCharCode, 'd', sky(0, -5), forward(0, 1, 0)},
    {kHomeCharCode, 0, forward(-10, 0, 0), forward(0, 0, 10)},
    {kEndCharCode, 0, forward(10, 0, 0), forward(0, 0, -10)},
    {kPageUpCharCode, 0, forward(-1, 0, 0), forward(0, -10, 0)},
    {kPageDownCharCode, 0, forward(1, 0, 0), forward(0, 10, 0)},
    {kEscapeCharCode, 0, kEscapeStep, kEscapeStep},
};

}  // namespace

Key_step key_map_step(char character, bool shift)
{
    for (const Key_row& row : kKeyMap)
        if (character == row.key || (row.letter && character == row.letter))
            return shift ? row.shifted : row.plain;
    return Key_step{Key_step::kNothing, 0, 0, 0, 0, 0};
}

long PeekMessage(EventRecord* event, WindowPtr, unsigned, unsigned, unsigned)
{
    CheckSoundsDone();
    Boolean got = WaitNextEvent(everyEvent, &curEvent, 2, nullptr);
    if (event)
        *event = curEvent;
    return got ? 1 : 0;
}

void TempProcessEvent(EventRecord* event)
{
    if (event->what == osEvt)
        DoApp4Event(event);
    switch (event->what) {
    case mouseDown: DoMouseDown(event); break;
    case keyDown:
    case autoKey: DoKeystroke(event); break;
    case updateEvt: DoUpdate(GetWindowFromEventMessage(event->message)); break;
    case activateEvt:
        if (event->modifiers & activeFlag)
            MakeMeTheFrontProcess();
        break;
    case kHighLevelEvent: AEProcessAppleEvent(event); break;
    default: break;
    }
}

short DoMouseDown(EventRecord* event)
{
    geeMouseDownTime = event->when;
    return 0;
}

void DoKeystroke(EventRecord* event)
{
    if (event->modifiers & cmdKey)
        return;
    char character = char(event->message & charCodeMask);
    Key_step step = key_map_step(character, (event->modifiers & shiftKey) != 0);
    switch (step.kind) {
    case Key_step::kFlySky: fly_sky(State, 1, 0, step.dx, step.dy); break;
    case Key_step::kFlyForward: fly_forward(State, 1, step.dr, step.dlat, step.dlon); break;
    case Key_step::kEscape: gEscPressed = 1; break;
    case Key_step::kNothing: break;
    }
}

void DoApp4Event(EventRecord* event)
{
    UInt32 message = event->message;
    event->what = nullEvent;
    if ((message >> 24) != suspendResumeMessage)
        return;
    bool resume = (message & resumeFlag) != 0;
    inBackground = resume ? 0 : 1;
    if (WindowPtr front = FrontWindow()) {
        event->what = activateEvt;
        event->message = GetEventMessageOfWindow(front);
        event->modifiers = UInt16(message & 0xFFFF);
    }
}

void DoUpdate(WindowPtr window)
{
    if (!window)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(window);
    BeginUpdate(window);
    DrawControls(window);
    EndUpdate(window);
    SetPort(saved);
}
