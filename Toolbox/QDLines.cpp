// Lines: the pen moves and draws from its location to a point, both end points included.
// Each point of the line (an 8-connected path) paints the pen's rectangle hanging below and
// right of it; a row of a wide line is painted once, so exclusive-or lines stay exact.
// While a polygon is open the lines are recorded into it instead.  No globals.
#include "PrintRecording.h"
#include "QDPorts.h"
#include "QDRaster.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

template <class Visit>
void for_each_line_point(int h0, int v0, int h1, int v1, Visit visit)
{
    int dh = std::abs(h1 - h0), dv = -std::abs(v1 - v0);
    int stepH = h0 < h1 ? 1 : -1, stepV = v0 < v1 ? 1 : -1;
    int error = dh + dv;
    for (;;) {
        visit(h0, v0);
        if (h0 == h1 && v0 == v1)
            return;
        int twice = 2 * error;
        if (twice >= dv) {
            error += dv;
            h0 += stepH;
        }
        if (twice <= dh) {
            error += dh;
            v0 += stepV;
        }
    }
}

void draw_wide_line(const DrawContext& dc, Point from, Point to, int penWidth, int penHeight)
{
    int top = std::min(from.v, to.v);
    int rows = std::abs(to.v - from.v) + penHeight;
    std::vector<int> lefts(size_t(rows), 1 << 30), rights(size_t(rows), -(1 << 30));
    for_each_line_point(from.h, from.v, to.h, to.v, [&](int h, int v) {
        for (int row = v - top; row < v - top + penHeight; ++row) {
            lefts[size_t(row)] = std::min(lefts[size_t(row)], h);
            rights[size_t(row)] = std::max(rights[size_t(row)], h + penWidth);
        }
    });
    for (int row = 0; row < rows; ++row)
        PaintSpan(dc, top + row, lefts[size_t(row)], rights[size_t(row)]);
}

void record_line(CGrafPtr port, Point from, Point to)
{
    Polygon& poly = **port->polyRecording;
    if (poly.polyPoints.empty())
        poly.polyPoints.push_back(from);
    poly.polyPoints.push_back(to);
}

}  // namespace

void MoveTo(short h, short v)
{
    if (CGrafPtr port = CurrentPort())
        port->pnLoc = Point{v, h};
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
        for_each_line_point(from.h, from.v, to.h, to.v, [&](int x, int y) { PaintSpan(dc, y, x, x + 1); });
    else
        draw_wide_line(dc, from, to, port->pnSize.h, port->pnSize.v);
}

void Line(short dh, short dv)
{
    if (CGrafPtr port = CurrentPort())
        LineTo(short(port->pnLoc.h + dh), short(port->pnLoc.v + dv));
}
