// Compositing of 32-bit worlds, pixel by pixel: key colours, blends, mirrors, inversion,
// triangles, the rainbow table and its counters, and rectangles that reach outside a world.
#include "MacSrc/GRAPHICS_COMPOSITE.h"

#include "Support/ScratchResources.h"
#include "Toolbox/HeadlessDesktop.h"

#include <array>
#include <memory>
#include <string>

namespace {

// Only the high byte of each component enters the pixel. The low bytes FF, 00 and AA differ, so a
// conversion that rounded or used them would miss the key.
constexpr RGBColor kKey{0x11FF, 0x2200, 0x33AA};  // the pixel 0x112233
constexpr UInt32 kGround = 0x00405060;            // what a destination holds before a call

class Compositing : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        // The rainbow index and its pixel count carry over from one call to the next, so a test
        // that expects given table entries has to start from the reset state.
        reset_rainbow();
    }
    void TearDown() override
    {
        // Leaves no advanced rainbow counters to tests of other fixtures.
        reset_rainbow();
        HeadlessDesktop::TearDown();
    }

    // Counts from zero over the width and height, so the coordinates are relative to the world's
    // top left corner whatever its bounds start at.
    static void fill(TestWorld& w, UInt32 value)
    {
        const Rect b = w.map().bounds;
        for (int v = 0; v < b.bottom - b.top; ++v)
            for (int h = 0; h < b.right - b.left; ++h)
                w.set_pixel(h, v, value);
    }

    // Source pixels that tell their own column and row apart: 0x00CCRRRR.
    static UInt32 marked(int h, int v) { return UInt32(h) << 16 | UInt32(v); }
    // Gives each pixel a value of its own: column 3, row 2 holds 0x00030002. After a copy the
    // upper half of a pixel tells the source column and the lower half the source row.
    static void mark(TestWorld& w)
    {
        const Rect b = w.map().bounds;
        for (int v = 0; v < b.bottom - b.top; ++v)
            for (int h = 0; h < b.right - b.left; ++h)
                w.set_pixel(h, v, marked(h, v));
    }

    static Rect whole(const TestWorld& w) { return w.map().bounds; }

    // The bridge's call and its relatives: shape, no key argument, second stage without key.
    static void copy(TestWorld& src, TestWorld& dst, short shape, short key_mode, const RGBColor* key,
                     const void* key_arg, short other_mode, const RGBColor* other_key = nullptr,
                     unsigned char flip_h = 0, unsigned char flip_v = 0)
    {
        // The call takes pointers to its rectangles, so they need names here. The last argument is
        // null, which for a blend selects the row ramp and not a percentage.
        const Rect s = whole(src), d = whole(dst);
        CopyOffscreentoOffscreen(src.world, dst.world, &s, &d, flip_h, flip_v, shape, key_mode, key, key_arg,
                                 other_mode, other_key, nullptr);
    }

    // A rainbow table of its own at the front of the resource chain.
    void use_rainbow(const std::vector<UInt32>& colours)
    {
        // The new resource file is opened after those already in use and is therefore searched
        // first.
        scratch_ = std::make_unique<ScratchResources>();
        // Each colour is written as four bytes, highest first: 0x00000002 becomes 00 00 00 02.
        std::string bytes;
        for (UInt32 c : colours)
            for (int shift : {24, 16, 8, 0})
                bytes += char(c >> shift & 0xFF);
        scratch_->add(FourCC("Rnbw"), 128, bytes);
    }

    // Holds the table for the whole test, since the compositing calls look it up after use_rainbow
    // has returned. It stays null in tests that do not ask for a table.
    std::unique_ptr<ScratchResources> scratch_;
};

}  // namespace

TEST_F(Compositing, KeyColouredSourcePixelsLeaveTheDestinationAndAllOthersReplaceIt)
{
    TestWorld dst(32, 4, 1);
    TestWorld src(32, 4, 1);
    fill(dst, kGround);
    // The key itself, the key under another top byte, a neighbour that differs by one, and a black
    // whose top byte is set.
    const std::array<UInt32, 4> sources = {0x00112233, 0xAB112233, 0x00112234, 0x7F000000};
    for (int h = 0; h < 4; ++h)
        src.set_pixel(h, 0, sources[size_t(h)]);
    // The first stage decides about key coloured pixels, the second what is done with all the
    // others.
    copy(src, dst, kCompositeRectangle, composite::keep, &kKey, nullptr, composite::copy);
    EXPECT_EQ(dst.pixel(0, 0), kGround);
    EXPECT_EQ(dst.pixel(1, 0), kGround) << "the top byte is not part of the key test";
    EXPECT_EQ(dst.pixel(2, 0), 0x00112234u);
    EXPECT_EQ(dst.pixel(3, 0), 0x7F000000u) << "all 32 bits are copied";
}

TEST_F(Compositing, ABlendTakesItsPercentageOrTheRowRamp)
{
    // With 200 rows a row is worth two percent of the ramp, which rises over the first 50 rows and
    // falls over the last 50.
    TestWorld src(32, 1, 200);
    TestWorld dst(32, 1, 200);
    fill(src, 0x00FFFFFF);
    // Over black the blended channel is simply the share of 255; the odd top byte is there to show
    // that it survives.
    fill(dst, 0x5A000000);
    const short thirty = 30;
    copy(src, dst, kCompositeRectangle, composite::copy, nullptr, nullptr, composite::blend);
    struct Row {
        int v;
        UInt32 channel;
    };
    // The share is twice the distance from the nearer end, at most 100 percent, and fractions are
    // dropped. Row 10 gives 20 percent, 51; row 49 gives 98 percent, 249.9 and so 249; row 151 is
    // 49 from the end 200 and gives 249 too; row 199 gives 2 percent, 5.
    for (const Row& r :
         {Row{0, 0}, Row{10, 51}, Row{49, 249}, Row{50, 255}, Row{150, 255}, Row{151, 249}, Row{199, 5}}) {
        EXPECT_EQ(dst.pixel(0, r.v) & 0xFF, r.channel) << "row " << r.v << " of the ramp";
        EXPECT_EQ(dst.pixel(0, r.v) >> 24, 0x5Au) << "the destination keeps its top byte";
    }

    fill(dst, 0);
    const Rect s = whole(src), d = whole(dst);
    // Called directly because copy has no argument for the percentage, which is passed by address.
    CopyOffscreentoOffscreen(src.world, dst.world, &s, &d, 0, 0, kCompositeRectangle, composite::copy, nullptr, nullptr,
                             composite::blend, nullptr, &thirty);
    EXPECT_EQ(dst.pixel(0, 0), 0x004C4C4Cu) << "30 percent of 255 over 0 is 76";
    // The last row would be 5 by the ramp; the same value as in row 0 shows that a percentage
    // replaces the ramp.
    EXPECT_EQ(dst.pixel(0, 199), 0x004C4C4Cu);
}

TEST_F(Compositing, MirrorsReadTheSourceFromTheOtherEnd)
{
    TestWorld src(32, 4, 3);
    mark(src);
    struct Case {
        unsigned char flip_h, flip_v;
        int src_h_of_0, src_v_of_last;  // where destination column 0 and the last row come from
    };
    // Four columns and three rows: mirrored, column 0 comes from column 3 and the last row, 2,
    // from row 0. Each direction is tried alone and both together.
    for (const Case& c : {Case{0, 0, 0, 2}, Case{1, 0, 3, 2}, Case{0, 1, 0, 0}, Case{1, 1, 3, 0}}) {
        // A new destination for each case, so no pixel of an earlier copy can satisfy the checks.
        TestWorld dst(32, 4, 3);
        copy(src, dst, kCompositeRectangle, composite::copy, nullptr, nullptr, composite::copy, nullptr, c.flip_h,
             c.flip_v);
        EXPECT_EQ(dst.pixel(0, 0) >> 16, UInt32(c.src_h_of_0)) << int(c.flip_h) << int(c.flip_v);
        // Taken from column 1 of the last row; the lower half of a marked pixel is its row,
        // whatever the column.
        EXPECT_EQ(dst.pixel(1, 2) & 0xFFFF, UInt32(c.src_v_of_last)) << int(c.flip_h) << int(c.flip_v);
    }
}

TEST_F(Compositing, InvertingTwiceRestoresTheColourAndNeverTouchesTheTopByte)
{
    TestWorld src(32, 2, 1);
    TestWorld dst(32, 2, 1);
    // The whole source is key coloured, so both destination pixels are inverted and the second
    // stage has none to draw.
    fill(src, 0x00112233);
    dst.set_pixel(0, 0, 0xC0123456);
    dst.set_pixel(1, 0, 0x00000000);
    copy(src, dst, kCompositeRectangle, composite::invert, &kKey, nullptr, composite::copy);
    // 0x123456 with its 24 bits flipped is 0xEDCBA9; the top byte C0 stays.
    EXPECT_EQ(dst.pixel(0, 0), 0xC0EDCBA9u);
    EXPECT_EQ(dst.pixel(1, 0), 0x00FFFFFFu);
    // Works on the result of the first call, which is why the destination is not filled again.
    copy(src, dst, kCompositeRectangle, composite::invert, &kKey, nullptr, composite::copy);
    EXPECT_EQ(dst.pixel(0, 0), 0xC0123456u);
    EXPECT_EQ(dst.pixel(1, 0), 0u);
}

TEST_F(Compositing, ACutTriangleGrowsFromTheTopCentreAndBlackensItsOutside)
{
    TestWorld src(32, 7, 4);
    TestWorld dst(32, 7, 4);
    // White inside and zero outside; a pixel still holding the ground colour would match neither,
    // so each checked pixel must have been written.
    fill(src, 0x00FFFFFF);
    fill(dst, kGround);
    copy(src, dst, kCompositeCut, composite::copy, nullptr, nullptr, composite::copy);
    // The centre is column 3 and a row v covers columns 3 - v to 3 + v: one pixel in row 0, three
    // in row 1, and all seven in row 3.
    for (int h = 0; h < 7; ++h) {
        EXPECT_EQ(dst.pixel(h, 0), h == 3 ? 0x00FFFFFFu : 0u) << "row 0, column " << h;
        EXPECT_EQ(dst.pixel(h, 1), h >= 2 && h <= 4 ? 0x00FFFFFFu : 0u) << "row 1, column " << h;
        EXPECT_EQ(dst.pixel(h, 3), 0x00FFFFFFu) << "row 3, column " << h;
    }
}

TEST_F(Compositing, ASqueezedTriangleReadsOnlyItsSourceRectangle)
{
    // The source rectangle is the left 8 columns of a wider world whose ninth column holds a
    // colour that must never be read; the triangle's outside is left as it was.
    TestWorld src(32, 9, 6);
    TestWorld dst(32, 8, 6);
    mark(src);
    for (int v = 0; v < 6; ++v)
        src.set_pixel(8, v, 0x00FF00FF);
    fill(dst, kGround);
    // Eight columns of a nine-column world: a step beyond column 7 would still find a real pixel,
    // the forbidden one, and would be noticed.
    const Rect s{0, 0, 6, 8}, d = whole(dst);
    // No marked pixel equals the key, so keep leaves nothing out and every pixel inside the
    // triangle is drawn.
    CopyOffscreentoOffscreen(src.world, dst.world, &s, &d, 0, 0, kCompositeSqueezed, composite::keep, &kKey, nullptr,
                             composite::copy, nullptr, nullptr);
    for (int v = 0; v < 6; ++v)
        for (int h = 0; h < 8; ++h) {
            const UInt32 p = dst.pixel(h, v);
            EXPECT_NE(p, 0x00FF00FFu) << h << "," << v;
            // Around column 4 the row v reaches v columns to each side. From row 4 on this covers
            // all eight columns, as 4 + v is then beyond the last one.
            const bool inside = h >= 4 - v && h <= 4 + v;
            if (!inside)
                EXPECT_EQ(p, kGround) << h << "," << v;
            else
                EXPECT_EQ(p & 0xFFFF, UInt32(v)) << "row " << v << " comes from source row " << v;
        }
    // Row 1: three inside pixels stepping 4 columns of the source each (8 / 2).
    EXPECT_EQ(dst.pixel(3, 1) >> 16, 0u);
    // The steps lead to source columns 0, 4 and 8; the last is taken back to 7.
    EXPECT_EQ(dst.pixel(4, 1) >> 16, 4u);
    EXPECT_EQ(dst.pixel(5, 1) >> 16, 7u) << "the step past the rectangle stops at its last column";
}

TEST_F(Compositing, TheRainbowIndexAdvancesAfterEveryDestinationWidthOfRainbowPixels)
{
    // Entry i holds i + 1, so a drawn pixel names the entry it came from: the value 2 means entry
    // 1.
    const std::vector<UInt32> table = {0x00000001, 0x00000002, 0x00000003, 0x00000004, 0x00000005};
    use_rainbow(table);
    TestWorld src(32, 7, 2);
    TestWorld dst(32, 7, 2);
    fill(src, 0x00ABCDEF);
    // The rectangle is narrower than the world on purpose. The step follows the world's width of
    // 7, and a step after 4 pixels would change the index at each row.
    const Rect s{0, 0, 2, 4}, d{0, 0, 2, 4};  // 4 rainbow pixels a row, 7 per index step
    // First call: the counter becomes 1, so the second stage starts at entry 1.
    CopyOffscreentoOffscreen(src.world, dst.world, &s, &d, 0, 0, kCompositeRectangle, composite::copy, nullptr, nullptr,
                             composite::rainbow, nullptr, nullptr);
    // The call draws eight pixels. Seven use entry 1, value 2; then the index steps, and the
    // eighth uses entry 2, value 3, leaving one pixel counted.
    const UInt32 first_call[2][4] = {{2, 2, 2, 2}, {2, 2, 2, 3}};
    for (int v = 0; v < 2; ++v)
        for (int h = 0; h < 4; ++h)
            EXPECT_EQ(dst.pixel(h, v), first_call[v][h]) << h << "," << v;
    // Second call: it starts one entry further (2), with the 1 pixel counted since the step.
    CopyOffscreentoOffscreen(src.world, dst.world, &s, &d, 0, 0, kCompositeRectangle, composite::copy, nullptr, nullptr,
                             composite::rainbow, nullptr, nullptr);
    // Six pixels with value 3 complete the seven together with the one carried over, so the last
    // two come from entry 3, value 4.
    const UInt32 second_call[2][4] = {{3, 3, 3, 3}, {3, 3, 4, 4}};
    for (int v = 0; v < 2; ++v)
        for (int h = 0; h < 4; ++h)
            EXPECT_EQ(dst.pixel(h, v), second_call[v][h]) << h << "," << v;
}

TEST_F(Compositing, WithoutTheRainbowTableRainbowPixelsStayAndTheOthersAreDrawnAndItIsSaidOnce)
{
    TestWorld src(32, 2, 1);
    TestWorld dst(32, 2, 1);
    // The key pixel asks for the rainbow and its neighbour does not, so one call shows both
    // outcomes.
    src.set_pixel(0, 0, 0x00112233);
    src.set_pixel(1, 0, 0x00999999);
    fill(dst, kGround);
    // Spans both calls, because the message has to appear once over the two and not once in each.
    testing::internal::CaptureStderr();
    copy(src, dst, kCompositeRectangle, composite::rainbow, &kKey, nullptr, composite::copy);
    copy(src, dst, kCompositeRectangle, composite::rainbow, &kKey, nullptr, composite::copy);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dst.pixel(0, 0), kGround);
    EXPECT_EQ(dst.pixel(1, 0), 0x00999999u);
    const size_t first = said.find("'Rnbw' 128 is missing");
    EXPECT_NE(first, std::string::npos) << said;
    // The search resumes one character after the first hit and so finds a second message if there
    // is one.
    EXPECT_EQ(said.find("'Rnbw' 128 is missing", first + 1), std::string::npos) << "said once: " << said;
}

TEST_F(Compositing, TheDestinationMaskKeepsPixelsOfTheSecondKeyColour)
{
    TestWorld src(32, 3, 1);
    TestWorld dst(32, 3, 1);
    fill(src, 0x00777777);
    src.set_pixel(2, 0, 0x00112233);
    // The high bytes make the pixel 0x010203, which the first destination pixel holds.
    const RGBColor mask{0x0100, 0x0200, 0x0300};
    dst.set_pixel(0, 0, 0x00010203);
    dst.set_pixel(1, 0, kGround);
    dst.set_pixel(2, 0, kGround);
    // Both tests work in one call: the source is compared with kKey and the destination with mask,
    // and a pixel is drawn only if neither matches.
    copy(src, dst, kCompositeRectangle, composite::keep, &kKey, nullptr, composite::masked, &mask);
    EXPECT_EQ(dst.pixel(0, 0), 0x00010203u) << "masked by the destination";
    EXPECT_EQ(dst.pixel(1, 0), 0x00777777u);
    EXPECT_EQ(dst.pixel(2, 0), kGround) << "the key pixel is transparent";
}

TEST_F(Compositing, ModesThatDoNotFitTheirStageAndOtherDepthsDrawNothing)
{
    TestWorld src(32, 2, 2);
    TestWorld dst(32, 2, 2);
    fill(src, 0x00777777);
    struct Case {
        short shape, key_mode, other_mode;
        unsigned char flip_h;
    };
    // The first four cases have nothing, 7 or 8 as a mode. The last three show what masked
    // requires: it is refused after a first stage of copy, with shape 1, and with a mirrored
    // source.
    for (const Case& c :
         {Case{0, composite::nothing, composite::copy, 0}, Case{0, composite::copy, 8, 0},
          Case{0, composite::copy, composite::nothing, 0}, Case{0, 7, composite::copy, 0},
          Case{0, composite::copy, composite::masked, 0}, Case{1, composite::keep, composite::masked, 0},
          Case{0, composite::keep, composite::masked, 1}}) {
        // Filled again for each case, so that a case that did draw cannot spoil the next.
        fill(dst, kGround);
        copy(src, dst, c.shape, c.key_mode, &kKey, nullptr, c.other_mode, &kKey, c.flip_h);
        for (int v = 0; v < 2; ++v)
            for (int h = 0; h < 2; ++h)
                EXPECT_EQ(dst.pixel(h, v), kGround) << c.shape << " " << c.key_mode << " " << c.other_mode;
    }
    // The modes are the plain ones that work between 32-bit worlds, so only the source's depth can
    // be what stops the drawing.
    TestWorld deep16(16, 2, 2);
    fill(dst, kGround);
    copy(deep16, dst, kCompositeRectangle, composite::copy, nullptr, nullptr, composite::copy);
    EXPECT_EQ(dst.pixel(0, 0), kGround);
}

TEST_F(Compositing, RectanglesReachingOutsideTheWorldsAreClippedToThem)
{
    TestWorld src(32, 4, 4);
    TestWorld dst(32, 6, 6);
    mark(src);
    fill(dst, kGround);
    // The destination rectangle starts 2 pixels left of and above its world, the source
    // rectangle 1 pixel; the source rows run on one row past the source's bottom.
    const Rect s{-1, -1, 5, 4}, d{-2, -2, 4, 3};
    // Both rectangles are 6 high and 5 wide, so nothing is scaled and clipping one side has to
    // move the other by the same amount.
    CopyOffscreentoOffscreen(src.world, dst.world, &s, &d, 0, 0, kCompositeRectangle, composite::copy, nullptr, nullptr,
                             composite::copy, nullptr, nullptr);
    // Destination (h, v) takes source (h + 1, v + 1), where both exist.
    for (int v = 0; v < 6; ++v)
        for (int h = 0; h < 6; ++h) {
            // Columns end at 2 because the destination rectangle's right edge is 3. Row 3 is still
            // inside that rectangle but would need source row 4, which does not exist, so it keeps
            // its ground colour.
            const bool drawn = h <= 2 && v <= 2;
            EXPECT_EQ(dst.pixel(h, v), drawn ? marked(h + 1, v + 1) : kGround) << h << "," << v;
        }
}
