// Cursors: the program's cursor resources load, and setting one hands its shape to the back end.
#include "HeadlessDesktop.h"
#include "Toolbox/Resources.h"

namespace {

// Opens the program's own resource file for the length of each test, so the cursors checked are
// the ones the program uses.
class Cursors : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        file = OpenProgramResFile(VANTREL_BINARY_DIR);
        // A fatal failure in SetUp skips the test body, so no cursor is looked up without the
        // file.
        ASSERT_NE(file, -1);
    }
    void TearDown() override
    {
        CloseResFile(file);
        HeadlessDesktop::TearDown();
    }
    short file = -1;
};

// Pixels lie row by row, so (v, h) is at v * width + h. A cursor shape must be showing: with the
// arrow there is no shape, and the pointer would be null.
UInt32 shown_pixel(int v, int h)
{
    const DesktopCursor* shape = ShownCursorShape();
    return shape->argb[v * shape->width + h];
}

TEST_F(Cursors, EveryColourCursorOfThePointerTableLoadsAndShows)
{
    for (short id = 128; id <= 149; ++id) {
        CCrsrHandle cursor = GetCCursor(id);
        ASSERT_NE(cursor, nullptr) << "crsr " << id;
        SetCCursor(cursor);
        const DesktopCursor* shape = ShownCursorShape();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->width, 16);
        Point hot = (**cursor).mono.hotSpot;
        EXPECT_TRUE(hot.v >= 0 && hot.v < 16 && hot.h >= 0 && hot.h < 16) << id;
        int opaque = 0;
        // 256 is 16 rows of 16 pixels; the top byte of a pixel is its alpha, and 0xFF means fully
        // opaque.
        for (int i = 0; i < 256; ++i)
            opaque += (shape->argb[i] >> 24) == 0xFF;
        EXPECT_GT(opaque, 20) << "crsr " << id << " has a shape";
        DisposeCCursor(cursor);
    }
    // The ID just below the range has no cursor, and asking for it gives null.
    EXPECT_EQ(GetCCursor(127), nullptr);

    CCrsrHandle sleepy = GetCCursor(131);
    SetCCursor(sleepy);
    Point hot = (**sleepy).mono.hotSpot;
    EXPECT_EQ(ShownCursorShape()->hotSpot.v, hot.v);
    EXPECT_EQ(ShownCursorShape()->hotSpot.h, hot.h);
    EXPECT_EQ(shown_pixel(0, 0), 0u) << "transparent where the mask is clear";
    DisposeCCursor(sleepy);
    InitCursor();
    EXPECT_EQ(ShownCursorShape(), nullptr) << "the arrow";
}

TEST_F(Cursors, StandardCursorsAndTheArrow)
{
    CursHandle watch = GetCursor(watchCursor);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(GetCursor(watchCursor), watch) << "decoded once, kept";
    SetCursor(*watch);
    ASSERT_NE(ShownCursorShape(), nullptr);
    int black = 0, white = 0;
    for (int v = 0; v < 16; ++v)
        for (int h = 0; h < 16; ++h) {
            // Compares whole pixels, alpha included, so transparent ones count as neither black
            // nor white.
            black += shown_pixel(v, h) == 0xFF000000;
            white += shown_pixel(v, h) == 0xFFFFFFFF;
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    for (short id : {iBeamCursor, crossCursor, plusCursor})
        EXPECT_NE(GetCursor(id), nullptr) << id;
    EXPECT_EQ(GetCursor(999), nullptr);

    Cursor arrow;
    SetCursor(GetQDGlobalsArrow(&arrow));
    EXPECT_EQ(ShownCursorShape(), nullptr) << "the arrow is the window system's own";
    EXPECT_EQ(arrow.hotSpot.v, 0);
    // The arrow has no shape at the back end, yet the caller's Cursor must still be filled in with
    // a usable mask.
    EXPECT_NE(arrow.mask[5], 0);
}

}  // namespace
