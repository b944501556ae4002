// The textured globe: the globe's grid cut into facets, each facet that faces the viewer a
// texture polygon shaded at its corners and scan-converted into the 8-bit offscreen, which is
// then laid over the back buffer where the globe covers it.

#include "PlanetRendering/PLTRNDR1.h"

#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "PlanetRendering/VELL_API.h"
#include "PlanetRendering/VELL_POLY.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

long Loaded_palette = -1;
long Kept_width = 0, Kept_height = 0;

Double_point_str as_double(const Long_point_str& p)
{
    return {double(p.x), double(p.y), double(p.z)};
}

// The point of band row r (-1 the pole stored second, 23 the one stored first) at column k,
// and its index in the shade and facing tables.
const Globe_point_str& band_point(const Planet_geo_str* g, int r, int k, int* entry)
{
    if (r < 0) {
        *entry = Grid_points + 1;
        return g->south;
    }
    if (r >= Globe_rows) {
        *entry = Grid_points;
        return g->north;
    }
    *entry = r * Globe_columns + k;
    return g->grid[r][k];
}

void shade_the_globe(const State_str* state, Planet_3d_str* body, const Planet_geo_str* view, long index)
{
    const Double_point_str light =
        index == Globe_sun
            ? Double_point_str{0, 0, 0}
            : as_double(Long_point_str{-TInfo.translation.x, -TInfo.translation.y, -TInfo.translation.z});
    const Double_point_str centre = as_double(body->view_position);
    const long soft = flag_on(state->flags, globe_flag::soft_shading) ? 1 : 0;
    const bool facing_used = !(body->view_position.y > -50 && body->view_position.y < 50);
    const auto shade_point = [&](const Globe_point_str& point, int entry) {
        const Double_point_str normal{point.x - centre.x, point.y - centre.y, point.z - centre.z};
        body->vertex_shade[entry] = std::int16_t(shade_vec(&centre, &normal, &light, soft));
        const double towards_viewer = -(normal.x * centre.x + normal.y * centre.y + normal.z * centre.z);
        body->vertex_facing[entry] = facing_used && towards_viewer >= 0 ? 1 : 0;
    };
    for (int r = 0; r < Globe_rows; ++r)
        for (int c = 0; c < Globe_columns; ++c)
            shade_point(view->grid[r][c], r * Globe_columns + c);
    shade_point(view->north, Grid_points);
    shade_point(view->south, Grid_points + 1);
}

// The offscreen of the window's size, its colours brought up to the reference table; `made`
// tells whether it is a new one.
bool ready_offscreen(long w, long h, bool* made)
{
    *made = !DIB_bmi || w != Kept_width || h != Kept_height;
    if (*made) {
        free_textmap_stuff(0);
        create_dibDC(w, h);
    }
    if (!DIB_bmi)
        return false;
    if (gOffColors)
        MyUpdateGWorld(&DIB_bmi, 8, &(*GetGWorldPixMap(DIB_bmi))->bounds, gOffColors, nullptr, 0, __FILE__, __LINE__);
    if (!DIB_bmi)
        return false;
    PixMapHandle pixels = GetGWorldPixMap(DIB_bmi);
    LockPixels(pixels);
    DIB_buff = reinterpret_cast<std::uint8_t*>(GetPixBaseAddr(pixels));
    DIB_RowBytes = GetPixRowBytes(pixels) & 0x3FFF;
    return DIB_buff != nullptr;
}

// Where the scan converter wrote since the offscreen was last cleared, within its w x h.
Written_extent written_within(long w, long h)
{
    Written_extent e = fast_texture_written();
    e.top = std::max(e.top, 0L);
    e.left = std::max(e.left, 0L);
    e.bottom = std::min(e.bottom, h);
    e.right = std::min(e.right, w);
    return e;
}

// The offscreen is 0 but where the scan converter wrote since it was last cleared: only that
// is cleared again, all of it when the offscreen is new.
void clear_offscreen(long w, long h, bool whole)
{
    if (whole) {
        std::memset(DIB_buff, 0, std::size_t(DIB_RowBytes) * std::size_t(h));
    } else {
        const Written_extent e = written_within(w, h);
        for (long y = e.top; y < e.bottom; ++y)
            std::memset(DIB_buff + y * DIB_RowBytes + e.left, 0, std::size_t(std::max(0L, e.right - e.left)));
    }
    forget_fast_texture_written();
}

// The globe's own pixels (those the scan converter wrote: it never writes 0) as a region, so
// that only they are copied over the back buffer and the rest of the sky keeps its colours.
// Only where it wrote since the clear need be looked at.
RgnHandle drawn_region(long w, long h)
{
    RgnHandle region = NewRgn();
    if (!region)
        return nullptr;
    Region& r = **region;
    r.bands.clear();
    const Written_extent e = written_within(w, h);
    short left = short(w), right = 0, top = short(h), bottom = 0;
    for (long y = e.top; y < e.bottom; ++y) {
        const std::uint8_t* row = DIB_buff + y * DIB_RowBytes;
        RegionBand band{short(y), short(y + 1), {}};
        for (long x = e.left; x < e.right;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const long start = x;
            while (x < e.right && row[x] != 0)
                ++x;
            band.runs.push_back({short(start), short(x)});
            left = std::min(left, short(start));
            right = std::max(right, short(x));
        }
        if (!band.runs.empty()) {
            top = std::min(top, short(y));
            bottom = short(y + 1);
            r.bands.push_back(std::move(band));
        }
    }
    if (r.bands.empty()) {
        SetEmptyRgn(region);
        return region;
    }
    r.rgnBBox = Rect{top, left, bottom, right};
    r.rgnSize = 11;
    return region;
}

void composite(long w, long h)
{
    RgnHandle globe = drawn_region(w, h);
    if (!globe)
        return;
    set_dsurfX(win::back_buffer);
    CGrafPtr back = port_of_surfaceX(win::back_buffer);
    if (back && !EmptyRgn(globe)) {
        const Rect area{0, 0, short(h), short(w)};
        CopyBits(reinterpret_cast<const BitMap*>(*GetGWorldPixMap(DIB_bmi)), GetPortBitMapForCopyBits(back), &area,
                 &area, srcCopy, globe);
    }
    DisposeRgn(globe);
}

void draw_facets(Planet_3d_str* body, const Planet_geo_str* view, VELL_POLYGON* slot, long h)
{
    const double du = slot->tex_width / 48.0, dv = slot->tex_height / 24.0;
    const bool facing_used = !(body->view_position.y > -50 && body->view_position.y < 50);
    const std::int32_t depth = body->view_position.x;
    for (int r = -1; r < Globe_rows; ++r)
        for (int k = 0; k < Globe_columns; ++k) {
            const int k1 = k == Globe_columns - 1 ? 0 : k + 1;
            const long u0 = long((slot->tex_width - 1) - k * du), u1 = long((slot->tex_width - 1) - (k + 1) * du);
            const long v = long((slot->tex_height - 1) - (r + 1) * dv);
            const long v_up = long(v - dv);
            int e[4];
            const Globe_point_str* corner[4] = {&band_point(view, r + 1, k, &e[0]), &band_point(view, r + 1, k1, &e[1]),
                                                &band_point(view, r, k1, &e[2]), &band_point(view, r, k, &e[3])};
            int facing = 0, deeper = 0;
            for (int c = 0; c < 4; ++c) {
                facing += body->vertex_facing[e[c]];
                deeper += corner[c]->x > depth;
            }
            if (!((facing_used && facing > 2) || deeper <= 1))
                continue;
            const long tu[4] = {u0, u1, u1, u0};
            const long tv[4] = {v_up, v_up, v, v};
            for (int n = 0; n < 5; ++n) {
                const int c = n % 4;
                set_texture_polygon_vertex(slot, n, corner[c]->sx - body->screen_dx, corner[c]->sy - body->screen_dy,
                                           tu[c], tv[c], body->vertex_shade[e[c]], h);
            }
            DoPoly(slot, DIB_buff);
        }
}

}  // namespace

void load_vell_palette_if_needed(long index)
{
    if (index < 0) {
        Loaded_palette = -1;
        return;
    }
    const Planet_3d_str* p = Planet_3d[index];
    if (!p)
        return;
    if (p->palette_number != Loaded_palette || ColorPalette_reinitialized) {
        if (State)
            State->vell_palette = p->palette_number;
        load_ref_paletteX(win::sky, 1, 254, p->palette_number, Dirs ? Dirs[kDirPalettes] : "");
    }
    ColorPalette_reinitialized = 0;
    Loaded_palette = p->palette_number;
}

long draw_fast_rendered_planet(State_str* state, long surface, Planet_geo_str* view, Planet_attrs_str* body, long index)
{
    if (index > 14 || index < 0 || !Vell_planets[index] || !Vell_planets[index]->pixels)
        return 0;
    VELL_POLYGON* slot = Vell_planets[index];
    load_vell_palette_if_needed(index);
    Win_specs specs{};
    get_window_specsX(&specs, win::sky, 2);
    const long w = (specs.width + 3) / 4 * 4, h = specs.height;
    bool made = false;
    if (w <= 0 || h <= 0 || !ready_offscreen(w, h, &made))
        return 0;
    init_fast_texture(w, h);
    clear_offscreen(w, h, made);
    init_texture_polygon(slot, 5, 1000, nullptr);
    shade_the_globe(state, body, view, index);
    const long sun_depth = -TInfo.translation.x;
    if (index == Globe_saturn)
        draw_textured_rings(state, surface, body, 10, sun_depth);
    draw_facets(body, view, slot, h);
    if (index == Globe_saturn)
        draw_textured_rings(state, surface, body, 9, sun_depth);
    composite(specs.width, h);
    Kept_width = w;
    Kept_height = h;
    return 0;
}
