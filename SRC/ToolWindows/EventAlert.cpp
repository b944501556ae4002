// The event alert and the major-events table (see EventAlert.h).  Owns Ev_title, Ev_state and
// Ev_file.
#include "ToolWindows/EventAlert.h"

#include "Astronomy/Dates.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cstdio>
#include <cstring>
#include <string>

// Searches the table of major events for one that falls within a given number of days of the
// state's date, and shows it with its text. check_for_upcoming_events reads the table line by line
// through read_event_line, which overwrites the three Ev_ fields each time, and stops at the first
// match so that they describe it. A window number of 0 or more makes it display the result as
// well; a negative one only returns the text.
char Ev_title[75] = {};
char Ev_state[15] = {};
char Ev_file[15] = {};

namespace {

constexpr const char* kTablePath = ":data2:calendar:maj_evnt.tbl";
constexpr const char* kTextFolder = ":data2:calendar:";
constexpr long kTableType = 27;
constexpr long kTableVersion = 1;
// Titles are cut to 60 characters, less than Ev_title could hold.
constexpr int kTitleLength = 60;
constexpr int kTextLines = 10;

char Sentence[255] = "";
// Set at the first failure and never cleared, so the message appears once per run however often
// the table is looked for.
bool Table_reported = false;

// The six fields of a line; false when it does not hold them.
bool read_event_line(const char* line, long* month, long* day, long* year)
{
    std::memset(Ev_title, 0, sizeof Ev_title);
    std::memset(Ev_state, 0, sizeof Ev_state);
    std::memset(Ev_file, 0, sizeof Ev_file);
    int used = 0;
    // %n is not counted in the result, hence 5. For "3 14 2025 a.sta b.txt Title" used becomes 22,
    // the offset at which the title starts. The widths of 14 leave room for the null in the
    // 15-byte fields.
    if (std::sscanf(line, "%ld %ld %ld %14s %14s %n", month, day, year, Ev_state, Ev_file, &used) != 5 || used == 0)
        return false;
    std::snprintf(Ev_title, kTitleLength + 1, "%s", line + used);
    return true;
}

double jd_of(long year, long month, long day)
{
    // Both dates are taken at time 0, so their difference is a whole number of days; the division
    // turns hundredths of a day into days.
    Date_str date{};
    init_date_str(&date, std::int32_t(year), std::int32_t(month), std::int32_t(day), 0);
    return calc_jd(&date) / 100.0;
}

void show_event(State_str* state, long win)
{
    if (!win_open(win))
        open_windowX(state, win, win::sky, 0, nullptr);
    // Tested again because opening can fail.
    if (!win_open(win))
        return;
    put_textX(win, Ev_title, 10, 20, 16, -1, 8, 1);
    // The file name comes from the table, so it is checked before being joined to the folder. When
    // refused, the title already drawn stands alone.
    if (!name_stays_in_folderX(Ev_file))
        return;
    char* lines[kTextLines + 1] = {};
    const long count = load_text_array((std::string(kTextFolder) + Ev_file).c_str(), lines, kTextLines);
    // Rows are 13 apart from 40 down, so the third line is at 66 and the tenth at 157.
    for (long i = 0; i < count; ++i)
        if (lines[i])
            put_textX(win, lines[i], 20, 40 + 13 * i, 64, -1, 8, 1);
    free_text_array(lines, kTextLines);
}

FILE* open_table()
{
    FILE* file = fopenX(kTablePath, "r");
    if (file && verify_text_file(file, kTablePath, kTableType, kTableVersion))
        return file;
    if (!Table_reported) {
        Table_reported = true;
        unable_to_open(kTablePath);
    }
    return nullptr;
}

}  // namespace

const char* check_for_upcoming_events(State_str* state, long win, long days)
{
    std::snprintf(Sentence, sizeof Sentence, "%s %ld %s", message_line(244), days, message_line(243));
    const Date_str& now = state->gmt_date;
    const double today = jd_of(now.year, now.month, now.day);
    FILE* file = open_table();
    char line[101];
    bool found = false;
    // The first match in table order wins, even if a later line holds a nearer date. Blank lines
    // and lines lacking a field are passed over.
    while (file && !found && freadToEOL(line, sizeof line, file)) {
        long month = 0, day = 0, year = 0;
        if (!line[0] || !read_event_line(line, &month, &day, &year))
            continue;
        // Day numbers run on across the year's end: on 20 December an event of 5 January is 16
        // ahead and is found with a limit of 60, while yesterday's gives -1 and is not.
        const double ahead = jd_of(year, month, day) - today;
        found = ahead >= 0 && ahead <= days;
    }
    if (file)
        std::fclose(file);
    if (!found) {
        // Ev_title still holds the last line read, which did not match, so it is emptied; Ev_state
        // and Ev_file keep that line's values.
        Ev_title[0] = 0;
        if (win >= 0)
            error_requesterX(state, Sentence, nullptr, kRequesterOkOnly, win::sky);
        return Sentence;
    }
    strip_lf(Ev_title, 50);
    StrTrim2(Ev_title);
    if (win >= 0)
        show_event(state, win);
    return Ev_title;
}

void build_event_alert_windowX(State_str* state, long win)
{
    // The search runs while the window is being built and draws into it; with no event in the next
    // 60 days a message box appears instead.
    check_for_upcoming_events(state, win, 60);
    highlight_buttonX(win, 1);
}

long process_ev_alert_window(State_str* state, Message_str* message, long win)
{
    // Mouse and item messages close on gadget 1 or the close box, keys on gadget 1 alone. Every
    // message gets 1 as its answer.
    switch (message->type) {
    case message_kind::window:
        if (message->sub == kCloseRequest)
            close_windowX(state, win, 1);
        else if (message->sub == kRepaint)
            refresh_window(state, win);
        break;
    case message_kind::menu: process_main_menus(state, message); break;
    case message_kind::key:
        if (message->gadget == 1)
            close_windowX(state, win, 1);
        break;
    case message_kind::mouse:
    case message_kind::item:
    case message_kind::edit_item:
        if (message->gadget == 1 || message->gadget == kCloseBoxGadget)
            close_windowX(state, win, 1);
        break;
    default: break;
    }
    return 1;
}
