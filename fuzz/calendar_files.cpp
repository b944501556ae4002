// Fuzz harness of the calendar files: the first byte chooses the file, the second and third
// the program's date in 2024.  Either the year's calendar mnth2024.cal, shown in the month
// calendar and the day window, or the table of major events maj_evnt.tbl with the text file
// event.txt after its first zero byte, searched for the coming event and shown in the alert.
#include "FuzzProgram.h"

#include "Astronomy/Dates.h"
#include "ToolWindows/EventAlert.h"
#include "ToolWindows/MonthCalendar.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

constexpr long kLookAheadDays = 60;

void show_month(std::string_view calendar)
{
    fuzz_program::install(":data2:calendar:mnth2024.cal", calendar);
    open_windowX(State, win::month_calendar, 1, 2, nullptr);
    open_windowX(State, win::day, 1, 2, nullptr);
    close_windowX(State, win::day, 0);
    close_windowX(State, win::month_calendar, 0);
    free_month_data(&Month_data);
}

void show_coming_event(std::string_view table, std::string_view text)
{
    fuzz_program::install(":data2:calendar:maj_evnt.tbl", table);
    fuzz_program::install(":data2:calendar:event.txt", text);
    check_for_upcoming_events(State, -1, kLookAheadDays);
    check_for_upcoming_events(State, win::event_alert, kLookAheadDays);
    close_windowX(State, win::event_alert, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    set_date(State, 2024, 1 + data[1] % 12, 1 + data[2] % 28, 12, 0);
    const std::vector<std::string_view> files = fuzz_program::parts(data + 3, size - 3, 2);
    if (data[0] % 2 == 0)
        show_month(fuzz_program::text_of(data + 3, size - 3));
    else
        show_coming_event(files[0], files[1]);
    return 0;
}
