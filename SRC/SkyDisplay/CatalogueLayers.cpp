// The catalogue layers of the sky view (see CatalogueLayers.h).  Owns Misc and the screen cache of
// the border vertices; reads gSkytextIs of the redraw to colour the text lists.
#include "SkyDisplay/CatalogueLayers.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/LabelPlacementGrid.h"
#include "SkyDisplay/MoonPhase.h"
#include "SkyDisplay/SKYRENDE.h"
#include "SkyDisplay/SKYRENDE_SUN.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/PI.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MISC_UTL.h"

// Draws the catalogue part of the sky view: star cells, bright stars, deep-sky symbols, lines and
// borders, text, the Sun and Moon, and the landscape outline. The routines follow one pattern:
// walk a list slot or the star cells, turn each position into pixels from the view in State_str,
// test it against the window or view box, then draw. Label colours pass through globals, so
// gSkytextIs must be set before display_skytext is called. Loops that pass 2 to the window test
// rely on one earlier call with 1. Drawn deep-sky objects and bright stars with an id also enter
// the star buffer, except on the printer page.
std::int32_t Misc[6] = {};

namespace {

constexpr long Copy_mode = 8;
constexpr double Half_degree = 0.5 * Deg_to_rad;
// This and Labels_field are about 90 and 30 degrees in radians: display_dso draws points above the
// first, symbols between the two, and symbols that can carry labels at or below the second.
constexpr double Symbols_field = 1.5707963268794;
constexpr double Labels_field = 0.5235987756264667;
constexpr std::int32_t Behind_depth = -30;
// Marks for the x of a border_cache entry, told apart from real pixels only by value. A vertex
// really projected to x = -1000 is just projected again, and one at -999 lies beyond the 150 pixel
// margin of display_cborders, so its segments would not be drawn anyway.
constexpr std::int32_t Border_not_computed = -1000;
constexpr std::int32_t Border_behind = -999;
constexpr long Image_margin = 100;  // the Sun and the Moon are drawn within this of the window
// The stars of a cell that pass the magnitude limit and lie in the box are drawn this many of
// the cell's at a time.
constexpr int Star_run = 256;

// Screen places of the border vertices in this redraw, entry i for vertex i.
std::int32_t border_cache[kBorderVertices][2];

void pen_in_preference_colour(long window, int k)
{
    set_rgbX(window, &gThePreferences.colors[size_t(k)], nullptr);
}

// Guide stars on, neither zooming nor dragging and a field of at most 5 degrees: the
// catalogue stars are only identified, the guide-star layer draws the sky.
bool guide_stars_draw_the_sky(const State_str* state)
{
    return flag_on(state->flags, flag::guide_stars) && !flag_on(state->flags, flag::zooming) &&
           !flag_on(state->flags, flag::dragging) && state->field_of_view <= Guide_star_field;
}

enum class Cell_in_box { none, some, all };

// From the bounds of a cell's stars as they lie now: none of them in the view box, all of them,
// or some that only each star's test tells.
Cell_in_box cell_in_box(const State_str* s, const Ic_cell_str& cell)
{
    const std::int32_t low[3] = {s->range_xmin, s->range_ymin, s->range_zmin};
    const std::int32_t high[3] = {s->range_xmax, s->range_ymax, s->range_zmax};
    bool all = true;
    for (int axis = 0; axis < 3; ++axis) {
        // The comparison is strict, so bounds that merely touch count as overlapping, and one axis
        // without overlap rules the cell out. With a view range of -100 to 100 on every axis, a
        // cell from 101 to 120 on x is out, one from 90 to 120 is partly in, and one from 20 to 40
        // leaves all unchanged.
        if (cell.high[axis] < low[axis] || high[axis] < cell.low[axis])
            return Cell_in_box::none;
        all = all && low[axis] <= cell.low[axis] && cell.high[axis] <= high[axis];
    }
    return all ? Cell_in_box::all : Cell_in_box::some;
}

dNode* node_with_id(dNode* head, int id)
{
    // The walk starts at the second node, so the head's own id is never compared; a null or
    // single-node list gives null.
    for (dNode* node = head ? head->next : nullptr; node; node = node->next) {
        if (node->id == id)
            return node;
    }
    return nullptr;
}

// The label of a deep-sky object: its catalogue's prefix, then its number ("NGC7000"), cut to
// what the text holds.
void dso_label(const char* prefix, int number, char (&text)[32])
{
    // A prefix cut to 31 characters plus the longest int, 11 characters with its sign, takes 42 of
    // the 44 bytes, so to_chars cannot run out of space.
    char whole[sizeof text + 12];
    const size_t length = std::min(std::strlen(prefix), sizeof text - 1);
    std::memcpy(whole, prefix, length);
    char* end = std::to_chars(whole + length, whole + sizeof whole, number).ptr;
    // At most 31 characters are kept, leaving the last byte for the terminator. A 30-character
    // prefix with the number 7000 keeps only the 7, while NGC and 7000 give 7 characters uncut.
    const size_t kept = std::min(size_t(end - whole), sizeof text - 1);
    std::memcpy(text, whole, kept);
    text[kept] = '\0';
}

void draw_dso_record(State_str* state, long window, long second, const Dso_str& dso, long detail, long font,
                     long label_dx, long label_dy)
{
    const long colour = get_dso_color(dso.symbol);
    // The palette index less 50 is the preference index, so 66 to 70 become 16 to 20.
    // get_dso_color returns unlisted types unchanged, and the clamp keeps those in the table: type
    // 8 gives -42 and then 0.
    pen_in_preference_colour(window, int(std::clamp(colour - 50, 0L, long(kPrefColorCount - 1))));
    std::int32_t x = 0, y = 0;
    if (!get_screen_coords_from_rect(state, dso.x, dso.y, dso.z, &x, &y))
        return;
    if (detail >= 2) {
        x -= 3;
        y -= 3;
        draw_symbolX(window, dso.symbol, x, y, -1);
        if (second >= 0)
            draw_symbolX(second, dso.symbol, x, y, colour);
    } else {
        draw_pointX(window, x, y, -1, Copy_mode);
        if (second >= 0)
            draw_pointX(second, x, y, colour, Copy_mode);
    }
    if (flag_on(state->flags, flag::object_labels) && detail == 3) {
        char text[32];
        const char* prefix = dso.catalog < kCatalogCount && Catalogs[dso.catalog] ? Catalogs[dso.catalog] : "";
        dso_label(prefix, int(dso.number), text);
        put_moveable_textX(window, text, x + label_dx, y + label_dy, -1, -1, font, 1);
        if (second >= 0)
            put_moveable_textX(second, text, x + label_dx, y + label_dy, colour, -1, font, 1);
    }
    if (window != win::printer_page)
        put_star_into_buffer(state, dso.id, x, y, static_cast<unsigned char>(colour), kObjectChain);
}

// The label and shadow colours of a text record for the list gSkytextIs names.
void choose_label_colours(const Sky_text_str& record, long colour)
{
    const RGBColor grey{0x5656, 0x5656, 0x5656};
    // The caller sets this global before display_skytext. With 14, 12 or 16 the label colour comes
    // from the preferences and the colour argument is ignored.
    switch (gSkytextIs) {
    case 14:
        gNameColor = gThePreferences.colors[record.code == 70 ? 3 : 4];
        gObjColor = grey;
        return;
    case 12:
        gNameColor = gThePreferences.colors[78];
        gObjColor = grey;
        return;
    case 16:
        gNameColor = gThePreferences.colors[84];
        gObjColor = grey;
        return;
    default: {
        const long c = colour >= 0 ? colour : record.code;
        gNameColor = *ResolveSysColor(c);
        gObjColor = *ResolveSysColor(c == 26 ? 67 : 12);
    }
    }
}

RGBColor inverted_if_near_white(RGBColor c)
{
    // All three channels must be above 60000 for the flip, so 65535, 65535, 0 stays as it is.
    // Three channels of 61000 become 4535 each, which keeps near-white labels visible on the
    // printed page.
    if (c.red > 60000 && c.green > 60000 && c.blue > 60000)
        return RGBColor{std::uint16_t(~c.red), std::uint16_t(~c.green), std::uint16_t(~c.blue)};
    return c;
}

using Screen_point = Landscape_screen_point;

// The first of the leftmost points.
int leftmost(const Screen_point* kept, int n)
{
    int s = 0;
    for (int k = 0, best = 1000; k < n; ++k) {
        if (kept[k].x < best) {
            best = kept[k].x;
            s = k;
        }
    }
    return s;
}

// The landscape profile points inside the window, in profile order; the count.
int collect_landscape_points(State_str* state, long window, const Landscape_point_str* profile, Screen_point* kept)
{
    // The azimuth span may cross zero. With the centre at 0.1 and a field of 0.8 it starts at
    // -0.3, which becomes about 5.98, and ends at 0.5, so from is then greater than to and the
    // span test has to take it as wrapping.
    double from = state->center_az - 0.5 * state->field_of_view;
    double to = state->center_az + 0.5 * state->field_of_view;
    if (from < 0)
        from += Two_pi;
    if (to > Two_pi)
        to -= Two_pi;
    // The result is dropped: the call is here for its effect on the later tests that pass 2, so it
    // must come before the loop and use the same window and margin.
    is_point_inside_window(window, 0, 0, 0, 1);
    int count = 0;
    // A negative azimuth ends the profile early, and the bound covers a profile with no such end
    // mark. At most one point is kept for each entry, so kept needs room for kLandscapePoints.
    for (int k = 0; k < kLandscapePoints && profile[k].azimuth_mrad >= 0; ++k) {
        const double az = profile[k].azimuth_mrad / 1000.0;
        if (!is_point_in_span(az, from, to))
            continue;
        double ra = 0, dec = 0;
        hor_to_ceq(state, state->latitude, profile[k].altitude_mrad / 1000.0, az, &ra, &dec);
        std::int32_t x = 0, y = 0;
        get_screen_coords(state, ra, dec, &x, &y);
        // A point above the top edge is pulled down onto it before the inside test, so -40 becomes
        // 0 and a hill taller than the view still adds to the outline.
        y = std::max(y, 0);
        if (is_point_inside_window(window, x, y, 0, 2))
            kept[count++] = {x, y};
    }
    return count;
}

}  // namespace

long display_ic_stars(State_str* state, Ic_cell_str** cells, long window, long draw)
{
    get_ranges(state);
    const long colour = is_window_colorX(window);
    if (guide_stars_draw_the_sky(state))
        draw = 0;
    if (cells) {
        const int limit = state->mag_limit;
        for (int c = 0; c < kStarCells; ++c) {
            const Ic_cell_str* cell = cells[c];
            const Cell_in_box in_box = cell && cell->count > 0 ? cell_in_box(state, *cell) : Cell_in_box::none;
            if (in_box == Cell_in_box::none)
                continue;
            const bool all_in_box = in_box == Cell_in_box::all;
            // Batches are counted over the cell, not over the stars that pass: 600 stars give runs
            // from 0, 256 and 512, the last covering 88. n can therefore never exceed Star_run,
            // though a batch may hand on few stars or none.
            for (int first = 0; first < cell->count; first += Star_run) {
                const Ic_star_str* run[Star_run];
                int n = 0;
                for (int k = first; k < std::min(first + Star_run, int(cell->count)); ++k) {
                    const Ic_star_str& star = cell->stars[k];
                    if (star.mag_code <= limit && (all_in_box || is_point_in_cone(state, star.x, star.y, star.z)))
                        run[n++] = &star;
                }
                draw_ic_stars_to_sky(state, window, run, n, colour, draw);
            }
        }
    }
    // Runs even when cells is null, so the bright stars do not depend on the catalogue cells being
    // there.
    display_bright_stars(state, window);
    return 1;
}

void display_bright_stars(State_str* state, long window)
{
    const bool guide = flag_on(state->flags, flag::guide_stars);
    const long style = guide ? 10 : state->star_style;
    const bool draw = !guide_stars_draw_the_sky(state);
    const bool colour = is_window_colorX(window) != 0;
    const Display_str& d = state->display;
    const double sx = d.scale_x != 0 ? d.scale_x : 1;
    const double sy = d.scale_y != 0 ? d.scale_y : 1;
    std::int32_t x = d.last_x, y = d.last_y;
    for (const Ic_star_str& star : Bright_stars) {
        // The range is half-open: with limits of 2 and 6, codes 2 to 5 are taken and 6 is not,
        // whereas display_ic_stars includes its limit.
        if (star.mag_code < state->mag_bright_limit || star.mag_code >= state->mag_limit)
            continue;
        std::int32_t depth = 0, h = 0, v = 0;
        rotate_sky(state, star.x, star.y, star.z, &depth, &h, &v);
        if (depth < Behind_depth)
            continue;
        x = d.center_x + to_screen_coord((Ie2_Y - double(h)) / sx);
        y = d.center_y + to_screen_coord((Sef - double(v)) / sy);
        if (state->frame_mode == sky_frame::horizon)
            tilt_local_view(&state->display, &state->turbo, &x, &y);
        // A magnitude code of 0 is not painted, yet such a star still reaches the buffer below if
        // it has an id.
        if (star.mag_code != 0 && draw) {
            if (!colour) {
                draw_mono_starX(window, x, y, star.mag_code, style);
            } else if (style == 3) {
                draw_color_starX(window, x, y, star.mag_code);
            } else {
                // The global is raised for this one call and lowered straight after, since any
                // later drawing that reads it would be affected.
                gUseOrigColor = 1;
                draw_color_starX(window, x, y, star.mag_code);
                gUseOrigColor = 0;
            }
        }
        // This does not depend on draw, so stars left to the guide-star layer are still entered.
        // Each goes into both chains with the same id and place.
        if (star.id != 0 && window != win::printer_page) {
            put_star_into_buffer(state, long(star.id), x, y, star.mag_code, kObjectChain);
            put_star_into_buffer(state, long(star.id), x, y, star.mag_code, kStarChain);
        }
    }
    state->display.last_x = clamp_to_i16(x);
    state->display.last_y = clamp_to_i16(y);
}

long get_dso_color(long type)
{
    switch (type) {
    case 0:
    case 3: return 66;
    case 1:
    case 2:
    case 7: return 70;
    case 4: return 67;
    case 5: return 68;
    case 6: return 69;
    default: return type;
    }
}

void display_dso(State_str* state, long window, long second, long slot)
{
    long detail = 3;
    // The flag forces full detail at any width. Otherwise a field of 2.0 radians gives 1, 1.0
    // gives 2 and 0.4 gives 3; a field equal to a threshold takes the finer level.
    if (!flag_on(state->flags, flag::dso_full_detail))
        detail = state->field_of_view > Symbols_field ? 1 : state->field_of_view > Labels_field ? 2 : 3;
    const Flag_bit classes[4] = {flag::dso_class_1, flag::dso_class_2, flag::dso_class_3, flag::dso_class_4};
    for (long c = 1; c <= 4; ++c) {
        if (flag_on(state->flags, classes[c - 1]))
            display_dso_class(state, window, second, slot, c, detail);
    }
}

void display_dso_class(State_str* state, long window, long second, long slot, long dso_class, long detail)
{
    if (slot < 0 || slot >= kListSlots)
        return;
    const dNode* node = node_with_id(Vt_lists[slot], int(dso_class));
    if (!node)
        return;
    const bool printer = window == win::printer_page;
    const long label_dx = printer ? 6 : 8, label_dy = printer ? 3 : 4, font = printer ? 0 : Label_grid_font;
    for (const auto* buffer = static_cast<const Dso_buff*>(node->data); buffer; buffer = buffer->next) {
        for (const Dso_str& dso : buffer->records) {
            // A zero id ends the whole class, not just this buffer, so buffers chained after it
            // are not read.
            if (dso.id == 0)
                return;
            if (is_point_in_cone(state, dso.x, dso.y, dso.z))
                draw_dso_record(state, window, second, dso, detail, font, label_dx, label_dy);
        }
    }
}

void display_lines(State_str* state, long window, long slot, long pen)
{
    if (state->field_of_view < Half_degree || slot < 0 || slot >= kListSlots)
        return;
    is_point_inside_window(window, 0, 0, 20, 1);
    set_pensX(window, pen, -1);
    for (const dNode* node = Vt_lists[slot]; node; node = node->next) {
        // Reset for each node, so the last point of one chain is not joined to the first of the
        // next.
        bool started = false;
        std::int32_t px = 0, py = 0;
        bool p_inside = false;
        for (const auto* point = static_cast<const Line_point_str*>(node->data); point; point = point->next) {
            std::int32_t x = 0, y = 0;
            if (!project_sky_vector(state, point->x, point->y, point->z, &x, &y))
                continue;
            const bool inside = is_point_inside_window(window, x, y, 20, 2) != 0;
            if (started && (inside || p_inside))
                draw_lineX(window, px, py, x, y, -1, -1);
            started = true;
            px = x;
            py = y;
            p_inside = inside;
        }
    }
}

void display_cborders(State_str* state, long window, long slot, long colour)
{
    if (state->field_of_view < Half_degree || slot < 0 || slot >= kListSlots || !Vt_lists[slot])
        return;
    const auto* borders = static_cast<const Cborders_str*>(Vt_lists[slot]->data);
    if (!borders)
        return;
    // Places from the last redraw need not match the present view, so every entry is marked before
    // any pair is read.
    for (auto& entry : border_cache)
        entry[0] = entry[1] = Border_not_computed;
    pen_in_preference_colour(window, int(std::clamp(5 + colour, 0L, long(kPrefColorCount - 1))));
    is_point_inside_window(window, 0, 0, 150, 1);
    const int vertices = std::clamp<int>(borders->vertex_count, 0, kBorderVertices);
    const int pairs = std::clamp<int>(borders->pair_count, 0, kBorderPairs);
    auto project = [&](int i) -> const std::int32_t* {
        std::int32_t* entry = border_cache[i];
        // A vertex named by several pairs is projected on first use and read back from the cache
        // afterwards.
        if (entry[0] == Border_not_computed) {
            const auto& vertex = borders->vertices[i];
            if (!project_sky_vector(state, vertex[0], vertex[1], vertex[2], &entry[0], &entry[1]))
                entry[0] = entry[1] = Border_behind;
        }
        return entry;
    };
    for (int p = 0; p < pairs; ++p) {
        const int a = borders->pairs[p][0], b = borders->pairs[p][1];
        if (a < 0 || a >= vertices || b < 0 || b >= vertices)
            continue;
        const std::int32_t* ea = project(a);
        const std::int32_t* eb = project(b);
        if (ea[0] == Border_behind || eb[0] == Border_behind)
            continue;
        // Both ends must lie within the margin, which is stricter than in display_lines, where one
        // is enough.
        if (is_point_inside_window(window, ea[0], ea[1], 150, 2) &&
            is_point_inside_window(window, eb[0], eb[1], 150, 2))
            draw_lineX(window, ea[0], ea[1], eb[0], eb[1], -1, -1);
    }
}

long display_skytext(State_str* state, long window, long slot, long colour, long font, long mode)
{
    // The setup call comes before the list is tested, so it is made even when there is nothing to
    // write.
    write_text_rect(state, window, 0, 0, 0, nullptr, 0, 0, font, Label_setup_only);
    if (slot < 0 || slot >= kListSlots || !Vt_lists[slot])
        return 1;
    const bool printer = window == win::printer_page;
    // On the sky the star names give way to the names and labels placed before them.
    const long place = window != state->display.draw_win ? 0
                       : slot == kStarNamesSlot          ? Label_where_free
                                                         : Label_holds_place;
    const long flags = printer ? 2 : 2 | Label_shadow | place;
    for (const auto* buffer = static_cast<const Sky_text_buff*>(Vt_lists[slot]->data); buffer; buffer = buffer->next) {
        for (const Sky_text_str& record : buffer->records) {
            if (record.id == 0)
                return 1;
            choose_label_colours(record, colour);
            if (printer)
                gNameColor = inverted_if_near_white(gNameColor);
            if (mode & 1)
                write_text_rect(state, window, record.x, record.y, record.z, record.text, 5, 0, font, flags);
            if (mode & 2) {
                set_rgbX(window, &gNameColor, nullptr);
                draw_rect_point_to_sky(state, window, record.x, record.y, record.z, -1);
            }
        }
    }
    return 1;
}

void display_images(State_str* state, long window)
{
    std::int32_t x = 0, y = 0;
    get_screen_coords(state, state->sun_ra, state->sun_dec, &x, &y);
    if (flag_on(state->flags, flag::sun_image) && is_point_inside_window(window, x, y, Image_margin, 1))
        draw_algo_sun(state, window, x, y, 0);
    // Stored whether or not the picture was drawn, so the place is current with the Sun flag off.
    // Entries 2 and 5, the diameters, are not written here.
    Misc[0] = x;
    Misc[1] = y;
    get_screen_coords(state, state->moon_ra, state->moon_dec, &x, &y);
    if (flag_on(state->flags, flag::moon_image) && is_point_inside_window(window, x, y, Image_margin, 1) &&
        !moon_drawn_as_globe(state))
        draw_algo_moonX(state, window, x, y, state->moon_phase, state->moon_dist, 2, 0);
    Misc[3] = x;
    Misc[4] = y;
}

void outline_landscape_area(long window, const Landscape_screen_point* kept, int n, double width, double height)
{
    const int s = leftmost(kept, n);
    const Screen_point& start = kept[s];
    const Screen_point& last = kept[(s + n - 2) % n];
    area_initX();
    area_moveX(window, start.x, start.y);
    for (int k = 0; k <= n - 2; ++k)
        area_drawX(window, kept[(s + k) % n].x, kept[(s + k) % n].y);
    area_drawX(window, last.x, last.y);
    area_drawX(window, width, last.y);
    area_drawX(window, width, height);
    area_drawX(window, 0, height);
    area_drawX(window, 0, start.y);
    area_drawX(window, start.x, start.y);
}

long init_landscapeX(State_str* state)
{
    set_flag(state->flags, flag::landscape_loaded);
    return 1;
}

void display_landscape(State_str* state, long window)
{
    set_drmdX(window, Copy_mode);
    if (!Vt_lists[kLandscapeSlot])
        init_landscape_list();
    if (!flag_on(state->flags, flag::landscape_loaded))
        init_landscapeX(state);
    if (!flag_on(state->flags, flag::landscape_loaded))
        return;
    const dNode* node = node_with_id(Vt_lists[kLandscapeSlot], state->landscape_kind);
    if (!node || !node->data)
        return;
    Screen_point kept[kLandscapePoints];
    const int n = collect_landscape_points(state, window, static_cast<const Landscape_point_str*>(node->data), kept);
    if (n < 2)
        return;
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    const double height = specs.height;
    outline_landscape_area(window, kept, n, specs.width, height);
    const Screen_point& start = kept[leftmost(kept, n)];
    pen_in_preference_colour(window, 28);
    area_endX(window, -1);
    RGBColor found{};
    set_dsurfX(window);
    // Read only after the area is filled, so that the pixel at the outline's start shows the
    // colour the surface really holds; that colour then becomes system colour 73.
    GetCPixel(short(start.x), short(start.y), &found);
    // ctSize in a Macintosh colour table is the last index, not the count, so 73 is enough for
    // entry 73 to exist.
    if (gSysColors && *gSysColors && (**gSysColors).ctSize >= 73)
        (**gSysColors).ctTable[73].rgb = found;
    draw_lineX(window, 0, long(height), 0, long(height), 64, Copy_mode);
}

void refresh_fixed_items(State_str* state, long window)
{
    if (flag_on(state->flags, flag::stars))
        display_ic_stars(state, Ic_stars, win::back_buffer, 1);
    if (flag_on(state->flags, flag::const_names)) {
        // Has to be set first: with 14, choose_label_colours takes preference colour 3 or 4, and
        // the -1 passed as colour plays no part.
        gSkytextIs = 14;
        display_skytext(state, window, kConstNamesSlot, -1, 3, 1);
    }
    if (flag_on(state->flags, flag::const_lines)) {
        pen_in_preference_colour(window, 29);
        display_lines(state, window, kConstLinesSlot, -1);
    }
}
