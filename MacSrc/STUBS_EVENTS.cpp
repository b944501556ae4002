// Event taking and dispatch of the host layer, and the key map (kKeyMap).  Owns curEvent,
// geeMouseDownTime, geeMouseIsDown and gEscPressed.
#include "MacSrc/STUBS_EVENTS.h"

#include "Catalogues/STATE.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_SKYWINDOW.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "MacSrc/VTGAME.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/StatusBarFields.h"
#include "ToolWindows/ExploreWindow.h"
#include "Toolbox/AppleEvents.h"
#include "Toolbox/Controls.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Lists.h"
#include "Toolbox/Menus.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <algorithm>
#include <iterator>

// Takes events from the queue into curEvent and hands each to the code that answers it.
// PeekMessage fetches and TempProcessEvent dispatches: wheel turns go to the window under the
// pointer, dialog events to doDlgEvt, and the rest by kind to the mouse, key, update and activate
// handlers. Keys without the command key are looked up in kKeyMap and move the sky. DoMouseDown,
// DoUpdate, DoWheel and DoApp4Event also serve the modal loop, which reads the same curEvent.
EventRecord curEvent{};
// The `when` of the latest press that reached DoMouseDown, in ticks.
UInt32 geeMouseDownTime = 0;
Boolean geeMouseIsDown = 0;
Boolean gEscPressed = 0;

namespace {

// The kind decides which fields do_key_map reads: dx and dy for this one, dr, dlat and dlon for
// forward. The others stay 0.
constexpr Key_step sky(short dx, short dy)
{
    return Key_step{Key_step::kFlySky, dx, dy, 0, 0, 0};
}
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

// Plain Home gives dr -10 and Shift-Home gives dlon 10. Letters are compared in lower case only,
// so 'l' acts as the left arrow but 'L' finds no row; the shifted steps are meant for the keys
// themselves.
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

constexpr short kSkyGrowCorner = 16;

// The windows whose text scrolls by a scroll bar of their own, and what moves the text.
struct Scrolling_text {
    long window;
    // Points to the global and not to the control, so the constant table sees the scroll bar that
    // exists when the wheel turns. A null handle there means there is nothing to scroll.
    ControlHandle* bar;
    Scroll_callback scrolled;
};
const Scrolling_text kScrollingTexts[] = {
    {win::help, &HelpScrollHandle, HelpScrollAction},
    {win::explore, &ExploreScrollHandle, ExploreScrollAction},
    {win::text_viewer, &TextScrollHandle, TextScrollAction},
};

// Events the Dialog Manager claims go to the dialog router with the dialog of the window they
// concern: the window named in an update or activate event, the front window for a key (keys
// belong to the active window wherever the pointer is), else the one under the mouse.  Events
// for no window of the table are dropped.
void route_dialog_event(EventRecord* event)
{
    if (event->what == nullEvent)
        return;
    WindowPtr window = nullptr;
    if (event->what == updateEvt || event->what == activateEvt)
        window = GetWindowFromEventMessage(event->message);
    else if (event->what == keyDown || event->what == autoKey || event->what == keyUp)
        window = FrontWindow();
    else
        FindWindow(event->where, &window);
    windows_str* record = window_record(FindWindowID(window));
    if (window && record)
        doDlgEvt(event, record->dialog, -1);
}

bool in_corner(const Rect& bounds, Point where)
{
    // For a window that ends at 640, 480 the corner starts at h 625 and v 465. There is no upper
    // limit, because FindWindow has already placed the point in this window. The point is global,
    // so the bounds must be global too.
    return where.h > bounds.right - kSkyGrowCorner && where.v > bounds.bottom - kSkyGrowCorner;
}

// A press in the 16-pixel square at the bottom-right corner of the sky window or the bridge
// window resizes it.  In bridge mode the sky window fills the viewscreen and takes its size
// from the bridge, so its own corner is sky like the rest.
bool in_grow_corner(WindowPtr window, Point where)
{
    windows_str* sky = window_record(win::sky);
    if (window && window == gGameWindow)
        return in_corner(ggamewindowrect, where);
    return sky && window && window == sky->window && !gTheGameIsAFoot && in_corner(sky->bounds, where);
}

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
    // curEvent is overwritten even when nothing was waiting, so after a result of 0 it holds a
    // null event. The window and the three numbers of the parameter list are ignored.
    Boolean got = WaitNextEvent(everyEvent, &curEvent, 2, nullptr);
    if (event)
        *event = curEvent;
    return got ? 1 : 0;
}

void TempProcessEvent(EventRecord* event)
{
    // DoApp4Event turns the event into a null or activate event, which then takes the normal route
    // below. Wheel turns are taken out before IsDialogEvent, so they follow the pointer and not
    // the front dialog.
    if (event->what == osEvt)
        DoApp4Event(event);
    if (event->what == wheelEvt) {
        DoWheel(event);
        return;
    }
    if (IsDialogEvent(event)) {
        route_dialog_event(event);
        return;
    }
    switch (event->what) {
    case mouseDown: DoMouseDown(event); break;
    case keyDown:
    case autoKey: DoKeystroke(event); break;
    case updateEvt: DoUpdate(GetWindowFromEventMessage(event->message)); break;
    case activateEvt:
        consistify_menusX(State);
        if (event->modifiers & activeFlag)
            MakeMeTheFrontProcess();
        break;
    case kHighLevelEvent: AEProcessAppleEvent(event); break;
    default: break;
    }
}

void DoWheel(EventRecord* event)
{
    short notches = short(SInt32(event->message));
    // Turns queued at the same place come as one: each would draw the sky again.
    EventRecord next;
    // EventAvail only looks; GetNextEvent removes the turn once its position matches, so a turn
    // made elsewhere stays queued. Three waiting turns of -1 add up to one of -3. The clamp keeps
    // the sum within a short: 32000 + 1000 becomes 32767 and does not wrap to a negative number.
    while (EventAvail(wheelMask, &next) && next.where.h == event->where.h && next.where.v == event->where.v &&
           GetNextEvent(wheelMask, &next))
        notches = short(std::clamp(notches + SInt32(next.message), -32767, 32767));
    WindowPtr window = nullptr;
    if (FindWindow(event->where, &window) != inContent || !window)
        return;
    const long n = FindWindowID(window);
    if (n == win::sky) {
        DoFrontWheel(event, notches);
        return;
    }
    // A list under the pointer takes the turn first; only otherwise is the window's own text
    // scrolled.
    if (LWheelScroll(window, window_local_point(window, event->where), notches))
        return;
    for (const Scrolling_text& text : kScrollingTexts)
        if (text.window == n && *text.bar)
            WheelScroll(*text.bar, notches, text.scrolled);
}

short DoMouseDown(EventRecord* event)
{
    geeMouseDownTime = event->when;
    WindowPtr window = nullptr;
    switch (FindWindow(event->where, &window)) {
    case inMenuBar:
        if (!gInMovableModal) {
            consistify_menusX(State);
            DoMenu(MenuSelect(event->where));
        }
        break;
    case inContent:
        // The corner is tested before DoContent; otherwise the press would reach the sky or bridge
        // handler as a click.
        if (in_grow_corner(window, event->where))
            DoGrow(window);
        else
            DoContent(event, window);
        break;
    case inDrag: DoDrag(window); break;
    case inGrow:
        DoGrow(window);
        geeMouseIsDown = 0;
        break;
    case inGoAway: DoGoAway(window); break;
    default: break;
    }
    return 0;
}

void DoKeystroke(EventRecord* event)
{
    if (event->modifiers & cmdKey) {
        // Only the first press chooses from a menu, so holding a command key does not repeat the
        // command. Plain keys do repeat and keep moving the sky.
        if (event->what == keyDown && !gInMovableModal)
            DoMenu(menu_key_choice_now(char(event->message & charCodeMask)));
        return;
    }
    do_key_map(event);
}

// The menus are brought up to date with State before the key is looked up. doDlgEvt relies on 0
// meaning that no menu item has the key.
long menu_key_choice_now(char character)
{
    consistify_menusX(State);
    return menu_key_choice(character);
}

// The step goes to the sky window whichever window is in front. A plain left arrow calls fly_sky
// with dx -5 and dy 0; with Shift it calls fly_forward with dlon -1.
void do_key_map(EventRecord* event)
{
    char character = char(event->message & charCodeMask);
    Key_step step = key_map_step(character, (event->modifiers & shiftKey) != 0);
    switch (step.kind) {
    case Key_step::kFlySky: fly_sky(State, win::sky, 0, step.dx, step.dy); break;
    case Key_step::kFlyForward: fly_forward(State, win::sky, step.dr, step.dlat, step.dlon); break;
    case Key_step::kEscape: gEscPressed = 1; break;
    case Key_step::kNothing: break;
    }
}

void DoApp4Event(EventRecord* event)
{
    // Saved first, because the event is rewritten below. The top byte tells the kind of message: a
    // resize of the desktop is handled and then leaves at the next test, with the event already
    // null.
    UInt32 message = event->message;
    event->what = nullEvent;
    if ((message >> 24) == desktopResizedMessage)
        DoDesktopResized(DesktopResizedOldWidth(message), DesktopResizedOldHeight(message));
    if ((message >> 24) != suspendResumeMessage)
        return;
    bool resume = (message & resumeFlag) != 0;
    resume ? ReadDeskScrap() : WriteDeskScrap();
    inBackground = resume ? 0 : 1;
    if (WindowPtr front = FrontWindow()) {
        event->what = activateEvt;
        event->message = GetEventMessageOfWindow(front);
        // resumeFlag and activeFlag are the same bit, so the low half of the message serves as
        // modifiers. A resume message ending in 1 activates the front window; a suspend message,
        // with that bit clear, deactivates it.
        event->modifiers = UInt16(message & 0xFFFF);
    }
    consistify_menusX(State);
}

// DoUpdate calls this before show_infoX, so the field rectangles are in place when the information
// is drawn.
void update_status_bkgd()
{
    for (const Rect* field :
         {&gStatusBarDateTimeRect, &gStatusBarLSTRect, &gStatusBarRADecRect, &gStatusBarFOVRect, &gStatusBarEXTRARect})
        DrawStatusRect(field);
}

void DoUpdate(WindowPtr window)
{
    if (!window)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(window);
    // BeginUpdate confines drawing to the part that needs it and clears the update region, so the
    // same update is not sent again. It must be paired with EndUpdate; do not return in between.
    BeginUpdate(window);
    if (DialogPtr dialog = GetDialogFromWindow(window))
        UpdateDialog(dialog, dialog->visRgn);  // a dialog's texts are items, not controls
    else
        DrawControls(window);
    long n = GetWRefCon(window);
    windows_str* record = window_record(n);
    // Windows with a build procedure draw through it. The sky, bridge and status bar branches
    // serve windows that this test lets through, and the sky and status bar are left undrawn while
    // State is null.
    if (n >= win::back_buffer && record && record->build) {
        record->build(State, n);
    } else if (n == win::sky && State) {
        build_front_window(State);
    } else if (n == win::bridge) {
        copy_gamebackwin_to_gamewin(nullptr);
    } else if (n == win::status_bar && State) {
        update_status_bkgd();
        show_infoX(State, win::sky, 20, 20, -1, 0, 3, 6);
    }
    EndUpdate(window);
    SetPort(saved);
}
