// Fonts by table entry, text drawing, and labels placed through the label grid.
#include "DrawingFixture.h"

#include "SkyDisplay/LabelPlacementGrid.h"
#include "Toolbox/Fonts.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cstring>

namespace {

// Checks label and text drawing by comparing whole pictures: a label is placed, the expected
// result is drawn with plain line and text calls, and the bytes of the back buffer must agree. The
// label grid is the global Place_info, made when the first label is put down and freed after each
// test. Its marks stay until they are cleared, so the order of the calls in a test decides where
// later labels go. The last tests turn to the font table and the text measures on the same
// surfaces.
constexpr long kRed = 67;
constexpr long kLabelFont = 13;

}  // namespace

class Labels : public DrawingSurfaces {
protected:
    void SetUp() override
    {
        DrawingSurfaces::SetUp();
        open_window(1, kWidth, kHeight);
    }
    void TearDown() override
    {
        // The grid is global and would otherwise carry its marks into the next test.
        free_moveable_text();
        DrawingSurfaces::TearDown();
    }

    // Cells lie row by row, so column 3 of row 8 is at 8 * columns + 3. Nothing is checked here:
    // the grid must exist and the position must lie inside it.
    UInt8 cell(long column, long row) const { return Place_info->cells[row * Place_info->columns + column]; }

    // The picture of drawing `draw` on a cleared back buffer.
    std::vector<UInt8> drawing(const std::function<void()>& draw)
    {
        // Clears the pixels only. Marks in the label grid survive, so a label placed in an earlier
        // picture still blocks its cells.
        clear(0);
        draw();
        return back_bytes();
    }
};

TEST_F(Labels, AFreeHomeCellPutsTheTextAtItsPointWithoutLeader)
{
    clear_moveable_text();  // no grid yet: nothing
    EXPECT_EQ(Place_info, nullptr);
    std::vector<UInt8> placed = drawing([] { put_moveable_textX(2, "M31", 50, 60, kRed, -1, kLabelFont, 1); });
    ASSERT_NE(Place_info, nullptr);
    std::vector<UInt8> plain = drawing([] { put_textX(2, "M31", 50, 60, kRed, -1, kLabelFont, 1); });
    EXPECT_EQ(placed, plain);
    // Guards against two blank pictures passing as equal.
    EXPECT_NE(placed, drawing([] {}));
    EXPECT_EQ(cell(50 / Place_info->cell_width, 60 / Place_info->cell_height), 1);
}

TEST_F(Labels, ASecondLabelAtThePointMovesUpAndGetsALeaderLine)
{
    put_moveable_textX(2, "M31", 50, 60, kRed, -1, kLabelFont, 1);
    // The copy serves for the cell sizes; cell() goes on reading the live grid.
    const Place_info_str grid = *Place_info;
    long column = 50 / grid.cell_width, row = 60 / grid.cell_height;
    std::vector<UInt8> placed = drawing([] { put_moveable_textX(2, "M32", 50, 60, kRed, -1, kLabelFont, 1); });
    EXPECT_EQ(cell(column, row - 1), 1);
    EXPECT_EQ(cell(column, row + 1), 0);

    // Works out where the label must land, one row up. The text starts at the cell's left edge, or
    // at the next one if the point lies to the right of it. With cells of 8 by 16, say, column 6
    // starts at 48, and 50 > 48 moves px to 56; row 2 starts at 32, and 60 - 8 > 32 moves py to
    // 48. The leader then runs from (50, 52) to (56, 40).
    long half = grid.cell_height / 2;
    long px = column * grid.cell_width, py = (row - 1) * grid.cell_height;
    if (50 > px)
        px += grid.cell_width;
    if (60 - half > py)
        py += grid.cell_height;
    std::vector<UInt8> expected = drawing([&] {
        draw_lineX(2, 50, 60 - half, px, py - half, kRed, 0);
        put_textX(2, "M32", px, py, kRed, -1, kLabelFont, 1);
    });
    EXPECT_EQ(placed, expected);

    // Clearing removes the marks but keeps the grid, which is why cell() can still be used.
    clear_moveable_text();
    EXPECT_EQ(cell(column, row), 0);
    EXPECT_EQ(cell(column, row - 1), 0);
}

TEST_F(Labels, LabelsBeyondTheEdgesAreTestedAgainstTheLastColumnAndRow)
{
    put_moveable_textX(2, "NGC 7000", kWidth + 40, kHeight + 40, kRed, -1, kLabelFont, 1);
    long last_column = Place_info->columns - 1, last_row = Place_info->rows - 1;
    EXPECT_EQ(cell(last_column, last_row), 1);
    put_moveable_textX(2, "NGC 7001", -30, -30, kRed, -1, kLabelFont, 1);
    EXPECT_EQ(cell(0, 0), 1);
}

TEST_F(Labels, WhenEveryCandidateIsTakenTheNextOneIsUsedUnmarked)
{
    // This label only brings the grid into being, so that its cell sizes can be read.
    put_moveable_textX(2, "x", 0, 0, kRed, -1, kLabelFont, 1);
    const Place_info_str grid = *Place_info;
    std::memset(Place_info->cells, 1, size_t(grid.columns) * size_t(grid.rows));
    // The point lies in column 5, row 6, a little off the cell's corner, so the candidate two
    // columns right and two rows up is column 7, row 4.
    long x = 5 * grid.cell_width + 3, y = 6 * grid.cell_height + 2;
    std::vector<UInt8> placed = drawing([&] { put_moveable_textX(2, "M42", x, y, kRed, -1, kLabelFont, 1); });
    long half = grid.cell_height / 2;
    long px = 7 * grid.cell_width, py = 4 * grid.cell_height;  // the candidate (+2, -2)
    if (x > px)
        px += grid.cell_width;
    // With cells of 8 by 16, say, the point is (43, 98): 43 > 56 fails, so px stays 56, while 98 -
    // 8 > 64 moves py down to 80.
    if (y - half > py)
        py += grid.cell_height;
    std::vector<UInt8> expected = drawing([&] {
        draw_lineX(2, x, y - half, px, py - half, kRed, 0);
        put_textX(2, "M42", px, py, kRed, -1, kLabelFont, 1);
    });
    EXPECT_EQ(placed, expected);
}

// A label takes every cell its text covers, so that a second label beside it moves away; the
// sky's names take their cells too, a star name only where they are free.
TEST_F(Labels, ALabelTakesTheCellsItCoversAndStarNamesOnlyFreeOnes)
{
    put_moveable_textX(2, "x", 0, 0, kRed, -1, kLabelFont, 1);
    const Place_info_str grid = *Place_info;
    clear_moveable_text();
    const long y = 6 * grid.cell_height + 2;
    put_moveable_textX(2, "Andromeda Galaxy", 2 * grid.cell_width, y, kRed, -1, kLabelFont, 1);
    // Widths depend on the surface's current font, so the label's font is chosen before measuring.
    set_fontX(2, kLabelFont);
    // Rounds up to whole cells: a text 100 pixels wide on cells of 8 covers (100 + 7) / 8 = 13.
    // The label starts exactly on column 2, so no further cell is touched.
    const long covered = (get_text_widthX(2, "Andromeda Galaxy") + grid.cell_width - 1) / grid.cell_width;
    ASSERT_GE(covered, 2);
    for (long c = 2; c < 2 + covered; ++c)
        EXPECT_EQ(cell(c, 6), 1) << c;
    EXPECT_EQ(cell(2 + covered, 6), 0);

    EXPECT_FALSE(reserve_label_cells(2, "Mirach", 3 * grid.cell_width, y, kLabelFont, true)) << "a star name gives way";
    EXPECT_EQ(cell(2 + covered, 6), 0) << "and takes nothing";
    // With false as the last argument the same taken cells are no obstacle. The next call asks for
    // free cells again and gets them two rows down, in row 8.
    EXPECT_TRUE(reserve_label_cells(2, "Andromeda", 3 * grid.cell_width, y, kLabelFont, false));
    EXPECT_TRUE(reserve_label_cells(2, "Mirach", 3 * grid.cell_width, y + 2 * grid.cell_height, kLabelFont, true));
    EXPECT_EQ(cell(3, 8), 1);
    EXPECT_FALSE(reserve_label_cells(2, "Alpheratz", 3 * grid.cell_width, y + 2 * grid.cell_height, kLabelFont, true));
}

// A grown sky window gets a grid of its new size, so that a label in the new area stays at its
// point instead of being pushed back to the old last column.
TEST_F(Labels, TheGridIsMadeAgainWhenTheSkyWindowsSizeChanges)
{
    put_moveable_textX(2, "M1", 10, 10, kRed, -1, kLabelFont, 1);
    const long cell_width = Place_info->cell_width, old_columns = Place_info->columns;
    EXPECT_EQ(old_columns, kWidth / cell_width);
    // Only the width in the state changes; the next label call has to notice it and replace the
    // grid.
    state_.display.win_width = 3 * kWidth;
    const long x = 2 * kWidth + 5;
    put_moveable_textX(2, "M2", x, 10, kRed, -1, kLabelFont, 1);
    EXPECT_EQ(Place_info->columns, 3 * kWidth / cell_width);
    EXPECT_EQ(cell(x / cell_width, 10 / Place_info->cell_height), 1);
    EXPECT_EQ(cell(old_columns - 1, 10 / Place_info->cell_height), 0);
}

TEST_F(Labels, AZeroSizedGridPlacesLabelsAtTheirPoints)
{
    init_moveable_text(0, 0, kLabelFont);
    ASSERT_NE(Place_info, nullptr);
    EXPECT_EQ(Place_info->columns, 0);
    // With no cells allocated, cell() must not be used in this test, and clearing has to cope with
    // the null pointer.
    EXPECT_EQ(Place_info->cells, nullptr);
    clear_moveable_text();
    std::vector<UInt8> placed = drawing([] { put_moveable_textX(2, "M1", 20, 20, kRed, -1, kLabelFont, 1); });
    std::vector<UInt8> plain = drawing([] { put_textX(2, "M1", 20, 20, kRed, -1, kLabelFont, 1); });
    EXPECT_EQ(placed, plain);
}

TEST_F(Labels, FontEntriesSetFaceSizeAndFontAndANegativeEntryChangesNothing)
{
    set_fontX(2, 23);
    EXPECT_EQ(back_->txSize, 12);
    short mono = 0;
    // A Pascal string begins with its length, here 16. The literal is split because D and e are
    // hex digits and would be read as part of the escape.
    GetFNum(reinterpret_cast<const unsigned char*>("\x10"
                                                   "DejaVu Sans Mono"),
            &mono);
    EXPECT_EQ(back_->txFont, mono);
    set_fontX(2, 14);
    EXPECT_EQ(back_->txFace, bold);
    EXPECT_EQ(back_->txSize, 20);

    // Another surface is made current first, to show that a negative entry does not even switch
    // ports.
    set_dsurfX(1);
    set_fontX(2, -1);
    GrafPtr current;
    GetPort(&current);
    EXPECT_NE(current, back_);
    EXPECT_EQ(back_->txSize, 20);

    set_fontX(2, 500);  // no such entry: the system font at 12 points
    EXPECT_EQ(back_->txFont, systemFont);
    EXPECT_EQ(back_->txSize, 12);
    EXPECT_EQ(back_->txFace, normal);
}

TEST_F(Labels, EveryEntryOfTheProgramsFontTableNamesAnInstalledFont)
{
    for (long n = 0; n <= 24; ++n) {
        set_fontX(2, n);
        // An entry that is not found falls back to the system font, as 500 does above, so that
        // font here means a failed lookup.
        EXPECT_NE(back_->txFont, systemFont) << "entry " << n;
        EXPECT_GE(back_->txSize, 9) << "entry " << n;
    }
}

TEST_F(Labels, TextMeasuresAndTextDrawing)
{
    set_fontX(2, 7);
    long average = -1, height = -1;
    get_text_extentsX(2, nullptr, nullptr, nullptr);
    get_text_extentsX(2, nullptr, &average, &height);
    FontInfo info;
    // Measures the current port, and so relies on the calls above having left surface 2 current.
    GetFontInfo(&info);
    EXPECT_EQ(height, info.ascent + info.descent + info.leading);
    EXPECT_EQ(average, TextWidth("XXXXX", 0, 5) / 5);
    EXPECT_EQ(get_text_widthX(2, "Vega"), TextWidth("Vega", 0, 4));

    std::vector<UInt8> before = back_bytes();
    put_textX(2, nullptr, 10, 20, kRed, -1, 7, 1);
    put_textX(2, "", 10, 20, kRed, -1, 7, 1);
    put_textX(5, "no window", 10, 20, kRed, -1, 7, 1);
    EXPECT_EQ(back_bytes(), before);

    set_pensX(2, -1, 69);
    // The background 67 applies to this text alone; the 69 set just before must be in force again
    // afterwards.
    put_textX(2, "Vega", 10, 20, kRed, 67, 7, 1);
    RGBColor back;
    GetBackColor(&back);
    EXPECT_EQ(GetNearestPaletteIndex(&back), 69);  // restored
    EXPECT_NE(back_bytes(), before);
}
