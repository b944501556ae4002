// One globe of the pass: the rings behind it, a flat disc with its night side, a grid of
// latitude and longitude lines or the textured globe, and the rings in front.

#include "PlanetRendering/PLTRNDR1.h"

#include "Astronomy/Angles.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/GEN_3D.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// Draws one globe onto a surface from back to front: rings behind, flat disc and night side, grid
// or texture, rings in front. draw_3d_planetX sets up the projection for the body, projects its
// centre into screen_x and screen_y, and then has set_offset find the shift to the sky's own
// point. Whatever is drawn from projected points subtracts that shift, so both steps must come
// before any drawing. Depth is the view x, and a point no deeper than the globe's centre counts as
// the near side. While Show_vell is set, the disc, the night side, Saturn's rings and the grid are
// left out and the textured globe is drawn instead.
std::int16_t Show_vell = 0;

namespace {

// The reciprocal of the 57.29577951 used in the test below, so a field held at this value measures
// one degree there, to rounding.
constexpr double Hover_field_min = 0.017453292520882225;  // one degree
constexpr long Field_text = 509, Field_title = 510;
constexpr long Warning_box = 3;

// A hover view is at least a degree wide; the first narrowing of a run is told.
void hold_hover_field(State_str* state)
{
    static bool told = false;
    if (!flag_on(state->flags, globe_flag::hover_mode) || state->field_of_view * 57.29577951 >= 1.0)
        return;
    state->field_of_view = Hover_field_min;
    if (told)
        return;
    // Set before the box opens, so a redraw made while it is up cannot open a second one.
    told = true;
    char* text = QorGetString(Field_text);
    char* title = QorGetString(Field_title);
    MessageBox(nullptr, text ? text : "", title ? title : "", Warning_box);
    free_X(text);
    free_X(title);
}

constexpr long Grid_colour = 11;
constexpr long Meridian_colour = 68;
constexpr long Night_colour = 64;

void project_globe(State_str* state, Planet_geo_str* g, long mode)
{
    for (auto& row : g->grid)
        for (Globe_point_str& point : row)
            project_globe_point(state, point, mode);
    project_globe_point(state, g->north, mode);
    project_globe_point(state, g->south, mode);
}

// A segment is dropped whole when either end lies deeper than the globe's centre, so lines stop at
// the last near point and are not cut at the limb. With the centre at depth 5000, ends at 4990 and
// 5010 draw nothing.
void grid_segment(long surface, const Planet_3d_str* p, const Globe_point_str& a, const Globe_point_str& b, long colour)
{
    const std::int32_t depth = p->view_position.x;
    if (a.x > depth || b.x > depth)
        return;
    draw_lineX(surface, a.sx - p->screen_dx, a.sy - p->screen_dy, b.sx - p->screen_dx, b.sy - p->screen_dy, colour, 8);
}

void draw_grid(State_str* state, long surface, const Planet_3d_str* p)
{
    const Planet_geo_str* g = p->globe[2];
    // While zooming or dragging, every other row and column is left out, but the lines that remain
    // keep all their points and so their shape.
    const int step = flag_on(state->flags, globe_flag::zoom_animating) || flag_on(state->flags, flag::dragging) ? 2 : 1;
    for (int r = 0; r < Globe_rows; r += step)
        for (int k = 1; k < Globe_columns; ++k) {
            grid_segment(surface, p, g->grid[r][k - 1], g->grid[r][k], Grid_colour);
            // The last column is joined back to the first to close the circle of latitude.
            if (k == Globe_columns - 1)
                grid_segment(surface, p, g->grid[r][k], g->grid[r][0], Grid_colour);
        }
    for (int c = 0; c < Globe_columns; c += step)
        for (int r = 1; r < Globe_rows; ++r)
            grid_segment(surface, p, g->grid[r - 1][c], g->grid[r][c], c == 12 ? Meridian_colour : Grid_colour);
}

// The drawing offset: the globe's centre on the point the sky layer drew the body at.
// The globe is drawn where the sky drew the body's point: a planet's, and from the Earth the
// Moon's place too; off the Earth the Sun and the Moon are drawn where they project.
void set_offset(State_str* state, Planet_3d_str* p)
{
    // Cleared first, so a body that has no sky point is drawn where it projects and not with the
    // shift of an earlier frame.
    p->screen_dx = 0;
    p->screen_dy = 0;
    if (p->id == 1 || (p->id == 2 && state->view_mode != viewing::on_earth))
        return;
    long x = 0, y = 0;
    if (sky_point_on_earth(state, p->id, &x, &y)) {
        // Projected minus sky position: with the centre projected at x 400 and the sky's point at
        // 390 the shift is 10, and a grid point at 420 is drawn at 410.
        p->screen_dx = std::int16_t(p->screen_x - x);
        p->screen_dy = std::int16_t(p->screen_y - y);
    }
}

void rings_behind(State_str* state, long surface, Planet_3d_str* p, long index)
{
    if (!(p->body_flags & Body_has_rings))
        return;
    // The ring points are projected once here for both passes; rings_in_front relies on this call
    // having been made for the same frame.
    calculate_rings_screen_coords(state, p, p->globe[2]);
    if (index == Globe_saturn) {
        if (!Show_vell)
            draw_saturns_rings(state, surface, p, 10);
    } else {
        draw_outline_rings(state, surface, p, 10);
    }
}

void rings_in_front(State_str* state, long surface, Planet_3d_str* p, long index)
{
    if (!(p->body_flags & Body_has_rings))
        return;
    if (index == Globe_saturn) {
        if (!Show_vell)
            draw_saturns_rings(state, surface, p, 9);
    } else {
        draw_outline_rings(state, surface, p, 1);
    }
}

}  // namespace

void draw_3d_planetX(State_str* state, long surface, long index, Viewpoint_str*, long)
{
    Planet_3d_str* p = Planet_3d[index];
    if (!p || !p->globe[2])
        return;
    hold_hover_field(state);
    const long mode = globe_point_mode(p);
    // The set-up call takes the body's centre and must come before the projections below.
    off_earth_screen_coords2(state, 0, 0, 0, nullptr, nullptr, Oe2_setup, &p->view_position);
    long cx = 0, cy = 0;
    off_earth_screen_coords2(state, p->view_position.x, p->view_position.y, p->view_position.z, &cx, &cy, mode,
                             nullptr);
    p->screen_x = std::int16_t(cx);
    p->screen_y = std::int16_t(cy);
    set_dsurfX(surface);
    const double distance = distance3(double(p->position.x) - Viewp->viewer.x, double(p->position.y) - Viewp->viewer.y,
                                      double(p->position.z) - Viewp->viewer.z);
    set_offset(state, p);
    const long x = p->screen_x - p->screen_dx, y = p->screen_y - p->screen_dy;

    rings_behind(state, surface, p, index);
    if (!Show_vell && surface != win::printer_page) {
        draw_circleX(surface, x, y, p->apparent_size - 5, p->disc_colour, 8, 9, 1);
        // The unshifted centre is passed because draw_nightside takes off the shift itself;
        // passing x and y would apply it twice.
        if (index != Globe_sun)
            draw_nightside(state, surface, p, p->screen_x, p->screen_y, p->apparent_size, distance, 1);
    }
    // The grid's screen points are refreshed only inside this branch. A diameter of 14 stays a
    // plain disc, and 15 gets a surface.
    if (flag_on(state->flags, globe_flag::show_globe_surface) && p->apparent_size > Least_surface_size) {
        project_globe(state, p->globe[2], mode);
        if (!Show_vell)
            draw_grid(state, surface, p);
        else
            draw_fast_rendered_planet(state, surface, p->globe[2], p, index);
    }
    rings_in_front(state, surface, p, index);
}

// Outlines the dark part from the near half of the terminator and an arc about the disc. The near
// points may wrap round the end of the outline array: with points 0, 1, 6 and 7 of eight near,
// near holds them in that order, start becomes 2 and end 1, and the path runs 2, 3, 0, 1.
void draw_nightside(State_str*, long surface, Planet_3d_str* body, long x, long y, long size, double, long fill)
{
    if (body->terminator_slot < 0 || !Terminator[body->terminator_slot])
        return;
    const Terminator_str& outline = *Terminator[body->terminator_slot];
    const std::int32_t depth = body->view_position.x;
    std::vector<Area_point_str> near;
    long start = 0, end = -1;
    bool in_run = false;
    for (int k = 0; k < outline.count; ++k) {
        const Globe_point_str& point = outline.points[k];
        if (point.x <= depth) {
            if (!in_run)
                start = long(near.size());
            near.push_back({point.sx, point.sy});
            in_run = true;
        } else {
            if (in_run)
                end = long(near.size()) - 1;
            in_run = false;
        }
    }
    if (near.empty())
        return;
    // No far point followed a near one, so the run reaches the end of the array and its last point
    // is the end.
    if (end < 0)
        end = long(near.size()) - 1;
    if (fill)
        area_initX();
    const long dx = body->screen_dx, dy = body->screen_dy;
    // Both angles use unshifted points about the unshifted centre; the shift comes off only when
    // drawing.
    const double a1 = angle2(near[std::size_t(start)].x, near[std::size_t(start)].y, std::int32_t(x), std::int32_t(y));
    const double a2 = angle2(near[std::size_t(end)].x, near[std::size_t(end)].y, std::int32_t(x), std::int32_t(y));
    Area_point_str first{}, last{};
    area_arcX(surface, x - dx, y - dy, double((size + 4) / 2), 0, a2, std::abs(a2 - a1), 0, &first, &last);
    for (std::size_t k = std::size_t(start) + 1; k < near.size(); ++k)
        area_drawX(surface, near[k].x - dx, near[k].y - dy);
    // Only a wrapped run has a start other than 0; its second part is added here, and the path
    // then returns to the arc's first point.
    if (start != 0) {
        for (long k = 0; k <= end; ++k)
            area_drawX(surface, near[std::size_t(k)].x - dx, near[std::size_t(k)].y - dy);
        area_drawX(surface, first.x, first.y);
    }
    if (fill && Poly_buff)
        area_endX(surface, Night_colour);
}
