// The day window (window 76): the day the month calendar selected, with the Sun's and the
// Moon's rise and set, the Moon in the day's phase and the calendar events of the day, each
// line a hot spot that acts on the event (centres its object, loads its sky, shows its notes).
// No globals: the day and its events are the calendar's.  Opened and redrawn by the calendar.
#pragma once

struct State_str;
struct Message_str;

enum Day_item : short { kDayClose = 1, kDayHelp = 2, kDaySetDate = 3 };

// The message kind of a click on a hot spot: its identifier in the gadget field, its label in
// the text.
inline constexpr short kHotspotMessage = 12;

// The Sun's and the Moon's rise and set for the state's date and place: with mode 1 each text
// is "label : time", otherwise the bare time; a day without the rise or the set says so.
void get_sun_moon_rise_set(State_str* state, char* sunrise, char* sunset, char* moonrise, char* moonset, long mode);
void build_day_window(State_str* state, long win);
// The day's hot spots are freed however the window closes.
void close_day_window(State_str* state, long win);
long process_day_window(State_str* state, Message_str* message, long win);
// Item 3: the program's date becomes the selected day at local midnight.
void set_date_to_day(State_str* state);
// The hot spot of window 76 under the point (window coordinates) sent to its process
// procedure; false when no hot spot holds it.
bool click_day_hotspot(State_str* state, long x, long y);
