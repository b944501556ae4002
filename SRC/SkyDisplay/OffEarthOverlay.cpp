// The off-Earth overlay (see OffEarthOverlay.h): the AU grid, the orbit traces with their drop
// lines, the Sun, and a body's screen place off the Earth.
#include "SkyDisplay/OffEarthOverlay.h"

#include <strings.h>

#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/OffEarthProjection.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/MISC_UTL.h"

namespace {

// Draws the off-Earth scene back to front: grid first, then orbits, then the Sun over them. Points
// in heliocentric units go through the projection to become Screen_points, each pair is tested
// against the window with a margin, and the surviving pairs become straight segments. Two things
// persist between calls and must be set up before use: the projection's record of the viewer,
// checked at the start of each pass, and the limits held by the line test, set with a margin
// before the first segment. Orbit points come from trace lists that are filled on the first
// refresh.
constexpr long Copy_mode = 8;
constexpr long Grid_margin = 100;
constexpr long Orbit_margin = 400;
// Five steps each side of the Sun give 11 lines each way, so 121 crossings; index 5 is the line
// through the Sun.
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

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

// The Earth's orbit has no drop lines: it lies in the ecliptic.
bool is_the_earths(const dNode* trace)
{
    // Only the first five letters are compared and case is ignored, so anything after the name in
    // the trace does not matter.
    return strncasecmp(trace->name, Pnames[2], Earth_name_letters) == 0;
}

long projection_of(long window)
{
    // Any surface other than the printer page, such as an off-screen one, uses the sky window's
    // projection.
    return window == win::printer_page ? win::printer_page : win::sky;
}

// Both coordinates start as the marker the projection leaves for a point too far behind the
// viewer, so an unplaced point can be recognised.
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
    // The zero margin and mode make this a pure test against limits set earlier; a drawing routine
    // must make the set-up call with its own margin first.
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
    // Starting a pass here refreshes the viewer and the clip limits whatever was drawn before. The
    // test is against the projection's window, while the drawing may go to another surface.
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
    // The colour override is global, so it is switched on for this one glyph and off straight
    // after; left on, it would reach stars drawn later.
    gObjColor = gThePreferences.colors[Sun_preference_colour];
    gUseObjColor = 1;
    draw_color_starX(drawing, x, y, Sun_glyph);
    gUseObjColor = 0;
}

}  // namespace

void refresh_oev(State_str* state, long projection, long drawing)
{
    // An empty planet slot stands for traces not yet loaded. They are loaded here even when the
    // orbits are switched off.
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
    // The spacing is cut to whole units once, so all crossings are exact multiples of it. With a
    // step of 1 AU, i = 0 lies at -5 AU, i = 5 at the Sun and i = 10 at +5 AU.
    const std::int32_t step = trunc_to_i32(state->au_grid_step * Units_per_au);
    Screen_point grid[Grid_side][Grid_side];
    for (int j = 0; j < Grid_side; ++j)
        for (int i = 0; i < Grid_side; ++i) {
            const Long_point_str p{std::int32_t((i - Grid_half) * double(step)),
                                   std::int32_t((j - Grid_half) * double(step)), 0};
            // Each crossing is projected once and kept, because rows and columns share it. Only
            // the very first carries the flag that checks the viewer; the rest rely on it.
            grid[j][i] = project(state, window, p, i == 0 && j == 0 ? Oe_first_point : 0);
        }
    // No line is tested here: the call sets the limits, with the grid's margin, for every test
    // below.
    is_line_inside_window(window, 0, 0, 0, 0, Grid_margin, 1);
    for (int j = 0; j < Grid_side; ++j)
        for (int i = 0; i + 1 < Grid_side; ++i) {
            // Row 5 has y = 0, so segments 5 to 9 run from the Sun along +x and take the axis
            // colour; segments 0 to 4 of that row stay plain.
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
    // A slot out of range is treated like an empty list and draws nothing.
    dNode* head = slot >= 0 && slot < kListSlots ? Vt_lists[slot] : nullptr;
    if (!head)
        return;
    long step = 1;
    // Planet traces are thinned to every second or third point; the other lists keep every point.
    if (slot == kPlanetTracesSlot)
        step = (state->math_flags & 1) ? 3 : 2;
    // The planet the viewer rides on has no orbit drawn; a ridden comet's or asteroid's trace
    // is hidden with the body itself.
    const long ridden =
        slot == kPlanetTracesSlot && on(state, flag::vp_attached) ? what_object_are_we_on(state, nullptr) : -1;
    // The spacecraft list's head is passed over. A node without data ends the walk, so nothing
    // after it is drawn.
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
    // The count is clamped because it sizes the reads from the trace and the writes into the fixed
    // arrays below.
    const int count = trace->count < 0 ? 0 : trace->count > kMaxTracePoints ? kMaxTracePoints : trace->count;
    if (step < 1)
        step = 1;
    is_line_inside_window(window, 0, 0, 0, 0, Orbit_margin, 1);
    const bool drops = on(state, flag::orbit_drop_lines) && !is_the_earths(node);
    // Every point is projected before a line is drawn: a projection then need not wait for the
    // line before it, and the trace costs little more than its lines.  A drop line falls from
    // every second point to the ecliptic.
    const int stride = int(step), visited = (count + stride - 1) / stride;
    // The visited count rounds up: 10 points at stride 3 give (10 + 2) / 3 = 4 visits, at 0, 3, 6
    // and 9, never past the last point. A count of 0 gives no visits, and all the loops fall
    // through.
    std::int32_t xs[kMaxTracePoints], ys[kMaxTracePoints], feet_x[kMaxTracePoints], feet_y[kMaxTracePoints];
    off_earth_trace_screen_coords(state, trace->x, trace->y, trace->z, stride, visited, xs, ys);
    // Feet belong to the odd visits only, so they start one stride in and advance by two. In the
    // same example, visits 1 and 3 use points 3 and 9, stored as feet 0 and 1, which is why the
    // loop reads index n / 2. The null z puts them in the ecliptic.
    if (drops)
        off_earth_trace_screen_coords(state, trace->x + stride, trace->y + stride, nullptr, 2 * stride, visited / 2,
                                      feet_x, feet_y);
    auto point_at = [&](int n) { return Screen_point{xs[n], ys[n]}; };
    for (int n = 0; n < visited; ++n) {
        const Screen_point point = point_at(n);
        if (n > 0) {
            const Screen_point before = point_at(n - 1);
            // A segment needs both ends placed; otherwise it would run off to the marker position.
            if (inside(window, before, point) && before.x != Not_on_screen && point.x != Not_on_screen)
                draw_segment(window, before, point, colour);
        }
        if (drops && n % 2 == 1 && point.x != 0) {
            const Screen_point foot{feet_x[n / 2], feet_y[n / 2]};
            if (inside(window, point, foot) && foot.x != 0) {
                draw_segment(window, point, foot, Drop_line_colour);
                // Heights are not kept with the projected points, so the visit number is turned
                // back into a trace index. A height of exactly 0 takes the below colour.
                const int i = n * stride;
                draw_pointX(window, foot.x, foot.y, trace->z[i] < 1 ? Foot_below_colour : Foot_above_colour, Copy_mode);
            }
        }
    }
    // Only kind 1 is closed. The joining segment also bridges points the stride left out: with 11
    // points at stride 3 it runs from point 9 back to point 0, past point 10.
    if (trace->kind != 1 || visited < 2)
        return;
    const Screen_point first = point_at(0), last = point_at(visited - 1);
    if (first.x != 0 && last.x != 0 && inside(window, first, last))
        draw_segment(window, last, first, colour);
}

long get_oev_screen_coords(State_str* state, Orbit_str* object, std::int32_t* x, std::int32_t* y, long flag)
{
    // The longitude is negated because y in this frame grows toward decreasing longitude.
    Long_point_str p = helio_point(-object->helio_l, object->helio_b, object->helio_r);
    // Only the lowest flag bit is passed on, and the clip test is always added. A result of 0 can
    // come with real coordinates, for a body outside the window, or with the off-screen marker,
    // for one far behind, so callers should go by the result.
    const std::int32_t flags = std::int32_t(flag & 1) | Oe_clip_test;
    return off_earth_screen_coords(state, win::sky, &p, nullptr, x, y, flags);
}
