// The what's-up window (window 24): a one-page almanac of the state's date and place -- the
// date three ways, the computer's clock, one line for each planet, the Sun and the Moon, and
// the next meteor shower with a button that opens its notes.  Owns the meteor-shower table
// Meteor_dates.  Bound into the window table; opened from the View menu.
#pragma once

#include <cstdint>

struct State_str;
struct Message_str;

enum Whats_up_item : short {
    kWuClose = 1,
    kWuHelp = 2,
    kWuPrint = 3,
    kWuMeteor = 4,
    kWuDates = 5,
    kWuClock = 6,
    kWuHeadings = 7,
    kWuMeteorLine = 10,
    kWuSun = 17,
    kWuMoon = 18,
};

// One meteor shower: its peak's month and day and the day number of the end of that day in a
// common year (the day of the year plus one).
struct Meteor_date_str {
    std::int16_t month;
    std::int16_t day;
    std::int16_t day_number;
};
inline constexpr int Meteor_count = 10;
extern const Meteor_date_str Meteor_dates[Meteor_count];

// The row of the next shower for a day number counted from January 0.0: the first whose peak
// has not ended, row 0 again after the last.
int next_meteor_shower(double day_number);
// The report line of body `id` (the planet list, else the comets and asteroids) in a new block
// the caller frees with free_X; null when no list holds the body.
char* get_planet_wu_data(State_str* state, long id);
// Fills the window from a copy of the state: every body as seen from the Earth.  Writes the
// live state's meteor_shower.
void build_wu_window(State_str* state, long win);
long process_wu_window(State_str* state, Message_str* message, long win);
// Items 1 and 4 as the host's item handler and the process procedure give them.
void wu_item_action(State_str* state, short item);
