// The date and time window (see DateTimeWindow.h).  Owns Tmp_state, Use_dst, Use_bc,
// gWWMenuChoice and gWWMenuHdl.
#include "ToolWindows/DateTimeWindow.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/LocationWindow.h"
#include "ToolWindows/SplashScreen.h"
#include "Toolbox/Events.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MAKEWINX.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

// Runs the window in which a date, time and zone are typed and applied to the sky. Opening it
// copies the live state into Tmp_state, a work copy that redraws update from the fields, so typing
// alone does not move the live date. Applying first checks the zone, time and date texts, then
// loads the fields into the live state and updates the display. Local time is converted with the
// zone in hours, counted positive to the west. The month, daylight saving and BC settings are kept
// in globals that the readers of the fields combine with the typed text. It also plays the big
// bang animation over the sky window.
State_str* Tmp_state = nullptr;
// Month shown by the pop-up, 1 to 12. The month is read from here rather than from a text field,
// so it must be set before get_time_from_windowX runs.
std::int16_t gWWMenuChoice = 1;
// Owned by this window: init_ww_window builds it, and close_ww_win disposes of it and sets it back
// to null.
MenuHandle gWWMenuHdl = nullptr;
// 1 while daylight saving is on. The state's time_zone already includes it, so the standard zone
// is time_zone + Use_dst: 4 with daylight saving on is standard zone 5.
std::int16_t Use_dst = 0;
// 1 when the typed year counts as BC. The year field holds no sign, so get_time_from_windowX
// negates the year when this is set.
std::int32_t Use_bc = 0;

namespace {

constexpr long kWindow = win::when_where;
constexpr long kPlanning = win::planning;
constexpr int kDateLine = 135;
constexpr int kBadDayLine = 24;
constexpr int kBadTimeLine = 94;
constexpr int kZoneLine = 137;
constexpr int kUniversalTimeLine = 166;
constexpr int kJulianDateLine = 213;
constexpr int kDayOfYearLine = 214;
constexpr long kGregorianGapString = 563;
constexpr long kPmString = 51;
constexpr long kAmString = 52;
constexpr int kTimeTextMax = 20;
constexpr double kZoneLimit = 15.0;
constexpr double kSecondsPerHour = 3600.0;
// 0.01 hour is 36 seconds, enough to absorb floating-point rounding when two zones are compared.
constexpr double kSameZone = 0.01;  // hours
constexpr long kLastBcYear = 4713;
constexpr long kLastYear = 9999;
// Kept as text because neither number fits a 32-bit integer; big_bang_asked compares them with the
// field character by character.
constexpr const char* kBigBangYears[] = {"20000000000", "15000000000"};
constexpr short kSpinArrows[] = {kWwMinuteLater, kWwMinuteEarlier, kWwDayLater,
                                 kWwDayEarlier,  kWwYearLater,     kWwYearEarlier};
constexpr short kDownLines[] = {29, 30};
constexpr short kAcrossLines[] = {31, 32, 33, 34};

// Scratch text shared by set_time_in_windowX and ww_time_step; its content lasts until the next
// write.
char timebuff[64];

// The buffer starts zeroed, so an id for which nothing is loaded gives an empty string, which
// marker_of treats as no marker to look for.
std::string extra_string(long id)
{
    char text[256] = {};
    LoadExtraString(id, text);
    return text;
}

long year_field(long win)
{
    return get_int_edit_valueX(win, kWwYear);
}

// month_index counts from 0, unlike gWWMenuChoice, so callers subtract 1. Index 1, February, gains
// a day in a leap year.
std::int16_t month_days(long year, long month_index)
{
    return std::int16_t(Months[month_index].days + (month_index == 1 && leap_year_check(std::int32_t(year)) ? 1 : 0));
}

void redraw_month_popup()
{
    if (DialogPtr dialog = window_dialog(kWindow))
        DrawWWMonthPopup(dialog, kWwMonth);
}

// The time of the window's time field, its hour below 24.
void time_of_field(std::int16_t* hour, std::int16_t* minute)
{
    read_time_text(get_text_item_stringX(kWindow, kWwTime), hour, minute);
}

// The zone text as a number of hours, false for a text that is not one or lies beyond the
// zones of the Earth (with daylight saving).
bool zone_of_field(long win, double* zone)
{
    const std::string text = get_text_item_stringX(win, kWwZone);
    char* end = nullptr;
    *zone = std::strtod(text.c_str(), &end);
    // Spaces after the number are accepted, but anything else left over makes the text invalid:
    // "5.5 " passes and "5.5x" does not.
    while (end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return end != text.c_str() && end && *end == 0 && std::fabs(*zone) <= kZoneLimit;
}

void tell(State_str* state, const std::string& text)
{
    error_requesterX(state, text.c_str(), nullptr, kRequesterOkOnly, win::sky);
}

std::string lower_case(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The am or pm marker a time text holds (in any case); 0 none, 1 am, 2 pm.
int marker_of(const char* text)
{
    const std::string lowered = lower_case(text ? text : "");
    // Both markers come from the string resources and are lowered like the text, so the match
    // ignores case. Pm is looked for first and wins if a text holds both.
    const std::string pm = lower_case(extra_string(kPmString)), am = lower_case(extra_string(kAmString));
    if (!pm.empty() && lowered.find(pm) != std::string::npos)
        return 2;
    if (!am.empty() && lowered.find(am) != std::string::npos)
        return 1;
    return 0;
}

// A time of day as the time field takes it: "h:mm", "hhmm" or "h", with an am or pm marker or
// on the 24-hour clock; false for any other text and for an hour or minute beyond the clock.
bool time_text_usable(const char* text)
{
    const char* p = text;
    while (*p == ' ')
        ++p;
    const char* hour_digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    // Counts the digits before any colon; the count decides whether hours and minutes were run
    // together.
    const long digits = p - hour_digits;
    long hour = std::atol(hour_digits), minute = 0;
    if (*p == ':') {
        const char* minute_digits = ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        if (digits < 1 || digits > 2 || p - minute_digits < 1 || p - minute_digits > 2)
            return false;
        minute = std::atol(minute_digits);
    } else if (digits == 3 || digits == 4) {
        // Three or four digits without a colon hold both parts: 930 gives minute 30 and hour 9,
        // 2130 gives minute 30 and hour 21.
        minute = hour % 100;
        hour /= 100;
    } else if (digits < 1 || digits > 4) {
        return false;
    }
    // Whatever follows the digits, trimmed of spaces and lowered, must be exactly the marker
    // found, or nothing when there is none. So "9:30 x" is refused, although read_time_text would
    // read it as 9:30.
    std::string rest = lower_case(p);
    rest.erase(0, rest.find_first_not_of(' '));
    rest.erase(rest.find_last_not_of(' ') + 1);
    const int marker = marker_of(p);
    const std::string marker_text = marker ? lower_case(extra_string(marker == 2 ? kPmString : kAmString)) : "";
    if (rest != marker_text || minute > 59)
        return false;
    // With a marker the hour must lie on the 12-hour clock, so 0 or 13 with pm is refused; without
    // one, 0 to 23 is accepted.
    return marker ? hour >= 1 && hour <= 12 : hour <= 23;
}

// The message line that names what is wrong with the window's date and time, 0 when they make
// a date; the date is read into `local` when the time is usable.
int fault_of_fields(Date_str* local)
{
    // The text is tested before it is read because read_time_text forces bad values into range,
    // which would hide the mistake.
    if (!time_text_usable(get_text_item_stringX(kWindow, kWwTime)))
        return kBadTimeLine;
    get_time_from_windowX(local, kWindow, 1);
    return local->day < 1 ? kBadDayLine : date_fault(local);
}

// The window's date is checked before anything of it reaches the live state: a refused date
// leaves the state as it was, and the fields as they were typed.
bool window_date_usable(State_str* state)
{
    double zone = 0;
    if (!zone_of_field(kWindow, &zone)) {
        tell(state, message_line(kZoneLine));
        return false;
    }
    Date_str local;
    if (const int fault = fault_of_fields(&local)) {
        date_refused(message_line(kDateLine), fault);
        return false;
    }
    // The days dropped in the change to the Gregorian calendar get a message of their own, and the
    // text fetched for it is released here.
    if (check_date(&local) == -1) {
        char* text = QorGetString(kGregorianGapString);
        tell(state, text ? text : "");
        free_X(text);
        return false;
    }
    return true;
}

// Applying: the place and zone of the work copy and the window's date become the live ones.
bool apply(State_str* state)
{
    if (!window_date_usable(state))
        return false;
    // The place comes from the work copy, while the date comes from the fields. load_ww_data then
    // sets the zone again from its field, so the typed zone overrules the copied one.
    state->latitude = Tmp_state->latitude;
    state->longitude = Tmp_state->longitude;
    state->time_zone = Tmp_state->time_zone;
    load_ww_data(state, kWindow);
    set_turbo_vars(state, &state->turbo);
    consistify_state(state);
    update_display_to_new_date(state);
    return true;
}

// True when BC is set and the year field holds exactly one of the two big bang texts; a leading
// space or zero prevents the match.
bool big_bang_asked()
{
    if (Use_bc != 1)
        return false;
    const std::string year = get_text_item_stringX(kWindow, kWwYear);
    for (const char* text : kBigBangYears)
        if (year == text)
            return true;
    return false;
}

void close_both(State_str* state)
{
    close_windowX(state, kWindow, 0);
    close_windowX(state, win::location, 0);
}

// On the first run the date and place window opens over the splash screen; leaving it ends
// the splash.
void close_splash(State_str* state)
{
    if (win_open(win::splash))
        splash_screen(state, 0);
}

}  // namespace

// Changes the zone when the system's standard zone equals that of the chosen place, so a place
// elsewhere keeps its own setting. If the system cannot tell whether daylight saving holds,
// nothing changes.
void follow_system_daylight_saving(State_str* state, std::time_t instant)
{
    std::tm local{};
    if (!localtime_r(&instant, &local) || local.tm_isdst < 0)
        return;
    const int in_force = local.tm_isdst > 0 ? 1 : 0;
    // tm_gmtoff counts seconds east of Greenwich, hence the minus sign; adding in_force takes the
    // summer hour back out. An offset of -14400 in summer gives 4 + 1 = 5.
    const double system_standard_zone = -double(local.tm_gmtoff) / kSecondsPerHour + in_force;
    const double place_standard_zone = state->time_zone + Use_dst;
    if (std::fabs(system_standard_zone - place_standard_zone) > kSameZone)
        return;
    Use_dst = std::int16_t(in_force);
    state->time_zone = place_standard_zone - in_force;
}

void take_system_time(State_str* state)
{
    // The zone is settled first, so that get_system_date is called with the updated state.
    follow_system_daylight_saving(state, std::time(nullptr));
    get_system_date(state);
}

// Lenient counterpart of time_text_usable: it does not fail, but turns an hour outside 0 to 23
// into 0 and limits the minute to 0 to 59. Null or empty text gives 0:00.
void read_time_text(const char* text, std::int16_t* hour, std::int16_t* minute)
{
    char copy[kTimeTextMax + 1] = {};
    // Copies at most 20 characters; the extra zeroed byte in the array keeps the text terminated
    // when strncpy fills it.
    std::strncpy(copy, text ? text : "", kTimeTextMax);
    long h = std::atol(copy), m = 0;
    if (const char* colon = std::strchr(copy, ':')) {
        m = std::atol(colon + 1);
    } else {
        const char* digits = copy;
        while (*digits == ' ')
            ++digits;
        size_t count = std::strspn(digits, "0123456789");
        if (count > 2) {  // "930", "2130": hours and minutes run together
            m = h % 100;
            h /= 100;
        }
    }
    const int marker = marker_of(copy);
    // 12 pm stays 12 and 12 am becomes 0, while 1 to 11 pm gain 12 hours. An hour already above 12
    // is left alone even with a pm marker.
    if (marker == 2 && h <= 11)
        h += 12;
    else if (marker == 1 && h == 12)
        h = 0;
    *hour = std::int16_t(h > 23 || h < 0 ? 0 : h);
    *minute = std::int16_t(m > 59 ? 59 : m < 0 ? 0 : m);
}

// Writes the 12-hour form with its marker: hour 0 shows as 12 with the am marker, 13 as 1 with the
// pm marker. The caller's buffer must hold 16 characters, the limit given to snprintf.
void write_time_text(std::int16_t hour, std::int16_t minute, char* text)
{
    const std::string marker = extra_string(hour >= 12 ? kPmString : kAmString);
    const int shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    std::snprintf(text, 16, "%d:%02d%s", shown, int(minute), marker.c_str());
}

// For the date window this fills the whole date; for another window it sets the time alone and
// leaves day, month and year as the caller had them. In the planning window, `which` picks between
// two time items.
void get_time_from_windowX(Date_str* date, long win, unsigned char which)
{
    const long item = win == kPlanning ? (which ? 10 : 11) : kWwTime;
    if (win == kWindow) {
        date->month = gWWMenuChoice;
        const long year = year_field(win);
        // 44 with BC set becomes -44.
        date->year = std::int16_t(Use_bc ? -year : year);
        date->day = std::int16_t(get_int_edit_valueX(win, kWwDay));
    }
    read_time_text(get_text_item_stringX(win, item), &date->hour, &date->minute);
    date->seconds = 0;
}

void set_time_in_windowX(State_str* state, long win)
{
    if (win != kWindow || !window_dialog(win))
        return;
    Date_str local;
    gmt_to_loc_date(&state->gmt_date, &local, state->time_zone);
    // The sign is dropped because the BC box carries the era.
    set_int_edit_valueX(win, kWwYear, std::labs(local.year));
    set_int_edit_valueX(win, kWwDay, local.day);
    // The choice must change before the redraw, which draws the pop-up from it.
    gWWMenuChoice = local.month;
    redraw_month_popup();
    write_time_text(local.hour, local.minute, timebuff);
    set_static_text_itemX(win, kWwTime, timebuff, 0);
    std::snprintf(timebuff, sizeof timebuff, "%2.1f", state->time_zone);
    set_static_text_itemX(win, kWwZone, timebuff, 0);
    set_checkbox_itemX(win, kWwDaylightSaving, Use_dst);
}

void load_ww_data(State_str* state, long win)
{
    // Starting from the present date gives values to the parts that get_time_from_windowX does not
    // set, such as the day in a window that holds just a time.
    Date_str local = state->gmt_date;
    get_time_from_windowX(&local, win, 1);
    state->time_zone = get_float_edit_valueX(win, kWwZone);
    // The zone is read from the field before the conversion, since local time becomes universal
    // time through it; the derived parts are then completed from the new date.
    loc_to_gmt(&local, &state->gmt_date, state->time_zone);
    complete_date_info(state, &state->gmt_date);
}

void refresh_jd_and_gmt(State_str* state, long win)
{
    if (!window_dialog(win))
        return;
    // Works on two temporary dates, so the read-outs can follow each change of text without
    // touching the state's date.
    Date_str local{}, universal{};
    get_time_from_windowX(&local, win, 1);
    loc_to_gmt(&local, &universal, get_float_edit_valueX(win, kWwZone));
    complete_date_info(state, &universal);
    char text[128];
    // jd100 counts hundredths of a day: 245154550 is shown as 2451545.50.
    std::snprintf(text, sizeof text, "%s : %9.2f", message_line(kJulianDateLine), universal.jd100 / 100.0);
    set_static_text_itemX(win, kWwJulianDate, text, 0);
    std::snprintf(text, sizeof text, "%s : %2d:%02d", message_line(kUniversalTimeLine), int(universal.hour),
                  int(universal.minute));
    set_static_text_itemX(win, kWwUniversalTime, text, 0);
    std::snprintf(text, sizeof text, "%s : %3d", message_line(kDayOfYearLine),
                  int(std::trunc(days_from_start_of_year(&local))));
    set_static_text_itemX(win, kWwDayOfYear, text, 0);
}

void display_ww_data(long win, State_str* state)
{
    set_time_in_windowX(state, win);
    refresh_jd_and_gmt(state, win);
}

// Returns 0 for a year before -4713, -1 for 5 to 14 October 1582, and 1 otherwise: 4 and 15
// October 1582 both give 1.
long check_date(Date_str* date)
{
    if (date->year < -4713)
        return 0;
    if (date->year == 1582 && date->month == 10 && date->day >= 5 && date->day <= 14)
        return -1;
    return 1;
}

void DrawWWMonthPopup(DialogPtr dialog, short item)
{
    DrawPopup(dialog, item, kWWMonthMenu, gWWMenuChoice, gWWMenuHdl);
}

void init_ww_window(State_str* state, long win)
{
    // The work copy is allocated once and kept when the window closes; each opening overwrites it
    // with the live state. If memory runs out it stays null, and the handlers that need it return
    // early.
    if (!Tmp_state) {
        void* block = mallocX(long(sizeof(State_str)), "State", 0);
        if (!block)
            return;
        Tmp_state = new (block) State_str;
    }
    *Tmp_state = *state;
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    SetPort(GetDialogPort(dialog));
    // Drops a menu left from an earlier opening, so that building a new one does not leak it.
    if (gWWMenuHdl)
        DisposeMenu(gWWMenuHdl);
    gWWMenuHdl = emptied_or_new_popup(nullptr, kWWMonthMenu);
    for (int month = 1; month <= Month_count; ++month) {
        char name[Angle_text_size];
        append_popup_item(gWWMenuHdl, month_label(month, name));
    }
    // A valid starting choice; display_ww_data below replaces it with the month of the state's
    // date.
    gWWMenuChoice = 1;
    set_checkbox_itemX(win, kWwDaylightSaving, Use_dst);
    // Set before display_ww_data, which reads the year back from the field and takes its sign from
    // here.
    Use_bc = state->gmt_date.year < 0 ? 1 : 0;
    set_checkbox_itemX(win, kWwBc, Use_bc);
    set_loc_in_windowX(state, win::location);
    display_ww_data(win, state);
}

void build_ww_win(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !Tmp_state)
        return;
    UpdateDialogItems(dialog);
    DrawWWMonthPopup(dialog, kWwMonth);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    for (short item : kSpinArrows)
        DrawUserSpecial(dialog, item, kButtonUp);
    highlight_buttonX(win, kWwOk);
    double zone = 0;
    Date_str local;
    if (!zone_of_field(win, &zone) || fault_of_fields(&local) != 0)
        return;  // typed fields that make no date stay as typed, for Apply to say what is wrong
    // Usable fields pass through the work copy and are written back in standard form, so "2130"
    // returns as 9:30 with the pm marker. The live state stays untouched.
    load_ww_data(Tmp_state, win);
    display_ww_data(win, Tmp_state);
}

void close_ww_win(State_str*, long)
{
    if (gWWMenuHdl)
        DisposeMenu(gWWMenuHdl);
    // Cleared so that the next opening does not dispose of the same menu twice.
    gWWMenuHdl = nullptr;
}

// The help button (item 3) opens its page by the help buttons' route (Help/HelpButtons.h)
// before this handler.
void ww_item_action(State_str* state, short item)
{
    if (!window_dialog(kWindow) || !Tmp_state)
        return;
    switch (item) {
    case kWwOk:
        // A refused date keeps the window open, with the typed fields still there to correct.
        if (apply(state)) {
            close_windowX(state, kWindow, 0);
            close_splash(state);
        }
        break;
    case kWwCancel:
        // The fields are put back to the live state's date before the windows close.
        display_ww_data(kWindow, state);
        close_both(state);
        close_splash(state);
        break;
    case kWwNow:
        // This acts on the live state at once, without waiting for Apply; the work copy is then
        // given the same zone.
        take_system_time(state);
        Tmp_state->time_zone = state->time_zone;
        set_time_in_windowX(state, kWindow);
        update_display_to_new_date(state);
        break;
    case kWwApplyAndSave:
        // The location file is written just when the date was accepted, so a refused entry does
        // not reach it.
        if (apply(state))
            save_loc(":data2:user:location.dat", state);
        break;
    case kWwApply:
        // The big bang years are caught before apply, as they lie far outside the range of a
        // 16-bit year.
        if (big_bang_asked())
            ShowBigBang();
        else
            apply(state);
        break;
    case kWwLocation:
        open_windowX(state, win::location, win_open(win::splash) ? win::splash : win::sky, open_flag::centre, nullptr);
        break;
    case kWwDaylightSaving:
        Use_dst = Use_dst ? 0 : 1;
        // Zones count positive to the west, so switching daylight saving on lowers the number: 5
        // becomes 4, and switching it off brings back 5.
        set_float_edit_valueX(kWindow, kWwZone, get_float_edit_valueX(kWindow, kWwZone) + (Use_dst ? -1.0 : 1.0));
        set_checkbox_itemX(kWindow, kWwDaylightSaving, Use_dst);
        break;
    case kWwBc:
        Use_bc = Use_bc ? 0 : 1;
        // The BC range ends sooner than the other one, so a year such as 9999 is brought down to
        // 4713 when BC is switched on.
        if (Use_bc && year_field(kWindow) > kLastBcYear)
            set_int_edit_valueX(kWindow, kWwYear, kLastBcYear);
        set_checkbox_itemX(kWindow, kWwBc, Use_bc);
        refresh_jd_and_gmt(state, kWindow);
        break;
    default: break;
    }
}

long process_date_time_gads(long, State_str* state, Message_str* message)
{
    // Relies on the numeric order of the item numbers from kWwOk to kWwLocation. The two check
    // boxes arrive as another kind of message and are passed on by process_ww_window.
    if (message->gadget >= kWwOk && message->gadget <= kWwLocation)
        ww_item_action(state, message->gadget);
    return 1;
}

long process_ww_window(State_str* state, Message_str* message, long win)
{
    // The common window handling goes first, and a message it has dealt with is not handled again
    // here.
    if (process_window_basics(state, message, win, 0))
        return 1;
    switch (message->type) {
    case message_kind::item: process_date_time_gads(win, state, message); break;
    case message_kind::check_box:
        if (message->gadget == kWwDaylightSaving || message->gadget == kWwBc)
            ww_item_action(state, message->gadget);
        break;
    case message_kind::value_changed:
        if (message->gadget == kWwMonth)
            gWWMenuChoice = std::int16_t(message->combo_value);
        break;
    case message_kind::text_changed: refresh_jd_and_gmt(state, win); break;
    default: break;
    }
    return 1;
}

// Steps the time field round the clock without changing the day.
void ww_time_step(int minutes)
{
    if (!window_dialog(kWindow))
        return;
    std::int16_t hour = 0, minute = 0;
    time_of_field(&hour, &minute);
    // Adding a full day before the remainder keeps the total from going negative for steps back of
    // up to a day: 0:00 less 1 minute is 1439, which is 23:59.
    int total = (hour * 60 + minute + minutes + 24 * 60) % (24 * 60);
    write_time_text(std::int16_t(total / 60), std::int16_t(total % 60), timebuff);
    set_static_text_itemX(kWindow, kWwTime, timebuff, 0);
}

void ww_next_day()
{
    // The month check also protects month_days, which uses the month as a table index.
    if (!window_dialog(kWindow) || gWWMenuChoice < 1 || gWWMenuChoice > 12)
        return;
    const long day = get_int_edit_valueX(kWindow, kWwDay);
    // Stops at the last day of the month instead of passing into the next one: 30 April stays 30.
    if (day < month_days(year_field(kWindow), gWWMenuChoice - 1))
        set_int_edit_valueX(kWindow, kWwDay, day + 1);
}

void ww_next_year()
{
    if (!window_dialog(kWindow))
        return;
    const long year = year_field(kWindow);
    // The number in the field grows in either era, so with BC set this moves to an earlier year.
    // It stops at 4713 BC or 9999.
    if (year < (Use_bc ? kLastBcYear : kLastYear))
        set_int_edit_valueX(kWindow, kWwYear, year + 1);
}

void ShowBigBang()
{
    State_str* state = State;
    if (win_open(win::startup_controls)) {
        close_windowX(state, win::startup_controls, 0);
        close_windowX(state, win::startup_sky, 0);
        consistify_palette(state);
        if (!win_open(win::sky))
            open_star_window(state);
    }
    WindowPtr sky = window_host(win::sky);
    windows_str* back = window_record(win::back_buffer);
    // These checks come before gGWorldIsNull is set, so leaving here cannot leave that flag on.
    if (!sky || !back || !back->port)
        return;
    ShowWindow(sky);
    SelectWindow(sky);
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    clear_windowX(win::sky, &black, nullptr);
    gGWorldIsNull = 1;
    PicHandle pictures[3] = {};
    for (short k = 0; k < 3; ++k)
        pictures[k] = reinterpret_cast<PicHandle>(GetResource(FourCC("BigB"), short(130 - k)));
    clear_windowX(win::back_buffer, &black, nullptr);
    const short cx = short(specs.width / 2), cy = short(specs.height / 2);
    // s is half the side of the square. It grows by 2 up to 42, then by 5, ending at 807 because
    // 812 passes the limit; pressing the mouse button ends it sooner.
    for (short s = 2; s <= 809 && !Button(); s = short(s + (s <= 40 ? 2 : 5))) {
        Rect square{short(cy - s), short(cx - s), short(cy + s), short(cx + s)};
        SetGWorld(reinterpret_cast<CGrafPtr>(back->port), nullptr);
        PicHandle fitting = nullptr;
        for (PicHandle picture : pictures) {
            Rect frame{};
            QDGetPictureBounds(picture, &frame);
            // Takes the first picture no wider than the square, so pictures are enlarged rather
            // than shrunk in width. At s = 50 the square is 100 wide and a picture of 120 has to
            // wait.
            if (picture && frame.right - frame.left > 0 && frame.right - frame.left <= 2 * s) {
                fitting = picture;
                break;
            }
        }
        RGBForeColor(&black);
        RGBBackColor(&white);
        if (fitting) {
            DrawPicture(fitting, &square);
        } else {
            // Until a picture fits, a plain white disc stands for the growing fireball.
            RGBForeColor(&white);
            PaintOval(&square);
        }
        // The frame is finished in the back buffer and then copied in one go, so the separate
        // drawing steps do not show in the window.
        CopyBits(GetPortBitMapForCopyBits(reinterpret_cast<CGrafPtr>(back->port)),
                 GetPortBitMapForCopyBits(GetWindowPort(sky)), &square, &square, srcCopy, nullptr);
    }
    gGWorldIsNull = 0;
    for (PicHandle picture : pictures)
        if (picture)
            ReleaseResource(reinterpret_cast<Handle>(picture));
    // Redraws the sky over the last frame; the window is then sent behind the others, undoing the
    // SelectWindow that brought it forward.
    refresh_display(state);
    SendBehind(sky, nullptr);
}
