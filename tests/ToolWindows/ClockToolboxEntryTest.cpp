// The clock control window (the slider's amounts, its arrows and drag, the unit of a step),
// the toolbox's clock and field buttons, the entry windows (the line added to the user search
// list, the page title, an empty centring, an event's title) and the star search's messages
// and the label of a star found, from the program's dialogs and pictures.
#include "ToolWindowTable.h"

#include "Astronomy/Dates.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "Support/StarRecords.h"
#include "ToolWindows/CLOCK.h"
#include "ToolWindows/EntryWindows.h"
#include "ToolWindows/StarSearchWindow.h"
#include "ToolWindows/ToolboxWindow.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/MAKEWINX.h"

#include <cmath>

namespace {

// One degree in radians, good to about ten digits. Expected values held to 1e-12 must be built
// from this constant as well: at -5.25 degrees M_PI / 180 would already differ by about 5e-12.
constexpr double kDeg = 1 / 57.29577951;

// The step is put into the state before the window opens, because the slider and the pop-ups take
// their first values from there.
class ClockWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        State->clock_step_choice = 1;
        State->clock_step_amount = 1;
        State->clock_step_unit = 3;
        set_date(State, 2024, 6, 1, 12, 0);
        ASSERT_EQ(open_windowX(State, win::clock_control, 1, 2, nullptr), 1);
        build_clock_control_window(State, win::clock_control);
    }
    // The slider's pictures are kept for the run: they go with this test's resource file.
    void TearDown() override
    {
        SliderBackgroundPict = SliderControlPict = nullptr;
        ToolWindowTable::TearDown();
    }
    // Does what the pop-up does: stores the chosen entry, then runs the handler. The entry is a
    // position in the menu and not an amount; entry 4, for example, is 10.
    void choose_amount(short entry)
    {
        gClockIncMenuChoice = entry;
        clock_amount_chosen(State);
    }
    static long shown_amount() { return get_int_edit_valueX(win::clock_control, kClockAmountText); }
    // The knob's centre in global coordinates at the slider's value.
    Point knob_centre() const
    {
        // The item's box is relative to the window, so the content's corner is added. A slider
        // value is 5 pixels wide: value 1 has its centre 5 pixels from the left edge, value 30 at
        // 5 * 29 + 5 = 150.
        Rect box{}, frame = content(win::clock_control);
        GetDialogItem(Windows[win::clock_control]->dialog, kClockSlider, nullptr, nullptr, &box);
        return Point{short(frame.top + box.top + 8), short(frame.left + box.left + 5 * (SliderValue - 1) + 5)};
    }
    // Scripts a press on the knob, a move sideways and then, for a release outside, a move 60
    // pixels down. The sideways move comes first so that the knob has followed the mouse before it
    // leaves the slider.
    void drag_knob(int dh, bool release_inside)
    {
        const Point from = knob_centre();
        const short to_h = short(from.h + dh), release_v = short(release_inside ? from.v : from.v + 60);
        feed("press " + std::to_string(from.h) + " " + std::to_string(from.v) + "\nwait 1\nmove " +
             std::to_string(to_h) + " " + std::to_string(from.v) + "\nwait 1\nmove " + std::to_string(to_h) + " " +
             std::to_string(release_v) + "\nwait 1\nrelease " + std::to_string(to_h) + " " + std::to_string(release_v));
        EventRecord press{};
        // The press is taken off the queue here and handed over, as the event loop would do; the
        // moves and the release stay queued for the tracking inside DoClockItem.
        ASSERT_TRUE(GetNextEvent(mDownMask, &press));
        DoClockItem(&press, kClockSlider);
    }
};

TEST_F(ClockWindow, TheSliderAndThePopupShowTheSameStep)
{
    EXPECT_EQ(SliderValue, 1);
    struct Case {
        short entry;
        long amount, slider, shown;
    };
    // The scale changes at slider value 26: the low values checked here equal their amounts, and
    // from 26 on the amount is 5 * value - 100, so 26 is 30, 32 is 60, 40 is 100 and 100 is 400.
    for (const Case& c : {Case{7, 60, 32, 60}, Case{6, 30, 26, 30}, Case{3, 5, 5, 5}}) {
        choose_amount(c.entry);
        EXPECT_EQ(State->clock_step_amount, c.amount);
        EXPECT_EQ(SliderValue, c.slider);
        EXPECT_EQ(shown_amount(), c.shown);
    }
    // These amounts have no place of their own on the slider and go up to the next one, the value
    // of 30.
    for (long amount : {26, 27, 28, 29})
        EXPECT_EQ(slider_from_amount(amount), 26) << amount;
    EXPECT_EQ(amount_from_slider(26), 30);
    EXPECT_EQ(amount_from_slider(40), 100);
    EXPECT_EQ(amount_from_slider(100), 400);
}

TEST_F(ClockWindow, TheArrowsStopAtOneAndAtAHundred)
{
    SliderValue = 1;
    clock_item_action(State, kClockSlower);
    EXPECT_EQ(SliderValue, 1);
    SliderValue = 100;
    clock_item_action(State, kClockFaster);
    EXPECT_EQ(SliderValue, 100);
    // Value 29 stands for 45, so one step faster gives 50.
    SliderValue = 29;
    clock_item_action(State, kClockFaster);
    EXPECT_EQ(State->clock_step_amount, 50);
    EXPECT_EQ(State->clock_step_choice, 0) << "no entry of the pop-up is 50";
    // Going down to 9 and back up to 10 shows that the pop-up finds its entry again when an arrow
    // reaches an amount it lists.
    SliderValue = 10;
    clock_item_action(State, kClockSlower);
    EXPECT_EQ(State->clock_step_amount, 9);
    clock_item_action(State, kClockFaster);
    EXPECT_EQ(State->clock_step_choice, 4) << "the entry of 10";
}

TEST_F(ClockWindow, DraggingTheKnobSetsTheAmountAndAReleaseOutsideKeepsIt)
{
    choose_amount(4);         // 10
    // At 5 pixels a value, 100 pixels take the knob from 10 to 30, and 5 * 30 - 100 = 50.
    drag_knob(5 * 20, true);  // 20 values on
    EXPECT_EQ(SliderValue, 30);
    EXPECT_EQ(State->clock_step_amount, 50);
    EXPECT_EQ(State->clock_step_choice, 0);
    // This drag would lead to value 20; because the release is outside, the value from before the
    // press has to come back.
    drag_knob(-5 * 10, false);
    EXPECT_EQ(SliderValue, 30) << "released outside the slider";
}

TEST_F(ClockWindow, AStepMovesTheDateByTheAmountInTheChosenUnit)
{
    choose_amount(2);          // 2
    gClockStepMenuChoice = 5;  // weeks
    clock_unit_chosen(State);
    const std::int32_t before = State->gmt_date.jd100;
    clock_item_action(State, kClockStepForward);
    // jd100 counts hundredths of a day: 2 weeks are 14 days, or 1400. As a whole number it returns
    // exactly to its start after the step back.
    EXPECT_EQ(State->gmt_date.jd100 - before, 1400);
    clock_item_action(State, kClockStepBack);
    EXPECT_EQ(State->gmt_date.jd100, before);

    // Closing and reopening shows that the choices are kept outside the window and set up again
    // from there.
    close_windowX(State, win::clock_control, 0);
    ASSERT_EQ(open_windowX(State, win::clock_control, 1, 2, nullptr), 1);
    EXPECT_EQ(gClockIncMenuChoice, 2) << "reopened with the last choice";
    EXPECT_EQ(gClockStepMenuChoice, 5);
    EXPECT_EQ(SliderValue, 2);
}

class Toolbox : public ToolWindowTable {};

TEST_F(Toolbox, TheClockButtonsStepByTheClocksStepAndStopIt)
{
    set_date(State, 2024, 6, 1, 12, 0);
    State->clock_step_amount = 2;
    State->clock_step_unit = 2;  // hours
    const std::int32_t before = State->gmt_date.jd100;
    // Item 14 steps forward, from 12 h to 14 h with a step of 2 hours, item 12 steps back and item
    // 13 stops the clock.
    tbox_button_action(State, 14, 1);
    EXPECT_EQ(State->gmt_date.hour, 14);
    tbox_button_action(State, 12, 1);
    EXPECT_EQ(State->gmt_date.jd100, before);
    tbox_button_action(State, 13, 1);
    EXPECT_TRUE(flag_on(State->flags, flag::clock_stopped));
    EXPECT_EQ(State->clock_step_amount, 2) << "stopping leaves the step";
    // Items 22 and 23 set a fixed field of view, 60 and 120 degrees, whatever the field was
    // before.
    tbox_button_action(State, 22, 1);
    EXPECT_NEAR(State->field_of_view, 60 * M_PI / 180, 1e-9);
    tbox_button_action(State, 23, 1);
    EXPECT_NEAR(State->field_of_view, 120 * M_PI / 180, 1e-9);
}

TEST_F(Toolbox, TheViewFromSpaceLeavesHoverModeAndLooksAtTheSun)
{
    // The flags are raised by hand so that the button has a hover mode and a lock to clear.
    set_flag(State->flags, flag::hover);
    set_flag(State->flags, flag::hover_active);
    set_flag(State->flags, flag::locked);
    tbox_button_action(State, 5, 1);
    EXPECT_EQ(State->view_mode, viewing::off_earth);
    EXPECT_FALSE(flag_on(State->flags, flag::hover) || flag_on(State->flags, flag::locked));
    EXPECT_DOUBLE_EQ(State->vp_r, 10) << "the viewpoint of its own, 25 degrees over the ecliptic";
    EXPECT_NEAR(State->vp_b, 25 * M_PI / 180, 1e-9);
    EXPECT_NEAR(State->field_of_view, 60 * M_PI / 180, 1e-9);
    tbox_button_action(State, 3, 1);
    EXPECT_TRUE(win_open(win::planet_center));
}

TEST_F(Toolbox, WithoutASavedPlaceItOpensWhollyOnTheScreenClearOfTheMenuBar)
{
    ASSERT_EQ(open_windowX(State, win::toolbox, 1, 130, nullptr), 1);
    Rect frame{};
    // The structure region takes in the title bar and the frame, so the check covers the part of
    // the window that a menu bar would hide first.
    GetWindowBounds(Windows[win::toolbox]->window, kWindowStructureRgn, &frame);
    const Rect screen = (**GetMainDevice()).gdRect;
    // The 20 is a lower bound for the case where the menu bar's height is reported as less.
    EXPECT_GE(frame.top, std::max<short>(gRealMBarHeight, 20));
    EXPECT_GE(frame.left, screen.left);
    EXPECT_LE(frame.right, screen.right);
}

TEST_F(Toolbox, APressReleasedOutsideAButtonDoesNothing)
{
    ASSERT_EQ(open_windowX(State, win::toolbox, 1, 2, nullptr), 1);
    // The window is put at a known place, shown and brought to the front, so that the scripted
    // press meets the button and not another window.
    MoveWindow(Windows[win::toolbox]->window, 100, 200, kFalse);
    ShowWindow(Windows[win::toolbox]->window);
    SelectWindow(Windows[win::toolbox]->window);
    dispatch();
    // A field that the button does not set: 60 degrees would be 1.047, so a press that took effect
    // would show.
    State->field_of_view = 0.1;
    Rect box{}, frame = content(win::toolbox);
    GetDialogItem(Windows[win::toolbox]->dialog, 22, nullptr, nullptr, &box);
    const int x = frame.left + (box.left + box.right) / 2, y = frame.top + (box.top + box.bottom) / 2;
    feed("press " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\nrelease " + std::to_string(x) + " " +
         std::to_string(y + 80) + "\nwait 2");
    dispatch();
    EXPECT_DOUBLE_EQ(State->field_of_view, 0.1);
    // The same button clicked in full does act, so the unchanged field above was due to the
    // release 80 pixels below it.
    click(win::toolbox, 22);
    EXPECT_NEAR(State->field_of_view, 60 * M_PI / 180, 1e-9);
}

class EntryWindows : public ToolWindowTable {};

TEST_F(EntryWindows, AddingTheViewWritesItsLineAndKeepsItInMemory)
{
    // The file ends without a line break, so an added line has to bring its own in front; the
    // expected lines therefore begin with one.
    put_program_file("data2/user/usersrch.dat", "13 1\n1200 10 2 Mine");
    struct Case {
        double ra_hours, dec_deg, fov_deg;
        const char* name;
        const char* line;
    };
    // The right ascension to the nearest minute of time, 24 hours reading 0.
    const Case cases[] = {{5 + 30.4 / 60, -5.25, 1.5, "M42", "\n0530 -5.25  1.50 M42"},
                          {0.9 / 60, 10, 20, "Start", "\n0001 10.00 20.00 Start"},
                          {23 + 59.7 / 60, 0, 20, "End", "\n0000  0.00 20.00 End"}};
    // 5 h 30.4 min is written as 0530 and 0.9 min as 0001, while 23 h 59.7 min rounds to 24 h and
    // wraps to 0000. The whole file is compared after each addition, so damage to an earlier line
    // would show as well.
    std::string expected = "13 1\n1200 10 2 Mine";
    for (const Case& c : cases) {
        State->center_ra = c.ra_hours * 15 * kDeg;
        State->center_dec = c.dec_deg * kDeg;
        State->field_of_view = c.fov_deg * kDeg;
        ASSERT_NE(open_windowX(State, win::add_object, 1, 2, nullptr), 0);
        set_text(win::add_object, kEntryText, c.name);
        entry_item_action(State, win::add_object, kEntryOk);
        expected += c.line;
        EXPECT_EQ(user_file("data2/user/usersrch.dat"), expected);
        EXPECT_EQ(win_open(win::add_object), 0);
    }
    ASSERT_NE(Vt_lists[kUserSearchSlot], nullptr);
    // The added views follow the list's first node in the order they were added, M42 and then
    // Start.
    const Search_str* record = static_cast<Search_str*>(Vt_lists[kUserSearchSlot]->data)->next;
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "M42");
    EXPECT_NEAR(record->dec, -5.25 * kDeg, 1e-12);
    ASSERT_NE(record->next, nullptr);
    EXPECT_STREQ(record->next->name, "Start");
    // The name and the record are separate blocks. The successor is read before the record is
    // freed, and the slot is cleared afterwards so that a later test does not meet freed memory.
    for (const Search_str* r = static_cast<Search_str*>(Vt_lists[kUserSearchSlot]->data); r;) {
        const Search_str* next = r->next;
        free_X(r->name);
        free_X(const_cast<Search_str*>(r));
        r = next;
    }
    free_X(Vt_lists[kUserSearchSlot]);
    Vt_lists[kUserSearchSlot] = nullptr;
}

// The page title is kept; the find window, which shares the entry windows' dialog, opens
// without it.
TEST_F(EntryWindows, ThePageTitleIsKeptAndTheFindWindowOpensEmpty)
{
    ASSERT_NE(open_windowX(State, win::page_title, 1, 2, nullptr), 0);
    set_text(win::page_title, kEntryText, "Orion in winter");
    DoPageTitleItem(nullptr, kEntryOk);
    EXPECT_EQ(win_open(win::page_title), 0);
    ASSERT_NE(Page_title, nullptr);
    EXPECT_STREQ(Page_title, "Orion in winter");
    ASSERT_NE(open_windowX(State, win::enter, 1, 2, nullptr), 0);
    EXPECT_EQ(text_of(win::enter, kEntryText), "");
    set_text(win::enter, kEntryText, "");
    DoEnterItem(nullptr, kEntryOk);
    EXPECT_EQ(win_open(win::enter), 0) << "an empty name only closes the window";
    EXPECT_EQ(gProbe.boxes, 0);
    // The title outlives its window, so the test frees it and clears the pointer for the tests
    // that follow.
    free_X(Page_title);
    Page_title = nullptr;
}

// A title of no letter or digit before its last dot would save a hidden ".sta" that no list
// shows: it is refused with a message and the window stays for another; a good title is saved
// under a name made from it and listed.
TEST_F(EntryWindows, AnEventTitleThatMakesNoFileNameIsRefusedAndTheWindowStays)
{
    put_program_file("data2/events/eventsxr.txt", "34 1\n");
    ASSERT_NE(open_windowX(State, win::save_event, 1, 2, nullptr), 0);
    // What counts is the part before the last dot: nothing for "" and ".hidden", ".." for "..."
    // and "!? " for the last, none with a letter or digit.
    for (const char* title : {"", ".hidden", "...", "!? .x"}) {
        gProbe = Box_probe{};
        set_text(win::save_event, kEntryText, title);
        entry_item_action(State, win::save_event, kEntryOk);
        EXPECT_EQ(gProbe.boxes, 1) << '"' << title << '"';
        EXPECT_EQ(gProbe.text, message_line(315)) << title;
        EXPECT_NE(win_open(win::save_event), 0) << title;
    }
    // After four refusals not even the folder exists, so a title is judged before anything is
    // written.
    EXPECT_FALSE(std::filesystem::exists(root_ / "user" / "data2" / "events"));
    gProbe = Box_probe{};
    set_text(win::save_event, kEntryText, "Orion.2024");
    entry_item_action(State, win::save_event, kEntryOk);
    EXPECT_EQ(gProbe.boxes, 0);
    EXPECT_EQ(win_open(win::save_event), 0);
    EXPECT_TRUE(std::filesystem::exists(root_ / "user" / "data2" / "events" / "Orion.sta"));
    // The file's name is cut at the last dot, "Orion", while the list's line keeps the full title
    // after it.
    EXPECT_EQ(user_file("data2/events/eventsxr.txt"), "34 1\nOrion Orion.2024\n");
}

TEST_F(EntryWindows, AStarNotFoundIsSaidWithItsPrefixAndTheTypedText)
{
    // The next test's file opens with the same six bytes and then has a star record. Here no
    // record follows, so neither search can find a star.
    put_program_file("data1/ic_stars/ic_stars.txt", std::string(6, '\0'));
    struct Case {
        short kind;
        const char* typed;
        const char* said;
    };
    // The text is message 21, a blank, the prefix of the chosen kind and what was typed. A search
    // by name has no prefix, so with nothing typed the message ends in the blank.
    for (const Case& c : {Case{kStarSearchByHd, "12345", "HD 12345"}, Case{kStarSearchByName, "", ""}}) {
        gProbe = Box_probe{};
        ASSERT_NE(open_windowX(State, win::star_search, 1, 2, nullptr), 0);
        ssearch_item_action(State, c.kind);
        set_text(win::star_search, kStarSearchText, c.typed);
        ssearch_item_action(State, kStarSearchFind);
        EXPECT_EQ(win_open(win::star_search), 0);
        EXPECT_EQ(gProbe.boxes, 1);
        EXPECT_EQ(gProbe.text, std::string(message_line(21)) + " " + c.said);
    }
    // The kind is kept in a global and outlasts the closed window, so it is still the one from the
    // second case.
    EXPECT_EQ(Current_activegad, kStarSearchByName) << "the last kind chosen stays";
}

// A star found turns the view to it, and its label ("HD 48915") is left shown after its blinks
// in the on colour (68, green) 15 pixels right of the view centre, 5 below, though the circle
// drawn round the centre before it leaves the window drawing in exclusive-or.
TEST_F(EntryWindows, AStarFoundIsLabelledBesideTheViewCentre)
{
    LoadColorTables();
    ASSERT_NE(gSysColors, nullptr);
    put_program_file("data1/ic_stars/ic_stars.txt",
                     std::string(6, '\0') + star_record(48915, 151881, "9 CMa", 101.287, -16.716));
    state_.display.center_x = 300;  // the sky window's centre
    state_.display.center_y = 200;
    ASSERT_NE(open_windowX(State, win::star_search, 1, 2, nullptr), 0);
    ssearch_item_action(State, kStarSearchByHd);
    set_text(win::star_search, kStarSearchText, "48915");
    ssearch_item_action(State, kStarSearchFind);
    // The tolerance of 1e-5 radian is about 2 seconds of arc.
    EXPECT_NEAR(state_.center_ra, 101.287 * kDeg, 1e-5);
    // GetCPixel reads from the current port, so the sky window's port has to be set before the
    // scan.
    SetPort(GetWindowPort(Windows[win::sky]->window));
    const short cx = state_.display.center_x, cy = state_.display.center_y;
    int green = 0, left_of_label = 0;
    // The scan begins 35 pixels left of where the label should start, so text drawn too far left
    // is caught as well.
    for (short y = short(cy - 10); y <= cy + 6; ++y)
        for (short x = short(cx - 20); x <= cx + 100; ++x) {
            RGBColor c{};
            GetCPixel(x, y, &c);
            // QuickDraw's colour parts run to 0xFFFF. A pixel counts with green above three
            // quarters and red and blue below one quarter, so text left inverted against the sky
            // in another colour would not count.
            const bool on = c.green > 0xC000 && c.red < 0x4000 && c.blue < 0x4000;
            green += on;
            left_of_label += on && x < cx + 15;
        }
    EXPECT_GT(green, 30) << "the label's text";
    EXPECT_EQ(left_of_label, 0) << "the label starts 15 pixels right of the centre";
    // The tables were loaded for this test; clearing the pointers after disposal keeps later
    // drawing from using dead handles.
    DisposeCTable(gSysColors);
    DisposeCTable(gOffColors);
    gSysColors = gOffColors = nullptr;
}

}  // namespace
