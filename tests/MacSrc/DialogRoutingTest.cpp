// The shared dialog keys of the two filters, the movable modal loop and the content click of
// the sky window, on dialogs of the window table.
#include "Support/EventPump.h"
#include "Support/WindowTable.h"

#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/VTGAME.h"
#include "Support/ScopedGlobal.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"

namespace {

// A window number no window of the program uses, so that no handler or help button of its own
// takes the keys and clicks.
constexpr long kTool = 98;

// The character goes through UInt8 so that one above 0x7F is not sign-extended into the higher
// bytes of the message: char(0xA1) gives 0x000000A1, not 0xFFFFFFA1, where char is signed. The key
// code byte stays 0, so these events exercise the character alone.
EventRecord key_event(char character, UInt16 modifiers = 0)
{
    EventRecord event{};
    event.what = keyDown;
    event.message = UInt8(character);
    event.modifiers = modifiers;
    return event;
}

// Each test starts with one dialog open under kTool. dialog_ is only borrowed from the window
// table, so it must not be used once a test has disposed of the dialog.
class Routing : public WindowTable {
protected:
    // The base class comes first because the dialog is added to the table it prepares. gEscPressed
    // is a global that some tests expect to see set, so it is cleared for each test. A failed
    // ASSERT here keeps the test body from running with a null dialog_.
    void SetUp() override
    {
        WindowTable::SetUp();
        gEscPressed = 0;
        add_dialog(kTool);
        ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
        dialog_ = Windows[kTool]->dialog;
    }
    // SetDialogItem replaces type, handle and rectangle together, so the present values are read
    // first and written back with just the disable bit added. Nothing here enables the item again:
    // it stays disabled for the rest of the test.
    void disable(short item)
    {
        short type = 0;
        Handle handle = nullptr;
        Rect box;
        GetDialogItem(dialog_, item, &type, &handle, &box);
        SetDialogItem(dialog_, item, short(type | itemDisable), handle, &box);
    }
    DialogPtr dialog_ = nullptr;
};

}  // namespace

// The two filters are expected to differ on a disabled default item: Return still gives item 1 in
// the modeless filter but nothing in the standard one, while Enter gives nothing in either.
TEST_F(Routing, ReturnAndEnterPressTheDefaultItemUnlessTheStandardFilterFindsItDisabled)
{
    struct Case {
        char key;
        bool disabled;
        Boolean standard, modeless;
    } cases[] = {
        {kReturnCharCode, false, true, true}, {kEnterCharCode, false, true, true}, {kReturnCharCode, true, false, true},
        {kEnterCharCode, true, false, false}, {'a', false, false, false},
    };
    // The order of the cases matters. The third one disables the OK item for good, so the cases
    // that need it enabled stand before it, and the last one, 'a', also runs with it disabled.
    for (const Case& c : cases) {
        if (c.disabled)
            disable(kItemOK);
        EventRecord event = key_event(c.key);
        short item = 0;
        EXPECT_EQ(StandardFilter(dialog_, &event, &item), c.standard) << int(c.key) << " " << c.disabled;
        EXPECT_EQ(item, c.standard ? 1 : 0);
        // Item and event are made afresh because a filter may write to both. Starting from 0 lets
        // the check below tell an untouched item from a chosen one.
        item = 0;
        event = key_event(c.key);
        EXPECT_EQ(FilterModeless(dialog_, &event, &item), c.modeless) << int(c.key) << " " << c.disabled;
        EXPECT_EQ(item, c.modeless ? 1 : 0);
    }
    EventRecord event = key_event('q', cmdKey);
    short item = 0;
    EXPECT_TRUE(FilterModeless(dialog_, &event, &item));
    EXPECT_EQ(item, -1) << "a command key in a modeless dialog names no item";
    // The same event that was just taken is refused when there is no dialog, so the null case is
    // decided before the key is.
    EXPECT_FALSE(FilterModeless(nullptr, &event, &item));
}

// The count is a global because the build procedure receives only the state and a long, neither of
// which can carry a test's own counter.
int built_windows = 0;
void count_build(State_str*, long)
{
    ++built_windows;
}

// The filter is called with the box's dialog while the event names the tool window, so a filter
// that repainted its own dialog would leave the count at 0.
TEST_F(Routing, AnUpdateOfAWindowBehindAModalBoxRepaintsThatWindowWithItsBuildProcedure)
{
    constexpr long kBox = 99;  // another number of no window of the program
    add_dialog(kBox);
    ASSERT_EQ(open_windowX(State, kBox, 1, 0, nullptr), 1);
    // The counting procedure is installed and the count cleared after both windows are open, so
    // nothing built while opening them is counted.
    Windows[kTool]->build = count_build;
    built_windows = 0;
    EventRecord update{};
    update.what = updateEvt;
    update.message = GetEventMessageOfWindow(GetDialogWindow(dialog_));
    short item = 0;
    // An update is no item hit, so the filter answers false even though it did the repainting
    // itself.
    EXPECT_FALSE(StandardFilter(Windows[kBox]->dialog, &update, &item));
    EXPECT_EQ(built_windows, 1) << "the window the update names, not the box";
}

TEST_F(Routing, CommandPeriodFlashesTheSecondButton)
{
    EventRecord event = key_event('.', cmdKey);
    short item = 0;
    UInt32 before = TickCount();
    EXPECT_TRUE(StandardFilter(dialog_, &event, &item));
    EXPECT_EQ(item, 2);
    // Eight ticks of a sixtieth of a second are about 133 ms, the least time the button must stay
    // highlighted. The difference is unsigned, so it holds even if the tick counter wraps between
    // the two readings.
    EXPECT_GE(TickCount() - before, 8u);
}

TEST_F(Routing, CutAndPasteReportTheFocusTextCopyNothing)
{
    // The range 0 to 32767 selects the whole text, whatever its length. The steps below depend on
    // each other: the cut empties the field from "Vega" to "", and the paste brings back what the
    // cut put on the clipboard.
    SelectDialogItemText(dialog_, kItemEdit, 0, 32767);
    EventRecord copy = key_event('c', cmdKey);
    short item = 0;
    EXPECT_FALSE(StandardFilter(dialog_, &copy, &item));
    EXPECT_EQ(item, 0);
    // Copy changes no text, so no item is reported. The event is turned into a null event instead,
    // which keeps the key from being handled a second time as typing.
    EXPECT_EQ(copy.what, nullEvent);
    EventRecord cut = key_event('x', cmdKey);
    EXPECT_TRUE(StandardFilter(dialog_, &cut, &item));
    EXPECT_EQ(item, kItemEdit);
    EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "");
    EventRecord paste = key_event('v', cmdKey);
    EXPECT_TRUE(StandardFilter(dialog_, &paste, &item));
    EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "Vega");
}

// Return is used because it would otherwise press the default item, so an item of 0 shows that the
// animation check comes before the key is interpreted.
TEST_F(Routing, AnyKeyWhileTheAnimationRunsOnlyStopsIt)
{
    set_flag(State->flags, flag::animating);
    EventRecord event = key_event(kReturnCharCode);
    short item = 0;
    EXPECT_FALSE(StandardFilter(dialog_, &event, &item));
    EXPECT_EQ(item, 0);
    EXPECT_TRUE(gEscPressed);
}

TEST_F(Routing, TheMovableModalLoopRunsUntilAnItemIsHit)
{
    Rect content{}, box{};
    GetWindowBounds(GetDialogWindow(dialog_), kWindowContentRgn, &content);
    GetDialogItem(dialog_, kItemHelp, nullptr, nullptr, &box);
    // Item rectangles are local to the dialog, so the content's global corner is added to each
    // click. The first click, at 250, 140 in the content, must not end the loop; the second lands
    // 5 pixels inside the help item and does.
    feed_script("wait 3\nclick " + std::to_string(content.left + 250) + " " + std::to_string(content.top + 140) +
                "\nwait 3\nclick " + std::to_string(content.left + box.left + 5) + " " +
                std::to_string(content.top + box.top + 5) + "\n");
    short item = 0;
    MovableDialog(nullptr, &item);
    EXPECT_EQ(item, kItemHelp);
    // The loop has to clear its flag on the way out, or later code would still believe that a
    // movable modal dialog is running.
    EXPECT_FALSE(gInMovableModal);
    EXPECT_EQ(gCurDialog, dialog_);
}

// A hit in another dialog in front goes to that dialog and the loop's own turn gives no item;
// once no input can come, the loop ends with its own cancel item though the other is in front.
TEST_F(Routing, AModalLoopGivesOnlyItsOwnItemsAndEndsWithItsOwnCancelItem)
{
    add_dialog(23, Rect{300, 500, 400, 700});
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    DialogPtr other = Windows[23]->dialog;
    // The two dialogs get different cancel items, so the item returned at the end tells which
    // dialog it came from.
    SetDialogCancelItem(dialog_, kItemHelp);
    SetDialogCancelItem(other, kItemOK);
    const Rect front = content(23);
    // The click lands 50 across and 28 down in the other dialog's content. The wait after it
    // leaves the script something to run before the input is over.
    feed_script("wait 2\nclick " + std::to_string(front.left + 50) + " " + std::to_string(front.top + 28) +
                "\nwait 30\n");
    EXPECT_EQ(ModalItemOf(dialog_), 0) << "the other dialog's item";
    EXPECT_EQ(gCurDialog, other);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(other));
    EXPECT_EQ(ModalItemOf(dialog_), kItemHelp) << "the input ended";
}

// Every stored pointer that named a window lets go of it when the window goes.
TEST_F(Routing, ADisposedWindowIsForgottenByEveryPointerThatNamedIt)
{
    WindowPtr window = GetDialogWindow(dialog_);
    // All the globals are made to name the same window first, so a null found after the disposal
    // can only be the disposal's doing.
    const Scoped_global<WindowPtr> toolbox(TBwptr, window), bar(SBwptr, window), bridge(gGameWindow, window);
    const Scoped_global<CGrafPtr> bridge_port(gGamePort, GetWindowPort(window));
    const Scoped_global<DialogPtr> current(gCurDialog, dialog_);
    MyDisposeDialog(dialog_, __FILE__, __LINE__);
    EXPECT_EQ(TBwptr, nullptr);
    EXPECT_EQ(SBwptr, nullptr);
    EXPECT_EQ(gGameWindow, nullptr);
    EXPECT_EQ(gGamePort, nullptr);
    EXPECT_EQ(gCurDialog, nullptr);
    // The table entry itself outlives the window: it can still be read here, with its window,
    // dialog and port set to null.
    EXPECT_EQ(Windows[kTool]->window, nullptr);
    EXPECT_EQ(Windows[kTool]->dialog, nullptr);
    EXPECT_EQ(Windows[kTool]->port, nullptr);
    EXPECT_FALSE(win_open(kTool));
}

TEST_F(Routing, ClickingTheSkyWindowLeavesTheToolWindowInFront)
{
    make_sky_window(Rect{60, 10, 560, 810});
    // A null second argument sends the window behind all others, so the sky starts at the back,
    // and the click at 700, 500 falls inside its 10 to 810 by 60 to 560 area.
    SendBehind(Windows[win::sky]->window, nullptr);
    SelectWindow(GetDialogWindow(dialog_));
    feed_script("wait 2\nclick 700 500\n");
    pump_events(10);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(dialog_));

    add_dialog(23, Rect{300, 500, 400, 700});
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    // The new window is now in front and spans 500 to 700 across and 300 to 400 down, so a click
    // at 150, 150 misses it and must raise the tool window.
    feed_script("wait 2\nclick 150 150\n");
    pump_events(10);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(dialog_)) << "a tool window without handlers comes to the front";
}

TEST_F(Routing, KeysGoToTheFrontDialogsFieldWhereverThePointerIsAndDoNotStepTheSky)
{
    make_sky_window(Rect{60, 10, 560, 810});
    SendBehind(Windows[win::sky]->window, nullptr);
    SelectWindow(GetDialogWindow(dialog_));
    state_.field_of_view = 1.0;
    state_.center_ra = 1.0;
    state_.center_dec = 0.2;
    const Rect inside = content(kTool);
    // The sky window ends at 810 across and 560 down, so 900, 700 is outside it and 700, 500 is
    // inside. The third point lies over the dialog that owns the field.
    struct {
        const char* pointer;
        std::string at;
    } cases[] = {
        {"over the desktop", "900 700"},
        {"over the sky window", "700 500"},
        {"over the dialog", std::to_string(inside.left + 250) + " " + std::to_string(inside.top + 140)},
    };
    for (const auto& c : cases) {
        // Selecting everything makes the typing replace what the pass before left. "Durbn", one
        // step left and "a" then give "Durban", which also proves that the arrow moved the caret.
        SelectDialogItemText(dialog_, kItemEdit, 0, 32767);
        // "u", "r" and the arrow that puts the caret back are steps of the sky's key map.
        feed_script("move " + c.at + "\ntype Durbn\nkey left\ntype a\n");
        pump_events(40);
        EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "Durban") << c.pointer;
        EXPECT_DOUBLE_EQ(state_.center_ra, 1.0) << c.pointer;
        EXPECT_DOUBLE_EQ(state_.center_dec, 0.2) << c.pointer;
    }
    feed_script("key escape\n");
    pump_events(10);
    EXPECT_TRUE(gEscPressed) << "Escape, which no field takes, still stops a long operation";
    EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "Durban");
}

TEST_F(Routing, AFrontDialogWithoutAFieldLetsTheKeysStepTheSky)
{
    make_sky_window(Rect{60, 10, 560, 810});
    SendBehind(Windows[win::sky]->window, nullptr);
    state_.field_of_view = 1.0;
    state_.center_ra = 1.0;
    state_.center_dec = 0.2;
    // The item list holds one button and no edit field, so the front dialog has nowhere to put a
    // key and the sky may have it.
    add_dialog(23, Rect{300, 500, 400, 700}, {dialog_item(ctrlItem + btnCtrl, {60, 100, 80, 180}, "OK")});
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    // Without this the tool dialog could be in front, and its edit field would take the arrow key,
    // so the pan below would fail for another reason.
    ASSERT_EQ(FrontWindow(), GetDialogWindow(Windows[23]->dialog));
    feed_script("move 900 700\nkey up\n");
    pump_events(10);
    EXPECT_DOUBLE_EQ(state_.center_ra, 1.0);
    EXPECT_GT(state_.center_dec, 0.2) << "the up arrow pans the sky";
}
