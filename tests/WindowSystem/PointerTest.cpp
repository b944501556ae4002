// The pointer shapes by code, the code that keeps the shape, the animated clocks and the
// pointer left alone while the program is in the background.
#include "WindowSystem/GUICOREX_CURSORS.h"

#include "MacSrc/APPUTILS.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/HeadlessDesktop.h"
#include "Toolbox/Resources.h"

#include <vector>

namespace {

// The tests compare pixels and not handles, because a shape on the desktop is only known by what
// it shows. An empty vector means the arrow throughout.
class Pointer : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        program_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_, -1);
        load_color_cursorsX();
    }
    void TearDown() override
    {
        // The background mark is cleared first, since change_pointerX leaves the shape alone while
        // it is set. The arrow must then be shown before the colour cursors are freed, so that
        // none of them is still in use.
        inBackground = 0;
        change_pointerX(1, pointer::arrow);
        free_color_cursorsX();
        CloseResFile(program_);
        HeadlessDesktop::TearDown();
    }

    // The pixels of the shape shown; empty for the arrow.
    static std::vector<UInt32> shown()
    {
        const DesktopCursor* shape = ShownCursorShape();
        if (!shape)
            return {};
        return std::vector<UInt32>(shape->argb, shape->argb + shape->width * shape->height);
    }
    static std::vector<UInt32> shape_of(CCrsrHandle cursor)
    {
        if (!cursor)
            return {};
        // This really shows the cursor and then returns to the arrow. Callers must therefore store
        // shown() before they call it, or they would compare with the arrow.
        SetCCursor(cursor);
        std::vector<UInt32> pixels = shown();
        InitCursor();
        return pixels;
    }

    short program_ = -1;
};

}  // namespace

TEST_F(Pointer, EachCodeShowsItsCursorAndUnknownCodesTheArrow)
{
    struct Case {
        long code;
        CCrsrHandle cursor;
    };
    for (Case c : {Case{1, Crosshair},
                   {3, Sleepy_sprite},
                   {4, Reticle_pointer},
                   {5, Drag_pointer},
                   {6, Zoom_out_pointer},
                   {7, Zoom_in_pointer},
                   {8, Hand_pointer},
                   {9, CrossHair_pointer},
                   {0, nullptr},
                   {12, nullptr},
                   {-1, nullptr}}) {
        // The expected pixels are taken before the change, because shape_of resets the pointer.
        std::vector<UInt32> expected = shape_of(c.cursor);
        change_pointerX(1, c.code);
        std::vector<UInt32> pixels = shown();
        EXPECT_EQ(pixels, expected) << "code " << c.code;
    }
    // Cursors that failed to load would compare as empty on both sides above, so one is checked to
    // have pixels.
    EXPECT_FALSE(shape_of(Crosshair).empty());
}

TEST_F(Pointer, KeepLeavesTheShapeButIsRecorded)
{
    change_pointerX(1, pointer::reticle);
    std::vector<UInt32> reticle = shown();
    // change_pointerX returns the code set before. Keep leaves the pixels as they are but becomes
    // the current code itself, as the next call's result shows.
    EXPECT_EQ(change_pointerX(1, pointer::keep), pointer::reticle);
    EXPECT_EQ(shown(), reticle);
    EXPECT_EQ(change_pointerX(1, pointer::arrow), pointer::keep);
}

TEST_F(Pointer, AClockStartsAtItsFirstFrameAndStepsThroughItsFour)
{
    CCrsrHandle clocks[3][4] = {
        {Clock_pointer1a, Clock_pointer1b, Clock_pointer1c, Clock_pointer1d},
        {Clock_pointer2a, Clock_pointer2b, Clock_pointer2c, Clock_pointer2d},
        {Clock_pointer3a, Clock_pointer3b, Clock_pointer3c, Clock_pointer3d},
    };
    for (int start = 0; start < 6; ++start) {
        // Which of the three clocks starts is not fixed, so the test finds it by its first frame
        // and then follows that one.
        change_pointerX(1, pointer::clock_start);
        std::vector<UInt32> first = shown();
        int clock = -1;
        for (int c = 0; c < 3; ++c)
            if (first == shape_of(clocks[c][0]))
                clock = c;
        ASSERT_NE(clock, -1) << "not the first frame of a clock";
        for (int step = 1; step <= 5; ++step) {
            change_pointerX(1, pointer::clock_step);
            std::vector<UInt32> frame = shown();
            // Five steps go past the end: step 4 is back at frame 0 and step 5 at frame 1.
            // shape_of puts up the arrow between steps, so the clock must keep its place apart
            // from the shape shown.
            EXPECT_EQ(frame, shape_of(clocks[clock][step % 4])) << "clock " << clock + 1 << " step " << step;
        }
    }
}

TEST_F(Pointer, InTheBackgroundTheShapeStaysButTheCodeIsKept)
{
    change_pointerX(1, pointer::hand);
    std::vector<UInt32> hand = shown();
    inBackground = 1;
    change_pointerX(1, pointer::zoom_in);
    EXPECT_EQ(shown(), hand);
    // The result is zoom_in although the hand stayed on show, so the code was recorded in the
    // background.
    EXPECT_EQ(change_pointerX(1, pointer::arrow), pointer::zoom_in);
}

TEST_F(Pointer, WhileTheSkyIsDraggedEveryCodeShowsTheDragHand)
{
    std::vector<UInt32> drag = shape_of(Drag_pointer);
    Mouse_op = Mouse_pan;
    for (long code : {pointer::arrow, pointer::hand, pointer::clock_start}) {
        change_pointerX(1, code);
        std::vector<UInt32> pixels = shown();
        EXPECT_EQ(pixels, drag) << "code " << code;
    }
    // The drag must end before the next change, since while it lasts each code tried above gives
    // the drag hand.
    Mouse_op = Mouse_none;
    change_pointerX(1, pointer::hand);
    std::vector<UInt32> pixels = shown();
    EXPECT_NE(pixels, drag);
}
