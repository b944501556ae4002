// Polygons: recording between OpenPoly and ClosePoly (the current port's polyRecording), and
// drawing: frames as the pen's lines from point to point, fills by the even-odd rule with a
// pixel taken when its centre lies inside, so a rectangle's polygon fills like the rectangle.
#include "PrintRecording.h"
#include "QDPorts.h"
#include "QDRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void update_poly_bounds(Polygon& poly)
{
    poly.polySize = short(std::min<size_t>(32000, 10 + 4 * poly.polyPoints.size()));
    if (poly.polyPoints.empty()) {
        poly.polyBBox = Rect{0, 0, 0, 0};
        return;
    }
    Rect box{poly.polyPoints[0].v, poly.polyPoints[0].h, poly.polyPoints[0].v, poly.polyPoints[0].h};
    for (const Point& p : poly.polyPoints) {
        box.top = std::min(box.top, p.v);
        box.bottom = std::max(box.bottom, p.v);
        box.left = std::min(box.left, p.h);
        box.right = std::max(box.right, p.h);
    }
    poly.polyBBox = box;
}

// A side of the polygon from a to b in the polygon's order, which crosses the centres of the rows
// [top, bottom).
struct Side {
    Point a, b;
    int top, bottom;
};

// The sides that cross a row's centre, in the order of their tops.
std::vector<Side> crossing_sides(const std::vector<Point>& points)
{
    std::vector<Side> sides;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        if (a.v != b.v)
            sides.push_back(Side{a, b, std::min<int>(a.v, b.v), std::max<int>(a.v, b.v)});
    }
    std::sort(sides.begin(), sides.end(), [](const Side& x, const Side& y) { return x.top < y.top; });
    return sides;
}

// Row by row, only the sides crossing the row are looked at: those whose tops the rows have
// reached, less those they have passed.
void fill_polygon(const DrawContext& dc, const std::vector<Point>& points)
{
    if (points.size() < 3)
        return;
    const std::vector<Side> sides = crossing_sides(points);
    if (sides.empty())
        return;
    std::vector<const Side*> crossing;
    std::vector<double> crossings;
    size_t next = 0;
    for (int v = sides.front().top;; ++v) {
        while (next < sides.size() && sides[next].top <= v)
            crossing.push_back(&sides[next++]);
        std::erase_if(crossing, [v](const Side* side) { return side->bottom <= v; });
        if (crossing.empty() && next == sides.size())
            return;
        const double centre = v + 0.5;
        crossings.clear();
        for (const Side* side : crossing) {
            const Point& a = side->a;
            const Point& b = side->b;
            crossings.push_back(a.h + (centre - a.v) * (b.h - a.h) / double(b.v - a.v));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            PaintSpan(dc, v, int(std::ceil(crossings[i] - 0.5)), int(std::ceil(crossings[i + 1] - 0.5)));
    }
}

void draw_poly(PolyHandle poly, DrawVerb verb, const Pattern* pattern)
{
    DrawContext dc;
    if (!poly || !*poly || !BeginVerb(dc, verb, pattern))
        return;
    fill_polygon(dc, (**poly).polyPoints);
    if (IsRecordedPort(CurrentPort()))
        RecordPolygon(dc, (**poly).polyPoints);
}

}  // namespace

PolyHandle OpenPoly()
{
    CGrafPtr port = CurrentPort();
    if (!port)
        return nullptr;
    auto poly = new Polygon*(new Polygon{});
    update_poly_bounds(**poly);
    port->polyRecording = poly;
    return poly;
}

void ClosePoly()
{
    CGrafPtr port = CurrentPort();
    if (!port || !port->polyRecording)
        return;
    update_poly_bounds(**port->polyRecording);
    port->polyRecording = nullptr;
}

void KillPoly(PolyHandle poly)
{
    if (!poly)
        return;
    CGrafPtr port = CurrentPort();
    if (port && port->polyRecording == poly)
        port->polyRecording = nullptr;
    delete *poly;
    delete poly;
}

void OffsetPoly(PolyHandle poly, short dh, short dv)
{
    if (!poly || !*poly)
        return;
    for (Point& p : (**poly).polyPoints) {
        p.h = short(p.h + dh);
        p.v = short(p.v + dv);
    }
    update_poly_bounds(**poly);
}

void FramePoly(PolyHandle poly)
{
    CGrafPtr port = CurrentPort();
    if (!port || !poly || !*poly || (**poly).polyPoints.empty())
        return;
    const std::vector<Point>& points = (**poly).polyPoints;
    MoveTo(points[0].h, points[0].v);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].h, points[i].v);
}

void PaintPoly(PolyHandle poly)
{
    draw_poly(poly, DrawVerb::Paint, nullptr);
}

void ErasePoly(PolyHandle poly)
{
    draw_poly(poly, DrawVerb::Erase, nullptr);
}

void InvertPoly(PolyHandle poly)
{
    draw_poly(poly, DrawVerb::Invert, nullptr);
}

void FillPoly(PolyHandle poly, const Pattern* pattern)
{
    draw_poly(poly, DrawVerb::Fill, pattern);
}
