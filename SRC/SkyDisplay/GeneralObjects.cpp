// The general objects (see GeneralObjects.h): making, tracing and unloading.  Owns the statics
// of calc_orb_trace_hcoords (the step of an ellipse, the date and counter of an open orbit).
#include "SkyDisplay/GeneralObjects.h"

#include <cmath>
#include <strings.h>

#include "Astronomy/J2000/Kepler.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"

namespace {

// Loads comets and asteroids from element files into linked lists, computes the outline of their
// orbits in advance, and unloads them again, spacecraft included. An object and its trace sit in
// two separate lists and are tied by an equal name alone, so both nodes take it from the object's
// label. build_gen_orb_trace asks calc_orb_trace_hcoords for one point after another; the stepping
// state lives in statics there, so one trace has to be finished before the next begins. Unloading
// releases the view lock and the list entries before it frees the records they refer to.
constexpr int Trace_points = kTracePoints;
constexpr std::int32_t Open_orbit_start = -109600;  // hundredths of a day before perihelion
constexpr double Smallest_perihelion_au = 0.00001;
constexpr long Bodies_list = 2;
constexpr long Objects_list = 8;
constexpr long Body_list = 3;
constexpr long List_item = 3900;
constexpr int Placeholder_line = 329;
constexpr short Centre_on_object_item = 2;

// A loaded object is known by its node name: the whole name, ignoring case.  (A name that only
// begins another's does not count: "Pioneer 1" is not "Pioneer 11".)
bool names_match(const char* node_name, const char* name)
{
    // The name goes through the same copy and length as the stored node names, so one too long for
    // a node still matches its stored form.
    char wanted[kNodeNameLength];
    copy_name(wanted, name, kNodeNameLength);
    return strcasecmp(node_name, wanted) == 0;
}

dNode* loaded_named(long slot, const char* name)
{
    // The first node of a list is a head that holds no object, so the search begins behind it; a
    // slot out of range or a list not yet made finds nothing.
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
    // A craft's node carries its header record in data, while a comet's node is itself the
    // Orbit_str.
    const auto* record = static_cast<const Orbit_str*>(slot == kSpacecraftSlot ? node->data : node);
    return record && record->label ? record->label : node->name;
}

// Entries are found by their text, so this has to run while the label passed in still exists.
void remove_from_list_views(const char* text)
{
    remove_item_from_lvX(win::center_other, Objects_list, List_item, text, 0);
    remove_item_from_lvX(win::list, Bodies_list, List_item, text, 0);
    remove_item_from_lvX(win::vp_other, Body_list, List_item, text, 0);
}

void offer_placeholder_when_empty()
{
    if (size_lv_listX(Objects_list) == 0)
        add_item_to_lvX(win::center_other, Objects_list, List_item, const_cast<char*>(message_line(Placeholder_line)));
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
    // The trace is looked up by name after the node is freed, so the name is copied out first.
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
    // The trace list is the slot after the object list: 19 has 20, 28 has 29.
    destroy_node(slot, slot + 1, node);
}

// The steps (hundredths of a day) of an open orbit's trace, by the point counter: 34.2 days far
// out, 5 days from 70 to 20 days before and after perihelion, 2 days within 20 days of it.
std::int32_t open_orbit_step(int counter)
{
    // From -1096 days, 30 steps of 34.2 days reach -70, 10 of 5 days reach -20, 20 of 2 days reach
    // +20, 10 of 5 days reach +70, and the last 29 of a 100-point trace end near +1062. A change
    // of Open_orbit_start or of the point count moves the dense part away from perihelion.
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
        // s is the tangent of half the true anomaly: s = 1 gives 90 degrees and a radius of 2q. A
        // perihelion distance of 0 would put the whole arc at the Sun, hence the small substitute.
        const double s = calc_s(date, object);
        const double q = object->peri_dist == 0 ? Smallest_perihelion_au : object->peri_dist;
        return {2 * std::atan(s), q * (1 + s * s)};
    }
    // A hyperbola: the arc the body really follows, through the same instants as a parabola's.
    const double q = object->peri_dist > 0 ? object->peri_dist : Smallest_perihelion_au;
    // The dates are hundredths of a day; they become doubles before the subtraction, so it cannot
    // overflow 32 bits, and the division by 100 gives days.
    const double m = MeanMotion(Sun_gm, q, object->ecc) * (double(date) - double(object->peri_time)) / 100.0;
    Trace_place place{};
    SolveKeplersEqn(m, object->ecc, q, &place.v, &place.r);
    return place;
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
    // The label is the key for both lists, so an object without one is refused, and so is a second
    // one of the same name, which a search by name would not reach.
    if (!load_gen_orb_data(object, folder, file) || !object->label || loaded_named(object_slot, object->label)) {
        free_orbit_str(object);
        return nullptr;
    }
    auto* buffer = static_cast<Orbit_trace_str*>(mallocX(long(sizeof(Orbit_trace_str)), "orbital trace", 0));
    // The trace node is obtained before the object is linked, so a failed allocation leaves the
    // object list as it was.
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
    // These cases split at the same eccentricities as the stepping code: ellipse, parabola,
    // hyperbola.
    t->kind = object->ecc < 1 ? 1 : object->ecc == 1 ? 2 : 3;
    t->count = Trace_points;
    for (int k = 0; k < Trace_points; ++k) {
        // The first call resets the statics and the others continue from them. The loop overwrites
        // the object's true anomaly and position fields, which are left at the last trace point,
        // not at the body's current place.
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
            // 100 points give steps of 3.6 degrees, so the last lies at 356.4 and perihelion is
            // not repeated; a count of 0 or less is taken as 1.
            step = Two_pi / double(count > 0 ? count : 1);
        } else {
            object->true_anom += step;
        }
        v = object->true_anom;
        // The radius of the ellipse at v: axis 2 and eccentricity 0.5 give 1 AU at perihelion and
        // 3 AU at aphelion.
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
    // w is the angle from the ascending node along the orbit. It is projected onto the ecliptic,
    // and the node is added back to give the longitude; with inclination 0 this returns u itself
    // and latitude 0.
    const double w = u - object->node;
    const double sin_w = std::sin(w), cos_w = std::cos(w);
    const double y = sin_w * std::cos(object->incl);
    double l = adjust_quadrant_rads(std::atan2(y, cos_w), cos_w, y) + object->node;
    adjust_angle_rads(&l);
    object->helio_l = l;
    // The clamp keeps a product rounded past 1 from making asin return NaN.
    object->helio_b = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_w * std::sin(object->incl))));
    object->helio_r = r;
}

void destroy_gen_ss_object(long object_slot, long trace_slot, const char* name)
{
    if (!name)
        return;
    // Removing the object takes its trace along; without an object, a trace left under that name
    // is still freed. The lock and the list views are not touched here, unlike in unload_node.
    if (dNode* node = loaded_named(object_slot, name))
        destroy_node(object_slot, trace_slot, node);
    else
        destroy_trace(trace_slot, name);
}

long unload_gen_ss_object(State_str* state, long, char* name, long)
{
    if (!name)
        return 0;
    // Comets and asteroids are searched first, so a name present in both lists unloads that one
    // and leaves the craft.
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
    // The tail is looked up again after each removal because the node just used has been freed;
    // the head stays, so the list can be filled again.
    for (dNode* last = find_last_node(head); last != head; last = find_last_node(head))
        unload_node(state, slot, last);
    state->gen_object_count = 0;
    offer_placeholder_when_empty();
    if (win_open(win::load_spacecraft))
        init_load_spacecraft_window(state, win::load_spacecraft);
    return 1;
}
