// The Windows-style dialog item and window calls, and the date and time text parsers.  No
// globals.
#include "MacSrc/STUBS_ITEMS.h"

#include "Catalogues/INIT.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "Toolbox/Debug.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kEraMarkerLine = 106;  // message-table line of the before-era marker
constexpr size_t kColonSearch = 24;  // the minutes' colon is looked for in this many characters
constexpr int kNoon = 12;

bool is_control_kind(short type)
{
    // The disable bit is masked off first, so a disabled push button of type 132 (128 + 4) still
    // counts as kind 4. The control kinds run from 4 to 7.
    UInt8 kind = UInt8(type & ~itemDisable);
    return kind >= ctrlItem + btnCtrl && kind <= ctrlItem + resCtrl;
}

bool is_text_kind(short type)
{
    UInt8 kind = UInt8(type & ~itemDisable);
    return kind == statText || kind == editText;
}

std::string item_text(DialogPtr dialog, short item)
{
    // The zeroed buffer has length byte 0, so an item that holds no text gives an empty string.
    Str255 text{};
    if (Handle handle = dialog_item_text(dialog, item))
        GetDialogItemText(handle, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void set_item_text(DialogPtr dialog, short item, const char* text)
{
    Handle handle = dialog_item_text(dialog, item);
    if (!handle)
        return;
    Str255 pascal;
    Copy2Pstr(text, pascal);
    SetDialogItemText(handle, pascal);
}

const char* skip_blanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// The whole number at p (after blanks, with an optional sign); false, p unchanged, when no digit
// follows.  p moves past the number.
bool read_number(const char*& p, std::int32_t* value)
{
    const char* start = skip_blanks(p);
    // The sign is stepped over only to test for a digit; strtol starts again at the sign and
    // applies it. In "- 5" a blank follows the sign, so it is refused.
    const char* digits = (*start == '-' || *start == '+') ? start + 1 : start;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    char* end = nullptr;
    long number = std::strtol(start, &end, 10);
    *value = std::int32_t(number);
    p = end;
    return true;
}

bool contains_ignoring_case(const std::string& text, const char* word)
{
    // Only the text is lowered, so the word passed in must already be in lower case. It may match
    // in the middle of a longer word.
    std::string lower;
    for (char c : text)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

// The month whose name begins with the first three letters of `word`, in any case; 0 for none.
int month_of_name(const char* word)
{
    // The word ends at a blank or at the end of the text. "Ju" is too short and gives 0, while
    // "July" and "Jul." both match on their first three letters.
    size_t length = 0;
    while (word[length] && word[length] != ' ' && word[length] != '\t')
        ++length;
    if (length < 3)
        return 0;
    for (int m = 0; m < Month_count; ++m) {
        const char* name = Months[m].name;
        if (name && std::strlen(name) >= 3 && strncasecmp(name, word, 3) == 0)
            return m + 1;
    }
    return 0;
}

// "12/25/2001": month, then day and year after slashes.
bool read_numeric_date(const char* p, tagDATE* date)
{
    // The fields are read into a copy that is stored only on success, so a refused text leaves the
    // caller's date alone.
    tagDATE read = *date;
    if (!read_number(p, &read.month) || read.month <= 0)
        return false;
    if (*p == '/') {
        // A failed read moves nothing and keeps the old day, so the year is still found in
        // "7//1999": month 7, day as before, year 1999.
        read_number(++p, &read.day);
        if (*p == '/')
            read_number(++p, &read.year);
    }
    *date = read;
    return true;
}

// "Jul 4 1776": a month name, then day and year after blanks.
bool read_named_date(const char* p, tagDATE* date)
{
    tagDATE read = *date;
    read.month = month_of_name(p);
    if (read.month == 0)
        return false;
    // Steps over the rest of the month's name, however long, to the blank before the day.
    while (*p && *p != ' ' && *p != '\t')
        ++p;
    // The year is looked for only after a day was read; with a month alone, both keep their
    // earlier values.
    if (read_number(p, &read.day)) {
        while (*p && *p != ' ' && *p != '\t')  // the year follows the next blank, as in "Dec. 31, 2001"
            ++p;
        read_number(p, &read.year);
    }
    *date = read;
    return true;
}

}  // namespace

ControlHandle dialog_item_control(DialogPtr dialog, short item)
{
    // The type starts at 0, which is no control kind, so the result is null unless GetDialogItem
    // reports a control. The handle may be treated as a control only after this test, since other
    // items keep other things in it.
    short type = 0;
    Handle handle = nullptr;
    GetDialogItem(dialog, item, &type, &handle, nullptr);
    return is_control_kind(type) ? reinterpret_cast<ControlHandle>(handle) : nullptr;
}

Handle dialog_item_text(DialogPtr dialog, short item)
{
    short type = 0;
    Handle handle = nullptr;
    GetDialogItem(dialog, item, &type, &handle, nullptr);
    return is_text_kind(type) ? handle : nullptr;
}

Rect dialog_item_box(DialogPtr dialog, short item)
{
    Rect box{};
    GetDialogItem(dialog, item, nullptr, nullptr, &box);
    return box;
}

WindowPtr GetDlgItem(DialogPtr dialog, short)
{
    // The item number plays no part: every item of a dialog gives the same window.
    return GetDialogWindow(dialog);
}

void IntSetDlgItemValue(DialogPtr dialog, short item, long value)
{
    // The cast keeps the low 16 bits, so 70000 would arrive as 4464. An item that is no control is
    // passed over silently.
    if (ControlHandle control = dialog_item_control(dialog, item))
        SetControlValue(control, short(value));
}

void IntGetDlgItemValue(DialogPtr dialog, short item, long* value)
{
    ControlHandle control = dialog_item_control(dialog, item);
    *value = control ? GetControlValue(control) : 0;
}

void IntSetDlgItemRange(DialogPtr dialog, short item, long minimum, long maximum)
{
    if (ControlHandle control = dialog_item_control(dialog, item)) {
        SetControlMinimum(control, short(minimum));
        SetControlMaximum(control, short(maximum));
    }
}

void CheckDlgButton(DialogPtr dialog, short item, long value)
{
    if (ControlHandle control = dialog_item_control(dialog, item)) {
        // The maximum has to come first, because the Control Manager holds a value within the
        // control's range: with a maximum of 0, a value of 1 would be set as 0.
        SetControlMaximum(control, 1);
        SetControlValue(control, short(value));
    }
}

void FloatSetDlgItemValue(DialogPtr dialog, short item, double value)
{
    IntSetDlgItemValue(dialog, item, truncated_pixel<long>(value));
}

void FloatGetDlgItemValue(DialogPtr dialog, short item, double* value)
{
    // Controls hold whole numbers, so a fraction given to FloatSetDlgItemValue does not come back
    // here.
    long whole = 0;
    IntGetDlgItemValue(dialog, item, &whole);
    *value = double(whole);
}

char* GetDlgItemText(DialogPtr dialog, short item, char* buffer)
{
    // The title stays empty for an item that is no control, and the caller then gets an empty
    // string.
    Str255 title{};
    if (ControlHandle control = dialog_item_control(dialog, item))
        GetControlTitle(control, title);
    return Copy2Cstr(title, buffer);
}

void IntSetDlgEditValue(DialogPtr dialog, short item, long value)
{
    set_item_text(dialog, item, std::to_string(value).c_str());
}

void IntGetDlgEditValue(DialogPtr dialog, short item, long* value)
{
    *value = std::strtol(item_text(dialog, item).c_str(), nullptr, 10);
}

void FloatSetDlgEditValue(DialogPtr dialog, short item, double value)
{
    char text[64];
    // The width of 5 pads short numbers with blanks: 1.5 becomes " 1.50". The reading side skips
    // the blank, because atof ignores leading white space.
    std::snprintf(text, sizeof text, "%5.2f", value);
    set_item_text(dialog, item, text);
}

void FloatGetDlgEditValue(DialogPtr dialog, short item, double* value)
{
    *value = std::atof(item_text(dialog, item).c_str());
}

void SetDlgEditText(DialogPtr dialog, short item, const char* text)
{
    set_item_text(dialog, item, text ? text : "");
}

char* GetDlgEditText(DialogPtr dialog, short item, char* buffer, long size)
{
    // With no room even for the terminator, the buffer is returned untouched.
    if (size <= 0)
        return buffer;
    std::string text = item_text(dialog, item);
    // One byte is kept for the terminator: with size 5, "Jupiter" is cut to "Jupi" and the zero
    // goes to index 4.
    size_t length = std::min(text.size(), size_t(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    // This byte is written even for a short text, so the buffer must really be `size` bytes long.
    buffer[size - 1] = 0;
    return buffer;
}

bool DateStringToDMY(const char* text, tagDATE* date)
{
    const char* start = skip_blanks(text ? text : "");
    if (!*start)
        return false;
    // The first character alone picks the form. A digit or a plus means numbers; anything else, a
    // minus included, is looked up as a month's name.
    bool numeric = std::isdigit(static_cast<unsigned char>(*start)) || *start == '+';
    if (!(numeric ? read_numeric_date(start, date) : read_named_date(start, date)))
        return false;
    const char* marker = message_line(kEraMarkerLine);
    // The marker is matched with its exact case. Only a positive year is turned, so 44 becomes -44
    // but a year typed as -44 is not flipped back. A year the text left out, kept from before, is
    // turned as well.
    if (*marker && std::strstr(text, marker) && date->year > 0)
        date->year = -date->year;
    return true;
}

bool DateGetDlgItemDMY(DialogPtr dialog, short item, tagDATE* date)
{
    return DateStringToDMY(item_text(dialog, item).c_str(), date);
}

bool TimeStringToHMS(const char* text, tagTIME* time, tagTIMEFORMAT)
{
    const char* p = text ? text : "";
    tagTIME read = *time;
    // A null text was replaced by an empty one, which fails here; past this point `text` itself is
    // not null and can be used directly.
    if (!read_number(p, &read.hours))
        return false;
    // Only the search for the colon is limited to the first 24 characters; the minutes are then
    // read from the full text.
    std::string head(text, std::min(std::strlen(text), kColonSearch));
    if (size_t colon = head.find(':'); colon != std::string::npos) {
        const char* minutes = text + colon + 1;
        read_number(minutes, &read.minutes);
    }
    std::string whole(text);
    // "3:15 pm" gives 15:15 and "12:05 am" gives 0:05. 12 pm stays 12, and an hour already above
    // 12 is left as it is.
    if (contains_ignoring_case(whole, "pm") && read.hours >= 1 && read.hours < kNoon)
        read.hours += kNoon;
    else if (contains_ignoring_case(whole, "am") && read.hours == kNoon)
        read.hours = 0;
    read.seconds = 0;
    *time = read;
    return true;
}

void SetWindowPos(WindowPtr window, WindowPtr, long x, long y, long width, long height, long)
{
    if (!window)
        return;
    MoveWindow(window, short(x), short(y), kFalse);
    // A width of 0 means move only, and the height is then ignored too.
    if (width != 0)
        SizeWindow(window, short(width), short(height), kFalse);
}

void SetWindowText(WindowPtr window, const char* text)
{
    if (!window || !text)
        return;
    Str255 title;
    Copy2Pstr(text, title);
    SetWTitle(window, title);
}

void BringWindowToTop(WindowPtr window)
{
    if (!window)
        return;
    // Selecting does not make a hidden window visible, so it is shown first. SetActiveWindow
    // leaves that step out.
    ShowWindow(window);
    SelectWindow(window);
}

void SetActiveWindow(WindowPtr window)
{
    if (window)
        SelectWindow(window);
}

WindowPtr GetActiveWindow()
{
    return FrontWindow();
}

long IsIconic(WindowPtr)
{
    return 0;
}

void EnableWindow(WindowPtr, long) {}

void DestroyWindow(WindowPtr window)
{
    // The file and line passed on are those of this call, not of whoever called DestroyWindow.
    if (window)
        MyCloseWindow(window, __FILE__, __LINE__);
}

void EnableVTMenuItem(MenuHandle menu, short item, long enable)
{
    if (!menu)
        return;
    if (enable)
        EnableMenuItem(menu, UInt16(item));
    else
        DisableMenuItem(menu, UInt16(item));
}

long SendDlgItemMessage(DialogPtr, short, long, long, long)
{
    DebugCStr("Missing SendDlgItemMessage");
    return 0;
}

long handle_popupX(WindowPtr, short, long)
{
    DebugCStr("Missing handle_popupX");
    return 0;
}

void set_scrollbar_valuesX(State_str*)
{
    DebugCStr("Missing set_scrollbar_valuesX");
}
