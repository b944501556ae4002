// Lines: the pen moves and draws from its location to a point, both end points included.
// Each point of the line (an 8-connected path) paints the pen's rectangle hanging below and
// right of it; a row of a wide line is painted once, so exclusive-or lines stay exact.
// While a polygon is open the lines are recorded into it instead.  No globals.
#include "QDLines.h"

#include "PrintRecording.h"
#include "QDPorts.h"
#include "QDRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A walk along the line from (h0, v0) to (h1, v1) standing at step `first` (0 is the start, the
// longer of the two distances the end).  The longer axis moves at every step; after k steps the
// shorter one has moved floor((2k minor + major) / (2 major)) times, which gives the walk's
// state at `first` without walking there.
struct Line_walk {
    long dh, dv;  // the distances, dv negated
    int stepH, stepV;
    long h, v, error;
};

// The walk at its start moved on to step `first`.
[[gnu::noinline]] void advance_walk(Line_walk& w, long first)
{
    const long major = std::max(w.dh, -w.dv), minor = std::min(w.dh, -w.dv);
    const long minorSteps = major ? (2 * first * minor + major) / (2 * major) : 0;
    if (w.dh >= -w.dv) {
        w.h += first * w.stepH;
        w.v += minorSteps * w.stepV;
        w.error += first * w.dv + minorSteps * w.dh;
    } else {
        w.h += minorSteps * w.stepH;
        w.v += first * w.stepV;
        w.error += first * w.dh + minorSteps * w.dv;
    }
}

// Most lines are walked from their start, which stays in registers: only a walk clipped at its
// start is moved on, out of line.
Line_walk start_walk(int h0, int v0, int h1, int v1, long first)
{
    Line_walk w{std::abs(h1 - h0), -std::abs(v1 - v0), h0 < h1 ? 1 : -1, v0 < v1 ? 1 : -1, h0, v0, 0};
    w.error = w.dh + w.dv;
    if (first != 0)
        advance_walk(w, first);
    return w;
}

// Walks from step `first` to step `last`: visit() at each point, moveH() and moveV() as the walk
// moves along each axis.  The longer axis moves at every step, and only whether to move along
// the shorter one too is asked: the error is kept with the sign that makes that one question the
// same whichever axis is the longer.
template <class Visit, class MoveH, class MoveV>
void walk(Line_walk w, long first, long last, Visit visit, MoveH moveH, MoveV moveV)
{
    const bool wide = w.dh >= -w.dv;
    const long majorError = wide ? w.dv : -w.dh, minorError = wide ? w.dh : -w.dv;
    long error = wide ? w.error : -w.error;
    // Which axis is the longer is asked once, not at every step.
    auto steps = [&](auto moveMajor, auto moveMinor) {
        for (long remaining = last - first;; --remaining) {
            visit();
            if (remaining <= 0)
                return;
            const bool minor = 2 * error <= minorError;
            error += majorError;
            moveMajor();
            if (minor) {
                error += minorError;
                moveMinor();
            }
        }
    };
    if (wide)
        steps(moveH, moveV);
    else
        steps(moveV, moveH);
}

// The points of the line from step `first` to step `last`.
template <class Visit>
void walk_line(int h0, int v0, int h1, int v1, long first, long last, Visit visit)
{
    const Line_walk w = start_walk(h0, v0, h1, v1, first);
    int h = int(w.h), v = int(w.v);
    walk(
        w, first, last, [&] { visit(h, v); }, [&] { h += w.stepH; }, [&] { v += w.stepV; });
}

// The steps of the line whose point on the longer axis lies inside [low, high); false when none.
bool steps_inside(int start, int end, int low, int high, long* first, long* last)
{
    const long length = std::abs(end - start);
    if (start <= end) {
        *first = std::max(0L, long(low) - start);
        *last = std::min(length, long(high) - 1 - start);
    } else {
        *first = std::max(0L, long(start) - (high - 1));
        *last = std::min(length, long(start) - low);
    }
    return *first <= *last;
}

// The steps of the line whose pen rectangle can reach the clip's bounds on the longer axis (a
// point paints [h, h + penWidth) × [v, v + penHeight)); false when no point can, which is also
// the case when both ends lie beyond one edge of the bounds.
bool steps_reaching_clip(const DrawContext& dc, Point from, Point to, int penWidth, int penHeight, long* first,
                         long* last)
{
    const Rect& box = dc.clip->rgnBBox;
    const int left = box.left - penWidth + 1, top = box.top - penHeight + 1;
    if ((from.h < left && to.h < left) || (from.h >= box.right && to.h >= box.right) || (from.v < top && to.v < top) ||
        (from.v >= box.bottom && to.v >= box.bottom))
        return false;
    return std::abs(to.h - from.h) >= std::abs(to.v - from.v)
               ? steps_inside(from.h, to.h, left, box.right, first, last)
               : steps_inside(from.v, to.v, top, box.bottom, first, last);
}

// Only the steps that can reach the clip's bounds are walked.  A step moves the point a row at
// most, so the walked points lie within `last - first` rows of the first one.
void draw_wide_line(const DrawContext& dc, Point from, Point to, int penWidth, int penHeight)
{
    long first = 0, last = 0;
    if (!steps_reaching_clip(dc, from, to, penWidth, penHeight, &first, &last))
        return;
    const long reach = last - first;
    const size_t rows = size_t(2 * reach + penHeight);
    std::vector<int> lefts(rows, 1 << 30), rights(rows, -(1 << 30));
    long top = 0;
    bool started = false;
    walk_line(from.h, from.v, to.h, to.v, first, last, [&](int h, int v) {
        if (!started) {
            top = v - reach;
            started = true;
        }
        for (long row = v - top; row < v - top + penHeight; ++row) {
            lefts[size_t(row)] = std::min(lefts[size_t(row)], h);
            rights[size_t(row)] = std::max(rights[size_t(row)], h + penWidth);
        }
    });
    for (size_t row = 0; row < rows; ++row)
        PaintSpan(dc, int(top + long(row)), lefts[row], rights[row]);
}

// The steps of [*first, *last] whose point on the shorter axis lies inside [low, high): after k
// steps that axis has moved floor((2k minor + major) / (2 major)) pixels (walk_line), which grows
// with k; false when no step's point does.
bool minor_steps_inside(int start, int end, long major, int low, int high, long* first, long* last)
{
    const long minor = std::abs(end - start);
    // The pixels moved that keep the point inside: [lowMoved, highMoved].
    const long lowMoved = start <= end ? long(low) - start : long(start) - (high - 1);
    const long highMoved = start <= end ? long(high) - 1 - start : long(start) - low;
    auto moved = [&](long k) { return major ? (2 * k * minor + major) / (2 * major) : 0; };
    if (minor == 0)
        return lowMoved <= 0 && 0 <= highMoved;
    // The first step that has moved lowMoved pixels, the last that has moved at most highMoved.
    long from = lowMoved <= 0 ? *first : std::max(*first, ((2 * lowMoved - 1) * major + 2 * minor - 1) / (2 * minor));
    while (from > *first && moved(from - 1) >= lowMoved)
        --from;
    while (from <= *last && moved(from) < lowMoved)
        ++from;
    long to = std::min(*last, ((2 * highMoved + 1) * major + 2 * minor - 1) / (2 * minor) - 1);
    while (to < *last && moved(to + 1) <= highMoved)
        ++to;
    while (to >= from && moved(to) > highMoved)
        --to;
    *first = from;
    *last = to;
    return from <= to;
}

bool inside(const Rect& box, Point p)
{
    return p.h >= box.left && p.h < box.right && p.v >= box.top && p.v < box.bottom;
}

// A line clipped by a rectangle: the steps whose points lie inside it, on both axes at once.  A
// line whose ends lie inside lies inside: its points keep within the box of its ends.
bool steps_inside_rect(const Rect& box, Point from, Point to, long* first, long* last)
{
    const long dh = std::abs(to.h - from.h), dv = std::abs(to.v - from.v), major = std::max(dh, dv);
    if (inside(box, from) && inside(box, to)) {
        *first = 0;
        *last = major;
        return true;
    }
    if (dh >= dv)
        return steps_inside(from.h, to.h, box.left, box.right, first, last) &&
               minor_steps_inside(from.v, to.v, major, box.top, box.bottom, first, last);
    return steps_inside(from.v, to.v, box.top, box.bottom, first, last) &&
           minor_steps_inside(from.h, to.h, major, box.left, box.right, first, last);
}

// 1, 0 or -1 as `to` lies after, at or before `from`.
int direction(int from, int to)
{
    return int(from < to) - int(from > to);
}

// Calls paint(pixel) for each point of the line from step `first` to step `last`, which lie
// inside the pixel map, walking its address along.
template <class Pixel, class Paint>
void walk_pixels(const DrawContext& dc, Point from, Point to, long first, long last, Paint paint)
{
    // The address moves in bytes: no step is divided by the pixel's size.
    constexpr long size = long(sizeof(Pixel));
    if (from.h == to.h || from.v == to.v) {
        // Along a row or a column (the stars' points and crosses) every step moves the same way.
        const int stepH = direction(from.h, to.h), stepV = direction(from.v, to.v);
        UInt8* at =
            RowAddress(dc, from.v + int(first) * stepV) + long(from.h + int(first) * stepH - dc.bounds.left) * size;
        const long step = stepH * size + stepV * dc.rowBytes;
        for (long remaining = last - first;; --remaining) {
            paint(*reinterpret_cast<Pixel*>(at));
            if (remaining <= 0)
                return;
            at += step;
        }
    }
    const Line_walk w = start_walk(from.h, from.v, to.h, to.v, first);
    UInt8* at = RowAddress(dc, int(w.v)) + (w.h - dc.bounds.left) * size;
    const long along = w.stepH * size, row = w.stepV * dc.rowBytes;
    walk(
        w, first, last, [&] { paint(*reinterpret_cast<Pixel*>(at)); }, [&] { at += along; }, [&] { at += row; });
}

// Each point of the line within the clip rectangle painted straight into the pixel map: a 1-pixel
// line visits every pixel once, so the operation applies once to each.
template <class Pixel>
void paint_line_points(const DrawContext& dc, Point from, Point to, long first, long last)
{
    bool bit = false;
    if (PaintsOneValue(dc, &bit)) {
        const Pixel value = Pixel(ApplyOp(dc, 0, bit));
        walk_pixels<Pixel>(dc, from, to, first, last, [value](Pixel& p) { p = value; });
        return;
    }
    UInt64 rows;
    std::memcpy(&rows, dc.pattern.pat, sizeof rows);
    if (rows != 0 && rows != ~UInt64(0)) {
        walk_line(from.h, from.v, to.h, to.v, first, last, [&](int h, int v) {
            const int column = h - dc.bounds.left;
            UInt8 bits = dc.pattern.pat[(v - dc.bounds.top) & 7];
            if (dc.invertBits)
                bits = UInt8(~bits);
            Pixel& p = reinterpret_cast<Pixel*>(RowAddress(dc, v))[column];
            p = Pixel(ApplyOp(dc, p, (bits >> (7 - (column & 7))) & 1));
        });
        return;
    }
    // A solid pen that paints no one value inverts the points or leaves them as they are.
    const Pixel flip = Pixel(dc.invertMask);
    if (dc.op == PaintOp::Invert || (dc.op == PaintOp::Xor && bit))
        walk_pixels<Pixel>(dc, from, to, first, last, [flip](Pixel& p) { p = Pixel(p ^ flip); });
}

// The points of a row that follow each other along the line are painted as one span; only the
// steps inside the clip's bounds are walked.  Within a clip that is one rectangle the points are
// painted straight away.
void draw_thin_line(const DrawContext& dc, Point from, Point to)
{
    long first = 0, last = 0;
    Rect clip;
    // Drawn on held pixels, or where they are shown, the line goes by spans, which note each row
    // before painting it.
    if (!RowsAreNoted(dc) && ClipRectangle(dc, &clip)) {
        if (!steps_inside_rect(clip, from, to, &first, &last))
            return;
        switch (dc.depth) {
        case 8: paint_line_points<UInt8>(dc, from, to, first, last); break;
        case 16: paint_line_points<UInt16>(dc, from, to, first, last); break;
        default: paint_line_points<UInt32>(dc, from, to, first, last); break;
        }
        return;
    }
    if (!steps_reaching_clip(dc, from, to, 1, 1, &first, &last))
        return;
    bool open = false;
    int row = 0, left = 0, right = 0;
    walk_line(from.h, from.v, to.h, to.v, first, last, [&](int h, int v) {
        if (open && v == row && (h == right || h == left - 1)) {
            left = std::min(left, h);
            right = std::max(right, h + 1);
            return;
        }
        if (open)
            PaintSpan(dc, row, left, right);
        open = true;
        row = v;
        left = h;
        right = h + 1;
    });
    PaintSpan(dc, row, left, right);
}

// A line along a row or a column painted `value` where it lies inside the clip rectangle.
template <class Pixel>
void paint_straight_line(const DrawContext& dc, const Rect& clip, Point from, Point to, Pixel value)
{
    if (from.h == to.h) {
        if (from.h < clip.left || from.h >= clip.right)
            return;
        const int top = std::max(std::min(from.v, to.v), clip.top);
        const int bottom = std::min(std::max(from.v, to.v) + 1, int(clip.bottom));
        UInt8* at = RowAddress(dc, top) + long(from.h - dc.bounds.left) * long(sizeof(Pixel));
        for (int v = top; v < bottom; ++v, at += dc.rowBytes)
            *reinterpret_cast<Pixel*>(at) = value;
        return;
    }
    if (from.v < clip.top || from.v >= clip.bottom)
        return;
    const int left = std::max(std::min(from.h, to.h), clip.left);
    const int right = std::min(std::max(from.h, to.h) + 1, int(clip.right));
    Pixel* row = reinterpret_cast<Pixel*>(RowAddress(dc, from.v)) - dc.bounds.left;
    std::fill(row + left, row + std::max(left, right), value);
}

// draw_line(from, to) for each of the run's lines, the context's foreground its colour: the
// first line's colour is the context's already.
template <class DrawLine>
void in_their_colours(DrawContext& dc, const PixMap& map, const Coloured_line* lines, int count, DrawLine draw_line)
{
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            dc.foreground = PixelFromColor(map, lines[k].colour);
        draw_line(lines[k].from, lines[k].to);
    }
}

// The run's lines in one clip rectangle with a pen that paints one value: those along a row or
// a column, the glyphs' lines, are painted straight into the pixels.
template <class Pixel>
void draw_run_in_rect(DrawContext& dc, const PixMap& map, const Rect& clip, bool bit, const Coloured_line* lines,
                      int count)
{
    in_their_colours(dc, map, lines, count, [&](Point from, Point to) {
        if (from.h == to.h || from.v == to.v)
            paint_straight_line<Pixel>(dc, clip, from, to, Pixel(ApplyOp(dc, 0, bit)));
        else
            draw_thin_line(dc, from, to);
    });
}

void record_line(CGrafPtr port, Point from, Point to)
{
    Polygon& poly = **port->polyRecording;
    if (poly.polyPoints.empty())
        poly.polyPoints.push_back(from);
    poly.polyPoints.push_back(to);
}

}  // namespace

// The pen's place is stored whole: LineTo reads it whole straight after, a read that two halves
// stored apart could serve only once they had reached the cache.
void MoveTo(short h, short v)
{
    if (CGrafPtr port = CurrentPort()) {
        const Point at{v, h};
        std::memcpy(&port->pnLoc, &at, sizeof at);
    }
}

void Move(short dh, short dv)
{
    if (CGrafPtr port = CurrentPort())
        port->pnLoc = Point{short(port->pnLoc.v + dv), short(port->pnLoc.h + dh)};
}

void LineTo(short h, short v)
{
    CGrafPtr port = CurrentPort();
    if (!port)
        return;
    Point from = port->pnLoc, to{v, h};
    port->pnLoc = to;
    if (port->polyRecording) {
        record_line(port, from, to);
        return;
    }
    if (port->pnSize.h <= 0 || port->pnSize.v <= 0)
        return;
    DrawContext dc;
    if (!BeginDrawing(dc, port->pnPat, port->pnMode))
        return;
    if (IsRecordedPort(port))
        RecordLine(dc, from, to, port->pnSize);
    if (port->pnSize.h == 1 && port->pnSize.v == 1)
        draw_thin_line(dc, from, to);
    else
        draw_wide_line(dc, from, to, port->pnSize.h, port->pnSize.v);
}

// With a pen of one pixel, drawn on neither a polygon nor a recording, the lines share one
// drawing context: only the foreground's pixel differs from one to the next.
void DrawColouredLines(const Coloured_line* lines, int count)
{
    CGrafPtr port = CurrentPort();
    if (!port || count <= 0)
        return;
    if (port->polyRecording || port->pnSize.h != 1 || port->pnSize.v != 1 || IsRecordedPort(port)) {
        for (int k = 0; k < count; ++k) {
            RGBForeColor(&lines[k].colour);
            MoveTo(lines[k].from.h, lines[k].from.v);
            LineTo(lines[k].to.h, lines[k].to.v);
        }
        return;
    }
    RGBForeColor(&lines[0].colour);
    DrawContext dc;
    if (BeginDrawing(dc, port->pnPat, port->pnMode)) {
        const PixMap& map = **port->portPixMap;
        Rect clip;
        bool bit = false;
        if (!RowsAreNoted(dc) && ClipRectangle(dc, &clip) && PaintsOneValue(dc, &bit)) {
            switch (dc.depth) {
            case 8: draw_run_in_rect<UInt8>(dc, map, clip, bit, lines, count); break;
            case 16: draw_run_in_rect<UInt16>(dc, map, clip, bit, lines, count); break;
            default: draw_run_in_rect<UInt32>(dc, map, clip, bit, lines, count); break;
            }
        } else {
            in_their_colours(dc, map, lines, count, [&](Point from, Point to) { draw_thin_line(dc, from, to); });
        }
    }
    RGBForeColor(&lines[count - 1].colour);
    port->pnLoc = lines[count - 1].to;
}

void Line(short dh, short dv)
{
    if (CGrafPtr port = CurrentPort())
        LineTo(short(port->pnLoc.h + dh), short(port->pnLoc.v + dv));
}
