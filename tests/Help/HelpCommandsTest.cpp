// The ways into the help: the menu commands of the Help and Info menus (today's page of the
// almanac, 29 February among the days, this month's highlights), and the help buttons of the
// tool windows, which open their pages before any window's own handler sees the click and are
// the Help buttons of their windows' dialogs.
#include "Help/HelpButtons.h"

#include "Astronomy/Dates.h"
#include "HelpFixture.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/NEWMENUS_HELP.h"

namespace {

class HelpCommands : public HelpTest {
protected:
    HelpHistoryRec shown() const { return help_history_entry(gThisHelpHistory); }
};

TEST_F(HelpCommands, TheAlmanacsDayCountsTheLeapDayAsDay366InLocalTime)
{
    const struct {
        int year, month, day, hour;
        double zone;
        int expected;
    } cases
        [] =
            {
                {2023, 1, 1, 12, 0, 1},    {2023, 3, 1, 12, 0, 60}, {2024, 2, 28, 12, 0, 59},
                {2024, 2, 29, 12, 0, 366}, {2024, 3, 1, 12, 0, 60}, {2024, 12, 31, 12, 0, 365},
                {2024, 1, 1, 3, 5, 365},  // 22:00 on 31 December local, five hours west
            };
    for (const auto& c : cases) {
        State->time_zone = c.zone;
        init_date_str(&State->gmt_date, c.year, c.month, c.day, c.hour);
        complete_date_info(State, &State->gmt_date);
        EXPECT_EQ(almanac_day(State), c.expected) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    }
    State->time_zone = 0;
}

TEST_F(HelpCommands, DayAndMonthCommandsOpenTheAlmanacsPages)
{
    EXPECT_EQ(day_help_page(1), 1001);
    EXPECT_EQ(day_help_page(366), 1366);
    set_date(State, 2024, 2, 29, 20, 0);
    process_new_menus(State, 0x8504, 0, 0);
    EXPECT_EQ(shown().file, 2);
    EXPECT_EQ(shown().page, 1366);
    const int highlights[] = {473, 476, 474, 478, 479, 477, 480, 481, 482, 484, 486, 483};
    for (int month = 1; month <= 12; ++month) {
        set_date(State, 2025, month, 15, 12, 0);
        process_new_menus(State, 0x8502, 0, 0);
        EXPECT_EQ(shown().page, highlights[month - 1]) << "month " << month;
    }
    process_new_menus(State, 0x8b05, 0, 0);
    EXPECT_EQ(shown().file, 1);
    EXPECT_EQ(shown().page, 284);
    process_new_menus(State, 0xdc06, 0, 0);
    EXPECT_EQ(shown().file, 3);
    EXPECT_EQ(shown().page, 3);
}

TEST_F(HelpCommands, AWindowsHelpButtonOpensItsPageBeforeItsHandler)
{
    add_dialog(win::startup_prefs);
    open_windowX(State, win::startup_prefs, 1, 2, nullptr);
    DialogPtr dialog = window_dialog(win::startup_prefs);
    ASSERT_NE(dialog, nullptr);
    EventRecord event{};
    DoModelessItem(&event, dialog, kItemHelp);
    EXPECT_EQ(win_open(win::help), 1);
    EXPECT_EQ(shown().page, 22);

    EXPECT_EQ(help_button_of(win::startup_prefs, 1), nullptr) << "other items stay the window's own";
    EXPECT_EQ(help_button_of(win::list, 2), nullptr) << "a list window's item 2 is its cancel button";
    ASSERT_NE(help_button_of(win::load_spacecraft, 4), nullptr);
    EXPECT_EQ(help_button_of(win::load_spacecraft, 4)->file, 2) << "a second help button on the almanac";

    add_dialog(win::planet_guide);
    open_windowX(State, win::planet_guide, 1, 2, nullptr);
    EXPECT_TRUE(show_window_help(State, win::planet_guide, 2));
    EXPECT_EQ(shown().page, 132) << "the guide's page until the window records a topic";
    Windows[win::planet_guide]->topic = 190;
    EXPECT_TRUE(show_window_help(State, win::planet_guide, 2));
    EXPECT_EQ(shown().page, 190) << "the topic the window recorded";
}

// Each row of the help buttons names an item of its window's dialog that is a push button or a
// picture button, wherever the program's resources hold that dialog; a window's first help
// button says so (a second one, as the spacecraft window has, is titled by its page).
TEST_F(HelpCommands, EveryHelpButtonIsAButtonOfItsWindowsDialog)
{
    int checked = 0;
    long previous_window = -1;
    for (const Help_button& button : help_buttons()) {
        const bool first_of_window = button.window != previous_window;
        previous_window = button.window;
        Handle items = GetResource(FourCC("DITL"), short(128 + button.window));
        if (!items)
            continue;
        DialogItemListResource list;
        ASSERT_TRUE(DecodeDialogItemListResource(HandleBytes(items), list)) << "window " << button.window;
        ASSERT_LE(size_t(button.item), list.items.size()) << "window " << button.window << " item " << button.item;
        const DialogItemResource& item = list.items[size_t(button.item) - 1];
        const UInt8 kind = UInt8(item.type & ~itemDisable);
        EXPECT_TRUE(kind == ctrlItem + btnCtrl || kind == userItem)
            << "window " << button.window << " item " << button.item << " is of kind " << int(kind);
        if (kind == ctrlItem + btnCtrl && first_of_window) {
            EXPECT_EQ(item.text, "Help") << "window " << button.window << " item " << button.item;
        }
        ++checked;
    }
    EXPECT_GT(checked, 5) << "the dialogs of the program's resources";
}

}  // namespace
