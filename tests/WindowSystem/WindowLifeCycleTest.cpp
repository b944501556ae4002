// Opening, placing and closing numbered windows made from dialog resources: the results of
// open_windowX, make and init on each opening, placement from saved rectangles and by the
// flags, titles, measuring and moving.
#include "Support/BoxProbe.h"
#include "Support/WindowTable.h"

#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

// The window most tests work on; the same number goes to add_dialog and open_windowX and indexes
// records_ and Windows.
constexpr long kTool = 22;

// Calls of the callbacks that SetUp puts in kTool's record. They are globals and outlive a test,
// so SetUp zeroes them before each one; a count then belongs to the running test alone.
int gMakes = 0, gInits = 0, gCloses = 0;
void count_make(State_str*, long)
{
    ++gMakes;
}
void count_init(State_str*, long)
{
    ++gInits;
}
void count_close(State_str*, long)
{
    ++gCloses;
}

// Gives each test a kTool window that has a dialog resource and counting callbacks but is not yet
// open, so a test sees from the counts which stages an opening or a close went through.
class LifeCycle : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        gMakes = gInits = gCloses = 0;
        add_dialog(kTool);
        records_[kTool].make = count_make;
        records_[kTool].init = count_init;
        records_[kTool].close = count_close;
    }
    // Reads the title back from the window itself. GetWTitle fills a Pascal string, with the
    // length in byte 0 and the text from byte 1, so the length is passed explicitly. Window n must
    // exist, since its record is followed without a check.
    std::string title(long n)
    {
        Str255 text;
        GetWTitle(Windows[n]->window, text);
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
};

}  // namespace

TEST_F(LifeCycle, OpensOnceRaisesWhenOpenAndMakesAgainAfterAClose)
{
    EXPECT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    EXPECT_TRUE(gWeHaveWindow);
    EXPECT_EQ(win_open(kTool), 1);
    EXPECT_TRUE(IsWindowVisible(Windows[kTool]->window));
    EXPECT_EQ(GetWRefCon(Windows[kTool]->window), kTool);
    EXPECT_EQ(gMakes, 1);
    EXPECT_EQ(gInits, 1);

    // A second window has to come in front first, or the raising of kTool below could not be seen.
    add_dialog(23);
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    ASSERT_EQ(FrontWindow(), Windows[23]->window);
    // An open window gives -1 instead of 1. The new title is still applied, but neither make nor
    // init runs again.
    EXPECT_EQ(open_windowX(State, kTool, 1, 0, "Magnitudes"), -1);
    EXPECT_EQ(FrontWindow(), Windows[kTool]->window) << "an open window is raised";
    EXPECT_EQ(title(kTool), "Magnitudes");
    EXPECT_EQ(gMakes, 1);
    EXPECT_EQ(gInits, 1) << "nothing is refreshed";

    // Set by hand so that the zero checked after the close can only come from the close.
    Windows[kTool]->skip_init = 1;
    close_windowX(State, kTool, 0);
    EXPECT_EQ(gCloses, 1);
    EXPECT_EQ(win_open(kTool), 0);
    EXPECT_EQ(Windows[kTool]->window, nullptr);
    EXPECT_EQ(Windows[kTool]->constructed, 0);
    EXPECT_EQ(Windows[kTool]->skip_init, 0) << "skip_init never survives a close";
    EXPECT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    EXPECT_EQ(gMakes, 2);
    EXPECT_EQ(gInits, 2);
}

TEST_F(LifeCycle, OpenWindowsOfTheSkyNavigatorAndPlanetCentreAreNotRaised)
{
    add_dialog(win::navigator);
    ASSERT_EQ(open_windowX(State, win::navigator, 1, 0, nullptr), 1);
    // Opened after the navigator so that it stands in front; the second opening of the navigator
    // gives -1 as for other open windows but must leave this order alone.
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    EXPECT_EQ(open_windowX(State, win::navigator, 1, 0, nullptr), -1);
    EXPECT_EQ(FrontWindow(), Windows[kTool]->window);
}

TEST_F(LifeCycle, AMissingDialogResourceIsReportedAndGivesZero)
{
    // The probe is global, so results of an earlier test are wiped before the filter starts to
    // fill it.
    gProbe = Box_probe{};
    gPreviousFilter = SetEventFilter(probe_boxes);
    EXPECT_EQ(open_windowX(State, 7, 3, 0, "Never shown"), 0);
    // Put back before the checks, so that the probe sees the box of this one call only.
    SetEventFilter(gPreviousFilter);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_EQ(gProbe.text, "status: 0 \nres_id: 7 \nparent: 3");
    EXPECT_EQ(Windows[7]->window, nullptr);
    EXPECT_EQ(win_open(7), 0);
    EXPECT_FALSE(gWeHaveWindow);
}

TEST_F(LifeCycle, SavedPlacesAreKeptRescuedFromOffScreenAndPushedBelowTheMenuBar)
{
    // Rect lists top, left, bottom, right, so {200, 300, 0, 0} means top 200 and left 300; its
    // empty size does no harm because the size comes from the resource. A place wholly off the
    // desktop goes to left 10, top 40, while a top of 10 or 0 alone is lowered to 40 and left
    // stays 300.
    struct Case {
        Rect saved;
        short left, top;  // where the content goes
        bool corrected;
    } cases[] = {
        {{200, 300, 0, 0}, 300, 200, false},      {{5000, 5000, 5200, 5300}, 10, 40, true},
        {{-400, -900, -200, -600}, 10, 40, true}, {{10, 300, 210, 600}, 300, 40, true},
        {{0, 300, 200, 600}, 300, 40, true},
    };
    for (const Case& c : cases) {
        gThePreferences.window_rects[kTool] = c.saved;
        gPrefsChanged = 0;
        // Both placing flags are passed on purpose: a saved place must win over them.
        ASSERT_EQ(open_windowX(State, kTool, 1, open_flag::centre | open_flag::to_top_left, nullptr), 1);
        Rect placed = content(kTool);
        EXPECT_EQ(placed.left, c.left) << rect_text(c.saved);
        EXPECT_EQ(placed.top, c.top) << rect_text(c.saved);
        EXPECT_EQ(placed.right - placed.left, 300) << "the resource's size is kept";
        EXPECT_EQ(placed.bottom - placed.top, 200);
        EXPECT_EQ(bool(gPrefsChanged), c.corrected) << rect_text(c.saved);
        EXPECT_TRUE(same_rect(gThePreferences.window_rects[kTool], placed));
        // Without this close the next case would find the window open and get -1.
        close_windowX(State, kTool, 0);
    }
}

TEST_F(LifeCycle, FlagsPlaceAWindowWithoutSavedPosition)
{
    // With neither flag nor saved place the window stands at 100, 100. Centring 300 by 200 on the
    // 1024 by 768 desktop gives left 362 and top 284 + 20 = 304. keep_resource_place wins over
    // centre, and small_screen_full changes nothing at this desktop size.
    struct Case {
        long flags;
        short left, top, width, height;
    } cases[] = {
        {0, 100, 100, 300, 200},
        {open_flag::keep_resource_place | open_flag::centre, 100, 100, 300, 200},
        {open_flag::to_top_left, 0, 40, 300, 200},
        {open_flag::centre, (1024 - 300) / 2, (768 - 200) / 2 + 20, 300, 200},
        {open_flag::small_screen_full, 100, 100, 300, 200},
    };
    for (const Case& c : cases) {
        // An all-zero rectangle counts as no saved place. It is cleared for each case because the
        // opening before it stored its own.
        gThePreferences.window_rects[kTool] = Rect{};
        ASSERT_EQ(open_windowX(State, kTool, 1, c.flags, nullptr), 1);
        Rect placed = content(kTool);
        EXPECT_EQ(placed.left, c.left) << c.flags;
        EXPECT_EQ(placed.top, c.top) << c.flags;
        EXPECT_EQ(placed.right - placed.left, c.width) << c.flags;
        EXPECT_EQ(placed.bottom - placed.top, c.height) << c.flags;
        EXPECT_TRUE(same_rect(gThePreferences.window_rects[kTool], placed)) << "stored as the saved place";
        EXPECT_FALSE(gPrefsChanged);
        close_windowX(State, kTool, 0);
    }
}

TEST_F(LifeCycle, OnASmallScreenFlagSixteenMakesTheWindowSixForty)
{
    // The desktop must shrink before the opening, which is when the flag is weighed against its
    // size.
    ASSERT_TRUE(DesktopResize(640, 480));
    ASSERT_EQ(open_windowX(State, kTool, 1, open_flag::small_screen_full, nullptr), 1);
    Rect placed = content(kTool);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right - placed.left, 640);
    EXPECT_EQ(placed.bottom - placed.top, 480);
}

TEST_F(LifeCycle, AHiddenOpeningIsOpenAndInitialisedButNotShown)
{
    ASSERT_EQ(open_windowX(State, kTool, 1, open_flag::hidden, nullptr), 1);
    EXPECT_EQ(win_open(kTool), 1);
    EXPECT_EQ(gInits, 1);
    EXPECT_FALSE(IsWindowVisible(Windows[kTool]->window));
    // Being open and being visible are separate: the window already counted as open, and this only
    // shows it.
    restore_windowX(kTool);
    EXPECT_TRUE(IsWindowVisible(Windows[kTool]->window));
}

TEST_F(LifeCycle, ClosingSetsTheSkipRedrawFlagOnlyForAnOpenWindow)
{
    // Nothing is open yet, so neither the flag nor the close callback may be touched.
    close_windowX(State, kTool, kCloseSkipRedraw);
    EXPECT_FALSE(flag_on(State->flags, flag::view_changed));
    EXPECT_EQ(gCloses, 0);
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    close_windowX(State, kTool, kCloseSkipRedraw);
    EXPECT_TRUE(flag_on(State->flags, flag::view_changed));
    // No result is checked for these two numbers; the calls only have to return.
    close_windowX(State, 150, 0);
    close_windowX(State, -3, 0);
}

TEST_F(LifeCycle, ClosingTheSkyWindowOnlyDisposesOfIt)
{
    make_sky_window();
    close_windowX(State, win::sky, 0);
    EXPECT_EQ(Windows[win::sky]->window, nullptr);
    EXPECT_EQ(win_open(win::sky), 0);
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(LifeCycle, WindowsCountAsOpenByTheirKind)
{
    // These two negative numbers count as open though the test has set up nothing for them.
    EXPECT_EQ(win_open(-2), 1);
    EXPECT_EQ(win_open(-3), 1);
    EXPECT_EQ(win_open(100), 0);
    EXPECT_EQ(win_open(win::back_buffer), 0);
    // The back buffer is judged by its port, not its window. The port is borrowed from the sky
    // window and taken out again afterwards.
    Windows[win::back_buffer]->port = GetWindowPort(make_sky_window());
    EXPECT_EQ(win_open(win::back_buffer), 1);
    Windows[win::back_buffer]->port = nullptr;
    Windows[30] = nullptr;
    EXPECT_EQ(win_open(30), 0);
}

TEST_F(LifeCycle, TitlesChangeOnlyWhileTheWindowIsOpen)
{
    ASSERT_EQ(open_windowX(State, kTool, 1, open_flag::hidden, "First"), 1);
    EXPECT_EQ(title(kTool), "First");
    // A Pascal string's length byte holds at most 255, so 300 characters are cut to 255.
    set_window_titleX(kTool, std::string(300, 'x').c_str());
    EXPECT_EQ(title(kTool), std::string(255, 'x'));
    // Only the open mark is cleared; the window itself stays, so its title can still be read to
    // show that nothing changed.
    Windows[kTool]->open = 0;
    set_window_titleX(kTool, "Closed");
    EXPECT_EQ(title(kTool), std::string(255, 'x'));
}

TEST_F(LifeCycle, SpecsMeasureTheClientAreaAndMovesAreSaved)
{
    // Top 60, left 10, bottom 560 and right 810 make a sky window 800 wide and 500 high, the size
    // expected for the back buffer below.
    make_sky_window(Rect{60, 10, 560, 810});
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    Win_specs specs{};
    get_window_specsX(&specs, kTool, 1);
    EXPECT_EQ(specs.height, 200);
    EXPECT_EQ(specs.width, 300);
    // The window stands at 100, 100 on the desktop, yet left and top are 0: this measure is
    // relative to the window's own content.
    EXPECT_EQ(specs.left, 0);
    EXPECT_EQ(specs.top, 0);
    get_window_specsX(&specs, win::back_buffer, 2);
    EXPECT_EQ(specs.width, 800) << "the back buffer measures as the sky window";
    EXPECT_EQ(specs.height, 500);
    // Known values go in first, so that a write for the absent window would show.
    specs = Win_specs{1, 2, 3, 4};
    get_window_specsX(&specs, win::bridge, 1);
    EXPECT_EQ(specs.height, 1) << "nothing is written for a bridge window that does not exist";

    gPrefsChanged = 0;
    // The numbers are left, top, width and height. Left 150 and top 120 with the kept size of 300
    // by 200 give {120, 150, 320, 450}; the next call keeps the place, and 250 by 180 gives {120,
    // 150, 300, 400}.
    set_window_specsX(kTool, 150, 120, -1, -1, "Moved");
    EXPECT_TRUE(same_rect(content(kTool), Rect{120, 150, 320, 450}));
    EXPECT_EQ(title(kTool), "Moved");
    set_window_specsX(kTool, -1, -1, 250, 180, nullptr);
    EXPECT_TRUE(same_rect(content(kTool), Rect{120, 150, 300, 400})) << "negative values keep the place";
    EXPECT_TRUE(same_rect(gThePreferences.window_rects[kTool], Rect{120, 150, 300, 400}));
    EXPECT_FALSE(gPrefsChanged);
}

TEST_F(LifeCycle, CentringPutsTheSkyWindowAtFiveAndOthersTwentyBelowTheMiddle)
{
    make_sky_window(Rect{60, 10, 560, 810});
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    center_windowX(win::sky);
    // Left is (1024 - 800) / 2 = 112, but top is fixed at 5 rather than worked out from the
    // height.
    EXPECT_TRUE(same_rect(content(win::sky), Rect{5, 112, 505, 912}));
    center_windowX(kTool);
    EXPECT_TRUE(same_rect(content(kTool), Rect{304, 362, 504, 662}));
}

TEST_F(LifeCycle, HidingOpenWindowsSparesTheBackBufferAndTheKeepList)
{
    make_sky_window();
    add_dialog(23);
    ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    // Listing the back buffer does not spare the sky window, which is hidden all the same. The
    // count passed with the list must match its length.
    const std::int16_t keep[] = {23, win::back_buffer};
    hide_open_windows(keep, 2);
    EXPECT_FALSE(IsWindowVisible(Windows[win::sky]->window));
    EXPECT_FALSE(IsWindowVisible(Windows[kTool]->window));
    EXPECT_TRUE(IsWindowVisible(Windows[23]->window));
    restore_open_windows(keep, 2);
    EXPECT_TRUE(IsWindowVisible(Windows[win::sky]->window));
    EXPECT_TRUE(IsWindowVisible(Windows[kTool]->window));
}
