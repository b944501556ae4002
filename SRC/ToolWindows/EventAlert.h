// The event alert (window 70) and the major-events table ":data2:calendar:maj_evnt.tbl": the
// first event of the table that falls within a number of days from today, its title for the
// sky window's title and the start-up sky, and in the alert with its text.  Owns Ev_title,
// Ev_state and Ev_file, the fields of the line read last.  Bound into the window table; opened
// from the Info menu.
#pragma once

struct State_str;
struct Message_str;

extern char Ev_title[75];
extern char Ev_state[15];
extern char Ev_file[15];

// The title of the first event within `days` days from today (today included, across the
// year's end), or the sentence that none falls within them; with `win` 0 or more the event
// is shown in that window, or the sentence in a message box.  The text stays valid until the
// next call.  A missing or damaged table is said once and counts as one without events.
const char* check_for_upcoming_events(State_str* state, long win, long days);
void build_event_alert_windowX(State_str* state, long win);
long process_ev_alert_window(State_str* state, Message_str* message, long win);
