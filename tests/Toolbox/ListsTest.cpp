// List Manager: a one-column list as the dialogs use it, driven by scripted clicks: single
// selection, double clicks, empty cells, ranges, scrolling with its scroll bar.
#include "HeadlessDesktop.h"
#include "TestSupport.h"

#include <string>

namespace {

// Content at global (100, 100); the list view is local (10, 10)-(110, 193): 183 wide, and with
// the default cell height of the port's font it shows a few rows.
class ListsTest : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        Rect bounds{100, 100, 300, 400};
        window_ = NewCWindow(nullptr, &bounds, PString("List"), true, documentProc, kFirstWindowOfClass, false, 0);
        SetPort(window_);
        TextFont(21);
        TextSize(12);
        Rect view{10, 10, 110, 193};
        ListBounds data{0, 0, 0, 1};
        list_ = LNew(&view, &data, Point{0, 0}, 0, window_, true, false, false, true);
        SetListSelectionFlags(list_, SInt8(lOnlyOne | lNoNilHilite));
    }
    void TearDown() override
    {
        LDispose(list_);
        DisposeWindow(window_);
        HeadlessDesktop::TearDown();
    }

    void add_rows(int count)
    {
        for (int i = 0; i < count; ++i) {
            std::string text = "Row " + std::to_string(i);
            short row = LAddRow(1, 32767, list_);
            LSetCell(text.data(), short(text.size()), Cell{row, 0}, list_);
        }
    }
    // Global point over a row shown in the view.
    std::string over_row(int shownRow) const
    {
        int v = 100 + 10 + shownRow * (**list_).cellSize.v + (**list_).cellSize.v / 2;
        return "150 " + std::to_string(v);
    }
    // Runs the script and passes each of its presses to the list; the last answer.
    bool clicks(const std::string& script, int presses, UInt16 modifiers = 0)
    {
        feed(script);
        bool result = false;
        for (int i = 0; i < presses; ++i) {
            EventRecord event;
            while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
            Point local = event.where;
            GlobalToLocal(&local);
            result = LClick(local, UInt16(event.modifiers | modifiers), list_);
        }
        return result;
    }
    std::vector<short> selected_rows() const
    {
        std::vector<short> rows;
        Cell c{0, 0};
        while (LGetSelect(true, &c, list_)) {
            rows.push_back(c.v);
            ++c.v;
        }
        return rows;
    }

    WindowPtr window_ = nullptr;
    ListHandle list_ = nullptr;
};

TEST_F(ListsTest, CellsAreAsWideAsTheViewAndKeepTheirTexts)
{
    add_rows(3);
    EXPECT_EQ((**list_).cellSize.h, 183);
    EXPECT_GT((**list_).cellSize.v, 0);
    char text[32];
    short length = sizeof text;
    LGetCell(text, &length, Cell{1, 0}, list_);
    EXPECT_EQ(std::string(text, size_t(length)), "Row 1");
    length = 3;
    LGetCell(text, &length, Cell{1, 0}, list_);
    EXPECT_EQ(length, 3) << "cut to the buffer";
    length = sizeof text;
    LGetCell(text, &length, Cell{7, 0}, list_);
    EXPECT_EQ(length, 0) << "no such cell";
}

TEST_F(ListsTest, OneSelectionAndDoubleClicks)
{
    add_rows(3);
    EXPECT_FALSE(clicks("click " + over_row(1), 1));
    EXPECT_EQ(selected_rows(), std::vector<short>{1});
    EXPECT_FALSE(clicks("wait 5\nclick " + over_row(2), 1));
    EXPECT_EQ(selected_rows(), std::vector<short>{2}) << "only one at a time";
    EXPECT_TRUE(clicks("wait 60\ndblclick " + over_row(0), 2));
    EXPECT_EQ(selected_rows(), std::vector<short>{0});
    EXPECT_FALSE(clicks("wait 60\nclick " + over_row(0) + "\nwait 40\nclick " + over_row(0), 2)) << "too slow";
    EXPECT_FALSE(clicks("wait 60\nclick " + over_row(1) + "\nclick " + over_row(2), 2)) << "another cell";
    EXPECT_EQ(LLastClick(list_).v, 2);
}

TEST_F(ListsTest, EmptyCellsAndEmptySpaceSelectNothing)
{
    add_rows(2);
    LAddRow(1, 32767, list_);  // row 2 stays empty
    clicks("click " + over_row(2), 1);
    EXPECT_TRUE(selected_rows().empty());
    clicks("wait 60\nclick " + over_row(0), 1);
    clicks("wait 60\nclick " + over_row(5), 1);  // below the last row
    EXPECT_TRUE(selected_rows().empty());
}

TEST_F(ListsTest, DraggingAndModifiersWithoutOnlyOne)
{
    SetListSelectionFlags(list_, 0);
    add_rows(5);
    clicks("drag " + over_row(1) + " " + over_row(3) + " 4", 1);
    EXPECT_EQ(selected_rows(), (std::vector<short>{1, 2, 3}));
    clicks("wait 60\nclick " + over_row(0), 1, cmdKey);
    EXPECT_EQ(selected_rows(), (std::vector<short>{0, 1, 2, 3})) << "command adds a cell";
    clicks("wait 60\nclick " + over_row(4), 1);
    clicks("wait 60\nclick " + over_row(2), 1, shiftKey);
    EXPECT_EQ(selected_rows(), (std::vector<short>{2, 3, 4})) << "shift extends from the last click";
    LDelRow(1, 3, list_);
    EXPECT_EQ(selected_rows(), (std::vector<short>{2, 3}));
    LDelRow(0, 0, list_);
    EXPECT_EQ((**list_).dataBounds.bottom, 0);
}

TEST_F(ListsTest, TheScrollBarScrollsTheRows)
{
    add_rows(20);
    short fullRows = short(100 / (**list_).cellSize.v);
    ControlHandle bar = (**list_).vScroll;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetControlMaximum(bar), 20 - fullRows);
    // A click on the down arrow (bottom of the bar, right of the view).
    clicks("click 301 205", 1);
    EXPECT_EQ((**list_).visible.top, 1);
    EXPECT_EQ(GetControlValue(bar), 1);
    LScroll(0, 100, list_);
    EXPECT_EQ((**list_).visible.top, 20 - fullRows) << "no further than the last row";
    LSetSelect(true, Cell{2, 0}, list_);
    LAutoScroll(list_);
    EXPECT_EQ((**list_).visible.top, 2);
    EXPECT_FALSE(clicks("click " + over_row(0), 1));
    EXPECT_EQ(selected_rows(), std::vector<short>{2}) << "the row shown at the top";
}

// The wheel over the cells or the bar scrolls three rows a notch, within the rows; elsewhere in
// the window, or over another window, it finds no list.
TEST_F(ListsTest, TheWheelOverTheListScrollsThreeRowsANotch)
{
    add_rows(20);
    const short last_top = short(20 - 100 / (**list_).cellSize.v);
    struct Case {
        Point pt;  // local
        short notches;
        bool over_list;
        short top;  // the first row shown after
    };
    const Case cases[] = {
        {{50, 50}, -1, true, 3},          {{50, 200}, -1, true, 6}, {{50, 50}, 1, true, 3},
        {{50, 50}, -100, true, last_top}, {{50, 50}, 100, true, 0}, {{150, 50}, -1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LWheelScroll(window_, c.pt, c.notches), c.over_list) << c.pt.h << ", " << c.pt.v;
        EXPECT_EQ((**list_).visible.top, c.top) << c.pt.h << ", " << c.pt.v << " by " << c.notches;
        EXPECT_EQ(GetControlValue((**list_).vScroll), c.top);
    }
    Rect other_bounds{320, 100, 420, 300};
    WindowPtr other =
        NewCWindow(nullptr, &other_bounds, PString("Other"), true, documentProc, kFirstWindowOfClass, false, 0);
    EXPECT_FALSE(LWheelScroll(other, Point{50, 50}, -1)) << "the list is in another window";
    DisposeWindow(other);
}

}  // namespace
