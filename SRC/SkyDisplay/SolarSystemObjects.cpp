// The solar-system bodies on the sky (see SolarSystemObjects.h).  Owns the centre and field of
// the last drawing, which tell whether the trails may be shown; reads the preferences' body
// colours and writes the bodies' screen places and tails, and Misc's Moon entries off the
// Earth.
#include "SkyDisplay/SolarSystemObjects.h"

#include <cstring>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Planets.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/PREFS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/OffEarthOverlay.h"
#include "SkyDisplay/OffEarthProjection.h"
#include "ToolWindows/PI.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/MISC_UTL.h"

namespace {

constexpr long Copy_mode = 8;
constexpr long Xor_mode = 10;
constexpr long Trail_colour = 70;
constexpr long Label_font = 18;
constexpr long Label_mode = 1;
constexpr long Globe_label_line = 67;
constexpr long Bounds_margin = 50;
constexpr long Tail_margin = 60;
constexpr double Tail_anomaly = 0.12217304764617556;    // 7 degrees
constexpr double Tail_anomaly_far = 6.161012259353824;  // 353 degrees
constexpr double Longest_tail_au = 0.6;
// Off the Earth a body counts as visible only with x from 0 to this value; y is not tested.
constexpr std::int32_t Widest_oev_x = 2047;
constexpr int Sun_id = 1;
constexpr int Moon_id = 2;
constexpr unsigned char Moon_attribute = 28;
constexpr int Sun_name = 9;
constexpr int Moon_name = 10;
constexpr std::size_t Name_compare = 20;
// Preference drawing colours.
constexpr int Comet_colour = 80;
constexpr int Minor_planet_colour = 79;
constexpr int Other_body_colour = 78;
constexpr int Spacecraft_colour = 81;
constexpr int Moon_colour = 1;
constexpr int Drop_below_colour = 76;
constexpr int Drop_above_colour = 77;
constexpr RGBColor White{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor Black{0, 0, 0};

// No right ascension from 0 to two pi and no real field equals -1, so the first drawing finds no
// earlier view to match and shows no trails.
double old_ra = -1;
double old_fov = -1;

const RGBColor& preference_colour(int k)
{
    return gThePreferences.colors[size_t(k)];
}

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

long day_of(const State_str* state, long slot)
{
    // Only spacecraft have element sets that depend on the day. jd100 counts hundredths of a day,
    // so 245154550 gives day 2451545; the other lists ask with day 0.
    return slot == kSpacecraftSlot ? state->gmt_date.jd100 / 100 : 0;
}

// Calls visit(node, element set, record) for every node of the list with an element set on the
// day: a spacecraft's segment of the day with its first record, any other body twice itself.
template <typename Visit>
void for_each_body(State_str* state, long slot, Visit visit)
{
    // The first node is the list's head and not a body, so the walk starts behind it. A missing
    // list visits nothing.
    dNode* head = Vt_lists[slot];
    if (!head)
        return;
    // The next node is read after the visit, so a visitor must not free or unlink the node it is
    // given.
    for (dNode* node = head->next; node; node = node->next) {
        Orbit_str* record = nullptr;
        // A body without elements for the day is passed over silently. Visitors take the place
        // from `set` and the switch and history from `record`; for most bodies both are the same
        // object, so a write to one shows in the other.
        if (Orbit_str* set = get_orbit(node, std::int32_t(slot), std::int32_t(day_of(state, slot)), &record))
            visit(node, set, record ? record : set);
    }
}

void place_body(Orbit_str* set, Orbit_str* record, bool visible, std::int32_t x, std::int32_t y)
{
    // The old place must be saved before the new one overwrites it, as draw_trails marks it. The
    // history is kept in the record only, because a spacecraft's set can change from one day to
    // the next.
    record->prev_x = record->screen_x;
    record->prev_y = record->screen_y;
    // Screen places are stored in 16 bits. An invisible body gets Not_on_screen in both
    // coordinates, whatever the projection returned.
    const std::int16_t sx = visible ? clamp_to_i16(x) : std::int16_t(Not_on_screen);
    const std::int16_t sy = visible ? clamp_to_i16(y) : std::int16_t(Not_on_screen);
    set->screen_x = record->screen_x = sx;
    set->screen_y = record->screen_y = sy;
    record->visible = visible ? 1 : 0;
}

// How a body is drawn: its glyph (a magnitude code, 0 not drawn), whether it gets its name and
// its colour.
struct Look {
    long glyph;
    // Only tested against zero: any other value lets the name be drawn.
    long label;
    RGBColor colour;
};

Look list_look(long slot, const Orbit_str* body, bool colour_window)
{
    if (slot == kGenObjectsSlot) {
        // Without colour the kinds cannot be told apart by their pen, so comets, minor planets and
        // the rest share one glyph.
        if (!colour_window)
            return {15, 15, White};
        const int k = body->kind == Comet_orbit      ? Comet_colour
                      : body->kind == Asteroid_orbit ? Minor_planet_colour
                                                     : Other_body_colour;
        return {28, 28, preference_colour(k)};
    }
    if (slot == kSpacecraftSlot)
        return {body->glyph, body->glyph, preference_colour(Spacecraft_colour)};
    return {body->glyph, body->glyph, White};
}

// The planets by identifier (the node's on the Earth, the off-Earth view's otherwise); the
// glyph also serves as the label value unless another is given.
Look planet_look(const State_str* state, long window, const Orbit_str* body, Look look)
{
    // Off the Earth an entry is recognised by oev_id and not by id, so code that compares
    // identifiers has to choose by view mode, as display_ss_objects does for the body ridden.
    const bool on_earth = state->view_mode == viewing::on_earth;
    const bool colour_window = is_window_colorX(window) != 0;
    const bool printer = window == win::printer_page;
    const auto with = [&](long glyph, int colour) { return Look{glyph, glyph, preference_colour(colour)}; };
    // The two inner planets differ by target: black glyph 64 on paper and 28 elsewhere when seen
    // from the Earth; off the Earth 28 in colour and white 15 without.
    const auto inner = [&](int colour) {
        if (on_earth)
            return printer ? Look{64, 64, Black} : with(28, colour);
        return colour_window ? with(28, colour) : Look{15, 15, White};
    };
    switch (on_earth ? body->id : body->oev_id) {
    case 101: return inner(5);
    case 102: return inner(6);
    // Seen from the Earth, the Earth itself gets glyph 0, which makes display_ss_objects skip it.
    case 103: return on_earth ? Look{0, 0, White} : with(body->glyph, 7);
    case 104: return with(body->glyph, 8);
    case 105: return with(body->glyph, 9);
    case 106: return with(body->glyph, 10);
    case 107: return with(66, 12);
    case 108: return with(66, 11);
    case 109:
        if (on_earth)
            return Look{12, 40, preference_colour(13)};
        return colour_window ? with(40, 13) : Look{15, 15, White};
    default: return look;
    }
}

const char* display_name(const Orbit_str* body)
{
    return localize_name(body->label ? body->label : body->name);
}

void draw_glyph(State_str* state, long window, long x, long y, long glyph, const RGBColor& colour)
{
    if (!is_window_colorX(window)) {
        draw_mono_starX(window, x, y, glyph, state->star_style);
        return;
    }
    // The colour reaches draw_color_starX through these globals. The switch is put back to 0 at
    // once, or later stars would take this body's colour; gObjColor itself keeps the value.
    gObjColor = colour;
    gUseObjColor = 1;
    draw_color_starX(window, x, y, glyph);
    gUseObjColor = 0;
}

void draw_label(long window, const char* name, long x, long y, RGBColor colour)
{
    // A nearly white name would vanish on paper, so it is inverted: 65535 becomes 0 and 61000
    // becomes 4535. One component at 60000 or less leaves the colour as it is.
    if (window == win::printer_page && colour.red > 60000 && colour.green > 60000 && colour.blue > 60000)
        colour = RGBColor{UInt16(~colour.red), UInt16(~colour.green), UInt16(~colour.blue)};
    set_rgbX(window, &colour, nullptr);
    put_textX(window, name, x, y, -1, -1, Label_font, Label_mode);
}

// Beside the drawn globe of body `id` (its radius over 6 pixels) a label placed from (x, y)
// moves out to the globe's upper right; false, and the place left, when there is no such globe.
bool label_beside_globe(State_str* state, long id, long x, long y, long* label_x, long* label_y)
{
    if (!on(state, flag::planets_3d))
        return false;
    const Planet_3d_str* globe = get_3d_attrs(id, nullptr);
    // Half the apparent size is the radius. A size of 40 gives 20, and the label moves 14 pixels
    // right and 14 up, since 0.7 is about the cosine of 45 degrees and so meets the globe's edge.
    // A size of 12 gives 6 and returns false.
    const double r = globe ? globe->apparent_size / 2.0 : 0;
    if (r <= 6)
        return false;
    *label_x = long(std::trunc(double(x) + 0.7 * r));
    *label_y = long(std::trunc(double(y) - 0.7 * r));
    return true;
}

void draw_trails(State_str* state, long slot)
{
    for_each_body(state, slot, [&](dNode*, Orbit_str*, Orbit_str* record) {
        // A body that had no place before this one has nothing to mark.
        if (!record->enabled || record->prev_x == Not_on_screen)
            return;
        // The point goes into both surfaces: the sky window shows it at once, and the back buffer
        // still holds it when it is next copied there.
        for (long w : {win::back_buffer, win::sky})
            draw_pointX(w, record->prev_x, record->prev_y, Trail_colour, Copy_mode);
    });
}

// A screen place of a heliocentric point (20-mile units) in the off-Earth view.
bool off_earth_point(State_str* state, long window, Long_point_str point, std::int32_t* x, std::int32_t* y)
{
    // Every target but the printer page, the back buffer included, uses the sky window's
    // projection.
    const std::int32_t projection = window == win::printer_page ? win::printer_page : win::sky;
    off_earth_screen_coords(state, projection, &point, nullptr, x, y, Oe_first_point);
    return *x != Not_on_screen;
}

Long_point_str helio_point(double l, double b, double r_au)
{
    Long_point_str p;
    // The longitude goes in negated. Comet tails and drop lines both get their points here, so a
    // change of sign would turn both; it must agree with the projection that places the bodies
    // themselves.
    convert_hcoords_to_rect(-l, b, trunc_to_i32(r_au * Units_per_au), &p.x, &p.y, &p.z);
    return p;
}

// The head and the end of a comet's tail of the given length (AU): on the Earth the comet and a
// copy of it half that length farther from the Sun; off the Earth the comet and the point that
// length farther out, in perspective.
bool tail_ends(State_str* state, long window, Orbit_str* comet, double length_au, std::int32_t end[4])
{
    if (state->view_mode != viewing::on_earth) {
        get_oev_screen_coords(state, comet, &end[0], &end[1], 1);
        // A head that is off the screen ends the test, and end[2] and end[3] are then not written.
        // Callers may use the ends only after a true result.
        return end[0] != Not_on_screen &&
               off_earth_point(state, window, helio_point(comet->helio_l, comet->helio_b, comet->helio_r + length_au),
                               &end[2], &end[3]);
    }
    // Works on a copy, because the calculation writes the right ascension and declination into the
    // object it is given; the comet must keep its own. Only the distance grows, so the copy lies
    // on the same line from the Sun.
    Orbit_str far = *comet;
    far.helio_r += length_au * 0.5;
    calc_object_ceq_pds(state, &far, viewing::on_earth);
    return get_screen_coords(state, comet->ra, comet->dec, &end[0], &end[1]) &&
           get_screen_coords(state, far.ra, far.dec, &end[2], &end[3]);
}

std::uint16_t shown_bit_of(int id, int* word)
{
    *word = 4;
    // The bits run downwards from 0x0020 for 101 to 0x0001 for 106, then go on from the top bit of
    // word 5. Any other identifier gives mask 0, which the caller takes as having no switch.
    switch (id) {
    case 101: return 0x0020;
    case 102: return 0x0010;
    case 103: return 0x0008;
    case 104: return 0x0004;
    case 105: return 0x0002;
    case 106: return 0x0001;
    case 107: *word = 5; return 0x8000;
    case 108: *word = 5; return 0x4000;
    case 109: *word = 5; return 0x2000;
    default: return 0;
    }
}

void set_show_flag(Flag_str* flags, Flag_bit bit, long show)
{
    if (show)
        set_flag(*flags, bit);
    else
        clear_flag(*flags, bit);
}

}  // namespace

// Has to run for a list before display_ss_objects, which projects no body of the list itself but
// draws at the places stored here.
void get_ss_screen_locations(State_str* state, long slot, long view_mode)
{
    bool first = true;
    for_each_body(state, slot, [&](dNode*, Orbit_str* set, Orbit_str* record) {
        std::int32_t x = Not_on_screen, y = Not_on_screen;
        bool visible = false;
        if (view_mode == viewing::on_earth) {
            visible = get_screen_coords(state, set->ra, set->dec, &x, &y) != 0;
        } else {
            // The first body with elements is projected with 1 and the later ones with 2, so
            // `first` must be cleared only after a body has been handled.
            get_oev_screen_coords(state, set, &x, &y, first ? 1 : 2);
            visible = x >= 0 && x <= Widest_oev_x;
        }
        first = false;
        place_body(set, record, visible, x, y);
    });
    if (view_mode == viewing::off_earth) {
        std::int32_t x = 0, y = 0;
        off_earth_screen_coords(state, win::sky, &state->moon_xyz_l, nullptr, &x, &y, Oe_first_point);
        // The Moon's place is kept here for display_oev_moon, as it is computed from the state and
        // not from a list entry. On the Earth both values are left alone.
        Misc[3] = x;
        Misc[4] = y;
    }
}

void display_ss_objects(State_str* state, long window, long slot)
{
    dNode* head = Vt_lists[slot];
    if (!head || !head->next)
        return;
    is_line_inside_window(window, 0, 0, 0, 0, Bounds_margin, 1);
    // The trail points are pixel places, so they are drawn only while the centre's right ascension
    // and the field equal those kept at the end of the last completed call.
    if (on(state, flag::ss_trails) && state->center_ra == old_ra && state->field_of_view == old_fov)
        draw_trails(state, slot);
    const bool colour_window = is_window_colorX(window) != 0;
    // The identifier of the body to which the viewpoint is attached, or -1. That body is left out
    // below, since the observer is on it.
    const long ridden = on(state, flag::vp_attached) ? what_object_are_we_on(state, nullptr) : -1;
    for_each_body(state, slot, [&](dNode*, Orbit_str* set, Orbit_str* record) {
        Look look = list_look(slot, record, colour_window);
        if (slot == kPlanetsSlot)
            look = planet_look(state, window, record, look);
        // A body switched off leaves here, before its tail and drop line, so neither is drawn for
        // it.
        if (look.glyph == 0 || !record->enabled)
            return;
        if (ridden >= 0 && ridden == (state->view_mode == viewing::on_earth ? record->id : record->oev_id))
            return;
        // The tail comes before the glyph, so that the head lies on top of it, and before the
        // window test, so that a tail can reach into view from a head outside.
        if (set->kind == Comet_orbit)
            draw_tail(state, window, set);
        if (on(state, flag::drop_lines) && state->view_mode == viewing::off_earth)
            draw_dropline(state, window, -1, set);
        // A body far off the window is not drawn: in a narrow field its place is held at the
        // edge of the screen coordinates, where its glyph's lines would wrap round.
        if (!is_point_inside_window(window, set->screen_x, set->screen_y, Bounds_margin, 1))
            return;
        // display_ss_object has no colour argument and reads the colour from this global, so it
        // must be set just before each call.
        gObjColor = look.colour;
        display_ss_object(state, window, set, look.glyph, look.label);
    });
    if (state->view_mode == viewing::off_earth && on(state, flag::moon_image))
        display_oev_moon(state, window);
    // Kept only once the list has been drawn; an empty list returns early and leaves the old
    // values.
    old_ra = state->center_ra;
    old_fov = state->field_of_view;
}

void display_ss_object(State_str* state, long window, Orbit_str* object, long glyph, long label)
{
    // Copied at once, because the name is drawn after calls that can change the global.
    const RGBColor colour = gObjColor;
    const long x = object->screen_x, y = object->screen_y;
    draw_glyph(state, window, x, y, glyph, colour);
    // Makes the body clickable. An identifier of 0 could not be found again from a click, and a
    // printed page has no clicks.
    if (object->id != 0 && window != win::printer_page)
        put_star_into_buffer(state, object->id, x, y, static_cast<unsigned char>(glyph), kObjectChain);
    // Venus always has its name, whatever its glyph.
    const bool named = label != 0 || object->id == 102;
    if (!on(state, flag::labels) || !object->enabled || !named)
        return;
    // The usual place, just right of and below the body. label_beside_globe changes it only when
    // it returns true, and then a line ties the name to the body.
    long label_x = x + 4, label_y = y + 6;
    if (label_beside_globe(state, object->id, x, y, &label_x, &label_y))
        draw_lineX(window, x, y, label_x, label_y, Globe_label_line, Copy_mode);
    draw_label(window, display_name(object), label_x, label_y, colour);
}

void draw_tail(State_str* state, long window, Orbit_str* comet)
{
    double m = comet->mean_anom;
    // Folds the last 7 degrees before perihelion onto the first 7 after it: 355 degrees becomes 5.
    // Values between 7 and 353 stay as they are and fail the test below.
    if (m > Tail_anomaly_far)
        m = Two_pi - m;
    // The length falls evenly from 0.6 AU at perihelion through 0.3 at 3.5 degrees to 0 at 7.
    // Beyond that fabs would let it grow again, but no tail is drawn there.
    const double length = std::fabs((Tail_anomaly - m) / Tail_anomaly) * Longest_tail_au;
    std::int32_t end[4] = {};
    // Far from perihelion there is no tail; none is kept either, so that no erasure finds one.
    const bool ends = m < Tail_anomaly && tail_ends(state, window, comet, length, end);
    if (ends && is_line_inside_window(window, end[0], end[1], end[2], end[3], Tail_margin, 1)) {
        if (window == win::printer_page)
            set_rgbX(window, &Black, nullptr);
        else
            set_rgbX(window, &preference_colour(Comet_colour), nullptr);
        // In exclusive-or mode the same line drawn a second time removes itself, which is why its
        // ends are kept in the comet.
        draw_lineX(window, end[0], end[1], end[2], end[3], -1, Xor_mode);
        comet->tail_x1 = clamp_to_i16(end[0]);
        comet->tail_y1 = clamp_to_i16(end[1]);
        comet->tail_x2 = clamp_to_i16(end[2]);
        comet->tail_y2 = clamp_to_i16(end[3]);
        return;
    }
    comet->tail_x1 = comet->tail_y1 = comet->tail_x2 = comet->tail_y2 = std::int16_t(Not_on_screen);
}

void draw_dropline(State_str* state, long window, long second, Orbit_str* object)
{
    if (!on(state, flag::drop_lines) || state->view_mode != viewing::off_earth)
        return;
    Long_point_str foot = helio_point(object->helio_l, object->helio_b, object->helio_r);
    // Must be decided before z is set to 0. A body exactly in the plane counts as below.
    const bool below = foot.z <= 0;
    foot.z = 0;
    std::int32_t fx = 0, fy = 0;
    if (!off_earth_point(state, window, foot, &fx, &fy))
        return;
    const long x = object->screen_x, y = object->screen_y;
    // The line is not clipped: with either end outside the window nothing is drawn.
    if (!is_point_inside_window(window, x, y, 0, 0) || !is_point_inside_window(window, fx, fy, 0, 0))
        return;
    const RGBColor& colour = preference_colour(below ? Drop_below_colour : Drop_above_colour);
    // The foot is projected once, for `window`, and used for both, so `second` must show the same
    // geometry. A negative number means no second window.
    for (long w : {window, second}) {
        if (w < 0)
            continue;
        set_rgbX(w, &colour, nullptr);
        draw_lineX(w, x, y, fx, fy, -1, Copy_mode);
    }
}

void draw_all_droplines(State_str* state, long window, long second, long slot)
{
    if (slot == kGenObjectsSlot && !Vt_lists[kGenObjectsSlot])
        init_orbit_trace_lists();
    for_each_body(state, slot, [&](dNode*, Orbit_str* set, Orbit_str* record) {
        // The switch is read from the record but the place from the set, which matters for
        // spacecraft, where the two can differ.
        if (record->enabled)
            draw_dropline(state, window, second, set);
    });
}

void display_oev_moon(State_str* state, long window)
{
    const long x = Misc[3], y = Misc[4];
    if (x <= 0)
        return;
    const Orbit_str* earth = find_planet(Earth_id);
    // Without an Earth entry its place counts as off the screen.
    const long ex = earth ? earth->screen_x : Not_on_screen, ey = earth ? earth->screen_y : Not_on_screen;
    // Closer than 3 pixels both ways, the Moon would merge with the Earth. With the Earth at (400,
    // 300) a Moon at (402, 299) is left out and one at (403, 300) is drawn.
    if (std::labs(x - ex) <= 2 && std::labs(y - ey) <= 2)
        return;
    const RGBColor& colour = preference_colour(Moon_colour);
    draw_glyph(state, window, x, y, -1, colour);
    if (window != win::printer_page)
        put_star_into_buffer(state, Moon_id, x, y, Moon_attribute, kObjectChain);
    if (!on(state, flag::labels))
        return;
    const char* name = localize_name(Pnames[Moon_name]);
    // With the Earth to the right the name goes to the Moon's left, clear of the Earth. A name 30
    // pixels wide beside a Moon at x = 200 starts at 200 - 40 + 4 = 164 and ends at 194.
    const long shift = ex > x ? get_text_widthX(window, name) + 10 : 0;
    // The Earth's globe, when drawn, sets how far the Moon's label moves out.
    long label_x = x - shift + 4, label_y = y + 6;
    if (label_beside_globe(state, Earth_id, x - shift, y, &label_x, &label_y))
        draw_lineX(window, x, y, label_x, label_y, Globe_label_line, Copy_mode);
    draw_label(window, name, label_x, label_y, colour);
}

void toggle_ss_object(Flag_str* flags, const char* name, long show)
{
    if (!name)
        return;
    if (!Vt_lists[kPlanetTracesSlot])
        init_orbit_trace_lists();
    const auto find = [name](int slot) {
        // The planets' trace list is searched from its first node; in the other lists that node is
        // a head and is passed over.
        dNode* head = Vt_lists[slot];
        return head ? find_node_by_name(slot == kPlanetTracesSlot ? head : head->next, name) : nullptr;
    };
    dNode* body = find(kPlanetsSlot);
    if (!body)
        body = find(kGenObjectsSlot);
    dNode* trace = find(kPlanetTracesSlot);
    if (!trace)
        trace = find(kGenTracesSlot);

    int id = 0;
    // Body and orbit trace are switched together, and only when both exist. The body's node is
    // itself the Orbit_str, while the trace hangs on its node's data.
    if (body && trace && trace->data) {
        static_cast<Orbit_str*>(body)->enabled = std::int16_t(show ? 1 : 0);
        static_cast<Orbit_trace_str*>(trace->data)->shown = std::int16_t(show ? 1 : 0);
        id = body->id;
    } else if (std::strncmp(name, Pnames[Moon_name], Name_compare) == 0) {
        id = Moon_id;
    } else if (std::strncmp(name, Pnames[Sun_name], Name_compare) == 0) {
        id = Sun_id;
    }
    // Only the named body's switch follows: the others keep theirs.
    if (id == Sun_id) {
        set_show_flag(flags, flag::sun_image, show);
    } else if (id == Moon_id) {
        set_show_flag(flags, flag::moon_image, show);
    } else {
        int word = 0;
        // A name found nowhere leaves id at 0, and a body outside 101 to 109 has no bit either;
        // both give mask 0, so no flag changes.
        if (const std::uint16_t mask = shown_bit_of(id, &word))
            set_show_flag(flags, Flag_bit{word, mask}, show);
    }
}
