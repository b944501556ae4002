// The date and time window (window 11): the observer's local date and time, the time zone,
// daylight saving and the era, applied to the live state on request, with the opening of the
// location window.  It edits the work copy Tmp_state for the place and zone.  Owns Tmp_state,
// Use_dst, Use_bc, the month pop-up (menu 600) and its choice.  Bound into the window table; its
// items are clicked through the host's item handler; the sky display keeps an open window in
// step with the clock through set_time_in_windowX and refresh_jd_and_gmt.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Menus.h"

#include <cstdint>
#include <ctime>

struct State_str;
struct Message_str;
struct Date_str;

// The items of window 11.
enum Date_time_item : short {
    kWwOk = 1,
    kWwCancel = 2,
    kWwHelp = 3,
    kWwNow = 4,
    kWwApplyAndSave = 5,
    kWwApply = 6,
    kWwLocation = 7,
    kWwTime = 9,
    kWwMinuteLater = 10,
    kWwMinuteEarlier = 11,
    kWwDaylightSaving = 12,
    kWwMonth = 14,
    kWwDay = 15,
    kWwDayLater = 16,
    kWwDayEarlier = 17,
    kWwYear = 18,
    kWwYearLater = 19,
    kWwYearEarlier = 20,
    kWwBc = 21,
    kWwZone = 23,
    kWwJulianDate = 24,
    kWwDayOfYear = 25,
    kWwUniversalTime = 26,
    kWwLatitudeLine = 27,
    kWwLongitudeLine = 28,
};

inline constexpr short kWWMonthMenu = 600;

// The work copy of the state the date and location windows edit: the live state copied at each
// opening of window 11, kept for the run.
extern State_str* Tmp_state;
extern std::int16_t gWWMenuChoice;  // the month shown, 1 to 12
extern MenuHandle gWWMenuHdl;
// Daylight saving in force: the zone in use is one hour east of the standard one.
extern std::int16_t Use_dst;
// The year field counts years before the common era.
extern std::int32_t Use_bc;

void init_ww_window(State_str* state, long win);
// Redraws the items, the month pop-up, the lines and the arrows, and writes the fields again in
// their normal form from the work copy when they make a date (else they stay as typed).
void build_ww_win(State_str* state, long win);
void close_ww_win(State_str* state, long win);
long process_ww_window(State_str* state, Message_str* message, long win);
// The button messages of items 1 to 7 (on this host none reach the process procedure).
long process_date_time_gads(long win, State_str* state, Message_str* message);
// The actions of the buttons 1 to 7 and of the check boxes 12 and 21 (the arrows and the month
// pop-up are the host's to track).
void ww_item_action(State_str* state, short item);

// Daylight saving at `instant` by the computer's zone rule, where the place keeps the
// computer's standard zone (no other place's rule is known; another place keeps its setting):
// Use_dst and the state's time_zone follow it.
void follow_system_daylight_saving(State_str* state, std::time_t instant);
// The present instant from the computer's clock (get_system_date) with daylight saving as it
// is in force now: what "now" sets, from the date window, the clock menu and the sky tonight.
void take_system_time(State_str* state);

// Reads the fields of window 11 (or only a time field of window 59: item 10 when `which` is
// not 0, else 11) into the date's calendar fields.  Times are "h:mm" with an optional am or pm
// marker (in any case), "hhmm", or a lone hour; a time without marker is on the 24-hour clock.
void get_time_from_windowX(Date_str* date, long win, unsigned char which);
// The hour and minute a time text stands for (the rules of get_time_from_windowX).
void read_time_text(const char* text, std::int16_t* hour, std::int16_t* minute);
// The 12-hour text of the time ("%d:%02d%s") into `text` (at least 16 bytes).
void write_time_text(std::int16_t hour, std::int16_t minute, char* text);
// Writes the state's date, in local time of its zone, into the fields of window 11, and the
// daylight-saving box as Use_dst says.
void set_time_in_windowX(State_str* state, long win);
// The window's date, time and zone become the state's zone and universal date.
void load_ww_data(State_str* state, long win);
// The Julian date, universal time and day-of-year lines from the fields.
void refresh_jd_and_gmt(State_str* state, long win);
void display_ww_data(long win, State_str* state);
// 1 for a usable date; 0 before the year -4713; -1 for 5 to 14 October 1582.
long check_date(Date_str* date);
void DrawWWMonthPopup(DialogPtr dialog, short item);
// The spin functions of window 11: one minute later (39) or earlier (40), the next day within
// the chosen month (41), the next year up to 4713 BC or 9999 (43).
void ww_time_step(int minutes);
void ww_next_day();
void ww_next_year();
// The extreme-year animation.
void ShowBigBang();
