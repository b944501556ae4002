// The menu commands that open help pages.  No globals.
#include "WindowSystem/NEWMENUS_HELP.h"

#include "Astronomy/Dates.h"
#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"

#include <algorithm>
#include <iterator>

namespace {

// Opens the help page that belongs to a command code. help_page_command takes the page from the
// month table, from the day's entry in a resource by way of almanac_day and day_help_page, or from
// the table of fixed pages. help_command_pages lists the fixed and month pages, but not the day
// pages.
constexpr short kMainHelp = 1;
constexpr short kAlmanac = 2;
constexpr short kColours = 3;
constexpr short kDayPages = 128;
constexpr int kLeapDay = 60;
constexpr int kLeapDayPage = 366;

// Commands with a fixed page.
constexpr Help_page_request kFixedPages[] = {
    {0x8201, 238, kAlmanac}, {0x8506, 190, kAlmanac}, {0x8507, 434, kAlmanac}, {0x8508, 436, kAlmanac},
    {0x8509, 437, kAlmanac}, {0x850b, 249, kAlmanac}, {0x850c, 435, kAlmanac}, {0x850f, 382, kAlmanac},
    {0x8510, 132, kAlmanac}, {0x8b01, 1, kMainHelp},  {0x8b04, 2, kMainHelp},  {0x8b05, 284, kMainHelp},
    {0x8b06, 3, kMainHelp},  {0x8b07, 6, kMainHelp},  {0xd502, 6, kAlmanac},   {0xdc05, 1, kColours},
    {0xdc06, 3, kColours},   {0xdc07, 4, kColours},
};

// This month's highlights, January to December.
constexpr int kMonthHighlights[12] = {473, 476, 474, 478, 479, 477, 480, 481, 482, 484, 486, 483};

}  // namespace

std::vector<Help_page_request> help_command_pages()
{
    std::vector<Help_page_request> pages(std::begin(kFixedPages), std::end(kFixedPages));
    for (int page : kMonthHighlights)
        pages.push_back({0x8502, page, kAlmanac});
    return pages;
}

int almanac_day(const State_str* state)
{
    Date_str local{};
    gmt_to_loc_date(&state->gmt_date, &local, state->time_zone);
    const int day = day_of_year(local.day, local.month - 1, local.year) + 1;
    // Keeps each date on the same number in all years: in a leap year 1 March is day 61 and
    // becomes 60, while 29 February, day 60, goes to 366.
    if (!leap_year_check(local.year) || day < kLeapDay)
        return std::max(day, 1);
    return day == kLeapDay ? kLeapDayPage : day - 1;
}

int day_help_page(int day)
{
    Handle pages = GetResource(FourCC("Cref"), kDayPages);
    // The resource holds one two-byte number per day, high byte first, so day 366 needs 732 bytes.
    // Without such an entry the day itself serves as the page.
    if (!pages || GetHandleSize(pages) < Size(day) * 2 || day < 1)
        return day;
    const UInt8* entry = reinterpret_cast<const UInt8*>(*pages) + (day - 1) * 2;
    return int(std::int16_t(UInt16(entry[0] << 8 | entry[1]))) - kPageIdOffset;
}

void help_page_command(State_str* state, std::uint16_t code)
{
    if (code == 0x8502) {
        // The clamp keeps the index within the twelve entries; month 3 gives page 474.
        show_helpX(kMonthHighlights[std::clamp<int>(state->gmt_date.month, 1, 12) - 1], kAlmanac, nullptr, 1);
        return;
    }
    if (code == 0x8504) {
        show_helpX(day_help_page(almanac_day(state)), kAlmanac, nullptr, 1);
        return;
    }
    for (const Help_page_request& command : kFixedPages)
        if (command.code == code)
            show_helpX(command.page, command.file, nullptr, 1);
}
