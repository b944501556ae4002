// The raster core of QuickDraw: a drawing context taken from the current port (pixel map,
// effective clip region, colours as pixel values, pattern and mode) and the span painter
// that every shape, line and text call draws through.
#pragma once

#include "QDColors.h"
#include "QuickDraw.h"

// What a span does to each pixel.
enum class PaintOp : UInt8 {
    Copy,    // pattern bit 1: foreground, 0: background
    Or,      // 1: foreground, 0: unchanged
    Xor,     // 1: inverted, 0: unchanged
    Bic,     // 1: background, 0: unchanged
    Invert,  // every pixel inverted
};

struct DrawContext {
    UInt8* base;
    long rowBytes;
    int depth;
    Rect bounds;         // local coordinates covered by the pixel map
    const Region* clip;  // local coordinates
    UInt32 foreground;
    UInt32 background;
    UInt32 invertMask;
    PaintOp op;
    bool invertBits;  // the not- modes: pattern or mask bits are taken inverted
    Pattern pattern;
};

// Maps a transfer mode to the operation on pattern or mask bits.
void SelectPaintOp(DrawContext& dc, short mode);

// Prepares drawing into the current port with the given pattern and mode (a pattern mode or
// a source mode); false when there is nothing to draw into.
bool BeginDrawing(DrawContext& dc, const Pattern& pattern, short mode);
bool BeginInverting(DrawContext& dc);

// Prepares a shape call on the current port: Frame and Paint use the pen's pattern and
// mode, Erase the background pattern, Invert inverts, Fill uses the given pattern.
enum class DrawVerb { Frame, Paint, Erase, Invert, Fill };
bool BeginVerb(DrawContext& dc, DrawVerb verb, const Pattern* fillPattern);

// The current port's cached intersection of portRect, visRgn, clipRgn and the map's bounds.
const Region& EffectiveClip(CGrafPtr port);

// Paints [left, right) of row v (local coordinates) through the clip.
void PaintSpan(const DrawContext& dc, int v, int left, int right);

// Paints count pixels of row v from h, taking the mask bit of pixel i from bits (bit 7 of
// bits[0] first) starting at bit offset firstBit.
void PaintMaskRow(const DrawContext& dc, int v, int h, const UInt8* bits, int firstBit, int count);

// Spans of a whole region.
void PaintRegionSpans(const DrawContext& dc, const Region& rgn);

inline UInt8* RowAddress(const DrawContext& dc, int v)
{
    return dc.base + long(v - dc.bounds.top) * dc.rowBytes;
}

// Called after drawing into a port: the desktop needs compositing when it was a window.
void NoteDrawnInto(CGrafPtr port);
