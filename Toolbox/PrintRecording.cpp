// The printer page as vector drawing (see PrintRecording.h).  Owns the recorded port, its cairo
// page, the clip last given to cairo and the printed text's faces: the screen's font files,
// loaded once and kept for the run, since a PDF takes its glyphs from them when it is finished.
#include "PrintRecording.h"

#include "MacRoman.h"
#include "QDCopyBits.h"
#include "QDOffscreen.h"
#include "QDPorts.h"
#include "QDRegions.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

CGrafPtr gRecordedPort = nullptr;

namespace {

cairo_t* gPage = nullptr;
Region gClip;  // the clip last set on gPage, in local coordinates
bool gClipSet = false;

struct Ink {
    bool draws;
    bool inverts;  // the figure inverts what lies below
    double red, green, blue, alpha;
};

double channel(UInt32 pixel, int shift)
{
    return double((pixel >> shift) & 0xFF) / 255.0;
}

// The colour a figure leaves on paper: the pattern's share of foreground and background pixels
// (the page port is 32-bit, so the context's pixel values are 0x00RRGGBB).
Ink ink_of(const DrawContext& dc)
{
    int ones = 0;
    for (UInt8 row : dc.pattern.pat)
        ones += std::popcount(row);
    if (dc.invertBits)
        ones = 64 - ones;
    const double share = ones / 64.0;
    auto solid = [](UInt32 pixel, double alpha) {
        return Ink{alpha > 0, false, channel(pixel, 16), channel(pixel, 8), channel(pixel, 0), alpha};
    };
    switch (dc.op) {
    case PaintOp::Copy: {
        Ink ink = solid(dc.foreground, 1.0);
        ink.red = ink.red * share + channel(dc.background, 16) * (1 - share);
        ink.green = ink.green * share + channel(dc.background, 8) * (1 - share);
        ink.blue = ink.blue * share + channel(dc.background, 0) * (1 - share);
        return ink;
    }
    case PaintOp::Or: return solid(dc.foreground, share);
    case PaintOp::Bic: return solid(dc.background, share);
    case PaintOp::Xor: return Ink{ones > 0, true, 1, 1, 1, share};
    case PaintOp::Invert: return Ink{true, true, 1, 1, 1, 1};
    }
    return Ink{false, false, 0, 0, 0, 0};
}

FT_Library gFontLibrary = nullptr;
std::map<std::string, cairo_font_face_t*> gTextFaces;  // by font file; null when it did not load

cairo_font_face_t* text_face(const GlyphStyle& style)
{
    const std::string path = FontFilePath(style);
    auto found = gTextFaces.find(path);
    if (found != gTextFaces.end())
        return found->second;
    cairo_font_face_t* face = nullptr;
    FT_Face ft = nullptr;
    if ((gFontLibrary || FT_Init_FreeType(&gFontLibrary) == 0) && FT_New_Face(gFontLibrary, path.c_str(), 0, &ft) == 0)
        face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    gTextFaces[path] = face;
    return face;
}

bool same_region(const Region& a, const Region& b)
{
    if (std::memcmp(&a.rgnBBox, &b.rgnBBox, sizeof a.rgnBBox) != 0 || a.bands.size() != b.bands.size())
        return false;
    for (size_t i = 0; i < a.bands.size(); ++i) {
        const RegionBand &x = a.bands[i], &y = b.bands[i];
        if (x.top != y.top || x.bottom != y.bottom || x.runs.size() != y.runs.size())
            return false;
        for (size_t k = 0; k < x.runs.size(); ++k)
            if (x.runs[k].left != y.runs[k].left || x.runs[k].right != y.runs[k].right)
                return false;
    }
    return true;
}

void add_region_path(const Region& rgn)
{
    for (const RegionBand& band : rgn.bands)
        for (const RegionRun& run : band.runs)
            cairo_rectangle(gPage, run.left, band.top, run.right - run.left, band.bottom - band.top);
}

// Gives cairo the drawing's clip when it changed since the last figure.
void follow_clip(const Region& clip)
{
    if (gClipSet && same_region(gClip, clip))
        return;
    gClip = clip;
    gClipSet = true;
    cairo_reset_clip(gPage);
    cairo_new_path(gPage);
    add_region_path(gClip);
    if (gClip.bands.empty())
        cairo_rectangle(gPage, 0, 0, 0, 0);
    cairo_clip(gPage);
}

// Clip and ink for the next figure; false when it leaves nothing on paper.
bool begin_figure(const DrawContext& dc)
{
    if (!gPage)
        return false;
    Ink ink = ink_of(dc);
    if (!ink.draws)
        return false;
    follow_clip(*dc.clip);
    cairo_new_path(gPage);
    cairo_set_operator(gPage, ink.inverts ? CAIRO_OPERATOR_DIFFERENCE : CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(gPage, ink.red, ink.green, ink.blue, ink.alpha);
    return true;
}

void fill_rect(double left, double top, double width, double height)
{
    cairo_rectangle(gPage, left, top, width, height);
    cairo_fill(gPage);
}

// The path of a shape's outline, inset by `inset` on every side.
void shape_path(const Shape& shape, double inset, double start, double sweep, bool full, bool pie)
{
    const Rect& r = shape.bounds;
    const double left = r.left + inset, top = r.top + inset;
    const double width = r.right - r.left - 2 * inset, height = r.bottom - r.top - 2 * inset;
    if (width <= 0 || height <= 0)
        return;
    if (shape.kind == ShapeKind::Rectangle && full) {
        cairo_rectangle(gPage, left, top, width, height);
        return;
    }
    if (shape.kind == ShapeKind::RoundRect && full) {
        const double rx = std::fmin(width, std::fmax(0.0, shape.ovalWidth - 2 * inset)) / 2;
        const double ry = std::fmin(height, std::fmax(0.0, shape.ovalHeight - 2 * inset)) / 2;
        if (rx <= 0 || ry <= 0) {
            cairo_rectangle(gPage, left, top, width, height);
            return;
        }
        const double corners[4][3] = {{left + width - rx, top + ry, -M_PI / 2},
                                      {left + width - rx, top + height - ry, 0},
                                      {left + rx, top + height - ry, M_PI / 2},
                                      {left + rx, top + ry, M_PI}};
        cairo_new_sub_path(gPage);
        for (const auto& c : corners) {
            cairo_save(gPage);
            cairo_translate(gPage, c[0], c[1]);
            cairo_scale(gPage, rx, ry);
            cairo_arc(gPage, 0, 0, 1, c[2], c[2] + M_PI / 2);
            cairo_restore(gPage);
        }
        cairo_close_path(gPage);
        return;
    }
    // Ovals, and the arcs and wedges of any shape, on the ellipse the rectangle holds; angles
    // run clockwise from 12 o'clock.
    cairo_save(gPage);
    cairo_translate(gPage, left + width / 2, top + height / 2);
    cairo_scale(gPage, width / 2, height / 2);
    if (full) {
        cairo_new_sub_path(gPage);
        cairo_arc(gPage, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(gPage);
    } else {
        const double from = (start - 90) * M_PI / 180, to = (start + sweep - 90) * M_PI / 180;
        if (pie)
            cairo_move_to(gPage, 0, 0);
        cairo_arc(gPage, 0, 0, 1, from, to);
        if (pie)
            cairo_close_path(gPage);
    }
    cairo_restore(gPage);
}

// A copy onto the page goes into the PDF with as many pixels as its source gave each point, at
// least the page's one and at most the print's resolution (and as many as a pixel map's row can
// hold).
constexpr double kPrintDensity = 300.0 / 72.0;
constexpr int kMaxImageColumns = 0x3FFF / 4;

struct Fine_grid {
    int columns, rows;  // of the image covering the copied area
    bool finer;         // more than the page's pixels
    Rect placed;        // the copy's destination on the image's grid
};

int pixels_for(int source, int placed, int covered)
{
    const double per_point = std::clamp(double(source) / placed, 1.0, kPrintDensity);
    return std::clamp(int(std::lround(covered * per_point)), covered, std::max(covered, kMaxImageColumns));
}

// A copy within the page has only the page's pixels to give (and they have changed).
Fine_grid fine_grid(const BitMap& src, const Rect& srcRect, const Rect& dstRect, const Rect& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    Fine_grid grid{pixels_for(srcRect.right - srcRect.left, dstRect.right - dstRect.left, width),
                   pixels_for(srcRect.bottom - srcRect.top, dstRect.bottom - dstRect.top, height),
                   false,
                   {}};
    const double sx = double(grid.columns) / width, sy = double(grid.rows) / height;
    const long edges[4] = {std::lround((dstRect.top - area.top) * sy), std::lround((dstRect.left - area.left) * sx),
                           std::lround((dstRect.bottom - area.top) * sy),
                           std::lround((dstRect.right - area.left) * sx)};
    const bool fits = std::all_of(std::begin(edges), std::end(edges), [](long e) { return std::abs(e) <= 32767; });
    grid.finer =
        fits && (grid.columns > width || grid.rows > height) && src.baseAddr != (**gRecordedPort->portPixMap).baseAddr;
    if (!grid.finer) {
        grid.columns = width;
        grid.rows = height;
        return grid;
    }
    grid.placed = Rect{short(edges[0]), short(edges[1]), short(edges[2]), short(edges[3])};
    return grid;
}

// A pixel map over a cairo image's pixels (both 0x00RRGGBB words).
PixMap map_of(cairo_surface_t* image)
{
    PixMap map{};
    map.baseAddr = reinterpret_cast<Ptr>(cairo_image_surface_get_data(image));
    map.rowBytes = short(cairo_image_surface_get_stride(image) | kPixMapFlag);
    map.bounds = Rect{0, 0, short(cairo_image_surface_get_height(image)), short(cairo_image_surface_get_width(image))};
    map.pixelType = kRGBDirectPixelType;
    map.pixelSize = 32;
    map.cmpCount = 3;
    map.cmpSize = 8;
    return map;
}

}  // namespace

void RecordPortInto(CGrafPtr port, _cairo* cr, double dx, double dy)
{
    gRecordedPort = port && cr ? port : nullptr;
    gPage = gRecordedPort ? cr : nullptr;
    gClipSet = false;
    if (gPage) {
        cairo_identity_matrix(gPage);
        cairo_translate(gPage, dx - port->portRect.left, dy - port->portRect.top);
    }
}

void RecordLine(const DrawContext& dc, Point from, Point to, Point pen)
{
    if (!begin_figure(dc))
        return;
    if (from.h == to.h && from.v == to.v) {
        fill_rect(from.h, from.v, pen.h, pen.v);
        return;
    }
    // The pen hangs below and right of every point of the line, end points included.
    cairo_set_line_width(gPage, std::fmax(pen.h, pen.v));
    cairo_set_line_cap(gPage, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(gPage, from.h + pen.h / 2.0, from.v + pen.v / 2.0);
    cairo_line_to(gPage, to.h + pen.h / 2.0, to.v + pen.v / 2.0);
    cairo_stroke(gPage);
}

void RecordShape(const DrawContext& dc, const Shape& shape, bool frame, Point pen, double start, double sweep,
                 bool full)
{
    if (!begin_figure(dc))
        return;
    if (!frame) {
        shape_path(shape, 0, start, sweep, full, true);
        cairo_fill(gPage);
        return;
    }
    const double width = std::fmax(pen.h, pen.v);
    shape_path(shape, width / 2, start, sweep, full, false);
    cairo_set_line_width(gPage, width);
    cairo_set_line_cap(gPage, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(gPage);
}

void RecordPolygon(const DrawContext& dc, const std::vector<Point>& points)
{
    if (points.size() < 3 || !begin_figure(dc))
        return;
    cairo_move_to(gPage, points[0].h, points[0].v);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(gPage, points[i].h, points[i].v);
    cairo_close_path(gPage);
    cairo_set_fill_rule(gPage, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(gPage);
    cairo_set_fill_rule(gPage, CAIRO_FILL_RULE_WINDING);
}

void RecordRegion(const DrawContext& dc, const Region& rgn)
{
    if (!begin_figure(dc))
        return;
    add_region_path(rgn);
    cairo_fill(gPage);
}

void RecordText(const DrawContext& dc, const GlyphStyle& style, const UInt8* text, int count, Point pen,
                const Rect& box)
{
    if (count <= 0 || !begin_figure(dc))
        return;
    if (dc.op == PaintOp::Copy) {
        cairo_save(gPage);
        cairo_set_source_rgb(gPage, channel(dc.background, 16), channel(dc.background, 8), channel(dc.background, 0));
        fill_rect(box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_restore(gPage);
        cairo_set_source_rgb(gPage, channel(dc.foreground, 16), channel(dc.foreground, 8), channel(dc.foreground, 0));
    }
    cairo_font_face_t* face = text_face(style);
    if (!face)
        return;
    cairo_set_font_face(gPage, face);
    cairo_set_font_size(gPage, style.size);
    FT_Face ft = cairo_ft_scaled_font_lock_face(cairo_get_scaled_font(gPage));
    if (!ft)
        return;
    // The glyphs stand where the screen's text puts them, one per character.
    std::vector<cairo_glyph_t> glyphs;
    double h = pen.h;
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(cairo_glyph_t{FT_Get_Char_Index(ft, FT_ULong(MacRomanToUnicode(text[i]))), h, double(pen.v)});
        h += AdvanceFor(style, text[i]);
    }
    cairo_ft_scaled_font_unlock_face(cairo_get_scaled_font(gPage));
    cairo_show_glyphs(gPage, glyphs.data(), int(glyphs.size()));
    if (style.face & underline)
        fill_rect(pen.h, pen.v + 1, h - pen.h, 1);
}

void RecordCopy(const BitMap& src, const Rect& srcRect, const Rect& dstRect, short mode, const Region& clip)
{
    if (!gPage || !gRecordedPort->portPixMap || clip.bands.empty() || EmptyRect(&srcRect) || EmptyRect(&dstRect))
        return;
    const Rect& area = clip.rgnBBox;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const Fine_grid grid = fine_grid(src, srcRect, dstRect, area);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, grid.columns, grid.rows);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        PixMap map = map_of(image);
        Region everywhere;
        RegionSetRect(everywhere, map.bounds);
        // The page's pixels there (all a copy left when it gave no finer detail), then, on a
        // finer grid, the copy again from its source over them, for the modes that combine.
        CopyPixelArea(**gRecordedPort->portPixMap, map, area, map.bounds, srcCopy, everywhere);
        if (grid.finer)
            CopyPixelArea(src, map, srcRect, grid.placed, mode, everywhere);
        cairo_surface_mark_dirty(image);
        follow_clip(clip);
        cairo_set_operator(gPage, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(gPage, image, 0, 0);
        cairo_matrix_t to_pixels;
        cairo_matrix_init_scale(&to_pixels, double(grid.columns) / width, double(grid.rows) / height);
        cairo_matrix_translate(&to_pixels, -area.left, -area.top);
        cairo_pattern_set_matrix(cairo_get_source(gPage), &to_pixels);
        cairo_pattern_set_filter(cairo_get_source(gPage), CAIRO_FILTER_NEAREST);
        cairo_new_path(gPage);
        cairo_rectangle(gPage, area.left, area.top, width, height);
        cairo_fill(gPage);
    }
    cairo_surface_destroy(image);
}
