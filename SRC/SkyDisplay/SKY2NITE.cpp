// The sky-tonight windows (see SKY2NITE.h).  Owns Direction, ShowPoem, ShowSkyEggs and
// Vp_location.
#include "SkyDisplay/SKY2NITE.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/RiseSet.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/MoonPhase.h"
#include "SkyDisplay/SKY2NITE_EGGS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/EventAlert.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Sound.h"
#include "Toolbox/TextUtils.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/SOUNDX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Draws a full-width panorama of the observer's sky with a strip of buttons under it, and turns
// button presses and window messages into a new time, a new facing or the start of the main sky.
// build_startup_sky_window paints the layers in a fixed order, and the sky layers place their
// contents through coords_to_xy_skywin, so they agree on one mapping. The button actions change
// the state or Direction and then refresh window 74, which runs the whole drawing again.
// Vp_location carries the viewing mode from the last drawing to the closing of the window, where
// an off-Earth view is put back.
std::int32_t Direction = kFaceSouth;
std::uint8_t ShowPoem = 1;
std::uint8_t ShowSkyEggs = 1;
std::int32_t Vp_location = 0;

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
constexpr long kPanoramaPalette = 5;
constexpr long kFirstPaletteEntry = 74;
constexpr long kLastPaletteEntry = 245;
constexpr long kOpeningSound = 3;
constexpr long kFaintestCode = 42;  // magnitude 5
constexpr int kButtonCount = 9;
constexpr std::uint16_t kTodaysHelpPage = 0x8504;
constexpr short kExtraStrings = 141;
constexpr short kCaptionLead = 55;
constexpr int kNoEvents = 244;
constexpr long kEventDays = 60;
constexpr long kCaptionFont = 14;
constexpr long kNameFont = 12;
constexpr long kCompassFont = 3;
constexpr long kTextMode = 1;
constexpr long kFillMode = 8;
constexpr long kCentredRadius = 4 | 1;  // the size is the radius; painted
constexpr int kCompassNorth = 115;
constexpr long kCompassRightInset = 36;
constexpr long kCompassRise = 25;
// set_or_insert takes no new azimuth once this many points are in use, but the altitude of a point
// already there can still be changed.
constexpr int kMaxLandscapePoints = 179;
// Written into both fields of a free landscape slot. The readers test only for a negative azimuth,
// and the first one ends the profile.
constexpr std::int16_t kUnusedPoint = -100;
// Marks for a day without a sunrise or sunset; go_to_sun_event tests them inclusively, so exactly
// -1000 or 1000 counts as no event.
constexpr double kNoRise = -1000, kNoSet = 1000;
constexpr std::int16_t kClose = 1;
constexpr std::uint16_t kEarthId = 103;

// Portable item codes of window 73.
constexpr std::int16_t kCodeStart = 9501, kCodeCalendar = 9502, kCodeTodaysHelp = 9503, kCodeQuit = 9504;
constexpr std::int16_t kCodeNow = 9510, kCodeSunrise = 9511, kCodeNorth = 9513, kCodeSouth = 9514, kCodeSunset = 9515;
// This code has no item number in item_of_code; process_startup_controls_window handles it before
// the lookup.
constexpr std::int16_t kCodeNextMidnight = 9512;

enum : short {
    kItemStart = 1,
    kItemTodaysHelp,
    kItemCalendar,
    kItemQuit,
    kItemNow,
    kItemSunrise,
    kItemSunset,
    kItemNorth,
    kItemSouth
};

const RGBColor& preference_colour(int k)
{
    return gThePreferences.colors[size_t(k)];
}

void pen(long surface, int k)
{
    set_rgbX(surface, &preference_colour(k), nullptr);
}

Win_specs client_of(long window)
{
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    return specs;
}

// The size of the panorama's drawing surface: the screen-sized back buffer or window 74.
Win_specs surface_size(const State_str* state, long surface)
{
    if (surface != win::back_buffer)
        return client_of(surface);
    Win_specs specs{};
    specs.width = state->display.screen_width;
    specs.height = state->display.screen_height;
    return specs;
}

// The panorama point of a right ascension and declination seen from the observer.
void place_of(State_str* state, double ra, double dec, const Rect* rect, long direction, long* x, long* y)
{
    double alt = 0, az = 0;
    // ceq_to_hor gives altitude before azimuth, while coords_to_xy_skywin takes azimuth first;
    // swapping either pair would still compile.
    ceq_to_hor(state, state->latitude, ra, dec, &alt, &az);
    coords_to_xy_skywin(az, alt, rect, x, y, direction);
}

void draw_star(State_str* state, Ic_star_str& star, long surface, const Rect* rect, long direction, bool keep)
{
    double ra = 0, dec = 0;
    rect_to_sphere(star.x, star.y, star.z, &ra, &dec);
    long x = 0, y = 0;
    place_of(state, ra, dec, rect, direction, &x, &y);
    // Catalogue stars keep their panorama position for later use. The fields hold 16 bits, so the
    // stored copy is clamped, while the drawing below uses the full values.
    if (keep) {
        star.panorama_x = std::int16_t(std::clamp(x, -32768L, 32767L));
        star.panorama_y = std::int16_t(std::clamp(y, -32768L, 32767L));
    }
    draw_color_starX(surface, x, y, star.mag_code);
}

// The body's name beside a disc of `radius` at its panorama point, in the colour set; the point.
Point draw_named_body(State_str* state, const Orbit_str* body, long surface, const Rect* rect, long direction,
                      long radius)
{
    long x = 0, y = 0;
    place_of(state, body->ra, body->dec, rect, direction, &x, &y);
    put_textX(surface, localize_name(body->label ? body->label : body->name), x + 12, y + 7, -1, -1, kNameFont,
              kTextMode);
    draw_circleX(surface, x, y, radius, -1, kFillMode, kCentredRadius, 1);
    // A Point holds the vertical coordinate first, hence y before x. Both are clamped to 16 bits,
    // because a body far below the horizon maps well past the bottom of the rect.
    return Point{short(std::clamp(y, -32768L, 32767L)), short(std::clamp(x, -32768L, 32767L))};
}

void set_planet_colour(long surface, std::uint16_t id)
{
    // Ids 101 to 106 take colours 5 to 10, so 104 gives 8. Ids 107 and 108 cross over to 12 and
    // 11, and an id outside 101 to 109 leaves the pen as the previous body set it.
    if (id >= 101 && id <= 106)
        pen(surface, int(id) - 96);
    else if (id == 107)
        pen(surface, 12);
    else if (id == 108)
        pen(surface, 11);
    else if (id == 109)
        pen(surface, 13);
}

void set_minor_body_colour(long surface, std::uint8_t kind)
{
    pen(surface, kind == 2 ? 80 : kind == 3 ? 79 : 78);
}

void caption(State_str* state, long surface)
{
    char date[Angle_text_size] = "", time[Angle_text_size] = "";
    get_date_str(&state->gmt_date, date, state->time_format);
    get_time_str(&state->gmt_date, time, state->time_format, 1);
    Str255 lead{};
    // A Pascal string: the first byte is the length and the text has no terminator, which is why
    // it is printed below with an explicit precision.
    GetIndString(lead, kExtraStrings, kCaptionLead);
    char text[256];
    std::snprintf(text, sizeof text, "%.*s %s, %s", int(lead[0]), reinterpret_cast<const char*>(lead + 1), date, time);
    create_temp_fontX("Roman", 36);
    // The darker copy goes down first, 3 pixels right and below, and the text is painted over it;
    // in the other order the shadow would cover the letters.
    pen(surface, 23);
    put_textX(surface, text, 55, 55, -1, -1, kCaptionFont, kTextMode);
    pen(surface, 21);
    put_textX(surface, text, 52, 52, -1, -1, kCaptionFont, kTextMode);
    const char* event = check_for_upcoming_events(state, -1, kEventDays);
    if (event && event[0]) {
        pen(surface, 23);
        put_textX(surface, event, 55, 90, -1, -1, kCaptionFont, kTextMode);
        pen(surface, 22);
        put_textX(surface, event, 52, 87, -1, -1, kCaptionFont, kTextMode);
    } else {
        pen(surface, 23);
        put_textX(surface, message_line(kNoEvents), 55, 90, -1, -1, kCaptionFont, kTextMode);
        pen(surface, 22);
        put_textX(surface, message_line(kNoEvents), 50, 85, -1, -1, kCaptionFont, kTextMode);
    }
}

// The landscape data set of the current kind, loaded first when needed; null when there is none.
Landscape_point_str* current_landscape(State_str* state)
{
    if (!Vt_lists[kLandscapeSlot])
        init_landscape_list();
    if (!flag_on(state->flags, flag::landscape_loaded))
        init_landscapeX(state);
    // Tested a second time because the loading just above may have failed; the callers take null
    // as a sky without a landscape.
    if (!flag_on(state->flags, flag::landscape_loaded))
        return nullptr;
    dNode* node = find_node_by_id(Vt_lists[kLandscapeSlot]->next, state->landscape_kind);
    return node ? static_cast<Landscape_point_str*>(node->data) : nullptr;
}

// Points in use are packed at the front in rising azimuth, so the count stops at the first
// negative azimuth or at the end of the array.
int points_in_use(const Landscape_point_str* profile)
{
    int n = 0;
    while (n < kLandscapePoints && profile[n].azimuth_mrad >= 0)
        ++n;
    return n;
}

void remove_point(Landscape_point_str* profile, int k)
{
    // The points behind move one place forward and the last slot becomes free, so no gap is left
    // that points_in_use would mistake for the end.
    std::copy(profile + k + 1, profile + kLandscapePoints, profile + k);
    profile[kLandscapePoints - 1] = {kUnusedPoint, kUnusedPoint};
}

// Points swept over by the pointer since the previous step: for p < a those with
// p < azimuth <= a, for p > a those with a <= azimuth < p.
void remove_swept(Landscape_point_str* profile, std::int16_t a, std::int16_t p)
{
    // The count is taken afresh on each pass, and k stays put after a removal, because the next
    // point has then moved into place k. A sweep from 100 to 130 removes azimuths 101 to 130; one
    // from 130 to 100 removes 100 to 129. With equal ends nothing is removed.
    for (int k = 0; k < points_in_use(profile);) {
        const std::int16_t az = profile[k].azimuth_mrad;
        const bool swept = (p < a && az > p && az <= a) || (p > a && az >= a && az < p);
        if (swept)
            remove_point(profile, k);
        else
            ++k;
    }
}

void set_or_insert(Landscape_point_str* profile, std::int16_t a, std::int16_t h)
{
    const int n = points_in_use(profile);
    // An existing azimuth is looked for before the capacity test, so a full profile can still be
    // reshaped and no azimuth is entered twice.
    for (int k = 0; k < n; ++k) {
        if (profile[k].azimuth_mrad == a) {
            profile[k].altitude_mrad = h;
            return;
        }
    }
    if (n >= kMaxLandscapePoints) {
        SysBeep(10);
        return;
    }
    int at = 0;
    // Finds the first point at or beyond the new azimuth: with 10, 30 and 50 in use, 40 goes to
    // index 2 and 50 moves to index 3.
    while (at < n && profile[at].azimuth_mrad < a)
        ++at;
    // The source and target overlap and the points move towards the end, so they are copied from
    // the back; a forward copy would overwrite points not yet moved.
    std::copy_backward(profile + at, profile + n, profile + n + 1);
    profile[at] = {h, a};
}

// The third point of every run of three or more points of one altitude goes (one a run).
void thin_level_runs(Landscape_point_str* profile)
{
    int run = 1;
    for (int k = 1; k < points_in_use(profile); ++k) {
        run = profile[k].altitude_mrad == profile[k - 1].altitude_mrad ? run + 1 : 1;
        // The run count is not reset after a removal, so the next level point counts as the fourth
        // and stays: altitudes 5, 5, 5, 5 become 5, 5, 5. Stepping k back makes the loop look at
        // the point that moved into the gap.
        if (run == 3) {
            remove_point(profile, k);
            --k;
        }
    }
}

void set_time_to(State_str* state, double hours)
{
    // The whole part becomes the hour and the fraction the minute: 18.75 gives 18:45. Truncation
    // goes towards zero, so -1.5 gives hour -1 and minute -30, and both are handed on to
    // complete_date_info. The day is not touched here.
    state->gmt_date.hour = std::int16_t(std::trunc(hours));
    state->gmt_date.minute = std::int16_t(std::trunc((hours - std::trunc(hours)) * 60));
    complete_date_info(state, &state->gmt_date);
}

// Sunrise (item 6) or sunset: a day without one (the ±1000 marks) keeps the time, with a beep.
void go_to_sun_event(State_str* state, bool rise)
{
    // The Sun's times are wanted for the observer on the ground, so the viewing mode is switched
    // for the calculation only. It is put back before the test below, so the early return leaves
    // it restored too.
    const std::int16_t view_mode = state->view_mode;
    state->view_mode = viewing::on_earth;
    calc_sun_rise_set(state, &state->sun_rise, &state->sun_set);
    state->view_mode = view_mode;
    const double hours = rise ? state->sun_rise : state->sun_set;
    if (hours <= kNoRise || hours >= kNoSet) {
        SysBeep(10);
        return;
    }
    set_time_to(state, hours);
}

// The panorama's local date a day on, at the midnight that ends that day.
void go_to_next_midnight(State_str* state)
{
    // Works on a copy of the local date; only gmt_date is written here. From any time on the 10th
    // the result is the 11th at 24:00, which is 0:00 on the 12th. The day and the hour are not
    // carried over here, so the 31st is passed on as day 32.
    Date_str local = state->local_date;
    ++local.day;
    local.hour = 24;
    local.minute = 0;
    local.seconds = 0;
    loc_to_gmt(&local, &state->gmt_date, state->time_zone);
    complete_date_info(state, &state->gmt_date);
}

void close_both(State_str* state)
{
    close_windowX(state, win::startup_controls, 0);
    close_windowX(state, win::startup_sky, 0);
}

void start_the_sky(State_str* state)
{
    // Closing comes first: close_startup_sky_window can set view_mode back to off-Earth, and the
    // objects are then computed for the mode that holds from here on.
    close_both(state);
    update_ss_objects(state, state->view_mode);
    // The bars come back as their switches (and menu marks) say.
    set_toolboxX(flag_on(state->flags, flag::toolbox));
    set_statusbarX(flag_on(state->flags, flag::status_bar));
    // The main sky may already be open behind the panorama; then it only needs a redraw for the
    // new time and mode.
    if (win_open(win::sky))
        refresh_display(state);
    else
        open_star_window(state);
}

// An unknown code gives 0, which startup_controls_action ignores.
short item_of_code(std::int16_t code)
{
    switch (code) {
    case kCodeStart: return kItemStart;
    case kCodeTodaysHelp: return kItemTodaysHelp;
    case kCodeCalendar: return kItemCalendar;
    case kCodeQuit: return kItemQuit;
    case kCodeNow: return kItemNow;
    case kCodeSunrise: return kItemSunrise;
    case kCodeSunset: return kItemSunset;
    case kCodeNorth: return kItemNorth;
    case kCodeSouth: return kItemSouth;
    default: return 0;
    }
}

// The messages both windows take alike; true when the message was one of them.
bool common_message(State_str* state, Message_str* message, long window)
{
    // The gadget number counts only for an item message; the close item, the close request and the
    // key with code 1 all close both windows, whichever of the two received them.
    const bool close_box =
        message->type == message_kind::item && (message->gadget == kClose || message->gadget == kCloseBoxGadget);
    const bool close_request = message->type == message_kind::window && message->sub == kCloseRequest;
    const bool escape = message->type == message_kind::key && message->sub == 1;
    if (close_box || close_request || escape) {
        close_both(state);
        return true;
    }
    // After the refresh the window's record is marked to skip its initialisation, which would
    // otherwise set the panorama up anew, with its sound and new surprise choices.
    if (message->type == message_kind::window && message->sub == kRepaint) {
        refresh_window(state, window);
        if (windows_str* record = window_record(window))
            record->skip_init = 1;
        return true;
    }
    if (message->type == message_kind::menu) {
        process_main_menus(state, message);
        return true;
    }
    return false;
}

}  // namespace

void sky_tonightX(State_str* state)
{
    HideVTMenuBar();
    // The windows are opened with a copy, so whatever their opening writes into the state
    // structure itself is dropped on return. The final refresh uses the real state.
    State_str copy = *state;
    // The strip must be opened before the sky, because init_startup_sky_window reads its height to
    // size the panorama. The menu bar hidden above comes back in close_startup_sky_window.
    open_windowX(&copy, win::startup_controls, win::sky, 0, nullptr);
    open_windowX(&copy, win::startup_sky, win::sky, 0, nullptr);
    bring_window_to_topX(win::startup_controls);  // the strip takes the first click on a button
    refresh_window(state, win::startup_sky);
}

void init_sky_tonight_control_window(State_str* state, long window)
{
    load_ref_paletteX(window, kFirstPaletteEntry, kLastPaletteEntry, kPanoramaPalette, Dirs[kDirPalettes]);
    Win_specs specs{};
    get_window_specsX(&specs, window, 1);
    // The strip keeps its own height and is moved to the bottom at full width: on a screen 600
    // high, a strip of 100 starts at 500.
    set_window_specsX(win::startup_controls, 0, state->display.screen_height - specs.height,
                      state->display.screen_width, specs.height, nullptr);
}

void init_startup_sky_window(State_str* state, long window)
{
    load_ref_paletteX(window, kFirstPaletteEntry, kLastPaletteEntry, kPanoramaPalette, Dirs[kDirPalettes]);
    Win_specs controls{};
    get_window_specsX(&controls, win::startup_controls, 1);
    // The panorama takes what the strip leaves free: with a screen 600 high and a strip of 100 it
    // is 500 high. Both windows load the same palette range.
    set_window_specsX(win::startup_sky, 0, 0, state->display.screen_width,
                      state->display.screen_height - controls.height, nullptr);
    play_sound_idX(kOpeningSound);
    // Forgets the verse and the surprise pictures, so each opening makes new choices while redraws
    // in between keep the old ones.
    reset_sky_eggs();
}

void close_startup_sky_window(State_str* state, long)
{
    // Vp_location and not view_mode is asked, since it holds the mode the last drawing was made
    // from. The bodies were computed for the ground for that drawing, so they are computed again
    // for the restored view.
    if (Vp_location == 1) {
        state->view_mode = viewing::off_earth;
        update_ss_objects(state, viewing::off_earth);
    }
    show_companion_windows();
    ShowVTMenuBar();
}

void build_startup_controls_window(State_str*, long window)
{
    DialogPtr dialog = window_dialog(window);
    if (!dialog)
        return;
    set_drmdX(window, kFillMode);
    UpdateDialogItems(dialog);
    // The dialog's own items are drawn first and the nine picture buttons after them, all in the
    // released state.
    for (short item = 1; item <= kButtonCount; ++item)
        DrawUserSpecial(dialog, item, kButtonUp);
}

void build_startup_sky_window(State_str* state, long window)
{
    const Win_specs sky = client_of(win::startup_sky);
    // With the back buffer open, everything is drawn there and copied over in one step; otherwise
    // the layers go straight into the window.
    const bool buffered = win_open(win::back_buffer) != 0;
    const long surface = buffered ? long(win::back_buffer) : window;
    clear_windowX(surface, &preference_colour(25), &preference_colour(25));
    set_drmdX(surface, kFillMode);
    const long width = buffered ? state->display.screen_width : sky.width;
    const Rect rect{0, 0, sky.height, std::int16_t(width)};
    // Recorded at every drawing, before the duplicate is made, for close_startup_sky_window.
    Vp_location = state->view_mode;
    State_str* layers = state;
    // The panorama always shows the sky from the ground. For any other viewing mode the sky layers
    // draw from a duplicate computed for the Earth, which leaves the caller's view_mode alone;
    // without memory for it nothing more is drawn.
    if (state->view_mode != viewing::on_earth) {
        layers = dupe_state(state);
        if (!layers)
            return;
        update_ss_objects(layers, viewing::on_earth);
    }
    // Later layers paint over earlier ones, so the landscape hides the stars, bodies and compass
    // letters it overlaps, and the caption stays readable on top.
    draw_startup_window_stars(layers, Ic_stars, surface, &rect, 2, kFaintestCode, Direction);
    draw_startup_window_planets(layers, surface, &rect, Direction);
    draw_startup_sun_moon(layers, surface, &rect, Direction);
    draw_startup_idents(layers, surface, &rect, Direction);
    draw_startup_landscape(layers, surface, &rect, Direction);
    if (ShowPoem)
        caption(state, surface);
    // Must come before place_poem: the surprises set poem_id when a date has its own verse, and
    // place_poem picks an ordinary one only if none is set.
    if (ShowSkyEggs)
        draw_sky_eggs(state, surface);
    // The verse needs a panorama at least 800 pixels wide. The negative alignment makes the given
    // y the lower edge of the text, here the bottom of the sky.
    if (sky.width > 799 && ShowPoem)
        place_poem(surface, 50, sky.height, 65, 12, 1, -1);
    if (buffered)
        copy_rectX(surface, 0, 0, window, 0, 0, state->display.screen_width, state->display.screen_height, nullptr);
    load_vell_palette_if_needed(-1);
    // Only a duplicate is freed; on the ground layers is the caller's own state.
    if (layers != state)
        free_X(layers);
    if (DialogPtr dialog = window_dialog(window))
        UpdateDialogItems(dialog);
}

// In a rect of 800 by 450 at the origin, facing south, azimuth 180 degrees and altitude 45 give x
// 400 and y 225. Facing north turns the azimuth by half a circle, so 0 lands at x 400 and 270 at x
// 200. Azimuths are expected within one turn; an altitude below 0 gives a y past the bottom of the
// rect, and nothing is clamped here.
void coords_to_xy_skywin(double azimuth, double altitude, const Rect* rect, long* x, long* y, long direction)
{
    float a = float(azimuth * kDegreesPerRadian);
    if (direction == kFaceNorth)
        a = a >= 0 && a < 180 ? a + 180 : a - 180;
    const float w = float(rect->right - rect->left), h = float(rect->bottom - rect->top);
    *x = rect->left + long(std::trunc(a * w / 360.0f));
    *y = rect->top + long(std::trunc((90.0f - float(altitude * kDegreesPerRadian)) * h / 90.0f));
}

// The inverse mapping, with x and y counted from the rect's top left corner and the facing read
// from Direction. In a width of 800 facing north, x 600 is 270 degrees, plus 180 is 450, brought
// back to 90. A result of exactly 360 stays 360.
void xy_to_coords_skywin(long x, long y, const Rect* rect, double* azimuth, double* altitude, long)
{
    const double w = rect->right - rect->left, h = rect->bottom - rect->top;
    double a = double(x) * 360.0 / w;
    if (Direction == kFaceNorth)
        a += 180;
    if (a > 360)
        a -= 360;
    *azimuth = a / kDegreesPerRadian;
    *altitude = (90 - double(y) * 90.0 / h) / kDegreesPerRadian;
}

long draw_startup_window_stars(State_str* state, Ic_cell_str** cells, long surface, const Rect* rect, long,
                               long faintest, long direction)
{
    if (cells) {
        for (int c = 0; c < kStarCells; ++c) {
            Ic_cell_str* cell = cells[c];
            if (!cell || !cell->stars)
                continue;
            // A smaller code means a brighter star, so the limit keeps codes up to and including
            // `faintest`. Only the catalogue stars have their position stored.
            for (int k = 0; k < cell->count; ++k)
                if (cell->stars[k].mag_code <= faintest)
                    draw_star(state, cell->stars[k], surface, rect, direction, true);
        }
    }
    // The bright stars have no magnitude limit; an entry with code 0 is passed over. They are
    // drawn even when there are no catalogue cells.
    for (Ic_star_str& star : Bright_stars)
        if (star.mag_code != 0)
            draw_star(state, star, surface, rect, direction, false);
    return 1;
}

void draw_startup_window_planets(State_str* state, long surface, const Rect* rect, long direction)
{
    if (const dNode* head = Vt_lists[kPlanetsSlot]) {
        // The first node is only the head of the list, so the bodies start at its successor; the
        // same holds for the list below.
        for (dNode* node = head->next; node; node = node->next) {
            auto* body = static_cast<Orbit_str*>(node);
            if (body->id == kEarthId)
                continue;  // the observer stands on it
            set_planet_colour(surface, body->id);
            draw_named_body(state, body, surface, rect, direction, 3);
        }
    }
    // The list of loaded objects is created on first use, and may still be absent afterwards.
    if (!Vt_lists[kGenObjectsSlot])
        init_orbit_trace_lists();
    const dNode* head = Vt_lists[kGenObjectsSlot];
    if (!head)
        return;
    for (dNode* node = head->next; node; node = node->next) {
        auto* body = static_cast<Orbit_str*>(node);
        set_minor_body_colour(surface, body->kind);
        const Point at = draw_named_body(state, body, surface, rect, direction, 2);
        // A short diagonal stroke up and to the left, in the body's own colour, sets these objects
        // apart from the planets, which have a plain disc of radius 3.
        draw_lineX(surface, at.h, at.v, at.h - 20, at.v - 20, -1, kFillMode);
    }
}

void draw_startup_sun_moon(State_str* state, long surface, const Rect* rect, long direction)
{
    long x = 0, y = 0;
    // The Moon goes first and the Sun after it, so the Sun's disc covers the Moon where the two
    // overlap. Both places come from the state passed in, which therefore has to be computed for
    // the ground.
    place_of(state, state->moon_ra, state->moon_dec, rect, direction, &x, &y);
    draw_algo_moonX(state, surface, x, y, state->moon_phase, 0.0, 0, 9);
    place_of(state, state->sun_ra, state->sun_dec, rect, direction, &x, &y);
    pen(surface, 2);
    draw_circleX(surface, x, y, 9, -1, kFillMode, kCentredRadius, 1);
}

void draw_startup_idents(State_str*, long surface, const Rect* rect, long direction)
{
    // For a width of 800 the labels stand at 0, 200, 400, 600 and 764. The first and the last name
    // the same direction, since the panorama is one full turn, and the last is drawn inwards to
    // fit before the right edge.
    const long q = rect->right / 4;
    const long y = rect->bottom - kCompassRise;
    const long xs[] = {0, q, 2 * q, 3 * q, 4 * q - kCompassRightInset};
    const int first = direction == kFaceNorth ? 2 : 0;  // 117 (south) or 115 (north) at the left
    pen(surface, 27);
    for (int k = 0; k < 5; ++k)
        put_textX(surface, message_line(kCompassNorth + (first + k) % 4), xs[k], y, -1, -1, kCompassFont, kTextMode);
}

void draw_startup_landscape(State_str* state, long surface, const Rect* rect, long direction)
{
    set_drmdX(surface, kFillMode);
    const Landscape_point_str* profile = current_landscape(state);
    if (!profile)
        return;
    const Win_specs size = surface_size(state, surface);
    Landscape_screen_point kept[kLandscapePoints];
    int n = 0;
    // The points stay in azimuth order, not in order of x: facing north, azimuth 0 starts in the
    // middle of the width. A point above the top edge is pulled down to it; one outside the sides
    // or below the surface is left out.
    for (int k = 0; k < kLandscapePoints && profile[k].azimuth_mrad >= 0; ++k) {
        long x = 0, y = 0;
        coords_to_xy_skywin(profile[k].azimuth_mrad / 1000.0, profile[k].altitude_mrad / 1000.0, rect, &x, &y,
                            direction);
        y = std::max(y, 0L);
        if (x >= 0 && x < size.width && y < size.height)
            kept[n++] = {std::int32_t(x), std::int32_t(y)};
    }
    // A single point gives no skyline to fill.
    if (n < 2)
        return;
    outline_landscape_area(surface, kept, n, size.width, size.height);
    pen(surface, 73);
    area_endX(surface, -1);
}

void ReplaceLandscapeCoord(std::int16_t azimuth, std::int16_t previous, std::int16_t altitude)
{
    Landscape_point_str* profile = State ? current_landscape(State) : nullptr;
    if (!profile)
        return;
    // The old points under the pointer's path go first; otherwise they would stand between the new
    // ones as spikes. Removing them also frees room before set_or_insert tests for a full profile.
    // A move from 100 to 130 clears 101 to 130 and then enters 130 with the new altitude, at least
    // 0.
    if (previous >= 0)
        remove_swept(profile, azimuth, previous);
    set_or_insert(profile, azimuth, std::max<std::int16_t>(altitude, 0));
    thin_level_runs(profile);
}

void startup_controls_action(State_str* state, short item)
{
    // Cases that change the time or the facing break out to the refresh at the end; those that
    // leave the panorama or open something over it return at once.
    switch (item) {
    case kItemStart: start_the_sky(state); return;
    case kItemTodaysHelp: fake_menu_selection(state, kTodaysHelpPage); return;
    case kItemCalendar: open_windowX(state, win::month_calendar, win::sky, 0, nullptr); return;
    case kItemQuit: Quit = 1; return;
    case kItemNow: take_system_time(state); break;
    case kItemSunrise:
    case kItemSunset: go_to_sun_event(state, item == kItemSunrise); break;
    case kItemNorth: Direction = kFaceNorth; break;
    case kItemSouth: Direction = kFaceSouth; break;
    default: return;
    }
    refresh_window(state, win::startup_sky);
}

void cycle_startup_sky_switches()
{
    const bool poem = ShowPoem != 0, eggs = ShowSkyEggs != 0;
    if (poem && eggs)
        ShowPoem = 0;
    else if (!poem && eggs)
        ShowSkyEggs = 0;
    else if (!poem)
        ShowPoem = 1;
    else
        ShowSkyEggs = 1;
}

long process_startup_controls_window(State_str* state, Message_str* message, long window)
{
    if (common_message(state, message, window))
        return 1;
    if (message->type == message_kind::control && message->sub == kControlPressed) {
        if (message->gadget == kCodeNextMidnight) {
            go_to_next_midnight(state);
            refresh_window(state, win::startup_sky);
            return 1;
        }
        const short item = item_of_code(message->gadget);
        // Starting hands the screen over to the main sky, so the palette is settled before the
        // panorama closes.
        if (item == kItemStart)
            consistify_palette(state);
        startup_controls_action(state, item);
    }
    return 1;
}

long process_startup_sky_window(State_str* state, Message_str* message, long window)
{
    // The panorama has no buttons of its own, so the shared messages are all it acts on; the
    // result is 1 whether or not the message was one of them.
    common_message(state, message, window);
    return 1;
}
