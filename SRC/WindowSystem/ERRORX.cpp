// The requesters and validators of the portable core.  No globals.
#include "WindowSystem/ERRORX.h"

#include "Astronomy/Dates.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS_BOXES.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <cstdio>

namespace {

constexpr int kBadYearLine = 22;
constexpr int kBadMonthLine = 23;
constexpr int kBadDayLine = 24;
constexpr int kBadMinuteLine = 25;
constexpr int kOutOfRangeLine = 26;
constexpr int kNoObjectLine = 132;
constexpr int kCannotOpenLine = 216;
constexpr int kDefaultTitleLine = 227;
constexpr int kCheckDataLine = 310;
constexpr int kCheckDiskLine = 336;
constexpr int kCannotSaveLine = 337;

constexpr long kTwoButtons = 9;
constexpr long kOneButtonStyle = 5;
constexpr short kQuestionBox = 501;
constexpr short kQuestionItem = 3;
constexpr short kYes = 1;
constexpr short kNo = 2;
constexpr Flag_bit kRangeWarnings{4, 0x0400};

constexpr int kTextSize = 512;

// "first name. second", the file-name requesters' text.
std::string file_text(int first_line, const char* name, int second_line)
{
    char text[kTextSize];
    // The name is cut at 300 characters to leave room for the second message, and snprintf keeps
    // the whole within the buffer.
    std::snprintf(text, sizeof text, "%s %.300s. %s", message_line(first_line), name ? name : "",
                  message_line(second_line));
    return text;
}

long file_requester(int first_line, const char* name, int second_line)
{
    return error_requesterX(State, file_text(first_line, name, second_line).c_str(), nullptr, kRequesterOkOnly,
                            win::sky);
}

// `month` must be 1 to 12, as it indexes Months directly; date_fault tests it before calling.
int days_in(int year, int month)
{
    return Months[month - 1].days + (month == 2 && leap_year_check(year) ? 1 : 0);
}

}  // namespace

// The constant 0 lets a validator return this call's result directly as its own refusal, as
// date_error does.
long date_refused(const char* label, int line)
{
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%.200s : %s", label ? label : "", message_line(line));
    error_requesterX(State, text, nullptr, kRequesterOkOnly, win::sky);
    return 0;
}

long error_requesterX(State_str*, const char* text, const char* title, long type, long)
{
    const char* shown_title = title ? title : message_line(kDefaultTitleLine);
    // Any type other than kRequesterOkOnly gets the two-button style. The state and the surface
    // play no part in the box.
    long style = type == kRequesterOkOnly ? kOneButtonStyle : kTwoButtons;
    // Answer 3 ends the program through getout; every other answer returns 1, so callers normally
    // get 1 back.
    if (MessageBox(nullptr, text, shown_title, style) != 3)
        return 1;
    getout(__FILE__, __LINE__);
    return 0;
}

long yes_no_requesterX(State_str*, const char* text, const char*, long, long)
{
    Host_box box;
    // A box that cannot be opened counts as "no", so callers do not go ahead without an answer.
    if (!open_host_box(kQuestionBox, &box))
        return 0;
    set_host_box_text(box, kQuestionItem, text);
    // The filter accepts only the two buttons, so a hit on another item does not end the question.
    short answer = run_host_box(box, [](short item) { return item == kYes || item == kNo; });
    close_host_box(&box);
    return answer == kYes ? 1 : 0;
}

long no_object_selected(State_str* state, long surface)
{
    return error_requesterX(state, message_line(kNoObjectLine), nullptr, kRequesterOkOnly, surface);
}

void unable_to_open(const char* name)
{
    file_requester(kCannotOpenLine, name, kCheckDataLine);
}

std::string unable_to_open_text(const char* name)
{
    return file_text(kCannotOpenLine, name, kCheckDataLine);
}

long unable_to_save(const char* name)
{
    return file_requester(kCannotSaveLine, name, kCheckDiskLine);
}

// The tests run in order and the first fault is returned: month 13 with day 40 gives the month
// line. The month must pass before the day, whose limit depends on it. Day 0 is accepted.
int date_fault(const Date_str* date)
{
    if (date->year < -4713 || date->year > 9999)
        return kBadYearLine;
    if (date->month < 1 || date->month > 12)
        return kBadMonthLine;
    if (date->day < 0 || date->day > days_in(date->year, date->month))
        return kBadDayLine;
    if (date->minute < 0 || date->minute > 59)
        return kBadMinuteLine;
    return 0;
}

long date_error(const Date_str* date, const char* label)
{
    const int fault = date_fault(date);
    return fault ? date_refused(label, fault) : 1;
}

long error_check(State_str* state, double value, double low, double high, const char* label, long surface)
{
    // Both ends are included. A NaN fails the comparison and is treated as out of range.
    if (low <= value && value <= high)
        return 1;
    // The warning switch governs only the requester: with it off, or with a null state, the value
    // is still refused, but silently.
    if (state && flag_on(state->flags, kRangeWarnings)) {
        char text[kTextSize];
        std::snprintf(text, sizeof text, "%s %.300s", message_line(kOutOfRangeLine), label ? label : "");
        error_requesterX(state, text, nullptr, kRequesterOkOnly, surface);
    }
    return 0;
}
