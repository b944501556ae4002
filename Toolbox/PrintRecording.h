// The printer page kept as vector drawing: while a page port is recorded, the QuickDraw calls
// that draw into it (after drawing its pixels, which stay for whatever reads them back) also
// draw the same figure onto the page of a cairo PDF: lines, rectangles, ovals, round
// rectangles, arcs and wedges, polygons, regions and text as vectors in the port's colours and
// clip; pixels copied in (pictures, pixel maps) as images of their sources' detail, up to
// 300 pixels an inch.
// On paper the exclusive-or and invert modes invert what lies below (white paper turns black).
// Owns the recorded port (one at a time).
#pragma once

#include "FontGlyphs.h"
#include "QDRaster.h"
#include "QDShapes.h"

#include <vector>

struct _cairo;

// Starts recording the port onto `cr`, the port's local point (0, 0) at (dx, dy) of the cairo
// page; a null port stops.  The port must be a 32-bit offscreen world.
void RecordPortInto(CGrafPtr port, _cairo* cr, double dx, double dy);

extern CGrafPtr gRecordedPort;
inline bool IsRecordedPort(CGrafPtr port)
{
    return port && port == gRecordedPort;
}

// Each takes the drawing context the raster call began with (its colours, pattern and mode).
void RecordLine(const DrawContext& dc, Point from, Point to, Point pen);
// A shape filled, or framed with the pen; a wedge of `sweep` degrees from `start` (clockwise
// from 12 o'clock) unless `full`.
void RecordShape(const DrawContext& dc, const Shape& shape, bool frame, Point pen, double start, double sweep,
                 bool full);
void RecordPolygon(const DrawContext& dc, const std::vector<Point>& points);
void RecordRegion(const DrawContext& dc, const Region& rgn);
// A run of text from the pen; `box` is the text's cell box, painted in the background colour
// in copy mode as the raster text paints it.
void RecordText(const DrawContext& dc, const GlyphStyle& style, const UInt8* text, int count, Point pen,
                const Rect& box);
// A copy of srcRect of `src` onto dstRect of the recorded port, limited to `clip`, as an image
// with the source's detail: up to 300 pixels an inch where the source has them, else the
// page's pixels (one a point).
void RecordCopy(const BitMap& src, const Rect& srcRect, const Rect& dstRect, short mode, const Region& clip);
