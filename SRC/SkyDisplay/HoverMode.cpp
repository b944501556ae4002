// Hover mode and the hover window (see HoverMode.h).  Owns the hover window's choices and the
// automatic orbit's shape.
#include "SkyDisplay/HoverMode.h"

#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_TEXTEFFECTS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/P_MOONS.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_TIME.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"
#include "WindowSystem/SOUNDX.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

// Indexed from 0, while the pop-up menus count from 1. The starting Hover_distance_item of 1 picks
// 10, the same value Hover_distance starts with, so the two must be changed together. For the Sun
// the same numbers are AU.
const double Hover_distances[kHoverDistanceChoices] = {5, 10, 25, 50, 100, 250};
// Toolbox ticks run at about 60 a second, so the three choices are roughly 30, 10 and 5 seconds.
const std::uint32_t Orbit_time[3] = {1800, 600, 300};

std::int32_t Hover_object = 2;
double Hover_distance = 10.0;
std::int16_t Hover_distance_item = 1;
std::int16_t Orbit_shape_index = 1;
std::int16_t Orbit_increment_index = 1;
std::int16_t Orbit_update_index = 1;

namespace {

constexpr long kWindow = win::hover;
constexpr int kSun = 9, kMoon = 10;
constexpr int kEarth = 2;
// Ids differ from body indexes: a planet's id is 101 plus its index, so Earth, index 2, is 103,
// while the Sun and the Moon have ids of their own.
constexpr long kSunId = 1, kMoonId = 2, kFirstPlanetId = 101;
constexpr double kKmPerAu = 149597870.0;
constexpr double kMilesPerKm = 0.62137;
constexpr double kArrivalAngle = 0.5235987756264667;  // 30 degrees
constexpr double kHoverField = 0.7853981633974483;    // 45 degrees
constexpr double kSunArrivalAu = 50.0;
constexpr double kArrivalRadii = 10.0;
constexpr std::int16_t kHoverScale = 5;
constexpr double kMinOrbitRadii = 5.0;
constexpr double kShapes[3] = {0, 0.4, 0.7};
constexpr double kSteps[3] = {1, 2, 5};  // degrees
constexpr short kHoverOrbitItem = 14, kLeaveHoverItem = 16;
constexpr short kPlanetCentreToolItem = 3;
constexpr int kFactLinesMax = 60;
constexpr int kSurfaceLine = 29, kSunLine = 30;  // extra strings: the arrival text's formats
constexpr int kUnitLine = 9;
constexpr long kTextColour = 67, kBackColour = 64, kSweepColour = 26;
constexpr long kFactFont = 6, kOrbitFont = 18;
constexpr short kHorizontalLines[] = {18, 19, 22, 24};
constexpr short kVerticalLines[] = {20, 21, 23, 25};
constexpr int kPopupCount = 5;

// The automatic orbit's shape, fixed when it starts.
struct Orbit_shape_str {
    double e = 0;
    double inclination = 0;
    double a = 0;
};
// Filled by orbit with flag 1 and read by each later step. A new shape choice therefore takes
// effect at the next start, whereas the step size is looked up again at every step.
Orbit_shape_str Orbit_now;

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// The name for display, with Pnames as the fallback where locPnames has no entry. The fact page's
// path and the lock object use Pnames directly, so they do not depend on locPnames. The index must
// already be in range.
const char* body_name(long body)
{
    return locPnames[body] ? locPnames[body] : Pnames[body];
}

// Takes kilometres and leaves them alone or turns them into miles, so 1000 becomes 621.37. The
// unit word is printed separately by the callers.
double miles_unless_km(const State_str* state, double km)
{
    return on(state, flag::units_km) ? km : km * kMilesPerKm;
}

// The search starts after the head node of the list. Null means that the list is absent or holds
// no node with the body's id, and callers must test for it.
Orbit_str* planet_node(long body)
{
    dNode* head = Vt_lists[kPlanetsSlot];
    return head ? static_cast<Orbit_str*>(find_node_by_id(head->next, int(kFirstPlanetId + body))) : nullptr;
}

void write_orbit_distance(State_str* state)
{
    char text[200];
    std::snprintf(text, sizeof text, "distance from %s : %ld %s", body_name(state->hover_index),
                  long(miles_unless_km(state, hover_distance_km(state))), message_line(kUnitLine));
    put_textX(win::sky, text, 20, 80, kTextColour, kBackColour, kOrbitFont, 1);
}

// The typed-text record of one arrival line.
void type_line(long window, const char* text, long y)
{
    FXtext_str fx{0, 20, y, kTextColour, kTextColour, kBackColour, 20, text, 0, 0};
    put_slow_text(window, &fx, 0, 0);
}

// A fact line with a dark outline round it.
void put_outlined(long window, const char* text, long y)
{
    // Four copies shifted diagonally by one pixel form the outline. The bright text has to come
    // last, or the dark copies would cover parts of it.
    for (const auto& [dx, dy] : {std::array{-1, -1}, std::array{-1, 1}, std::array{1, -1}, std::array{1, 1}})
        put_textX(window, text, 20 + dx, y + dy, kBackColour, -1, kFactFont, 1);
    put_textX(window, text, 20, y, kTextColour, -1, kFactFont, 1);
}

void arrival_lines(State_str* state, long window)
{
    char format[256] = {}, text[400];
    // The loaded string is used as a printf format, so it must expect a string, a long and a
    // string, in that order.
    LoadExtraString(kSurfaceLine, format);
    std::snprintf(text, sizeof text, format, body_name(state->hover_index),
                  long(miles_unless_km(state, hover_distance_km(state))), message_line(kUnitLine));
    type_line(window, text, 80);
    // For the Sun the first line already gives the distance from the Sun, so a second would repeat
    // it.
    if (state->hover_index == kSun)
        return;
    // This format gets a double first, unlike the other one, then two strings. The value comes
    // from vp_r, so the viewpoint must have been worked out before the text is typed.
    LoadExtraString(kSunLine, format);
    std::snprintf(text, sizeof text, format, miles_unless_km(state, state->vp_r * kKmPerAu), body_name(kSun),
                  message_line(kUnitLine));
    type_line(window, text, 100);
}

void fact_page(State_str* state, long window)
{
    char path[512];
    // Built from the raw hover_index, which show_hover_info has checked. Without Dirs the path is
    // just the file name.
    std::snprintf(path, sizeof path, "%s%s.txt", Dirs ? Dirs[kDirInfoPackets] : "", Pnames[state->hover_index]);
    // A page that is missing or no text is said once and not typed.
    if (const std::optional<File_problem> problem = text_file_problem(path, 0, 0)) {
        report_unusable_data_file(path, *problem, File_outcome::goes_on_without);
        return;
    }
    // Zeroed, so an entry left unfilled stays null and is typed as an empty line. The array has
    // one slot more than the count asked for.
    char* lines[kFactLinesMax + 1] = {};
    const long count = load_text_array(path, lines, kFactLinesMax);
    if (!gShowHover)
        play_sound_idX(9);
    for (long k = 0; k < count; ++k) {
        put_outlined(window, lines[k] ? lines[k] : "", 120 + 12 * k);
        delayX(1);
    }
    if (!gShowHover)
        for (long k = 0; k < count; ++k) {
            const long y = 120 + 12 * k;
            put_textX(window, lines[k] ? lines[k] : "", 20, y, kSweepColour, -1, kFactFont, 1);
            delayX(4);
            put_textX(window, lines[k] ? lines[k] : "", 20, y, kTextColour, -1, kFactFont, 1);
        }
    free_text_array(lines, count);
}

void set_follow_switch(State_str* state, bool follow)
{
    // This flag says that the viewpoint follows the hover place. Being in hover mode at all is the
    // separate flag hover_active, which stays as it is here.
    follow ? set_flag(state->flags, flag::hover) : clear_flag(state->flags, flag::hover);
}

// The switch a check box of the hover window stands for.
Flag_bit check_box_bit(short item)
{
    if (item == kHoverMoreLabels)
        return globe_flag::feature_labels_extra;
    if (item == kHoverLabels)
        return globe_flag::feature_labels;
    return flag::hover;
}

void take_popup_choices()
{
    // Not clamped like the indexes below; go_into_hover_mode turns away a body out of range before
    // it changes anything.
    Hover_object = gHoverObjectMenuChoice - 1;
    Orbit_shape_index = std::int16_t(std::clamp(gHoverShapeMenuChoice - 1, 0, 2));
    Orbit_update_index = std::int16_t(std::clamp(gHoverUpdateMenuChoice - 1, 0, 2));
    Orbit_increment_index = std::int16_t(std::clamp(gHoverIncrementsMenuChoice - 1, 0, 2));
    // Menu choice 3 becomes index 2 and so 25 radii; a choice outside the menu falls to the
    // nearest end.
    Hover_distance_item = std::int16_t(std::clamp(gHoverDistanceMenuChoice - 1, 0, kHoverDistanceChoices - 1));
    Hover_distance = Hover_distances[Hover_distance_item];
}

}  // namespace

// The Sun's hover distance is in AU, from its centre.
double hover_distance_km(const State_str* state)
{
    if (state->hover_index == kSun)
        return state->hover_distance * kKmPerAu;
    const long id = state->hover_index == kMoon ? kMoonId : kFirstPlanetId + state->hover_index;
    // A body without an entry gives 0. The result is measured from the surface and leaves
    // planet_scale out: a radius of 1000 km at 10 radii gives 10000 km.
    const Planet_3d_str* body = get_3d_attrs(id, nullptr);
    return body ? double(body->radius_km) * state->hover_distance : 0;
}

void go_into_hover_mode(State_str* state, long body, double lon, double lat, double distance)
{
    // A bad index leaves the current mode, a fly-by included, exactly as it was.
    if (body < 0 || body >= Body_name_count)
        return;
    if (on(state, flag::flyby_active))
        exit_flyby(state);
    // Runs while vp_object still holds its old value; that pointer is cleared further down.
    show_attached_body(state);
    consistify_planet_lists(nullptr, viewing::off_earth, 0);
    state->hover_lon = lon;
    state->hover_lat = lat;
    state->hover_distance = distance;
    state->hover_index = std::int16_t(body);
    state->view_mode = viewing::off_earth;
    state->field_of_view = kHoverField;
    state->frame_mode = sky_frame::equatorial;
    set_flag(state->flags, flag::locked);
    clear_flag(state->flags, flag::landscape);
    // Switched on at every entry; hover_go puts the user's own follow choice back afterwards.
    set_flag(state->flags, flag::hover);
    set_flag(state->flags, flag::hover_active);
    set_flag(state->flags, flag::planets_3d);
    set_flag(state->flags, flag::view_changed);
    set_flag(state->flags, globe_flag::show_globe_surface);
    if (body != kSun) {
        clear_flag(state->flags, flag::au_grid);
        clear_flag(state->flags, flag::orbits);
    }
    // The flag and the pointer go together, so that the viewpoint is not tied to another object
    // while it hovers.
    clear_flag(state->flags, flag::vp_attached);
    state->vp_object = nullptr;
    set_lock_object(state, win::sky, const_cast<char*>(Pnames[body]));
    // Comes after the flags, because the menus are brought into line with the finished state.
    consistify_menusX(state);
}

void fade_to_hover(State_str* state, long body)
{
    const bool few_colours = state->display.screen_depth <= 8;
    go_into_hover_mode(state, body, kArrivalAngle, kArrivalAngle, body == kSun ? kSunArrivalAu : kArrivalRadii);
    if (few_colours)
        play_sound_idX(2);
    clear_windowX(win::sky, &gThePreferences.colors[0], nullptr);
    // The sky is drawn before the text, since a later redraw would wipe the typed lines.
    refresh_display(state);
    build_front_window(state);
    if (few_colours)
        delayX(30);
    show_hover_info(state, win::sky);
}

void exit_hover_mode(State_str* state)
{
    if (win_open(kWindow))
        close_windowX(state, kWindow, 0);
    clear_flag(state->flags, flag::hover);
    clear_flag(state->flags, flag::hover_active);
    clear_flag(state->flags, flag::locked);
    // The timer is stopped before its flag goes. Should a step still come through, orbit finds the
    // flag off and stops the timer itself.
    if (on(state, flag::hover_orbit)) {
        kill_timerX(win::sky, kOrbitTimer);
        clear_flag(state->flags, flag::hover_orbit);
    }
    std::memset(state->vp_name, 0, sizeof state->vp_name);
    menu_disableX(HoverSubMenu, kLeaveHoverItem);
    menu_disableX(HoverSubMenu, kHoverOrbitItem);
    check_offX(HoverSubMenu, kHoverOrbitItem);
    menu_enableX(ToolsMenu, kPlanetCentreToolItem);
}

// Adds an offset from the body's centre to the body's own heliocentric place and turns the sum
// back into angles and a radius. Lengths are in units of 32 km. The state's hover and viewpoint
// fields are written only at the end, so each -1 return leaves them untouched.
long place_hover_position(State_str* state, long body, long, double lon, double lat)
{
    if (body < 0 || body >= Body_name_count)
        return -1;
    // The globe table must be filled before Planet_3d[body] is read below.
    if (!Planet_3d[0])
        init_3d_planets(state);
    // Stays at the origin, with no turn, for the Sun.
    Long_point_str centre{};
    double turn = 0;
    long id = 0;
    if (body == kMoon) {
        centre = state->moon_xyz_l;
        turn = state->moon_helio_lon + Pi;
        id = kMoonId;
    } else if (body == kSun) {
        id = kSunId;
    } else {
        const Orbit_str* node = planet_node(body);
        if (!node || !Planet_3d[body])
            return -1;
        id = Planet_3d[body]->id;
        convert_hcoords_to_rect(-node->helio_l, node->helio_b, std::int32_t(node->helio_r * Units_per_au), &centre.x,
                                &centre.y, &centre.z);
        // Points longitude 0 from the body back to the Sun: a planet at heliocentric longitude 90
        // degrees gets a turn of 270.
        turn = node->helio_l + Pi;
    }
    const Planet_3d_str* entry = get_3d_attrs(id, nullptr);
    // Whole units, with the fraction dropped: 1000 km gives 31. A missing entry or a radius under
    // 32 km gives 0 and is refused.
    const std::int32_t radius = entry ? entry->radius_km / 32 : 0;
    if (radius == 0)
        return -1;
    // Measured from the centre, hence the extra radius: 10 radii, a radius of 31 units and a scale
    // of 5 give 11 * 31 * 5 = 1705 units. The Sun's distance is from its centre already and takes
    // no scale. The result must fit 32 bits, which for the Sun ends near 459 AU.
    const double d = body == kSun ? state->hover_distance * kKmPerAu * 0.03125
                                  : (state->hover_distance + 1) * radius * state->planet_scale;
    Long_point_str offset{}, turned{}, place{};
    convert_hcoords_to_rect(lon, lat, std::int32_t(d), &offset.x, &offset.y, &offset.z);
    double m[3][3];
    // The offset is turned before the centre is added; the other way round, the body itself would
    // swing about the Sun.
    calc_rot_matrix(m, 0, 0, turn);
    transform_3d_point(&offset, &turned, m);
    translate_3d_point(&turned, &place, centre.x, centre.y, centre.z);
    double r = 0, longitude = 0, latitude = 0;
    rect_to_sphere2(place.x, place.y, place.z, &r, &longitude, &latitude);
    // Keeps the radius from collapsing to zero when the place falls on the Sun's centre.
    if (r < 1.0)
        r = d;
    state->hover_lon = lon;
    state->hover_lat = lat;
    state->vp_r = r / Units_per_au;
    // Undoes the negated longitude given to convert_hcoords_to_rect: 90 degrees goes in as -90,
    // reads back as 270 and becomes 90 again.
    state->vp_l = Two_pi - longitude;
    state->vp_b = latitude;
    return 0;
}

void orbit(State_str* state, long flag)
{
    if (!on(state, flag::hover_orbit)) {
        kill_timerX(win::sky, kOrbitTimer);
        return;
    }
    if (flag & 1) {
        // At 10 radii, shape 0.4 gives a = 10 * 1.4 / 0.84, about 16.7, and an orbit from 10 to
        // about 23.3 radii. Shape 0.7 keeps a = 10 and would run from 3 to 17, so its near end is
        // held at the minimum of 5.
        const double e = kShapes[std::clamp<int>(Orbit_shape_index, 0, 2)];
        Orbit_now.e = e;
        Orbit_now.inclination = state->hover_lat;
        // The present distance becomes the closest point; the longest ellipse takes it as its
        // semi-major axis.
        Orbit_now.a = e < 0.65 ? state->hover_distance * (1 + e) / (1 - e * e) : state->hover_distance;
        return;
    }
    const double e = Orbit_now.e;
    // Grows past a full turn without being wrapped; the sines and cosines below do not mind.
    state->hover_lon += kSteps[std::clamp<int>(Orbit_increment_index, 0, 2)] * Deg_to_rad;
    // A tilted circle: with an inclination of 30 degrees the latitude is 0 at longitude 0, 30 at
    // 90 and -30 at 270.
    state->hover_lat = std::asin(std::sin(state->hover_lon) * std::sin(Orbit_now.inclination));
    // Longitude of the closest point. A moon_phase of 0 puts it at 180 degrees, 0.25 at 90 and 0.5
    // at 0.
    const double perihelion = Pi - Two_pi * state->moon_phase;
    state->hover_distance =
        std::max(Orbit_now.a * (1 - e * e) / (1 + e * std::cos(state->hover_lon - perihelion)), kMinOrbitRadii);
    // While the hover window is open the step still moves the place, but the sky is not redrawn
    // and just the distance text changes.
    if (!win_open(kWindow))
        refresh_display(state);
    write_orbit_distance(state);
}

void open_hover_window(State_str* state)
{
    if (win_open(win::flyby)) {
        // The fly-by window is asked to close through a message, so that its own handler does the
        // work.
        fake_message(state, win::flyby, message_kind::window, kCloseRequest);
        refresh_display(state);
    }
    open_windowX(state, kWindow, win::sky, 2, nullptr);
    menu_disableX(HoverSubMenu, kLeaveHoverItem);
}

void start_hover_orbit(State_str* state)
{
    // Stops a timer still running at the former interval before the new one starts.
    kill_timerX(win::sky, kOrbitTimer);
    const std::uint32_t interval = Orbit_time[std::clamp<int>(Orbit_update_index, 0, 2)];
    start_timerX(win::sky, kOrbitTimer, long(interval));
    orbitTickCount = interval;
    orbitStartTick = TickCount();
    // Fixes the shape without moving; the first step comes with the timer. The flag hover_orbit
    // must already be on, or this call stops the timer just started.
    orbit(state, 1);
}

void show_hover_info(State_str* state, long window)
{
    if (state->hover_index < 0 || state->hover_index >= Body_name_count)
        return;
    if (!gShowHover)
        play_sound_idX(1);
    arrival_lines(state, window);
    fact_page(state, window);
    // Set last, because the fact page still needs the old value to know a first arrival.
    gShowHover = 1;
}

void init_hover_window(State_str* state, long win)
{
    // The box starts checked whatever the follow flag says, and hover_go reads the box.
    set_checkbox_itemX(win, kHoverFollow, 1);
    set_checkbox_itemX(win, kHoverLabels, on(state, globe_flag::feature_labels) ? 1 : 0);
    set_checkbox_itemX(win, kHoverMoreLabels, on(state, globe_flag::feature_labels_extra) ? 1 : 0);
    Hover_object = state->hover_index >= 0 && state->hover_index <= kMoon ? state->hover_index : kEarth;
    gHoverObjectMenuChoice = short(Hover_object + 1);
    gHoverDistanceMenuChoice = short(Hover_distance_item + 1);
    gHoverShapeMenuChoice = short(Orbit_shape_index + 1);
    gHoverUpdateMenuChoice = short(Orbit_update_index + 1);
    gHoverIncrementsMenuChoice = short(Orbit_increment_index + 1);
    // The real distance, which need not be one of the menu's choices; the pop-up shows the item
    // last chosen.
    Hover_distance = state->hover_distance;
}

void build_hover_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    highlight_buttonX(win, kHoverGo);
    Hover_distance = state->hover_distance;
    Draw3DLines(dialog, kVerticalLines, kHorizontalLines);
    // The order must match the consecutive items from kHoverBody on, as item 8 + k is drawn by
    // entry k: the shape, entry 2, is item 10.
    const UserItemUPP draw[kPopupCount] = {DrawHoverObjectPopup, DrawHoverDistancePopup, DrawHoverShapePopup,
                                           DrawHoverUpdatePopup, DrawHoverIncrementsPopup};
    for (int k = 0; k < kPopupCount; ++k)
        draw[k](dialog, short(kHoverBody + k));
}

void hover_go(State_str* state, bool close, bool read_choices)
{
    zz(1);
    state->field_of_view = kHoverField;
    // Tested before go_into_hover_mode overwrites view_mode.
    if (state->view_mode == viewing::on_earth)
        add_lv_nodeX(2, const_cast<char*>(Pnames[kEarth]));
    // The window's own Go and Apply pass false and use Hover_object and Hover_distance as they
    // stand.
    if (read_choices)
        take_popup_choices();
    state->planet_scale = kHoverScale;
    // Read while the window may still be open, since it can be closed below. With no window the
    // viewpoint follows.
    const bool follow = !win_open(kWindow) || get_checkbox_stateX(kWindow, kHoverFollow) != 0;
    go_into_hover_mode(state, Hover_object, kArrivalAngle, kArrivalAngle, Hover_distance);
    set_follow_switch(state, follow);
    if (read_choices && on(state, flag::hover_orbit))
        start_hover_orbit(state);
    // The close skips its redraw because the sky is redrawn right after.
    if (close)
        close_windowX(state, kWindow, kCloseSkipRedraw);
    refresh_display(state);
    // A running orbit writes its own distance line, so the arrival text is left out.
    if (!on(state, flag::hover_orbit))
        show_hover_info(state, win::sky);
    zz(0);
}

void hover_check_box(State_str* state, short item, long value)
{
    // A negative value flips the box and any other nonzero value checks it.
    const long now = value < 0 ? (get_checkbox_stateX(kWindow, item) ? 0 : 1) : (value ? 1 : 0);
    set_checkbox_itemX(kWindow, item, now);
    const Flag_bit bit = check_box_bit(item);
    // The follow switch of a hover mode not entered yet waits for Go.
    if (item == kHoverFollow && !on(state, flag::hover_active))
        return;
    now ? set_flag(state->flags, bit) : clear_flag(state->flags, bit);
}

long process_hover_window(State_str* state, Message_str* message, long win)
{
    // Handling a message can bring another one here, for instance when Go closes the window; that
    // one is answered with 1 and dropped. Each path after the flag is set must reach the line that
    // clears it, or the window goes deaf.
    static bool busy = false;
    if (busy)
        return 1;
    busy = true;
    // Filled in when still zero; at the hover field of 45 degrees it comes to about 0.828.
    if (state->fov_tan2 == 0)
        state->fov_tan2 = 2 * std::tan(state->field_of_view / 2);
    if (!process_window_basics(state, message, win, 0)) {
        if (message->type == message_kind::item || message->type == message_kind::check_box) {
            // A check-box message carries the wanted state, while a plain item click carries none
            // and so flips the box.
            const long value = message->type == message_kind::check_box ? message->sub : -1;
            switch (message->gadget) {
            case kHoverGo:
            case kHoverApply: hover_go(state, message->gadget == kHoverGo, false); break;
            case kHoverClose:
            case kCloseBoxGadget: close_windowX(state, win, 0); break;
            case kHoverMoreLabels:
            case kHoverFollow:
            case kHoverLabels: hover_check_box(state, message->gadget, value); break;
            default: break;
            }
        }
    }
    busy = false;
    return 1;
}
