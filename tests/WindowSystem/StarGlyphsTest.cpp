// Star glyphs of every family for every magnitude code against a reference drawing of the
// parts each glyph is made of (points, lines, rectangles, discs and rings at their places and
// in their colours), painted with QuickDraw directly on the 32-bit back buffer.
#include "DrawingFixture.h"

#include "MacSrc/PREFS.h"
#include "WindowSystem/COMPLIBX_STARS.h"

#include <functional>

namespace {

// The spot where every glyph is drawn. The widest expected part, a ring of 21, runs from 20 to 41
// around it, so no part reaches a negative coordinate.
constexpr long kX = 30;
constexpr long kY = 30;

// A point is two pixels, one above the other, and a pixel is a single one. They are kept apart
// because some glyphs end in one and some in the other.
enum class Kind { point, pixel, line, rect, disc, ring };

// Coordinates are absolute. As in QuickDraw, a line includes both of its ends, while the right and
// bottom of a box lie just outside the painted pixels.
struct Part {
    Kind kind;
    long a, b, c, d;  // point: x, y; line: x1, y1, x2, y2; rect, disc, ring: left, top, right, bottom
    RGBColor colour;
};

// The star colours start at code 28, so S(28) reads the first entry and S(44) the one 16 places
// further on.
RGBColor S(long index)
{
    return gThePreferences.colors[size_t(kPrefFirstStarColor + index - 28)];
}

// The palette colour is copied out, so a part keeps its own value whatever is resolved afterwards.
RGBColor P(long index)
{
    return *ResolveColor(index);
}

Part point(RGBColor c, long dx = 0)
{
    return {Kind::point, kX + dx, kY, 0, 0, c};
}
Part pixel(RGBColor c)
{
    return {Kind::pixel, kX, kY, 0, 0, c};
}
Part line(long x1, long y1, long x2, long y2, RGBColor c)
{
    return {Kind::line, kX + x1, kY + y1, kX + x2, kY + y2, c};
}
// The arms are uneven: this one covers y 29 to 32, one pixel above the centre and two below. The
// horizontal one covers x 28 to 31, two to the left and one to the right.
Part vertical(RGBColor c)
{
    return line(0, -1, 0, 2, c);
}
Part horizontal(RGBColor c)
{
    return line(1, 0, -2, 0, c);
}
Part rect(long w, long h, RGBColor c)
{
    return {Kind::rect, kX, kY, kX + w, kY + h, c};
}
// The box is always 2r wide, an even number: radius 2 gives 28 to 32, four pixels with the centre
// between two of them.
Part round_by_radius(Kind kind, long r, RGBColor c)
{
    return {kind, kX - r, kY - r, kX + r, kY + r, c};
}
// The halving drops the remainder, so an odd size is centred on the pixel itself: 5 gives 28 to
// 33, two pixels on each side of 30. An even size such as 4 gives 28 to 32.
Part round_by_diameter(Kind kind, long d, RGBColor c)
{
    return {kind, kX - d / 2, kY - d / 2, kX - d / 2 + d, kY - d / 2 + d, c};
}

void paint(const Part& part)
{
    RGBForeColor(&part.colour);
    // A Rect is ordered top, left, bottom, right, hence b, a, d, c. It has meaning only for the
    // three box kinds.
    Rect r{short(part.b), short(part.a), short(part.d), short(part.c)};
    switch (part.kind) {
    case Kind::point:
        MoveTo(short(part.a), short(part.b));
        // The pen marks both ends, so going down by one leaves two pixels.
        LineTo(short(part.a), short(part.b + 1));
        break;
    case Kind::pixel:
        MoveTo(short(part.a), short(part.b));
        LineTo(short(part.a), short(part.b));
        break;
    case Kind::line:
        MoveTo(short(part.a), short(part.b));
        LineTo(short(part.c), short(part.d));
        break;
    case Kind::rect: PaintRect(&r); break;
    case Kind::disc: PaintOval(&r); break;
    case Kind::ring: FrameOval(&r); break;
    }
}

using Expectation = std::function<std::vector<Part>(long index)>;
using Glyph = std::function<void(long index)>;

// The colour source is passed in, so one list of parts serves the preference, palette and object
// colours. Parts are painted in order and the centre point comes last, over the crossing arms. The
// limits are tested from the top down, so code 35 fails the test for 36 and takes the one for 34.
std::vector<Part> color_glyph(long i, const std::function<RGBColor(long part)>& s)
{
    if (i >= 38)
        return {point(s(i))};
    if (i >= 36)
        return {vertical(s(42)), horizontal(s(44)), point(s(28))};
    if (i >= 34)
        return {vertical(s(40)), horizontal(s(42)), point(s(28))};
    if (i >= 32)
        return {vertical(s(40)), horizontal(s(38)), point(s(28))};
    if (i >= 30)
        return {vertical(s(28)), horizontal(s(28)), point(s(28))};
    // The taller arm covers y 28 to 33 and already fills the centre in the same colour, so no
    // point is needed.
    return {line(0, -2, 0, 3, s(28)), horizontal(s(28))};
}

// The expected guide-star forms. Codes from 45 up are points, with arms and then a small ring
// added as the code falls; codes 28 to 44 are ringed discs; anything below 28 is a plain cross.
std::vector<Part> guide_glyph(long i)
{
    struct Disc {
        long first, last, diameter;
    };
    // Each step of two codes down adds one to the diameter, from 4 at codes 43 and 44 to 10 at 31
    // and 32. Codes 28 to 30 are left to the disc of 11 below.
    const Disc discs[] = {{43, 44, 4}, {41, 42, 5}, {39, 40, 6}, {37, 38, 7}, {35, 36, 8}, {33, 34, 9}, {31, 32, 10}};
    if (i >= 57)
        return {point(S(i - 3))};
    if (i >= 55)
        return {point(S(50))};
    if (i >= 53)
        return {point(S(28))};
    if (i >= 51)
        return {vertical(S(56)), point(S(50))};
    if (i >= 49)
        return {vertical(S(56)), horizontal(S(56)), point(S(48))};
    if (i >= 47)
        return {vertical(S(48)), horizontal(S(48)), point(S(46))};
    if (i >= 45)
        return {vertical(S(28)), horizontal(S(28)), round_by_diameter(Kind::ring, 5, S(48)), pixel(S(28))};
    for (const Disc& d : discs)
        if (i >= d.first && i <= d.last)
            return {round_by_diameter(Kind::disc, d.diameter, S(28)),
                    round_by_diameter(Kind::ring, d.diameter + 4, S(48))};
    if (i >= 28)
        return {round_by_diameter(Kind::disc, 11, S(28)), round_by_diameter(Kind::ring, 15, S(28))};
    return {vertical(S(28)), horizontal(S(28)), point(S(28))};
}

// One palette colour, that of the code itself, serves the whole glyph. The small rectangles have
// their top left corner on the spot and are not centred on it, unlike the discs.
std::vector<Part> mono_a(long i)
{
    RGBColor c = P(i);
    if (i >= 44)
        return {point(c)};
    if (i >= 42)
        return {point(c), point(c, 1)};
    if (i >= 40)
        return {rect(2, 2, c)};
    if (i >= 38)
        return {rect(3, 2, c)};
    if (i >= 36)
        return {rect(3, 3, c)};
    if (i >= 34)
        return {round_by_radius(Kind::disc, 2, c)};
    if (i >= 32)
        return {round_by_radius(Kind::disc, 3, c)};
    if (i >= 30)
        return {round_by_radius(Kind::disc, 4, c)};
    return {round_by_radius(Kind::disc, 4, c), round_by_radius(Kind::ring, 6, c)};
}

// The same sequence as mono_a moved down by two codes: 42 here looks like 44 there. Codes 1 to 27
// differ, with a cross of three pixels each way in place of a ringed disc.
std::vector<Part> mono_b(long i)
{
    RGBColor c = P(i);
    if (i >= 42)
        return {point(c)};
    if (i >= 40)
        return {point(c), point(c, 1)};
    if (i >= 38)
        return {rect(2, 2, c)};
    if (i >= 36)
        return {rect(3, 2, c)};
    if (i >= 34)
        return {rect(3, 3, c)};
    if (i >= 32)
        return {round_by_radius(Kind::disc, 2, c)};
    if (i >= 30)
        return {round_by_radius(Kind::disc, 3, c)};
    if (i >= 28)
        return {round_by_radius(Kind::disc, 4, c)};
    if (i >= 1)
        return {line(0, -1, 0, 1, c), line(-1, 0, 1, 0, c)};
    return {};
}

// Everything is black. The value b widens only the discs in the table, so code 28 is 18 wide with
// 0 and 20 with 2. With round_faint, codes 46 to 49 become small discs where they would be points.
std::vector<Part> printer(long i, long b, bool round_faint)
{
    RGBColor black = P(64);
    struct Disc {
        long first, last, diameter;
    };
    const Disc discs[] = {{42, 43, 4},  {40, 41, 6},  {38, 39, 8},  {36, 37, 10},
                          {34, 35, 12}, {32, 33, 14}, {30, 31, 16}, {28, 29, 18}};
    if (i >= 50)
        return {point(black)};
    if (i >= 48)
        return {round_faint ? round_by_diameter(Kind::disc, 1, black) : point(black)};
    if (i >= 46)
        return {round_faint ? round_by_diameter(Kind::disc, 2, black) : point(black)};
    if (i >= 44)
        return {round_by_diameter(Kind::disc, 2, black)};
    for (const Disc& d : discs)
        if (i >= d.first && i <= d.last)
            return {round_by_diameter(Kind::disc, d.diameter + b, black)};
    return {round_by_diameter(Kind::ring, 5, black)};
}

// Below 28 there is only a ring. From 28 to 63 the code less 28 picks the diameter: 28 gives 17
// and 44 gives 9. The table ends at 63, so no higher code may be passed.
std::vector<Part> guide_printer(long i)
{
    RGBColor black = P(64);
    const long diameters[] = {17, 17, 16, 16, 15, 15, 14, 14, 13, 13, 12, 12, 11, 11, 10, 10, 9, 9,
                              8,  8,  7,  7,  6,  6,  5,  5,  4,  4,  3,  3,  2,  2,  1,  1,  1, 1};  // 28 to 63
    if (i < 28)
        return {round_by_diameter(Kind::ring, 21, black)};
    long d = diameters[i - 28];
    std::vector<Part> parts{round_by_diameter(Kind::disc, d, black)};
    // Codes 28 to 43 have diameters of 10 or more and so get the ring; from 44 on the disc stands
    // alone.
    if (d > 9)
        parts.push_back(round_by_diameter(Kind::ring, d + 4, black));
    return parts;
}

}  // namespace

class StarGlyphs : public DrawingSurfaces {
protected:
    void SetUp() override
    {
        start(32);
        // Every entry gets a colour of its own, so a part drawn in the wrong one changes the
        // pixels. Red rises by 1000 from one entry to the next, enough to differ in its top byte,
        // which is what a 32-bit pixel keeps.
        for (int k = 0; k < kPrefStarColorCount; ++k)
            gThePreferences.colors[size_t(kPrefFirstStarColor + k)] =
                RGBColor{UInt16(1000 * k + 900), UInt16(60000 - 1500 * k), UInt16((k * 7919) % 65536)};
        gUseOrigColor = gUseObjColor = 0;
    }
    void TearDown() override
    {
        // The preferences and colour switches are globals, so they are put back for the tests that
        // follow.
        gThePreferences = DefaultPreferences();
        gUseOrigColor = gUseObjColor = 0;
        state_.flags = Flag_str{};
        DrawingSurfaces::TearDown();
    }

    // Every index of the range drawn through the glyph routine and painted from its parts give
    // the same pixels.
    void expect_family(const char* family, long first, long last, long background, const Glyph& glyph,
                       const Expectation& expected)
    {
        // Both drawings use the same buffer, so the glyph's pixels are copied out before the
        // surface is cleared for the reference.
        for (long i = first; i <= last; ++i) {
            clear(background);
            glyph(i);
            std::vector<UInt8> drawn = back_bytes();
            clear(background);
            // The reference must not depend on the port or pen mode in which the glyph routine
            // left things.
            SetGWorld(back_, nullptr);
            PenMode(patCopy);
            for (const Part& part : expected(i))
                paint(part);
            // Compared as a plain truth value, so a failure names the family and code and doesn't
            // print two whole buffers.
            EXPECT_TRUE(drawn == back_bytes()) << family << " glyph " << i;
        }
    }
};

TEST_F(StarGlyphs, ColourGlyphInEachColourSource)
{
    expect_family(
        "colour", 28, 63, 0, [](long i) { draw_color_starX(2, kX, kY, i); }, [](long i) { return color_glyph(i, S); });
    // Now codes from 38 up take their own palette colour, and every part of a lower code takes
    // that of 28.
    gUseOrigColor = 1;
    expect_family(
        "colour, own palette colour", 28, 63, 0, [](long i) { draw_color_starX(2, kX, kY, i); },
        [](long i) { return color_glyph(i, [i](long) { return P(i >= 38 ? i : 28); }); });
    gUseOrigColor = 0;
    // The object colour replaces every part's colour. The palette switch is turned off first, so
    // each source is tested alone.
    gUseObjColor = 1;
    gObjColor = RGBColor{0x1200, 0xEE00, 0x3400};
    expect_family(
        "colour, object colour", 28, 63, 0, [](long i) { draw_color_starX(2, kX, kY, i); },
        [](long i) { return color_glyph(i, [](long) { return gObjColor; }); });
    // Outside the star codes (the Sun is drawn as code 70): a cross and centre in the object colour.
    expect_family(
        "colour, outside the codes", 70, 70, 0, [](long i) { draw_color_starX(2, kX, kY, i); },
        [](long) {
            return std::vector<Part>{vertical(gObjColor), horizontal(gObjColor), point(gObjColor)};
        });
}

TEST_F(StarGlyphs, GuideStarAndLegendGlyph)
{
    // The range starts at 20 to take in the plain cross drawn below code 28.
    expect_family(
        "guide star", 20, 63, 0, [](long i) { draw_color_star_bX(2, kX, kY, i); }, guide_glyph);
}

TEST_F(StarGlyphs, MonochromeForms)
{
    expect_family(
        "mono a", 1, 63, 0, [](long i) { draw_mono_star_aX(2, kX, kY, i); }, mono_a);
    expect_family(
        "mono b", 1, 63, 0, [](long i) { draw_mono_star_bX(2, kX, kY, i); }, mono_b);
    // The last argument chooses the form: 3 must give the mono_b glyphs and 0 those of mono_a.
    expect_family(
        "mono style 3", 28, 63, 0, [](long i) { draw_mono_starX(2, kX, kY, i, 3); }, mono_b);
    expect_family(
        "mono style 0", 28, 63, 0, [](long i) { draw_mono_starX(2, kX, kY, i, 0); }, mono_a);
}

TEST_F(StarGlyphs, PrinterForms)
{
    // The printer glyphs are black and would not show on the background 0 used for the others.
    constexpr long kWhite = 15;
    expect_family(
        "printer", 20, 63, kWhite, [](long i) { EXPECT_EQ(draw_printer_starX(2, kX, kY, i, 0), 1); },
        [](long i) { return printer(i, 0, false); });
    state_.star_style = 1;
    // In this style the table discs grow by 2 and the faint codes become round, hence the 2 and
    // true given to the reference.
    expect_family(
        "printer, style 1", 20, 63, kWhite, [](long i) { draw_printer_starX(2, kX, kY, i, 1); },
        [](long i) { return printer(i, 2, true); });
    expect_family(
        "guide-star printer", 20, 63, kWhite, [](long i) { draw_gsc_printer_starX(2, kX, kY, i); }, guide_printer);
    // Style 10 goes through the monochrome routine but must come out as the guide-star printer
    // forms.
    expect_family(
        "mono style 10", 28, 63, kWhite, [](long i) { draw_mono_starX(2, kX, kY, i, 10); }, guide_printer);
}
