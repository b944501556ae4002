/*
 * Fills texture polygons by turning their vertices into edges, the edges into two tables with one
 * point per scan line, and each pair of table points into a span of shaded texels. These steps
 * pass their data through the single converter C, so one polygon is filled at a time.
 * init_fast_texture must come before DoPoly, which does nothing without the tables. The written
 * extent grows from polygon to polygon until it is forgotten. shade_vec stands apart and uses none
 * of this state.
 */
#include "PlanetRendering/VELL_POLY.h"

#include "PlanetRendering/VELL_API.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Holds the multiples of 16 from 0 to 240 once each. Added before a division by 256, they turn a
// fraction into a share of pixels: a remainder of 96 is carried to the next level by the six
// entries from 160 up, 6 of 16.
const std::uint8_t ord_tab[4][4] = {{0, 128, 32, 160}, {192, 64, 224, 96}, {48, 176, 16, 144}, {240, 112, 208, 80}};

namespace {

// Edges join neighbouring points and the last is not joined to the first, so a closed outline
// repeats its first vertex: six points give at most five edges.
constexpr int Max_points = 6;
// The edge tables hold at least this many rows, more for a taller target.
constexpr long Least_table = 1024;

struct Converter {
    bool allocated = false;
    IPOINT points[Max_points];
    PAIRS pairs[Max_points];
    int point_count = 0;
    int pair_count = 0;
    std::vector<IPOINT> left, right;
    long left_rows = 0, right_rows = 0;
    long start_y = 0;
    long screen_w = 0, screen_h = 0;
    long space_w = 0, space_h = 0;
    long clip_w = 0, clip_h = 0;
    unsigned char* target = nullptr;
    const std::uint8_t* texture = nullptr;
    long tex_w = 0, tex_h = 0;
    Written_extent written;
};
Converter C;

// The first span replaces the empty extent instead of being merged with it, as its zeros would
// pull top and left to 0.
void note_written(long row, long first, long last)
{
    Written_extent& w = C.written;
    if (w.top >= w.bottom) {
        w = {row, first, row + 1, last + 1};
        return;
    }
    w.top = std::min(w.top, row);
    w.bottom = std::max(w.bottom, row + 1);
    w.left = std::min(w.left, first);
    w.right = std::max(w.right, last + 1);
}

// Level edges are dropped because walk_edge divides by the height; the edges that meet their ends
// already supply that row.
void points2pairs()
{
    C.pair_count = 0;
    for (int i = 0; i + 1 < C.point_count; ++i) {
        const IPOINT& a = C.points[i];
        const IPOINT& b = C.points[i + 1];
        if (a.y == b.y)
            continue;
        C.pairs[C.pair_count++] = a.y < b.y ? PAIRS{a, b} : PAIRS{b, a};
    }
}

bool before(const PAIRS& a, const PAIRS& b)
{
    if (a.top.y != b.top.y)
        return a.top.y < b.top.y;
    if (a.top.x != b.top.x)
        return a.top.x < b.top.x;
    return a.bottom.x < b.bottom.x;
}

// Puts the highest edges first, because pairlines starts its two sides with pairs 0 and 1 and
// hangs the rest below them.
void sortpairs()
{
    for (int i = 0; i < C.pair_count; ++i)
        for (int j = i + 1; j < C.pair_count; ++j)
            if (before(C.pairs[j], C.pairs[i]))
                std::swap(C.pairs[i], C.pairs[j]);
}

// Writes the rows of one edge into a side; an edge that continues the side starts on the
// side's last row (their shared corner).  Rows are counted from the polygon's first scan line
// on the target: rows below the target's bottom or above its top are not written, so that a
// polygon reaching far off the target still fills the part on it.
void walk_edge(const PAIRS& edge, std::vector<IPOINT>& side, long& rows)
{
    const long dy = long(edge.bottom.y) - edge.top.y;
    // Only x needs scaling to 12 fraction bits; shade, u and v come with them. From x 10 to 13
    // over 4 rows the step is 3072, and row 2 gives 47104 >> 12 = 11.
    const long dx = (long(edge.bottom.x - edge.top.x) * 4096) / dy;
    const long dshade = (long(edge.bottom.shade) - edge.top.shade) / dy;
    const long du = (long(edge.bottom.u) - edge.top.u) / dy;
    const long dv = (long(edge.bottom.v) - edge.top.v) / dy;
    const double dz = (edge.bottom.z - edge.top.z) / double(dy);
    // The second bound keeps the row index inside the table, whatever the polygon's height.
    const long last_y = std::min<long>(C.space_h - 1, C.start_y + long(side.size()) - 1);
    const long first_k = std::max(0L, C.start_y - edge.top.y);
    for (long k = first_k; k <= dy && edge.top.y + k <= last_y; ++k) {
        const long row = edge.top.y + k - C.start_y;
        side[std::size_t(row)] = {std::int32_t((long(edge.top.x) * 4096 + k * dx) >> 12),
                                  std::int32_t(edge.top.y + k),
                                  edge.top.z + double(k) * dz,
                                  std::int32_t(edge.top.shade + k * dshade),
                                  std::int32_t(edge.top.u + k * du),
                                  std::int32_t(edge.top.v + k * dv)};
        rows = std::max(rows, row + 1);
    }
}

// Each later edge continues the side that has fewer rows so far. If pair 0 ends after 5 rows and
// pair 1 after 11, the third edge goes to the left table. Needs at least two pairs.
void pairlines()
{
    C.start_y = std::max<long>(C.pairs[0].top.y, 0);
    C.left_rows = C.right_rows = 0;
    walk_edge(C.pairs[0], C.left, C.left_rows);
    walk_edge(C.pairs[1], C.right, C.right_rows);
    for (int i = 2; i < C.pair_count; ++i) {
        if (C.right_rows < C.left_rows)
            walk_edge(C.pairs[i], C.right, C.right_rows);
        else
            walk_edge(C.pairs[i], C.left, C.left_rows);
    }
}

std::uint8_t shaded_texel(const std::uint8_t t, long shade, long x, long y)
{
    if (t == 0)
        return 0;
    // The low four bits are the level, the high four the ramp. Texel 0x3A at shade 200 x 4096
    // gives 2000 / 256, so 0x37 where the dither adds 0 and 0x38 where it adds 128.
    long level = ((t & 15) * (shade / 4096) + ord_tab[y & 3][x & 3]) / 256;
    level = std::clamp<long>(level, Min_inten, Max_inten);
    const std::uint8_t pixel = std::uint8_t(level | (t & 0xF0));
    // Zero means transparent to hzline, so a dark texel of ramp 0 becomes 1 and is still drawn.
    return pixel != 0 ? pixel : std::uint8_t((t & 0xF0) | 1);
}

// One span from a to b: shade and texture step over the span's whole length and start at its
// first pixel on the target, so that a span reaching far past the target's sides (a facet of a
// globe much larger than the window) keeps its texture where it belongs.
void hzline(long y, const IPOINT& a, const IPOINT& b)
{
    if (y < 0 || y >= C.clip_h)
        return;
    // y counts upwards and rows downwards: in a target 480 high, y 1 is row 479, while y 0 gives
    // row 480 and is skipped.
    const long row = C.screen_h - y;
    if (row < 0 || row >= C.screen_h)
        return;
    const long n = long(b.x) - a.x;
    const long dshade = n ? (long(b.shade) - a.shade) / n : 0;
    const long du = n ? (long(b.u) - a.u) / n : 0;
    const long dv = n ? (long(b.v) - a.v) / n : 0;
    const long first = std::max<long>(a.x, 0);
    const long last = std::min({long(b.x), C.clip_w - 1, C.screen_w - 1});
    const long skipped = first - a.x;
    long shade = a.shade + skipped * dshade, u = a.u + skipped * du, v = a.v + skipped * dv;
    if (first <= last)
        note_written(row, first, last);
    unsigned char* out = C.target + row * DIB_RowBytes;
    for (long x = first; x <= last; ++x, shade += dshade, u += du, v += dv) {
        // A u of exactly the texture's width would read one column too far: 256 << 12 in a map 256
        // wide is held at 255.
        const long column = std::clamp<long>(u >> 12, 0, C.tex_w - 1);
        const long line = std::clamp<long>(v >> 12, 0, C.tex_h - 1);
        const std::uint8_t pixel = shaded_texel(C.texture[line * C.tex_w + column], shade, x, y);
        if (pixel != 0)
            out[x] = pixel;
    }
}

void hzlines()
{
    // A row needs a point on both sides, and the sides may have changed places, hence the swap
    // below.
    const long rows = std::min(C.left_rows, C.right_rows);
    for (long r = 0; r < rows; ++r) {
        const IPOINT& a = C.left[r];
        const IPOINT& b = C.right[r];
        if (a.x <= b.x)
            hzline(C.start_y + r, a, b);
        else
            hzline(C.start_y + r, b, a);
    }
}

}  // namespace

void init_fast_texture(long width, long height)
{
    const std::size_t rows = std::size_t(std::max(Least_table, height));
    if (!C.allocated || C.left.size() < rows) {
        C.left.assign(rows, IPOINT{});
        C.right.assign(rows, IPOINT{});
        C.allocated = true;
    }
    C.screen_w = C.space_w = C.clip_w = width;
    C.screen_h = C.space_h = C.clip_h = height;
}

void free_bufs()
{
    C.left = {};
    C.right = {};
    C.allocated = false;
}

void DoPoly(VELL_POLYGON* polygon, unsigned char* target)
{
    if (!C.allocated || !polygon->pixels || !target || C.screen_w <= 0 || C.screen_h <= 0)
        return;
    C.point_count = std::min<int>(polygon->vertex_count, Max_points);
    for (int i = 0; i < C.point_count; ++i) {
        const Vell_vertex& v = polygon->vertices[i];
        C.points[i] = {std::int32_t(v.x), std::int32_t(v.y), v.z, v.shade, v.u, v.v};
    }
    C.target = target;
    C.texture = polygon->pixels;
    C.tex_w = polygon->tex_width;
    C.tex_h = polygon->tex_height;
    points2pairs();
    sortpairs();
    // Fewer than two edges enclose no area, and pairlines reads the first two unchecked.
    if (C.pair_count < 2)
        return;
    pairlines();
    hzlines();
}

Written_extent fast_texture_written()
{
    return C.written;
}

void forget_fast_texture_written()
{
    C.written = {};
}

long shade_vec(const Double_point_str* centre, const Double_point_str* normal, const Double_point_str* light, long soft)
{
    const double lx = light->x - centre->x, ly = light->y - centre->y, lz = light->z - centre->z;
    const double lengths = std::sqrt(normal->x * normal->x + normal->y * normal->y + normal->z * normal->z) *
                           std::sqrt(lx * lx + ly * ly + lz * lz);
    if (lengths == 0)
        return 0;
    // The dot product over both lengths is the cosine. With soft, 0.25 becomes 0.5 and the result
    // 128 instead of 64; the sign is kept, so a side turned from the light stays negative.
    double c = (normal->x * lx + normal->y * ly + normal->z * lz) / lengths;
    if (soft)
        c = c >= 0 ? std::sqrt(c) : -std::sqrt(-c);
    return long(256 * c);
}
