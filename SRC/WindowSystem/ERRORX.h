// The requesters of the portable core: every failure shown to the user goes through the host's
// message box with a text of the message table (or built from it), with an OK button and, on
// request, a second button that ends the program; the yes/no question; and the validators of
// typed dates and numbers.  No globals.  Called throughout the core.
#pragma once

#include <string>

struct Date_str;
struct State_str;

// Requester types: 1 shows the OK button only; any other type also the button that ends the
// program.
constexpr long kRequesterOkOnly = 1;

// Shows `text`; the title (default: message 227) is not shown by this host.  1 when the user
// confirms; when the user picks the second button the program ends (getout) and 0 is returned.
long error_requesterX(State_str* state, const char* text, const char* title, long type, long surface);
// Asks the question: 1 for yes, 0 for no.
long yes_no_requesterX(State_str* state, const char* text, const char* title, long type, long surface);
// Message 132 (no object chosen), OK only.
long no_object_selected(State_str* state, long surface);
// "The file NAME cannot be opened" in the words of messages 216 and 310, OK only.
void unable_to_open(const char* name);
// The text unable_to_open shows.
std::string unable_to_open_text(const char* name);
// The same with messages 337 and 336 for a file that cannot be saved; the requester's result.
long unable_to_save(const char* name);
// 1 for a valid date; else 0 after a requester naming `label` and the first field out of range
// (year -4713 to 9999, month, day 0 to the month's length, minute; hour and seconds not tested).
long date_error(const Date_str* date, const char* label);
// The message line date_error would show for the date, 0 for a valid one; nothing is shown.
int date_fault(const Date_str* date);
// The requester "label : message line" of a refused date or time; 0.
long date_refused(const char* label, int line);
// 1 when low <= value <= high; else 0, after a requester (message 26 and `label`) only while
// the range warnings are switched on (flags word 4, bit 0x0400).
long error_check(State_str* state, double value, double low, double high, const char* label, long surface);
