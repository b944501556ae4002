// The planet information window (window 45: a planet, comet, asteroid or spacecraft as the last
// solar-system computation left it) and the position and rise-and-set texts every information
// window shows.  Owns Planet_pidat_name and Explore_pidat_name.  Opened by the identification;
// its host handlers are DoPlanetDataContent and DoPlanetDataItem.
#pragma once

struct State_str;
struct Message_str;

constexpr int kPositionTextSize = 4096;

// Message-table lines of the labels of the places, times and distances of the windows.
enum Position_label : int {
    kLabelLongitude = 4,
    kLabelLatitude = 5,
    kLabelDistance = 7,
    kLabelAu = 8,
    kLabelRa = 10,
    kLabelDec = 11,
    kLabelAltitude = 12,
    kLabelAzimuth = 13,
    kLabelRise = 28,
    kLabelSet = 29,
    kLabelLightTime = 30,
    kLabelDiameter = 31,
    kLabelNeverRises = 32,
    kLabelNeverSets = 33,
    kLabelArcmin = 100,
    kLabelFromSun = 235,
    kLabelHoursMinutes = 307,
};

// The body shown: its name, which the centre button centres on.
extern char Planet_pidat_name[32];
// Base name of the info packet offered by item 3.
extern char Explore_pidat_name[32];

// A new zero-filled block of kPositionTextSize bytes (the caller frees it with free_X) holding
// four lines "label: value" ended by a carriage return and line feed: right ascension,
// declination, altitude and azimuth of ra, dec (radians) now; null when no block can be had.
char* fill_in_position_data(State_str* state, double ra, double dec);
// The rise line and the set line of ra, dec (radians) for today, 255 bytes each, "label: time,
// label: azimuth": 1.  0 when the place never rises or never sets, only the rise text then
// written (the never-rises or never-sets line).
long calc_rise_set_formatted(State_str* state, double ra, double dec, char* rise_text, char* set_text);
// Right ascension, declination, altitude and azimuth written straight into items 13 to 16 of an
// open window; nothing for a closed one.  The integer arguments are not used.
void display_position_data(State_str* state, long window, long spare, double ra, double dec, long spare1, long spare2,
                           long spare3, long spare4, long spare5, long spare6);

// Builds window 45 for the body with object id `id` (-1 keeps the body shown before); a body
// no list holds any longer leaves the window as it was.
void build_planet_window(State_str* state, long window, long id);
// The build procedure the window layer calls: the body stays the same.
void rebuild_planet_window(State_str* state, long window);
// The actions of the items (1 close, 3 info packet, 4 centre, 33 to 46 the view list).
void planet_data_item(State_str* state, short item);
long process_planet_data_window(State_str* state, Message_str* message, long window);
