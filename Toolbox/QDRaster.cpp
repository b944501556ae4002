// Raster core: drawing contexts from the current port, the ports' cached effective clip
// regions, and the span and mask-row painters that apply a pattern with a transfer mode to
// the stored pixel values.  Used by the shape, line, polygon, region and text modules.
#include "QDRaster.h"

#include "Desktop.h"
#include "QDPorts.h"
#include "QDRegions.h"

#include <algorithm>
#include <cstring>

namespace {

inline UInt32 apply_op(const DrawContext& dc, UInt32 pixel, bool bit)
{
    switch (dc.op) {
    case PaintOp::Copy: return bit ? dc.foreground : dc.background;
    case PaintOp::Or: return bit ? dc.foreground : pixel;
    case PaintOp::Xor: return bit ? pixel ^ dc.invertMask : pixel;
    case PaintOp::Bic: return bit ? dc.background : pixel;
    case PaintOp::Invert: return pixel ^ dc.invertMask;
    }
    return pixel;
}

void fill_run(const DrawContext& dc, UInt8* row, int firstColumn, int count, UInt32 value)
{
    switch (dc.depth) {
    case 8: std::memset(row + firstColumn, int(value), size_t(count)); break;
    case 16:
        // A value whose bytes are equal (black, white) fills as bytes, which the library does fastest.
        if ((value & 0xFF) == ((value >> 8) & 0xFF))
            std::memset(row + 2L * firstColumn, int(value & 0xFF), 2 * size_t(count));
        else
            std::fill_n(reinterpret_cast<UInt16*>(row) + firstColumn, count, UInt16(value));
        break;
    default:
        if (value == 0)
            std::memset(row + 4L * firstColumn, 0, 4 * size_t(count));
        else
            std::fill_n(reinterpret_cast<UInt32*>(row) + firstColumn, count, value);
        break;
    }
}

void paint_run(const DrawContext& dc, UInt8* row, UInt8 patternRow, int left, int right)
{
    int first = left - dc.bounds.left, last = right - dc.bounds.left;
    if (dc.invertBits)
        patternRow = UInt8(~patternRow);
    bool solid = patternRow == 0xFF || patternRow == 0x00;
    if (solid && dc.op == PaintOp::Copy) {
        fill_run(dc, row, first, last - first, patternRow ? dc.foreground : dc.background);
        return;
    }
    for (int column = first; column < last; ++column) {
        bool bit = (patternRow >> (7 - (column & 7))) & 1;
        WritePixel(row, column, dc.depth, apply_op(dc, ReadPixel(row, column, dc.depth), bit));
    }
}

}  // namespace

void SelectPaintOp(DrawContext& dc, short mode)
{
    static const PaintOp kOps[4] = {PaintOp::Copy, PaintOp::Or, PaintOp::Xor, PaintOp::Bic};
    bool boolean = mode >= 0 && mode <= notPatBic;
    dc.op = boolean ? kOps[mode & 3] : PaintOp::Copy;
    dc.invertBits = boolean && (mode & 4) != 0;
}

const Region& EffectiveClip(CGrafPtr port)
{
    if (!port->clipCache)
        port->clipCache = NewRegionHandle();
    if (port->clipCacheStamp != RegionStamp()) {
        Region area, mapArea, visible;
        RegionSetRect(area, port->portRect);
        RegionSetRect(mapArea, (**port->portPixMap).bounds);
        RegionCombine(area, mapArea, RegionOp::Intersect, visible);
        Region withVis;
        RegionCombine(visible, **port->visRgn, RegionOp::Intersect, withVis);
        RegionCombine(withVis, **port->clipRgn, RegionOp::Intersect, **port->clipCache);
        port->clipCacheStamp = RegionStamp();
    }
    return **port->clipCache;
}

static bool begin_context(DrawContext& dc)
{
    CGrafPtr port = CurrentPort();
    if (!port || !port->portPixMap || !*port->portPixMap || !(**port->portPixMap).baseAddr)
        return false;
    const PixMap& map = **port->portPixMap;
    dc.base = reinterpret_cast<UInt8*>(map.baseAddr);
    dc.rowBytes = GetPixMapRowBytes(map);
    dc.depth = map.pixelSize;
    dc.bounds = map.bounds;
    dc.clip = &EffectiveClip(port);
    dc.foreground = PixelFromColor(map, port->rgbFgColor);
    dc.background = PixelFromColor(map, port->rgbBkColor);
    dc.invertMask = InvertMaskFor(dc.depth);
    NoteDrawnInto(port);
    return !dc.clip->bands.empty();
}

bool BeginDrawing(DrawContext& dc, const Pattern& pattern, short mode)
{
    dc.pattern = pattern;
    SelectPaintOp(dc, mode);
    return begin_context(dc);
}

bool BeginInverting(DrawContext& dc)
{
    std::memset(dc.pattern.pat, 0xFF, sizeof dc.pattern.pat);
    dc.op = PaintOp::Invert;
    dc.invertBits = false;
    return begin_context(dc);
}

bool BeginVerb(DrawContext& dc, DrawVerb verb, const Pattern* fillPattern)
{
    CGrafPtr port = CurrentPort();
    if (!port)
        return false;
    switch (verb) {
    case DrawVerb::Frame:
    case DrawVerb::Paint: return BeginDrawing(dc, port->pnPat, port->pnMode);
    case DrawVerb::Erase: return BeginDrawing(dc, port->bkPat, patCopy);
    case DrawVerb::Invert: return BeginInverting(dc);
    case DrawVerb::Fill: return fillPattern && BeginDrawing(dc, *fillPattern, patCopy);
    }
    return false;
}

void PaintSpan(const DrawContext& dc, int v, int left, int right)
{
    const Rect& box = dc.clip->rgnBBox;
    if (left >= right || v < box.top || v >= box.bottom || right <= box.left || left >= box.right)
        return;
    const std::vector<RegionRun>* runs = RegionRowRuns(*dc.clip, v);
    if (!runs)
        return;
    UInt8* row = RowAddress(dc, v);
    UInt8 patternRow = dc.pattern.pat[(v - dc.bounds.top) & 7];
    for (const RegionRun& run : *runs) {
        int a = std::max(left, int(run.left)), b = std::min(right, int(run.right));
        if (a < b)
            paint_run(dc, row, patternRow, a, b);
    }
}

void PaintMaskRow(const DrawContext& dc, int v, int h, const UInt8* bits, int firstBit, int count)
{
    const std::vector<RegionRun>* runs = RegionRowRuns(*dc.clip, v);
    if (!runs || count <= 0)
        return;
    UInt8* row = RowAddress(dc, v);
    for (const RegionRun& run : *runs) {
        int a = std::max(h, int(run.left)), b = std::min(h + count, int(run.right));
        for (int x = a; x < b; ++x) {
            int bitIndex = firstBit + (x - h);
            bool bit = (bits[bitIndex >> 3] >> (7 - (bitIndex & 7))) & 1;
            if (dc.invertBits)
                bit = !bit;
            int column = x - dc.bounds.left;
            WritePixel(row, column, dc.depth, apply_op(dc, ReadPixel(row, column, dc.depth), bit));
        }
    }
}

void PaintRegionSpans(const DrawContext& dc, const Region& rgn)
{
    for (const RegionBand& band : rgn.bands)
        for (int v = band.top; v < band.bottom; ++v)
            for (const RegionRun& run : band.runs)
                PaintSpan(dc, v, run.left, run.right);
}

void NoteDrawnInto(CGrafPtr port)
{
    if (port && port->portKind != kPortKindOffscreen)
        DesktopNoteChange();
}
