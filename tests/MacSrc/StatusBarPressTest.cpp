// The status bar's presses and the text effects: a second press on the date and time field
// within the double-click time opens the date and time window, a press elsewhere in the bar
// counts for nothing; a press through the dialog routing reaches the bar's handler; the blink
// of flash_text ends in the on colour and waits only between its steps; the repaint of the
// status bar draws its fields.
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "MacSrc/STUBS_TEXTEFFECTS.h"
#include "Support/WindowTable.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

namespace {

// Builds a real status bar 10 pixels from the left and 700 from the top of the screen, and sends
// it presses made by hand. The field rectangles used by the tests are globals in the bar's own
// coordinates.
class StatusBarPress : public WindowTableWithFolders {
protected:
    void SetUp() override
    {
        WindowTableWithFolders::SetUp();
        LoadColorTables();
        add_dialog(win::when_where);
        // Has to come first, as it works out the height with which the bar is then created.
        SetStatusBarLimits(sbaritems, 900, &height_);
        SBwptr = _tbCreateStatusBar(nullptr, 0, 10, 700, 900, height_, sbaritems, 5);
        ASSERT_NE(SBwptr, nullptr);
        ShowWindow(SBwptr);
        // Past the double-click time of the run's start.
        UInt32 end = 0;
        Delay(GetDblTime() + 5, &end);
    }

    void TearDown() override
    {
        // The window goes before the colour tables, and the globals are cleared so that nothing
        // reaches a disposed object afterwards.
        DisposeWindow(SBwptr);
        SBwptr = nullptr;
        DisposeCTable(gSysColors);
        DisposeCTable(gOffColors);
        gSysColors = gOffColors = nullptr;
        WindowTableWithFolders::TearDown();
    }

    // A press at (h, v) of the status bar's content.
    void press(short h, short v)
    {
        EventRecord event{};
        event.what = mouseDown;
        event.where = Point{short(700 + v), short(10 + h)};
        DoStatusBarContent(&event, SBwptr);
    }

    static short middle_h(const Rect& r) { return short((r.left + r.right) / 2); }
    static short middle_v(const Rect& r) { return short((r.top + r.bottom) / 2); }

    long height_ = 0;
};

TEST_F(StatusBarPress, ASecondPressOnTheDateWithinTheDoubleClickTimeOpensTheDateWindow)
{
    const Rect& date = gStatusBarDateTimeRect;
    press(middle_h(date), middle_v(date));
    EXPECT_FALSE(win_open(win::when_where)) << "one press";
    // This press must neither open the window nor cancel the first press on the date, so the next
    // one on the date still completes the pair.
    press(middle_h(gStatusBarFOVRect), middle_v(gStatusBarFOVRect));
    EXPECT_FALSE(win_open(win::when_where));
    press(middle_h(date), middle_v(date));
    EXPECT_TRUE(win_open(win::when_where)) << "a press elsewhere in between counts for nothing";

    close_windowX(State, win::when_where, 0);
    UInt32 end = 0;
    // One tick more than the double-click time makes the following press the first of a new pair.
    Delay(GetDblTime() + 1, &end);
    press(middle_h(date), middle_v(date));
    EXPECT_FALSE(win_open(win::when_where)) << "too long after the last press";
}

TEST_F(StatusBarPress, ThePressReachesTheBarThroughTheDialogRouting)
{
    const Rect& date = gStatusBarDateTimeRect;
    EventRecord event{};
    event.what = mouseDown;
    // The event is built here because press() calls the bar's handler directly, and this test is
    // about MouseInContent finding that handler.
    event.where = Point{short(700 + middle_v(date)), short(10 + middle_h(date))};
    MouseInContent(&event, SBwptr);
    MouseInContent(&event, SBwptr);
    EXPECT_TRUE(win_open(win::when_where));
}

TEST_F(StatusBarPress, TheRepaintDrawsEveryFieldAndItsTexts)
{
    make_sky_window();
    state_.field_of_view = 1.0;
    gStandardFrame = {0xAAAA, 0xAAAA, 0xAAAA};
    DoUpdate(SBwptr);
    for (const Rect* field : {&gStatusBarDateTimeRect, &gStatusBarLSTRect, &gStatusBarRADecRect, &gStatusBarFOVRect}) {
        // Counts the pixels in the frame grey and in the text colour. Both are compared as palette
        // indices, since that is what read_pixelX returns, and the grey is set above so that the
        // expected index is known.
        long text = 0, ground = 0;
        for (short v = field->top; v < field->bottom; ++v)
            for (short h = field->left; h < field->right; ++h) {
                const long p = read_pixelX(win::status_bar, h, v);
                ground += p == GetNearestPaletteIndex(&gStandardFrame);
                text += p == GetNearestPaletteIndex(ResolveColor(kStatusBarColor));
            }
        EXPECT_GT(ground, 0) << field->left;
        EXPECT_GT(text, 5) << field->left;
    }
}

TEST_F(StatusBarPress, FlashTextEndsInTheOnColourWaitingOnlyBetweenItsSteps)
{
    make_sky_window();
    // A count of 1 draws once and waits for nothing; a count of 3 has four waits of 15 ticks, 60
    // in all.
    for (const auto& [count, steps] : {std::pair{1L, 0L}, {3L, 4L}}) {
        const RGBColor black{0, 0, 0};
        // Clears what the previous count drew, which would otherwise be counted as lit pixels in
        // this round.
        clear_windowX(win::sky, &black, nullptr);
        const UInt32 before = TickCount();
        flash_text(win::sky, "Vega", 50, 50, 68, 70, 12, 15, count);
        // Reading the clock itself lets a tick pass.
        EXPECT_NEAR(double(TickCount() - before), 15.0 * steps, 1) << count;
        long on = 0, off = 0;
        // The scanned box surrounds the text placed at 50, 50. No pixel of the off colour may
        // remain in it, so the last drawing has to cover the one before completely.
        for (long v = 35; v < 55; ++v)
            for (long h = 48; h < 90; ++h) {
                on += read_pixelX(win::sky, h, v) == GetNearestPaletteIndex(ResolveColor(68));
                off += read_pixelX(win::sky, h, v) == GetNearestPaletteIndex(ResolveColor(70));
            }
        EXPECT_GT(on, 10) << count;
        EXPECT_EQ(off, 0) << count;
    }
}

TEST_F(StatusBarPress, ToggleTextTakesTheCaptionColoursWhileAskedTo)
{
    make_sky_window();
    // The item brings its own colours, 68 and 70, which gUseObjColor makes toggle_text pass over
    // in favour of the two caption colours.
    FXtext_str fx{0, 50, 50, 68, 70, 0, 12, "Mode", 0, 0};
    gObjColor = RGBColor{0, 0xFFFF, 0};
    gNameColor = RGBColor{0, 0, 0xFFFF};
    gUseObjColor = 1;
    const long colours[2] = {GetNearestPaletteIndex(&gObjColor), GetNearestPaletteIndex(&gNameColor)};
    // The state starts at 0. Step 0 turns it to 1 and draws in gObjColor, step 1 turns it back to
    // 0 and draws in gNameColor, and steps 2 and 3 show that the cycle repeats.
    for (int step = 0; step < 4; ++step) {
        toggle_text(win::sky, &fx, -1);
        EXPECT_EQ(fx.state, step % 2 == 0 ? 1 : 0);
        long lit = 0;
        for (long v = 35; v < 55; ++v)
            for (long h = 48; h < 90; ++h)
                lit += read_pixelX(win::sky, h, v) == colours[step % 2];
        EXPECT_GT(lit, 10) << step;
    }
    // The flag is global, so leaving it on would change the text colours in later tests.
    gUseObjColor = 0;
}

}  // namespace
