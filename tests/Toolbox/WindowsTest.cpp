// Window Manager: part codes, scripted drags, grows and close boxes, update and activate
// events, coordinates and the menu bar.
#include "HeadlessDesktop.h"

#include <memory>
#include <random>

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

namespace {

constexpr short kCopyWidth = 64, kCopyHeight = 48, kCopyLeft = 100, kCopyTop = 120;
constexpr Rect kSquare{10, 20, 30, 40};

// A 16-bit pixel of its own at each place, and the same seen through another seed.
UInt16 source_pixel(int h, int v, int seed)
{
    return UInt16((h * 37 + v * 1021 + seed * 4099) & 0x7FFF);
}

// 5 bits a channel repeated into 8: the 32-bit pixel of a 16-bit one.
UInt32 widened(UInt16 pixel)
{
    auto channel = [](unsigned five) { return (five << 3) | (five >> 2); };
    return (channel((pixel >> 10) & 31) << 16) | (channel((pixel >> 5) & 31) << 8) | channel(pixel & 31);
}

// What a window should hold at each place: the copy's widened pixel, or what was drawn.
using Expected = std::vector<UInt32>;

Expected copied(int seed)
{
    Expected pixels;
    for (int v = 0; v < kCopyHeight; ++v)
        for (int h = 0; h < kCopyWidth; ++h)
            pixels.push_back(widened(source_pixel(h, v, seed)));
    return pixels;
}

void paint_red(Expected& pixels, const Rect& r)
{
    for (int v = r.top; v < r.bottom; ++v)
        for (int h = r.left; h < r.right; ++h)
            pixels[size_t(v) * kCopyWidth + size_t(h)] = 0xFF0000;
}

// Copies all of a 16-bit world into the window, as the sky's back buffer is copied to its window.
void copy_whole(const TestWorld& source, WindowPtr window)
{
    SetPort(GetWindowPort(window));
    Rect all{0, 0, kCopyHeight, kCopyWidth};
    CopyBits(GetPortBitMapForCopyBits(source.world), GetPortBitMapForCopyBits(GetWindowPort(window)), &all, &all,
             srcCopy, nullptr);
}

void draw_red(WindowPtr window, const Rect& r)
{
    SetPort(GetWindowPort(window));
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(&r);
}

// Marks in a few places of the window, as the crosshair and the reticle are drawn over the sky,
// in the modes that read the pixels they land on as well as in a copying one; the expected
// pixels marked likewise.
void draw_marks(WindowPtr window, Expected& pixels)
{
    draw_red(window, Rect{2, 2, 5, 5});
    paint_red(pixels, Rect{2, 2, 5, 5});
    PenMode(patXor);
    MoveTo(5, 30);
    LineTo(7, 30);
    MoveTo(50, 10);
    LineTo(50, 12);
    PenNormal();
    for (auto [h, v] : {std::pair{5, 30}, std::pair{6, 30}, std::pair{7, 30}, std::pair{50, 10}, std::pair{50, 11},
                        std::pair{50, 12}})
        pixels[size_t(v) * kCopyWidth + size_t(h)] ^= 0xFFFFFF;
}

// 1 when the current port's pixel at (h, v) is not of the expected 32-bit pixel's colour.
int wrong_colour_at(int h, int v, UInt32 pixel)
{
    RGBColor color;
    GetCPixel(short(h), short(v), &color);
    return color.red != ((pixel >> 16) & 0xFF) * 257 || color.green != ((pixel >> 8) & 0xFF) * 257 ||
           color.blue != (pixel & 0xFF) * 257;
}

// The places of the window's pixels, copied out into a world of their depth, that differ from
// the expected pixels.
int wrong_when_copied_out(WindowPtr window, const Expected& pixels)
{
    TestWorld deep(32, kCopyWidth, kCopyHeight);
    Rect all{0, 0, kCopyHeight, kCopyWidth};
    CopyBits(GetPortBitMapForCopyBits(GetWindowPort(window)), GetPortBitMapForCopyBits(deep.world), &all, &all, srcCopy,
             nullptr);
    int wrong = 0;
    for (int v = 0; v < kCopyHeight; ++v)
        for (int h = 0; h < kCopyWidth; ++h)
            wrong += (deep.pixel(h, v) & 0xFFFFFF) != pixels[size_t(v) * kCopyWidth + size_t(h)];
    return wrong;
}

// Every kind of drawing the sky puts over its window, into the current port: a string, a framed
// oval, slanted and wide lines, a polygon and a region, copying and inverting.
void draw_every_kind()
{
    RGBColor green{0, 0xFFFF, 0};
    RGBForeColor(&green);
    MoveTo(3, 20);
    DrawString(reinterpret_cast<const unsigned char*>("\x03Sky"));
    Rect oval{8, 30, 40, 60};
    FrameOval(&oval);
    PenMode(patXor);
    MoveTo(0, 47);
    LineTo(63, 0);
    PenSize(3, 2);
    MoveTo(10, 40);
    LineTo(30, 44);
    PenNormal();
    RGBForeColor(&green);
    PolyHandle poly = OpenPoly();
    MoveTo(40, 2);
    LineTo(50, 8);
    LineTo(44, 14);
    LineTo(40, 2);
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
    RgnHandle region = NewRgn();
    SetRectRgn(region, 20, 36, 26, 46);
    InvertRgn(region);
    DisposeRgn(region);
}

// The places of a width x height area of the desktop from (left, top), outside `covered`, whose
// pixel differs from expected(h, v), (h, v) counted from the area's top left.
template <class Pixel>
int wrong_in_area(int left, int top, int width, int height, Pixel expected, const Rect& covered = Rect{})
{
    int wrong = 0;
    for (int v = 0; v < height; ++v)
        for (int h = 0; h < width; ++h) {
            const Point at{short(top + v), short(left + h)};
            if (!PtInRect(at, &covered))
                wrong += DesktopPixels()[size_t(at.v) * size_t(DesktopWidth()) + size_t(at.h)] != expected(h, v);
        }
    return wrong;
}

// The places of the window's content on the desktop that differ from the expected pixels.
int wrong_on_desktop(short left, short top, const Expected& pixels)
{
    DesktopComposite();
    return wrong_in_area(left, top, kCopyWidth, kCopyHeight,
                         [&](int h, int v) { return pixels[size_t(v) * kCopyWidth + size_t(h)]; });
}

struct Sources {
    TestWorld first{16, kCopyWidth, kCopyHeight};
    TestWorld second{16, kCopyWidth, kCopyHeight};
    Sources()
    {
        for (int v = 0; v < kCopyHeight; ++v)
            for (int h = 0; h < kCopyWidth; ++h) {
                first.set_pixel(h, v, source_pixel(h, v, 0));
                second.set_pixel(h, v, source_pixel(h, v, 1));
            }
    }
};

}  // namespace

// A copy of 16-bit pixels over all of a window's pixels is kept at 16 bits until the window's
// pixels are reached, and shown by the composite straight from there: however the window is
// reached after such copies, it shows, reads and keeps the copied pixels widened.
TEST_F(WindowManager, AWindowCopiedOverWhollyFromSixteenBitsHoldsTheWidenedPixelsHoweverItIsReached)
{
    struct Case {
        const char* what;
        // After the first copy; returns the expected pixels and adds to the count of wrong reads.
        Expected (*reach)(const Sources&, WindowPtr, int* wrong);
    };
    const Case cases[] = {
        {"shown only", [](const Sources&, WindowPtr, int*) { return copied(0); }},
        {"drawn over",
         [](const Sources&, WindowPtr window, int*) {
             draw_red(window, kSquare);
             Expected pixels = copied(0);
             paint_red(pixels, kSquare);
             return pixels;
         }},
        {"drawn over in a few places",
         [](const Sources&, WindowPtr window, int*) {
             Expected pixels = copied(0);
             draw_marks(window, pixels);
             return pixels;
         }},
        {"drawn over with every kind of drawing",
         [](const Sources& sources, WindowPtr window, int*) {
             SetPort(GetWindowPort(window));
             draw_every_kind();
             // The same drawing over the same pixels in a world, which holds nothing.
             TestWorld deep(32, kCopyWidth, kCopyHeight);
             Rect all{0, 0, kCopyHeight, kCopyWidth};
             CopyBits(GetPortBitMapForCopyBits(sources.first.world), GetPortBitMapForCopyBits(deep.world), &all, &all,
                      srcCopy, nullptr);
             draw_every_kind();
             Expected pixels;
             for (int v = 0; v < kCopyHeight; ++v)
                 for (int h = 0; h < kCopyWidth; ++h)
                     pixels.push_back(deep.pixel(h, v) & 0xFFFFFF);
             EXPECT_NE(pixels, copied(0));
             return pixels;
         }},
        {"drawn over in a few places through a clip of two rectangles",
         [](const Sources&, WindowPtr window, int*) {
             SetPort(GetWindowPort(window));
             RgnHandle left = NewRgn(), right = NewRgn(), both = NewRgn();
             SetRectRgn(left, 0, 0, 8, 10);
             SetRectRgn(right, 40, 0, 48, 10);
             UnionRgn(left, right, both);
             SetClip(both);
             draw_red(window, Rect{2, 0, 6, kCopyWidth});
             ClipRect(&GetWindowPort(window)->portRect);
             DisposeRgn(left);
             DisposeRgn(right);
             DisposeRgn(both);
             Expected pixels = copied(0);
             paint_red(pixels, Rect{2, 0, 6, 8});
             paint_red(pixels, Rect{2, 40, 6, 48});
             return pixels;
         }},
        {"drawn over in a few places, then read and copied from",
         [](const Sources&, WindowPtr window, int* wrong) {
             Expected pixels = copied(0);
             draw_marks(window, pixels);
             SetPort(GetWindowPort(window));
             for (auto [h, v] : {std::pair{60, 40}, std::pair{3, 3}})
                 *wrong += wrong_colour_at(h, v, pixels[size_t(v) * kCopyWidth + size_t(h)]);
             *wrong += wrong_when_copied_out(window, pixels);
             return pixels;
         }},
        {"drawn over in a few places, then another window copied over",
         [](const Sources& sources, WindowPtr window, int* wrong) {
             Expected pixels = copied(0);
             draw_marks(window, pixels);
             WindowPtr other = make_window(300, 300, 300 + kCopyWidth, 300 + kCopyHeight, plainDBox, "");
             copy_whole(sources.second, other);
             *wrong += wrong_on_desktop(300, 300, copied(1));
             DisposeWindow(other);
             return pixels;
         }},
        {"read by GetCPixel",
         [](const Sources&, WindowPtr window, int* wrong) {
             SetPort(GetWindowPort(window));
             for (auto [h, v] : {std::pair{0, 0}, std::pair{63, 47}, std::pair{17, 29}})
                 *wrong += wrong_colour_at(h, v, widened(source_pixel(h, v, 0)));
             return copied(0);
         }},
        {"copied from",
         [](const Sources&, WindowPtr window, int* wrong) {
             *wrong += wrong_when_copied_out(window, copied(0));
             return copied(0);
         }},
        {"read through its base address",
         [](const Sources&, WindowPtr window, int* wrong) {
             PixMapHandle map = GetPortPixMap(GetWindowPort(window));
             const auto* base = reinterpret_cast<const UInt8*>(GetPixBaseAddr(map));
             for (int v = 0; v < kCopyHeight; ++v)
                 for (int h = 0; h < kCopyWidth; ++h)
                     *wrong += (reinterpret_cast<const UInt32*>(base + v * GetPixRowBytes(map))[h] & 0xFFFFFF) !=
                               widened(source_pixel(h, v, 0));
             return copied(0);
         }},
        {"scrolled",
         [](const Sources&, WindowPtr window, int*) {
             SetPort(GetWindowPort(window));
             Rect all{0, 0, kCopyHeight, kCopyWidth};
             RgnHandle uncovered = NewRgn();
             ScrollRect(&all, 0, 5, uncovered);
             DisposeRgn(uncovered);
             Expected pixels(size_t(kCopyWidth) * kCopyHeight, kWhite32);
             for (int v = 5; v < kCopyHeight; ++v)
                 for (int h = 0; h < kCopyWidth; ++h)
                     pixels[size_t(v) * kCopyWidth + size_t(h)] = widened(source_pixel(h, v - 5, 0));
             return pixels;
         }},
        {"grown",
         [](const Sources&, WindowPtr window, int*) {
             SizeWindow(window, kCopyWidth + 10, kCopyHeight + 10, false);
             return copied(0);
         }},
        {"another window copied over",
         [](const Sources& sources, WindowPtr, int* wrong) {
             WindowPtr other = make_window(300, 300, 300 + kCopyWidth, 300 + kCopyHeight, plainDBox, "");
             copy_whole(sources.second, other);
             *wrong += wrong_on_desktop(300, 300, copied(1));
             draw_red(other, kSquare);
             Expected pixels = copied(1);
             paint_red(pixels, kSquare);
             *wrong += wrong_on_desktop(300, 300, pixels);
             DisposeWindow(other);
             return copied(0);
         }},
        {"copied over again, drawn over widely, in a few places or not, frame after frame",
         [](const Sources& sources, WindowPtr window, int* wrong) {
             // Long enough a run for a window drawn over widely to be held again.
             for (int frame = 0; frame < 40; ++frame) {
                 const int seed = frame % 2, drawn = frame < 20 ? frame % 3 : (frame / 10) % 3;
                 copy_whole(seed ? sources.second : sources.first, window);
                 Expected pixels = copied(seed);
                 if (drawn == 1) {
                     draw_red(window, kSquare);
                     paint_red(pixels, kSquare);
                 } else if (drawn == 2) {
                     draw_marks(window, pixels);
                 }
                 *wrong += wrong_on_desktop(kCopyLeft, kCopyTop, pixels);
             }
             return copied(1);
         }},
    };
    Sources sources;
    for (const Case& test : cases) {
        WindowPtr window =
            make_window(kCopyLeft, kCopyTop, kCopyLeft + kCopyWidth, kCopyTop + kCopyHeight, plainDBox, "");
        copy_whole(sources.first, window);
        int wrong = 0;
        const Expected pixels = test.reach(sources, window, &wrong);
        EXPECT_EQ(wrong, 0) << test.what << ": pixels read";
        EXPECT_EQ(wrong_on_desktop(kCopyLeft, kCopyTop, pixels), 0) << test.what << ": pixels shown";
        DisposeWindow(window);
    }
}

// Drawing of every kind over a window that holds a copy, large enough a window for the drawing to
// reach its pixels piece by piece, frame after frame: the desktop shows what the same drawing
// over the same pixels in a world shows.
TEST_F(WindowManager, EveryKindOfDrawingOverAHeldCopyShowsAsOverTheSamePixelsInAWorld)
{
    constexpr short kWidth = 256, kHeight = 192;
    const Rect all{0, 0, kHeight, kWidth};
    TestWorld source(16, kWidth, kHeight);
    for (int v = 0; v < kHeight; ++v)
        for (int h = 0; h < kWidth; ++h)
            source.set_pixel(h, v, source_pixel(h, v, 0));
    TestWorld deep(32, kWidth, kHeight);
    CopyBits(GetPortBitMapForCopyBits(source.world), GetPortBitMapForCopyBits(deep.world), &all, &all, srcCopy,
             nullptr);
    draw_every_kind();
    WindowPtr window = make_window(kCopyLeft, kCopyTop, kCopyLeft + kWidth, kCopyTop + kHeight, plainDBox, "");
    for (int frame = 0; frame < 3; ++frame) {
        SetPort(GetWindowPort(window));
        CopyBits(GetPortBitMapForCopyBits(source.world), GetPortBitMapForCopyBits(GetWindowPort(window)), &all, &all,
                 srcCopy, nullptr);
        draw_every_kind();
        DesktopComposite();
        EXPECT_EQ(wrong_in_area(kCopyLeft, kCopyTop, kWidth, kHeight,
                                [&](int h, int v) { return deep.pixel(h, v) & 0xFFFFFF; }),
                  0)
            << "frame " << frame;
    }
    DisposeWindow(window);
}

// Frame after frame as the sky makes them: a back buffer larger than its window (and the
// window not a whole number of chunks wide) painted over with one colour, a mark drawn in a new
// place, copied to the window and shown, while another window passes over the window, the
// desktop is drawn on and the back buffer drawn on after its copy between frames.  Only what changed is painted and shown again, and every
// frame shows as drawn.
TEST_F(WindowManager, FramesOfABackBufferLargerThanItsWindowShowAsDrawnWhateverPassesOverThem)
{
    constexpr short kWidth = 250, kHeight = 120;
    const Rect shown{0, 0, kHeight, kWidth};
    TestWorld back(16, kWidth + 30, kHeight + 20);
    WindowPtr window = make_window(kCopyLeft, kCopyTop, kCopyLeft + kWidth, kCopyTop + kHeight, plainDBox, "");
    RGBColor black{0, 0, 0}, blue{0, 0, 0xFFFF}, green{0, 0xFFFF, 0};
    for (int frame = 0; frame < 10; ++frame) {
        SetGWorld(back.world, nullptr);
        RGBForeColor(&black);
        PaintRect(&back.world->portRect);
        const Rect mark{short(10 + frame * 9), short(20 + frame * 23), short(16 + frame * 9), short(29 + frame * 23)};
        RGBForeColor(&blue);
        PaintRect(&mark);
        SetPort(GetWindowPort(window));
        CopyBits(GetPortBitMapForCopyBits(back.world), GetPortBitMapForCopyBits(GetWindowPort(window)), &shown, &shown,
                 srcCopy, nullptr);
        DesktopComposite();
        if (frame == 3) {
            WindowPtr passing =
                make_window(kCopyLeft + 40, kCopyTop + 20, kCopyLeft + 140, kCopyTop + 90, plainDBox, "");
            draw_red(passing, Rect{0, 0, 70, 100});
            DesktopComposite();
            DisposeWindow(passing);
        } else if (frame == 6) {
            SetPort(GetDesktopPort());
            RGBForeColor(&green);
            Rect over{short(kCopyTop + 5), short(kCopyLeft + 100), short(kCopyTop + 60), short(kCopyLeft + 200)};
            PaintRect(&over);
        } else if (frame == 8) {
            // Drawn after the copy, before the next clear: the clear paints it over too.
            SetGWorld(back.world, nullptr);
            RGBForeColor(&blue);
            const Rect late{2, 2, 100, 200};
            PaintRect(&late);
        }
        DesktopComposite();
        const auto drawn = [&](int h, int v) {
            const bool marked = h >= mark.left && h < mark.right && v >= mark.top && v < mark.bottom;
            return marked ? 0x0000FFu : 0u;
        };
        EXPECT_EQ(wrong_in_area(kCopyLeft, kCopyTop, kWidth, kHeight, drawn), 0) << "frame " << frame;
    }
    DisposeWindow(window);
}

namespace {

// A mark of chance drawn the same way into every port it is given to: a painted rectangle, an
// inverted one, a line drawn in XOR, or a word.
struct Mark {
    int kind;
    Rect r;
    int colour;
};

void draw_mark(const Mark& mark)
{
    static const RGBColor colours[] = {{0, 0, 0}, {0xFFFF, 0, 0}, {0, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}};
    RGBForeColor(&colours[mark.colour]);
    switch (mark.kind) {
    case 0: PaintRect(&mark.r); break;
    case 1: InvertRect(&mark.r); break;
    case 2:
        PenMode(patXor);
        MoveTo(mark.r.left, mark.r.top);
        LineTo(mark.r.right, mark.r.bottom);
        PenNormal();
        break;
    default:
        MoveTo(mark.r.left, mark.r.bottom);
        DrawString(reinterpret_cast<const unsigned char*>("\x04Vega"));
        break;
    }
}

struct Chance {
    std::mt19937 draw{20261225};
    int below(int n) { return int(draw() % unsigned(n)); }
    std::vector<Mark> marks(int width, int height, int count, int largest)
    {
        std::vector<Mark> marks;
        for (int k = 0; k < count; ++k) {
            const short left = short(below(width)), top = short(below(height));
            marks.push_back(Mark{below(4),
                                 Rect{top, left, short(top + 1 + below(largest)), short(left + 1 + below(largest))},
                                 below(4)});
        }
        return marks;
    }
};

void draw_marks_into(CGrafPtr port, const std::vector<Mark>& marks)
{
    SetGWorld(port, nullptr);
    for (const Mark& mark : marks)
        draw_mark(mark);
}

int differing_pixels(const TestWorld& one, const TestWorld& other)
{
    const Rect& bounds = one.map().bounds;
    int count = 0;
    for (int v = 0; v < bounds.bottom - bounds.top; ++v)
        for (int h = 0; h < bounds.right - bounds.left; ++h)
            count += one.pixel(h, v) != other.pixel(h, v);
    return count;
}

// Frames in an order of chance, as the sky, the windows over it and the user make them: the
// back buffer (larger than its window) cleared and drawn on, anew or as the frame before,
// copied to its window or not, the window drawn over, shown or not, read, moved, covered by
// another window and uncovered, the desktop drawn on over it, and the back buffer drawn on
// after its copy.  After every step the back buffer holds what the same drawing holds in a
// world never copied from, and after every composite the window shows what the same drawing
// shows in a plain world.
void show_frames_of_chance(short width, short height)
{
    const Rect shown{0, 0, height, width};
    TestWorld back(16, width + 40, height + 10), backAlike(16, width + 40, height + 10);
    TestWorld alike(32, width, height);
    WindowPtr window = make_window(kCopyLeft, kCopyTop, kCopyLeft + width, kCopyTop + height, plainDBox, "");
    WindowPtr passing = nullptr;
    Chance chance;
    std::vector<Mark> lastFrame;
    const auto both_backs = [&](const std::vector<Mark>& marks) {
        draw_marks_into(back.world, marks);
        draw_marks_into(backAlike.world, marks);
    };
    for (int step = 0; step < 400; ++step) {
        const int what = chance.below(10);
        if (what <= 2) {
            // Half the frames are the last one again, as the sky redrawn as it was, or with its
            // last mark replaced by one of chance.
            const int again = lastFrame.empty() ? 0 : chance.below(4);
            std::vector<Mark> frame{Mark{0, back.world->portRect, 0}};
            if (again >= 2) {
                frame = lastFrame;
                if (again == 3)
                    frame.back() = chance.marks(width, height, 1, 20).front();
            } else {
                for (const Mark& mark : chance.marks(width, height, 1 + chance.below(12), chance.below(2) ? 150 : 6))
                    frame.push_back(mark);
            }
            lastFrame = frame;
            both_backs(frame);
            if (chance.below(4) != 0) {
                SetPort(GetWindowPort(window));
                CopyBits(GetPortBitMapForCopyBits(back.world), GetPortBitMapForCopyBits(GetWindowPort(window)), &shown,
                         &shown, srcCopy, nullptr);
                SetGWorld(alike.world, nullptr);
                CopyBits(GetPortBitMapForCopyBits(backAlike.world), GetPortBitMapForCopyBits(alike.world), &shown,
                         &shown, srcCopy, nullptr);
            }
        } else if (what == 3) {
            const auto marks = chance.marks(width, height, 1 + chance.below(6), chance.below(20) ? 20 : 140);
            draw_marks_into(GetWindowPort(window), marks);
            draw_marks_into(alike.world, marks);
        } else if (what == 4 && !passing) {
            // Over a part of the window, or a band right across it.
            const Rect content = content_of(window);
            const bool band = chance.below(3) == 0;
            const short left = short(band ? content.left - 8 : content.left - 50 + chance.below(width));
            const short top = short(content.top + chance.below(height));
            const short right = short(band ? content.right + 8 : left + 20 + chance.below(150));
            passing = make_window(left, top, right, short(top + 10 + chance.below(100)), plainDBox, "");
            draw_red(passing, Rect{0, 0, 200, 200});
        } else if (what == 4) {
            DisposeWindow(passing);
            passing = nullptr;
        } else if (what == 5) {
            SetPort(GetDesktopPort());
            const Rect content = content_of(window);
            for (Mark mark : chance.marks(width, height, 3, 80)) {
                OffsetRect(&mark.r, content.left, content.top);
                draw_mark(mark);
            }
            DesktopNoteChange();  // everything composited again: the window over what was drawn
        } else if (what == 6) {
            MoveWindow(window, short(10 + chance.below(300)), short(40 + chance.below(200)), false);
        } else if (what == 7 && chance.below(8) == 0) {
            SetPort(GetWindowPort(window));
            const int h = chance.below(width), v = chance.below(height);
            EXPECT_EQ(wrong_colour_at(h, v, alike.pixel(h, v) & 0xFFFFFF), 0) << "step " << step;
        } else if (what == 8) {
            both_backs(chance.marks(width, height, 1 + chance.below(4), 60));
        }
        EXPECT_EQ(differing_pixels(back, backAlike), 0) << "the back buffer, step " << step;
        if (what != 9 && chance.below(2) != 0)
            continue;
        DesktopComposite();
        Rect content = content_of(window), covered{};
        if (passing)
            GetWindowBounds(passing, kWindowStructureRgn, &covered);
        ASSERT_EQ(wrong_in_area(
                      content.left, content.top, width, height,
                      [&](int h, int v) { return alike.pixel(h, v) & 0xFFFFFF; }, covered),
                  0)
            << "the window shown, step " << step;
    }
    if (passing)
        DisposeWindow(passing);
    DisposeWindow(window);
}

}  // namespace

TEST_F(WindowManager, FramesMadeInAnOrderOfChanceShowAsTheSameDrawingInPlainWorlds)
{
    show_frames_of_chance(300, 200);
}

// A window more than 1024 pixels wide: the chunks of its rows are followed in more than one word.
class WideDesktop : public HeadlessDesktop {
protected:
    void SetUp() override { ASSERT_TRUE(ToolboxStartHeadless(1440, 400)); }
};

TEST_F(WideDesktop, FramesOfChanceInAWindowWiderThan1024PixelsShowAsTheSameDrawingInPlainWorlds)
{
    show_frames_of_chance(1100, 60);
}

namespace {

// A 16-bit world filled with the pixels of a seed, as the sky's back buffer is drawn.
struct Source : TestWorld {
    explicit Source(int seed) : TestWorld(16, kCopyWidth, kCopyHeight)
    {
        for (int v = 0; v < kCopyHeight; ++v)
            for (int h = 0; h < kCopyWidth; ++h)
                set_pixel(h, v, source_pixel(h, v, seed));
    }
    // Paints a rectangle red in the world, through the given clip when there is one.
    void paint_red(const Rect& r, const Rect* clip = nullptr)
    {
        SetGWorld(world, nullptr);
        RgnHandle saved = NewRgn();
        GetClip(saved);
        if (clip)
            ClipRect(clip);
        RGBColor red{0xFFFF, 0, 0};
        RGBForeColor(&red);
        PaintRect(&r);
        SetClip(saved);
        DisposeRgn(saved);
    }
    // The places of the world that are not the seed's pixels, or red inside `red`.
    int wrong(int seed, const Rect& red) const
    {
        int count = 0;
        for (int v = 0; v < kCopyHeight; ++v)
            for (int h = 0; h < kCopyWidth; ++h) {
                const bool inside = h >= red.left && h < red.right && v >= red.top && v < red.bottom;
                count += pixel(h, v) != (inside ? 0x7C00u : source_pixel(h, v, seed));
            }
        return count;
    }
};

constexpr Rect kNothing{0, 0, 0, 0};
constexpr Rect kAll{0, 0, kCopyHeight, kCopyWidth};

}  // namespace

// A window copied over from a world shows the world's pixels as they were at the copy, however
// the world is reached before the composite: drawn into, painted over wholly (the back
// buffer cleared for the next frame), partly through a clip, after its address was handed out,
// grown, or disposed; and the world keeps what was drawn into it.
TEST_F(WindowManager, AWindowCopiedOverFromAWorldShowsTheCopyHoweverTheWorldIsReachedAfterIt)
{
    struct Case {
        const char* what;
        // Reaches the world after the copy; returns the rectangle of it that should be red
        // (kNothing when the world is gone).
        Rect (*reach)(std::unique_ptr<Source>&);
    };
    const Case cases[] = {
        {"drawn into",
         [](std::unique_ptr<Source>& source) {
             source->paint_red(kSquare);
             return kSquare;
         }},
        {"painted over wholly",
         [](std::unique_ptr<Source>& source) {
             source->paint_red(kAll);
             return kAll;
         }},
        {"painted over through a smaller clip",
         [](std::unique_ptr<Source>& source) {
             source->paint_red(kAll, &kSquare);
             return kSquare;
         }},
        {"painted over wholly after its address was handed out",
         [](std::unique_ptr<Source>& source) {
             EXPECT_NE(GetPixBaseAddr(GetGWorldPixMap(source->world)), nullptr);
             source->paint_red(kAll);
             return kAll;
         }},
        {"read",
         [](std::unique_ptr<Source>& source) {
             SetGWorld(source->world, nullptr);
             RGBColor color;
             GetCPixel(3, 4, &color);
             return kNothing;
         }},
        {"grown",
         [](std::unique_ptr<Source>& source) {
             Rect larger{0, 0, kCopyHeight + 8, kCopyWidth + 8};
             EXPECT_EQ(UpdateGWorld(&source->world, 16, &larger, nullptr, nullptr, 0) & gwFlagErr, 0u);
             return kNothing;
         }},
        {"disposed",
         [](std::unique_ptr<Source>& source) {
             source.reset();
             return kNothing;
         }},
    };
    for (const Case& test : cases) {
        WindowPtr window =
            make_window(kCopyLeft, kCopyTop, kCopyLeft + kCopyWidth, kCopyTop + kCopyHeight, plainDBox, "");
        auto source = std::make_unique<Source>(0);
        copy_whole(*source, window);
        const Rect red = test.reach(source);
        EXPECT_EQ(wrong_on_desktop(kCopyLeft, kCopyTop, copied(0)), 0) << test.what << ": the copy shown";
        if (source) {
            EXPECT_EQ(source->wrong(0, red), 0) << test.what << ": the world's pixels";
        }
        DisposeWindow(window);
    }
}

// The sky's frames: the back buffer painted over wholly, drawn, copied to the window and shown,
// frame after frame, with the window shown between the copies or not.
TEST_F(WindowManager, FramesPaintedOverAWorldAndCopiedToTheWindowShowEachFrame)
{
    WindowPtr window = make_window(kCopyLeft, kCopyTop, kCopyLeft + kCopyWidth, kCopyTop + kCopyHeight, plainDBox, "");
    Source source(0);
    for (int frame = 0; frame < 6; ++frame) {
        const Rect mark{short(frame * 5), short(frame * 7), short(frame * 5 + 6), short(frame * 7 + 9)};
        source.paint_red(kAll);
        SetGWorld(source.world, nullptr);
        RGBColor blue{0, 0, 0xFFFF};
        RGBForeColor(&blue);
        PaintRect(&mark);
        copy_whole(source, window);
        if (frame % 3 == 2)
            continue;
        Expected pixels(size_t(kCopyWidth) * kCopyHeight, 0xFF0000);
        for (int v = mark.top; v < mark.bottom; ++v)
            for (int h = mark.left; h < mark.right; ++h)
                pixels[size_t(v) * kCopyWidth + size_t(h)] = 0x0000FF;
        EXPECT_EQ(wrong_on_desktop(kCopyLeft, kCopyTop, pixels), 0) << "frame " << frame;
    }
    DisposeWindow(window);
}
