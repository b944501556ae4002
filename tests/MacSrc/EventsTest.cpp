// The host's event taking and dispatch: the key map, suspend and resume, updates and the
// quit request as an Apple event.
#include "MacSrc/APPUTILS.h"
#include "MacSrc/APPUTILS_AEVENTS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "Support/ScopedGlobal.h"
#include "Toolbox/HeadlessDesktop.h"
#include "WindowSystem/GUICOREX_MAIN.h"

namespace {

class HostEvents : public HeadlessDesktop {
protected:
    // The Apple event handlers are installed before any event is dispatched, since the quit
    // request reaches Quit through them.
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        InitAEHandlers();
        gEscPressed = 0;
    }

    // The window is visible and in front from the start, so it has an update pending at once. The
    // caller disposes of it.
    static WindowPtr make_window()
    {
        Rect content{100, 100, 200, 300};
        Str255 title;
        return NewCWindow(nullptr, &content, *pascal("Window", &title), true, documentProc, kFirstWindowOfClass, true,
                          0);
    }

    // Takes and dispatches events until none comes within a wait (an update that is never
    // answered would come back again and again: at most 50).
    static void dispatch_pending()
    {
        EventRecord event;
        for (int taken = 0; taken < 50 && PeekMessage(&event, nullptr, 0, 0, 1); ++taken)
            TempProcessEvent(&event);
    }

    // The fixture is built anew for each test, so Quit starts at 0 every time, whatever an earlier
    // test set it to.
    const Scoped_global<std::int32_t> no_quit_{Quit, 0};
};

}  // namespace

TEST(KeyMap, ArrowsAndLettersPanShiftFliesOtherKeysDoNothing)
{
    // The numbers a, b and c are read according to the kind: a sky step uses two of them, a flight
    // step all three, and the other kinds none. Case matters for letters: 'l' pans by -5, while
    // 'L' does nothing.
    struct {
        char key;
        bool shift;
        Key_step::Kind kind;
        short a, b, c;  // dx, dy for the sky; dr, dlat, dlon for the flight
    } cases[] = {
        {kLeftArrowCharCode, false, Key_step::kFlySky, -5, 0, 0},
        {'l', false, Key_step::kFlySky, -5, 0, 0},
        {'L', false, Key_step::kNothing, 0, 0, 0},
        {'r', false, Key_step::kFlySky, 5, 0, 0},
        {'u', false, Key_step::kFlySky, 0, 5, 0},
        {kDownArrowCharCode, false, Key_step::kFlySky, 0, -5, 0},
        {kUpArrowCharCode, true, Key_step::kFlyForward, 0, -1, 0},
        {kRightArrowCharCode, true, Key_step::kFlyForward, 0, 0, 1},
        {kHomeCharCode, false, Key_step::kFlyForward, -10, 0, 0},
        {kHomeCharCode, true, Key_step::kFlyForward, 0, 0, 10},
        {kEndCharCode, true, Key_step::kFlyForward, 0, 0, -10},
        {kPageUpCharCode, false, Key_step::kFlyForward, -1, 0, 0},
        {kPageDownCharCode, true, Key_step::kFlyForward, 0, 10, 0},
        {kEscapeCharCode, true, Key_step::kEscape, 0, 0, 0},
        {'v', false, Key_step::kNothing, 0, 0, 0},
        {char(0xA1), false, Key_step::kNothing, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The cast shows a character above 0x7F as its code: 0xA1 is traced as 161, not as -95
        // where char is signed.
        SCOPED_TRACE(int(static_cast<unsigned char>(c.key)));
        Key_step step = key_map_step(c.key, c.shift);
        EXPECT_EQ(step.kind, c.kind);
        if (c.kind == Key_step::kFlySky) {
            EXPECT_EQ(step.dx, c.a);
            EXPECT_EQ(step.dy, c.b);
        } else if (c.kind == Key_step::kFlyForward) {
            EXPECT_EQ(step.dr, c.a);
            EXPECT_EQ(step.dlat, c.b);
            EXPECT_EQ(step.dlon, c.c);
        }
    }
}

TEST_F(HostEvents, EscapeSetsTheFlagUnlessTheCommandKeyIsDown)
{
    // The Command case runs first, while the flag is still 0 from the setup. After the plain
    // Escape it would read 1 whatever Command did.
    feed("key escape cmd\nwait 1\n");
    dispatch_pending();
    EXPECT_EQ(gEscPressed, 0);
    feed("key escape\nwait 1\n");
    dispatch_pending();
    EXPECT_EQ(gEscPressed, 1);
}

TEST_F(HostEvents, PeekMessageWithNothingPendingGivesANullEvent)
{
    EventRecord event;
    // The event starts as a key press, so the null event found afterwards must have been written
    // by the call.
    event.what = keyDown;
    EXPECT_EQ(PeekMessage(&event, nullptr, 0, 0, 1), 0);
    EXPECT_EQ(event.what, nullEvent);
}

TEST_F(HostEvents, SuspendAndResumeBecomeTheFrontWindowsActivateEvents)
{
    EventRecord event{};
    event.what = osEvt;
    // The kind of system event sits in the top byte. With the resume bit clear this is a suspend,
    // and since there is no window yet to deactivate, the event becomes a null event while
    // inBackground is still set.
    event.message = suspendResumeMessage << 24;
    DoApp4Event(&event);
    EXPECT_EQ(event.what, nullEvent);  // no window
    EXPECT_EQ(inBackground, 1);

    WindowPtr window = make_window();
    // DoApp4Event rewrites the event in place, so each case starts from a fresh one. This resume
    // is expected to come back as an activate event whose message is the front window and no
    // longer the top byte and flag.
    event = EventRecord{};
    event.what = osEvt;
    event.message = (suspendResumeMessage << 24) | resumeFlag;
    DoApp4Event(&event);
    EXPECT_EQ(event.what, activateEvt);
    EXPECT_EQ(GetWindowFromEventMessage(event.message), window);
    EXPECT_EQ(event.modifiers & activeFlag, activeFlag);
    EXPECT_EQ(inBackground, 0);

    event = EventRecord{};
    event.what = osEvt;
    event.message = 0xFAu << 24;  // the pointer moved
    DoApp4Event(&event);
    EXPECT_EQ(event.what, nullEvent);
    EXPECT_EQ(inBackground, 0);
    DisposeWindow(window);
}

TEST_F(HostEvents, AnUpdateIsAnsweredOnce)
{
    WindowPtr window = make_window();
    // Showing the window made an update pending. If the dispatch did not validate the window,
    // EventAvail would still find one.
    dispatch_pending();
    EventRecord event;
    EXPECT_FALSE(EventAvail(updateMask, &event));
    DisposeWindow(window);
}

TEST_F(HostEvents, TheQuitRequestSetsQuitOtherEventsAreDeclined)
{
    feed("quit\nwait 1\n");
    dispatch_pending();
    EXPECT_EQ(Quit, 1);

    Quit = 0;
    EventRecord open_documents{};
    open_documents.what = kHighLevelEvent;
    open_documents.message = kCoreEventClass;
    // A high-level event carries its event ID in the where field: the upper 16 bits go in v and
    // the lower 16 in h. For 'odoc' that is 0x6F64 and 0x6F63.
    open_documents.where = Point{short(kAEOpenDocuments >> 16), short(kAEOpenDocuments & 0xFFFF)};
    EXPECT_EQ(AEProcessAppleEvent(&open_documents), errAEEventNotHandled);
    EXPECT_EQ(Quit, 0);
}

TEST_F(HostEvents, AQuitEventWithAMissedRequiredParameterIsRefused)
{
    AppleEvent quit{kCoreEventClass, kAEQuitApplication, {}};
    AppleEvent reply{};
    OSType missed = FourCC("----");
    // The Apple Event Manager reports a required parameter that was not read through this
    // attribute, so its mere presence makes the handler refuse and leave Quit alone.
    AEPutAttributePtr(&quit, keyMissedKeywordAttr, FourCC("keyw"), &missed, sizeof missed);
    EXPECT_EQ(HandleQuitApp(&quit, &reply, 0), errAEEventNotHandled);
    EXPECT_EQ(Quit, 0);
    // Only the attribute is removed, so the acceptance that follows shows it was the sole reason
    // for the refusal.
    quit.attributes.clear();
    EXPECT_EQ(HandleQuitApp(&quit, &reply, 0), noErr);
    EXPECT_EQ(Quit, 1);
}

TEST_F(HostEvents, TheMenuBarHidesAndShowsOnceWhateverTheCallsRepeat)
{
    HideVTMenuBar();
    // Hiding twice must not count twice: the single show that follows has to bring the bar back.
    HideVTMenuBar();
    EXPECT_FALSE(IsMenuBarVisible());
    ShowVTMenuBar();
    EXPECT_TRUE(IsMenuBarVisible());
    ShowVTMenuBar();
    EXPECT_TRUE(IsMenuBarVisible());
    EXPECT_EQ(gMBarHidden, 0);
}
