// The Windows-style drawing, colour, device and window-geometry calls, and the machine
// features.
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/APPUTILS.h"

#include "Toolbox/HeadlessDesktop.h"

#include <cmath>

namespace {

bool is_black(const TestWorld& w, int h, int v)
{
    return w.pixel(h, v) == kBlack32;
}

}  // namespace

using Graphics = HeadlessDesktop;

TEST_F(Graphics, SetROP2ChoosesExclusiveOrOrCopyDrawing)
{
    TestWorld w(32, 4, 4);
    struct Case {
        long code;
        short pen, text;
    };
    // Codes 13 and 0 select copy drawing and the others listed select exclusive or, including 17
    // and -1. Code 0 follows 2, so its copy modes cannot be left over from the case before.
    const Case cases[] = {{7, patXor, srcXor},  {13, patCopy, srcOr}, {2, patXor, srcXor}, {0, patCopy, srcOr},
                          {10, patXor, srcXor}, {17, patXor, srcXor}, {-1, patXor, srcXor}};
    SetROP2(nullptr, 10);
    for (const Case& c : cases) {
        SetROP2(nullptr, c.code);
        EXPECT_EQ(w.world->pnMode, c.pen) << c.code;
        EXPECT_EQ(w.world->txMode, c.text) << c.code;
    }
}

TEST_F(Graphics, ChordFillsOneSideOfX1AndRestoresTheClip)
{
    TestWorld right(32, 20, 20);
    // Only the order of y1 and y2 picks the side: 5 and 0 fill the right of x1 = 10, and 0 and 5
    // further down fill the left. The pixels at 15 and 5 lie on either side of that line.
    Chord(nullptr, 0, 0, 20, 20, 10, 5, 0, 0);  // y1 > y2: right of x1
    EXPECT_TRUE(is_black(right, 15, 10));
    EXPECT_FALSE(is_black(right, 5, 10));
    EXPECT_FALSE(is_black(right, 0, 10));  // the oval is inset by one pixel
    Rect all{0, 0, 20, 20};
    // Pixel 0, 0 lies outside both the oval and the filled half, so painting can reach it only if
    // the chord's clip has been taken away again.
    PaintRect(&all);
    EXPECT_TRUE(is_black(right, 0, 0));

    TestWorld left(32, 20, 20);
    Chord(nullptr, 0, 0, 20, 20, 10, 0, 0, 5);
    EXPECT_TRUE(is_black(left, 5, 10));
    EXPECT_FALSE(is_black(left, 15, 10));
}

TEST_F(Graphics, MyPolygonFillsATriangleUnlessARegionIsOpen)
{
    // The right angle is at 2, 2 and the long side runs from 12.7, 2 to 2, 12, so 9, 3 and 3, 9
    // are inside while 11, 11 lies beyond that side.
    const POINT triangle[] = {{2, 2}, {12.7, 2}, {2, 12}};
    TestWorld w(32, 16, 16);
    MyPolygon(nullptr, triangle, 3);
    EXPECT_TRUE(is_black(w, 3, 3));
    EXPECT_TRUE(is_black(w, 9, 3));
    EXPECT_TRUE(is_black(w, 3, 9));
    EXPECT_FALSE(is_black(w, 11, 11));
    EXPECT_FALSE(is_black(w, 1, 1));

    TestWorld recording(32, 16, 16);
    std::vector<UInt8> before = recording.bytes();
    // While a region is open, the polygon must leave the pixels alone. The flag is cleared before
    // the next call, so that one tests a count of 0 on its own.
    gRgnOpen = kTrue;
    MyPolygon(nullptr, triangle, 3);
    gRgnOpen = kFalse;
    MyPolygon(nullptr, triangle, 0);
    EXPECT_EQ(recording.bytes(), before);
    const POINT far[] = {{1e12, -1e12}, {std::nan(""), 3}, {5, 1e300}};
    MyPolygon(nullptr, far, 3);  // coordinates held within QuickDraw's range, not undefined
}

TEST_F(Graphics, DrawAStringAlignsOnX)
{
    TestWorld w(32, 200, 40);
    Str255 text;
    pascal("Aldebaran", &text);
    long width = StringWidth(text);
    for (long align : {0, 1, 2}) {
        DrawAString(100, 20, text, align);
        Point pen;
        GetPen(&pen);
        // Drawing moves the pen by the width of the text, so its end position gives away the
        // start. With a width of 60, alignment 1 starts at 40 and ends at 100, alignment 2 starts
        // at 70 and ends at 130, and 0 runs from 100 to 160.
        long start = align == 1 ? 100 - width : (align == 2 ? 100 - width / 2 : 100);
        EXPECT_EQ(pen.h, start + width) << "align " << align;
    }
    EXPECT_EQ(GetTextExtent(nullptr, "Aldebaran", 3), TextWidth("Ald", 0, 3));
}

TEST_F(Graphics, DeviceCapsAndSystemColours)
{
    EXPECT_EQ(GetDeviceCaps(nullptr, 0), 640);
    EXPECT_EQ(GetDeviceCaps(nullptr, 1), 480);
    EXPECT_EQ(GetDeviceCaps(nullptr, 2), 1);
    EXPECT_EQ(GetDeviceCaps(nullptr, 3), 32);
    EXPECT_EQ(GetDeviceCaps(nullptr, 9), 9);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, 0x7D7D7Du);
    EXPECT_EQ(GetRValue(face), 125);
    EXPECT_EQ(GetGValue(face), 125);
    EXPECT_EQ(GetBValue(face), 125);
    // A COLORREF keeps blue in its third byte and red in the lowest, so the blue of 0x123456 is
    // 0x12. The grey above has three equal bytes and could not show a mix-up.
    EXPECT_EQ(GetBValue(0x123456), 0x12);
    // Only the low 16 bits of the index are kept.
    EXPECT_EQ(PALETTEINDEX(0x12345), 0x2345);
    EXPECT_EQ(CreatePen(0, 2, 0), 0);
}

TEST_F(Graphics, ResolveColorAndTheNearestIndex)
{
    ASSERT_EQ(gSysColors, nullptr);
    // Without a colour table an index becomes a grey of index times 256 in each channel: 100 gives
    // 25600. The search for the nearest entry then has nothing to look through and gives 0.
    RGBColor* grey = ResolveColor(100);
    EXPECT_TRUE(grey->red == 25600 && grey->green == 25600 && grey->blue == 25600);
    EXPECT_EQ(GetNearestPaletteIndex(grey), 0);

    // The argument is the last index, so the table has 256 entries. Entries 0 and 255 get odd
    // colours on purpose: both indexes must still resolve to the fixed values, red 0 and blue
    // 0xFFFF.
    gSysColors = NewColorTable(255);
    (**gSysColors).ctTable[0].rgb = RGBColor{0x1111, 0x2222, 0x3333};
    (**gSysColors).ctTable[255].rgb = RGBColor{1, 2, 3};
    (**gSysColors).ctTable[30].rgb = RGBColor{1000, 2000, 3000};
    (**gSysColors).ctTable[31].rgb = RGBColor{1000, 2000, 3000};
    EXPECT_EQ(ResolveColor(0)->red, 0);
    EXPECT_EQ(ResolveColor(255)->blue, 0xFFFF);
    EXPECT_EQ(ResolveSysColor(30)->green, 2000);
    RGBColor near{1001, 1999, 3002};
    // Entries 30 and 31 are equally near, off by 1, 1 and 2, and the lower index wins.
    EXPECT_EQ(GetNearestPaletteIndex(&near), 30);
    (**gSysColors).ctSize = 20;
    EXPECT_EQ(ResolveColor(30)->red, 30 * 256);  // beyond the table: grey
    DisposeCTable(gSysColors);
    // ResolveColor looks at this global, and the test itself begins by requiring it to be null, so
    // it must not keep pointing at the disposed table.
    gSysColors = nullptr;
}

TEST_F(Graphics, BitBltWithoutASourceChangesNothing)
{
    TestWorld w(32, 8, 8);
    RGBColor red{0xFFFF, 0, 0};
    RGBBackColor(&red);
    std::vector<UInt8> before = w.bytes();
    BitBlt(GetGWorldPixMap(w.world), 0, 0, 8, 8, nullptr, 0, 0, srcCopy);
    EXPECT_EQ(w.bytes(), before);
    // The back colour is checked as well as the pixels, so a blit that gives up early must not
    // leave colours of its own in the port.
    RGBColor back;
    GetBackColor(&back);
    EXPECT_EQ(back.red, 0xFFFF);
    EXPECT_EQ(back.green, 0);
}

TEST_F(Graphics, WindowGeometryIsTheContentMovedToTheOrigin)
{
    WindowPtr window = CreateWindow("Sky", nullptr, 0, 100, 60, 640, 300, nullptr, 0, 0, nullptr);
    ASSERT_NE(window, nullptr);
    Str255 title;
    GetWTitle(window, title);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Sky");
    Rect rect;
    GetClientRect(window, &rect);
    EXPECT_TRUE(rect.top == 0 && rect.left == 0 && rect.bottom == 300 && rect.right == 640);
    // With no window the rectangle is set to all zeros and not left as the call before filled it.
    GetWindowRect(nullptr, &rect);
    EXPECT_TRUE(rect.top == 0 && rect.left == 0 && rect.bottom == 0 && rect.right == 0);
    EXPECT_EQ(GetWindowDevice(window), GetMainDevice());
    EXPECT_EQ(GetWindowDialogPort(window), GetWindowPort(window));

    POINT where{130, 75};
    ScreenToClient(GetWindowPort(window), &where);
    // The window's content starts at 100, 60, so the screen point 130, 75 becomes 30, 15.
    EXPECT_EQ(where.x, 30);
    EXPECT_EQ(where.y, 15);
    InvalidateRect(nullptr, nullptr, 1);
    InvalidateRect(window, nullptr, 1);
    DisposeWindow(window);
}

TEST(MachineFeatures, ColourAndMoviesAreAvailable)
{
    CheckMachineFeatures();
    EXPECT_EQ(gColorOK, 1);
    EXPECT_EQ(gMoviesOK, 1);
    EXPECT_EQ(hasAppleTalk, 0);
    EXPECT_EQ(gFadeOK, 0);
    GetVTPaths();
    EXPECT_EQ(gAPPaths[0], 0);
}
