// The location window (window 68) and the location file: the observer's latitude and longitude
// in degrees and minutes, from the typed fields, a click on the world map or a city of the city
// lists, kept in the date and time window's work copy until that window applies it; and
// location.dat, which keeps the place, the zone and daylight saving between runs.  Owns
// Loc_cancel_lat, Loc_cancel_long, Circle_x, Circle_y and Cities_node_id.  Bound into the window
// table; opened from the date and time window; load_loc runs at start-up.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>

struct State_str;
struct Message_str;

// The items of window 68.
enum Location_item : short {
    kLocOk = 1,
    kLocCancel = 2,
    kLocHelp = 3,
    kLocFirstCityList = 4,
    kLocLastCityList = 10,
    kLocTakePlace = 11,
    kLocLatDegrees = 12,
    kLocLonDegrees = 13,
    kLocLatMinutes = 14,
    kLocLonMinutes = 15,
    kLocFirstArrow = 16,
    kLocLastArrow = 23,
    kLocLatHemisphere = 26,
    kLocLonHemisphere = 27,
    kLocMap = 28,
};

extern double Loc_cancel_lat;
extern double Loc_cancel_long;
extern std::int32_t Circle_x;
extern std::int32_t Circle_y;
extern std::int32_t Cities_node_id;

inline constexpr const char* kLocationFile = ":data2:user:location.dat";

void init_loc_window(State_str* state, long win);
// Draws the map with the place's circle, the equator and the Greenwich meridian, the items, the
// lines and the arrows, from the work copy.
void build_loc_windowX(State_str* state, long win);
long process_loc_window(State_str* state, Message_str* message, long win);
// The action of item `item` (the arrows are the host's to track); (x, y) is a click on the map
// in the window's coordinates.
void loc_item_action(State_str* state, short item, long x, long y);
// Cancel and the close box: the work copy gets back the place of the opening; windows 68 and
// 19 close.
void cancel_location(State_str* state);

// Writes the state's place into window win's fields (when open) and into the date and time
// window's latitude and longitude lines (when that is open).
void set_loc_in_windowX(State_str* state, long win);
// The place of window win's fields, radians (longitude west positive, east ones above 2 pi - pi).
void get_loc_from_windowX(double* latitude, double* longitude, long win);
// 1 when the fields hold a place on the Earth: latitude -90 to 90, longitude -180 to 180,
// minutes 0 to 59 (said to the user otherwise).
long loc_fields_usable(State_str* state, long win);
void set_news_itemsX(long win, long lat_item, long lon_item);
// The zone (hours west, daylight saving included) of the longitude fields.
void set_time_zoneX(State_str* state);
void process_loc_mouse(State_str* state, long win, long x, long y);
// A map point (from the map's top-left corner) as longitude (west positive) and latitude, radians.
void convert_screen_coords_to_map(const Rect* map, long x, long y, double* longitude, double* latitude);
// The list window's action for the city lists: 1 when the city was found and taken.
long get_cities_infoX(State_str* state, long win, char* name, long flags);

// Reads the location file into the state (a file that cannot be opened, or whose values are
// not a place on the Earth, is said and changes nothing).
void load_loc(const char* path, State_str* state);
void save_loc(const char* path, State_str* state);
