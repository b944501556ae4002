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

void fill_polygon(const DrawContext& dc, const std::vector<Point>& points)
{
    size_t count = points.size();
    if (count < 3)
        return;
    int top = points[0].v, bottom = points[0].v;
    for (const Point& p : points) {
        top = std::min(top, int(p.v));
        bottom = std::max(bottom, int(p.v));
    }
    std::vector<double> crossings;
    for (int v = top; v < bottom; ++v) {
        double centre = v + 0.5;
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % count];
            if (a.v == b.v)
                continue;
            bool spans = (a.v <= centre && centre < b.v) || (b.v <= centre && centre < a.v);
            if (spans)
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
