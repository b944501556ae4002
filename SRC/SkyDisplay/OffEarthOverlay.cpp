// The off-Earth overlay and the general objects (see OffEarthOverlay.h).  Owns the statics of
// calc_orb_trace_hcoords (the step of an ellipse, the date and counter of an open orbit).
#include "SkyDisplay/OffEarthOverlay.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/OffEarthProjection.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"

namespace {

constexpr int Trace_points = kTracePoints;
constexpr std::int32_t Open_orbit_start = -109600;  // hundredths of a day before perihelion
constexpr double Smallest_perihelion_au = 0.00001;
constexpr long Copy_mode = 8;
constexpr long Grid_margin = 100;
constexpr long Orbit_margin = 400;
constexpr int Grid_half = 5;
constexpr int Grid_side = 2 * Grid_half + 1;
// Palette colours of the overlay.
constexpr long Grid_colour = 11;
constexpr long Grid_axis_colour = 69;
constexpr long Planet_orbit_colour = 12;
constexpr long Spacecraft_orbit_colour = 65;
constexpr long Drop_line_colour = 12;
constexpr long Foot_below_colour = 67;
constexpr long Foot_above_colour = 68;
constexpr long Printed_sun_colour = 64;
constexpr long Sun_glyph = 70;
constexpr int Sun_preference_colour = 2;  // the RGB colour at 0x418 of the preferences
constexpr std::size_t Earth_name_letters = 5;
constexpr long Bodies_window = 19, Bodies_list = 2;
constexpr long Objects_window = 30, Objects_list = 8;
constexpr long Body_window = 33, Body_list = 3;
constexpr long List_item = 3900;
constexpr int Placeholder_line = 329;
constexpr short Centre_on_object_item = 2;

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// A loaded object is known by its node name: the whole name, ignoring case.  (A name that only
// begins another's does not count: "Pioneer 1" is not "Pioneer 11".)
bool names_match(const char* node_name, const char* name)
{
    char wanted[kNodeNameLength];
    copy_name(wanted, name, kNodeNameLength);
    return strcasecmp(node_name, wanted) == 0;
}

dNode* loaded_named(long slot, const char* name)
{
    dNode* head = slot >= 0 && slot < kListSlots ? Vt_lists[slot] : nullptr;
    for (dNode* node = head ? head->next : nullptr; node; node = node->next)
        if (names_match(node->name, name))
            return node;
    return nullptr;
}

// The text the list views show for a loaded object: a comet's or asteroid's label, a craft's
// name as its header record holds it.
const char* shown_name(long slot, dNode* node)
{
    const auto* record = static_cast<const Orbit_str*>(slot == kSpacecraftSlot ? node->data : node);
    return record && record->label ? record->label : node->name;
}

void remove_from_list_views(const char* text)
{
    remove_item_from_lvX(Objects_window, Objects_list, List_item, text, 0);
    remove_item_from_lvX(Bodies_window, Bodies_list, List_item, text, 0);
    remove_item_from_lvX(Body_window, Body_list, List_item, text, 0);
}

void offer_placeholder_when_empty()
{
    if (size_lv_listX(Objects_list) == 0)
        add_item_to_lvX(Objects_window, Objects_list, List_item, const_cast<char*>(message_line(Placeholder_line)));
}

void destroy_trace(long trace_slot, const char* name)
{
    dNode* trace = loaded_named(trace_slot, name);
    if (!trace)
        return;
    unlink_node(trace);
    free_X(trace->data);
    free_X(trace);
}

void destroy_node(long object_slot, long trace_slot, dNode* node)
{
    char name[kNodeNameLength];
    copy_name(name, node->name, kNodeNameLength);
    unlink_node(node);
    if (object_slot == kSpacecraftSlot) {
        free_isat_node(node);
        free_X(node);
    } else {
        free_orbit_str(static_cast<Orbit_str*>(node));
    }
    destroy_trace(trace_slot, name);
}

// Unloads one object with its trace; a view locked on it is released first, so that the lock
// never points at a freed record.
void unload_node(State_str* state, long slot, dNode* node)
{
    if (state->lock_node == node) {
        state->lock_node = nullptr;
        state->lock_index = -1;
        clear_flag(state->flags, flag::locked);
    }
    remove_from_list_views(shown_name(slot, node));
    destroy_node(slot, slot + 1, node);
}

// The steps (hundredths of a day) of an open orbit's trace, by the point counter: 34.2 days far
// out, 5 days from 70 to 20 days before and after perihelion, 2 days within 20 days of it.
std::int32_t open_orbit_step(int counter)
{
    if ((counter >= 30 && counter < 40) || (counter >= 60 && counter < 70))
        return 500;
    if (counter >= 40 && counter < 60)
        return 200;
    return 3420;
}

struct Trace_place {
    double v;  // true anomaly
    double r;  // AU
};

Trace_place open_orbit_place(Orbit_str* object, std::int32_t date)
{
    if (object->ecc == 1) {
        const double s = calc_s(date, object);
        const double q = object->peri_dist == 0 ? Smallest_perihelion_au : object->peri_dist;
        return {2 * std::atan(s), q * (1 + s * s)};
    }
    // A hyperbola: the arc the body really follows, through the same instants as a parabola's.
    const double q = object->peri_dist > 0 ? object->peri_dist : Smallest_perihelion_au;
    const double m = MeanMotion(Sun_gm, q, object->ecc) * (double(date) - double(object->peri_time)) / 100.0;
    Trace_place place{};
    SolveKeplersEqn(m, object->ecc, q, &place.v, &place.r);
    return place;
}

// The Earth's orbit has no drop lines: it lies in the ecliptic.
bool is_the_earths(const dNode* trace)
{
    return strncasecmp(trace->name, Pnames[2], Earth_name_letters) == 0;
}

long projection_of(long window)
{
    return window == win::printer_page ? win::printer_page : win::sky;
}

struct Screen_point {
    std::int32_t x = Not_on_screen, y = Not_on_screen;
};

Screen_point project(State_str* state, long window, Long_point_str p, std::int32_t flags)
{
    Screen_point s;
    off_earth_screen_coords(state, std::int32_t(projection_of(window)), &p, nullptr, &s.x, &s.y, flags);
    return s;
}

bool inside(long window, Screen_point a, Screen_point b)
{
    return is_line_inside_window(window, a.x, a.y, b.x, b.y, 0, 0) != 0;
}

void draw_segment(long window, Screen_point a, Screen_point b, long colour)
{
    draw_lineX(window, a.x, a.y, b.x, b.y, colour, Copy_mode);
}

void draw_sun(State_str* state, long projection, long drawing)
{
    Long_point_str origin{0, 0, 0};
    std::int32_t x = 0, y = 0;
    const bool visible = off_earth_screen_coords(state, std::int32_t(projection), &origin, nullptr, &x, &y,
                                                 Oe_first_point | Oe_clip_test) != 0;
    if (!visible || !on(state, flag::sun_image))
        return;
    if (drawing == win::printer_page) {
        draw_circleX(drawing, x, y, 3, Printed_sun_colour, 0, 6, 1);
        draw_lineX(drawing, x - 4, y, x + 4, y, Printed_sun_colour, 0);
        draw_lineX(drawing, x, y - 4, x, y + 4, Printed_sun_colour, 0);
        return;
    }
    gObjColor = gThePreferences.colors[Sun_preference_colour];
    gUseObjColor = 1;
    draw_color_starX(drawing, x, y, Sun_glyph);
    gUseObjColor = 0;
}

}  // namespace

Orbit_str* create_gen_ss_object(State_str* state, long object_slot, long trace_slot, const char* folder,
                                const char* file)
{
    if (object_slot < 0 || object_slot >= kListSlots || trace_slot < 0 || trace_slot >= kListSlots)
        return nullptr;
    if (!Vt_lists[object_slot]) {
        zz(1);
        init_orbit_trace_lists();
        zz(0);
    }
    dNode* last = find_last_node(Vt_lists[object_slot]);
    if (!last || !Vt_lists[trace_slot])
        return nullptr;
    auto* object = static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "gss list", 0));
    if (!object)
        return nullptr;
    if (!load_gen_orb_data(object, folder, file) || !object->label || loaded_named(object_slot, object->label)) {
        free_orbit_str(object);
        return nullptr;
    }
    auto* buffer = static_cast<Orbit_trace_str*>(mallocX(long(sizeof(Orbit_trace_str)), "orbital trace", 0));
    dNode* trace = buffer ? add_node(Vt_lists[trace_slot], 0) : nullptr;
    if (!trace) {
        free_X(buffer);
        free_orbit_str(object);
        return nullptr;
    }
    object->prev = last;
    last->next = object;
    object->type = 12;
    copy_name(object->name, object->label, kNodeNameLength);
    copy_name(trace->name, object->label, kNodeNameLength);
    trace->data = buffer;
    build_gen_orb_trace(state, trace, object);
    return object;
}

void build_gen_orb_trace(State_str*, dNode* trace, Orbit_str* object)
{
    if (!trace || !trace->data || !object)
        return;
    auto* t = static_cast<Orbit_trace_str*>(trace->data);
    t->colour = object->trace_colour;
    t->shown = 1;
    t->kind = object->ecc < 1 ? 1 : object->ecc == 1 ? 2 : 3;
    t->count = Trace_points;
    for (int k = 0; k < Trace_points; ++k) {
        calc_orb_trace_hcoords(object, Trace_points, k == 0 ? 1 : 2);
        const Long_point_str p = helio_point(-object->helio_l, object->helio_b, object->helio_r);
        t->x[k] = p.x;
        t->y[k] = p.y;
        t->z[k] = p.z;
    }
}

void calc_orb_trace_hcoords(Orbit_str* object, long count, long flag)
{
    static double step = 0;
    static std::int32_t date = 0;
    static int counter = 0;
    const bool start = (flag & 1) != 0;
    const double e = object->ecc;
    double v = 0, r = 0;
    if (e < 1) {
        if (start) {
            object->true_anom = 0;
            step = Two_pi / double(count > 0 ? count : 1);
        } else {
            object->true_anom += step;
        }
        v = object->true_anom;
        r = object->axis * (1 - e * e) / (1 + e * std::cos(v));
    } else {
        if (start) {
            counter = 0;
            date = object->peri_time + Open_orbit_start;
        } else {
            date += open_orbit_step(counter++);
        }
        const Trace_place place = open_orbit_place(object, date);
        v = place.v;
        r = place.r;
        object->true_anom = v;
    }
    double u = v + object->peri_long;
    adjust_angle_rads(&u);
    const double w = u - object->node;
    const double sin_w = std::sin(w), cos_w = std::cos(w);
    const double y = sin_w * std::cos(object->incl);
    double l = adjust_quadrant_rads(std::atan2(y, cos_w), cos_w, y) + object->node;
    adjust_angle_rads(&l);
    object->helio_l = l;
    object->helio_b = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_w * std::sin(object->incl))));
    object->helio_r = r;
}

void destroy_gen_ss_object(long object_slot, long trace_slot, const char* name)
{
    if (!name)
        return;
    if (dNode* node = loaded_named(object_slot, name))
        destroy_node(object_slot, trace_slot, node);
    else
        destroy_trace(trace_slot, name);
}

long unload_gen_ss_object(State_str* state, long, char* name, long)
{
    if (!name)
        return 0;
    long slot = kGenObjectsSlot;
    dNode* node = loaded_named(slot, name);
    if (!node) {
        slot = kSpacecraftSlot;
        node = loaded_named(slot, name);
    }
    if (!node)
        return 0;
    unload_node(state, slot, node);
    if (state->gen_object_count > 0)
        --state->gen_object_count;
    if (state->gen_object_count == 0)
        menu_disableX(CenterSubMenu, Centre_on_object_item);
    offer_placeholder_when_empty();
    refresh_display(state);
    return 1;
}

long unload_all_gen_ss_objects(State_str* state, long slot)
{
    if (slot != kGenObjectsSlot && slot != kSpacecraftSlot)
        return 0;
    dNode* head = Vt_lists[slot];
    if (!head || !head->next)
        return 0;
    for (dNode* last = find_last_node(head); last != head; last = find_last_node(head))
        unload_node(state, slot, last);
    state->gen_object_count = 0;
    offer_placeholder_when_empty();
    if (win_open(win::load_spacecraft))
        init_load_spacecraft_window(state, win::load_spacecraft);
    return 1;
}

void refresh_oev(State_str* state, long projection, long drawing)
{
    if (!Vt_lists[kPlanetTracesSlot])
        init_orbit_trace_lists();
    if (on(state, flag::au_grid))
        draw_au_grid(state, drawing);
    zz(1);
    if (on(state, flag::orbits)) {
        draw_oblique_orbits(state, drawing, kPlanetTracesSlot, Planet_orbit_colour);
        draw_oblique_orbits(state, drawing, kGenTracesSlot, -1);
        draw_oblique_orbits(state, drawing, kSpacecraftTracesSlot, Spacecraft_orbit_colour);
    }
    draw_sun(state, projection, drawing);
}

void draw_au_grid(State_str* state, long window)
{
    const std::int32_t step = trunc_to_i32(state->au_grid_step * Units_per_au);
    Screen_point grid[Grid_side][Grid_side];
    for (int j = 0; j < Grid_side; ++j)
        for (int i = 0; i < Grid_side; ++i) {
            const Long_point_str p{std::int32_t((i - Grid_half) * double(step)),
                                   std::int32_t((j - Grid_half) * double(step)), 0};
            grid[j][i] = project(state, window, p, i == 0 && j == 0 ? Oe_first_point : 0);
        }
    is_line_inside_window(window, 0, 0, 0, 0, Grid_margin, 1);
    for (int j = 0; j < Grid_side; ++j)
        for (int i = 0; i + 1 < Grid_side; ++i) {
            const bool positive_x_axis = j == Grid_half && i >= Grid_half;
            if (inside(window, grid[j][i], grid[j][i + 1]))
                draw_segment(window, grid[j][i], grid[j][i + 1], positive_x_axis ? Grid_axis_colour : Grid_colour);
        }
    for (int i = 0; i < Grid_side; ++i)
        for (int j = 0; j + 1 < Grid_side; ++j)
            if (inside(window, grid[j][i], grid[j + 1][i]))
                draw_segment(window, grid[j][i], grid[j + 1][i], Grid_colour);
}

void draw_oblique_orbits(State_str* state, long window, long slot, long colour)
{
    dNode* head = slot >= 0 && slot < kListSlots ? Vt_lists[slot] : nullptr;
    if (!head)
        return;
    long step = 1;
    if (slot == kPlanetTracesSlot)
        step = (state->math_flags & 1) ? 3 : 2;
    // The planet the viewer rides on has no orbit drawn; a ridden comet's or asteroid's trace
    // is hidden with the body itself.
    const long ridden =
        slot == kPlanetTracesSlot && on(state, flag::vp_attached) ? what_object_are_we_on(state, nullptr) : -1;
    for (dNode* node = slot == kSpacecraftTracesSlot ? head->next : head; node && node->data; node = node->next) {
        const auto* trace = static_cast<const Orbit_trace_str*>(node->data);
        if (ridden >= 0 && node->id == ridden)
            continue;
        if (trace->shown)
            draw_oblique_orbit(state, window, node, colour == -1 ? trace->colour : colour, step);
    }
}

void draw_oblique_orbit(State_str* state, long window, dNode* node, long colour, long step)
{
    if (!node || !node->data)
        return;
    const auto* trace = static_cast<const Orbit_trace_str*>(node->data);
    const int count = trace->count < 0 ? 0 : trace->count > kMaxTracePoints ? kMaxTracePoints : trace->count;
    if (step < 1)
        step = 1;
    is_line_inside_window(window, 0, 0, 0, 0, Orbit_margin, 1);
    const bool drops = on(state, flag::orbit_drop_lines) && !is_the_earths(node);
    Screen_point first, previous, point;
    int visited = 0;
    for (int i = 0; i < count; i += int(step)) {
        point =
            project(state, window, Long_point_str{trace->x[i], trace->y[i], trace->z[i]}, i == 0 ? Oe_first_point : 0);
        ++visited;
        if (i == 0)
            first = point;
        else if (inside(window, previous, point) && previous.x != Not_on_screen && point.x != Not_on_screen)
            draw_segment(window, previous, point, colour);
        if (drops && point.x != 0 && visited % 2 == 0) {
            const Screen_point foot = project(state, window, Long_point_str{trace->x[i], trace->y[i], 0}, 0);
            if (inside(window, point, foot) && foot.x != 0) {
                draw_segment(window, point, foot, Drop_line_colour);
                draw_pointX(window, foot.x, foot.y, trace->z[i] < 1 ? Foot_below_colour : Foot_above_colour, Copy_mode);
            }
        }
        previous = point;
    }
    if (trace->kind == 1 && visited > 1 && first.x != 0 && previous.x != 0 && inside(window, first, previous))
        draw_segment(window, previous, first, colour);
}

long get_oev_screen_coords(State_str* state, Orbit_str* object, std::int32_t* x, std::int32_t* y, long flag)
{
    Long_point_str p = helio_point(-object->helio_l, object->helio_b, object->helio_r);
    const std::int32_t flags = std::int32_t(flag & 1) | Oe_clip_test;
    return off_earth_screen_coords(state, win::sky, &p, nullptr, x, y, flags);
}
