// Picture buttons and spin functions: the bevel's rings, a button without bevel, the number
// fields stepped within their limits, and presses held, clicked and released away, driven by
// scripted events on the aim panel's hours field.
#include "MacSrc/STUBS_PICTBUTTONS.h"

#include "Astronomy/Dates.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "Support/ScopedGlobal.h"
#include "Support/WindowTable.h"
#include "Toolbox/HeadlessDesktop.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr short kArrow = 1;  // the aim panel's up arrow in this fixture
constexpr short kHours = 13;

// The aim panel (18) and the magnitude window (22) with number fields; the aim panel's content
// lies at global (100, 100) and its item 1 is a bevelled picture button.
class SpinButtons : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        // The light and dark shades differ clearly, so a single corner pixel tells a raised frame
        // from a sunken one.
        gLightFrame = RGBColor{0xDDDD, 0xDDDD, 0xDDDD};
        gDarkFrame = RGBColor{0x5555, 0x5555, 0x5555};
        // With the content at global (100, 100), this box covers 110 to 130 both ways, so the
        // scripts' point 120, 120 hits its middle and 250, 250 lies well outside.
        std::vector<DialogItemResource> panel = {dialog_item(userItem, {10, 10, 30, 30})};
        // Fillers for items 2 to 12: items are numbered by their place in the list, so without
        // them the hours field would not be item 13.
        for (short item = 2; item < kHours; ++item)
            panel.push_back(dialog_item(statText | itemDisable, {200, 10, 210, 20}, ""));
        // Items 13 to 16 are the four number fields, 20 pixels apart: item 13 starts at 40 from
        // the top and item 16 at 100.
        for (short item = kHours; item <= 16; ++item)
            panel.push_back(dialog_item(
                editText, {short(40 + 20 * (item - kHours)), 10, short(56 + 20 * (item - kHours)), 60}, "0"));
        add_window(win::aim_panel, panel);
        add_window(win::show_mag,
                   {dialog_item(statText, {10, 10, 20, 20}, ""), dialog_item(statText, {10, 30, 20, 40}, ""),
                    dialog_item(statText, {10, 50, 20, 60}, ""), dialog_item(statText, {10, 70, 20, 80}, ""),
                    dialog_item(statText, {10, 90, 20, 100}, ""), dialog_item(editText, {40, 10, 56, 60}, "6")});
        // Item 1: bevel 2, no pictures; item 2: no bevel, the missing picture 999 when up.
        std::vector<DialogItemResource> planning;
        // Eight fillers, so that the date field added after them becomes item 9.
        for (short item = 1; item < 9; ++item)
            planning.push_back(
                dialog_item(statText | itemDisable, {10, short(10 * item), 20, short(10 * item + 8)}, ""));
        planning.push_back(dialog_item(editText, {40, 10, 56, 190}, ""));
        add_window(win::planning, planning);
        // Two entries of eight bytes, each made of two-byte numbers with the high byte first: 0x03
        // and 0xE7 make 999. The brace list keeps the zero bytes, at which a plain string literal
        // would end.
        std::string pictures = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, char(0xE7), 0, 0, 0, 0};
        resources_->add(FourCC("Pic#"), short(128 + win::aim_panel), pictures);
        ASSERT_EQ(open_windowX(State, win::aim_panel, 1, 0x04, nullptr), 1);
        ASSERT_EQ(open_windowX(State, win::show_mag, 1, 0x04, nullptr), 1);
        ASSERT_EQ(open_windowX(State, win::planning, 1, 0x04, nullptr), 1);
        panel_ = Windows[win::aim_panel]->dialog;
        // GetCPixel and the drawing calls use the current port and its local coordinates, so the
        // panel has to be current before a test looks at pixels.
        SetPort(GetDialogPort(panel_));
    }

    void add_window(long n, std::vector<DialogItemResource> items)
    {
        DialogResource dialog;
        // The other windows stand at 500 from the left, clear of the aim panel, which ends at 400,
        // so they cannot cover the button or catch its clicks.
        dialog.bounds = n == win::aim_panel ? Rect{100, 100, 300, 400} : Rect{100, 500, 300, 700};
        dialog.procID = noGrowDocProc;
        // The dialog finds its items by this number, so the DITL resource below has to be stored
        // under the same one.
        dialog.itemsID = short(128 + n);
        add(FourCC("DLOG"), short(128 + n), EncodeDialogResource(dialog));
        DialogItemListResource list;
        list.items = std::move(items);
        add(FourCC("DITL"), short(128 + n), EncodeDialogItemListResource(list));
    }

    long field(long n, short item)
    {
        long value = 0;
        IntGetDlgEditValue(Windows[n]->dialog, item, &value);
        return value;
    }
    void set_field(long n, short item, long value) { IntSetDlgEditValue(Windows[n]->dialog, item, value); }

    // Runs a script from a clean queue: an earlier script's end leaves a quit request behind,
    // and while an event is pending the headless clock stands still for polls that skip it.
    static void play(const std::string& script)
    {
        FlushEvents(everyEvent, 0);
        std::string message;
        EXPECT_TRUE(ToolboxFeedScript(script, &message)) << message;
        EventRecord event;
        // Takes the mouse-down off the queue, as the event loop would before it calls the tracking
        // code, which then sees only what follows. A script without a press would keep this loop
        // running for ever.
        while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
    }

    // Plays the script up to its press, then tracks the arrow while it is held. The result is 1
    // when the button is released over the arrow and 0 when it is released elsewhere.
    short press(const std::string& script, short function)
    {
        play(script);
        return TrackUserSpecialWithFunction(panel_, kArrow, 0, function);
    }
    bool raised_frame()
    {
        // A Rect leaves out its right and bottom edges, so the last pixel of the box from 10 to 30
        // is 29.
        RGBColor top_left, bottom_right;
        GetCPixel(10, 10, &top_left);
        GetCPixel(29, 29, &bottom_right);
        return top_left.red == gLightFrame.red && bottom_right.red == gDarkFrame.red;
    }

    DialogPtr panel_ = nullptr;
};

// A step that would pass a limit is dropped and the value is not pulled back: hours of 23 stay 23,
// and 30 stays 30. Function numbers follow no odd and even rule, as 1 raises the hours but 3
// lowers the minutes.
TEST_F(SpinButtons, NumberFieldsStepOnlyWithinTheirLimits)
{
    struct Case {
        short function;
        long window;
        short item;
        long start, expected;
    } cases[] = {
        {1, win::aim_panel, 13, 20, 21}, {1, win::aim_panel, 13, 23, 23},   {1, win::aim_panel, 13, 30, 30},
        {2, win::aim_panel, 13, 0, 0},   {3, win::aim_panel, 14, 5, 4},     {4, win::aim_panel, 14, 59, 59},
        {5, win::aim_panel, 15, 89, 90}, {6, win::aim_panel, 15, -90, -90}, {6, win::aim_panel, 15, -89, -90},
        {7, win::aim_panel, 16, 1, 0},   {8, win::aim_panel, 16, 58, 59},   {13, win::show_mag, 6, 16, 16},
        {13, win::show_mag, 6, 6, 7},    {14, win::show_mag, 6, -2, -2},
    };
    for (const Case& c : cases) {
        set_field(c.window, c.item, c.start);
        PerformFunction(c.function);
        EXPECT_EQ(field(c.window, c.item), c.expected) << "function " << c.function << " from " << c.start;
    }
    PerformFunction(9);  // the new-orbit window is not open: nothing happens
    // A known value in the hours field shows that an unknown function number only prints its
    // message and steps nothing.
    set_field(win::aim_panel, kHours, 5);
    ::testing::internal::CaptureStderr();
    PerformFunction(45);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Don't know this function\n");
    EXPECT_EQ(field(win::aim_panel, kHours), 5);
}

TEST_F(SpinButtons, DateStepsWrapTheMonthTheYearAndTheCalendar)
{
    // Writable arrays, because the month and message tables hold plain char pointers; static, so
    // the texts outlast the entries that point at them.
    static char names[12][12] = {"january", "february", "march",     "april",   "may",      "june",
                                 "july",    "august",   "september", "october", "november", "december"};
    // A deque builds its entries in place and does not move them as it grows, which matters for
    // objects that put an old value back when they are destroyed.
    std::deque<Scoped_global<char*>> texts;
    for (int m = 0; m < 12; ++m)
        texts.emplace_back(Months[m].name, names[m]);
    static char ad[] = "A.D.", bc[] = "B.C.";
    texts.emplace_back(Mess[105], ad);
    texts.emplace_back(Mess[106], bc);
    // Function 23 goes to the next day and 24 to the one before. The calendar is a ring from 4713
    // B.C. to 9999, so the day after 12/31/9999 is 1/1/4713 B.C. There is no year 0: the last day
    // of 1 B.C. is followed by 1/1/1.
    struct Case {
        const char* text;
        short function;
        int year, month, day;
    } cases[] = {
        {"12/31/9999", 23, -4713, 1, 1}, {"1/1/4713 B.C.", 24, 9999, 12, 31}, {"2/28/2024", 23, 2024, 2, 29},
        {"2/28/2023", 23, 2023, 3, 1},   {"3/1/2024", 24, 2024, 2, 29},       {"12/31/1 B.C.", 23, 1, 1, 1},
        {"1/15/2020", 24, 2020, 1, 14},
    };
    DialogPtr planning = Windows[win::planning]->dialog;
    for (const Case& c : cases) {
        SetDlgEditText(planning, 9, c.text);
        PerformFunction(c.function);
        Date_str date;
        // The step writes its result back into the field as text, so reading it again checks both
        // the new date and that the written form can be parsed.
        ASSERT_EQ(get_date_from_itemX(win::planning, 9, &date), 1) << c.text;
        EXPECT_EQ(date.year, c.year) << c.text;
        EXPECT_EQ(date.month, c.month) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
    }
}

// The first step comes at once and the repeats follow while the button is held. From 20 that gives
// 21, 22 and 23, where the hours limit stops the rest of the long wait.
TEST_F(SpinButtons, HeldArrowsRepeatClicksStepOnceAndAwayStops)
{
    set_field(win::aim_panel, kHours, 20);
    EXPECT_EQ(press("press 120 120\nwait 100\nrelease 120 120", 1), 1);
    EXPECT_EQ(field(win::aim_panel, kHours), 23) << "21 at once, then 22 and 23, and no further";
    EXPECT_TRUE(raised_frame());

    set_field(win::aim_panel, kHours, 20);
    EXPECT_EQ(press("click 120 120", 1), 1);
    EXPECT_EQ(field(win::aim_panel, kHours), 21) << "a click steps once";

    set_field(win::aim_panel, 14, 0);
    // The pointer leaves after a wait of 24 and is then held outside for 100 more. The count is
    // checked as 2 or 3 because it depends on how the last repeat falls against the move.
    EXPECT_EQ(press("press 120 120\nwait 24\nmove 250 250\nwait 100\nrelease 250 250", 4), 0);
    long value = field(win::aim_panel, 14);
    EXPECT_GE(value, 2);
    EXPECT_LE(value, 3) << "no steps once the pointer left the button";
    EXPECT_TRUE(raised_frame());
}

TEST_F(SpinButtons, TrackedButtonsAnswerWhereTheyWereReleased)
{
    // Leaving the button and coming back still counts, since only the place of the release
    // decides.
    play("press 120 120\nwait 5\nmove 250 250\nwait 5\nmove 121 121\nwait 5\nrelease 121 121");
    EXPECT_EQ(TrackUserSpecial(panel_, kArrow, 0), 1);
    EXPECT_TRUE(raised_frame());
    play("press 120 120\nwait 5\nrelease 250 250");
    EXPECT_EQ(TrackUserSpecial(panel_, kArrow, 0), 0);
    // The release must not stay behind in curEvent: after tracking it still holds the press that
    // began it.
    EXPECT_EQ(curEvent.what, mouseDown);
}

TEST_F(SpinButtons, ABevelOfZeroDrawsOnlyThePicture)
{
    Rect box{200, 10, 210, 20};
    // The box is painted black first; otherwise the white that the button's erasing leaves could
    // not be told from an untouched background.
    PaintRect(&box);
    DrawUserSpecial(panel_, 2, kButtonUp);
    for (short h = 10; h < 20; ++h)
        for (short v = 200; v < 210; ++v) {
            RGBColor c;
            GetCPixel(h, v, &c);
            ASSERT_EQ(c.red, 0xFFFF) << "a missing picture leaves an erased box and no frame, at " << h << "," << v;
        }
    DrawUserSpecial(panel_, 3, kButtonUp);  // beyond the table: nothing
}

// A plain test without the fixture, so it starts and stops the headless toolbox itself and sets
// the frame colours on its own.
TEST(ShadowRects, RingsRaiseOrSink)
{
    ASSERT_TRUE(ToolboxStartHeadless(320, 200));
    gLightFrame = RGBColor{0xDDDD, 0xDDDD, 0xDDDD};
    gDarkFrame = RGBColor{0x5555, 0x5555, 0x5555};
    {
        // The world lives in an inner block so that it is released before ToolboxStop.
        TestWorld world(32, 60, 40);
        Rect box{10, 10, 20, 30};
        // The frame colours are greys with equal parts, so the low byte is enough: 0xDDDD shows as
        // 0xDD and 0x5555 as 0x55.
        auto grey = [&](int h, int v) { return world.pixel(h, v) & 0xFF; };
        // The box covers 10 to 29 across and 10 to 19 down, and bevel 2 draws two rings, the
        // second one pixel further in. Each ring's right edge is drawn after its top row, so the
        // shared corner takes the dark shade.
        DrawShadowRect(&box, kButtonUp, 2);
        EXPECT_EQ(grey(10, 10), 0xDDu);
        EXPECT_EQ(grey(27, 11), 0xDDu);
        EXPECT_EQ(grey(28, 11), 0x55u) << "ring 1's right edge, drawn after its top row, starts at the top";
        EXPECT_EQ(grey(29, 10), 0x55u) << "the right edge starts at the top";
        EXPECT_EQ(grey(10, 19), 0x55u);
        EXPECT_EQ(grey(11, 18), 0x55u);
        EXPECT_EQ(grey(12, 12), 0xFFu) << "inside the rings";
        // The pressed state swaps the shades, so the same corners now read dark at the top left
        // and light at the bottom right.
        DrawShadowRect(&box, kButtonPressed, 2);
        EXPECT_EQ(grey(10, 10), 0x55u);
        EXPECT_EQ(grey(29, 19), 0xDDu);
    }
    std::string message;
    ToolboxStop(&message);
}

}  // namespace
