// The what's-up window (window 24): a one-page almanac of the state's date and place -- the
// date three ways, the computer's clock, one line for each planet, the Sun and the Moon, and
// the next meteor shower with a button that opens its notes, and a button that lists the
// constellations for the rise and set of the one chosen (window 26).  Owns the meteor-shower
// table Meteor_dates.  Bound into the window table; opened from the View menu.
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
    kWuConstellations = 111,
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
// Items 1, 3, 4 and 111 as the host's item handler and the process procedure give them.
void wu_item_action(State_str* state, short item);
// The action of the constellation list that item 111 opens: the rise and set of the named
// constellation's centre at the observer's place and date, drawn in window 26 titled with the
// name; 1 when shown, 0 (after saying so) for a name of two characters or fewer or one the
// constellation names do not hold.
long const_rise_set(State_str* state, long ignored, char* name, long flags);
// The rise and set lines of the named constellation's centre (calc_rise_set_formatted, each
// 256 bytes); 1 when it rises and sets, 0 when it stays up or below (only `first` then), -1
// when the constellation names do not hold it.
long constellation_rise_set_lines(State_str* state, const char* name, char* first, char* second);
