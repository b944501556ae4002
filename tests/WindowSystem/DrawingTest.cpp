// Drawing primitives on the 16-bit back buffer as golden pixels read back as palette indexes,
// exclusive-or drawing, surfaces and copies.
#include "DrawingFixture.h"

#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

namespace {

// Palette indexes whose colours come back as the same index after a trip through 16-bit pixels.
// The golden pictures depend on that, so another index may be used here if it keeps this property.
constexpr long kRed = 67;
constexpr long kGreen = 68;
constexpr long kBlue = 69;
constexpr long kAmber = 70;
constexpr long kWhite = 15;

// The text picture() gives for an area that holds nothing but background.
std::string blank(int width, int height)
{
    return join(std::vector<std::string>(size_t(height), std::string(size_t(width), '.')));
}

}  // namespace

using Drawing = DrawingSurfaces;

TEST_F(Drawing, PointsAndLinesIncludeTheirEndPoints)
{
    draw_pointX(2, 3, 1, kRed, 8);
    // Both ends are painted: from x 1 to x 5 makes five pixels, not four.
    draw_lineX(2, 1, 5, 5, 5, kRed, 8);
    draw_lineX(2, 7, 1, 9, 3, kRed, 8);
    // line_toX starts at the point move_toX leaves behind, and that point is painted as well: x 7,
    // 8 and 9.
    move_toX(2, 7, 6);
    line_toX(2, 9, 6, kRed, 8);
    EXPECT_EQ(picture(0, 0, 11, 8, kRed), join({
                                              "...........",
                                              "...#...#...",
                                              "...#....#..",
                                              ".........#.",
                                              "...........",
                                              ".#####.....",
                                              ".......###.",
                                              "...........",
                                          }));
}

TEST_F(Drawing, BoxesFrameTheirRectangleAndANegativeSizeMovesTheOrigin)
{
    // The size of -5 moves the origin from 10 to 5 and the box then covers 5 to 9, so the corner
    // given, 10, lies just outside.
    draw_boxX(2, 10, 10, -5, -5, kRed, 0);
    EXPECT_EQ(picture(4, 4, 7, 7, kRed), join({
                                             ".......",
                                             ".#####.",
                                             ".#...#.",
                                             ".#...#.",
                                             ".#...#.",
                                             ".#####.",
                                             ".......",
                                         }));
    draw_rectX(2, 20, 20, 3, 2, kGreen);
    EXPECT_EQ(picture(19, 19, 5, 4, kGreen), join({".....", ".###.", ".###.", "....."}));

    // The whole buffer is compared, since a call with a bad window number might draw anywhere.
    // Slot 5 is filled but marked closed, which is a different case from a number outside the
    // table.
    std::vector<UInt8> before = back_bytes();
    records_[5].open = 0;
    Windows[5] = &records_[5];
    draw_boxX(5, 10, 10, 5, 5, kRed, 0);    // not open
    draw_boxX(150, 10, 10, 5, 5, kRed, 0);  // no such window
    draw_boxX(-7, 10, 10, 5, 5, kRed, 0);
    EXPECT_EQ(back_bytes(), before);
}

TEST_F(Drawing, BevelledBoxFillsFramesAndBevels)
{
    Beveled_box_attrs_str attrs;
    // The first two colours are the light and the dark edge, then come fill and frame. Sunken puts
    // the dark edge at the left and top.
    init_bbox_attrs(&attrs, kRed, kGreen, kBlue, kAmber, 1, 3);  // sunken, framed
    draw_beveled_box(2, 2, 2, 6, 4, &attrs);
    const std::map<long, char> legend{{kRed, 'L'}, {kGreen, 'D'}, {kBlue, 'f'}, {kAmber, 'F'}};
    // The bevel takes in the far ends, x 2 + 6 = 8 and y 2 + 4 = 6, so a 6 x 4 box covers 7 x 5
    // pixels. The frame shows just inside the right and bottom edges.
    EXPECT_EQ(picture(1, 1, 9, 7, legend), join({
                                               ".........",
                                               ".DDDDDDL.",
                                               ".DffffFL.",
                                               ".DffffFL.",
                                               ".DFFFFFL.",
                                               ".LLLLLLL.",
                                               ".........",
                                           }));

    clear(0);
    // A colour of -1 leaves that part out. The width of -2 grows the bevel outward by two pixels:
    // the inside, 4 to 7, stays background and the edges reach 2 and 9. Light and dark meet on a
    // diagonal at the two shared corners.
    init_bbox_attrs(&attrs, kRed, kGreen, -1, -1, -2, 0);  // raised, outside, no fill
    draw_beveled_box(2, 4, 4, 3, 3, &attrs);
    EXPECT_EQ(picture(1, 1, 10, 10, legend), join({
                                                 "..........",
                                                 ".LLLLLLLD.",
                                                 ".LLLLLLDD.",
                                                 ".LL....DD.",
                                                 ".LL....DD.",
                                                 ".LL....DD.",
                                                 ".LL....DD.",
                                                 ".LDDDDDDD.",
                                                 ".DDDDDDDD.",
                                                 "..........",
                                             }));
}

TEST_F(Drawing, BevelledLinesDoubleDownOrRight)
{
    // The first colour lies on the line given and the second beside it, one pixel lower for a
    // horizontal line and one to the right for a vertical one.
    draw_beveled_line(2, 1, 1, 4, 1, kRed, kGreen);
    draw_beveled_line(2, 7, 1, 7, 3, kRed, kGreen);
    EXPECT_EQ(picture(0, 0, 10, 5, {{kRed, 'a'}, {kGreen, 'b'}}), join({
                                                                      "..........",
                                                                      ".aaaa..ab.",
                                                                      ".bbbb..ab.",
                                                                      ".......ab.",
                                                                      "..........",
                                                                  }));
}

TEST_F(Drawing, CirclesByRadiusOrDiameterFilledOrOutlined)
{
    // Flag 4 reads the size as a radius and flag 8 as a diameter, so 2 gives a disc 4 pixels wide
    // and 6 one of 6. Flag 2 asks for the outline alone; with flag 8 by itself the disc is filled.
    draw_circleX(2, 10, 10, 2, kRed, 8, 4 | 1, 1);  // radius 2, filled
    draw_circleX(2, 30, 10, 6, kRed, 0, 8, 1);      // diameter 6, mode 0 paints
    draw_circleX(2, 50, 10, 6, kRed, 0, 8 | 2, 1);  // outline only
    draw_circleX(2, 70, 10, 6, kRed, 8, 0, 1);      // neither flag: nothing
    // An even width has no middle pixel: around x 10 the disc covers 8 to 11, one more to the left
    // than to the right.
    EXPECT_EQ(picture(8, 8, 4, 4, kRed), join({".##.", "####", "####", ".##."}));
    const std::string disc6 = join({".####.", "######", "######", "######", "######", ".####."});
    const std::string ring6 = join({".####.", "##..##", "#....#", "#....#", "##..##", ".####."});
    EXPECT_EQ(picture(27, 7, 6, 6, kRed), disc6);
    EXPECT_EQ(picture(47, 7, 6, 6, kRed), ring6);
    EXPECT_EQ(picture(60, 0, 20, 20, kRed), blank(20, 20));
}

TEST_F(Drawing, DiamondsAndDeepSkySymbols)
{
    // The 3 is the distance from the centre to each tip, so the tips lie at 1 and 7 and the
    // diamond is 7 pixels across.
    draw_diamond(2, 4, 4, 3, kRed, 0);
    EXPECT_EQ(picture(1, 1, 7, 7, kRed), join({
                                             "...#...",
                                             "..#.#..",
                                             ".#...#.",
                                             "#.....#",
                                             ".#...#.",
                                             "..#.#..",
                                             "...#...",
                                         }));
    clear(0);
    draw_symbolX(2, 5, 10, 10, kRed);  // square 8 x 8 from (x - 3, y - 3)
    draw_symbolX(2, 9, 30, 10, kRed);  // any other type: a cross
    draw_symbolX(2, 0, 50, 10, kRed);  // nothing
    EXPECT_EQ(picture(6, 6, 10, 10, kRed), join({
                                               "..........",
                                               ".########.",
                                               ".#......#.",
                                               ".#......#.",
                                               ".#......#.",
                                               ".#......#.",
                                               ".#......#.",
                                               ".#......#.",
                                               ".########.",
                                               "..........",
                                           }));
    // The arms reach 4 pixels from the centre, x 26 to 34 around 30.
    EXPECT_EQ(picture(25, 5, 11, 11, kRed), join({
                                                "...........",
                                                ".....#.....",
                                                ".....#.....",
                                                ".....#.....",
                                                ".....#.....",
                                                ".#########.",
                                                ".....#.....",
                                                ".....#.....",
                                                ".....#.....",
                                                ".....#.....",
                                                "...........",
                                            }));
    EXPECT_EQ(picture(44, 4, 13, 13, kRed), blank(13, 13));

    clear(0);
    draw_symbolX(2, 1, 20, 20, kRed);  // ellipse 11 x 5: from x - 5 to x + 5, y - 2 to y + 2
    // The ellipse is pinned by its four extremes, the pixel just beyond each, and its empty
    // centre. The course of the curve between them is left open.
    EXPECT_EQ(read_pixelX(2, 15, 20), kRed);
    EXPECT_EQ(read_pixelX(2, 25, 20), kRed);
    EXPECT_EQ(read_pixelX(2, 14, 20), 0);
    EXPECT_EQ(read_pixelX(2, 26, 20), 0);
    EXPECT_EQ(read_pixelX(2, 20, 18), kRed);
    EXPECT_EQ(read_pixelX(2, 20, 22), kRed);
    EXPECT_EQ(read_pixelX(2, 20, 17), 0);
    EXPECT_EQ(read_pixelX(2, 20, 23), 0);
    EXPECT_EQ(read_pixelX(2, 20, 20), 0);  // an outline
}

TEST_F(Drawing, ExclusiveOrDrawnTwiceRestoresTheSurface)
{
    // Overlapping areas of different colours, so that the shapes below cross several kinds of
    // pixel and not just background.
    draw_rectX(2, 0, 0, 60, 30, kBlue);
    draw_rectX(2, 20, 10, 60, 50, kAmber);
    draw_lineX(2, 0, 45, 100, 45, kGreen, 8);
    std::vector<UInt8> before = back_bytes();
    for (long mode : {2, 7, 10}) {
        // The second pass repeats the first in the same order. Exclusive-or does not depend on
        // order, so overlapping shapes cancel as well, provided each one touches exactly the same
        // pixels both times.
        for (int pass = 0; pass < 2; ++pass) {
            draw_pointX(2, 5, 5, kRed, mode);
            draw_lineX(2, 3, 3, 90, 40, kRed, mode);
            draw_boxX(2, 10, 10, 30, 20, kRed, mode);
            draw_circleX(2, 40, 25, 12, kRed, mode, 4 | 1, 1);
            draw_circleX(2, 40, 25, 15, kRed, mode, 4 | 2, 1);
            draw_diamond(2, 60, 30, 9, kRed, mode);
            put_textX(2, "Sirius", 20, 40, kRed, -1, 1, mode);
        }
        EXPECT_EQ(back_bytes(), before) << "mode " << mode;
    }
    // The animations have to erase their own frames: each is called once and must leave the
    // surface as it was.
    draw_shrinking_diamond(2, 50, 30, 20, 2, kRed);
    draw_shrinking_circle(&state_, 2, 50, 30, 20, 2, 0);
    EXPECT_EQ(back_bytes(), before);
    // The counter-check: a single exclusive-or line does change the buffer, so the equality above
    // does not come from mode 7 drawing nothing.
    draw_lineX(2, 3, 3, 90, 40, kRed, 7);
    EXPECT_NE(back_bytes(), before);
}

// Each frame of an attention animation stays on the screen for a delay unit (2 ticks), so that
// it is seen: twenty frames of the diamond, and of the circle one for each radius from 20 down
// by 2 while above 5, twice.
TEST_F(Drawing, AttentionAnimationsShowEachFrameForADelayUnit)
{
    struct Case {
        const char* animation;
        void (*draw)(State_str*);
        UInt32 frames;
    };
    // Lambdas without a capture convert to the plain function pointer; the state is therefore
    // passed in. The circle's radii are 20, 18 and so on down to 6, eight in all, run through
    // twice.
    const Case cases[] = {
        {"diamond", [](State_str*) { draw_shrinking_diamond(2, 50, 30, 20, 2, kRed); }, 20},
        {"circle", [](State_str* state) { draw_shrinking_circle(state, 2, 50, 30, 20, 2, 0); }, 2 * 8},
    };
    for (const Case& c : cases) {
        const UInt32 start = TickCount();
        c.draw(&state_);
        // Unsigned subtraction gives the right span even if the tick count wraps round in between.
        const UInt32 lasted = TickCount() - start;
        // 20 diamond frames must take at least 40 ticks and 16 circle frames at least 32. The
        // upper bound leaves 4 ticks for the drawing itself and for starting in the middle of a
        // tick.
        EXPECT_GE(lasted, 2 * c.frames) << c.animation;
        EXPECT_LE(lasted, 2 * c.frames + 4) << c.animation;
    }
}

TEST_F(Drawing, ReadPixelReportsBlackAsZeroWhiteOutsideAndMinusOneWhenNotOpen)
{
    draw_pointX(2, 4, 4, kAmber, 8);
    EXPECT_EQ(read_pixelX(2, 4, 4), kAmber);
    EXPECT_EQ(read_pixelX(2, 5, 5), 0);
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    EXPECT_EQ(read_pixelX(2, -1, 3), GetNearestPaletteIndex(&white));
    // Columns run from 0 to kWidth - 1, so this is the first one outside. It gives the same white
    // as the negative column, whereas a window that is not open gives -1, which is no palette
    // index.
    EXPECT_EQ(read_pixelX(2, kWidth, 3), kWhite);
    EXPECT_EQ(read_pixelX(6, 1, 1), -1);
    EXPECT_EQ(read_pixelX(250, 1, 1), -1);
    EXPECT_EQ(read_pixelX(-2, 1, 1), -1);  // no nearby-star map
}

TEST_F(Drawing, SurfacesOutsideTheTableSelectNothing)
{
    GrafPtr before;
    GetPort(&before);
    // None of these may change the current port, or later drawing would land on the wrong surface.
    set_dsurfX(150);
    set_dsurfX(-3);
    set_dsurfX(0);
    GrafPtr after;
    GetPort(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(get_drawsurfX(150), nullptr);  // window 1 does not exist yet
    WindowPtr sky = open_window(1, 120, 80);
    // Surface 150 stands for window 1, so it resolves to a port as soon as that window is in the
    // table.
    EXPECT_EQ(get_drawsurfX(150), GetWindowPort(sky));
    EXPECT_EQ(get_drawsurfX(2), back_);
    EXPECT_EQ(FindWindowID(sky), 1);
    // Unused slots of the table are null as well, yet a null window must not match one of them.
    EXPECT_EQ(FindWindowID(nullptr), -1);
    set_dsurfX(2);
    // The flag follows the surface selected: set for the offscreen buffer, clear for a real
    // window.
    EXPECT_TRUE(gGWorldIsNull);
    set_dsurfX(1);
    EXPECT_FALSE(gGWorldIsNull);
}

TEST_F(Drawing, CopiesReachTheSkyWindowAndAnImageCopiesNothing)
{
    WindowPtr sky = open_window(1, 120, 80);
    draw_rectX(2, 0, 0, 200, 150, kRed);
    std::vector<UInt8> untouched;
    {
        CGrafPtr port = GetWindowPort(sky);
        const PixMap& map = **GetPortPixMap(port);
        const auto* base = reinterpret_cast<const UInt8*>(map.baseAddr);
        // The top two bits of rowBytes are flags and have to be masked off before it can serve as
        // a length. 80 is the height of the window.
        untouched.assign(base, base + (map.rowBytes & 0x3FFF) * 80);
    }
    int dummy_image = 0;
    // A last argument that is not null makes the copy do nothing, although the rectangle and both
    // surfaces are valid.
    copy_rectX(2, 0, 0, 1, 0, 0, 50, 50, &dummy_image);
    const PixMap& map = **GetPortPixMap(GetWindowPort(sky));
    const auto* base = reinterpret_cast<const UInt8*>(map.baseAddr);
    EXPECT_TRUE(std::equal(untouched.begin(), untouched.end(), base));

    // With 0, 0 the square lands where it was taken from, at 10 to 14 and not in the window's
    // corner. Hence (12, 12) is red and (16, 16) is not.
    copy_rectX(2, 10, 10, 1, 0, 0, 5, 5, nullptr);
    RGBColor got;
    // GetCPixel reads from the current port, so the sky window has to be selected first.
    set_dsurfX(1);
    GetCPixel(12, 12, &got);
    EXPECT_EQ(GetNearestPaletteIndex(&got), kRed);
    GetCPixel(16, 16, &got);
    EXPECT_NE(GetNearestPaletteIndex(&got), kRed);

    copy_backwin_to_frontX(&state_);
    set_dsurfX(1);
    // The last pixel of the 120 x 80 window: the copy reaches its far corner although the back
    // buffer is larger.
    GetCPixel(119, 79, &got);
    EXPECT_EQ(GetNearestPaletteIndex(&got), kRed);
}

TEST_F(Drawing, ClipRectanglesAndClearingWithTheCurrentPen)
{
    // Drawing is cut to x and y 10 to 14 until the clip is removed. The same rectangle is then
    // drawn again to show that it reaches (9, 12).
    set_window_cliprectX(2, 10, 10, 5, 5);
    draw_rectX(2, 0, 0, 40, 40, kRed);
    EXPECT_EQ(read_pixelX(2, 12, 12), kRed);
    EXPECT_EQ(read_pixelX(2, 9, 12), 0);
    unset_window_cliprectX(2);
    draw_rectX(2, 0, 0, 40, 40, kRed);
    EXPECT_EQ(read_pixelX(2, 9, 12), kRed);

    set_pensX(2, kGreen, -1);
    // The colour {1, 1, 1} is a signal and not a colour to paint: the window is cleared with the
    // current pen, green here. A null colour does the same.
    RGBColor keep{1, 1, 1};
    clear_windowX(2, &keep, nullptr);
    EXPECT_EQ(read_pixelX(2, 100, 100), kGreen);
    clear_windowX(2, nullptr, nullptr);
    EXPECT_EQ(read_pixelX(2, 1, 1), kGreen);
    clear_windowX(2, ResolveColor(kBlue), nullptr);
    EXPECT_EQ(read_pixelX(2, 1, 1), kBlue);
    // A colour of -1 draws with the pen as it stands. Clearing with a real colour has set it back
    // to black, so the line shows as 0 on the blue.
    draw_lineX(2, 0, 0, 5, 0, -1, 8);  // the pen is black again
    EXPECT_EQ(read_pixelX(2, 3, 0), 0);
}
