// The help buttons of the tool windows.  No globals.
#include "Help/HelpButtons.h"

#include "Help/HELP.h"
#include "WindowSystem/GUICOREX.h"

namespace {

// Finds the help page that belongs to a tool window's button and opens it. show_window_help looks
// the button up in a constant table through help_button_of, chooses between the window's topic and
// the table's page, and passes the result to show_helpX. For an item that is not in the table it
// returns false and opens nothing.
constexpr short kMain = 1;
constexpr short kAlmanac = 2;

// Every window whose help button opens a fixed page or the window's topic.  The information
// windows open the page of the object identified last, which their own handlers know.
constexpr Help_button kHelpButtons[] = {
    {win::set_viewpoint, 4, 214, kMain},
    {win::viewpoint_prefs, 3, 372, kMain},
    {win::when_where, 3, 38, kMain},
    {win::aim_panel, 2, 67, kMain},
    {win::show_mag, 3, 153, kMain},
    {win::whats_up, 2, 32, kMain},
    {win::show_other, 2, 152, kMain},
    {win::new_orbit, 2, 82, kMain},
    {win::movie, 3, 156, kMain},
    {win::ephemeris, 5, 157, kMain},
    {win::chart, 2, 58, kMain},
    {win::clock_control, 2, 69, kMain},
    {win::planet_guide, 2, 132, kMain, true},
    {win::lunar_phases, 2, 131, kMain},
    {win::planet_rise_set, 2, 133, kMain, true},
    {win::star_search, 3, 44, kMain},
    {win::planning, 2, 158, kMain},
    {win::hover, 3, 42, kMain},
    {win::location, 3, 278, kMain},
    {win::day, 2, 383, kMain},
    {win::explore, 2, 352, kMain},
    {win::navigator, 2, 34, kMain},
    {win::planet_center, 2, 94, kMain},
    {win::movie_test, 2, 156, kMain},
    {win::stars_3d, 3, 72, kMain},
    {win::flyby, 3, 41, kMain},
    {win::startup_prefs, 2, 22, kMain},
    {win::load_spacecraft, 3, 406, kMain},
    {win::load_spacecraft, 4, 456, kAlmanac},
};

}  // namespace

std::span<const Help_button> help_buttons()
{
    // The span views the static table, so it stays valid for the whole run.
    return kHelpButtons;
}

const Help_button* help_button_of(long window, short item)
{
    // Window and item together are the key: load_spacecraft has two rows, item 3 for page 406 and
    // item 4 for page 456 in the other file.
    for (const Help_button& button : kHelpButtons)
        if (button.window == window && button.item == item)
            return &button;
    return nullptr;
}

bool show_window_help(State_str*, long window, short item)
{
    const Help_button* button = help_button_of(window, item);
    if (!button)
        return false;
    int page = button->page;
    if (button->by_topic) {
        windows_str* record = window_record(window);
        // Without a record or a positive topic the table's page stands, such as 132 for
        // planet_guide.
        if (record && record->topic > 0)
            page = record->topic;
    }
    show_helpX(page, button->file, nullptr, 1);
    return true;
}
