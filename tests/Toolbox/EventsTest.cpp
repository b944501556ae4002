// Event Manager: the event script, the headless clock rule, keys, mouse polling and
// tracking, the quit request, filters and the small services.
#include "HeadlessDesktop.h"

#include "Support/PngPicture.h"
#include "Support/TempFolder.h"
#include "Toolbox/AppleEvents.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/Processes.h"

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Retries because one WaitNextEvent returns false whenever its 10-tick sleep passes without a
// matching event, for instance while a script is inside a longer wait. Each failed try moves the
// virtual clock on, so the script advances between tries. The limit of 100 turns an event that
// never comes into a failed expectation instead of a hang.
bool next_of(UInt16 mask, EventRecord* event)
{
    for (int tries = 0; tries < 100; ++tries)
        if (WaitNextEvent(mask, event, 10, nullptr))
            return true;
    return false;
}

}  // namespace

using EventManager = HeadlessDesktop;

TEST_F(EventManager, ScriptLinesThatCannotRunAreRefusedWithTheirLineNumber)
{
    // One refused script and the exact message expected for it. The number after "script:" is the
    // line of the bad command, counted from 1.
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"clack 1 2", "script:1: unknown command 'clack'"},
        {"# comment\n\nmove 1", "script:3: move wants X Y"},
        {"wait -1", "script:1: wait wants a number of ticks"},
        {"click 1 two", "script:1: '1 two' is not a pixel position"},
        {"drag 1 2 3", "script:1: drag wants X1 Y1 X2 Y2 [TICKS] [shift] [cmd] [option] [control]"},
        {"press 1 2 alt", "script:1: press wants X Y [shift] [cmd] [option] [control]"},
        {"release 1 2 control", "script:1: release wants X Y"},
        {"key fn", "script:1: unknown key 'fn' (a character or a key name)"},
        {"key a alt", "script:1: unknown modifier 'alt' (shift, cmd, option, control)"},
        {"type", "script:1: type wants TEXT"},
        {"type caf\xC3\xA9 \xE2\x82\xBF",
         "script:1: type: the character at column 7 is not in the Mac Roman character set"},
        {"quit now", "script:1: quit takes nothing more"},
        {"screenshot", "script:1: screenshot wants FILE"},
        {"windowshot", "script:1: windowshot wants front FILE or X Y FILE"},
        {"windowshot 10 20", "script:1: windowshot wants front FILE or X Y FILE"},
        {"windowshot 10 y out.png", "script:1: '10 y' is not a pixel position"},
        {"wheel 10 20", "script:1: wheel wants X Y NOTCHES"},
        {"wheel 10 y 1", "script:1: '10 y' is not a pixel position"},
        {"wheel 10 20 0", "script:1: wheel: NOTCHES must be a whole number from -100 to 100, not 0"},
        {"wheel 10 20 101", "script:1: wheel: NOTCHES must be a whole number from -100 to 100, not 0"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(ToolboxFeedScript(c.script, &message)) << c.script;
        EXPECT_EQ(message, c.message);
    }
    // The accepted counterpart: an indented comment, a comment after a command and CR LF line ends
    // must not be taken for arguments or unknown commands.
    std::string message;
    EXPECT_TRUE(ToolboxFeedScript("  # indented comment\r\nwait 3 # trailing comment\r\n", &message)) << message;
}

// Scripts written on any system: a byte-order mark before the first line, and lines ended by
// LF, CR LF or a CR alone, in any mix; a refused line is counted the same way.
// A window's picture: the frontmost window, or the one at a point, with its frame, as the
// desktop shows it (the front window over the one behind); a point on the bare desktop writes
// nothing and fails the run.
TEST_F(EventManager, AWindowShotIsTheWindowWithItsFrameAsTheDesktopShowsIt)
{
    const TempFolder folder;
    // Rect fields run top, left, bottom, right. The two contents overlap from 200 to 300 across
    // and 120 to 200 down, so the picture of the window behind has to include a piece of the front
    // one.
    Rect behind_content{60, 40, 200, 300}, front_content{120, 200, 260, 400};
    WindowPtr behind = NewCWindow(nullptr, &behind_content, nullptr, true, documentProc, kFirstWindowOfClass, true, 0);
    WindowPtr front = NewCWindow(nullptr, &front_content, nullptr, true, documentProc, kFirstWindowOfClass, true, 0);
    const fs::path front_shot = folder / "front.png", behind_shot = folder / "behind.png", none = folder / "none.png";
    // The point 50, 80 lies in the rear window left of the front one's edge at 200, so it picks
    // the rear window although that is partly covered. The point 600, 450 is outside both windows.
    feed("windowshot front " + front_shot.string() + "\nwindowshot 50 80 " + behind_shot.string() +
         "\nwindowshot 600 450 " + none.string() + "\n");
    EventRecord event;
    // Waiting for events is what runs the script, so these short waits carry it through its three
    // commands. An update event is answered for both windows, since a window whose update region
    // is not cleared by BeginUpdate and EndUpdate keeps asking for updates.
    for (int tries = 0; tries < 20; ++tries)
        if (WaitNextEvent(everyEvent, &event, 1, nullptr) && event.what == updateEvt)
            for (WindowPtr window : {front, behind}) {
                BeginUpdate(window);
                EndUpdate(window);
            }
    // The shot at the bare desktop has marked the run as failed on purpose, so the exit status is
    // put back to success.
    SetExitStatus(0);
    EXPECT_FALSE(fs::exists(none));
    // The desktop is composed again before its pixels are read, so that the comparison uses the
    // windows as they stand now.
    DesktopComposite();
    const UInt32* desktop = DesktopPixels();
    for (auto [window, shot] : {std::pair{front, front_shot}, std::pair{behind, behind_shot}}) {
        // The structure region covers the content and the frame, in global coordinates, so its
        // bounds give both the expected picture size and the place on the desktop to compare with.
        Rect frame{};
        GetWindowBounds(window, kWindowStructureRgn, &frame);
        Picture picture;
        ASSERT_TRUE(read_png(shot, &picture)) << shot;
        ASSERT_EQ(picture.width, frame.right - frame.left);
        ASSERT_EQ(picture.height, frame.bottom - frame.top);
        // Differences are counted and checked once, so a wrong picture gives one failure with its
        // extent rather than one for each pixel. Picture pixel x, y matches desktop row frame.top
        // + y, column frame.left + x. The mask drops the top byte of the desktop value and
        // compares the 24 colour bits.
        long differing = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                differing +=
                    picture.pixel(x, y) !=
                    (desktop[size_t(frame.top + y) * size_t(DesktopWidth()) + size_t(frame.left + x)] & 0xFFFFFFu);
        EXPECT_EQ(differing, 0) << shot;
    }
}

TEST_F(EventManager, ScriptsTakeAByteOrderMarkAndAnyLineEnds)
{
    // Each kind of line end is used for the varying breaks, while the fixed breaks in the same
    // script mix CR LF, CR and LF.
    for (const char* ends : {"\n", "\r\n", "\r"}) {
        std::string e = ends;
        std::string message;
        EXPECT_TRUE(ToolboxFeedScript("\xEF\xBB\xBFwait 2" + e + "key a" + e + "\r\nkey b\rkey c\n", &message))
            << message;
        std::string typed;
        EventRecord event;
        // Stops at the third character, so that a good run doesn't spend further tries waiting for
        // a key that isn't coming.
        while (typed.size() < 3 && next_of(keyDownMask, &event))
            typed += char(event.message & charCodeMask);
        EXPECT_EQ(typed, "abc");
        EXPECT_FALSE(ToolboxFeedScript("\xEF\xBB\xBFwait 2" + e + e + "clack", &message));
        EXPECT_EQ(message, "script:3: unknown command 'clack'");
    }
}

TEST_F(EventManager, KeyCommandsGiveTheCharacterCodesOfTheKeys)
{
    struct Case {
        const char* line;
        UInt8 character;
        UInt8 keyCode;
        UInt16 modifiers;
    };
    // The character and the key code are checked separately: "l shift" gives the character L but
    // keeps the key code of l, while cmd, option and control leave the character as it was. The
    // degree sign, two bytes in UTF-8, arrives as the single Mac Roman byte 0xA1 with key code 0.
    const Case cases[] = {
        {"key left", kLeftArrowCharCode, kKeyCodeLeft, 0},
        {"key right shift", kRightArrowCharCode, kKeyCodeRight, shiftKey},
        {"key up", kUpArrowCharCode, kKeyCodeUp, 0},
        {"key down", kDownArrowCharCode, kKeyCodeDown, 0},
        {"key home", kHomeCharCode, kKeyCodeHome, 0},
        {"key end", kEndCharCode, kKeyCodeEnd, 0},
        {"key pageup", kPageUpCharCode, kKeyCodePageUp, 0},
        {"key pagedown", kPageDownCharCode, kKeyCodePageDown, 0},
        {"key escape", kEscapeCharCode, kKeyCodeEscape, 0},
        {"key return", kReturnCharCode, kKeyCodeReturn, 0},
        {"key enter", kEnterCharCode, kKeyCodeEnter, 0},
        {"key tab", kTabCharCode, kKeyCodeTab, 0},
        {"key delete", kBackspaceCharCode, kKeyCodeBackspace, 0},
        {"key l", 'l', 'l', 0},
        {"key l shift", 'L', 'l', shiftKey},
        {"key = cmd", '=', '=', cmdKey},
        {"key . cmd option control", '.', '.', cmdKey | optionKey | controlKey},
        {"key \xC2\xB0", 0xA1, 0, 0},
    };
    for (const Case& c : cases) {
        feed(c.line);
        EventRecord event;
        ASSERT_TRUE(next_of(keyDownMask, &event)) << c.line;
        EXPECT_EQ(event.message & charCodeMask, c.character) << c.line;
        // The character sits in the low byte of the message and the key code in the byte above it,
        // hence the shift by 8.
        EXPECT_EQ((event.message & keyCodeMask) >> 8, c.keyCode) << c.line;
        // btnState is set while the mouse button is up, so it is masked out before the keyboard
        // modifiers are compared.
        EXPECT_EQ(event.modifiers & ~btnState, c.modifiers) << c.line;
        // One key command makes a press and a release. Taking the release here leaves the queue
        // ready for the next row.
        ASSERT_TRUE(next_of(keyUpMask, &event)) << c.line;
    }
    feed("type Vega 0\xC2\xB0");
    std::string typed;
    EventRecord event;
    // Seven is the length of the text in characters: four letters, a space, the zero and the
    // degree sign, which is two bytes in the script but one event.
    while (typed.size() < 7 && next_of(keyDownMask, &event))
        typed += char(event.message & charCodeMask);
    EXPECT_EQ(typed, "Vega 0\xA1");
}

// The wheel comes as an event at the pointer, in order with the mouse's other events, its
// notches in the message (positive away from the user).
TEST_F(EventManager, TheWheelTurnsAtThePointerInOrderWithTheButton)
{
    feed("wheel 30 40 -3\nclick 50 60\nwheel 50 60 2");
    EventRecord event;
    // One mask for all three kinds makes each call return whichever is next in the queue, so the
    // checks below prove the order and not only the presence of the events.
    const UInt16 mouse = mDownMask | mUpMask | wheelMask;
    ASSERT_TRUE(next_of(mouse, &event));
    EXPECT_EQ(event.what, wheelEvt);
    // The message field is unsigned, so a negative turn has to be cast back to a signed value
    // before it is compared.
    EXPECT_EQ(SInt32(event.message), -3);
    EXPECT_EQ(event.where.h, 30);
    EXPECT_EQ(event.where.v, 40);
    ASSERT_TRUE(next_of(mouse, &event));
    EXPECT_EQ(event.what, mouseDown);
    ASSERT_TRUE(next_of(mouse, &event));
    EXPECT_EQ(event.what, mouseUp);
    ASSERT_TRUE(next_of(mouse, &event));
    EXPECT_EQ(event.what, wheelEvt);
    EXPECT_EQ(SInt32(event.message), 2);
    EXPECT_FALSE(GetNextEvent(wheelMask, &event)) << "each turn is one event";
}

TEST_F(EventManager, VirtualTimePassesOnlyWhileTheProgramWaits)
{
    UInt32 start = TickCount();
    EventRecord event;
    EXPECT_FALSE(WaitNextEvent(everyEvent, &event, 5, nullptr));
    EXPECT_EQ(event.what, nullEvent);
    // The clock is virtual, so exact tick values can be expected: a sleep of 5 and one more tick
    // bring it to start + 6, and the Delay of 10 below then ends at start + 16.
    EXPECT_EQ(TickCount(), start + 5 + 1) << "the sleep, then one tick for the poll";
    UInt32 final = 0;
    Delay(10, &final);
    EXPECT_EQ(final, start + 16);
    EXPECT_FALSE(GetNextEvent(everyEvent, &event));
    // Between the end of Delay and this reading only the empty GetNextEvent and TickCount itself
    // run, and the clock goes from start + 16 to start + 18.
    EXPECT_EQ(TickCount(), start + 18) << "a fruitless GetNextEvent is a poll";

    feed("wait 20\nclick 5 6");
    UInt32 before = TickCount();
    // The sleep allows 100 ticks, but the click falls due after 20, and the event carries that
    // tick as its time.
    ASSERT_TRUE(WaitNextEvent(everyEvent, &event, 100, nullptr));
    EXPECT_EQ(event.what, mouseDown);
    EXPECT_EQ(event.when, before + 20) << "the sleep ends when the script's next step comes";
    EXPECT_EQ(event.where.h, 5);
    EXPECT_EQ(event.where.v, 6);
}

TEST_F(EventManager, PollingLoopsSeeTimePassAndTheButtonGoUp)
{
    feed("press 50 60\nwait 30\nrelease 50 60");
    EventRecord down;
    ASSERT_TRUE(next_of(mDownMask, &down));
    int polls = 0;
    while (StillDown())
        ++polls;
    // Each StillDown call lets a tick pass. The release is due 30 ticks after the press, so 29
    // calls find the button down and the thirtieth finds it up.
    EXPECT_EQ(polls, 29);
    EXPECT_EQ(TickCount(), down.when + 31);
    EXPECT_FALSE(Button());
    EventRecord up;
    EXPECT_TRUE(GetNextEvent(mUpMask, &up)) << "StillDown leaves the mouse-up in the queue";

    feed("press 5 5");
    ASSERT_TRUE(next_of(mDownMask, &down));
    EXPECT_FALSE(StillDown()) << "a press left at the end of the script is released";
    // Like StillDown, WaitMouseUp returns false once the button is up, but it also removes the
    // mouse-up from the queue, which the EventAvail below confirms.
    EXPECT_FALSE(WaitMouseUp());
    EXPECT_FALSE(EventAvail(mUpMask, &up)) << "WaitMouseUp takes the release";
}

TEST_F(EventManager, TrackMouseLocationReportsEachMoveThenTheRelease)
{
    feed("press 100 100\nwait 2\nmove 110 104\nwait 2\nrelease 120 108");
    EventRecord down;
    ASSERT_TRUE(next_of(mDownMask, &down));
    Point pt;
    MouseTrackingResult result;
    // Blocks until something happens to the mouse: the first call returns at the move, the second
    // at the release. The release is at a new place, 120, 108, yet is reported once, as a mouse-up
    // with that position.
    TrackMouseLocation(GetDesktopPort(), &pt, &result);
    EXPECT_EQ(result, kMouseTrackingMouseDragged);
    EXPECT_EQ(pt.h, 110);
    EXPECT_EQ(pt.v, 104);
    TrackMouseLocation(GetDesktopPort(), &pt, &result);
    EXPECT_EQ(result, kMouseTrackingMouseUp);
    EXPECT_EQ(pt.h, 120);
    EventRecord up;
    // Tracking has consumed the mouse-up, so a caller must not wait for another one afterwards.
    EXPECT_FALSE(EventAvail(mUpMask, &up));
}

// The modifiers after a press, a click or a drag go with the press (as a right-button press
// carries control), not with the moves and the release.
TEST_F(EventManager, ModifiersAfterAPressGoWithThePress)
{
    struct Case {
        const char* script;
        UInt16 modifiers;
    };
    // The tick count of a drag is optional: in the first row 3 is the duration, in the second the
    // modifiers follow the coordinates directly. The last row checks that a plain press carries
    // none.
    const Case cases[] = {
        {"drag 10 10 40 20 3 control", controlKey},
        {"drag 10 10 40 20 cmd shift", UInt16(cmdKey | shiftKey)},
        {"click 5 6 option", optionKey},
        {"press 5 6\nrelease 5 6", 0},
    };
    for (const Case& c : cases) {
        feed(c.script);
        EventRecord down, up;
        ASSERT_TRUE(next_of(mDownMask, &down)) << c.script;
        ASSERT_TRUE(next_of(mUpMask, &up)) << c.script;
        // Only the four keyboard modifiers are compared, because btnState differs between a press
        // and a release.
        EXPECT_EQ(down.modifiers & (cmdKey | shiftKey | optionKey | controlKey), c.modifiers) << c.script;
        EXPECT_EQ(up.modifiers & (cmdKey | shiftKey | optionKey | controlKey), 0) << c.script;
    }
}

TEST_F(EventManager, DoubleClicksComeWithinTheDoubleClickTime)
{
    feed("dblclick 30 40");
    EventRecord first, second, up;
    ASSERT_TRUE(next_of(mDownMask, &first));
    ASSERT_TRUE(next_of(mUpMask, &up));
    ASSERT_TRUE(next_of(mDownMask, &second));
    EXPECT_LT(second.when - first.when, GetDblTime());
    // btnState reports the button as up, so it is set in the release and clear in the press.
    EXPECT_TRUE(up.modifiers & btnState);
    EXPECT_FALSE(first.modifiers & btnState);
}

TEST_F(EventManager, FiltersClaimEventsAndFlushingSparesTheQuitRequest)
{
    // The filter is a plain function pointer, so its lambda can't capture and has to count in a
    // static. The count is reset on entry because a static outlives one run of the test.
    static int claimed = 0;
    claimed = 0;
    EventFilterProc previous = SetEventFilter([](EventRecord* event) {
        if (event->what != keyDown)
            return false;
        ++claimed;
        return true;
    });
    EXPECT_EQ(previous, nullptr);
    feed("key a\nclick 3 3");
    EventRecord event;
    EXPECT_FALSE(GetNextEvent(keyDownMask, &event));
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(event.what, keyDown) << "the claimed event is still reported";
    // The filter is removed before the second half, which needs events to reach the reader
    // unclaimed.
    SetEventFilter(nullptr);

    feed("quit");
    EXPECT_TRUE(EventAvail(mDownMask, &event));
    // A stop mask of 0 flushes every event the first mask names. The click and the key-up still
    // queued disappear, while the quit request remains for the read below.
    FlushEvents(everyEvent, 0);
    EXPECT_FALSE(EventAvail(mDownMask | mUpMask | keyUpMask, &event));
    ASSERT_TRUE(GetNextEvent(everyEvent, &event));
    EXPECT_EQ(event.what, kHighLevelEvent);
    EXPECT_EQ(event.message, kQuitRequestMessage);
}

// Whatever input is queued, the quit request comes first, and it stays until it is handed to
// the program: a reader that takes it and drops it (a discarding read of the next event) does
// not lose it.
TEST_F(EventManager, TheQuitRequestComesFirstAndStaysUntilTheProgramTakesIt)
{
    feed("key a\nkey b\nquit\nkey c");
    EventRecord event;
    // The keys a and b were fed before the quit and are still overtaken by it. Neither this read
    // nor the next passes the event to AEProcessAppleEvent, so the request stays pending.
    ASSERT_TRUE(WaitNextEvent(everyEvent, &event, 10, nullptr));
    EXPECT_EQ(event.what, kHighLevelEvent);
    EXPECT_EQ(event.message, kQuitRequestMessage);
    ASSERT_TRUE(GetNextEvent(everyEvent, &event));
    EXPECT_EQ(event.message, kQuitRequestMessage) << "dropped by its reader, it comes again";
    ASSERT_TRUE(GetNextEvent(keyDownMask, &event)) << "readers of other events still get them";
    EXPECT_EQ(event.message & charCodeMask, UInt32('a'));
    ASSERT_TRUE(GetNextEvent(everyEvent, &event));
    // Passing the event on is what counts as taking the request, even when no handler exists and
    // an error is returned. The next event is then the release of a, whose press was read above.
    EXPECT_EQ(AEProcessAppleEvent(&event), errAEEventNotHandled) << "no handler is installed here";
    ASSERT_TRUE(GetNextEvent(everyEvent, &event));
    EXPECT_EQ(event.what, keyUp) << "once handed over, the request is gone";
}

// The quit request lets go of a held button and cuts every wait short.
TEST_F(EventManager, TheQuitRequestLetsGoOfTheButtonAndEndsWaits)
{
    feed("press 100 100\nwait 10\nquit");
    EventRecord event;
    ASSERT_TRUE(WaitNextEvent(mDownMask, &event, 10, nullptr));
    Point where;
    // Starts with a value other than the expected one, so the check shows that TrackMouseLocation
    // really wrote the result.
    MouseTrackingResult result = kMouseTrackingMouseDown;
    UInt32 start = TickCount();
    TrackMouseLocation(nullptr, &where, &result);
    EXPECT_EQ(result, kMouseTrackingMouseUp);
    EXPECT_FALSE(Button());
    // The quit is due after 10 ticks; the bound leaves two more for the polls around it.
    EXPECT_LE(TickCount(), start + 12);
    ASSERT_TRUE(GetNextEvent(everyEvent, &event));
    // The request has to be handed over before the next part, or it would still be pending and
    // would end the following waits at once.
    AEProcessAppleEvent(&event);
    for (const char* wait : {"delay", "event"}) {
        feed("wait 10\nquit");
        start = TickCount();
        if (wait[0] == 'd')
            Delay(600, nullptr);
        else
            EXPECT_FALSE(WaitNextEvent(keyDownMask, &event, 600, nullptr));
        EXPECT_LE(TickCount(), start + 12) << wait;
        ASSERT_TRUE(GetNextEvent(everyEvent, &event));
        AEProcessAppleEvent(&event);
    }
}

TEST_F(EventManager, ARandomSequenceThatRepeatsAndAvoidsTheSmallestValue)
{
    std::vector<short> first;
    for (int i = 0; i < 20000; ++i) {
        short value = Random();
        EXPECT_NE(value, -32768);
        if (i < 5)
            first.push_back(value);
    }
    std::string message;
    // Stopping and starting again must put the generator back to its first value, so the first
    // five numbers are expected a second time.
    ToolboxStop(&message);
    ASSERT_TRUE(ToolboxStartHeadless(640, 480));
    for (short value : first)
        EXPECT_EQ(Random(), value);
}

TEST(HeadlessRun, TheQuitRequestComesOnceTheScriptIsExhausted)
{
    const TempFolder folder;
    // An empty script is exhausted from the start, while the other one first has 50 ticks to let
    // pass.
    for (const char* script : {"", "wait 50"}) {
        std::string path = (folder / "quit.script").string();
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(script, file);
        std::fclose(file);
        ToolboxOptions options;
        options.headless = true;
        options.scriptPath = path;
        std::string message;
        ASSERT_TRUE(ToolboxStart(options, &message)) << message;
        UInt32 start = TickCount();
        EventRecord event;
        ASSERT_TRUE(WaitNextEvent(everyEvent, &event, 1000, nullptr));
        EXPECT_EQ(event.what, kHighLevelEvent);
        EXPECT_EQ(event.message, kQuitRequestMessage);
        // 49 and not 50, which allows for a tick gone by before start was read.
        EXPECT_GE(event.when, start + (script[0] ? 49 : 0));
        AEProcessAppleEvent(&event);
        // Handing the request over must end it: an exhausted script doesn't ask to quit again.
        EXPECT_FALSE(WaitNextEvent(everyEvent, &event, 100, nullptr)) << "only once";
        ASSERT_TRUE(ToolboxStop(&message));
    }
}

TEST(HeadlessRun, TheSameScriptGivesTheSamePictureAndTheSameTicks)
{
    using Record = std::tuple<UInt16, UInt32, short, short>;
    // Runs one complete session from start to stop. An ASSERT in here leaves only the lambda, not
    // the test, so the event count is checked again after both sessions.
    auto session = [](std::vector<Record>* events, std::vector<UInt32>* picture) {
        ASSERT_TRUE(ToolboxStartHeadless(400, 300));
        Rect content{60, 40, 200, 240};
        WindowPtr window = NewCWindow(nullptr, &content, nullptr, true, documentProc, kFirstWindowOfClass, true, 0);
        std::string message;
        // The press at 100, 50 is ten pixels above the content's top edge at 60, in the title bar,
        // so it starts a window drag. Seven events are expected: the press of the drag, then a
        // press and a release each for the first click, the key and the second click.
        ASSERT_TRUE(
            ToolboxFeedScript("wait 7\ndrag 100 50 180 90 6\nclick 60 100\nkey x\nwait 3\nclick 70 110", &message));
        // Ends as soon as seven events are in. The limit of 400 waits keeps a session that
        // delivers fewer from looping for ever.
        for (int taken = 0; taken < 400 && events->size() < 7;) {
            EventRecord event;
            ++taken;
            if (!WaitNextEvent(everyEvent, &event, 2, nullptr))
                continue;
            // Window events are answered but not recorded, so that the list holds only what the
            // script's input produced.
            if (event.what == updateEvt || event.what == activateEvt) {
                BeginUpdate(window);
                EndUpdate(window);
                continue;
            }
            // Recorded before it is acted on, because DragWindow tracks the mouse itself and takes
            // the release that ends the drag.
            events->push_back(Record{event.what, event.when, event.where.h, event.where.v});
            WindowPtr found = nullptr;
            short part = event.what == mouseDown ? FindWindow(event.where, &found) : short(inDesk);
            if (part == inDrag)
                DragWindow(found, event.where, nullptr);
            if (part == inContent) {
                // GlobalToLocal converts for the current port, so the window has to be made
                // current first.
                SetPort(found);
                Point local = event.where;
                GlobalToLocal(&local);
                Rect dot{local.v, local.h, short(local.v + 5), short(local.h + 5)};
                PaintOval(&dot);
            }
        }
        DesktopComposite();
        // The pixels are copied before ToolboxStop ends the desktop they belong to.
        picture->assign(DesktopPixels(), DesktopPixels() + 400 * 300);
        ToolboxStop(&message);
    };
    std::vector<Record> firstEvents, secondEvents;
    std::vector<UInt32> firstPicture, secondPicture;
    session(&firstEvents, &firstPicture);
    session(&secondEvents, &secondPicture);
    // Without this count, two sessions that both delivered nothing would compare as equal.
    ASSERT_EQ(firstEvents.size(), 7u) << "the drag takes its own release";
    EXPECT_EQ(firstEvents, secondEvents);
    EXPECT_TRUE(firstPicture == secondPicture);
}

TEST(HeadlessRun, TheScreenshotShowsTheDesktopAsTheQuitRequestArrives)
{
    const TempFolder folder;
    std::string picture = (folder / "at-quit.png").string();
    ToolboxOptions options;
    options.headless = true;
    options.screenshotPath = picture;
    std::string message;
    ASSERT_TRUE(ToolboxStart(options, &message)) << message;
    // With a quit handler installed, AEProcessAppleEvent can return noErr, as a program that
    // handles its own quitting would see it.
    ASSERT_EQ(AEInstallEventHandler(
                  kCoreEventClass, kAEQuitApplication,
                  [](const AppleEvent*, AppleEvent*, long) -> OSErr { return noErr; }, 0, false),
              noErr);
    EventRecord event;
    ASSERT_TRUE(WaitNextEvent(everyEvent, &event, 10, nullptr));
    EXPECT_FALSE(std::filesystem::exists(picture)) << "not before the quit request is handled";
    ASSERT_EQ(AEProcessAppleEvent(&event), noErr);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "written before the program takes its windows down";
    // The file is deleted so that its absence after ToolboxStop proves that stopping doesn't write
    // it a second time.
    std::filesystem::remove(picture);
    EXPECT_TRUE(ToolboxStop(&message)) << message;
    EXPECT_FALSE(std::filesystem::exists(picture)) << "written once";
}

// A run still busy five seconds after SIGTERM is ended with status 143, and the backstop takes
// no signal of another's: a SIGALRM handler installed before the start (as a fuzzing engine's
// time limit is) stays installed and is called, and does not end the run.
TEST(HeadlessRun, ARunStillBusyAfterSigtermIsEndedWithoutTakingSigalrm)
{
    // The run has to end its own process, so it happens in a child, and the parent judges it by
    // the exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static volatile std::sig_atomic_t alarms = 0;
        struct sigaction own {};
        own.sa_handler = [](int) { alarms = alarms + 1; };
        sigaction(SIGALRM, &own, nullptr);
        ToolboxStartHeadless(640, 480);
        struct sigaction now {};
        sigaction(SIGALRM, nullptr, &now);
        // Exit status 3 marks a replaced handler, distinct from the expected 143. _exit leaves
        // without running the exit handlers the child inherited from the test program.
        if (now.sa_handler != own.sa_handler)
            _exit(3);
        itimerval soon{};
        // A single alarm after 100,000 microseconds, a tenth of a second; the zero interval keeps
        // it from repeating. The loop below goes on only after the child's own handler has run.
        soon.it_value.tv_usec = 100000;
        setitimer(ITIMER_REAL, &soon, nullptr);
        while (alarms == 0)
            pause();
        raise(SIGTERM);
        // Never asks for an event, so the child can't notice the SIGTERM in the ordinary way and
        // stays busy until it is ended from outside this loop.
        for (;;)
            pause();
    }
    int status = 0;
    pid_t ended = 0;
    // 600 looks a tenth of a second apart give the child about a minute. WNOHANG makes waitpid
    // return 0 while it still runs, so the parent never blocks here.
    for (int tenth = 0; tenth < 600 && ended == 0; ++tenth) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0)
            usleep(100000);
    }
    if (ended == 0) {
        // Kills and reaps the child before failing, so that no process is left behind.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "still running a minute after SIGTERM";
    }
    // A child killed by SIGALRM or SIGTERM itself fails here; only a proper exit has a status to
    // compare, and 128 + 15 gives 143.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "3: the toolbox took SIGALRM";
}
