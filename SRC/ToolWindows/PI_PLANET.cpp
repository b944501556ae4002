// The planet information window and the position texts of the information windows.  Owns
// Planet_pidat_name, Explore_pidat_name and the statics of build_planet_window (its re-entry
// guard and the body shown).
#include "ToolWindows/PI_PLANET.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/RiseSet.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "Help/HELP.h"
#include "MacSrc/MYUTILS.h"
#include "SkyDisplay/SearchCentring.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_DSO.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/SOUNDX.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Finds one solar-system body in the loaded lists, prints its data as lines of text and cuts those
// lines into the numbered items of the window. build_planet_window stores the body's place in the
// shared Ra and Dec, then runs the fill functions one after another over a single work buffer. The
// two names kept here carry the result on to the item actions, the body's name for centring and
// the packet's name for the info window. The position and rise-and-set texts take their
// coordinates as arguments, in radians, so other windows can use them too.
char Planet_pidat_name[32] = {};
char Explore_pidat_name[32] = {};

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
// deg_to_ddmm writes this character and angle_fields searches for it, so both must use the same
// constant; otherwise the degrees field would come out empty.
constexpr char kDegreeSign = char(0xA1);

constexpr Info_separator kSeparators[] = {
    {7, false}, {9, false}, {8, true},   {6, true},   {21, false}, {20, false},
    {19, true}, {22, true}, {26, false}, {28, false}, {27, true},  {29, true},
};

enum Planet_format : long {
    kFormatPosition = 468,
    kFormatHelioLatitude = 475,
    kFormatHelioLongitude = 476,
    kFormatHelioDistance = 477,
    kFormatDistance = 478,
    kFormatLightTime = 480,
    kFormatDiameter = 481,
};

constexpr short kPacketItem = 3;
// Items 33 to 36 hold the place, 37 to 40 rise and set, 41 to 43 the heliocentric place, and 44 to
// 46 light time, diameter and distance.
constexpr short kFirstDataItem = 33;
constexpr short kLastDataItem = 46;
// The static text that says how much larger than life the globes are drawn; planets only.
constexpr short kLifeSizeItem = 47;

const char* label(int line)
{
    return message_line(line);
}

// An angle as a window line shows it: the degrees as the angle's degrees-and-minutes text writes
// them before the degree sign (two digits at least; a negative angle under one degree keeps its
// minus sign), and the arc minutes, so that every angle of the windows reads alike.
struct Angle_fields {
    char degrees[Angle_text_size];
    long minutes;
};
Angle_fields angle_fields(double angle_deg, std::int32_t flags)
{
    Angle_fields a{};
    char text[Angle_text_size];
    std::int32_t minutes = 0;
    deg_to_ddmm(angle_deg, text, kDegreeSign, nullptr, nullptr, nullptr, &minutes, flags);
    const char* sign = std::strchr(text, kDegreeSign);
    // The precision given to %.*s is the number of characters before the degree sign, 3 for a text
    // that begins with -12. When no sign is found it is 0 and the field is empty.
    std::snprintf(a.degrees, sizeof a.degrees, "%.*s", int(sign ? sign - text : 0), text);
    a.minutes = minutes;
    return a;
}
Angle_fields signed_angle(double angle_deg)
{
    return angle_fields(angle_deg, 0);
}
Angle_fields angle_in_circle(double angle_deg)
{
    return angle_fields(angle_deg, 0x0001);
}

// Right ascension in hours and minutes of time.
struct Time_angle {
    long hours;
    long minutes;
};
Time_angle hours_and_minutes(double ra_deg)
{
    std::int32_t hours = 0, minutes = 0;
    deg_to_hm(ra_deg, nullptr, nullptr, nullptr, &hours, &minutes);
    return {hours, minutes};
}

std::string azimuth_text(double azimuth_rad)
{
    char text[Angle_text_size];
    deg_to_ddmm(azimuth_rad * kDegreesPerRadian, text, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0x0001);
    return text;
}

std::string clock_text(State_str* state, double hours)
{
    char text[Angle_text_size];
    decimal_time_to_hhmm(hours, text, nullptr, state->time_format, state->time_zone);
    return text;
}

// The body of an object id: the planet list, then the comets and asteroids, then the
// spacecraft's segment valid on today's Julian day.
Orbit_str* find_body(State_str* state, long id)
{
    // Only the low 16 bits of an object id serve as the key in the lists: 65541 is looked up as 5.
    const int key = int(id & 0xFFFF);
    for (int slot : {kPlanetsSlot, kGenObjectsSlot})
        if (Vt_lists[slot])
            if (dNode* node = find_node_by_id(Vt_lists[slot], key))
                return static_cast<Orbit_str*>(node);
    if (!Vt_lists[kSpacecraftSlot])
        return nullptr;
    dNode* craft = find_node_by_id(Vt_lists[kSpacecraftSlot], key);
    if (!craft)
        return nullptr;
    Orbit_str* first = nullptr;
    // The spacecraft node is not used as an orbit itself; get_orbit picks the segment for the day.
    // jd100 counts hundredths of a day, so 245154550 becomes day 2451545. What comes back in first
    // is not used.
    return get_orbit(craft, kSpacecraftSlot, std::int32_t(state->gmt_date.jd100 / 100), &first);
}

void fill_rise_set(State_str* state, long window)
{
    // Blanked first, so that a view from elsewhere than the earth, or a body without rise and set
    // times, does not keep the last body's azimuths.
    for (short item : {37, 38, 39, 40})
        set_static_text_itemX(window, item, "", 0);
    if (state->view_mode != viewing::on_earth)
        return;
    char rise[256] = "", set[256] = "";
    // Works from the shared Ra and Dec, which build_planet_window must have set to this body
    // beforehand. On 0 there are no times: items 37 and 38 get the none text and 39 and 40 stay
    // blank.
    if (!calc_rise_set_formatted(state, Ra, Dec, rise, set)) {
        set_static_text_itemX(window, 37, label(kNoneNumber), 0);
        set_static_text_itemX(window, 38, label(kNoneNumber), 0);
        return;
    }
    // The inner call runs first: it puts the part up to the comma, the time, into item 37 and
    // returns where it stopped. The outer call continues from there to the line end, the azimuth,
    // for item 39.
    text_into_item(window, 39, rise, text_into_item(window, 37, rise, 0, ','), '\r');
    text_into_item(window, 40, set, text_into_item(window, 38, set, 0, ','), '\r');
}

void fill_heliocentric(long window, const Orbit_str& body, char* text)
{
    const Angle_fields latitude = signed_angle(body.helio_b * kDegreesPerRadian);
    const Angle_fields longitude = angle_in_circle(body.helio_l * kDegreesPerRadian);
    long used = sprintf2(text, kFormatHelioLatitude, label(kLabelLatitude), latitude.degrees, latitude.minutes);
    used += sprintf2(text + used, kFormatHelioLongitude, label(kLabelLongitude), longitude.degrees, longitude.minutes);
    sprintf2(text + used, kFormatHelioDistance, label(kLabelFromSun), body.helio_r, label(kLabelAu));
    long at = 0;
    // The order follows the lines in the text, not the item numbers: latitude goes to 42,
    // longitude to 41 and the distance from the sun to 43.
    for (short item : {42, 41, 43})
        at = text_into_item(window, item, text, at, '\r');
}

void fill_distances(State_str* state, long window, const Orbit_str& body, char* text)
{
    sprintf2(text, kFormatDistance, label(kLabelDistance), body.distance, label(kLabelAu));
    text_into_item(window, 46, text, 0, '\r');
    char light[Angle_text_size];
    // Light time is a duration, so it is written in 24-hour form with zone 0 instead of the user's
    // clock format and time zone.
    decimal_time_to_hhmm(body.light_time, light, nullptr, Mode_hours_24, 0);
    sprintf2(text, kFormatLightTime, label(kLabelLightTime), light, label(kLabelHoursMinutes));
    text_into_item(window, 44, text, 0, '\r');
    if (body.kind == 1 && state->view_mode == viewing::on_earth) {
        sprintf2(text, kFormatDiameter, label(kLabelDiameter), body.diameter, label(kLabelArcmin));
        text_into_item(window, 45, text, 0, '\r');
    } else {
        set_static_text_itemX(window, 45, "", 0);
    }
    hide_gadgetX(window, kLifeSizeItem, body.kind == 1 ? 1 : 0);
}

// The info packet under the body's name, else under its file's name without the extension.
void offer_packet(long window, const Orbit_str& body)
{
    char base[32] = {};
    std::snprintf(base, sizeof base, "%s", body.name);
    if (!info_packet_exists(base)) {
        std::snprintf(base, sizeof base, "%s", body.file);
        strip_ext(base);
    }
    if (info_packet_exists(base)) {
        ghost_gadgetX(window, kPacketItem, 1);
        std::snprintf(Explore_pidat_name, sizeof Explore_pidat_name, "%s", base);
    } else {
        ghost_gadgetX(window, kPacketItem, 0);
    }
}

// A close request: the sound effect stops with the window.
void close_planet_window(State_str* state, long window)
{
    if (flag_on(state->flags, flag::sound_effects))
        stop_soundX();
    close_windowX(state, window, 0);
}

}  // namespace

char* fill_in_position_data(State_str* state, double ra, double dec)
{
    auto* text = static_cast<char*>(mallocX(kPositionTextSize, "cTmpBuf", 1));
    if (!text)
        return nullptr;
    const Time_angle right_ascension = hours_and_minutes(ra * kDegreesPerRadian);
    double alt = 0, az = 0;
    ceq_to_hor(state, state->latitude, ra, dec, &alt, &az);
    const Angle_fields declination = signed_angle(dec * kDegreesPerRadian);
    const Angle_fields altitude = signed_angle(alt * kDegreesPerRadian);
    const Angle_fields azimuth = angle_in_circle(az * kDegreesPerRadian);
    sprintf2(text, kFormatPosition, label(kLabelRa), right_ascension.hours, right_ascension.minutes, label(kLabelDec),
             declination.degrees, declination.minutes, label(kLabelAltitude), altitude.degrees, altitude.minutes,
             label(kLabelAzimuth), azimuth.degrees, azimuth.minutes);
    return text;
}

long calc_rise_set_formatted(State_str* state, double ra, double dec, char* rise_text, char* set_text)
{
    double rise = 0, set = 0, rise_az = 0, set_az = 0;
    calc_rise_set(state, ra, dec, &rise, &set, &rise_az, &set_az);
    // Both special cases arrive as marker values in rise and are caught before any formatting.
    // set_text is then left as it was, which is why the callers pass buffers that already hold an
    // empty string.
    if (rise == Never_rises || rise == Never_sets) {
        std::snprintf(rise_text, 255, "%s\r\n", label(rise == Never_rises ? kLabelNeverRises : kLabelNeverSets));
        return 0;
    }
    // The windows cut this line at the comma after the time and at the carriage return, so both
    // must stay. The temporary strings live until snprintf returns, which keeps their c_str
    // pointers valid.
    std::snprintf(rise_text, 255, "%5s: %s,  %s: %s\r\n", label(kLabelRise), clock_text(state, rise).c_str(),
                  label(kLabelAzimuth), azimuth_text(rise_az).c_str());
    std::snprintf(set_text, 255, "%5s: %s,  %s: %s\r\n", label(kLabelSet), clock_text(state, set).c_str(),
                  label(kLabelAzimuth), azimuth_text(set_az).c_str());
    return 1;
}

void display_position_data(State_str* state, long window, long, double ra, double dec, long, long, long, long, long,
                           long)
{
    if (!win_open(window))
        return;
    char angle[Angle_text_size], text[Angle_text_size + 8];
    double alt = 0, az = 0;
    ceq_to_hor(state, state->latitude, ra, dec, &alt, &az);
    const struct {
        short item;
        double degrees;
        bool right_ascension, in_circle;
    } fields[] = {{13, ra * kDegreesPerRadian, true, false},
                  {14, dec * kDegreesPerRadian, false, false},
                  {15, alt * kDegreesPerRadian, false, false},
                  {16, az * kDegreesPerRadian, false, true}};
    for (const auto& field : fields) {
        if (field.right_ascension)
            deg_to_hm(field.degrees, angle, nullptr, nullptr, nullptr, nullptr);
        else
            deg_to_ddmm(field.degrees, angle, kDegreeSign, nullptr, nullptr, nullptr, nullptr,
                        field.in_circle ? 0x0001 : 0);
        std::snprintf(text, sizeof text, ": %-15s", angle);
        set_static_text_itemX(window, field.item, text, 0);
    }
}

void build_planet_window(State_str* state, long window, long id)
{
    // A call that arrives while a filling runs returns at once. Each way out below has to clear
    // the flag, or the window would never be filled again.
    static bool building = false;
    static long p_id = -1;
    if (building)
        return;
    building = true;
    if (!redraw_info_window(window, kSeparators)) {
        building = false;
        return;
    }
    highlight_buttonX(window, 1);
    // Stored before the lookup, so a later rebuild with -1 asks for this id again and shows what
    // the lists hold by then.
    if (id >= 0)
        p_id = id;
    Orbit_str* body = find_body(state, p_id);
    char* position = body ? fill_in_position_data(state, body->ra, body->dec) : nullptr;
    auto* text = static_cast<char*>(position ? mallocX(kPositionTextSize, "cEditBuf", 1) : nullptr);
    // One test covers three failures: text is null when there is no body, no position block or no
    // edit block. Ra, Dec, the kept names and the title are still unchanged here.
    if (!text) {
        free_X(position);
        building = false;
        return;
    }
    // Must come before fill_rise_set, which takes its place from these shared values and not from
    // the body.
    Ra = body->ra;
    Dec = body->dec;
    // Kept in the form the list uses, because center_object receives this name later; only the
    // title gets the localized form.
    std::snprintf(Planet_pidat_name, sizeof Planet_pidat_name, "%s", body->name);
    set_window_titleX(window, localize_name(body->name));
    long at = 0;
    for (short item : {33, 34, 35, 36})
        at = text_into_item(window, item, position, at, '\r');
    fill_rise_set(state, window);
    fill_heliocentric(window, *body, text);
    fill_distances(state, window, *body, text);
    offer_packet(window, *body);
    free_X(text);
    free_X(position);
    building = false;
}

void rebuild_planet_window(State_str* state, long window)
{
    build_planet_window(state, window, -1);
}

void planet_data_item(State_str* state, short item)
{
    if (item == 1) {
        close_windowX(state, win::planet_data, 1);
    } else if (item == 2) {
        show_helpX(Help_page, 1, nullptr, 1);
    } else if (item == kPacketItem) {
        info_window(win::explore, Explore_pidat_name, Planet_pidat_name, 0);
    } else if (item == 4) {
        center_object(state, win::back_buffer, Planet_pidat_name, kCenterRedraw | kCenterMark);
    } else if (item >= kFirstDataItem && item <= kLastDataItem) {
        // Items 33 to 46 all act alike: an open view window is closed first, then the list file is
        // replaced by the one named in View_file.
        if (win_open(win::view_list))
            close_windowX(state, win::view_list, 0);
        show_view_image_list(state, win::view_list, 2, View_file);
    }
}

long process_planet_data_window(State_str* state, Message_str* message, long window)
{
    if (take_window_message(state, message, window, close_planet_window))
        return 1;
    if (message->gadget == kCloseBoxGadget)
        close_windowX(state, window, 1);
    else if (message->gadget == kPacketItem || message->gadget == 4)
        planet_data_item(state, message->gadget);
    return 1;
}
