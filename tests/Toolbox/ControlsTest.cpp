// Control Manager: the parts of a scroll bar, tracking driven by scripted presses (repeating
// arrows calling the action procedure, the dragged thumb, buttons released away), pop-up
// menu buttons and the range rules.
#include "HeadlessDesktop.h"
#include "TestSupport.h"

#include "Toolbox/AppleEvents.h"

#include <vector>

namespace {

// Content at global (100, 100), so local point (h, v) is global (h + 100, v + 100).
class ControlsTest : public HeadlessDesktop {
protected:
    // The desktop of the base class must be up before a window can be made on it.
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        Rect bounds{100, 100, 400, 500};
        window_ = NewCWindow(nullptr, &bounds, PString("Controls"), true, documentProc, kFirstWindowOfClass, false, 0);
        Rect bar{10, 300, 210, 316};  // 200 high: arrows 16, track 168, thumb travel 152
        scroll_ = NewControl(window_, &bar, PString(""), true, 0, 0, 100, scrollBarProc, 0);
        // GlobalToLocal in track() works on the current port, so without this the presses would be
        // converted for another window.
        SetPort(window_);
    }
    // Reverse order of SetUp. Disposing of the window also disposes of its controls, so the tests
    // need not do it themselves.
    void TearDown() override
    {
        DisposeWindow(window_);
        HeadlessDesktop::TearDown();
    }

    // Runs the script and tracks the control from its first press.
    short track(ControlHandle control, const std::string& script, ControlActionUPP action)
    {
        feed(script);
        EventRecord event;
        // Nothing but a mouse press ends this loop, so a script given to track() has to contain
        // one.
        while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
        // Scripts and events use global points, TrackControl local ones. "click 408 305" becomes h
        // 308, v 205, which lies in the down arrow.
        Point local = event.where;
        GlobalToLocal(&local);
        return TrackControl(control, local, action);
    }

    WindowPtr window_ = nullptr;
    ControlHandle scroll_ = nullptr;
};

// Global because the action procedure is a plain function and can carry no data of its own. Tests
// clear it before the tracking whose calls they count.
std::vector<short> gActionParts;

// Steps the value for the down arrow alone, so a change seen while the thumb is dragged comes from
// TrackControl and not from here.
void record_and_step(ControlHandle control, short part)
{
    gActionParts.push_back(part);
    if (part == inDownButton)
        SetControlValue(control, short(GetControlValue(control) + 1));
}

TEST_F(ControlsTest, ScrollBarPartsLieWhereTheThumbIs)
{
    SetControlValue(scroll_, 50);  // thumb at 26 + 76 = 102 ... 118
    // With the thumb at 102 to 118, the bar divides into up arrow 10 to 26, page up to 102, thumb
    // to 118, page down to 194 and down arrow to 210. The last point has h 290, left of the bar's
    // edge at 300.
    struct Case {
        Point local;
        short part;
    } cases[] = {
        {{15, 308}, inUpButton}, {{205, 308}, inDownButton}, {{60, 308}, inPageUp},
        {{110, 308}, inThumb},   {{180, 308}, inPageDown},   {{110, 290}, kControlNoPart},
    };
    for (const Case& c : cases) {
        ControlHandle found = nullptr;
        EXPECT_EQ(FindControl(c.local, window_, &found), c.part) << c.local.v;
        EXPECT_EQ(found, c.part ? scroll_ : nullptr);
    }
    HiliteControl(scroll_, kControlInactivePart);
    EXPECT_EQ(TestControl(scroll_, Point{15, 308}), kControlNoPart) << "inactive";
    // Made active again first, so that the last check can fail to find a part for no other reason
    // than the empty range.
    HiliteControl(scroll_, 0);
    SetControlMaximum(scroll_, 0);
    EXPECT_EQ(GetControlValue(scroll_), 0) << "the value follows the range";
    EXPECT_EQ(TestControl(scroll_, Point{15, 308}), kControlNoPart) << "nothing to scroll";
}

TEST_F(ControlsTest, ArrowsCallTheActionOnceAClickAndRepeatWhileHeld)
{
    gActionParts.clear();
    EXPECT_EQ(track(scroll_, "click 408 305", record_and_step), inDownButton);
    EXPECT_EQ(gActionParts, std::vector<short>{inDownButton});
    EXPECT_EQ(GetControlValue(scroll_), 1);

    gActionParts.clear();
    EXPECT_EQ(track(scroll_, "press 408 305\nwait 40\nrelease 408 305", record_and_step), inDownButton);
    EXPECT_GT(gActionParts.size(), 3u);
    // The click before left the value at 1, and each call adds one more, so value and number of
    // calls must agree however many repeats the wait allowed.
    EXPECT_EQ(GetControlValue(scroll_), 1 + short(gActionParts.size()));
    EXPECT_EQ(GetControlHilite(scroll_), 0);

    gActionParts.clear();
    // Global h 450 is local 350, right of the bar's edge at 316. The step made at the press stays,
    // although the tracking itself reports 0.
    EXPECT_EQ(track(scroll_, "press 408 305\nwait 2\nmove 450 305\nwait 40\nrelease 450 305", record_and_step), 0)
        << "released away from the arrow";
    EXPECT_EQ(gActionParts.size(), 1u) << "no steps while the pointer is off the arrow";
}

TEST_F(ControlsTest, TheThumbFollowsThePointer)
{
    gActionParts.clear();
    // The thumb starts at the track's top (local 26); dragging its middle down 76 pixels is half way.
    EXPECT_EQ(track(scroll_, "drag 408 134 408 210 4", record_and_step), inThumb);
    // The middle of the thumb starts at local 34, which is global 134. Moving 76 of the 152 pixels
    // of travel gives 100 * 76 / 152 = 50.
    EXPECT_EQ(GetControlValue(scroll_), 50);
    EXPECT_FALSE(gActionParts.empty());
    EXPECT_EQ(gActionParts.back(), inThumb);
    // The thumb now lies at 102 to 118, so global 210, local 110, takes hold of its middle again.
    // No action procedure is needed for the value to follow.
    EXPECT_EQ(track(scroll_, "drag 408 210 408 470 4", nullptr), inThumb);
    EXPECT_EQ(GetControlValue(scroll_), 100) << "held at the end of the track";
}

TEST_F(ControlsTest, ButtonsReportOnlyAReleaseOverThem)
{
    Rect okBounds{250, 20, 270, 100}, checkBounds{280, 20, 296, 160};
    ControlHandle ok = NewControl(window_, &okBounds, PString("OK"), true, 0, 0, 1, pushButProc, 0);
    ControlHandle check = NewControl(window_, &checkBounds, PString("Lines"), true, 0, 0, 1, checkBoxProc, 0);
    EXPECT_EQ(track(ok, "click 160 360", nullptr), inButton);
    // Global v 420 is local 320, well below the button's bottom at 270.
    EXPECT_EQ(track(ok, "drag 160 360 160 420", nullptr), 0);
    EXPECT_EQ(GetControlHilite(ok), 0);
    EXPECT_EQ(track(ok, "press 160 360\nwait 2\nquit\nwait 5\nrelease 160 360", nullptr), 0)
        << "the quit request lets go of the button without pressing it";
    // The quit request is still waiting after the tracking. It is taken out and processed here, so
    // that it cannot end the next tracking too.
    EventRecord quit;
    ASSERT_TRUE(GetNextEvent(everyEvent, &quit));
    AEProcessAppleEvent(&quit);
    EXPECT_EQ(track(check, "click 130 388", nullptr), inCheckBox);
    EXPECT_EQ(GetControlValue(check), 0) << "the program toggles a check box itself";
    DisposeControl(check);
    ControlHandle found = nullptr;
    EXPECT_EQ(FindControl(Point{288, 130}, window_, &found), kControlNoPart);
    EXPECT_EQ(FindControl(Point{260, 60}, window_, &found), inButton);
    EXPECT_EQ(found, ok);
}

TEST_F(ControlsTest, PopUpButtonsTakeTheChosenItem)
{
    // For a pop-up control the minimum and maximum passed to NewControl are read as the menu's ID
    // and the width of the title, here 610 and 60. The range then becomes the item numbers 1 to 3.
    MenuHandle menu = NewMenu(610, PString(""));
    AppendMenu(menu, PString("Red;Green;Blue"));
    InsertMenu(menu, hierMenu);
    Rect bounds{40, 20, 60, 220};
    ControlHandle popup = NewControl(window_, &bounds, PString("Colour"), true, 0, 610, 60, popupMenuProc, 0);
    EXPECT_EQ(GetControlPopupMenuHandle(popup), menu);
    EXPECT_EQ(GetControlMinimum(popup), 1);
    EXPECT_EQ(GetControlMaximum(popup), 3);
    EXPECT_EQ(GetControlValue(popup), 1);
    // The box starts 60 pixels in; item 1 lies over it, item 3 two items (40 pixels) lower.
    EXPECT_EQ(track(popup, "drag 200 150 200 190 4", nullptr), kControlMenuPart);
    EXPECT_EQ(GetControlValue(popup), 3);
    // Global v 400 is local 300, below the last item, so nothing is chosen and the value stays at
    // 3.
    EXPECT_EQ(track(popup, "drag 200 150 200 400 4", nullptr), kControlNoPart) << "released away";
    EXPECT_EQ(GetControlValue(popup), 3);
}

}  // namespace
