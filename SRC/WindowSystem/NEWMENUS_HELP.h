// The menu commands that open help pages: the Help menu, View's "About this view", the Info
// menu's almanac pages (this month's highlights and the page of today's date among them), the
// pictures' and the star colours' pages.  No globals.  Called by the menu-command dispatcher.
#pragma once

#include <cstdint>
#include <vector>

struct State_str;

// A page a menu command opens.
struct Help_page_request {
    std::uint16_t code;
    int page;
    short file;
};
// The pages of the help commands with a page of their own, this month's highlights month by
// month among them; the page of today's date is day_help_page's.
std::vector<Help_page_request> help_command_pages();
// The help page of command `code` (one of the codes the dispatcher hands here).
void help_page_command(State_str* state, std::uint16_t code);
// The page of help file 2 for a day (1 to 366; 29 February is day 366): resource Cref 128's
// entry less 127, or the day itself when the resource is missing.
int day_help_page(int day);
// The day of the year of the state's date in local time, 29 February being day 366 and the
// days after it counted as in a common year.
int almanac_day(const State_str* state);
