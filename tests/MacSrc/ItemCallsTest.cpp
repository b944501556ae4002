// The Windows-style item calls on a dialog of the test's own, the date and time text parsers
// and the window calls of the same family.
#include "Support/WindowTable.h"

#include "Catalogues/INIT.h"
#include "MacSrc/STUBS_ITEMS.h"

#include <array>
#include <string>

namespace {

// Lower case on purpose: the date cases spell months as "Jul", "jul" and "JULY", so the parser has
// to match them without regard to case and from a shortened name.
const char* const kMonthNames[Month_count] = {"january", "february", "march",     "april",   "may",      "june",
                                              "july",    "august",   "september", "october", "november", "december"};

// The start-up's month names and the before-era marker, for as long as the object lives.
struct Calendar_texts {
    // Months and Mess hold bare pointers into these strings, so the object has to outlive each
    // parser call and must not be copied or moved: a short name may be stored inside the string
    // object itself.
    std::array<std::string, Month_count> names;
    std::string marker = "B.C.";
    Calendar_texts()
    {
        // Each name is assigned before its data() is taken, because assigning afterwards could
        // move the characters and leave Months with an old pointer.
        for (int m = 0; m < Month_count; ++m) {
            names[size_t(m)] = kMonthNames[m];
            Months[m].name = names[size_t(m)].data();
        }
        Mess[106] = marker.data();
    }
    // Clears the shared tables before the strings die, so no later test reads freed text. The
    // pointers go to null, not to the values they had before the object was made.
    ~Calendar_texts()
    {
        for (Month_str& month : Months)
            month.name = nullptr;
        Mess[106] = nullptr;
    }
};

class ItemCalls : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        add_dialog(22);
        // The resource number is 128 plus the window number, here 150, and add_dialog(22) has to
        // supply that resource first. The dialog is opened in front of the other windows.
        dialog_ = GetNewDialog(128 + 22, nullptr, kFirstWindowOfClass);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes before the base class takes down the window setting it was opened in.
        DisposeDialog(dialog_);
        WindowTable::TearDown();
    }
    // The size counts the closing zero, so 8 returns at most 7 characters. It must not exceed the
    // 256 bytes of the local buffer, whose text is copied into the returned string before the
    // buffer goes away.
    std::string edit_text(long size = 256)
    {
        char buffer[256];
        return GetDlgEditText(dialog_, kItemEdit, buffer, size);
    }
    DialogPtr dialog_ = nullptr;
};

}  // namespace

// Numeric dates are read as month, day, year, while tagDATE is listed as day, month, year. "12"
// therefore changes only the month and leaves day 1 and year 2000. Two-digit years are taken as
// they stand (99 is the year 99), and a B.C. year comes back negative.
TEST(DateText, ReadsNumericAndNamedDatesKeepingTheFieldsItLeavesOut)
{
    Calendar_texts texts;
    struct Case {
        const char* text;
        bool read;
        tagDATE date;  // day, month, year; the start is 1, 1, 2000
    } cases[] = {
        {"12/25/2001", true, {25, 12, 2001}},
        {"12", true, {1, 12, 2000}},
        {"12/25", true, {25, 12, 2000}},
        {"3/15/99", true, {15, 3, 99}},
        {"Jul 4 1776", true, {4, 7, 1776}},
        {"Jul 14", true, {14, 7, 2000}},
        {"Jul 4", true, {4, 7, 2000}},
        {"jul 4 1776", true, {4, 7, 1776}},
        {"JULY 4 1776", true, {4, 7, 1776}},
        {"Mar 15 44 B.C.", true, {15, 3, -44}},
        {"December. 31, 9999 A.D.", true, {31, 12, 9999}},  // as the date texts are written
        {"3/15/44 B.C.", true, {15, 3, -44}},
        {"", false, {1, 1, 2000}},
        {"   ", false, {1, 1, 2000}},
        {"Smarch 3 2001", false, {1, 1, 2000}},
        {"0/3/2001", false, {1, 1, 2000}},
        {"-4/3/2001", false, {1, 1, 2000}},
    };
    for (const Case& c : cases) {
        // A fresh start date for each case makes both rules visible: fields left out keep 1, 1,
        // 2000, and a refused text changes none of them, even when its later parts are readable,
        // as in "0/3/2001".
        tagDATE date{1, 1, 2000};
        EXPECT_EQ(DateStringToDMY(c.text, &date), c.read) << c.text;
        EXPECT_EQ(date.day, c.date.day) << c.text;
        EXPECT_EQ(date.month, c.date.month) << c.text;
        EXPECT_EQ(date.year, c.date.year) << c.text;
    }
}

TEST(DateText, AnUnloadedEraMarkerNeverNegatesTheYear)
{
    Calendar_texts texts;
    // Only the marker is taken away. The month names stay loaded, so "Mar 15 44" still parses, and
    // the year has to come out as 44, not -44.
    Mess[106] = nullptr;
    tagDATE date{1, 1, 2000};
    ASSERT_TRUE(DateStringToDMY("Mar 15 44", &date));
    EXPECT_EQ(date.year, 44);
}

// Twelve is the special hour: 12:05 am becomes 0:05 and 12:15 pm stays 12:15, while 7:30 pm
// becomes 19:30. Without a colon within reach the minutes keep their start, so "7" gives 7:55.
TEST(TimeText, ReadsHoursAndMinutesOnTheTwentyFourHourClock)
{
    struct Case {
        const char* text;
        bool read;
        int hours, minutes;  // the start is 5:55:30
    } cases[] = {
        {"7:30 pm", true, 19, 30},
        {"12:15 pm", true, 12, 15},
        {"12:30 PM", true, 12, 30},
        {"12:05 am", true, 0, 5},
        {"11:59 am", true, 11, 59},
        {"7", true, 7, 55},
        {"23:10", true, 23, 10},
        {"7:3", true, 7, 3},
        {"", false, 5, 55},
        {"pm", false, 5, 55},
        {"noon", false, 5, 55},
        {"7                        :30", true, 7, 55},  // the colon lies beyond the first 24 characters
    };
    for (const Case& c : cases) {
        tagTIME time{5, 55, 30};
        EXPECT_EQ(TimeStringToHMS(c.text, &time, 0), c.read) << c.text;
        EXPECT_EQ(time.hours, c.hours) << c.text;
        EXPECT_EQ(time.minutes, c.minutes) << c.text;
        // A successful read sets the seconds to 0 although the texts never name them; a refused
        // one leaves the 30 in place.
        EXPECT_EQ(time.seconds, c.read ? 0 : 30) << c.text;
    }
}

TEST_F(ItemCalls, ControlValuesRangesAndTitles)
{
    // The range comes first so that 42 and the later -7 both lie inside -10 to 50.
    IntSetDlgItemRange(dialog_, kItemScroll, -10, 50);
    IntSetDlgItemValue(dialog_, kItemScroll, 42);
    long value = 0;
    IntGetDlgItemValue(dialog_, kItemScroll, &value);
    EXPECT_EQ(value, 42);
    // The control holds whole numbers, so -7.9 is cut to -7 and reads back as -7.0; rounding would
    // give -8.
    FloatSetDlgItemValue(dialog_, kItemScroll, -7.9);
    double real = 0;
    FloatGetDlgItemValue(dialog_, kItemScroll, &real);
    EXPECT_EQ(real, -7.0) << "truncated toward zero";
    CheckDlgButton(dialog_, kItemCheck, 1);
    IntGetDlgItemValue(dialog_, kItemCheck, &value);
    EXPECT_EQ(value, 1);
    char title[256];
    EXPECT_STREQ(GetDlgItemText(dialog_, kItemCheck, title), "Lines");
}

TEST_F(ItemCalls, EditTextsAsNumbersAndCutTexts)
{
    // Real numbers are written with two decimals, and a positive one gets a space where the minus
    // sign would stand: 3.14159 becomes " 3.14" and -12.5 becomes "-12.50".
    FloatSetDlgEditValue(dialog_, kItemEdit, 3.14159);
    EXPECT_EQ(edit_text(), " 3.14");
    FloatSetDlgEditValue(dialog_, kItemEdit, -12.5);
    EXPECT_EQ(edit_text(), "-12.50");
    double real = 0;
    FloatGetDlgEditValue(dialog_, kItemEdit, &real);
    EXPECT_EQ(real, -12.5);
    IntSetDlgEditValue(dialog_, kItemEdit, -305);
    EXPECT_EQ(edit_text(), "-305");
    long whole = 0;
    IntGetDlgEditValue(dialog_, kItemEdit, &whole);
    EXPECT_EQ(whole, -305);
    // A text without a number reads as 0. The variable still holds -305 from the call before, so
    // the 0 proves that the call wrote its result.
    SetDlgEditText(dialog_, kItemEdit, "Aldebaran and Vega");
    IntGetDlgEditValue(dialog_, kItemEdit, &whole);
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(edit_text(8), "Aldebar");
}

TEST_F(ItemCalls, SetWindowPosMovesWithoutResizingWhenTheWidthIsZero)
{
    WindowPtr window = GetDialogWindow(dialog_);
    // The position is given as x, y but Rect as top, left, bottom, right. With width 0 the height
    // of 10 is ignored too: the window keeps its 300 by 200 size and spans 140 to 340 down and 220
    // to 520 across.
    SetWindowPos(window, nullptr, 220, 140, 0, 10, 0);
    Rect bounds;
    GetWindowBounds(window, kWindowContentRgn, &bounds);
    EXPECT_TRUE(same_rect(bounds, Rect{140, 220, 340, 520}));
    // With a real width both sizes count: left 10 plus 120 gives right 130, and top 60 plus 90
    // gives bottom 150.
    SetWindowPos(window, nullptr, 10, 60, 120, 90, 0);
    GetWindowBounds(window, kWindowContentRgn, &bounds);
    EXPECT_TRUE(same_rect(bounds, Rect{60, 10, 150, 130}));
}
