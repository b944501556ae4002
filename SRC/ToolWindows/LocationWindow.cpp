// The location window and the location file (see LocationWindow.h).  Owns Loc_cancel_lat,
// Loc_cancel_long, Circle_x, Circle_y and Cities_node_id.
#include "ToolWindows/LocationWindow.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "ToolWindows/DateTimeWindow.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/LISTWINX.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Edits the observer's place through typed fields, a world map and city lists, and reads and
// writes the location file. The state holds radians with west longitudes positive; the fields hold
// signed whole degrees and minutes, east being negative. Edits go to Tmp_state, while the two
// cancel values keep the place to return to. gPicked remembers a chosen city together with the
// field texts it produced, so its exact place and zone survive the rounding to minutes for as long
// as those texts stand. OK passes the result to the date window.
double Loc_cancel_lat = 0;
double Loc_cancel_long = 0;
std::int32_t Circle_x = 0;
std::int32_t Circle_y = 0;
std::int32_t Cities_node_id = 0;

namespace {

constexpr long kWindow = win::location;
constexpr long kDateWindow = win::when_where;
constexpr int kEastLine = 14, kWestLine = 15, kNorthLine = 16, kSouthLine = 17;
constexpr int kLatitudeLine = 18, kLongitudeLine = 19;
constexpr int kBadPlaceLine = 138;
constexpr long kMarkColour = 67;
constexpr long kFallbackCityList = 11;
constexpr char kDegreeSign = char(0xA1);
constexpr double kDegreeStep = 0.001;
constexpr double kFileLongitudeStep = 0.00001;
constexpr double kZoneLimit = 15.0;
constexpr short kDownLines[] = {30, 32, 34, 36};
constexpr const char* kWorldMapFile = ":data2:misc:worldmap.rsrc";
constexpr short kAcrossLines[] = {29, 31, 33, 35};

// The list view and the title of each city-list button, from item 4 on.
struct City_button {
    long list;
    int title;
};
// Indexed by item minus kLocFirstCityList, so the rows must keep the order of the buttons.
constexpr City_button kCityButtons[] = {{10, 255}, {12, 256}, {14, 259}, {15, 258}, {13, 257}, {16, 260}, {11, 261}};

// One angle as the window shows it: whole degrees (with the sign kept for the first degree
// either side of 0, written "-0") and the minutes, rounded to the nearest.
struct Degrees_minutes {
    bool negative = false;
    long degrees = 0;
    long minutes = 0;
};

Degrees_minutes split_degrees(float degrees)
{
    char whole_text[Angle_text_size];
    std::int32_t whole = 0, minutes = 0;
    // The sign is taken from the text, since a whole part of 0 cannot carry it: -0.5 comes back as
    // "-0", 0 degrees and 30 minutes, and is stored as negative.
    deg_to_ddmm(degrees, nullptr, ' ', whole_text, nullptr, &whole, &minutes, 0);
    return {whole_text[0] == '-', whole, minutes};
}

std::string degree_text(const Degrees_minutes& angle)
{
    // Just the zero needs its minus added; -12 already brings its own.
    return (angle.negative && angle.degrees == 0 ? "-" : "") + std::to_string(angle.degrees);
}

// The field's angle: the degrees' sign (also that of "-0") applies to the minutes.
Degrees_minutes field_angle(long win, short degree_item, short minute_item)
{
    const std::string text = get_text_item_stringX(win, degree_item);
    Degrees_minutes out;
    out.degrees = std::atol(text.c_str());
    // The number read from "-0" is plain 0, so the sign is looked for in the text, behind leading
    // blanks. A blank field counts as 0 and not negative.
    out.negative = text.find_first_not_of(" \t") != std::string::npos && text[text.find_first_not_of(" \t")] == '-';
    out.minutes = get_int_edit_valueX(win, minute_item);
    return out;
}

double degrees_of(const Degrees_minutes& angle)
{
    // The minutes are added to the size of the angle and the sign is applied last: -12 and 30 give
    // -12.5, and "-0" and 30 give -0.5.
    const double value = std::labs(angle.degrees) + angle.minutes / 60.0;
    return angle.negative ? -value : value;
}

// The longitude of the fields in degrees, west positive, east ones as 180 to 360.
double field_longitude(long win)
{
    const double value = degrees_of(field_angle(win, kLocLonDegrees, kLocLonMinutes));
    // East 30 stands in the fields as -30 and comes out as 330.
    return value < 0 ? value + 360 : value;
}

void write_date_window_line(short item, int label, const char* spacing, const Degrees_minutes& angle)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s%s: %s%c%02ld%c", message_line(label), spacing, degree_text(angle).c_str(),
                  kDegreeSign, angle.minutes, '\'');
    set_static_text_itemX(kDateWindow, item, text, 0);
}

void write_fields(long win, short degree_item, short minute_item, const Degrees_minutes& angle)
{
    set_static_text_itemX(win, degree_item, degree_text(angle).c_str(), 0);
    set_int_edit_valueX(win, minute_item, angle.minutes);
}

float shown_longitude(double longitude_rad)
{
    float lambda = float(longitude_rad * kDegreesPerRadian);
    // The reverse of field_longitude: 330 is shown as -30, which is east. Values of 180 or less,
    // negative ones included, pass unchanged.
    return lambda > 180 ? lambda - 360 : lambda;
}

// What the fields showed when a city was last taken: while they still show it, the city's
// own place and zone stand (a zone is not a matter of the longitude alone).
struct Picked_city {
    bool valid = false;
    std::string fields[4];
    double latitude = 0, longitude = 0, zone = 0;
};
Picked_city gPicked;

void fields_now(std::string out[4])
{
    // Capture and comparison both go through this function, so the texts always stand in the same
    // order.
    const short items[4] = {kLocLatDegrees, kLocLatMinutes, kLocLonDegrees, kLocLonMinutes};
    for (int i = 0; i < 4; ++i)
        out[i] = get_text_item_stringX(kWindow, items[i]);
}

bool fields_show_picked_city()
{
    if (!gPicked.valid)
        return false;
    std::string now[4];
    fields_now(now);
    // The texts are compared, not the values, so retyping 5 as 05 counts as a change and gives up
    // the city's own place.
    for (int i = 0; i < 4; ++i)
        if (now[i] != gPicked.fields[i])
            return false;
    return true;
}

const City_str* find_city(long list_id, const char* name)
{
    const dNode* node = find_node_by_id(Vt_lists[kCitiesSlot], int(list_id));
    if (!node)
        return nullptr;
    // A list's cities lie in a chain of buffers, which are searched one after the other.
    for (const auto* buffer = static_cast<const City_buff*>(node->data); buffer; buffer = buffer->next)
        for (const City_str& city : buffer->records) {
            // A record without a name marks the end of the data, so it ends the whole search and
            // not just this buffer.
            if (!city.name)
                return nullptr;
            if (std::strcmp(city.name, name) == 0)
                return &city;
        }
    return nullptr;
}

Rect map_rect()
{
    DialogPtr dialog = window_dialog(kWindow);
    // Without a dialog the box is empty, which convert_screen_coords_to_map answers by leaving its
    // outputs alone.
    return dialog ? dialog_item_box(dialog, kLocMap) : Rect{};
}

void close_location_and_list(State_str* state)
{
    close_windowX(state, kWindow, 0);
    if (win_open(win::list))
        close_windowX(state, win::list, 0);
}

// OK: the fields' place (or the city's, while the fields still show it) and its zone, with the
// date window showing the same universal instant in the new zone.
void take_place(State_str* state)
{
    // The place is handed over through the date window. With that closed nothing is taken and the
    // location window just closes; with unusable fields it stays open for correction.
    if (win_open(kDateWindow)) {
        if (!loc_fields_usable(state, kWindow))
            return;
        // Read before the zone changes, because the time shown there still belongs to the old
        // zone. It is written back in the new zone at the end.
        load_ww_data(Tmp_state, kDateWindow);
        if (fields_show_picked_city()) {
            // The city's stored values are used instead of the fields, which hold no more than
            // whole minutes.
            Tmp_state->latitude = gPicked.latitude;
            Tmp_state->longitude = gPicked.longitude;
            Tmp_state->time_zone = gPicked.zone;
            set_float_edit_valueX(kDateWindow, kWwZone, gPicked.zone);
            set_loc_in_windowX(Tmp_state, kWindow);
        } else {
            get_loc_from_windowX(&Tmp_state->latitude, &Tmp_state->longitude, kWindow);
            // Must come before set_time_zoneX, which works the zone out from the longitude in the
            // fields.
            set_loc_in_windowX(Tmp_state, kWindow);
            set_time_zoneX(Tmp_state);
        }
        set_time_in_windowX(Tmp_state, kDateWindow);
    }
    close_location_and_list(state);
}

void open_city_list(State_str* state, short item)
{
    // There is no range check here: loc_item_action lets through just the items from
    // kLocFirstCityList to kLocLastCityList.
    const City_button& button = kCityButtons[item - kLocFirstCityList];
    if (!win_open(win::list))
        open_listviewX(state, win::list, 1, kCitiesSlot, get_cities_infoX, 2, message_line(button.title));
    Cities_node_id = item;
    // A list window that is already open is reused, so its title and contents are replaced for the
    // button pressed now.
    set_window_titleX(win::list, message_line(button.title));
    bring_window_to_topX(win::list);
    load_listviewX(win::list, button.list, 3900, 7);
}

// The world map is a picture of the data folders (built from the public Earth picture), in a
// resource file of its own: opened once, on the first drawing, and left on top of the resource
// chain (as the sound file is), so that the chain's searches find it.
void open_world_map()
{
    static bool opened = false;
    if (opened)
        return;
    // Set before the attempt, so a file that cannot be opened is not tried again at every redraw.
    opened = true;
    Str255 path{};
    // The resource call takes a length-prefixed string, so the length goes into byte 0 and the
    // characters follow.
    path[0] = UInt8(std::strlen(kWorldMapFile));
    std::memcpy(path + 1, kWorldMapFile, path[0]);
    HOpenResFile(0, 0, path, fsRdPerm);
}

bool place_in_range(double latitude_deg, double longitude_deg, double zone)
{
    // The finite tests matter because reading a number from text also accepts "nan" and "inf".
    // Longitudes may reach 360 either way, as both the signed and the 0 to 360 form occur.
    return std::isfinite(latitude_deg) && std::isfinite(longitude_deg) && std::isfinite(zone) &&
           std::fabs(latitude_deg) <= 90 && std::fabs(longitude_deg) <= 360 && std::fabs(zone) <= kZoneLimit;
}

}  // namespace

void set_news_itemsX(long win, long lat_item, long lon_item)
{
    // The sign comes from the field text, so "-0" still gives south or east.
    const bool south = field_angle(win, short(lat_item), kLocLatMinutes).negative;
    const bool east = field_angle(win, short(lon_item), kLocLonMinutes).negative;
    set_static_text_itemX(win, kLocLatHemisphere, message_line(south ? kSouthLine : kNorthLine), 0);
    set_static_text_itemX(win, kLocLonHemisphere, message_line(east ? kEastLine : kWestLine), 0);
}

void set_loc_in_windowX(State_str* state, long win)
{
    const Degrees_minutes latitude = split_degrees(float(state->latitude * kDegreesPerRadian));
    const Degrees_minutes longitude = split_degrees(shown_longitude(state->longitude));
    // A closed window is no error: its fields are skipped, but the two lines of the date window
    // below are still brought up to date.
    const bool open = win_open(win) && window_dialog(win);
    if (open) {
        write_fields(win, kLocLatDegrees, kLocLatMinutes, latitude);
        write_fields(win, kLocLonDegrees, kLocLonMinutes, longitude);
        set_news_itemsX(win, kLocLatDegrees, kLocLonDegrees);
    }
    if (win_open(kDateWindow)) {
        write_date_window_line(kWwLatitudeLine, kLatitudeLine, "   ", latitude);
        write_date_window_line(kWwLongitudeLine, kLongitudeLine, " ", longitude);
    }
}

void get_loc_from_windowX(double* latitude, double* longitude, long win)
{
    double lat = degrees_of(field_angle(win, kLocLatDegrees, kLocLatMinutes));
    // The value is moved 0.001 degree away from zero, which is 0.06 of a minute and so vanishes
    // when rounded to minutes: 51 30 is taken as 51.501 and still shows as 51 30. Exactly 0 has no
    // side to move to and stays.
    if (lat != 0)
        lat += lat > 0 ? kDegreeStep : -kDegreeStep;
    const Degrees_minutes lon_field = field_angle(win, kLocLonDegrees, kLocLonMinutes);
    double lon = field_longitude(win);
    // An east longitude is in its 180 to 360 form here, so away from zero means downwards: east 30
    // is 330 and becomes 329.999, while west 30 becomes 30.001.
    if (lon_field.negative)
        lon -= kDegreeStep;
    else if (lon_field.degrees > 0)
        lon += kDegreeStep;
    *latitude = lat / kDegreesPerRadian;
    *longitude = lon / kDegreesPerRadian;
}

long loc_fields_usable(State_str* state, long win)
{
    const Degrees_minutes lat = field_angle(win, kLocLatDegrees, kLocLatMinutes);
    const Degrees_minutes lon = field_angle(win, kLocLonDegrees, kLocLonMinutes);
    // The minutes are checked by themselves, because 50 70 would pass the degree limits as 51.17.
    // The sums are checked too, so 90 01 is refused although both of its numbers are in range.
    const bool minutes_ok = lat.minutes >= 0 && lat.minutes <= 59 && lon.minutes >= 0 && lon.minutes <= 59;
    if (minutes_ok && std::fabs(degrees_of(lat)) <= 90 && std::fabs(degrees_of(lon)) <= 180)
        return 1;
    error_requesterX(state, message_line(kBadPlaceLine), nullptr, kRequesterOkOnly, win::sky);
    return 0;
}

void set_time_zoneX(State_str* state)
{
    // Zones are 15 degrees wide, and the 7 added puts their borders about midway between the zone
    // meridians. Values over 180 are turned into negative east ones.
    float t = float(field_longitude(kWindow)) + 7.0f;
    if (t > 180)
        t -= 360;
    // Truncation goes towards zero, so the east side needs one more off. West 75 gives 82 / 15,
    // cut to 5. East 15 is 345, then 352, then -8, which is cut to 0 and lowered to -1.
    double zone = std::trunc(t / 15.0f);
    if (t < 0)
        zone -= 1;
    // Zones count positive to the west, so summer time takes one off: 5 becomes 4.
    if (Use_dst)
        zone -= 1;
    set_float_edit_valueX(kDateWindow, kWwZone, zone);
    state->time_zone = zone;
}

void convert_screen_coords_to_map(const Rect* map, long x, long y, double* longitude, double* latitude)
{
    // The map's left edge is 180 west, its middle 0 and its right edge 180 east, written -180. On
    // a map 360 by 180 pixels the point 90, 45 is 90 west, 45 north. Doubles keep the divisions
    // below from being cut to whole degrees, and an empty map leaves the outputs unchanged.
    const double width = map->right - map->left, height = map->bottom - map->top;
    if (width <= 0 || height <= 0)
        return;
    *longitude = (180 - x * 360 / width) / kDegreesPerRadian;
    *latitude = (90 - y * 180 / height) / kDegreesPerRadian;
}

void process_loc_mouse(State_str* state, long win, long x, long y)
{
    const Rect map = map_rect();
    // The click is in window coordinates and the conversion wants them from the map's corner.
    convert_screen_coords_to_map(&map, x - map.left, y - map.top, &state->longitude, &state->latitude);
    // The click replaces the city, so the city's place and zone must not be used by a later OK.
    gPicked.valid = false;
    refresh_window(state, win);
    set_loc_in_windowX(state, win);
}

long get_cities_infoX(State_str*, long, char* name, long)
{
    if (!name || !Tmp_state)
        return 0;
    const City_str* city = find_city(Cities_node_id, name);
    if (!city)
        city = find_city(kFallbackCityList, name);
    if (!city)
        return 0;
    Tmp_state->latitude = city->latitude;
    Tmp_state->longitude = city->longitude;
    // Writes the city into the fields first, because fields_now below has to capture the texts
    // this produces.
    set_loc_in_windowX(Tmp_state, kWindow);
    // The same hour comes off for summer time as in set_time_zoneX, so a city's zone and a
    // computed one agree in meaning.
    Tmp_state->time_zone = city->time_zone - (Use_dst ? 1 : 0);
    gPicked.valid = true;
    fields_now(gPicked.fields);
    // The exact radians are kept beside the texts; take_place uses them while the texts are
    // unchanged.
    gPicked.latitude = city->latitude;
    gPicked.longitude = city->longitude;
    gPicked.zone = Tmp_state->time_zone;
    refresh_window(State, kWindow);
    const Rect map = map_rect();
    convert_map_coords_to_screen(&map, Tmp_state->longitude, Tmp_state->latitude, &Circle_x, &Circle_y);
    return 1;
}

void init_loc_window(State_str* state, long win)
{
    // A city taken in an earlier session of the window must not lend its zone to this one.
    gPicked.valid = false;
    if (Tmp_state)
        set_loc_in_windowX(Tmp_state, win);
    // The place for Cancel comes from the state passed in, while the fields above show Tmp_state.
    Loc_cancel_long = state->longitude;
    Loc_cancel_lat = state->latitude;
}

void build_loc_windowX(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !Tmp_state)
        return;
    SetPort(GetDialogPort(dialog));
    PenMode(patCopy);
    TextMode(srcOr);
    // The map item is drawn from a resource in this file, so the file must be open before the next
    // line.
    open_world_map();
    DrawUserSpecial(dialog, kLocMap, kButtonUp);
    const Rect map = dialog_item_box(dialog, kLocMap);
    convert_map_coords_to_screen(&map, Tmp_state->longitude, Tmp_state->latitude, &Circle_x, &Circle_y);
    // The circle's position is relative to the map, so the map's corner is added to it.
    draw_circleX(win, map.left + Circle_x, map.top + Circle_y, 4, kMarkColour, 1, 4 | 2, 1);
    // The two lines cross in the middle of the map, where latitude and longitude are both 0: the
    // equator and the zero meridian. The 1 taken from the far ends keeps them inside the box.
    const short mid_y = short((map.top + map.bottom) / 2), mid_x = short((map.left + map.right) / 2);
    draw_lineX(win, map.left, mid_y, map.right - 1, mid_y, kMarkColour, 1);
    draw_lineX(win, mid_x, map.top, mid_x, map.bottom - 1, kMarkColour, 1);
    // Sets the port's colour to black for the items drawn after the coloured marks.
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    for (short item = kLocFirstArrow; item <= kLocLastArrow; ++item)
        DrawUserSpecial(dialog, item, kButtonUp);
    highlight_buttonX(win, kLocOk);
}

void cancel_location(State_str* state)
{
    if (Tmp_state) {
        Tmp_state->longitude = Loc_cancel_long;
        Tmp_state->latitude = Loc_cancel_lat;
    }
    close_location_and_list(state);
    kill_timerX(kWindow, 1);
    // The window is closed by now, so this restores the latitude and longitude lines of the date
    // window if that is open.
    if (Tmp_state)
        set_loc_in_windowX(Tmp_state, kWindow);
}

// The help button (item 3) opens its page by the help buttons' route (Help/HelpButtons.h)
// before this handler.
void loc_item_action(State_str* state, short item, long x, long y)
{
    if (!window_dialog(kWindow) || !Tmp_state)
        return;
    // Handled before the switch because the item also serves as an index into kCityButtons; the
    // range test keeps that index valid.
    if (item >= kLocFirstCityList && item <= kLocLastCityList) {
        open_city_list(state, item);
        return;
    }
    switch (item) {
    case kLocOk: take_place(state); break;
    case kLocCancel: cancel_location(state); break;
    case kLocTakePlace:
        if (loc_fields_usable(state, kWindow)) {
            // Once the fields have been changed the city is dropped for good: typing the old texts
            // again does not bring it back.
            gPicked.valid = gPicked.valid && fields_show_picked_city();
            get_loc_from_windowX(&Tmp_state->latitude, &Tmp_state->longitude, kWindow);
            refresh_window(state, kWindow);
        }
        break;
    case kLocLatHemisphere:
    case kLocLonHemisphere: set_news_itemsX(kWindow, kLocLatDegrees, kLocLonDegrees); break;
    // The click goes to Tmp_state and not to the state passed in, so Cancel can still undo it.
    case kLocMap: process_loc_mouse(Tmp_state, kWindow, x, y); break;
    default: break;
    }
}

long process_loc_window(State_str* state, Message_str* message, long win)
{
    if (message->type == message_kind::window && message->sub == kCloseRequest)
        close_location_and_list(state);
    else
        process_window_basics(state, message, win, 0);
    return 1;
}

void load_loc(const char* path, State_str* state)
{
    FILE* file = fopenX(path, "r");
    if (!file) {
        unable_to_open(path);
        return;
    }
    float latitude = 0, longitude = 0;
    double zone = 0;
    int dst = 0;
    const int read = std::fscanf(file, "%f %f %lf %d", &latitude, &longitude, &zone, &dst);
    std::fclose(file);
    // The checks come before the first write to the state, so a file that is short, out of range
    // or has another flag than 0 or 1 leaves the old place whole.
    if (read != 4 || !place_in_range(latitude, longitude, zone) || (dst != 0 && dst != 1)) {
        report_bad_file(path, "it holds no place on the Earth (latitude, longitude, zone, 0 or 1)");
        return;
    }
    double lon = longitude;
    // Moves the longitude slightly away from zero, 30 becoming 30.00001 and -30 becoming
    // -30.00001; 0 stays as it is.
    if (lon != 0)
        lon += lon > 0 ? kFileLongitudeStep : -kFileLongitudeStep;
    state->latitude = latitude / kDegreesPerRadian;
    state->longitude = lon / kDegreesPerRadian;
    state->time_zone = zone;
    Use_dst = std::int16_t(dst);
    // Comes last, when the new place, zone and summer time flag are all in place.
    complete_date_info(state, &state->gmt_date);
}

// Written to a temporary file that replaces the old one only when it is whole.
void save_loc(const char* path, State_str* state)
{
    const long fd = openfileX(path, kOpenWrite | kOpenCreate | kOpenEmpty | kOpenText, nullptr, FourCC("TEXT"));
    if (fd < 0) {
        unable_to_open(path);
        return;
    }
    char line[128];
    // Degrees in the order load_loc reads them: latitude, longitude, zone and the summer time
    // flag.
    const int length = std::snprintf(line, sizeof line, "%10.10f %10.10f %lf %d", state->latitude * kDegreesPerRadian,
                                     state->longitude * kDegreesPerRadian, state->time_zone, int(Use_dst));
    const bool written = writeX(fd, line, length) == length;
    // closeX stands first in the test so that the file is closed even after a failed write; a
    // failure of either is reported.
    if (closeX(fd) != noErr || !written)
        unable_to_save(path);
}
