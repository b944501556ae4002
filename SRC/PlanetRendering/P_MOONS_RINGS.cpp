// Saturn's rings as bands between pairs of its ring circles: flat bands in the ring colours
// without textures, textured bands with the planet's shadow painted into the ring map beside
// the textured globe.  The far half goes before the globe, the near half after it.

#include "PlanetRendering/P_MOONS.h"

#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_API.h"
#include "PlanetRendering/VELL_POLY.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <cmath>
#include <vector>

// Both ways of drawing the rings start from the globe's projected ring circles and shift them by
// the planet's screen offset. The flat way gathers a band's points, turns the list so that it runs
// on without a jump, and traces the inner edge out and the outer edge back as one area. The
// textured way paints the shadow into the ring texture first, then draws one quadrilateral per
// circle segment. Mode bits choose the half, so a caller goes through either way once before the
// globe and once after it.
const std::int16_t Ring_binder[10] = {0, 1, 1, 2, 2, 3, 4, 5, 5, 6};

namespace {

struct Band_point {
    std::int32_t inner_x, inner_y, outer_x, outer_y;
    int k;
};

constexpr int Band_ring_points = Ring_points;

// The points of one band for a half: the far half the whole circle, closing on points 0 and
// 1; the near half the points in front with one more at each end where the ring goes behind.
std::vector<Band_point> collect(const Planet_3d_str* p, const Ring_str& inner, const Ring_str& outer, long mode)
{
    // Smaller x is nearer the viewer; the 20 units keep points level with the planet's own
    // position out of the near half.
    const std::int32_t limit = p->view_position.x - 20;
    std::vector<Band_point> points;
    const auto take = [&](int k) {
        points.push_back({inner.points[k].sx - p->screen_dx, inner.points[k].sy - p->screen_dy,
                          outer.points[k].sx - p->screen_dx, outer.points[k].sy - p->screen_dy, k});
    };
    if (mode & 2) {
        for (int k = 1; k < Band_ring_points; ++k)
            take(k);
        take(0);
        take(1);
        return points;
    }
    // The inner circle alone decides for both edges, so the two edges of a band keep the same
    // points and stay paired by index.
    const auto in_front = [&](int k) { return inner.points[k].x <= limit; };
    for (int k = 1; k < Band_ring_points; ++k) {
        const int next = (k + 1) % Band_ring_points;
        if (in_front(k) || in_front(next) || in_front(k - 1))
            take(k);
    }
    return points;
}

// The near run read continuously across point 0: the lists start after the first gap.
void reorder(std::vector<Band_point>& points)
{
    // A near run 1, 2, 3, 40, 41 becomes 40, 41, 1, 2, 3. The whole circle comes through here too:
    // 1, 2 ... last, 0, 1 jumps at 0 and becomes 0, 1, 1, 2 ... last, where the doubled point adds
    // an edge of no length.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (std::abs(points[i].k - points[i - 1].k) >= 2) {
            std::vector<Band_point> turned(points.begin() + long(i), points.end());
            turned.insert(turned.end(), points.begin(), points.begin() + long(i));
            points = std::move(turned);
            return;
        }
}

// Needs at least one point, since it starts from the front of the list. The printer gets a plain
// outline; other surfaces collect an area that is filled at the end.
void trace_band(long surface, const std::vector<Band_point>& points, long mode, long colour, long pattern)
{
    const bool printer = surface == win::printer_page;
    const auto move = [&](std::int32_t x, std::int32_t y) {
        if (printer)
            move_toX(surface, x, y);
        else
            area_moveX(surface, x, y);
    };
    const auto draw = [&](std::int32_t x, std::int32_t y) {
        if (printer)
            line_toX(surface, x, y, 0, 0);
        else
            area_drawX(surface, x, y);
    };
    if (!printer)
        area_initX();
    move(points.front().inner_x, points.front().inner_y);
    for (std::size_t i = 1; i < points.size(); ++i)
        draw(points[i].inner_x, points[i].inner_y);
    for (std::size_t i = points.size(); i-- > 0;)
        draw(points[i].outer_x, points[i].outer_y);
    // After reordering, the whole circle ends at the last point, with its outer edge traced back
    // to 0. Going to the outer and then the inner last point closes the outer circle and returns
    // along the same cut, so the hole stays unfilled.
    if (mode & 2) {
        draw(points.back().outer_x, points.back().outer_y);
        draw(points.back().inner_x, points.back().inner_y);
    }
    if (!printer && Poly_buff) {
        set_patX(surface, pattern);
        area_endX(surface, colour);
        set_patX(surface, 0);
    }
}

}  // namespace

void draw_saturns_rings(State_str*, long surface, Planet_3d_str* p, long mode)
{
    const Planet_geo_str* view = p->globe[2];
    if (!view || !(mode & 8))
        return;
    set_drmdX(surface, 8);
    const bool colour = is_window_colorX(surface) != 0;
    for (int band = 1; band <= 4; ++band) {
        // Bands 1 to 4 read the pairs 1-2, 2-3, 4-5 and 5-6, so the space between circles 3 and 4
        // stays empty.
        const Ring_str* inner = view->rings[Ring_binder[2 * band]];
        const Ring_str* outer = view->rings[Ring_binder[2 * band + 1]];
        if (!inner || !outer)
            continue;
        std::vector<Band_point> points = collect(p, *inner, *outer, mode);
        if (points.empty())
            continue;
        reorder(points);
        // The inner circle supplies the band's colour and pattern; without colour, bands are told
        // from the background by pattern 4.
        trace_band(surface, points, mode, colour ? inner->colour : 0, colour ? inner->pattern : 4);
    }
}

// Rows run from r_inner on the bottom line toward r_outer at the top. The shadow is centred on the
// middle column and narrows outward.
void build_ring_shadow(double radius, double r_inner, double r_outer, long width, long height, std::uint8_t* pixels)
{
    const long half = width / 2;
    for (long r = 0; r < height; ++r) {
        const double rho = r_inner + (r_outer - r_inner) * double(r) / double(height);
        // The half width is the angle whose sine is radius / rho, in columns: 60330 / 74400 gives
        // about 54 degrees, so a 360-column map is darkened from 126 to 233. The cap at 1 keeps
        // asin defined where rho is less than radius.
        const long n = long(std::asin(std::min(1.0, radius / rho)) * 57.29577951 * double(width) / 360.0);
        std::uint8_t* line = pixels + (height - 1 - r) * width;
        for (long c = std::max(0L, half - n); c < std::min(width, half + n); ++c)
            if (line[c] != 0)
                line[c] = 63;
    }
}

void draw_textured_rings(State_str*, long, Planet_3d_str* p, long mode, long sun_depth)
{
    VELL_POLYGON* texture = Vell_planets[Ring_texture_slot];
    const Planet_geo_str* view = p->globe[2];
    if (!texture || !texture->pixels || !view || !view->rings[1] || !view->rings[6] || !DIB_buff)
        return;
    init_texture_polygon(texture, 5, 1000, nullptr);
    // This writes into the shared texture itself. Painting it again for the second half changes
    // nothing, because 63 is replaced by 63 and zero pixels are left alone.
    build_ring_shadow(60330.0, 74400.0, 137000.0, texture->tex_width, texture->tex_height, texture->pixels);
    double alpha = 0;
    long shade = 100;
    if (are_we_on_the_sunny_side_of_the_rings(p, &alpha)) {
        // An alpha of 90 degrees counts as elevation 0 and gives n = 27 and shade 130; elevation
        // 27 gives n = 0 and shade 191.
        const double elevation = std::abs(alpha * 57.29577951 - 90.0);
        const auto n = std::int16_t(27.0 - elevation);
        shade = long((255 - 3 * n) * 0.75);
    }
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    const double du = (texture->tex_width - 1) / 48.0;
    const long v_max = texture->tex_height - 1;
    const Ring_str& inner = *view->rings[1];
    const Ring_str& outer = *view->rings[6];
    const std::int32_t limit = p->view_position.x - 20;
    double u = 0;
    for (int k = 0; k < Ring_points; ++k, u += du) {
        const int next = (k + 1) % Ring_points;
        // A segment counts as near when both inner ends are, so one that straddles the limit goes
        // with the far half and no segment is drawn in both.
        const bool in_front = inner.points[k].x <= limit && inner.points[next].x <= limit;
        if (inner.points[k].x < sun_depth)
            shade = 100;
        if (in_front != ((mode & 1) != 0))
            continue;
        // The sum is kept as a double and cut late, so neighbours share a column: with du = 7.5
        // the segments run 0 to 7, then 7 to 15.
        const long u0 = long(u), u1 = long(u + du);
        const auto vertex = [&](long n, const Globe_point_str& point, long tu, long tv) {
            set_texture_polygon_vertex(texture, n, point.sx - p->screen_dx, point.sy - p->screen_dy, tu, tv, shade,
                                       specs.height);
        };
        vertex(0, outer.points[k], u0, 0);
        // The inner edge takes the bottom texture row, matching the row order of the painted
        // shadow.
        vertex(1, inner.points[k], u0, v_max);
        vertex(2, inner.points[next], u1, v_max);
        vertex(3, outer.points[next], u1, 0);
        vertex(4, outer.points[k], u0, 0);
        DoPoly(texture, DIB_buff);
    }
}
