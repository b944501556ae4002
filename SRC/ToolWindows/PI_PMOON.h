// The planet moon data window (window 85: the description file of one moon of a planet, a title
// line and five labelled fields).  Owns the filling's re-entry guard.  Opened by the
// identification; its host handlers are DoPlanetMoonContent and DoPlanetMoonItem.  (The view
// window 46 of the view lists draws nothing and takes no message: it has no procedures.)
#pragma once

struct State_str;
struct Message_str;

constexpr long kMoonFileBytes = 4096;  // only the first 4096 bytes of a description count

// Fills window 85 from data2:pmoons:<id>.txt; a file that cannot be read leaves it as it was.
void display_planet_moon_data(State_str* state, long window, long id);
// Build procedure of window 85: items, separators, the default-button ring, the moon of
// Pmoon_num.
void build_planet_moon_data_window(State_str* state, long window);
void planet_moon_item(State_str* state, short item);
long process_planet_moon_data_window(State_str* state, Message_str* message, long window);
