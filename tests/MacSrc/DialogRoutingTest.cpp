// The shared dialog keys of the two filters, the movable modal loop and the content click of
// the sky window, on dialogs of the window table.
#include "Support/EventPump.h"
#include "Support/WindowTable.h"

#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"

namespace {

constexpr long kTool = 22;

EventRecord key_event(char character, UInt16 modifiers = 0)
{
    EventRecord event{};
    event.what = keyDown;
    event.message = UInt8(character);
    event.modifiers = modifiers;
    return event;
}

class Routing : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        gEscPressed = 0;
        add_dialog(kTool);
        ASSERT_EQ(open_windowX(State, kTool, 1, 0, nullptr), 1);
        dialog_ = Windows[kTool]->dialog;
    }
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
    for (const Case& c : cases) {
        if (c.disabled)
            disable(kItemOK);
        EventRecord event = key_event(c.key);
        short item = 0;
        EXPECT_EQ(StandardFilter(dialog_, &event, &item), c.standard) << int(c.key) << " " << c.disabled;
        EXPECT_EQ(item, c.standard ? 1 : 0);
        item = 0;
        event = key_event(c.key);
        EXPECT_EQ(FilterModeless(dialog_, &event, &item), c.modeless) << int(c.key) << " " << c.disabled;
        EXPECT_EQ(item, c.modeless ? 1 : 0);
    }
    EventRecord event = key_event('q', cmdKey);
    short item = 0;
    EXPECT_TRUE(FilterModeless(dialog_, &event, &item));
    EXPECT_EQ(item, -1) << "a command key in a modeless dialog names no item";
    EXPECT_FALSE(FilterModeless(nullptr, &event, &item));
}

TEST_F(Routing, CommandPeriodFlashesTheSecondButton)
{
    EventRecord event = key_event('.', cmdKey);
    short item = 0;
    UInt32 before = TickCount();
    EXPECT_TRUE(StandardFilter(dialog_, &event, &item));
    EXPECT_EQ(item, 2);
    EXPECT_GE(TickCount() - before, 8u);
}

TEST_F(Routing, CutAndPasteReportTheFocusTextCopyNothing)
{
    SelectDialogItemText(dialog_, kItemEdit, 0, 32767);
    EventRecord copy = key_event('c', cmdKey);
    short item = 0;
    EXPECT_FALSE(StandardFilter(dialog_, &copy, &item));
    EXPECT_EQ(item, 0);
    EXPECT_EQ(copy.what, nullEvent);
    EventRecord cut = key_event('x', cmdKey);
    EXPECT_TRUE(StandardFilter(dialog_, &cut, &item));
    EXPECT_EQ(item, kItemEdit);
    EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "");
    EventRecord paste = key_event('v', cmdKey);
    EXPECT_TRUE(StandardFilter(dialog_, &paste, &item));
    EXPECT_STREQ(get_text_item_stringX(kTool, kItemEdit), "Vega");
}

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
    feed_script("wait 3\nclick " + std::to_string(content.left + 250) + " " + std::to_string(content.top + 140) +
                "\nwait 3\nclick " + std::to_string(content.left + box.left + 5) + " " +
                std::to_string(content.top + box.top + 5) + "\n");
    short item = 0;
    MovableDialog(nullptr, &item);
    EXPECT_EQ(item, kItemHelp);
    EXPECT_FALSE(gInMovableModal);
    EXPECT_EQ(gCurDialog, dialog_);
}

TEST_F(Routing, ClickingTheSkyWindowLeavesTheToolWindowInFront)
{
    make_sky_window(Rect{60, 10, 560, 810});
    SendBehind(Windows[win::sky]->window, nullptr);
    SelectWindow(GetDialogWindow(dialog_));
    feed_script("wait 2\nclick 700 500\n");
    pump_events(10);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(dialog_));

    add_dialog(23, Rect{300, 500, 400, 700});
    ASSERT_EQ(open_windowX(State, 23, 1, 0, nullptr), 1);
    feed_script("wait 2\nclick 150 150\n");
    pump_events(10);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(dialog_)) << "a tool window without handlers comes to the front";
}
