// The requesters of the portable core: every failure shown to the user goes through the host's
// message box with a text of the message table (or built from it), with an OK button and, on
// request, a second button that ends the program; the yes/no question; and the validators of
// typed dates and numbers.  The requesters and the messages of a file that cannot be opened or
// saved are declared in Catalogues/Requests.h, where the loaders reach them.  No globals.
// Called throughout the core.
#pragma once

#include "Catalogues/Requests.h"

struct Date_str;
struct State_str;

// Message 132 (no object chosen), OK only.
long no_object_selected(State_str* state, long surface);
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
