// The month calendar and the calendar files (see MonthCalendar.h).  Owns the calendar's globals.
#include "ToolWindows/MonthCalendar.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Catalogues/FIO.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/MoonPhase.h"
#include "ToolWindows/MoonPhases.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

// Shows one month as a grid seven days wide, with the Moon's phase and the notes of a yearly
// calendar file in the cells. The globals carry the state: the shown year and month select what is
// loaded into Month_data, and the drawing reads it from there, so loading comes before drawing.
// The build procedure also measures the cells, and clicks and the blinking highlight rely on those
// sizes. Closing stops the timer, frees the events and clears the built flag.
std::int16_t Current_year = 0;
std::int16_t Current_month = 0;
std::int16_t Current_day = 0;
std::int16_t Currently_selected_month = 0;
Cal_month_str Month_data;
Cal_area_str Cal_area{};
std::int16_t Day_w = 0;
std::int16_t Day_h = 0;
// 1 from the end of a build until the windows are closed; while it is 0 the timer draws no
// highlight.
std::int16_t monthcalendarbuilt = 0;

namespace {

constexpr long kWindow = win::month_calendar;
constexpr long kCalendarType = 26;
constexpr long kCalendarVersion = 1;
constexpr long kBlinkTicks = 49;
// The longest case, a first weekday of 6 and 31 days, ends in cell 36, so the boxes cover every
// month; cell 38, the first without a box, is where the line about a year without calendar begins.
constexpr long kDrawnCells = 38;
constexpr long kBoxFill = 23;  // light grey
constexpr long kNumberColour = 64;
constexpr long kNoteColour = 64;
constexpr long kAlertNoteColour = 2;  // red
constexpr long kNoCalendarLine = 56;
constexpr int kNoteStep = 12;
// Pixels below the top of the cell; the day number and the Moon stand above it.
constexpr int kFirstNote = 40;

struct Free_block {
    void operator()(void* block) const { free_X(block); }
};

long month_length(long year, long month)
{
    // month must be 1 to 12, as it indexes Months directly.
    return Months[month - 1].days + (month == 2 && leap_year_check(std::int32_t(year)) ? 1 : 0);
}

// The caller owns the copy and gives it back with free_X; it is null when there is no memory.
char* copy_text(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(mallocX(long(size), "cal", 0));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

void set_text(char*& field, const char* text)
{
    // The old text goes first, so a keyword repeated within an event replaces the earlier value
    // without losing its block.
    free_X(field);
    field = copy_text(text);
}

bool keyword_is(const char* word, const char* keyword, size_t letters)
{
    // Compares the first letters alone, so "not" accepts both "note" and "notes".
    return std::strncmp(word, keyword, letters) == 0;
}

// The hour moves the event to the day before when it is before local midnight; the day then
// stays within the month (February counted as 28 days).
void apply_time(cal_info* event, long month, double zone)
{
    // The zone is in hours west: time 3 with zone 5 gives -2, which is 22 hours of the day before.
    if (event->time - zone < 0)
        --event->day;
    // An event of the 1st that would fall into the month before stays on the 1st.
    if (event->day < 1)
        event->day = 1;
    if (event->day > Months[month - 1].days)
        --event->day;
}

// Reads keyword and value line by line and keeps what stands under the wanted month. Each new
// event is hung on the end of the list, so the list has the order of the file, and the lines after
// it fill that event. The head is a placeholder: values that come before the first event land
// there and are not drawn.
void read_events(FILE* file, long month, cal_info* head)
{
    cal_info* current = head;
    bool in_month = false;
    char line[320];
    while (freadToEOL(line, sizeof line, file)) {
        char word[80] = "";
        int used = 0;
        // A blank line yields no word and is skipped; used tells where the value starts.
        if (std::sscanf(line, "%79s%n", word, &used) != 1)
            continue;
        char value[200];
        std::snprintf(value, sizeof value, "%s", line + used);
        StrTrim2(value);
        if (keyword_is(word, "month", 5)) {
            // A month line switches reading on or off until the next one, so lines before the
            // first month line are ignored.
            in_month = std::atoi(value) == month;
            continue;
        }
        if (!in_month)
            continue;
        if (keyword_is(word, "event", 5)) {
            auto* event = new cal_info{};
            current->next = event;
            current = event;
        } else if (keyword_is(word, "day", 3)) {
            current->day = std::int16_t(std::atoi(value));
        } else if (keyword_is(word, "not", 3)) {
            set_text(current->note, value);
        } else if (keyword_is(word, "stub", 4)) {
            set_text(current->stub, value);
        } else if (keyword_is(word, "time", 4)) {
            current->time = std::int16_t(std::atoi(value));
            // This shifts the day read so far, so the day line has to stand before the time line;
            // a later one would overwrite the shift. Without a State the zone counts as 0.
            apply_time(current, month, State ? State->time_zone : 0);
        } else if (keyword_is(word, "ed", 2)) {
            set_text(current->ed, value);
        } else if (keyword_is(word, "pr", 2)) {
            current->pr = std::int16_t(std::atoi(value));
        } else if (keyword_is(word, "ty", 2)) {
            current->type = std::int16_t(std::atoi(value));
        }
    }
}

void free_event(cal_info* event)
{
    free_X(event->note);
    free_X(event->ed);
    free_X(event->stub);
    // The three texts come from mallocX and the event itself from new, hence the two ways of
    // freeing.
    delete event;
}

// Events on a day outside the month cannot be placed: they are dropped.
void drop_misplaced_events(cal_info* head, long year, long month)
{
    // After an event is unlinked, previous stays where it is, so the event that moved up is tested
    // too. The head is not tested and stays in the list.
    for (cal_info* previous = head; previous->next;) {
        cal_info* event = previous->next;
        if (event->day < 1 || event->day > month_length(year, month)) {
            previous->next = event->next;
            free_event(event);
        } else {
            previous = event;
        }
    }
}

// The highlight is drawn over a finished cell whose number, Moon and notes are not drawn again, so
// -1 stands here where the build passes kBoxFill.
void blink_attrs(Beveled_box_attrs_str* attrs, bool highlight)
{
    if (highlight)
        init_bbox_attrs(attrs, 14, 70, -1, -1, 2, 3);
    else
        init_bbox_attrs(attrs, 15, 19, -1, -1, 2, 3);
}

void compute_geometry(long win)
{
    Win_specs specs{};
    get_window_specsX(&specs, win, 2);
    // The top 20 pixels are kept for the names of the weekdays.
    Cal_area = Cal_area_str{20, specs.width, std::int16_t(specs.height - 20), 0};
    // Whole pixels: a width of 500 gives cells of 71 and leaves 3 pixels unused at the right.
    Day_w = std::int16_t(specs.width / 7);
    Day_h = std::int16_t((specs.height - 20) / 6);
}

void load_shown_month()
{
    init_month_data(Current_year, Current_month, &Month_data);
    load_month_data(Current_year, Current_month, &Month_data);
}

}  // namespace

void init_month_data(long year, long month, Cal_month_str* cal)
{
    Date_str first{};
    init_date_str(&first, std::int32_t(year), std::int32_t(month), 1, 0);
    std::unique_ptr<State_str, Free_block> scratch(State ? dupe_state(State) : nullptr);
    // Without a State or memory for its copy, cal keeps what it held before.
    if (!scratch)
        return;
    // Has to run before the weekday and jd100 are read from the date.
    complete_date_info(scratch.get(), &first);
    cal->weekday1 = std::int16_t(day_of_week(&first));
    const double jd = first.jd100 / 100.0;
    // Fills 31 entries whatever the month's length, indexed by the day itself; the drawing stops
    // at the real length. Day 15 is taken at jd + 14.
    for (long day = 1; day <= 31; ++day)
        cal->phases[size_t(day)] = moon_phase_at(scratch.get(), jd + double(day - 1));
    cal->phase1 = cal->phases[1];
}

void free_month_data(Cal_month_str* cal)
{
    for (cal_info* event = cal->events; event;) {
        // Read before the event is freed, as it is gone afterwards.
        cal_info* next = event->next;
        free_event(event);
        event = next;
    }
    // Leaves an empty list behind, so a second call finds nothing to free.
    cal->events = nullptr;
    cal->listed = false;
}

void load_month_data(long year, long month, Cal_month_str* cal)
{
    // Done before the file is looked at, so after any failure below the month is empty and not
    // listed, and the window shows the line about it.
    free_month_data(cal);
    char path[64];
    std::snprintf(path, sizeof path, ":data2:calendar:mnth%ld.cal", year);
    // A year the calendar does not hold says so in the window; a damaged one is said once.
    const std::optional<File_problem> problem = text_file_problem(path, kCalendarType, kCalendarVersion);
    if (problem && *problem != File_problem::missing)
        report_unusable_data_file(path, *problem, File_outcome::goes_on_without);
    FILE* file = problem ? nullptr : fopenX(path, "r");
    if (!file || !verify_text_file(file, path, kCalendarType, kCalendarVersion))
        return;
    // The placeholder head lets the first real event be added and unlinked like the others.
    cal->events = new cal_info{};
    read_events(file, month, cal->events);
    std::fclose(file);
    // Waits until the file is read, because later lines of an event can still change its day.
    drop_misplaced_events(cal->events, year, month);
    // Set even when the month has no events: that is an empty month, not a year without calendar.
    cal->listed = true;
}

void get_day_block_pos(long weekday1, long day, long* x, long* y)
{
    // Cells count from 0 at the top left: with weekday1 3, day 15 is cell 17, so column 3 of row
    // 2.
    const long i = day + weekday1 - 1;
    *x = Cal_area.left + Day_w * (i % 7);
    *y = Cal_area.top + Day_h * (i / 7);
}

// Tries the cell of each day in turn and gives 0 when none holds the point. The month's length is
// not looked at, so 31 can come back for a month of 30 days; select_day_at checks that.
long what_day_was_clicked(long x, long y, long weekday1)
{
    for (long day = 1; day <= 31; ++day) {
        long left = 0, top = 0;
        get_day_block_pos(weekday1, day, &left, &top);
        if (is_point_in_rect_int(x, y, left + Day_w, top + Day_h, left, top))
            return day;
    }
    return 0;
}

void draw_month_headings(long win, long year, long month, long weekday1)
{
    const long length = month_length(year, month);
    for (long cell = 0; cell < 42; ++cell) {
        // With weekday1 3, cells 0 to 2 give -2 to 0 and stay empty, and cell 3 is the 1st.
        const long day = cell - weekday1 + 1;
        if (day < 1 || day > length)
            continue;
        long x = 0, y = 0;
        get_day_block_pos(weekday1, day, &x, &y);
        char number[24];
        std::snprintf(number, sizeof number, "%ld", day);
        put_textX(win, number, x + 9, y + 20, kNumberColour, -1, 12, 1);
        // The phases come from Month_data and not from an argument, so it must hold the month
        // being drawn.
        draw_algo_moonX(State, win, x + Day_w - 15, y + 15, Month_data.phases[size_t(day)], 0.01, 0, 10);
    }
    static char title[Angle_text_size + 16];
    char month_name[Angle_text_size];
    std::snprintf(title, sizeof title, "%s %ld", month_text(int(month), month_name), year);
    set_window_titleX(win, title);
    for (int i = 0; i < 7; ++i)
        put_textX(win, Days[i] ? Days[i] : "", 10 + i * Day_w, 18, kNumberColour, -1, 12, 1);
}

void draw_month_notes(long win, long year, long month, Cal_month_str* cal)
{
    if (!cal->listed) {
        char text[256] = "";
        LoadExtraString(kNoCalendarLine, text);
        long x = 0, y = 0;
        // Day 39 with weekday 0 is cell 38: row 5, column 3, just after the last box.
        get_day_block_pos(0, kDrawnCells + 1, &x, &y);
        put_textX(win, text, x + 8, y + 16, kNumberColour, -1, 0, 1);
        return;
    }
    std::array<int, 32> offsets;
    // Each day has its own running offset, so its notes stack downwards at 40, 52, 64 and so on.
    offsets.fill(kFirstNote);
    for (cal_info* event = cal->events ? cal->events->next : nullptr; event; event = event->next) {
        // The day indexes offsets, so it is checked before use; an event without a note takes up
        // no line.
        if (event->day < 1 || event->day > month_length(year, month) || !event->note)
            continue;
        long x = 0, y = 0;
        get_day_block_pos(cal->weekday1, event->day, &x, &y);
        int& offset = offsets[size_t(event->day)];
        put_textX(win, event->note, x + 4, y + offset, event->type > 100 ? kAlertNoteColour : kNoteColour, -1, 0, 1);
        offset += kNoteStep;
    }
}

void render_month_data(long win, long year, long month, Cal_month_str* cal)
{
    draw_month_headings(win, year, month, cal->weekday1);
    draw_month_notes(win, year, month, cal);
}

void build_month_calendar_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !win_open(win))
        return;
    UpdateDialogItems(dialog);
    compute_geometry(win);
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 15, 19, kBoxFill, -1, 2, 3);
    for (long cell = 0; cell < kDrawnCells; ++cell)
        draw_beveled_box(win, Cal_area.left + Day_w * (cell % 7), Cal_area.top + Day_h * (cell / 7), Day_w, Day_h,
                         &attrs);
    // The boxes are filled, so the numbers, Moons and notes have to come after them.
    render_month_data(win, Current_year, Current_month, &Month_data);
    for (short item : {kCalPrevious, kCalNext})
        DrawUserSpecial(dialog, item, kButtonUp);
    set_pensX(win, 64, 15);
    highlight_buttonX(win, kCalClose);
    monthcalendarbuilt = 1;
}

void highlight_current_day(State_str*, long win, long month, Cal_month_str* cal)
{
    static unsigned long last_tick = 0;
    static int phase = 1;
    static long x = 0, y = 0;
    const unsigned long now = TickCount();
    if (!monthcalendarbuilt) {
        last_tick = now;
        // The next opening then begins with the highlight on.
        phase = 1;
        return;
    }
    // Timer messages may come more often; the highlight changes once more than 49 ticks, about 0.8
    // seconds, have passed.
    if (now - last_tick <= kBlinkTicks)
        return;
    last_tick = now;
    Beveled_box_attrs_str attrs;
    if (phase == 1) {
        blink_attrs(&attrs, true);
        // The place is kept for the following step, so the normal edge goes back on the cell that
        // was highlighted even if Current_day has changed in between.
        get_day_block_pos(cal->weekday1, Current_day, &x, &y);
        phase = 0;
    } else {
        blink_attrs(&attrs, false);
        phase = 1;
    }
    // The blink runs on while another month is shown, but nothing is drawn there.
    if (Current_month == month && win_open(win))
        draw_beveled_box(win, x, y, Day_w, Day_h, &attrs);
}

// Starts from the state's date in local time, whereas present_month takes the computer's clock.
void init_month_window(State_str* state, long win)
{
    Date_str local{};
    gmt_to_loc_date(&state->gmt_date, &local, state->time_zone);
    Current_year = local.year;
    Current_month = Currently_selected_month = local.month;
    Current_day = local.day;
    load_shown_month();
    start_timerX(win, kCalendarBlinkTimer, 600);
}

// direction is 1 or -1: the month wraps by a single step, from 12 to 1 of the next year or from 1
// to 12 of the year before. The selected day and month are left alone.
void step_calendar(long direction, bool by_year)
{
    long year = Current_year, month = Current_month;
    if (by_year) {
        year += direction;
    } else {
        month += direction;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
    // There is no year 0: a step back from 1 goes on to -1, and a step forward from -1 to 1.
    if (year == 0)
        year += direction;
    // Tested before anything is stored, so at either end of the range the shown month stays as it
    // is.
    if (year < kFirstCalendarYear || year > kLastCalendarYear)
        return;
    Current_year = std::int16_t(year);
    Current_month = std::int16_t(month);
    load_shown_month();
}

void present_month()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 105 and 0 mean January 2005.
    Current_year = std::int16_t(local.tm_year + 1900);
    Current_month = Currently_selected_month = std::int16_t(local.tm_mon + 1);
    Current_day = std::int16_t(local.tm_mday);
    load_shown_month();
}

void select_day_at(State_str* state, long x, long y)
{
    const long day = what_day_was_clicked(x, y, Month_data.weekday1);
    // Stops a click that hit no cell, which gives day 0, and one on a cell past the end of the
    // month.
    if (!is_valid_day(Current_year, Current_month, std::int32_t(day)))
        return;
    // Day and month are stored before the day window is opened or refreshed, so that they are
    // already the new ones when it draws.
    Current_day = std::int16_t(day);
    Currently_selected_month = Current_month;
    if (!win_open(win::day)) {
        open_windowX(state, win::day, win::sky, 2, nullptr);
    } else {
        bring_window_to_topX(win::day);
        refresh_window(state, win::day);
    }
}

void close_month_windows(State_str* state)
{
    // The timer stops first, and the events are freed after both windows are closed.
    kill_timerX(kWindow, kCalendarBlinkTimer);
    close_windowX(state, kWindow, 0);
    close_windowX(state, win::day, 0);
    free_month_data(&Month_data);
    monthcalendarbuilt = 0;
}

long process_month_window(State_str* state, Message_str* message, long win)
{
    switch (message->type) {
    case message_kind::item:
        if (message->gadget == kCalClose || message->gadget == kCloseBoxGadget) {
            close_month_windows(state);
            return 1;
        }
        if (message->gadget == kCalPresent)
            present_month();
        else if (message->gadget == kCalPrevious || message->gadget == kCalNext)
            step_calendar(message->gadget == kCalNext ? 1 : -1, false);
        else
            return 1;
        // Reached by the three buttons that change the month; other items have returned above.
        message_refresh_windowX(state, win);
        break;
    case message_kind::window:
        if (message->sub == kCloseRequest)
            close_month_windows(state);
        else if (message->sub == kRepaint)
            refresh_window(state, win);
        break;
    case message_kind::timer: highlight_current_day(state, win, Currently_selected_month, &Month_data); break;
    case message_kind::mouse:
        // Acts on the press and not on the release, so one click selects once.
        if (message->sub == kButtonEvent && message->clicks == kButtonDown)
            select_day_at(state, message->mouse_x, message->mouse_y);
        break;
    case message_kind::key:
        if (message->gadget == 1)
            close_month_windows(state);
        break;
    case message_kind::menu: process_main_menus(state, message); break;
    default: break;
    }
    return 1;
}
