// The Sun and Moon data window.  Owns Sun_moon_name and the statics of its build.
#include "ToolWindows/PI_SUNMOON.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/RiseSet.h"
#include "Astronomy/SunMoon.h"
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
#include "ToolWindows/PI_PLANET.h"
#include "Toolbox/Debug.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/SOUNDX.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Fills one window with the data of the Sun or the Moon and carries out its buttons.
// build_sun_moon_data_window has sun_text or moon_text write all lines into one buffer, which
// distribute then cuts into the window's text items, so the order of lines and the order of items
// must agree. begin_text leaves the body's name in Sun_moon_name; centring and the info packet use
// it later, so a build has to come before them.
char Sun_moon_name[16] = {};

namespace {

constexpr Info_separator kSeparators[] = {{5, true}, {7, false}, {9, false}, {6, true}, {8, true}};

// These are the ids that callers pass to the build; the indices below are places in Pnames and
// locPnames, so the two sets must not be mixed.
constexpr long kSun = 1, kMoon = 2;
constexpr int kSunIndex = 9, kMoonIndex = 10, kEarthIndex = 2;
constexpr double kKilometresPerAu = 149597870.0;
constexpr double kMilesPerAu = 92955630.0;
// Light needs 0.1386 hours, about 8.3 minutes, for one astronomical unit.
constexpr double kLightHoursPerAu = 0.1386;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kMoonDiameterDeg = 0.5181;  // at the mean distance
constexpr double kMoonMeanDistanceKm = 384401.0;
constexpr short kPacketItem = 3;
constexpr short kMoonOnlyItem = 18, kSunOnlyItem = 29;
constexpr short kFirstDataItem = 20, kLastDataItem = 28;

enum Sun_moon_format : long {
    kFormatRise = 469,
    kFormatSet = 470,
    kFormatSunDistance = 471,
    kFormatDiameter = 472,
    kFormatMoonDistance = 473,
    kFormatPhase = 474,
};
enum Sun_moon_label : int { kLabelUnit = 9, kLabelPhase = 36 };

const char* label(int line)
{
    return message_line(line);
}

// A rise or set time as local clock text, "none" for a day without that event.
void event_text(State_str* state, double hours, char* out)
{
    // Never_rises and Never_sets are marker values, not times, and must be caught before the
    // conversion shifts them by the time zone.
    if (hours == Never_rises || hours == Never_sets)
        std::snprintf(out, Angle_text_size, "%s", label(kNoneNumber));
    else
        decimal_time_to_hhmm(hours, out, nullptr, state->time_format, state->time_zone);
}

// Writes at the end of the text and returns the new length, so calls chain through used. No size
// is passed on: the buffer of kPositionTextSize bytes has to hold all lines together. The
// arguments must match the message-table format in number, order and type.
long append(char* text, long used, long format, auto... args)
{
    return used + sprintf2(text + used, format, args...);
}

long append_rise_set(State_str* state, char* text, long used, double rise, double set)
{
    char rise_text[Angle_text_size], set_text[Angle_text_size];
    event_text(state, rise, rise_text);
    event_text(state, set, set_text);
    used = append(text, used, kFormatRise, label(kLabelRise), rise_text);
    return append(text, used, kFormatSet, label(kLabelSet), set_text);
}

// The Earth's present distance from the Sun, taken from its orbit record. Without the planet list
// or the Earth in it, the mean distance of 1 AU is used.
double earth_distance_au()
{
    dNode* node = Vt_lists[kPlanetsSlot] ? find_node_by_name(Vt_lists[kPlanetsSlot], Pnames[kEarthIndex]) : nullptr;
    return node ? static_cast<Orbit_str*>(node)->helio_r : 1.0;
}

// The body's title and name, its place (the declination folded into -90..90 degrees in the
// record itself) and the text's first four lines; the length of the text.
long begin_text(State_str* state, long window, int body, double ra, double* dec, char* text)
{
    set_window_titleX(window, locPnames[body]);
    // The title takes the display name from locPnames, but Sun_moon_name takes the one from
    // Pnames, because it serves as a key for centring, the info packet and the view button.
    std::snprintf(Sun_moon_name, sizeof Sun_moon_name, "%s", Pnames[body]);
    // Ra and Dec are shared variables, and this call changes them for their other users too.
    Ra = ra;
    Dec = adjust_angle_rads_90(dec);
    char* position = fill_in_position_data(state, Ra, Dec);
    const long used = std::snprintf(text, kPositionTextSize, "%s", position ? position : "");
    free_X(position);
    return used;
}

long sun_text(State_str* state, long window, char* text)
{
    // The Sun's place is worked out afresh before begin_text reads it; moon_text uses the Moon's
    // place as it stands in the state.
    calc_sun_pos(state, &state->sun_ra, &state->sun_dec, &state->sun_size, state->view_mode);
    long used = begin_text(state, window, kSunIndex, state->sun_ra, &state->sun_dec, text);
    // Away from the Earth the viewpoint's own distance is used and there are no rise and set
    // lines; on the Earth it is replaced by the Earth's distance.
    double distance = state->vp_r;
    if (state->view_mode == viewing::on_earth) {
        double rise = 0, set = 0;
        calc_sun_rise_set(state, &rise, &set);
        used = append_rise_set(state, text, used, rise, set);
        distance = earth_distance_au();
    }
    char light[Angle_text_size];
    light_time_text(distance, light);
    used = append(text, used, kFormatSunDistance, label(kLabelUnit), shown_distance(state, distance),
                  label(kLabelLightTime), light);
    // The size is an angle in radians, shown in arc minutes: 0.0093 x 57.2958 x 60 is about 32.
    used = append(text, used, kFormatDiameter, label(kLabelDiameter), state->sun_size * kDegreesPerRadian * 60,
                  label(kLabelArcmin));
    // The last argument is 1 to show an item and 0 to hide it. Both items are set on each build,
    // because the same window can change from one body to the other.
    hide_gadgetX(window, kSunOnlyItem, 1);
    hide_gadgetX(window, kMoonOnlyItem, 0);
    return used;
}

long moon_text(State_str* state, long window, char* text)
{
    long used = begin_text(state, window, kMoonIndex, state->moon_ra, &state->moon_dec, text);
    if (state->view_mode == viewing::on_earth) {
        double rise = 0, set = 0;
        calc_moon_rise_set(state, &rise, &set);
        used = append_rise_set(state, text, used, rise, set);
    }
    used = append(text, used, kFormatMoonDistance, label(kLabelDistance), shown_distance(state, state->moon_dist),
                  label(kLabelUnit));
    used =
        append(text, used, kFormatPhase, label(kLabelPhase), state->moon_phase, moon_phase_percent(state->moon_phase));
    // The distance as a multiple of the mean one; the apparent diameter shrinks by the same
    // factor. At the mean distance it is 0.5181 x 60 = 31.1 arc minutes, at 1.1 times that
    // distance 28.3.
    const double scale = state->moon_dist * kKilometresPerAu / kMoonMeanDistanceKm;
    used =
        append(text, used, kFormatDiameter, label(kLabelDiameter), kMoonDiameterDeg / scale * 60, label(kLabelArcmin));
    hide_gadgetX(window, kSunOnlyItem, 0);
    hide_gadgetX(window, kMoonOnlyItem, 1);
    return used;
}

// Hands out the lines in the order in which they were written, with at carrying the position from
// one item to the next. A line added to or dropped from the text functions moves all later lines
// to other items.
void distribute(State_str* state, long window, char* text)
{
    // This must come first, because the text is cut at carriage returns.
    NewlineToCR(text);
    long at = 0;
    for (short item : {20, 21, 22, 23})
        at = text_into_item(window, item, text, at, '\r');
    if (state->view_mode == viewing::on_earth) {
        at = text_into_item(window, 24, text, at, '\r');
        at = text_into_item(window, 25, text, at, '\r');
    } else {
        // Away from the Earth the text has no rise and set lines. The two items are emptied
        // without moving at; otherwise they would take the distance lines.
        set_static_text_itemX(window, 24, "", 0);
        set_static_text_itemX(window, 25, "", 0);
    }
    // The item numbers are out of sequence on purpose: the last of these three lines belongs in
    // item 26.
    for (short item : {27, 28, 26})
        at = text_into_item(window, item, text, at, '\r');
}

void forget_view_list(State_str* state, long close_flags)
{
    if (!win_open(win::view_list))
        return;
    // The list is dismissed while its window is still open, and the window is closed after it.
    show_view_image_list(state, win::view_list, 0, nullptr);
    close_windowX(state, win::view_list, close_flags);
}

// A close request: the view window and its list file go, the sound effect stops.
void close_sun_moon_window(State_str* state, long window)
{
    forget_view_list(state, 0);
    if (flag_on(state->flags, flag::sound_effects))
        stop_soundX();
    close_windowX(state, window, 0);
}

}  // namespace

// Kilometres or miles by the user's flag, cut to a whole number: 1 AU gives 149597870 or 92955630.
// The unit itself is a separate label.
long shown_distance(const State_str* state, double au)
{
    return long(au * (flag_on(state->flags, flag::units_km) ? kKilometresPerAu : kMilesPerAu));
}

// Uses the clock-time conversion for a duration, so the zone is 0 and the 24-hour form is fixed,
// whatever the user's settings. The first text it produces is dropped and the second is the
// result.
void light_time_text(double au, char* out)
{
    char minutes[Angle_text_size];
    decimal_time_to_hhmm(au * kLightHoursPerAu, minutes, out, Mode_hours_24, 0);
}

int moon_phase_percent(double phase)
{
    // The phase runs from 0 to 1 over a whole lunation, with full Moon at 0.5. It is doubled to a
    // percentage and folded back past 100: 0.25 gives 50, 0.5 gives 100, and 0.75 gives 150 and so
    // 50.
    auto percent = std::int16_t(std::trunc(phase * 200));
    if (percent > 100)
        percent = std::int16_t(200 - percent);
    return percent;
}

void build_sun_moon_data_window(State_str* state, long window, long id)
{
    static bool building = false;
    static long i_id = 0;
    // A build that is entered again while one is running returns at once. For this to work each
    // way out below must clear building, or the window would not be filled again.
    if (building)
        return;
    building = true;
    if (!redraw_info_window(window, kSeparators)) {
        building = false;
        return;
    }
    highlight_buttonX(window, 1);
    // The last body is remembered, so a negative id rebuilds the window for the same one.
    if (id >= 0)
        i_id = id;
    // Any id other than the Sun's or the Moon's gets no buffer and ends the build below, as a
    // failed allocation does, before title and name change.
    auto* text =
        static_cast<char*>(i_id == kSun || i_id == kMoon ? mallocX(kPositionTextSize, "cEditBuf", 1) : nullptr);
    if (!text) {
        building = false;
        return;
    }
    if (i_id == kSun)
        sun_text(state, window, text);
    else
        moon_text(state, window, text);
    distribute(state, window, text);
    free_X(text);
    // Sun_moon_name is new only after sun_text or moon_text has run, so the two buttons that
    // depend on it are set last.
    toggle_movie_view_gad_as_needed(window, Sun_moon_name);
    hide_gadgetX(window, kPacketItem, info_packet_exists(Sun_moon_name) ? 1 : 0);
    building = false;
}

void rebuild_sun_moon_data_window(State_str* state, long window)
{
    build_sun_moon_data_window(state, window, -1);
}

namespace {

// The info packet of the body shown, titled with its display name.
void open_sun_moon_packet()
{
    const char* title = Sun_moon_name;
    // Turns the key back into the display name for the title; the packet itself is still looked up
    // by the key.
    if (std::strcmp(Sun_moon_name, Pnames[kSunIndex]) == 0)
        title = locPnames[kSunIndex];
    else if (std::strcmp(Sun_moon_name, Pnames[kMoonIndex]) == 0)
        title = locPnames[kMoonIndex];
    else
        DebugCStr("Something went awry in DoSunMoonDataItem.");
    info_window(win::explore, Sun_moon_name, title, 0);
}

}  // namespace

void sun_moon_data_item(State_str* state, short item)
{
    if (item == 1) {
        if (win_open(win::view_list)) {
            // Closing by this item passes 1 and also closes the screen when the view list was
            // open. A close request through close_sun_moon_window passes 0 and leaves the screen.
            forget_view_list(state, 1);
            close_screenX(state);
        }
        close_windowX(state, win::sun_moon_data, 0);
    } else if (item == 2) {
        show_helpX(Help_page, 1, nullptr, 1);
    } else if (item == kPacketItem) {
        open_sun_moon_packet();
    } else if (item == 4) {
        center_object(state, win::back_buffer, Sun_moon_name, kCenterRedraw);
    } else if (item >= kFirstDataItem && item <= kLastDataItem) {
        // An open list is closed first, so a click on another data line replaces it.
        if (win_open(win::view_list))
            close_windowX(state, win::view_list, 0);
        show_view_image_list(state, win::view_list, 2, View_file);
    }
}

long process_sun_moon_data_window(State_str* state, Message_str* message, long window)
{
    // Common window messages, close requests among them, are dealt with here first; what remains
    // is taken as a gadget message. The return value is 1 even for a gadget without an action.
    if (take_window_message(state, message, window, close_sun_moon_window))
        return 1;
    if (message->gadget == kCloseBoxGadget)
        sun_moon_data_item(state, 1);
    else if (message->gadget == kPacketItem || message->gadget == 4)
        sun_moon_data_item(state, message->gadget);
    return 1;
}
