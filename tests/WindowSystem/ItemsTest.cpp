// The core's item accessors on an open window of the table, messages to process procedures,
// the progress bar and the timer flags.
#include "Support/WindowTable.h"

#include "Astronomy/Dates.h"
#include "Catalogues/INIT.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <string>

namespace {

// Exercises the item accessors of one open dialog window by setting a value, reading it back and,
// for the progress bar, sampling the pixels drawn. The fixture opens the window afresh for each
// test, and the tests then name it by window and item number. Date parsing relies on the month
// table, so the fixture lends July a name and takes it away again. Messages sent to a process
// procedure end up in two file-level variables, which hold the last one received.
constexpr long kTool = 22;

Message_str gReceived{};
long gReceivedBy = 0;
// Copies the whole message instead of keeping its pointer, so that a test can read it after the
// sending call has returned.
long note_message(State_str*, Message_str* message, long n)
{
    gReceived = *message;
    gReceivedBy = n;
    return 1;
}

class Items : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        add_dialog(kTool);
        ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
        // The table counts from 0, so index 6 is July. The array is static because the table keeps
        // a pointer to it after SetUp has returned.
        static char july[] = "july";
        Months[6].name = july;
    }
    void TearDown() override
    {
        Months[6].name = nullptr;
        WindowTable::TearDown();
    }
    // The colour of a pixel of the window's content as 0xRRGGBB.
    static UInt32 pixel(long n, short h, short v)
    {
        // The caller's port is put back before returning, so that sampling a pixel does not
        // redirect later drawing.
        GrafPtr saved;
        GetPort(&saved);
        SetPort(GetWindowPort(Windows[n]->window));
        RGBColor colour;
        GetCPixel(h, v, &colour);
        SetPort(saved);
        // Colour components have 16 bits and only the high byte of each is kept: 0xFFFF, 0, 0
        // gives 0xFF0000.
        return UInt32(colour.red >> 8) << 16 | UInt32(colour.green >> 8) << 8 | (colour.blue >> 8);
    }
};

}  // namespace

TEST_F(Items, ValuesAndTextsRoundTrip)
{
    set_int_item_rangeX(kTool, kItemScroll, 0, 500);
    set_int_item_valueX(kTool, kItemScroll, 321);
    EXPECT_EQ(get_int_item_valueX(kTool, kItemScroll), 321);
    // The fraction is cut off, not rounded: 99.9 comes back as 99.
    set_float_item_valueX(kTool, kItemScroll, 99.9);
    EXPECT_EQ(get_float_item_valueX(kTool, kItemScroll), 99.0);
    set_int_edit_valueX(kTool, kItemEdit, -42);
    EXPECT_EQ(get_int_edit_valueX(kTool, kItemEdit), -42);
    set_float_edit_valueX(kTool, kItemEdit, 2.5);
    EXPECT_DOUBLE_EQ(get_float_edit_valueX(kTool, kItemEdit), 2.5);
    set_static_text_itemX(kTool, kItemEdit, "Sirius", 0);
    EXPECT_EQ(get_float_edit_valueX(kTool, kItemEdit), 0.0);
    EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "Sirius");
    set_checkbox_itemX(kTool, kItemCheck, 1);
    EXPECT_EQ(get_checkbox_stateX(kTool, kItemCheck), 1);
    toggle_gadgetX(kTool, kItemCheck, 0, 0);
    EXPECT_EQ(get_checkbox_stateX(kTool, kItemCheck), 0);
    char title[6];
    EXPECT_STREQ(get_item_textX(kTool, kItemOK, title, sizeof title), "OK");
    // The size counts the terminating zero, so 4 leaves room for three characters.
    EXPECT_STREQ(get_item_textX(kTool, kItemCheck, title, 4), "Lin");
    EXPECT_EQ(get_item_textX(kTool, kItemCheck, nullptr, 4), nullptr);
}

TEST_F(Items, ClosedWindowsAndWindowsWithoutDialogReadAsNothing)
{
    set_checkbox_itemX(kTool, kItemCheck, 1);
    // Only the open flag changes and the dialog stays in place, so the check box can be read again
    // once the flag is back.
    Windows[kTool]->open = 0;
    EXPECT_EQ(get_checkbox_stateX(kTool, kItemCheck), 0);
    set_checkbox_itemX(kTool, kItemCheck, 0);
    Windows[kTool]->open = 1;
    EXPECT_EQ(get_checkbox_stateX(kTool, kItemCheck), 1) << "a closed window's check box is not set";
    EXPECT_EQ(get_int_item_valueX(40, kItemScroll), 0);
    EXPECT_STREQ(get_text_item_stringX(40, kItemEdit), "");
    set_int_item_valueX(40, kItemScroll, 3);
}

TEST_F(Items, TextItemStringsShareOneBuffer)
{
    set_static_text_itemX(kTool, kItemEdit, "first text", 0);
    char* first = get_text_item_stringX(kTool, kItemEdit);
    set_static_text_itemX(kTool, kItemEdit, "two", 0);
    char* second = get_text_item_stringX(kTool, kItemEdit);
    // A returned string lasts only until the next call: first was fetched for the longer text and
    // now reads "two". Code that needs two texts at once has to copy the first.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "two");
}

TEST_F(Items, DatesAndTimesFromEditTexts)
{
    // The fields start with values that differ from the expected ones, so that a kept field (2024)
    // can be told from a cleared one (10 h, 12.5 s).
    Date_str date{};
    date.year = 2024;
    date.month = 3;
    date.day = 9;
    date.hour = 10;
    date.seconds = 12.5;
    set_static_text_itemX(kTool, kItemEdit, "Jul 20", 0);
    EXPECT_EQ(get_date_from_itemX(kTool, kItemEdit, &date), 1);
    EXPECT_EQ(date.year, 2024) << "the year left out is the date's own";
    EXPECT_EQ(date.month, 7);
    EXPECT_EQ(date.day, 20);
    EXPECT_EQ(date.hour, 0) << "every other field is cleared";
    EXPECT_EQ(date.seconds, 0);

    set_static_text_itemX(kTool, kItemEdit, "", 0);
    EXPECT_EQ(get_date_from_itemX(kTool, kItemEdit, &date), 0);
    EXPECT_EQ(date.year, 0) << "an empty field is no date at all, not 18 July 1955";
    EXPECT_EQ(date.month, 0);
    EXPECT_EQ(date.day, 0);

    char shown[16] = "unchanged";
    date.hour = 4;
    date.minute = 5;
    set_static_text_itemX(kTool, kItemEdit, "9:07 pm", 0);
    EXPECT_EQ(get_time_from_itemX(kTool, kItemEdit, &date, shown), 1);
    EXPECT_STREQ(shown, "21:07");
    EXPECT_EQ(date.hour, 21);
    EXPECT_EQ(date.minute, 7);
    // Noon stays 12 where 9 pm became 21. The date may be null, in which case only the string is
    // written.
    set_static_text_itemX(kTool, kItemEdit, "12:30 pm", 0);
    EXPECT_EQ(get_time_from_itemX(kTool, kItemEdit, nullptr, shown), 1);
    EXPECT_STREQ(shown, "12:30");
    set_static_text_itemX(kTool, kItemEdit, "", 0);
    EXPECT_EQ(get_time_from_itemX(kTool, kItemEdit, &date, shown), 0);
    EXPECT_STREQ(shown, "12:30");
    // The 21 dates from "9:07 pm", as the call in between had no date to change.
    EXPECT_EQ(date.hour, 21) << "an empty field leaves the time alone";
}

TEST_F(Items, ShowHideAndDim)
{
    DialogPtr dialog = Windows[kTool]->dialog;
    hide_gadgetX(kTool, kItemHelp, 0);
    // Item numbers start at 1 and the vector at 0, hence the subtraction.
    EXPECT_TRUE(dialog->items[kItemHelp - 1].hidden);
    // Only 0 (hide) and 1 (show) act; 2 leaves the item as it was. The same holds for 7 in the
    // dimming calls below.
    hide_gadgetX(kTool, kItemHelp, 2);
    EXPECT_TRUE(dialog->items[kItemHelp - 1].hidden);
    hide_gadgetX(kTool, kItemHelp, 1);
    EXPECT_FALSE(dialog->items[kItemHelp - 1].hidden);
    hide_gadgetX(kTool, 0, 0);

    ControlHandle check = reinterpret_cast<ControlHandle>(dialog->items[kItemCheck - 1].handle);
    ghost_gadgetX(kTool, kItemCheck, 0);
    // The Control Manager uses highlight 255 for an inactive control and 0 for a normal one.
    EXPECT_EQ(GetControlHilite(check), 255);
    ghost_gadgetX(kTool, kItemCheck, 7);
    EXPECT_EQ(GetControlHilite(check), 255);
    ghost_gadgetX(kTool, kItemCheck, 1);
    EXPECT_EQ(GetControlHilite(check), 0);

    Rect box{};
    EXPECT_EQ(get_dialog_item_sizeX(kTool, kItemEdit, &box), 1);
    // A Rect lists top, left, bottom, right, so this item is 16 pixels high and 180 wide.
    EXPECT_TRUE(same_rect(box, Rect{20, 20, 36, 200}));
}

TEST_F(Items, TheProgressBarDrawsItsBoxAndCaptionOnlyAtTheStart)
{
    constexpr long kProgress = win::progress;
    add_dialog(kProgress, Rect{100, 100, 200, 400},
               {dialog_item(statText, {10, 10, 26, 290}, ""), dialog_item(userItem, {40, 20, 60, 220})});
    ASSERT_EQ(open_windowX(State, kProgress, 1, 0, nullptr), 1);
    const short row = 50;
    set_progress_itemX(kProgress, 2, 0, "Reading stars");
    EXPECT_STREQ(get_text_item_stringX(kProgress, 1), "Reading stars");
    EXPECT_NE(pixel(kProgress, 30, row), 0xFF0000u) << "0 %: an empty bar";
    // The caption is replaced by hand so that a later call that rewrote it would show.
    set_static_text_itemX(kProgress, 1, "kept", 0);
    set_progress_itemX(kProgress, 2, 50, "Ignored");
    EXPECT_STREQ(get_text_item_stringX(kProgress, 1), "kept");
    // The item spans columns 20 to 220; 4 pixels off each side leave 24 to 216. Half of 192 is 96,
    // so red runs from 24 through 119.
    EXPECT_EQ(pixel(kProgress, 24, row), 0xFF0000u);
    EXPECT_EQ(pixel(kProgress, 119, row), 0xFF0000u);
    EXPECT_NE(pixel(kProgress, 121, row), 0xFF0000u) << "half of the inset width of 192 pixels";
    EXPECT_NE(pixel(kProgress, 23, row), 0xFF0000u);
}

TEST_F(Items, MessagesReachOnlyAProcessProcedure)
{
    // The same message goes out before and after note_message is installed; only the second can
    // fill the variables checked below.
    fake_message(State, kTool, message_kind::window, kCloseRequest);
    records_[kTool].process = note_message;
    fake_message(State, kTool, message_kind::window, kCloseRequest);
    EXPECT_EQ(gReceivedBy, kTool);
    EXPECT_EQ(gReceived.type, message_kind::window);
    EXPECT_EQ(gReceived.sub, kCloseRequest);
    EXPECT_EQ(gReceived.gadget, 0);
    EXPECT_EQ(gReceived.command, 0);
}

TEST_F(Items, TimersAreFlags)
{
    start_timerX(kTool, 3, 1000);
    start_timerX(kTool, 9, 1000);
    EXPECT_EQ(gTimerOn[3], 1);
    // The timer was started for kTool and is stopped through window 1: the flag belongs to the
    // timer number alone.
    kill_timerX(1, 3);
    EXPECT_EQ(gTimerOn[3], 0);
    kill_timerX(1, -1);
    EXPECT_EQ(is_key_pressedX(65), 0);
}
