// The start-up preferences window from the program's dialog 218: its check boxes follow
// Startup_prefs, clicks reach its item handler through the event dispatch, OK writes
// st_prefs.txt with the splash screen always on, and the close box saves nothing.  The list
// windows' OK and Cancel through their item handler.
#include "WindowSystem/StartupPrefsWindow.h"
#include "Catalogues/STPREFS.h"

#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_LISTITEMS.h"
#include "Support/WindowTable.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MAKEWINX.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr long kPrefsWindow = win::startup_prefs;

// The window table over a program folder and a user folder of the test's own.
class WindowsWithFolders : public WindowTableWithFolders {
protected:
    void SetUp() override
    {
        WindowTableWithFolders::SetUp();
        // The word is a global and could still hold what an earlier test saved.
        Startup_prefs = 0;
    }

    // A file that was never written can't be opened and reads as an empty string, which is how the
    // tests see that nothing was saved. Binary mode keeps the carriage return as it is.
    std::string written() const
    {
        std::ifstream in(root_ / "user/data2/misc/st_prefs.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Clicks the item's centre and lets the event dispatch handle the events.
    void click(long n, short item)
    {
        // Item boxes are relative to the window's content, while the script clicks in screen
        // coordinates, so the content's corner is added to the centre.
        Rect box{}, frame = content(n);
        GetDialogItem(Windows[n]->dialog, item, nullptr, nullptr, &box);
        feed("click " + std::to_string(frame.left + (box.left + box.right) / 2) + " " +
             std::to_string(frame.top + (box.top + box.bottom) / 2) + "\nwait 2");
        // One click arrives as several events. The loop polls a fixed number of times, and a pass
        // that finds no event does nothing.
        for (int pass = 0; pass < 6; ++pass) {
            EventRecord event;
            if (PeekMessage(&event, nullptr, 0, 0, 1))
                TempProcessEvent(&event);
        }
    }
    static void feed(const std::string& lines)
    {
        std::string message;
        // A failed assertion here leaves only this helper, not the test that called it, so the
        // message is attached to show why.
        ASSERT_TRUE(ToolboxFeedScript(lines, &message)) << message;
    }
};

using StartupPrefsWindow = WindowsWithFolders;

TEST_F(StartupPrefsWindow, CheckBoxesFollowTheWordAndOkWritesIt)
{
    Startup_prefs = 0xA300 | 0x0015;  // navigator, sky tonight, splash, save settings; low bits kept
    ASSERT_EQ(open_windowX(State, kPrefsWindow, 1, 0, nullptr), 1);
    // The loop relies on the items from navigator to maximised being numbered without a break.
    for (short item = kStprefsNavigator; item <= kStprefsMaximised; ++item) {
        bool on = item == kStprefsNavigator || item == kStprefsSkyTonight || item == kStprefsSaveSettings;
        EXPECT_EQ(get_checkbox_stateX(kPrefsWindow, item), on ? 1 : 0) << "item " << item;
        EXPECT_EQ(*startup_prefs_check(item), on ? 1 : 0);
    }
    EXPECT_EQ(stprefs_show_splash_check, 1);
    build_startup_prefs_window(State, kPrefsWindow);

    click(kPrefsWindow, kStprefsExpertMenus);
    EXPECT_EQ(get_checkbox_stateX(kPrefsWindow, kStprefsExpertMenus), 1) << "a click flips the box";
    EXPECT_EQ(stprefs_expert_mode_on_check, 1);
    // The navigator box was on, so this click turns it off, the opposite of the click before.
    click(kPrefsWindow, kStprefsNavigator);
    EXPECT_EQ(stprefs_nav_on_check, 0);

    click(kPrefsWindow, 1);
    EXPECT_EQ(win_open(kPrefsWindow), 0) << "OK closes the window";
    // The two clicks set 0x4000 and clear 0x8000, which turns 0xA300 into 0x6300. The low bits
    // 0x0015 belong to no box and must survive.
    EXPECT_EQ(Startup_prefs, 0x6300 | 0x0015);
    // The first eight figures after the carriage return are the top byte from its highest bit
    // down: 0x63 is 0110 0011.
    EXPECT_EQ(written(), "33 2\r0 1 1 0 0 0 1 1 0 0 0 0 0 0");
    Startup_prefs_str read_back = 0;
    ASSERT_EQ(load_startup_prefs(&read_back), 1);
    // Loading into a zeroed word gives no 0x0015, so those low bits live in memory only and are
    // not kept in the file.
    EXPECT_EQ(read_back, 0x6300);
}

TEST_F(StartupPrefsWindow, SavingAlwaysShowsTheSplashAndTheCloseBoxSavesNothing)
{
    ASSERT_EQ(open_windowX(State, kPrefsWindow, 1, 0, nullptr), 1);
    // The close request is built by hand and given straight to the handler, without going through
    // the event dispatch.
    Message_str close{};
    close.type = message_kind::window;
    close.sub = kCloseRequest;
    process_startup_prefs_window(State, &close, kPrefsWindow);
    EXPECT_EQ(win_open(kPrefsWindow), 0);
    EXPECT_EQ(written(), "") << "nothing saved";

    ASSERT_EQ(open_windowX(State, kPrefsWindow, 1, 0, nullptr), 1);
    set_checkbox_itemX(kPrefsWindow, kStprefsKilometres, 1);
    Message_str ok{};
    ok.type = message_kind::item;
    ok.gadget = 1;
    process_startup_prefs_window(State, &ok, kPrefsWindow);
    // The word was 0 and only the kilometres box was set, so the splash bit can have come only
    // from OK. They are the seventh and fourth figures in the file.
    EXPECT_EQ(Startup_prefs, kPrefSplash | kPrefKilometres);
    EXPECT_EQ(written(), "33 2\r0 0 0 1 0 0 1 0 0 0 0 0 0 0");
}

using ListWindowClicks = WindowsWithFolders;

// The list window takes a plain function as its action, so what it was told is kept in globals.
// The text is copied, to be read after the window has closed.
long gActions = 0;
std::string gChosenText;
long note_choice(State_str*, long, char* text, long)
{
    ++gActions;
    gChosenText = text;
    return 1;
}

TEST_F(ListWindowClicks, OkHandsTheChosenEntryOnAfterClosingAndCancelOnlyCloses)
{
    char venus[] = "Venus", mars[] = "Mars";
    // The head of the list is allocated here before entries are added, and the whole list is
    // released at the end of the test.
    Lv_list[0] = static_cast<Text_link_str*>(mallocX(long(sizeof(Text_link_str)), "text list", 0));
    add_lv_nodeX(0, venus);
    add_lv_nodeX(0, mars);
    gActions = 0;
    ASSERT_EQ(open_listviewX(State, win::list, 1, 0, note_choice, 2, "Centre on"), 1);
    load_listviewX(win::list, 0, 3900, 7);
    // Choices count from 1, so 2 is Mars, the second entry added.
    gCenterOtherMenuChoice = 2;
    click(win::list, 1);
    EXPECT_EQ(win_open(win::list), 0);
    EXPECT_EQ(gActions, 1);
    EXPECT_EQ(gChosenText, "Mars");

    ASSERT_EQ(open_listviewX(State, win::list, 1, 0, note_choice, 2, "Centre on"), 1);
    // Cleared first, so that finding it set below proves that Cancel sets it.
    clear_flag(State->flags, flag::view_changed);
    DoListItem(nullptr, 2);
    EXPECT_EQ(win_open(win::list), 0);
    EXPECT_EQ(gActions, 1) << "Cancel calls no action";
    EXPECT_TRUE(flag_on(State->flags, flag::view_changed));
    free_lv_listX(0, 0, 0);
}

}  // namespace
