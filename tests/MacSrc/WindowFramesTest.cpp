// Dragging, growing and closing windows by their frames, driven by scripted events through the
// host's event dispatch: saved places, the toolbox docking to the sky window's corner, the
// status bar following the sky window, the sky window's minimum size and its sky laid out for
// its new size, close boxes.
#include "Support/EventPump.h"
#include "Support/WindowTable.h"

#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/PREFS_FILE.h"
#include "MacSrc/STUBS_WINDOWS.h"

namespace {

// An ordinary tool window for the tests. Its content starts at Rect{100, 100, 300, 400}, in the
// order top, left, bottom, right.
constexpr long kTool = 22;

// Adds to the window table a sky window 800 wide and 500 high with its corner at left 10, top 60,
// a tool dialog and the toolbox. The tests move these by scripted mouse events and then compare
// the windows, the preferences and the State.
class Frames : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        // The anchor is a global, so a toolbox docked by an earlier test would otherwise still
        // count as docked.
        gToolboxAnchored = 0;
        make_sky_window(Rect{60, 10, 560, 810});
        add_dialog(kTool);
        add_dialog(win::toolbox, Rect{100, 100, 140, 300});
    }
    // Frees what a test may have made on top of the table, the status bar and the back buffer,
    // before the base class takes the table down.
    void TearDown() override
    {
        if (SBwptr)
            DisposeWindow(SBwptr);
        SBwptr = nullptr;
        if (Windows[win::back_buffer]->port)  // made again for a new size of the sky window
            MyDisposeGWorld(&Windows[win::back_buffer]->port, __FILE__, __LINE__);
        WindowTable::TearDown();
    }
    // Drags the window's title bar by (dh, dv).
    static void drag(WindowPtr window, int dh, int dv)
    {
        // Both ends of the drag are measured from the title bar's place before the move, so the
        // window shifts by exactly (dh, dv).
        feed_script("wait 2\ndrag " + middle_of(window, kWindowTitleBarRgn) + " " +
                    middle_of(window, kWindowTitleBarRgn, dh, dv) + " 4\n");
        pump_events(20);
    }
    WindowPtr sky() { return Windows[win::sky]->window; }
};

}  // namespace

TEST_F(Frames, ADraggedWindowReopensWhereItWasLeft)
{
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    // Cleared after the window opens, so that only the drag can account for the flag being set.
    gPrefsChanged = 0;
    drag(Windows[kTool]->window, 120, 70);
    // Down by 70 and right by 120: top 100 becomes 170 and left 100 becomes 220, with the size
    // unchanged.
    EXPECT_TRUE(same_rect(content(kTool), Rect{170, 220, 370, 520}));
    EXPECT_TRUE(same_rect(gThePreferences.window_rects[kTool], Rect{170, 220, 370, 520}));
    EXPECT_TRUE(gPrefsChanged);

    feed_script("wait 2\nclick " + middle_of(Windows[kTool]->window, kWindowCloseBoxRgn) + "\n");
    pump_events(10);
    EXPECT_EQ(win_open(kTool), 0) << "the close box closes the window";
    EXPECT_EQ(Windows[kTool]->window, nullptr);
    // The centring flag is passed on purpose: a place saved by the drag wins over it.
    ASSERT_EQ(open_windowX(State, kTool, 1, open_flag::centre, nullptr), 1);
    EXPECT_TRUE(same_rect(content(kTool), Rect{170, 220, 370, 520}));
}

TEST_F(Frames, TheToolboxDocksWithinFourPixelsOfTheSkyCorner)
{
    // Offsets of the toolbox's corner from the sky window's corner when it is let go. Four pixels
    // still dock and five do not; the last three cases go too far on one axis only, so both axes
    // have to be near.
    struct Case {
        int dh, dv;
        bool docks;
    } cases[] = {{4, 3, true}, {-4, -4, true}, {0, 0, true}, {5, 0, false}, {0, 5, false}, {-5, 2, false}};
    for (const Case& c : cases) {
        // Saved place and anchor are wiped for each case, or the toolbox would open where the case
        // before left it.
        gThePreferences.window_rects[win::toolbox] = Rect{};
        gToolboxAnchored = 0;
        ASSERT_EQ(open_windowX(State, win::toolbox, 1, 0, nullptr), 1);
        WindowPtr toolbox = Windows[win::toolbox]->window;
        Rect start = content(win::toolbox);
        // The drag is worked out from where the toolbox opened, so that its corner lands at (10 +
        // dh, 60 + dv). From a corner at (100, 100) the first case drags by (-86, -37) to (14,
        // 63), and docking pulls it on to (10, 60).
        drag(toolbox, 10 - start.left + c.dh, 60 - start.top + c.dv);
        EXPECT_EQ(bool(gToolboxAnchored), c.docks) << c.dh << " " << c.dv;
        if (c.docks) {
            // A docked toolbox keeps an empty saved rectangle.
            EXPECT_TRUE(same_rect(gThePreferences.window_rects[win::toolbox], Rect{}));
            EXPECT_EQ(content(win::toolbox).left, 10);
            EXPECT_EQ(content(win::toolbox).top, 60);
        } else {
            EXPECT_EQ(gThePreferences.window_rects[win::toolbox].left, 10 + c.dh);
        }
        close_windowX(State, win::toolbox, 0);
    }
}

TEST_F(Frames, ADockedToolboxMovesWithTheSkyWindowUntilItIsDraggedAway)
{
    ASSERT_EQ(open_windowX(State, win::toolbox, 1, 0, nullptr), 1);
    // Placed on the corner and anchored by hand, so this test does not lean on docking by a drag.
    MoveWindow(Windows[win::toolbox]->window, 10, 60, kFalse);
    gToolboxAnchored = 1;
    // The bar is 20 high, its bottom on the sky window's bottom at 560, and it ends 16 short of
    // the right edge at 810.
    Rect bar_bounds{540, 10, 560, 794};
    SBwptr = NewCWindow(nullptr, &bar_bounds, nullptr, kTrue, kWindowSimpleProc, kFirstWindowOfClass, kFalse,
                        win::status_bar);
    gPrefsChanged = 0;
    drag(sky(), 30, 40);
    EXPECT_TRUE(same_rect(Windows[win::sky]->bounds, Rect{100, 40, 600, 840}));
    EXPECT_TRUE(same_rect(gThePreferences.window_rects[win::sky], Rect{100, 40, 600, 840}));
    EXPECT_TRUE(gPrefsChanged);
    EXPECT_EQ(content(win::toolbox).left, 40);
    EXPECT_EQ(content(win::toolbox).top, 100);
    Rect bar{};
    GetWindowBounds(SBwptr, kWindowContentRgn, &bar);
    // The bar moves by the same 30 and 40 as the sky window and keeps its size.
    EXPECT_TRUE(same_rect(bar, Rect{580, 40, 600, 824})) << "the status bar's bottom on the sky window's";

    drag(Windows[win::toolbox]->window, 200, 100);
    EXPECT_FALSE(gToolboxAnchored);
}

TEST_F(Frames, DraggingTheSkyWindowByNothingSendsItBehindAndStoresNothing)
{
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    // The sky window has to be in front first, or finding the tool window in front afterwards
    // would prove nothing.
    SelectWindow(sky());
    gPrefsChanged = 0;
    drag(sky(), 0, 0);
    EXPECT_EQ(FrontWindow(), Windows[kTool]->window);
    EXPECT_FALSE(gPrefsChanged);
}

TEST_F(Frames, TheSkyWindowGrowsNoSmallerThanSixFortyByThreeHundred)
{
    Rect grow{};
    GetWindowBounds(sky(), kWindowGrowRgn, &grow);
    // The drag asks for 800 - 600 = 200 by 500 - 400 = 100, below the minimum both ways, so each
    // side is held separately.
    feed_script("wait 2\ndrag " + middle_of(sky(), kWindowGrowRgn) + " " +
                middle_of(sky(), kWindowGrowRgn, -600, -400) + " 4\n");
    pump_events(20);
    Rect now = content(win::sky);
    EXPECT_EQ(now.right - now.left, 640);
    EXPECT_EQ(now.bottom - now.top, 300);
    EXPECT_EQ(State->display.win_width, 640) << "the sky's geometry follows";
    EXPECT_EQ(State->display.win_height, 300);
    ASSERT_NE(Windows[win::back_buffer]->port, nullptr);
    Rect back{};
    GetPortBounds(Windows[win::back_buffer]->port, &back);
    EXPECT_EQ(back.right - back.left, 640) << "the back buffer too";
    EXPECT_EQ(back.bottom - back.top, 300);

    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    // Called directly, since the refusal to resize other windows lies in DoGrow itself.
    DoGrow(Windows[kTool]->window);
    EXPECT_TRUE(same_rect(content(kTool), Rect{100, 100, 300, 400})) << "only the sky window is resized";
}

TEST_F(Frames, OptionClickingACloseBoxClosesEveryToolWindow)
{
    add_dialog(23);
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    // The saved corner keeps the toolbox clear of the tool windows, so that it does not cover the
    // close box pressed below.
    gThePreferences.window_rects[win::toolbox] = Rect{600, 600, 0, 0};
    ASSERT_EQ(open_windowX(State, win::toolbox, 1, 0, nullptr), 1);
    std::string box = middle_of(Windows[23]->window, kWindowCloseBoxRgn);
    // Press and release are scripted apart so that the press can be caught and altered before it
    // is dispatched.
    feed_script("wait 2\npress " + box + "\nwait 2\nrelease " + box + "\n");
    EventRecord press{};
    // Events ahead of the press are dispatched as usual. The limit of 20 turns makes a press that
    // never comes fail the assertion below instead of hanging the test.
    for (int turn = 0; turn < 20 && press.what != mouseDown; ++turn)
        if (PeekMessage(&press, nullptr, 0, 0, 1) && press.what != mouseDown)
            TempProcessEvent(&press);
    ASSERT_EQ(press.what, mouseDown);
    // The modifier goes into the global curEvent, which is then dispatched in place of the local
    // copy; or-ing it in keeps the modifiers already there.
    curEvent.modifiers |= optionKey;  // the option key held with the press
    TempProcessEvent(&curEvent);
    EXPECT_EQ(win_open(kTool), 0);
    EXPECT_EQ(win_open(23), 0);
    // The sweep takes in the tool windows but spares the toolbox and the sky window.
    EXPECT_EQ(win_open(win::toolbox), 1);
    EXPECT_EQ(win_open(win::sky), 1);
}

TEST_F(Frames, AWindowWithoutCloseBoxInstructionsOnlySaysSo)
{
    add_dialog(win::startup_sky);
    ASSERT_EQ(open_windowX(State, win::startup_sky, 1, 0, nullptr), 1);
    feed_script("wait 2\nclick " + middle_of(Windows[win::startup_sky]->window, kWindowCloseBoxRgn) + "\n");
    ::testing::internal::CaptureStderr();
    pump_events(10);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Window has no DoGoAway instructions\n");
    // The click reaches the close box, but the window stays open.
    EXPECT_EQ(win_open(win::startup_sky), 1);
}
