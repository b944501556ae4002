// The dialog controls of the host: check boxes and texts, the pop-up box and its tracking, the
// one-column list, the list font, and scroll-bar steps and tracking driven by scripted presses.
#include "MacSrc/STUBS_CONTROLS.h"

#include "MacSrc/APPUTILS.h"

#include "Support/FixtureDialogs.h"
#include "Toolbox/HeadlessDesktop.h"
#include "Toolbox/TestSupport.h"

#include <utility>
#include <vector>

namespace {

constexpr short kDialogID = 1000;
// Dialog items are numbered from 1 in the order of the list passed to add_fixture_dialog, so the
// two have to be changed together.
enum Item : short { kOK = 1, kLines, kPopupBox, kListBox, kLabel };

// The dialog's content lies at global (100, 100): local (h, v) is global (h + 100, v + 100).
class DialogControls : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        InitModelessDialogs();  // as the host's start-up does: the scroll bars' tracking action
        add_fixture_dialog(resources_, kDialogID, Rect{100, 100, 400, 500},
                           {fixture_item(ctrlItem + btnCtrl, {250, 300, 270, 380}, "OK"),
                            fixture_item(ctrlItem + chkCtrl, {10, 10, 26, 150}, "Lines"),
                            fixture_item(userItem, {40, 10, 60, 150}), fixture_item(userItem, {80, 10, 180, 210}),
                            fixture_item(statText, {200, 10, 216, 150}, "Label")});
        dialog_ = GetNewDialog(kDialogID, nullptr, kFirstWindowOfClass);
        ASSERT_NE(dialog_, nullptr);
        // Makes the dialog's port current: GlobalToLocal in on_press and the drawing and pixel
        // reads of the tests all refer to it.
        SetPort(GetDialogPort(dialog_));
        Rect bar{10, 300, 210, 316};
        // The value starts at 0 with a range of 0 to 100. The last argument, 10, is the control's
        // reference, which DoScrollPart takes as its page step. On the screen the bar covers
        // columns 400 to 416 and rows 110 to 310.
        scroll_ = NewControl(GetDialogWindow(dialog_), &bar, PString(""), true, 0, 0, 100, scrollBarProc, 10);
    }
    void TearDown() override
    {
        // Disposes of the scroll bar too, since it is a control of this window.
        DisposeDialog(dialog_);
        HeadlessDesktop::TearDown();
    }

    // Runs the script and hands the first press (local coordinates) to `track`.
    template <typename Track>
    void on_press(const std::string& script, Track track)
    {
        feed(script);
        EventRecord event;
        // Waits until the press arrives. The rest of the script, such as moves and the release, is
        // left for the tracking code called by `track`.
        while (!WaitNextEvent(mDownMask, &event, 60, nullptr)) {}
        Point local = event.where;
        GlobalToLocal(&local);
        track(local);
    }

    // True while some part of the window still waits to be redrawn, that is while its update
    // region is not empty. The region is a copy made for this question and freed again.
    bool pending_update()
    {
        RgnHandle update = NewRgn();
        GetWindowRegion(GetDialogWindow(dialog_), kWindowUpdateRgn, update);
        bool empty = EmptyRgn(update);
        DisposeRgn(update);
        return !empty;
    }

    ScratchResources resources_;
    DialogPtr dialog_ = nullptr;
    ControlHandle scroll_ = nullptr;
};

// Kept outside the fixture because the scroll callback is a plain function that is handed only the
// two values. Tests clear it before each tracking.
std::vector<std::pair<short, short>> gCalls;
void record(short old_value, short new_value)
{
    gCalls.emplace_back(old_value, new_value);
}

TEST_F(DialogControls, CheckBoxFlipsTheCallersFlagAndTextsRoundTrip)
{
    // Neither 0 nor 1, to show that any set flag counts as on: 5 becomes 0, and the next call
    // makes it 1.
    short flag = 5;
    DoCheckbox(dialog_, kLines, &flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(GetControl(dialog_, kLines), 0);
    DoCheckbox(dialog_, kLines, &flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(GetControl(dialog_, kLines), 1);
    ControlHandle box = nullptr;
    // Null is passed for the item's type and rectangle, which are not wanted here.
    GetDialogItem(dialog_, kLines, nullptr, reinterpret_cast<Handle*>(&box), nullptr);
    EXPECT_EQ(GetControlMaximum(box), 1);

    SetDText(dialog_, kLabel, PString("Vega"));
    Str255 text;
    GetDText(dialog_, kLabel, text);
    EXPECT_EQ(Text(text), "Vega");
    GetDText(dialog_, kLines, text);
    EXPECT_EQ(Text(text), "") << "a control has no item text";
    SetDlgItemText(dialog_, kLines, PString("Figures"));
    GetControlTitle(box, text);
    EXPECT_EQ(Text(text), "Figures");
    EXPECT_EQ(GetControl(dialog_, kLabel), 0) << "a text is no control";
    SetCheckbox(dialog_, kLabel, 1);  // left alone
}

TEST_F(DialogControls, ScrollStepsStayWithinZeroAndTheMaximum)
{
    struct Case {
        short value, page, part, expected;
    } cases[] = {
        {95, 10, kControlPageDownPart, 100},    {3, 10, kControlPageUpPart, 0},    {50, 10, kControlUpButtonPart, 49},
        {50, 10, kControlDownButtonPart, 51},   {50, 0, kControlPageDownPart, 50}, {50, 10, kControlIndicatorPart, 50},
        {100, 10, kControlDownButtonPart, 100},
    };
    for (const Case& c : cases) {
        SetControlValue(scroll_, c.value);
        // The reference carries the page step, so each case sets it anew.
        SetControlReference(scroll_, c.page);
        DoScrollPart(scroll_, c.part);
        EXPECT_EQ(GetControlValue(scroll_), c.expected) << c.value << " part " << c.part;
    }
}

TEST_F(DialogControls, TrackedScrollBarsCallBackWithOldAndNewValues)
{
    gCalls.clear();
    // Global (408, 134) is local (308, 34), on the thumb, which stands just below the upper arrow
    // while the value is 0.
    on_press("click 408 134", [&](Point p) { TrackScroll(scroll_, kControlIndicatorPart, p, record); });
    EXPECT_EQ(gCalls, (std::vector<std::pair<short, short>>{{0, 0}})) << "a thumb click calls back once, unchanged";

    gCalls.clear();
    SetControlValue(scroll_, 0);
    // Global row 305 is five pixels above the bar's end and so on the lower arrow; the wait holds
    // the button long enough for repeats.
    on_press("press 408 305\nwait 40\nrelease 408 305",
             [&](Point p) { TrackScroll(scroll_, kControlDownButtonPart, p, record); });
    ASSERT_GT(gCalls.size(), 2u) << "steps repeat while the arrow is held";
    // Each call starts from the value the one before ended with, so call i goes from i to i + 1.
    for (size_t i = 0; i < gCalls.size(); ++i)
        EXPECT_EQ(gCalls[i], std::make_pair(short(i), short(i + 1)));

    gCalls.clear();
    // The held arrow has moved the bar by a number of steps that depends on timing, so the value
    // is read and not assumed.
    short before = GetControlValue(scroll_);
    on_press("click 408 305", [&](Point p) { TrackScroll(scroll_, kControlDownButtonPart, p, nullptr); });
    EXPECT_EQ(GetControlValue(scroll_), before + 1) << "without a callback one step on release";
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(DialogControls, PopupChoiceChangesOnlyForAnotherItem)
{
    MenuHandle menu = NewMenu(601, PString(""));
    // Semicolons separate the items, which count from 1; the choice 2 is Venus.
    AppendMenu(menu, PString("Mercury;Venus;Mars"));
    short choice = 2;
    DrawPopup(dialog_, kPopupBox, 601, choice, menu);
    Rect content{0, 0, 300, 400};
    // Clears what is waiting to be redrawn, so that a later update can only come from DoPopup.
    ValidWindowRect(GetDialogWindow(dialog_), &content);

    // The box's top-left is global (110, 140); the chosen item pops up there.
    on_press("press 115 145\nwait 2\nmove 116 146\nwait 2\nrelease 116 146",
             [&](Point) { DoPopup(dialog_, kPopupBox, 601, &choice, menu); });
    EXPECT_EQ(choice, 2);
    EXPECT_FALSE(pending_update()) << "the same item leaves the box as it was";

    // Moves 21 pixels down from the press, onto the item below the current one.
    on_press("press 115 145\nwait 2\nmove 115 166\nwait 2\nrelease 115 166",
             [&](Point) { DoPopup(dialog_, kPopupBox, 601, &choice, menu); });
    EXPECT_EQ(choice, 3);
    EXPECT_TRUE(pending_update()) << "a new choice is redrawn at the next update";
    EXPECT_EQ(GetMenuHandle(601), nullptr) << "the menu is taken out again";
    DisposeMenu(menu);
}

TEST_F(DialogControls, PopupWithoutItsMenuDrawsOnlyTheFrameAndShadow)
{
    Rect white{0, 0, 300, 400};
    // Starts from white, so each black pixel found below was drawn by DrawPopup.
    EraseRect(&white);
    DrawPopup(dialog_, kPopupBox, 777, 1, nullptr);  // no menu 777 anywhere
    auto black = [](short h, short v) {
        RGBColor c;
        GetCPixel(h, v, &c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
    };
    // Box (40, 10) - (60, 150): frame to column 148 and row 58, shadow on column 149 and row 59.
    EXPECT_TRUE(black(10, 40));
    EXPECT_TRUE(black(148, 58));
    // The shadow begins two pixels from the box's top left: at row 42 on the right side and at
    // column 12 along the bottom.
    EXPECT_FALSE(black(149, 41));
    EXPECT_TRUE(black(149, 42));
    EXPECT_TRUE(black(149, 59));
    EXPECT_TRUE(black(12, 59));
    EXPECT_FALSE(black(11, 59));
    for (short h = 11; h < 148; ++h)
        for (short v = 41; v < 58; ++v)
            ASSERT_FALSE(black(h, v)) << "no text and no arrow at " << h << "," << v;
}

TEST_F(DialogControls, OneColumnListFitsItsItemBesideItsScrollBar)
{
    ListHandle list = Vert1List(dialog_, kListBox);
    ASSERT_NE(list, nullptr);
    // The item is 200 wide; 17 of these go to its edges and the scroll bar, and the single column
    // takes the full 183 that remain.
    EXPECT_EQ((*list)->rView.right - (*list)->rView.left, 183);
    EXPECT_EQ((*list)->rView.top, 81);
    EXPECT_EQ((*list)->cellSize.h, 183);
    // The field is a signed byte, so the constant is cast; 0x82 as a plain int would be 130 and
    // never equal it.
    EXPECT_EQ((*list)->selFlags, SInt8(0x82));
    AddToList(PString("comet.orb"), list);
    AddToList(PString("halley.orb"), list);
    EXPECT_EQ((*list)->dataBounds.bottom, 2);
    char cell[32];
    // Goes in as the buffer's capacity and comes back as the number of characters copied, which
    // are not ended by a zero.
    short length = sizeof cell;
    // A cell gives its row first, so this is row 1, column 0: the second item added.
    LGetCell(cell, &length, Cell{1, 0}, list);
    EXPECT_EQ(std::string(cell, size_t(length)), "halley.orb");
    DrawList(list, GetDialogPort(dialog_));
    LDispose(list);
}

TEST_F(DialogControls, ListFontIsRestoredWithThePen)
{
    // Font, size, face and pen get settings of the test's own, so that restoring defaults would
    // not pass for restoring what was there.
    GrafPtr port = GetDialogPort(dialog_);
    TextFont(4);
    TextSize(14);
    TextFace(bold);
    PenSize(2, 3);
    SetListFont(port);
    EXPECT_FALSE(port->txFont == 4 && port->txSize == 14 && port->txFace == bold);
    // Changes the pen after SetListFont, to show that RestoreFont brings back the pen size from
    // before that call.
    PenSize(1, 1);
    RestoreFont();
    EXPECT_EQ(port->txFont, 4);
    EXPECT_EQ(port->txSize, 14);
    EXPECT_EQ(port->txFace, bold);
    EXPECT_EQ(port->pnSize.h, 2);
    EXPECT_EQ(port->pnSize.v, 3);
}

}  // namespace
