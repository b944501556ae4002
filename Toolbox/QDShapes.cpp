// Rectangles, ovals, round rectangles and arcs: the pixels of each shape row by row (a pixel
// belongs to an oval when its centre lies inside the ellipse inscribed in the rectangle),
// frames as the shape less the shape inset by the pen, and the Frame/Paint/Erase/Invert/
// Fill calls on the current port.  Owns the rows of the ovals drawn last (gSmallOvals and
// gLargeOvals) and the spans of the small ones painted or framed last (gOvalSpans).
#include "QDShapes.h"
#include "PrintRecording.h"
#include "QDHeldPixels.h"
#include "QDPorts.h"
#include "QDRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The products of an oval's sides: a side reaches 65535 pixels, its fourth power passes 64 bits.
// Sides below 2^15, all but the largest ovals, keep them within 64 bits.
using Wide = __int128;
constexpr SInt64 kNarrowSide = SInt64(1) << 15;

// Largest s with s*s*hh <= q and s of the parity given (0 even, 1 odd), or -1.
template <class Product>
SInt64 largest_with_parity(Product q, Product hh, int parity)
{
    SInt64 s = SInt64(std::floor(std::sqrt(double(q) / double(hh))));
    while (Product(s + 1) * (s + 1) * hh <= q)
        ++s;
    while (s >= 0 && Product(s) * s * hh > q)
        --s;
    if (s >= 0 && (s & 1) != parity)
        --s;
    return s;
}

// largest_with_parity for the row y2 (in half pixels from the middle) of an oval width x height.
template <class Product>
SInt64 inside_width(SInt64 width, SInt64 height, SInt64 y2)
{
    const Product q = Product(width) * width * (height * height - y2 * y2);
    return largest_with_parity(q, Product(height) * height, int((width + 1) & 1));
}

// Row `row` of an oval width x height, from the left edge of its rectangle.
RowSpan oval_row_from_left(SInt64 width, SInt64 height, SInt64 row)
{
    SInt64 y2 = 2 * row + 1 - height;
    const bool narrow = width < kNarrowSide && height < kNarrowSide;
    SInt64 s = narrow ? inside_width<SInt64>(width, height, y2) : inside_width<Wide>(width, height, y2);
    if (s < 0)
        return RowSpan{0, 0};
    return RowSpan{int((width - 1 - s) / 2), int((width - 1 + s) / 2 + 1)};
}

// The rows of the ovals drawn last, each from the left edge of its rectangle, worked out as they
// are first asked for: the deep-sky symbols and star glyphs come in a few small sizes, the
// reticle's rings in a few large ones, drawn over and over.  The large are kept apart from the
// small, whose many sizes in a frame would push them out; larger still are worked out row by row.
constexpr SInt64 kSmallOvalSide = 64, kKeptOvalSide = 4096;
constexpr RowSpan kRowNotYet{1, 0};

struct Oval_rows {
    SInt64 width = 0, height = 0;
    std::vector<RowSpan> rows;
};

struct Kept_ovals {
    std::array<Oval_rows, 16> ovals;
    size_t next = 0;
    // An oval is asked for row after row, a framed one for its outline's and its hole's rows in turn.
    size_t last = 0, other = 0;
};

Kept_ovals gSmallOvals, gLargeOvals;

bool oval_is(const Oval_rows& oval, SInt64 width, SInt64 height)
{
    return oval.width == width && oval.height == height;
}

Oval_rows& rows_of_oval(Kept_ovals& kept, SInt64 width, SInt64 height)
{
    if (oval_is(kept.ovals[kept.last], width, height))
        return kept.ovals[kept.last];
    std::swap(kept.last, kept.other);
    if (oval_is(kept.ovals[kept.last], width, height))
        return kept.ovals[kept.last];
    for (size_t k = 0; k < kept.ovals.size(); ++k)
        if (oval_is(kept.ovals[k], width, height)) {
            kept.last = k;
            return kept.ovals[k];
        }
    kept.last = kept.next;
    kept.next = (kept.next + 1) % kept.ovals.size();
    Oval_rows& made = kept.ovals[kept.last];
    made.width = width;
    made.height = height;
    made.rows.assign(size_t(height), kRowNotYet);
    return made;
}

RowSpan kept_oval_row(SInt64 width, SInt64 height, SInt64 row)
{
    const bool small = width <= kSmallOvalSide && height <= kSmallOvalSide;
    RowSpan& span = rows_of_oval(small ? gSmallOvals : gLargeOvals, width, height).rows[size_t(row)];
    if (span.left > span.right)
        span = oval_row_from_left(width, height, row);
    return span;
}

RowSpan oval_row(const Rect& r, int v)
{
    SInt64 width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0 || v < r.top || v >= r.bottom)
        return RowSpan{0, 0};
    const RowSpan span = width <= kKeptOvalSide && height <= kKeptOvalSide
                             ? kept_oval_row(width, height, v - r.top)
                             : oval_row_from_left(width, height, v - r.top);
    return span.left < span.right ? RowSpan{r.left + span.left, r.left + span.right} : RowSpan{0, 0};
}

RowSpan round_rect_row(const Rect& r, int ovalWidth, int ovalHeight, int v)
{
    if (v < r.top || v >= r.bottom || r.left >= r.right)
        return RowSpan{0, 0};
    int width = r.right - r.left, height = r.bottom - r.top;
    int ow = std::min(ovalWidth, width), oh = std::min(ovalHeight, height);
    if (ow <= 0 || oh <= 0)
        return RowSpan{r.left, r.right};
    int ovalTop;
    if (v < r.top + oh / 2)
        ovalTop = r.top;
    else if (v >= r.bottom - oh / 2)
        ovalTop = r.bottom - oh;
    else
        return RowSpan{r.left, r.right};
    Rect leftOval{short(ovalTop), r.left, short(ovalTop + oh), short(r.left + ow)};
    Rect rightOval{short(ovalTop), short(r.right - ow), short(ovalTop + oh), r.right};
    RowSpan a = oval_row(leftOval, v), b = oval_row(rightOval, v);
    if (a.left >= a.right || b.left >= b.right)
        return RowSpan{0, 0};
    return RowSpan{a.left, b.right};
}

// The part of an arc's rectangle a pixel lies in, as an angle from the top, clockwise.
double pixel_angle_degrees(const Rect& r, int h, int v)
{
    int width = r.right - r.left, height = r.bottom - r.top;
    double x = double(2 * (h - r.left) + 1 - width) / width;
    double up = double(-(2 * (v - r.top) + 1 - height)) / height;
    double degrees = std::atan2(x, up) * 180.0 / 3.14159265358979323846;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

struct Wedge {
    double start;
    double sweep;  // 0 < sweep < 360, clockwise from start
    bool full;
};

Wedge make_wedge(short startAngle, short arcAngle)
{
    if (arcAngle >= 360 || arcAngle <= -360)
        return Wedge{0, 360, true};
    int start = startAngle, sweep = arcAngle;
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    start %= 360;
    if (start < 0)
        start += 360;
    return Wedge{double(start), double(sweep), false};
}

bool in_wedge(const Wedge& wedge, const Rect& r, int h, int v)
{
    if (wedge.full)
        return true;
    double offset = pixel_angle_degrees(r, h, v) - wedge.start;
    if (offset < 0)
        offset += 360.0;
    return offset < wedge.sweep;
}

Shape inset_shape(const Shape& shape, int penWidth, int penHeight)
{
    Shape inner = shape;
    inner.bounds = Rect{short(shape.bounds.top + penHeight), short(shape.bounds.left + penWidth),
                        short(shape.bounds.bottom - penHeight), short(shape.bounds.right - penWidth)};
    inner.ovalWidth = shape.ovalWidth - 2 * penWidth;
    inner.ovalHeight = shape.ovalHeight - 2 * penHeight;
    return inner;
}

bool shape_empty(const Shape& shape)
{
    return shape.bounds.left >= shape.bounds.right || shape.bounds.top >= shape.bounds.bottom;
}

void emit_wedge_parts(const DrawContext& dc, const Shape& shape, const Wedge& wedge, int v, int left, int right)
{
    if (wedge.full) {
        PaintSpan(dc, v, left, right);
        return;
    }
    // Only the pixels within the clip's bounds are tested against the wedge.
    const Rect& box = dc.clip->rgnBBox;
    left = std::max<int>(left, box.left);
    right = std::min<int>(right, box.right);
    int runStart = -1;
    for (int h = left; h <= right; ++h) {
        bool inside = h < right && in_wedge(wedge, shape.bounds, h, v);
        if (inside && runStart < 0)
            runStart = h;
        if (!inside && runStart >= 0) {
            PaintSpan(dc, v, runStart, h);
            runStart = -1;
        }
    }
}

// The spans of the shape's rows [top, bottom), the part of each row the shape covers less its
// inset by the pen when framed: `paint(v, left, right)` for each.
template <class Paint>
void shape_spans(const Shape& shape, bool frame, int penWidth, int penHeight, int top, int bottom, Paint paint)
{
    const Shape inner = inset_shape(shape, penWidth, penHeight);
    const bool hollow = frame && !shape_empty(inner);
    for (int v = top; v < bottom; ++v) {
        const RowSpan outer = ShapeRow(shape, v);
        if (outer.left >= outer.right)
            continue;
        const RowSpan hole = hollow ? ShapeRow(inner, v) : RowSpan{0, 0};
        if (hole.left >= hole.right) {
            paint(v, outer.left, outer.right);
            continue;
        }
        paint(v, outer.left, hole.left);
        paint(v, hole.right, outer.right);
    }
}

// The spans of the ovals drawn last, painted or framed by a pen, from the top left of their
// rectangles: the deep-sky symbols and the star discs come in a few sizes, each drawn hundreds
// of times a frame, and the reticle's rings in a few more, every frame; their rows are worked
// out once.  A large oval is kept only when it lies inside the clip: one mostly off the port is
// walked over the rows of the clip alone.
struct Oval_span {
    int row, left, right;
};

struct Oval_spans {
    int width = 0, height = 0, penWidth = 0, penHeight = 0;  // a pen of 0 paints
    std::vector<Oval_span> spans;
};

struct Kept_oval_spans {
    std::array<Oval_spans, 16> ovals;
    size_t next = 0, last = 0;
};

Kept_oval_spans gOvalSpans, gLargeOvalSpans;  // small, and large ones inside the clip (the rings)

bool spans_are(const Oval_spans& oval, int width, int height, int penWidth, int penHeight)
{
    return oval.width == width && oval.height == height && oval.penWidth == penWidth && oval.penHeight == penHeight;
}

const std::vector<Oval_span>& kept_oval_spans(Kept_oval_spans& kept, int width, int height, int penWidth, int penHeight)
{
    if (spans_are(kept.ovals[kept.last], width, height, penWidth, penHeight))
        return kept.ovals[kept.last].spans;
    for (size_t k = 0; k < kept.ovals.size(); ++k)
        if (spans_are(kept.ovals[k], width, height, penWidth, penHeight)) {
            kept.last = k;
            return kept.ovals[k].spans;
        }
    kept.last = kept.next;
    kept.next = (kept.next + 1) % kept.ovals.size();
    Oval_spans& made = kept.ovals[kept.last];
    made = Oval_spans{width, height, penWidth, penHeight, {}};
    const Shape at_origin{ShapeKind::Oval, Rect{0, 0, short(height), short(width)}, 0, 0};
    shape_spans(at_origin, penWidth > 0, penWidth, penHeight, 0, height, [&](int v, int left, int right) {
        if (left < right)
            made.spans.push_back(Oval_span{v, left, right});
    });
    return made.spans;
}

// Whether a shape's pixels can be stored straight into the rows, and the value (`*value`): the
// shape lies inside the clip, its rows are not told to the map, and on pixels of 16 or 32 bits
// each takes one value whatever was there.
bool stores_one_value(const DrawContext& dc, bool inside, UInt32* value)
{
    bool bit = false;
    if (!inside || RowsAreNoted(dc) || dc.depth == 8 || !PaintsOneValue(dc, &bit))
        return false;
    *value = ApplyOp(dc, 0, bit);
    return true;
}

// The spans of a kept oval, when they can be stored straight into the rows (stores_one_value).
void fill_oval_spans(const DrawContext& dc, const Rect& b, const std::vector<Oval_span>& spans, UInt32 value)
{
    const size_t size = size_t(dc.depth / 8);
    for (const Oval_span& span : spans)
        FillPixels(RowAddress(dc, b.top + span.row) + size_t(b.left + span.left - dc.bounds.left) * size,
                   size_t(span.right - span.left), size, value);
}

// A rectangle painted or framed by the pen, when its rows can be stored straight in
// (stores_one_value), as shape_spans would give them.
void fill_rect_rows(const DrawContext& dc, const Rect& b, bool frame, int penWidth, int penHeight, UInt32 value)
{
    const size_t size = size_t(dc.depth / 8);
    const int width = b.right - b.left;
    const bool hollow = frame && 2 * penWidth < width && 2 * penHeight < b.bottom - b.top;
    for (int v = b.top; v < b.bottom; ++v) {
        UInt8* row = RowAddress(dc, v) + size_t(b.left - dc.bounds.left) * size;
        if (!hollow || v < b.top + penHeight || v >= b.bottom - penHeight) {
            FillPixels(row, size_t(width), size, value);
            continue;
        }
        FillPixels(row, size_t(penWidth), size, value);
        FillPixels(row + size_t(width - penWidth) * size, size_t(penWidth), size, value);
    }
}

void draw_shape(const DrawContext& dc, const Shape& shape, bool frame, int penWidth, int penHeight, const Wedge& wedge)
{
    const Rect& b = shape.bounds;
    const Rect& box = dc.clip->rgnBBox;
    // Nothing of a shape beyond the clip's bounds is painted: many of the sky's symbols lie past
    // its window's edges.
    if (shape_empty(shape) || b.right <= box.left || b.left >= box.right || b.bottom <= box.top || b.top >= box.bottom)
        return;
    const int width = b.right - b.left, height = b.bottom - b.top;
    Rect clip;
    const bool inside = ClipRectangle(dc, &clip) && b.left >= clip.left && b.right <= clip.right && b.top >= clip.top &&
                        b.bottom <= clip.bottom;
    const bool small = width <= kSmallOvalSide && height <= kSmallOvalSide;
    const bool kept = small || (inside && width <= kKeptOvalSide && height <= kKeptOvalSide);
    if (shape.kind == ShapeKind::Oval && wedge.full && kept) {
        const auto& spans = kept_oval_spans(small ? gOvalSpans : gLargeOvalSpans, width, height, frame ? penWidth : 0,
                                            frame ? penHeight : 0);
        UInt32 value = 0;
        if (stores_one_value(dc, inside, &value)) {
            fill_oval_spans(dc, b, spans, value);
            return;
        }
        for (const Oval_span& span : spans) {
            if (inside)
                PaintSpanInside(dc, b.top + span.row, b.left + span.left, b.left + span.right);
            else
                PaintSpan(dc, b.top + span.row, b.left + span.left, b.left + span.right);
        }
        return;
    }
    UInt32 value = 0;
    if (shape.kind == ShapeKind::Rectangle && stores_one_value(dc, inside, &value)) {
        fill_rect_rows(dc, b, frame, penWidth, penHeight, value);
        return;
    }
    // Rows beyond the clip paint nothing: a large oval is mostly off the port.
    const int top = std::max<int>(b.top, box.top), bottom = std::min<int>(b.bottom, box.bottom);
    shape_spans(shape, frame, penWidth, penHeight, top, bottom,
                [&](int v, int left, int right) { emit_wedge_parts(dc, shape, wedge, v, left, right); });
}

// A rectangle painted, erased or filled in a copying mode may replace every pixel of the port:
// true when that was done already.
bool note_paint_over(const Shape& shape, DrawVerb verb, const Pattern* fillPattern)
{
    CGrafPtr port = CurrentPort();
    if (!port || shape.kind != ShapeKind::Rectangle || verb == DrawVerb::Frame || verb == DrawVerb::Invert ||
        (verb == DrawVerb::Fill && !fillPattern))
        return false;
    switch (verb) {
    case DrawVerb::Paint: return NotePaintOver(port, shape.bounds, port->pnMode, port->pnPat);
    case DrawVerb::Erase: return NotePaintOver(port, shape.bounds, patCopy, port->bkPat);
    default: return NotePaintOver(port, shape.bounds, patCopy, *fillPattern);
    }
}

void perform(const Shape& shape, DrawVerb verb, const Pattern* fillPattern, const Wedge& wedge)
{
    if (note_paint_over(shape, verb, fillPattern))
        return;
    DrawContext dc;
    if (!BeginVerb(dc, verb, fillPattern))
        return;
    if (IsRecordedPort(CurrentPort()))
        RecordShape(dc, shape, verb == DrawVerb::Frame, CurrentPort()->pnSize, wedge.start, wedge.sweep, wedge.full);
    if (verb != DrawVerb::Frame) {
        draw_shape(dc, shape, false, 0, 0, wedge);
        return;
    }
    Point pen = CurrentPort()->pnSize;
    if (pen.h > 0 && pen.v > 0)
        draw_shape(dc, shape, true, pen.h, pen.v, wedge);
}

const Wedge kFullWedge{0, 360, true};

Shape rect_shape(const Rect* r)
{
    return Shape{ShapeKind::Rectangle, *r, 0, 0};
}

Shape oval_shape(const Rect* r)
{
    return Shape{ShapeKind::Oval, *r, 0, 0};
}

Shape round_shape(const Rect* r, short ovalWidth, short ovalHeight)
{
    return Shape{ShapeKind::RoundRect, *r, ovalWidth, ovalHeight};
}

}  // namespace

RowSpan ShapeRow(const Shape& shape, int v)
{
    switch (shape.kind) {
    case ShapeKind::Rectangle:
        if (v < shape.bounds.top || v >= shape.bounds.bottom)
            return RowSpan{0, 0};
        return RowSpan{shape.bounds.left, shape.bounds.right};
    case ShapeKind::Oval: return oval_row(shape.bounds, v);
    case ShapeKind::RoundRect: return round_rect_row(shape.bounds, shape.ovalWidth, shape.ovalHeight, v);
    }
    return RowSpan{0, 0};
}

void FrameRect(const Rect* r)
{
    if (r)
        perform(rect_shape(r), DrawVerb::Frame, nullptr, kFullWedge);
}

void PaintRect(const Rect* r)
{
    if (r)
        perform(rect_shape(r), DrawVerb::Paint, nullptr, kFullWedge);
}

void EraseRect(const Rect* r)
{
    if (r)
        perform(rect_shape(r), DrawVerb::Erase, nullptr, kFullWedge);
}

void InvertRect(const Rect* r)
{
    if (r)
        perform(rect_shape(r), DrawVerb::Invert, nullptr, kFullWedge);
}

void FillRect(const Rect* r, const Pattern* pattern)
{
    if (r)
        perform(rect_shape(r), DrawVerb::Fill, pattern, kFullWedge);
}

void FrameOval(const Rect* r)
{
    if (r)
        perform(oval_shape(r), DrawVerb::Frame, nullptr, kFullWedge);
}

void PaintOval(const Rect* r)
{
    if (r)
        perform(oval_shape(r), DrawVerb::Paint, nullptr, kFullWedge);
}

void EraseOval(const Rect* r)
{
    if (r)
        perform(oval_shape(r), DrawVerb::Erase, nullptr, kFullWedge);
}

void InvertOval(const Rect* r)
{
    if (r)
        perform(oval_shape(r), DrawVerb::Invert, nullptr, kFullWedge);
}

void FillOval(const Rect* r, const Pattern* pattern)
{
    if (r)
        perform(oval_shape(r), DrawVerb::Fill, pattern, kFullWedge);
}

void FrameRoundRect(const Rect* r, short ovalWidth, short ovalHeight)
{
    if (r)
        perform(round_shape(r, ovalWidth, ovalHeight), DrawVerb::Frame, nullptr, kFullWedge);
}

void PaintRoundRect(const Rect* r, short ovalWidth, short ovalHeight)
{
    if (r)
        perform(round_shape(r, ovalWidth, ovalHeight), DrawVerb::Paint, nullptr, kFullWedge);
}

void EraseRoundRect(const Rect* r, short ovalWidth, short ovalHeight)
{
    if (r)
        perform(round_shape(r, ovalWidth, ovalHeight), DrawVerb::Erase, nullptr, kFullWedge);
}

void InvertRoundRect(const Rect* r, short ovalWidth, short ovalHeight)
{
    if (r)
        perform(round_shape(r, ovalWidth, ovalHeight), DrawVerb::Invert, nullptr, kFullWedge);
}

void FillRoundRect(const Rect* r, short ovalWidth, short ovalHeight, const Pattern* pattern)
{
    if (r)
        perform(round_shape(r, ovalWidth, ovalHeight), DrawVerb::Fill, pattern, kFullWedge);
}

void FrameArc(const Rect* r, short startAngle, short arcAngle)
{
    if (r && arcAngle != 0)
        perform(oval_shape(r), DrawVerb::Frame, nullptr, make_wedge(startAngle, arcAngle));
}

void PaintArc(const Rect* r, short startAngle, short arcAngle)
{
    if (r && arcAngle != 0)
        perform(oval_shape(r), DrawVerb::Paint, nullptr, make_wedge(startAngle, arcAngle));
}

void EraseArc(const Rect* r, short startAngle, short arcAngle)
{
    if (r && arcAngle != 0)
        perform(oval_shape(r), DrawVerb::Erase, nullptr, make_wedge(startAngle, arcAngle));
}

void InvertArc(const Rect* r, short startAngle, short arcAngle)
{
    if (r && arcAngle != 0)
        perform(oval_shape(r), DrawVerb::Invert, nullptr, make_wedge(startAngle, arcAngle));
}

void FillArc(const Rect* r, short startAngle, short arcAngle, const Pattern* pattern)
{
    if (r && arcAngle != 0)
        perform(oval_shape(r), DrawVerb::Fill, pattern, make_wedge(startAngle, arcAngle));
}
