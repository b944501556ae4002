// Fly-by mode and the fly-by window (see FlybyMode.h).  Owns Fb_data, Fb_points, Fb_hlongt,
// Fb_hlat and Delta_hours.
#include "SkyDisplay/FlybyMode.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/P_MOONS.h"
#include "SkyDisplay/GEN_3D.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MAKEWINX.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Runs fly-bys: an orbit record read from a text file becomes a trail of timed points round a
// planet, and the sky view is attached to that planet with the clock set to before closest
// approach. process_show_flyby starts this and exit_flyby ends it. Drawing the trail sets the
// projection round the planet, draws the stored points and works out the craft's place from the
// current date. Fb_data and Fb_points carry the record and its trail between these steps, so a
// record must be loaded before a trail is built. The switches a fly-by turns off are kept aside
// and given back at its end.
Flyby_str Fb_data;
Flyby_point_str* Fb_points = nullptr;
float Fb_hlongt = 0.52f;
float Fb_hlat = 0.30f;
// Hours on each side of closest approach that the trail covers, and also how long before it the
// clock starts.
double Delta_hours = 24.0;

namespace {

constexpr long kWindow = win::flyby;
constexpr long kFileType = 31, kFileVersion = 1;
constexpr int kLineSize = 256;
constexpr int kNameField = 16;
// The Gaussian gravitational constant; squared and multiplied by a mass in Suns it gives GM in
// cubic astronomical units per day squared, which is why the orbit works in days.
constexpr double kGauss = 0.01720209895;
// This is 0h on 31 December 1979, so a day_number of 1 is 0h on 1 January 1980.
constexpr double kJdOfDayNumberZero = 2444238.5;
constexpr double kKmPerAu = 149597870.0;
constexpr double kMilesPerKm = 0.62137;
constexpr double kFlybyField = 0.7853981633974483;  // 45 degrees
constexpr double kFlybyRadii = 25.0;
constexpr std::int16_t kAfterColour = 67, kBeforeColour = 17;
constexpr int kAfterPrefColour = 32, kBeforePrefColour = 31;  // the RGB colours at 0x4cc and 0x4c6
constexpr long kCopyMode = 8;
constexpr long kLabelFont = 6;
constexpr long kNameColour = 66, kStemColour = 19, kTextColour = 67;
constexpr int kDistanceLine = 275, kBeforeLine = 276, kAfterLine = 285, kUnitLine = 9;
constexpr short kDownLines[] = {8, 9};
constexpr short kAcrossLines[] = {6, 7};

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// The user's switches a fly-by turns off while it is shown, kept to be given back at its end.
constexpr Flag_bit kSwitchesTaken[] = {flag::const_names, flag::const_lines, flag::orbits, flag::au_grid};
Flag_str Switches_before{};
bool Switches_kept = false;

double now_jd(const State_str* state)
{
    return state->gmt_date.day_number + kJdOfDayNumberZero;
}

double hours_from_closest_approach(const State_str* state, const Flyby_str& record)
{
    return (now_jd(state) - record.ref_jd) * 24;
}

// The name field: at most 16 characters after the blanks, cut at the first ";" and at the line's
// end, trailing blanks dropped.
void take_name(const char* field, char* name)
{
    // The size is that of the name array in Flyby_str, so name must point to such an array. The
    // zeros also supply the terminator after whatever is copied.
    std::memset(name, 0, sizeof Fb_data.name);
    int k = 0;
    for (; k < kNameField && field[k] && field[k] != ';' && field[k] != '\r' && field[k] != '\n'; ++k)
        name[k] = field[k];
    // A field of "Probe A  ; note" stops at the semicolon and then loses two blanks, leaving
    // "Probe A".
    while (k > 0 && name[k - 1] == ' ')
        name[--k] = 0;
}

bool parse_record(const char* line, Flyby_str* out)
{
    Flyby_str r;
    char date[32] = {};
    int name_at = 0;
    // Thirteen values are counted, since %n adds nothing to the result. The blank before it skips
    // the spaces, so name_at is where the name starts, and it stays 0 if the scan ends too soon.
    const int fields =
        std::sscanf(line, "%lf %lf %lf %lf %lf %lf %31s %lf %lf %lf %lf %lf %hd %n", &r.a, &r.e, &r.i, &r.w, &r.node,
                    &r.M0, date, &r.extra[0], &r.extra[1], &r.extra[2], &r.extra[3], &r.mass, &r.planet, &name_at);
    double year = 0, month = 0, day = 0;
    if (fields < 13 || name_at == 0 || std::sscanf(date, "%lf/%lf/%lf", &year, &month, &day) != 3)
        return false;
    // The planet code less 101 later indexes Pnames, so only 101 to 109 pass, giving 0 to 8.
    if (r.planet < 101 || r.planet > 109 || r.mass <= 0)
        return false;
    take_name(line + name_at, r.name);
    r.i /= kDegreesPerRadian;
    r.w /= kDegreesPerRadian;
    r.node /= kDegreesPerRadian;
    r.M0 /= kDegreesPerRadian;
    // The small addition keeps a value a hair under a whole number from being cut down: 1998.99999
    // becomes 1999, not 1998.
    r.year = std::int32_t(year + 0.05);
    r.month = std::int16_t(month + 0.05);
    r.day = day;
    r.ref_jd = DateTimeToJD(r.year, r.month, r.day, 0, 0, 0, 0, 1);
    // A negative a carries the closest distance itself, whatever e is: -0.01 gives 0.01. Otherwise
    // an ellipse with a 2 and e 0.25 gives 1.5, and a hyperbola with a 2 and e 1.5 gives 1.0.
    r.q = r.a < 0 ? -r.a : r.e < 1 ? r.a * (1 - r.e) : r.a * (r.e - 1);
    *out = r;
    return true;
}

Long_point_str view_of(const Long_point_str& offset, const Long_point_str& centre)
{
    Long_point_str view;
    // The centre is already in view space, so the offset is rotated alone and only then moved by
    // it; the other order would rotate the centre twice.
    transform_3d_point(&offset, &view, TInfo.matrix);
    translate_3d_point(&view, &view, centre.x, centre.y, centre.z);
    return view;
}

// The planet's centre in view space, the projection set up round it.
Long_point_str planet_in_view(State_str* state)
{
    Viewpoint_str viewer;
    initviewpoint(state, &viewer);
    Long_point_str planet, centre;
    get_planet_xyz(Fb_data.planet, &planet);
    transform_3d_point(&planet, &centre, TInfo.matrix);
    translate_3d_point(&centre, &centre, -TInfo.translation.x, -TInfo.translation.y, -TInfo.translation.z);
    // The setup has to come before any call of project, which passes no centre of its own.
    off_earth_screen_coords2(state, 0, 0, 0, nullptr, nullptr, Oe2_setup, &centre);
    return centre;
}

bool behind(long mode, const Long_point_str& view, const Long_point_str& centre)
{
    // x is depth in view space. Mode 4 keeps the far half and any other mode the near half, so
    // that the globe can be painted between the two; a point at exactly the planet's depth passes
    // in both.
    return mode == 4 ? view.x < centre.x : view.x > centre.x;
}

void project(State_str* state, const Long_point_str& view, long* sx, long* sy)
{
    off_earth_screen_coords2(state, view.x, view.y, view.z, sx, sy, Oe2_project | Oe2_perspective, nullptr);
}

void draw_trail_point(State_str* state, long window, Flyby_point_str& p, const Long_point_str& centre, long mode,
                      bool dragging)
{
    const Long_point_str view = view_of({p.x, p.y, p.z}, centre);
    if (view.x <= 0 || behind(mode, view, centre))
        return;
    long sx = 0, sy = 0;
    project(state, view, &sx, &sy);
    p.sx = std::int32_t(sx);
    p.sy = std::int32_t(sy);
    const int colour = p.colour == kAfterColour ? kAfterPrefColour : kBeforePrefColour;
    set_rgbX(window, &gThePreferences.colors[size_t(colour)], nullptr);
    draw_pointX(window, sx, sy, -1, kCopyMode);
    if (!dragging && my_fmod(p.hours, 1.0) == 0) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d", int(p.hours));
        put_textX(window, label, sx + 3, sy + 3, -1, -1, kLabelFont, 1);
    }
}

const char* unit_name()
{
    return message_line(kUnitLine);
}

}  // namespace

double flyby_distance_km(const Flyby_str& record)
{
    const double dx = double(record.craft_pos.x) - record.planet_pos.x;
    const double dy = double(record.craft_pos.y) - record.planet_pos.y;
    const double dz = double(record.craft_pos.z) - record.planet_pos.z;
    // Both positions are in fly-by units, so the length is divided down to astronomical units and
    // then turned into kilometres. It means something only if craft_pos and planet_pos belong to
    // the same moment, as show_flyby_object leaves them.
    return std::sqrt(dx * dx + dy * dy + dz * dz) / Flyby_units_per_au * kKmPerAu;
}

long load_flyby_data(const char* name, long number, Flyby_str* out)
{
    if (!out)
        out = &Fb_data;
    const std::string path = std::string(Dirs ? Dirs[kDirGenOrbs] : "") + name;
    FILE* file = fopenX(path.c_str(), "r");
    if (!file) {
        unable_to_open(path.c_str());
        return 0;
    }
    if (!verify_text_file(file, path.c_str(), kFileType, kFileVersion))
        return 0;
    char line[kLineSize];
    bool found = false;
    // Lines are read and dropped up to the wanted one: number 3 reads three and keeps the last.
    // Clearing the first byte each time makes a read that stores nothing count as not found.
    for (long k = 1; k <= number && !std::feof(file); ++k) {
        line[0] = 0;
        freadToEOL(line, kLineSize, file);
        if (k == number)
            found = line[0] != 0;
    }
    std::fclose(file);
    Flyby_str record;
    // The record is parsed into a local and copied out only on success, so a bad number or line
    // leaves the caller's record as it was.
    if (number < 1 || !found || !parse_record(line, &record))
        return 0;
    *out = record;
    return 1;
}

double get_flyby_position(double hours, Flyby_str* record, Flyby_point_str* point, long flag)
{
    // Hours enter as a fraction of the day: 36 hours from day 10.25 gives day 11.75, and the sum
    // may run past the month's end.
    const double jd = DateTimeToJD(record->year, record->month, record->day + hours / 24, 0, 0, 0, 0, 1);
    point->jd = jd;
    record->n = MeanMotion(record->mass * kGauss * kGauss, record->q, record->e);
    const double m = record->M0 + record->n * (jd - record->ref_jd);
    double x = 0, y = 0, z = 0;
    OrbitToXYZ(record->q, record->e, record->i, record->w, record->node, m, &x, &y, &z);
    // y is stored negated, the same way round as the planet's place added below; update_flyby_vp
    // undoes this before it takes the longitude.
    double px = x * Flyby_units_per_au, py = -y * Flyby_units_per_au, pz = z * Flyby_units_per_au;
    // Bit 1 makes the point absolute by adding the planet's current place, and also refreshes
    // planet_pos. Callers pass 2 to get the offset from the planet, which leaves planet_pos alone.
    if (flag & 1) {
        get_planet_xyz(record->planet, &record->planet_pos);
        px += record->planet_pos.x;
        py += record->planet_pos.y;
        pz += record->planet_pos.z;
    }
    point->x = std::int32_t(px);
    point->y = std::int32_t(py);
    point->z = std::int32_t(pz);
    return jd;
}

void generate_flyby_trail(Flyby_point_str* points, double first, double end, double step, long)
{
    if (!points) {
        if (!Fb_points)
            Fb_points =
                static_cast<Flyby_point_str*>(mallocX(long(sizeof(Flyby_point_str)) * kFlybyPointsMax, "fb pts", 0));
        points = Fb_points;
    }
    if (!points || step <= 0)
        return;
    int k = 0, used = 0;
    for (double t = first; t < end; t += step) {
        Flyby_point_str& p = points[k];
        p = Flyby_point_str{};
        get_flyby_position(t, &Fb_data, &p, 2);
        p.hours = float(t);
        p.colour = t > 0 ? kAfterColour : kBeforeColour;
        used = k + 1;
        // When the buffer is full, k stays on the last slot, so further steps overwrite that point
        // instead of writing past the end, and count stops at kFlybyPointsMax.
        if (k < kFlybyPointsMax - 1)
            ++k;
    }
    Fb_data.count = std::int16_t(used);
}

void go_into_flyby_mode(State_str* state, long body, double lon, double lat, double distance)
{
    state->field_of_view = kFlybyField;
    state->hover_lon = lon;
    state->hover_lat = lat;
    state->hover_distance = distance;
    state->hover_index = std::int16_t(body);
    set_flag(state->flags, flag::locked);
    clear_flag(state->flags, flag::orbits);
    clear_flag(state->flags, flag::au_grid);
    clear_flag(state->flags, flag::landscape);
    state->view_mode = viewing::off_earth;
    set_flag(state->flags, flag::planets_3d);
    set_flag(state->flags, flag::view_changed);
    set_flag(state->flags, flag::hover);
    set_flag(state->flags, flag::hover_active);
    show_attached_body(state);
    state->frame_mode = sky_frame::equatorial;
    state->vp_object = nullptr;
    set_lock_object(state, win::sky, const_cast<char*>(Pnames[body]));
    consistify_menusX(state);
}

void process_show_flyby(State_str* state, long window, long number)
{
    // The record is read first, so that a fly-by that cannot be read changes nothing.
    if (!load_flyby_data("flybys.dat", number, nullptr))
        return;
    state->flyby_number = std::int16_t(number);
    state->hover_lon = Fb_hlongt;
    state->hover_lat = Fb_hlat;
    clear_flag(state->flags, flag::orbits);
    clear_flag(state->flags, flag::au_grid);
    if (win_open(window))
        ghost_gadgetX(window, kFlybyRide, 1);
    go_into_flyby_mode(state, Fb_data.planet - 101, state->hover_lon, state->hover_lat, kFlybyRadii);
    set_flag(state->flags, flag::flyby_active);
    // The clock starts Delta_hours before closest approach, shifted also by the time zone: day
    // 10.5 with a zone of 2 and 24 hours gives 10.5 - 26 / 24, about 9.417. The day handed on is
    // therefore fractional and may fall below 1.
    set_date(state, Fb_data.year, Fb_data.month, Fb_data.day - (state->time_zone + Delta_hours) / 24, 0, 0);
    update_ss_objects(state, state->view_mode);
    // Every record's trail runs on a day past closest approach, as a saved sky's reload builds it.
    generate_flyby_trail(nullptr, -Delta_hours, Delta_hours, kFlybyTrailStep, 1);
    update_display_to_new_date(state);
}

void exit_flyby(State_str* state)
{
    clear_flag(state->flags, flag::hover);
    clear_flag(state->flags, flag::hover_active);
    clear_flag(state->flags, flag::flyby);
    clear_flag(state->flags, flag::flyby_active);
    clear_flag(state->flags, flag::locked);
    if (win_open(kWindow))
        close_windowX(state, kWindow, 1);
    // Covers the case where the window was not open; if the switches are already back it returns
    // at once.
    give_back_flyby_switches(state);
}

void take_switches_for_flyby(State_str* state)
{
    // Only the first call saves the flags. Saving again during the same fly-by would store the
    // switches already cleared, and the user's settings would be lost.
    if (!Switches_kept) {
        Switches_before = state->flags;
        Switches_kept = true;
    }
    for (Flag_bit bit : kSwitchesTaken)
        clear_flag(state->flags, bit);
}

void give_back_flyby_switches(State_str* state)
{
    if (!Switches_kept)
        return;
    Switches_kept = false;
    // Only the four taken switches are restored, so other flags changed during the fly-by keep
    // their new values.
    for (Flag_bit bit : kSwitchesTaken)
        keep_switch(state->flags, Switches_before, bit);
    consistify_menusX(state);
}

void close_flyby_window(State_str* state, long)
{
    // Closing the window alone during a fly-by keeps the switches off; exit_flyby returns them
    // later.
    if (!on(state, flag::flyby_active))
        give_back_flyby_switches(state);
}

void update_flyby_vp(State_str* state)
{
    if (!Fb_data.planet)
        return;
    Flyby_point_str p;
    get_flyby_position(hours_from_closest_approach(state, Fb_data), &Fb_data, &p, 1);
    double r = 0, l = 0, b = 0;
    rect_to_sphere2(p.x, -double(p.y), p.z, &r, &l, &b);
    state->vp_r = r / Units_per_au;
    state->vp_l = l < 0 ? l + Two_pi : l;
    state->vp_b = b;
}

void display_flyby_trail(long window, long mode)
{
    State_str* state = State;
    if (!state || !Fb_data.planet || !Fb_points)
        return;
    const Long_point_str centre = planet_in_view(state);
    const bool dragging = on(state, flag::dragging);
    for (int k = 0; k < Fb_data.count && k < kFlybyPointsMax; ++k)
        if (!dragging || k % 2 == 0)
            draw_trail_point(state, window, Fb_points[k], centre, mode, dragging);
    Flyby_point_str craft;
    get_flyby_position(hours_from_closest_approach(state, Fb_data), &Fb_data, &craft, 2);
    // The craft is drawn with the half of the trail it lies in, hidden by the globe behind it.
    const Long_point_str view = view_of({craft.x, craft.y, craft.z}, centre);
    if (!behind(mode, view, centre))
        show_flyby_object(state, window, &Fb_data);
}

void show_flyby_object(State_str* state, long window, Flyby_str* record)
{
    Flyby_point_str craft;
    const double jd = get_flyby_position(hours_from_closest_approach(state, *record), record, &craft, 1);
    // This absolute place feeds the distance; the offset worked out below, with 2, is what gets
    // drawn, since view_of adds the planet's centre itself.
    record->craft_pos = {craft.x, craft.y, craft.z};
    record->shown_jd = jd;
    const Long_point_str centre = planet_in_view(state);
    Flyby_point_str offset;
    get_flyby_position(hours_from_closest_approach(state, *record), record, &offset, 2);
    const Long_point_str view = view_of({offset.x, offset.y, offset.z}, centre);
    if (view.x > 0) {
        long x = 0, y = 0;
        project(state, view, &x, &y);
        put_textX(window, record->name, x - 5, y - 10, kNameColour, -1, kLabelFont, 1);
        draw_lineX(window, x, y, x, y - 8, kStemColour, kCopyMode);
        draw_circleX(window, x, y, 8, kNameColour, kCopyMode, 8 | 2, 1);
    }
    // Stands outside the depth test, so the figures stay current even when the craft is behind the
    // viewer.
    if (win_open(kWindow))
        display_flyby_data(state, win::back_buffer, record);
}

void display_flyby_data(State_str* state, long window, Flyby_str* record)
{
    const double km = flyby_distance_km(*record);
    const double shown = on(state, flag::units_km) ? km : km * kMilesPerKm;
    char text[200];
    std::snprintf(text, sizeof text, "%s : %ld %s   ", message_line(kDistanceLine), long(shown), unit_name());
    put_textX(window, text, 20, 85, kTextColour, -1, kLabelFont, 1);
    const double dt = record->shown_jd - record->ref_jd;
    char span[32] = {};
    frac_day_to_hhmmss(span, dt);
    std::snprintf(text, sizeof text, "%s : %s   ", message_line(dt < 0 ? kBeforeLine : kAfterLine), span);
    put_textX(window, text, 20, 100, kTextColour, -1, kLabelFont, 1);
}

void init_flyby_window(State_str* state, long win)
{
    set_checkbox_itemX(win, kFlybyRide, on(state, flag::flyby) ? 1 : 0);
    ghost_gadgetX(win, kFlybyRide, on(state, flag::flyby_active) ? 1 : 0);
    // Menu items count from 1 with fly-by 0 as the first, so number 3 is item 4; the Show button
    // subtracts the 1 again.
    gFlybyMenuChoice = short(state->flyby_number + 1);
    state->clock_step_choice = 0;
    state->clock_step_amount = 1;
    state->clock_step_unit = 1;
    consistify_menusX(state);
}

void build_flyby_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    gFlybyMenuChoice = short(state->flyby_number + 1);
    UpdateDialogItems(dialog);
    DrawFlybyPopup(dialog, kFlybyChoice);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    highlight_buttonX(win, kFlybyClose);
}

void set_flyby_ride(State_str* state, bool ride)
{
    ride ? set_flag(state->flags, flag::flyby) : clear_flag(state->flags, flag::flyby);
    state->vp_object = nullptr;
    update_display_to_new_date(state);
}

long process_flyby_window(State_str* state, Message_str* message, long win)
{
    const bool closing = (message->type == message_kind::window && message->sub == kCloseRequest) ||
                         (message->type == message_kind::key && message->gadget == kFlybyClose);
    if (closing) {
        exit_flyby(state);
        // exit_flyby closes the fly-by window itself, so this acts only if win is still open.
        if (win_open(win))
            close_windowX(state, win, 1);
        refresh_display(state);
        return 1;
    }
    if (process_window_basics(state, message, win, 1))
        return 1;
    switch (message->gadget) {
    case kFlybyClose:
    case kCloseBoxGadget:
        exit_flyby(state);
        refresh_display(state);
        break;
    case kFlybyShow:
        state->flyby_number = std::int16_t(gFlybyMenuChoice - 1);
        if (state->flyby_number > 0)
            process_show_flyby(state, win, state->flyby_number);
        break;
    case kFlybyRide: set_flyby_ride(state, message->sub != 0); break;
    case kFlybyChoice: state->flyby_number = std::int16_t(message->combo_value); break;
    default: break;
    }
    return 1;
}
