// The Windows-style calls with which the core reads and sets the items of its dialogs (an item
// is addressed by the dialog and its number: controls have a value, a minimum, a maximum and a
// title, text items up to 255 characters), the parsers of date and time text behind them, and
// the window calls of the same family.  No globals.  Called by the core's item accessors and a
// few windows.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Menus.h"

#include <cstdint>

struct State_str;

// A date read from text: day, month 1 to 12, year with its astronomical sign.
struct tagDATE {
    std::int32_t day;
    std::int32_t month;
    std::int32_t year;
};

// A time of day read from text.
struct tagTIME {
    std::int32_t hours;
    std::int32_t minutes;
    std::int32_t seconds;
};

using tagTIMEFORMAT = long;  // not read

// The control of a control item, the text of a static or edit text item; null for an item of
// another kind.
ControlHandle dialog_item_control(DialogPtr dialog, short item);
Handle dialog_item_text(DialogPtr dialog, short item);
Rect dialog_item_box(DialogPtr dialog, short item);  // the item's rectangle

// Controls (values are cut to 16 bits).
WindowPtr GetDlgItem(DialogPtr dialog, short item);  // the dialog's window
void IntSetDlgItemValue(DialogPtr dialog, short item, long value);
void IntGetDlgItemValue(DialogPtr dialog, short item, long* value);
void IntSetDlgItemRange(DialogPtr dialog, short item, long minimum, long maximum);
void CheckDlgButton(DialogPtr dialog, short item, long value);          // maximum 1, then the value
void FloatSetDlgItemValue(DialogPtr dialog, short item, double value);  // truncated toward zero
void FloatGetDlgItemValue(DialogPtr dialog, short item, double* value);
// The control's title, zero-terminated (buffer of 256 bytes); returns the buffer.
char* GetDlgItemText(DialogPtr dialog, short item, char* buffer);

// Text items.
void IntSetDlgEditValue(DialogPtr dialog, short item, long value);  // plain decimal
// The text as a signed whole number (its leading number; 0 when it does not begin with one).
void IntGetDlgEditValue(DialogPtr dialog, short item, long* value);
void FloatSetDlgEditValue(DialogPtr dialog, short item, double value);   // "%5.2f"
void FloatGetDlgEditValue(DialogPtr dialog, short item, double* value);  // atof
void SetDlgEditText(DialogPtr dialog, short item, const char* text);     // up to 255 characters
// The text cut to size - 1 characters, the buffer's last byte always zero; returns the buffer.
char* GetDlgEditText(DialogPtr dialog, short item, char* buffer, long size);

// Dates: "month/day/year" (numbers) or "month-name day year" (the name's first three letters,
// in any case), the era marker of message-table line 106 anywhere making the year negative.
// The day and the year may be left out: those fields keep the values they had.  False for a
// text that holds no date (empty, or no month), which changes nothing.
bool DateStringToDMY(const char* text, tagDATE* date);
bool DateGetDlgItemDMY(DialogPtr dialog, short item, tagDATE* date);
// Times: hours, then minutes after a colon (the minutes keep their value when there is none);
// "pm" makes 1 to 11 o'clock afternoon hours and "am" makes 12 o'clock midnight (either case).
// Seconds become 0.  False for a text that does not begin with a number (an empty one too),
// which changes nothing.
bool TimeStringToHMS(const char* text, tagTIME* time, tagTIMEFORMAT format);

// Windows and menus.
// Moves the window's content to (x, y) global without raising it; a non-zero width resizes it
// too.  `after` and `flags` are not used.
void SetWindowPos(WindowPtr window, WindowPtr after, long x, long y, long width, long height, long flags);
void SetWindowText(WindowPtr window, const char* text);  // up to 255 characters
void BringWindowToTop(WindowPtr window);                 // shows and selects it
void SetActiveWindow(WindowPtr window);
WindowPtr GetActiveWindow();
long IsIconic(WindowPtr window);                   // 0: never minimised
void EnableWindow(WindowPtr window, long enable);  // nothing: shown windows take input
void DestroyWindow(WindowPtr window);              // null is ignored
// Item 0 stands for the whole menu.
void EnableVTMenuItem(MenuHandle menu, short item, long enable);

// Calls this host does not offer: each writes "Missing" and its name.
long SendDlgItemMessage(DialogPtr dialog, short item, long message, long wparam, long lparam);  // 0
long handle_popupX(WindowPtr window, short item, long choice);                                  // 0
void set_scrollbar_valuesX(State_str* state);
