// The window layer's routines through which a loader tells the user something or learns that
// the print it draws for was cancelled: the requesters (defined in WindowSystem/ERRORX) and the
// print-abort poll (defined in ToolWindows/PrintChart).  Declared here, below the windows, so
// that the catalogues reach the windows through these alone.
#pragma once

#include <cstdint>
#include <string>

struct State_str;

// Requester types: 1 shows the OK button only; any other type also the button that ends the
// program.
constexpr long kRequesterOkOnly = 1;

// Shows `text`; the title (default: message 227) is not shown by this host.  1 when the user
// confirms; when the user picks the second button the program ends (getout) and 0 is returned.
long error_requesterX(State_str* state, const char* text, const char* title, long type, long surface);
// Asks the question: 1 for yes, 0 for no.
long yes_no_requesterX(State_str* state, const char* text, const char* title, long type, long surface);
// "The file NAME cannot be opened" in the words of messages 216 and 310, OK only.
void unable_to_open(const char* name);
// The text unable_to_open shows.
std::string unable_to_open_text(const char* name);
// The same with messages 337 and 336 for a file that cannot be saved; the requester's result.
long unable_to_save(const char* name);

// 1 when the print that runs is to stop (Escape is held, or the abort window was used).
std::int32_t query_print_abortX(State_str* state);
