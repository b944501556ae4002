// Window Manager: part codes, scripted drags, grows and close boxes, update and activate
// events, coordinates and the menu bar.
#include "HeadlessDesktop.h"

namespace {

WindowPtr make_window(short left, short top, short right, short bottom, short procID, const char* title)
{
    Rect content{top, left, bottom, right};
    Str255 name;
    return NewCWindow(nullptr, &content, *pascal(title, &name), true, procID, kFirstWindowOfClass, true, 0);
}

// Takes events until one of the kind arrives; update events met on the way are emptied.
bool take_event(UInt16 what, EventRecord* event)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (!WaitNextEvent(everyEvent, event, 1, nullptr))
            continue;
        if (event->what == what)
            return true;
        if (event->what == updateEvt) {
            WindowPtr window = GetWindowFromEventMessage(event->message);
            BeginUpdate(window);
            EndUpdate(window);
        }
    }
    return false;
}

void drain_updates()
{
    EventRecord event;
    while (EventAvail(updateMask | activMask, &event)) {
        GetNextEvent(updateMask | activMask, &event);
        if (event.what == updateEvt) {
            WindowPtr window = GetWindowFromEventMessage(event.message);
            BeginUpdate(window);
            EndUpdate(window);
        }
    }
}

Rect content_of(WindowPtr window)
{
    Rect r;
    GetWindowBounds(window, kWindowContentRgn, &r);
    return r;
}

}  // namespace

using WindowManager = HeadlessDesktop;

TEST_F(WindowManager, FindWindowNamesThePartsOfOverlappingWindows)
{
    // Back to front: a at 100..300, b at 200..400 (no grow box), c a plain box.
    WindowPtr a = make_window(100, 100, 300, 250, documentProc, "A");
    WindowPtr b = make_window(200, 150, 400, 300, noGrowDocProc, "B");
    WindowPtr c = make_window(250, 280, 450, 350, plainDBox, "");
    struct Case {
        short h, v;
        short part;
        WindowPtr window;
    };
    const Case cases[] = {
        {50, 10, inMenuBar, nullptr}, {50, 50, inDesk, nullptr}, {150, 150, inContent, a}, {150, 90, inDrag, a},
        {110, 88, inGoAway, a},       {290, 240, inContent, b},  // b covers a's grow box
        {295, 240, inContent, b},     {210, 138, inGoAway, b},   {300, 140, inDrag, b},    {260, 290, inContent, c},
        {250, 280, inContent, c},     {120, 240, inContent, a},  {99, 150, inDrag, a},     {460, 300, inDesk, nullptr},
    };
    for (const Case& test : cases) {
        WindowPtr found = nullptr;
        short part = FindWindow(Point{test.v, test.h}, &found);
        EXPECT_EQ(part, test.part) << "at " << test.h << ", " << test.v;
        EXPECT_EQ(found, test.window) << "at " << test.h << ", " << test.v;
    }
    SelectWindow(a);
    WindowPtr found = nullptr;
    EXPECT_EQ(FindWindow(Point{240, 290}, &found), inGrow);
    EXPECT_EQ(found, a);
    HideMenuBar();
    EXPECT_EQ(GetMBarHeight(), 0);
    EXPECT_EQ(FindWindow(Point{10, 50}, &found), inDesk);
    ShowMenuBar();
    EXPECT_EQ(GetMBarHeight(), 20);
}

TEST_F(WindowManager, ScriptedDragMovesTheWindowByThePointersTravel)
{
    WindowPtr window = make_window(100, 100, 300, 200, documentProc, "Sky");
    drain_updates();
    feed("drag 150 90 260 170 8");
    EventRecord event;
    ASSERT_TRUE(take_event(mouseDown, &event));
    WindowPtr found = nullptr;
    ASSERT_EQ(FindWindow(event.where, &found), inDrag);
    Rect limit;
    GetRegionBounds(GetGrayRgn(), &limit);
    DragWindow(found, event.where, &limit);
    Rect moved = content_of(window);
    EXPECT_EQ(moved.left, 210);
    EXPECT_EQ(moved.top, 180);
    EXPECT_EQ(moved.right - moved.left, 200);
    EXPECT_FALSE(EventAvail(mUpMask, &event)) << "the drag took the release";

    // Dragged up by the foot of its title bar, the window stops with its frame under the menu
    // bar; sideways it follows the pointer all the way.
    Rect frame;
    GetWindowBounds(window, kWindowStructureRgn, &frame);
    Point grip{short(moved.top - 2), short(moved.left + 50)};
    feed("drag " + std::to_string(grip.h) + " " + std::to_string(grip.v) + " " + std::to_string(grip.h - 30) + " 5 8");
    ASSERT_TRUE(take_event(mouseDown, &event));
    DragWindow(window, event.where, &limit);
    GetWindowBounds(window, kWindowStructureRgn, &frame);
    EXPECT_EQ(frame.top, GetMBarHeight());
    EXPECT_EQ(content_of(window).left, moved.left - 30);
}

TEST_F(WindowManager, ScriptedGrowReportsTheNewSizeWithinTheLimits)
{
    WindowPtr window = make_window(100, 100, 300, 200, documentProc, "Sky");
    drain_updates();
    feed("drag 293 193 353 173\ndrag 293 193 900 900");
    Rect limits{50, 80, 400, 500};  // minimum 80 wide and 50 high, maximum 500 by 400
    EventRecord event;
    ASSERT_TRUE(take_event(mouseDown, &event));
    WindowPtr found = nullptr;
    ASSERT_EQ(FindWindow(event.where, &found), inGrow);
    long size = GrowWindow(found, event.where, &limits);
    EXPECT_EQ(size & 0xFFFF, 260);
    EXPECT_EQ(size >> 16, 80);
    SizeWindow(window, short(size & 0xFFFF), short(size >> 16), true);
    ASSERT_TRUE(GetNextEvent(updateMask, &event)) << "the enlarged area needs drawing";
    EXPECT_EQ(GetWindowFromEventMessage(event.message), window);
    BeginUpdate(window);
    EndUpdate(window);
    ASSERT_TRUE(take_event(mouseDown, &event));
    size = GrowWindow(window, event.where, &limits);
    EXPECT_EQ(size & 0xFFFF, 500) << "held at the maximum width";
    EXPECT_EQ(size >> 16, 400);
}

TEST_F(WindowManager, CloseBoxCountsOnlyWhenReleasedInside)
{
    WindowPtr window = make_window(100, 100, 300, 200, documentProc, "Info");
    drain_updates();
    Rect box;
    GetWindowBounds(window, kWindowCloseBoxRgn, &box);
    ASSERT_FALSE(EmptyRect(&box));
    struct Case {
        const char* script;
        bool closes;
    };
    const Case cases[] = {
        {"click 114 89", true},
        {"press 114 89\nwait 5\nmove 200 150\nwait 5\nrelease 200 150", false},
        {"press 114 89\nmove 200 150\nwait 3\nmove 113 90\nwait 3\nrelease 113 90", true},
    };
    for (const Case& c : cases) {
        feed(c.script);
        EventRecord event;
        ASSERT_TRUE(take_event(mouseDown, &event));
        WindowPtr found = nullptr;
        ASSERT_EQ(FindWindow(event.where, &found), inGoAway);
        EXPECT_EQ(TrackGoAway(found, event.where), c.closes) << c.script;
    }
}

TEST_F(WindowManager, InvalidatedAreaComesBackAsAnUpdateThatLimitsDrawing)
{
    WindowPtr window = make_window(100, 100, 300, 200, plainDBox, "");
    EventRecord event;
    ASSERT_TRUE(take_event(updateEvt, &event)) << "a new window needs drawing";
    EXPECT_EQ(GetWindowFromEventMessage(event.message), window);
    BeginUpdate(window);
    EndUpdate(window);
    EXPECT_FALSE(EventAvail(updateMask, &event));

    Rect bad{10, 20, 30, 60};
    InvalWindowRect(window, &bad);
    ASSERT_TRUE(GetNextEvent(updateMask, &event));
    EXPECT_EQ(event.what, updateEvt);
    SetPort(window);
    BeginUpdate(window);
    Rect all{0, 0, 100, 200};
    PaintRect(&all);
    EndUpdate(window);
    EXPECT_FALSE(EventAvail(updateMask, &event));
    RGBColor color;
    GetCPixel(25, 15, &color);
    EXPECT_EQ(color.red, 0) << "inside the update region";
    GetCPixel(5, 5, &color);
    EXPECT_EQ(color.red, 0xFFFF) << "outside it";
    PaintRect(&all);
    GetCPixel(5, 5, &color);
    EXPECT_EQ(color.red, 0) << "after EndUpdate the whole port draws again";

    ValidWindowRect(window, &all);
    InvalWindowRect(window, &bad);
    ValidWindowRect(window, &bad);
    EXPECT_FALSE(EventAvail(updateMask, &event));
}

TEST_F(WindowManager, ActivateEventsFollowTheFrontWindow)
{
    WindowPtr first = make_window(100, 100, 300, 200, documentProc, "First");
    EventRecord event;
    ASSERT_TRUE(GetNextEvent(activMask, &event));
    EXPECT_EQ(GetWindowFromEventMessage(event.message), first);
    EXPECT_TRUE(event.modifiers & activeFlag);
    WindowPtr second = make_window(150, 150, 350, 250, documentProc, "Second");
    ASSERT_TRUE(GetNextEvent(activMask, &event));
    EXPECT_EQ(GetWindowFromEventMessage(event.message), first);
    EXPECT_FALSE(event.modifiers & activeFlag) << "the old front window is deactivated first";
    ASSERT_TRUE(GetNextEvent(activMask, &event));
    EXPECT_EQ(GetWindowFromEventMessage(event.message), second);
    EXPECT_TRUE(IsWindowHilited(second));
    EXPECT_FALSE(IsWindowHilited(first));
    SendBehind(second, nullptr);
    EXPECT_EQ(FrontWindow(), first);
    HideWindow(first);
    EXPECT_EQ(FrontWindow(), second);
    DisposeWindow(second);
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(WindowManager, LocalCoordinatesFollowTheContentOnTheDesktop)
{
    WindowPtr window = make_window(100, 120, 300, 220, documentProc, "Coordinates");
    SetPort(window);
    Point pt{5, 7};
    LocalToGlobal(&pt);
    EXPECT_EQ(pt.h, 107);
    EXPECT_EQ(pt.v, 125);
    MoveWindow(window, 10, 40, false);
    pt = Point{45, 12};
    GlobalToLocal(&pt);
    EXPECT_EQ(pt.h, 2);
    EXPECT_EQ(pt.v, 5);
    SetOrigin(100, 200);  // local (100, 200) is now the content's top-left pixel
    pt = Point{40, 10};
    GlobalToLocal(&pt);
    EXPECT_EQ(pt.h, 100);
    EXPECT_EQ(pt.v, 200);
    RGBColor blue{0, 0, 0xFFFF};
    SetCPixel(100, 200, &blue);
    SetOrigin(0, 0);
    RGBColor color;
    GetCPixel(0, 0, &color);
    EXPECT_EQ(color.blue, 0xFFFF);
    EXPECT_EQ(color.red, 0);
    Rect structure;
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    EXPECT_LT(structure.top, 40) << "the title bar lies above the content";
    EXPECT_EQ(GetWindowBounds(nullptr, kWindowContentRgn, &structure), paramErr);
}

TEST_F(WindowManager, WindowPicturesSurviveBeingCoveredAndMoved)
{
    WindowPtr below = make_window(100, 100, 300, 200, plainDBox, "");
    SetPort(below);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect all{0, 0, 100, 200};
    PaintRect(&all);
    WindowPtr above = make_window(150, 120, 350, 220, plainDBox, "");
    DesktopComposite();
    const UInt32* desktop = DesktopPixels();
    EXPECT_EQ(desktop[110 * 640 + 120], 0xFF0000u) << "the uncovered part of the lower window";
    EXPECT_EQ(desktop[150 * 640 + 200], kWhite32) << "the upper window, not yet drawn";
    DisposeWindow(above);
    MoveWindow(below, 300, 300, false);
    DesktopComposite();
    EXPECT_EQ(DesktopPixels()[350 * 640 + 350], 0xFF0000u);
}

TEST_F(WindowManager, AChildWindowStaysInFrontOfItsParentAndIsNeverTheFrontWindow)
{
    WindowPtr parent = make_window(20, 40, 400, 300, documentProc, "Parent");
    WindowPtr child = make_window(20, 280, 380, 300, plainDBox, "");
    SetWindowParent(child, parent);
    WindowPtr other = make_window(100, 100, 300, 250, documentProc, "Other");
    auto order = [] {
        std::vector<WindowPtr> windows;
        for (WindowPtr w = GetWindowList(); w; w = GetNextWindow(w))
            windows.push_back(w);
        return windows;
    };
    EXPECT_EQ(FrontWindow(), other);
    for (WindowPtr raised : {parent, child}) {
        SelectWindow(other);
        SelectWindow(raised);
        EXPECT_EQ(order(), (std::vector<WindowPtr>{child, parent, other}));
        EXPECT_EQ(FrontWindow(), parent);
        EXPECT_TRUE(IsWindowHilited(parent));
    }
    SendBehind(parent, other);
    EXPECT_EQ(order(), (std::vector<WindowPtr>{other, child, parent}));
    Point inside{290, 100};
    WindowPtr found = nullptr;
    EXPECT_EQ(FindWindow(inside, &found), inContent);
    EXPECT_EQ(found, child) << "the child covers its parent";
    DisposeWindow(parent);
    EXPECT_EQ(child->parent, nullptr);
    SelectWindow(child);
    EXPECT_EQ(FrontWindow(), child);
}

// A port saved while its window was current and set again after the window went (a modal turn
// that closed the window it started in) makes no port current; a window made later is a port.
TEST_F(WindowManager, APortSetAgainAfterItsWindowWentMakesNoPortCurrent)
{
    WindowPtr window = make_window(100, 100, 300, 200, documentProc, "Gone");
    SetPort(GetWindowPort(window));
    GrafPtr saved = nullptr;
    GetPort(&saved);
    DisposeWindow(window);
    GrafPtr now = saved;
    GetPort(&now);
    EXPECT_EQ(now, nullptr) << "the window's going";
    SetPort(saved);
    GetPort(&now);
    EXPECT_EQ(now, nullptr) << "SetPort";
    SetGWorld(saved, nullptr);
    GetPort(&now);
    EXPECT_EQ(now, nullptr) << "SetGWorld";
    WindowPtr next = make_window(100, 100, 300, 200, documentProc, "Next");
    SetPort(GetWindowPort(next));
    GetPort(&now);
    EXPECT_EQ(now, GetWindowPort(next));
    DisposeWindow(next);
}
