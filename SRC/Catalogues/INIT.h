// Start-up of the catalogues and the state: the state record's defaults (init_state_str), its
// consistency (consistify_state) and scratch copies (dupe_state); the message table Mess and
// the month table Months, read throughout the program.
#pragma once

#include <cstdint>

struct State_str;

// One month of the calendar (non-leap year).
struct Month_str {
    std::int16_t days;               // days in the month, February 28
    std::int16_t days_before;        // days of the year before the month
    char* name;                      // lower-case name (string resources 179..190), set at start-up
    std::int32_t sun_longitude_100;  // the Sun's longitude at the start of the month, 0.01 degree
};

inline constexpr int Month_count = 12;
extern Month_str Months[Month_count];

// The message table: entry k is line k (counted from 0) of messages.txt, or null.
inline constexpr int Mess_count = 350;
extern char* Mess[Mess_count];
// Line `line` of the message table, or "" when it is not loaded.
inline const char* message_line(int line)
{
    return line >= 0 && line < Mess_count && Mess[line] ? Mess[line] : "";
}

// Fills the defaults of a zero-filled (or previously used) state record.
void init_state_str(State_str* state);
// Brings the dependent fields of the state into agreement; returns set_turbo_vars's result.
std::int32_t consistify_state(State_str* state);
// A new copy of the record, owned by the caller (release it with free_X); null when refused.
State_str* dupe_state(State_str* state);
