// The month calendar (window 75): one month as a grid of day boxes, each with its number, the
// Moon in that day's phase and the notes of the events the year's calendar file lists for it;
// the selected day's box blinks, and a click on a day opens the day window.  Also the calendar
// files (":data2:calendar:mnth<year>.cal").  Owns the calendar's globals, shared with the day
// window.  Bound into the window table; opened from the Info menu.
#pragma once

#include <array>
#include <cstdint>

struct State_str;
struct Message_str;

// The timer that blinks the selected day's box.
inline constexpr long kCalendarBlinkTimer = 2;

enum Month_calendar_item : short {
    kCalClose = 1,
    kCalPresent = 2,
    kCalPrevious = 3,
    kCalNext = 4,
    kCalArea = 5,
    kCalAreaToo = 6,
};

// One event of a month (the list's first record is a head of type -1, never drawn).
struct cal_info {
    cal_info* next = nullptr;
    std::int16_t day = 0;
    std::int16_t time = 0;  // whole hours GMT
    std::int16_t pr = 0;    // colour class in the day window
    std::int16_t type = -1;
    char* note = nullptr;  // the text in the day box
    char* ed = nullptr;    // the line in the day window
    char* stub = nullptr;  // what a click on the line acts on
};

struct Cal_month_str {
    std::int16_t weekday1 = 0;        // of the first day, 0 Sunday
    double phase1 = 0;                // the Moon's phase at 0 h GMT of the first day
    std::array<double, 32> phases{};  // the phase at 0 h GMT of each day, 1 to 31
    cal_info* events = nullptr;       // the head of the event list, or null
    bool listed = false;              // the year's calendar file was read
};

struct Cal_area_str {
    std::int16_t top, width, height, left;
};

extern std::int16_t Current_year;
extern std::int16_t Current_month;
extern std::int16_t Current_day;
extern std::int16_t Currently_selected_month;
extern Cal_month_str Month_data;
extern Cal_area_str Cal_area;
extern std::int16_t Day_w;
extern std::int16_t Day_h;
extern std::int16_t monthcalendarbuilt;

// The years the calendar steps through.
inline constexpr std::int16_t kFirstCalendarYear = -4713;
inline constexpr std::int16_t kLastCalendarYear = 9999;

void init_month_window(State_str* state, long win);
void build_month_calendar_window(State_str* state, long win);
long process_month_window(State_str* state, Message_str* message, long win);
void init_month_data(long year, long month, Cal_month_str* cal);
// Replaces the event list by the month's events from the year's file; a file that cannot be
// read, or has the wrong header, leaves the list empty.  Events on a day the month does not
// have are left out.
void load_month_data(long year, long month, Cal_month_str* cal);
void free_month_data(Cal_month_str* cal);
void render_month_data(long win, long year, long month, Cal_month_str* cal);
void draw_month_headings(long win, long year, long month, long weekday1);
void draw_month_notes(long win, long year, long month, Cal_month_str* cal);
void get_day_block_pos(long weekday1, long day, long* x, long* y);
long what_day_was_clicked(long x, long y, long weekday1);
// One blink step of the selected day's box, at most every 50 ticks.
void highlight_current_day(State_str* state, long win, long month, Cal_month_str* cal);
// The month after (+1) or before (-1) the shown one, or the year with `by_year`; within the
// calendar's years, and with no year 0.
void step_calendar(long direction, bool by_year);
// The present month from the computer's clock, its day selected.
void present_month();
// Selects the day under the point (window coordinates) and opens or redraws the day window.
void select_day_at(State_str* state, long x, long y);
void close_month_windows(State_str* state);
