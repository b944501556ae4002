// QuickDraw primitives as golden pixels, exclusive-or exactness, CopyBits, depth conversion
// and regions.
#include "HeadlessDesktop.h"

#include "Toolbox/QDLines.h"

#include <cstdlib>

namespace {

struct GoldenPixel {
    int h, v;
    bool ink;
};

void expect_pixels(const TestWorld& w, const std::vector<GoldenPixel>& golden, const char* what)
{
    for (const GoldenPixel& p : golden)
        EXPECT_EQ(w.pixel(p.h, p.v), p.ink ? kBlack32 : kWhite32) << what << " at (" << p.h << ", " << p.v << ")";
}

int ink_count(const TestWorld& w, int width, int height)
{
    int count = 0;
    for (int v = 0; v < height; ++v)
        for (int h = 0; h < width; ++h)
            count += w.pixel(h, v) == kBlack32;
    return count;
}

// The current port clipped to the rectangles together.
void clip_to(const std::vector<Rect>& rects)
{
    RgnHandle region = NewRgn(), piece = NewRgn();
    for (const Rect& r : rects) {
        RectRgn(piece, &r);
        UnionRgn(region, piece, region);
    }
    SetClip(region);
    DisposeRgn(region);
    DisposeRgn(piece);
}

}  // namespace

using QuickDraw = HeadlessDesktop;

TEST_F(QuickDraw, LinesIncludeBothEndPointsAndNothingBeyond)
{
    TestWorld w(32, 20, 20);
    MoveTo(2, 3);
    LineTo(10, 7);
    expect_pixels(w, {{2, 3, true}, {10, 7, true}, {11, 7, false}, {1, 3, false}, {10, 8, false}}, "line");
    EXPECT_EQ(ink_count(w, 20, 20), 9);  // one pixel a column along the major axis

    TestWorld v(32, 20, 20);
    MoveTo(5, 2);
    LineTo(5, 2);
    expect_pixels(v, {{5, 2, true}}, "single point");
    EXPECT_EQ(ink_count(v, 20, 20), 1);
    PenSize(3, 2);
    MoveTo(2, 10);
    LineTo(8, 10);  // the pen hangs below and right of each point
    expect_pixels(v, {{2, 10, true}, {10, 11, true}, {11, 10, false}, {2, 12, false}, {1, 10, false}}, "wide");
}

// A port paints only the part of a line inside it, and walks only that part: the points it
// paints are those the line has inside a port large enough to hold all of it, for the thin pen
// and for wide pens hanging into the port from points outside it.
TEST_F(QuickDraw, ALineCrossingThePortPaintsThePointsItHasInsideALargerPortWithEveryPen)
{
    constexpr int kMargin = 700, kWidth = 64, kHeight = 48;
    TestWorld whole(8, kWidth + 2 * kMargin, kHeight + 2 * kMargin);
    TestWorld part(8, kWidth, kHeight);
    struct Line {
        int h0, v0, h1, v1;
    };
    std::vector<Line> lines{{-700, 10, 763, 30},
                            {763, 47, -700, 0},
                            {10, -700, 30, 747},
                            {63, 747, 0, -700},
                            {-50, -50, 100, 100},
                            {-1, 0, 64, 0},
                            {0, -1, 0, 48},
                            {63, 47, 63, 47},
                            {-300, 47, 500, 48},
                            {-20, 20, 20, -20},
                            {5, -300, 6, 600},
                            {64, 0, 200, 47},
                            // Slopes of one half entering at an odd step, where the walk stands on a tie.
                            {-11, 0, 89, 50},
                            {0, -13, 60, 107}};
    std::srand(11);
    while (lines.size() < 300)
        lines.push_back({std::rand() % 1464 - kMargin, std::rand() % 1448 - kMargin, std::rand() % 1464 - kMargin,
                         std::rand() % 1448 - kMargin});
    for (const Point pen : {Point{1, 1}, Point{2, 3}, Point{5, 1}})
        for (const Line& line : lines) {
            SetGWorld(whole.world, nullptr);
            PenSize(pen.h, pen.v);
            EraseRect(&whole.map().bounds);
            MoveTo(short(line.h0 + kMargin), short(line.v0 + kMargin));
            LineTo(short(line.h1 + kMargin), short(line.v1 + kMargin));
            SetGWorld(part.world, nullptr);
            PenSize(pen.h, pen.v);
            EraseRect(&part.map().bounds);
            MoveTo(short(line.h0), short(line.v0));
            LineTo(short(line.h1), short(line.v1));
            int differing = 0;
            for (int v = 0; v < kHeight; ++v)
                for (int h = 0; h < kWidth; ++h)
                    differing += part.pixel(h, v) != whole.pixel(h + kMargin, v + kMargin);
            EXPECT_EQ(differing, 0) << "pen " << pen.h << "×" << pen.v << ", line (" << line.h0 << ", " << line.v0
                                    << ") to (" << line.h1 << ", " << line.v1 << ")";
        }
}

// A thin line paints, through any clip, exactly the points of the whole walk (the textbook
// Bresenham walk from its first end to its last, here independently of the drawing code) that lie
// inside the clip, each once, with the pen's pattern and mode, at every depth: through a clip
// that is one rectangle (painted point by point) and through one of two rectangles (painted in
// row spans).
TEST_F(QuickDraw, ThinLinesPaintThePointsOfTheirWalkInsideTheClip)
{
    constexpr short kWidth = 64, kHeight = 48;
    struct Line {
        int h0, v0, h1, v1;
    };
    // The last four run along a row or a column into the clip, from each side.
    std::vector<Line> lines{{2, 3, 60, 40},     {60, 40, 2, 3},      {5, 45, 5, 1},       {0, 20, 63, 20},
                            {30, 30, 30, 30},   {-40, -30, 100, 90}, {-11, 0, 89, 50},    {0, -13, 60, 107},
                            {63, 0, 0, 47},     {10, 47, 11, -200},  {-500, 25, 700, 26}, {40, 2, 41, 46},
                            {-20, 20, 20, -20}, {64, 10, 200, 40},   {-30, 12, 90, 12},   {90, 33, -30, 33},
                            {45, -40, 45, 90},  {12, 90, 12, -40}};
    std::srand(5);
    while (lines.size() < 124)
        lines.push_back(
            {std::rand() % 200 - 70, std::rand() % 160 - 56, std::rand() % 200 - 70, std::rand() % 160 - 56});
    const std::vector<std::vector<Rect>> clips{{{0, 0, kHeight, kWidth}},
                                               {{8, 10, 40, 50}},
                                               {{20, 0, 21, kWidth}},
                                               {{0, 31, kHeight, 32}},
                                               {{5, 5, 20, 20}, {30, 40, 45, 60}},
                                               {{0, 0, kHeight, 30}, {0, 34, kHeight, kWidth}}};
    Pattern black, gray;
    GetQDGlobalsBlack(&black);
    GetQDGlobalsGray(&gray);
    for (short depth : {8, 16, 32}) {
        TestWorld w(depth, kWidth, kHeight);
        const Rect all{0, 0, kHeight, kWidth};
        EraseRect(&all);
        const UInt32 back = w.pixel(0, 0);
        PaintRect(&all);
        const UInt32 fore = w.pixel(0, 0), flip = depth == 8 ? 0xFF : depth == 16 ? 0x7FFF : 0xFFFFFF;
        for (short mode : {patCopy, patOr, patXor, patBic, notPatCopy})
            for (const Pattern* pattern : {&black, &gray})
                for (const std::vector<Rect>& clip : clips)
                    for (const Line& line : lines) {
                        std::vector<UInt32> expected(size_t(kWidth) * kHeight);
                        for (int v = 0; v < kHeight; ++v)
                            for (int h = 0; h < kWidth; ++h) {
                                w.set_pixel(h, v, UInt32(h * 37 + v * 101) & flip);
                                expected[size_t(v) * kWidth + size_t(h)] = w.pixel(h, v);
                            }
                        int h = line.h0, v = line.v0;
                        const int dh = std::abs(line.h1 - h), dv = -std::abs(line.v1 - v);
                        int error = dh + dv;
                        for (;;) {
                            bool inside = false;
                            for (const Rect& r : clip)
                                inside = inside || (h >= r.left && h < r.right && v >= r.top && v < r.bottom);
                            if (inside) {
                                bool bit = (pattern->pat[v & 7] >> (7 - (h & 7))) & 1;
                                if (mode == notPatCopy)
                                    bit = !bit;
                                UInt32& p = expected[size_t(v) * kWidth + size_t(h)];
                                if (mode == patCopy || mode == notPatCopy)
                                    p = bit ? fore : back;
                                else if (bit)
                                    p = mode == patOr ? fore : mode == patXor ? p ^ flip : back;
                            }
                            if (h == line.h1 && v == line.v1)
                                break;
                            const int twice = 2 * error;
                            if (twice >= dv) {
                                error += dv;
                                h += line.h0 < line.h1 ? 1 : -1;
                            }
                            if (twice <= dh) {
                                error += dh;
                                v += line.v0 < line.v1 ? 1 : -1;
                            }
                        }
                        clip_to(clip);
                        PenPat(pattern);
                        PenMode(mode);
                        MoveTo(short(line.h0), short(line.v0));
                        LineTo(short(line.h1), short(line.v1));
                        PenNormal();
                        ClipRect(&all);
                        int differing = 0;
                        for (int y = 0; y < kHeight; ++y)
                            for (int x = 0; x < kWidth; ++x)
                                differing += w.pixel(x, y) != expected[size_t(y) * kWidth + size_t(x)];
                        EXPECT_EQ(differing, 0)
                            << "depth " << depth << ", mode " << mode << ", " << clip.size()
                            << " clip rectangles from (" << clip[0].left << ", " << clip[0].top << "), line ("
                            << line.h0 << ", " << line.v0 << ") to (" << line.h1 << ", " << line.v1 << ")";
                    }
    }
}

// A run of lines each in its own colour leaves what each line drawn in turn with RGBForeColor,
// MoveTo and LineTo leaves: the same pixels, at every depth, in every mode, with a patterned
// pen and a wide one, through a clip of one rectangle and of two, and the same colour and pen
// place after; while a polygon is open, the same points recorded.
TEST_F(QuickDraw, ColouredLinesDrawnAsARunLeaveWhatEachLineDrawnInTurnLeaves)
{
    constexpr short kWidth = 40, kHeight = 30;
    const RGBColor colours[] = {
        {0xFFFF, 0, 0}, {0, 0xFFFF, 0x8000}, {0x1000, 0x2000, 0xF000}, {0xFFFF, 0xFFFF, 0xFFFF}};
    // Glyph-sized lines (the same pixels more than once), longer ones, and lines past the edges.
    std::vector<Coloured_line> run;
    std::srand(3);
    for (int k = 0; k < 60; ++k) {
        const short h = short(std::rand() % 50 - 5), v = short(std::rand() % 40 - 5);
        const short length = short(k % 5 == 0 ? std::rand() % 30 - 15 : std::rand() % 4 - 2);
        const Point to = k % 2 ? Point{short(v + length), h} : Point{v, short(h + length)};
        run.push_back(Coloured_line{Point{v, h}, k % 7 == 0 ? Point{short(v + 9), short(h - 13)} : to, colours[k % 4]});
    }
    const std::vector<std::vector<Rect>> clips{
        {{0, 0, kHeight, kWidth}}, {{4, 6, 25, 33}}, {{2, 2, 12, 38}, {18, 0, 28, 20}}};
    Pattern black, gray;
    GetQDGlobalsBlack(&black);
    GetQDGlobalsGray(&gray);
    const auto prepare = [&](TestWorld& w, const std::vector<Rect>& clip, short mode, const Pattern& pattern,
                             short pen) {
        SetGWorld(w.world, nullptr);
        for (int v = 0; v < kHeight; ++v)
            for (int h = 0; h < kWidth; ++h)
                w.set_pixel(h, v, UInt32(h * 37 + v * 101) & 0x7FFF);
        clip_to(clip);
        PenMode(mode);
        PenPat(&pattern);
        PenSize(pen, pen);
    };
    const auto in_turn = [&] {
        for (const Coloured_line& line : run) {
            RGBForeColor(&line.colour);
            MoveTo(line.from.h, line.from.v);
            LineTo(line.to.h, line.to.v);
        }
    };
    for (short depth : {8, 16, 32})
        for (short mode : {patCopy, patXor, patOr, notPatCopy})
            for (const Pattern* pattern : {&black, &gray})
                for (short pen : {1, 2})
                    for (const std::vector<Rect>& clip : clips) {
                        TestWorld together(depth, kWidth, kHeight), alone(depth, kWidth, kHeight);
                        prepare(together, clip, mode, *pattern, pen);
                        DrawColouredLines(run.data(), int(run.size()));
                        RGBColor colour{};
                        GetForeColor(&colour);
                        Point place{};
                        GetPen(&place);
                        prepare(alone, clip, mode, *pattern, pen);
                        in_turn();
                        RGBColor expectedColour{};
                        GetForeColor(&expectedColour);
                        Point expectedPlace{};
                        GetPen(&expectedPlace);
                        EXPECT_TRUE(together.bytes() == alone.bytes())
                            << "depth " << depth << ", mode " << mode << ", pen " << pen << ", " << clip.size()
                            << " clip rectangles";
                        EXPECT_TRUE(colour.red == expectedColour.red && colour.green == expectedColour.green &&
                                    colour.blue == expectedColour.blue);
                        EXPECT_TRUE(EqualPt(place, expectedPlace));
                    }
    TestWorld w(32, kWidth, kHeight);
    PolyHandle together = OpenPoly();
    DrawColouredLines(run.data(), int(run.size()));
    ClosePoly();
    PolyHandle alone = OpenPoly();
    in_turn();
    ClosePoly();
    ASSERT_EQ((**together).polyPoints.size(), (**alone).polyPoints.size());
    for (size_t k = 0; k < (**alone).polyPoints.size(); ++k)
        EXPECT_TRUE(EqualPt((**together).polyPoints[k], (**alone).polyPoints[k])) << k;
    KillPoly(together);
    KillPoly(alone);
}

TEST_F(QuickDraw, FramedRectangleHasItsInnerEdgeInsideTheRectangle)
{
    TestWorld w(32, 20, 20);
    Rect r{2, 2, 8, 10};
    FrameRect(&r);
    expect_pixels(w,
                  {{2, 2, true},
                   {9, 7, true},
                   {9, 2, true},
                   {2, 7, true},
                   {10, 8, false},
                   {10, 2, false},
                   {3, 3, false},
                   {8, 6, false}},
                  "frame");
    TestWorld thick(32, 20, 20);
    PenSize(2, 2);
    FrameRect(&r);
    expect_pixels(thick, {{3, 3, true}, {8, 6, true}, {4, 4, false}, {7, 5, false}}, "thick frame");
    TestWorld painted(32, 20, 20);
    PaintRect(&r);
    EXPECT_EQ(ink_count(painted, 20, 20), 8 * 6);
}

TEST_F(QuickDraw, OvalCoversThePixelsWhoseCentresLieInside)
{
    // The ellipse inscribed in (2, 2)-(12, 8): centre (7, 5), half axes 5 and 3.
    TestWorld w(32, 20, 20);
    Rect r{2, 2, 8, 12};
    PaintOval(&r);
    expect_pixels(w,
                  {{4, 2, true},
                   {9, 2, true},
                   {3, 2, false},
                   {10, 2, false},  // top row
                   {2, 4, true},
                   {11, 4, true},
                   {1, 4, false},
                   {12, 4, false},  // widest rows
                   {4, 7, true},
                   {3, 7, false},
                   {2, 2, false},
                   {11, 7, false}},
                  "oval");
    TestWorld framed(32, 20, 20);
    FrameOval(&r);
    expect_pixels(framed, {{2, 4, true}, {11, 5, true}, {6, 2, true}, {6, 7, true}, {6, 4, false}, {7, 5, false}},
                  "framed oval");
    // An oval of the widest sides a rectangle holds (a Moon drawn close up) covers the middle of
    // its rectangle: the products of its sides pass 64 bits.
    TestWorld huge(32, 20, 20);
    const Rect widest{-32768, -32768, 32767, 32767};
    PaintOval(&widest);
    EXPECT_EQ(ink_count(huge, 20, 20), 20 * 20);
}

// Circles whose sides lie about 2^15, where the products of the sides pass 64 bits, keep the
// pixels whose centres lie inside, here where their edge runs at 45 degrees through the world.
TEST_F(QuickDraw, LargeOvalsKeepThePixelsWhoseCentresLieInside)
{
    for (int side : {32766, 32767, 32768, 38000}) {
        const int left = 10 - int(side * 0.8535), top = 10 - int(side * 0.1465);
        const Rect r{short(top), short(left), short(top + side), short(left + side)};
        TestWorld w(32, 20, 20);
        PaintOval(&r);
        int inked = 0, wrong = 0;
        for (int v = 0; v < 20; ++v)
            for (int h = 0; h < 20; ++h) {
                // Twice the offsets of the pixel's centre from the circle's centre, against the side.
                const __int128 dx = 2 * h + 1 - (2 * left + side), dy = 2 * v + 1 - (2 * top + side);
                const bool inside = dx * dx + dy * dy <= __int128(side) * side;
                inked += inside;
                wrong += (w.pixel(h, v) == kBlack32) != inside;
            }
        EXPECT_GT(inked, 100) << "side " << side;
        EXPECT_LT(inked, 300) << "side " << side;
        EXPECT_EQ(wrong, 0) << "side " << side;
    }
}

// The rows of the ovals drawn last are kept: an oval seen in parts, first its top, then its
// middle, then its foot, with ovals of twenty other sizes drawn in between, keeps the pixels
// whose centres lie inside in every part.
TEST_F(QuickDraw, KeptOvalRowsHoldWhereverTheOvalIsSeenAgain)
{
    const int sides[] = {7, 64, 65, 300, 4096};
    for (int round = 0; round < 2; ++round)
        for (int part = 0; part < 3; ++part)
            for (int side : sides) {
                for (int other = 10; other < 30; ++other) {
                    TestWorld scratch(32, 20, 20);
                    const Rect r{0, 0, short(other), short(other + round)};
                    FrameOval(&r);
                }
                const int top = part == 0 ? 0 : part == 1 ? -side / 2 : 20 - side, left = 10 - side / 2;
                const Rect r{short(top), short(left), short(top + side), short(left + side)};
                TestWorld w(32, 20, 20);
                PaintOval(&r);
                int wrong = 0;
                for (int v = 0; v < 20; ++v)
                    for (int h = 0; h < 20; ++h) {
                        const long dx = 2 * h + 1 - (2 * left + side), dy = 2 * v + 1 - (2 * top + side);
                        const bool inside = dx * dx + dy * dy <= long(side) * side;
                        wrong += (w.pixel(h, v) == kBlack32) != inside;
                    }
                EXPECT_EQ(wrong, 0) << "side " << side << ", part " << part << ", round " << round;
            }
}

namespace {

// Whether the centre of pixel (h, v) lies inside the oval of `r`.
bool in_oval(int h, int v, const Rect& r)
{
    const long width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return false;
    const long dx = 2 * h + 1 - (r.left + r.right), dy = 2 * v + 1 - (r.top + r.bottom);
    return dx * dx * height * height + dy * dy * width * width <= width * width * height * height;
}

// The oval of `r` painted (a pen of 0) or framed by the pen.
void draw_oval(const Rect& r, Point pen)
{
    if (pen.h == 0) {
        PaintOval(&r);
        return;
    }
    PenSize(pen.h, pen.v);
    FrameOval(&r);
}

// Whether the oval of `r` drawn by the pen inks pixel (h, v).
bool inked_by_oval(int h, int v, const Rect& r, Point pen)
{
    const Rect hole{short(r.top + pen.v), short(r.left + pen.h), short(r.bottom - pen.v), short(r.right - pen.h)};
    const bool hollow = pen.h > 0 && hole.left < hole.right && hole.top < hole.bottom;
    return in_oval(h, v, r) && !(hollow && in_oval(h, v, hole));
}

}  // namespace

// Small ovals, painted and framed by pens of several sizes, keep the pixels whose centres lie
// inside (and, framed, outside the oval inset by the pen) wherever they lie: inside the clip,
// across its edges and across the world's, drawn again and again as the sky draws its symbols.
TEST_F(QuickDraw, SmallOvalsPaintedOrFramedByAnyPenKeepTheirPixelsWhereverTheyLie)
{
    const Rect clip{4, 6, 36, 44};
    const Point pens[] = {{0, 0}, {1, 1}, {1, 2}, {2, 1}, {3, 3}};  // v, h: 0 paints
    const Point places[] = {{12, 14}, {-3, 2}, {30, 40}, {1, 1}, {12, 14}};
    int wrong = 0, checked = 0;
    for (int width : {1, 2, 5, 9, 11, 16, 33, 64})
        for (int height : {1, 5, 9, 20, 64})
            for (const Point pen : pens)
                for (const Point at : places) {
                    TestWorld w(32, 50, 40);
                    ClipRect(&clip);
                    const Rect r{at.v, at.h, short(at.v + height), short(at.h + width)};
                    draw_oval(r, pen);
                    for (int v = 0; v < 40; ++v)
                        for (int h = 0; h < 50; ++h) {
                            const bool inClip = h >= clip.left && h < clip.right && v >= clip.top && v < clip.bottom;
                            const bool ink = inClip && inked_by_oval(h, v, r, pen);
                            wrong += (w.pixel(h, v) == kBlack32) != ink;
                            checked += ink;
                        }
                }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, 10000);
}

// Large ovals inside the clip, as the reticle's rings are, painted or framed by pens of several
// sizes, and drawn again after more ovals of other large sizes than are kept: each time they
// keep the pixels whose centres lie inside (and, framed, outside the oval inset by the pen).
TEST_F(QuickDraw, LargeOvalsInsideTheClipKeepTheirPixelsEachTimeTheyAreDrawn)
{
    constexpr int kWidth = 400, kHeight = 320;
    const Rect clip{2, 3, 318, 397};
    const Rect ovals[] = {{5, 6, 70, 71}, {10, 20, 100, 140}, {200, 8, 280, 308}, {3, 4, 317, 396}};
    const Point pens[] = {{0, 0}, {1, 1}, {3, 2}};  // v, h: 0 paints
    int wrong = 0;
    for (int round = 0; round < 2; ++round)
        for (const Rect& r : ovals)
            for (const Point pen : pens) {
                for (short other = 0; other < 20; ++other) {
                    TestWorld scratch(32, kWidth, kHeight);
                    const Rect o{10, 10, short(100 + other), short(120 + other)};
                    FrameOval(&o);
                }
                TestWorld w(32, kWidth, kHeight);
                ClipRect(&clip);
                draw_oval(r, pen);
                for (int v = 0; v < kHeight; ++v)
                    for (int h = 0; h < kWidth; ++h)
                        wrong += (w.pixel(h, v) == kBlack32) != inked_by_oval(h, v, r, pen);
            }
    EXPECT_EQ(wrong, 0);
}

// Rectangles inside the clip, painted or framed by pens of several sizes (one wider than half the
// rectangle, which fills it), in worlds of 16 and 32 bits: the band of the pen inside the edge is
// inked, and nothing else.
TEST_F(QuickDraw, RectanglesFramedByAnyPenInkTheBandInsideTheirEdge)
{
    const Rect r{3, 4, 15, 24};
    const Point pens[] = {{0, 0}, {1, 1}, {1, 3}, {4, 1}, {6, 2}, {2, 11}};  // v, h: 0 paints
    for (short depth : {16, 32})
        for (const Point pen : pens) {
            TestWorld w(depth, 30, 20);
            if (pen.h == 0) {
                PaintRect(&r);
            } else {
                PenSize(pen.h, pen.v);
                FrameRect(&r);
            }
            int wrong = 0;
            for (int v = 0; v < 20; ++v)
                for (int h = 0; h < 30; ++h) {
                    const bool in = h >= r.left && h < r.right && v >= r.top && v < r.bottom;
                    const bool inHole = pen.h > 0 && h >= r.left + pen.h && h < r.right - pen.h && v >= r.top + pen.v &&
                                        v < r.bottom - pen.v;
                    wrong += (w.pixel(h, v) == kBlack32) != (in && !inHole);
                }
            EXPECT_EQ(wrong, 0) << "depth " << depth << ", pen " << pen.h << " by " << pen.v;
        }
}

TEST_F(QuickDraw, ArcsKeepTheirWedgeMeasuredClockwiseFromTheTop)
{
    TestWorld w(32, 21, 21);
    Rect r{0, 0, 21, 21};
    PaintArc(&r, 0, 90);  // the top-right quarter
    expect_pixels(w, {{15, 5, true}, {5, 5, false}, {15, 15, false}, {5, 15, false}}, "quarter");
    TestWorld back(32, 21, 21);
    PaintArc(&r, 0, -90);  // counter-clockwise: the top-left quarter
    expect_pixels(back, {{5, 5, true}, {15, 5, false}}, "negative sweep");
}

TEST_F(QuickDraw, PolygonsFillByPixelCentresLikeTheirRectangles)
{
    TestWorld w(32, 20, 20);
    PolyHandle triangle = OpenPoly();
    MoveTo(0, 0);
    LineTo(8, 0);
    LineTo(0, 8);
    LineTo(0, 0);
    ClosePoly();
    PaintPoly(triangle);
    KillPoly(triangle);
    expect_pixels(w,
                  {{0, 0, true}, {6, 0, true}, {3, 3, true}, {0, 6, true}, {0, 7, false}, {7, 1, false}, {4, 4, false}},
                  "triangle");

    TestWorld open(32, 20, 20);
    PolyHandle unclosed = OpenPoly();  // the pen's first position is the first point
    MoveTo(0, 0);
    LineTo(8, 0);
    LineTo(0, 8);
    ClosePoly();
    EXPECT_EQ((**unclosed).polyBBox.left, 0);
    PaintPoly(unclosed);
    KillPoly(unclosed);
    expect_pixels(open, {{0, 0, true}, {3, 3, true}, {4, 4, false}}, "unclosed triangle");

    TestWorld a(32, 20, 20);
    Rect r{3, 2, 9, 12};
    PaintRect(&r);
    TestWorld b(32, 20, 20);
    PolyHandle box = OpenPoly();
    MoveTo(2, 3);
    LineTo(12, 3);
    LineTo(12, 9);
    LineTo(2, 9);
    LineTo(2, 3);
    ClosePoly();
    PaintPoly(box);
    KillPoly(box);
    EXPECT_EQ(a.bytes(), b.bytes());
}

// Polygons of every shape (concave, crossing themselves, with level sides, reaching out of the
// port) fill by the even-odd rule the pixels whose centres lie inside, reckoned here in whole
// numbers: a pixel is inside when an odd number of sides crosses its row's centre at or left of
// the pixel's centre.
TEST_F(QuickDraw, PolygonsFillThePixelsWhoseCentresLieInsideByTheEvenOddRule)
{
    constexpr int kSide = 40;
    std::srand(17);
    for (int n = 0; n < 60; ++n) {
        std::vector<Point> corners;
        const int count = 3 + n % 9;
        for (int k = 0; k < count; ++k)
            corners.push_back(Point{short(std::rand() % (kSide + 20) - 10), short(std::rand() % (kSide + 20) - 10)});
        if (n % 4 == 0)
            corners.push_back(Point{corners.back().v, short(std::rand() % kSide)});  // a level side
        TestWorld w(32, kSide, kSide);
        PolyHandle poly = OpenPoly();
        MoveTo(corners[0].h, corners[0].v);
        for (size_t k = 1; k <= corners.size(); ++k)
            LineTo(corners[k % corners.size()].h, corners[k % corners.size()].v);
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
        int wrong = 0;
        for (int v = 0; v < kSide; ++v)
            for (int h = 0; h < kSide; ++h) {
                int crossed = 0;
                for (size_t k = 0; k < corners.size(); ++k) {
                    const Point a = corners[k], b = corners[(k + 1) % corners.size()];
                    if (a.v == b.v || std::min(a.v, b.v) > v || std::max(a.v, b.v) <= v)
                        continue;
                    // The side's crossing x of the row's centre at or left of the pixel's centre
                    // h + 1/2: (2h + 1 - 2 a.h) (b.v - a.v) >= (2v + 1 - 2 a.v) (b.h - a.h), the
                    // sides taken by the sign of b.v - a.v.
                    const long lhs = long(2 * h + 1 - 2 * a.h) * (b.v - a.v),
                               rhs = long(2 * v + 1 - 2 * a.v) * (b.h - a.h);
                    crossed += b.v > a.v ? lhs >= rhs : lhs <= rhs;
                }
                wrong += (w.pixel(h, v) == kBlack32) != (crossed % 2 == 1);
            }
        EXPECT_EQ(wrong, 0) << "polygon " << n;
    }
}
TEST_F(QuickDraw, ExclusiveOrDrawingTwiceRestoresEveryDepth)
{
    for (short depth : {8, 16, 32}) {
        TestWorld w(depth, 64, 48);
        std::srand(7);
        for (int v = 0; v < 48; ++v)
            for (int h = 0; h < 64; ++h)
                w.set_pixel(h, v, UInt32(std::rand()) & (depth == 8 ? 0xFF : depth == 16 ? 0x7FFF : 0xFFFFFF));
        TestWorld source(depth, 64, 48);
        Rect all{0, 0, 48, 64};
        RGBColor teal{0x2000, 0xA000, 0x9000};
        RGBForeColor(&teal);
        PaintOval(&all);
        SetGWorld(w.world, nullptr);
        std::vector<UInt8> before = w.bytes();
        auto draw_all = [&] {
            RGBColor red{0xFFFF, 0, 0};
            RGBForeColor(&red);
            PenMode(patXor);
            PenSize(1, 1);
            MoveTo(1, 1);
            LineTo(60, 40);
            PenSize(3, 2);
            MoveTo(60, 2);
            LineTo(4, 44);
            PenSize(2, 2);
            Rect r{5, 5, 40, 50};
            FrameRect(&r);
            FrameOval(&r);
            FrameRoundRect(&r, 12, 8);
            FrameArc(&r, 30, 200);
            PaintArc(&r, 200, 100);
            Pattern gray;
            GetQDGlobalsGray(&gray);
            PenPat(&gray);
            PaintOval(&r);
            Pattern black;
            GetQDGlobalsBlack(&black);
            PenPat(&black);
            PolyHandle poly = OpenPoly();
            MoveTo(10, 40);
            LineTo(30, 2);
            LineTo(55, 45);
            LineTo(10, 40);
            ClosePoly();
            PaintPoly(poly);
            KillPoly(poly);
            InvertRect(&r);
            TextMode(srcXor);
            TextSize(14);
            MoveTo(3, 30);
            Str255 text;
            DrawString(*pascal("Sirius 8.6 ly \xA1", &text));
            Rect from{0, 0, 48, 64};
            CopyBits(GetPortBitMapForCopyBits(source.world), GetPortBitMapForCopyBits(w.world), &from, &from, srcXor,
                     nullptr);
            PenNormal();
        };
        draw_all();
        EXPECT_NE(w.bytes(), before) << "depth " << depth;
        draw_all();
        EXPECT_EQ(w.bytes(), before) << "depth " << depth;
    }
}

TEST_F(QuickDraw, CopyBitsModesCombineThePixelValues)
{
    struct Case {
        short mode;
        UInt32 expected;
    };
    const UInt32 src = 0x00F0F00F, dst = 0x000FF0FF;
    const Case cases[] = {
        {srcCopy, src},
        {srcOr, src | dst},
        {srcXor, src ^ dst},
        {srcBic, dst & ~src},
        {notSrcCopy, ~src & 0xFFFFFF},
        {notSrcXor, dst ^ (~src & 0xFFFFFF)},
    };
    for (const Case& c : cases) {
        TestWorld from(32, 4, 4);
        from.set_pixel(1, 1, src);
        TestWorld to(32, 4, 4);
        to.set_pixel(1, 1, dst);
        Rect r{1, 1, 2, 2};
        CopyBits(GetPortBitMapForCopyBits(from.world), GetPortBitMapForCopyBits(to.world), &r, &r, c.mode, nullptr);
        EXPECT_EQ(to.pixel(1, 1), c.expected) << "mode " << c.mode;
        EXPECT_EQ(to.pixel(0, 0), kWhite32);
    }
}

TEST_F(QuickDraw, CopyBitsIsClippedAndScalesByTheNearestPixel)
{
    TestWorld from(32, 2, 2);
    from.set_pixel(0, 0, 0x111111);
    from.set_pixel(1, 0, 0x222222);
    from.set_pixel(0, 1, 0x333333);
    from.set_pixel(1, 1, 0x444444);
    TestWorld to(32, 8, 8);
    Rect clip{0, 0, 8, 3};
    ClipRect(&clip);
    Rect small{0, 0, 2, 2}, large{0, 0, 4, 4};
    CopyBits(GetPortBitMapForCopyBits(from.world), GetPortBitMapForCopyBits(to.world), &small, &large, srcCopy,
             nullptr);
    EXPECT_EQ(to.pixel(0, 0), 0x111111u);
    EXPECT_EQ(to.pixel(1, 1), 0x111111u);
    EXPECT_EQ(to.pixel(2, 1), 0x222222u);
    EXPECT_EQ(to.pixel(1, 3), 0x333333u);
    EXPECT_EQ(to.pixel(3, 3), kWhite32) << "clipped away";
    EXPECT_EQ(to.pixel(4, 0), kWhite32) << "outside the destination rectangle";

    RgnHandle mask = NewRgn();
    SetRectRgn(mask, 0, 0, 1, 8);
    Rect all{0, 0, 8, 8};
    ClipRect(&all);
    TestWorld masked(32, 8, 8);
    CopyBits(GetPortBitMapForCopyBits(from.world), GetPortBitMapForCopyBits(masked.world), &small, &large, srcCopy,
             mask);
    DisposeRgn(mask);
    EXPECT_EQ(masked.pixel(0, 0), 0x111111u);
    EXPECT_EQ(masked.pixel(1, 0), kWhite32);
}

TEST_F(QuickDraw, SixteenBitPixelsSurviveARoundTripThroughThirtyTwoBits)
{
    TestWorld sixteen(16, 256, 128);
    for (UInt32 value = 0; value < 32768; ++value)
        sixteen.set_pixel(int(value % 256), int(value / 256), value);
    TestWorld deep(32, 256, 128);
    TestWorld back(16, 256, 128);
    Rect all{0, 0, 128, 256};
    CopyBits(GetPortBitMapForCopyBits(sixteen.world), GetPortBitMapForCopyBits(deep.world), &all, &all, srcCopy,
             nullptr);
    CopyBits(GetPortBitMapForCopyBits(deep.world), GetPortBitMapForCopyBits(back.world), &all, &all, srcCopy, nullptr);
    EXPECT_EQ(back.bytes(), sixteen.bytes());
    // The copy widens whole rows at once: each pixel has the colour its 16-bit pixel reads as.
    SetGWorld(sixteen.world, nullptr);
    int differing = 0;
    for (UInt32 value = 0; value < 32768; ++value) {
        RGBColor c{};
        GetCPixel(short(value % 256), short(value / 256), &c);
        const UInt32 wide = deep.pixel(int(value % 256), int(value / 256));
        differing += wide != ((UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | UInt32(c.blue >> 8));
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(deep.pixel(0x1F, 0), 0x0000FFu) << "full 5-bit blue widens to full 8-bit blue";
    EXPECT_EQ(deep.pixel(0x7FFF % 256, 0x7FFF / 256), kWhite32);
}

TEST_F(QuickDraw, EightBitWorldsMapColoursToTheNearestEntry)
{
    TestWorld w(8, 4, 4);
    struct Case {
        RGBColor color;
        UInt32 index;
    };
    // The standard table: a 6x6x6 cube from white at 0 downward, black at 255.
    const Case cases[] = {
        {{0xFFFF, 0xFFFF, 0xFFFF}, 0},
        {{0, 0, 0}, 255},
        {{0xFFFF, 0, 0}, 35},            // red 5, green 0, blue 0
        {{0xFEFE, 0x0202, 0x0101}, 35},  // nearest to pure red
        {{0x3333, 0x6666, 0x9999}, 4 * 36 + 3 * 6 + 2},
    };
    for (const Case& c : cases) {
        SetCPixel(1, 1, &c.color);
        EXPECT_EQ(w.pixel(1, 1), c.index);
    }
    RGBColor back;
    GetCPixel(1, 1, &back);
    EXPECT_EQ(back.red, 0x3333);
    GetCPixel(40, 40, &back);
    EXPECT_EQ(back.red, 0xFFFF) << "outside the map reads white";

    TestWorld deep(32, 4, 4);
    deep.set_pixel(0, 0, 0xFF0000);
    Rect r{0, 0, 1, 1};
    CopyBits(GetPortBitMapForCopyBits(deep.world), GetPortBitMapForCopyBits(w.world), &r, &r, srcCopy, nullptr);
    EXPECT_EQ(w.pixel(0, 0), 35u);
}

TEST_F(QuickDraw, ScrollRectMovesThePictureAndReportsWhatItUncovered)
{
    TestWorld w(32, 10, 10);
    w.set_pixel(2, 2, 0x123456);
    Rect r{0, 0, 10, 10};
    RgnHandle uncovered = NewRgn();
    ScrollRect(&r, 3, 1, uncovered);
    EXPECT_EQ(w.pixel(5, 3), 0x123456u);
    EXPECT_EQ(w.pixel(2, 2), kWhite32);
    EXPECT_TRUE(PtInRgn(Point{5, 1}, uncovered));
    EXPECT_TRUE(PtInRgn(Point{0, 5}, uncovered));
    EXPECT_FALSE(PtInRgn(Point{5, 5}, uncovered));
    DisposeRgn(uncovered);
}

TEST_F(QuickDraw, RegionsCombineAndClip)
{
    RgnHandle a = NewRgn(), b = NewRgn(), result = NewRgn();
    SetRectRgn(a, 0, 0, 10, 10);
    SetRectRgn(b, 5, 5, 15, 15);
    struct Case {
        void (*op)(RgnHandle, RgnHandle, RgnHandle);
        Point inside, outside;
        Rect bounds;
    };
    const Case cases[] = {
        {UnionRgn, {12, 12}, {2, 12}, {0, 0, 15, 15}},
        {SectRgn, {7, 7}, {2, 2}, {5, 5, 10, 10}},
        {DiffRgn, {2, 2}, {7, 7}, {0, 0, 10, 10}},
        {XorRgn, {12, 12}, {7, 7}, {0, 0, 15, 15}},
    };
    for (const Case& c : cases) {
        c.op(a, b, result);
        EXPECT_TRUE(PtInRgn(c.inside, result));
        EXPECT_FALSE(PtInRgn(c.outside, result));
        Rect bounds;
        GetRegionBounds(result, &bounds);
        EXPECT_TRUE(EqualRect(&bounds, &c.bounds));
    }
    SetRectRgn(b, 20, 20, 30, 30);
    SectRgn(a, b, result);
    EXPECT_TRUE(EmptyRgn(result));
    DiffRgn(a, a, result);
    EXPECT_TRUE(EmptyRgn(result));

    TestWorld w(32, 20, 20);
    SetRectRgn(a, 0, 0, 10, 10);
    SetRectRgn(b, 3, 3, 6, 6);
    DiffRgn(a, b, result);
    SetClip(result);
    Rect all{0, 0, 20, 20};
    PaintRect(&all);
    EXPECT_EQ(w.pixel(1, 1), kBlack32);
    EXPECT_EQ(w.pixel(4, 4), kWhite32) << "the hole";
    EXPECT_EQ(w.pixel(12, 1), kWhite32);
    DisposeRgn(a);
    DisposeRgn(b);
    DisposeRgn(result);
}

TEST_F(QuickDraw, OffscreenWorldsChangeSizeDepthAndTableKeepingThePicture)
{
    GWorldPtr world = nullptr, refused = nullptr;
    Rect bounds{0, 0, 10, 10};
    EXPECT_EQ(NewGWorld(&refused, 4, &bounds, nullptr, nullptr, 0), paramErr);
    EXPECT_EQ(refused, nullptr);
    ASSERT_EQ(NewGWorld(&world, 16, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    CGrafPtr current;
    GDHandle device;
    GetGWorld(&current, &device);
    EXPECT_EQ(current, world);
    EXPECT_EQ(device, nullptr) << "worlds have no device of their own";
    RGBColor red{0xFFFF, 0, 0};
    SetCPixel(2, 3, &red);
    Rect larger{0, 0, 20, 30};
    GWorldFlags flags = UpdateGWorld(&world, 32, &larger, nullptr, nullptr, 0);
    EXPECT_TRUE(flags & reallocPix);
    EXPECT_EQ((**GetGWorldPixMap(world)).pixelSize, 32);
    PixMapHandle map = GetGWorldPixMap(world);
    ASSERT_TRUE(LockPixels(map));
    auto* row = reinterpret_cast<UInt32*>(GetPixBaseAddr(map) + 3 * GetPixRowBytes(map));
    EXPECT_EQ(row[2], 0xFF0000u);
    EXPECT_EQ(row[25], kWhite32);
    Rect port;
    GetPortBounds(world, &port);
    EXPECT_TRUE(EqualRect(&port, &larger));
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
}

TEST_F(QuickDraw, TheMainScreenIsThirtyTwoBitsAsLargeAsTheDesktop)
{
    GDHandle device = GetMainDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ((**(**device).gdPMap).pixelSize, 32);
    EXPECT_EQ((**device).gdRect.right, 640);
    EXPECT_EQ((**device).gdRect.bottom, 480);
    EXPECT_TRUE(TestDeviceAttribute(device, screenDevice));
    EXPECT_TRUE(TestDeviceAttribute(device, screenActive));
    EXPECT_EQ(GetNextDevice(device), nullptr);
}
