// The raster core of QuickDraw: a drawing context taken from the current port (pixel map,
// effective clip region, colours as pixel values, pattern and mode) and the span painter
// that every shape, line and text call draws through.
#pragma once

#include "QDColors.h"
#include "QDRegions.h"
#include "QuickDraw.h"

#include <algorithm>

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
    bool held = false;   // the map holds pixels: each row is reached (ReachHeldRow) before it is drawn on
    bool shown = false;  // the map shows held pixels: each row drawn on is noted (ForgetShownRow)
};

// Whether the rows drawn on are to be told to the map (held or shown): then they go through the
// span calls, which tell each row before painting it, not straight into the pixels.
inline bool RowsAreNoted(const DrawContext& dc)
{
    return dc.held || dc.shown;
}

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

// The current port's cached intersection of portRect, visRgn, clipRgn and the map's bounds,
// made again (MakeEffectiveClip) only when a region has changed since; every drawing call asks.
const Region& MakeEffectiveClip(CGrafPtr port);
inline const Region& EffectiveClip(CGrafPtr port)
{
    if (port->clipCache && port->clipCacheStamp == RegionStamp())
        return **port->clipCache;
    return MakeEffectiveClip(port);
}

// What the operation makes of a stored pixel for one pattern or mask bit.
inline UInt32 ApplyOp(const DrawContext& dc, UInt32 pixel, bool bit)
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

// Fills `count` pixels of `size` bytes (2 or 4) from `to` with the value.  Most runs are short
// (the runs of glyphs, lines and small shapes): those are stored pixel by pixel in place, with no
// call; a longer one goes to FillLongRun, which fills a value that repeats in every byte (black,
// white) by the byte, and any other by copying what is filled already onto what follows.
void FillLongRun(UInt8* to, size_t count, size_t size, UInt32 value);
inline void FillPixels(UInt8* to, size_t count, size_t size, UInt32 value)
{
    constexpr size_t kShortRun = 16;
    if (count > kShortRun)
        FillLongRun(to, count, size, value);
    else if (size == 2)
        std::fill_n(reinterpret_cast<UInt16*>(to), count, UInt16(value));
    else
        std::fill_n(reinterpret_cast<UInt32*>(to), count, value);
}

// Whether every pixel the context paints takes one value whatever was there (a solid pattern in
// a copying mode), and with which pattern bit (ApplyOp(dc, 0, *bit) is the value).
bool PaintsOneValue(const DrawContext& dc, bool* bit);

// Paints [left, right) of row v (local coordinates) through the clip.
void PaintSpan(const DrawContext& dc, int v, int left, int right);
// The same for a span known to lie inside the clip, when it is one rectangle (ClipRectangle).
void PaintSpanInside(const DrawContext& dc, int v, int left, int right);

// Paints count pixels of row v from h, taking the mask bit of pixel i from bits (bit 7 of
// bits[0] first) starting at bit offset firstBit.
void PaintMaskRow(const DrawContext& dc, int v, int h, const UInt8* bits, int firstBit, int count);

// Paints a mask of `rows` rows of `pitch` bytes whose top-left pixel lies at (left, top), the
// rows outside the clip's bounds skipped.
void PaintMask(const DrawContext& dc, int top, int left, int width, int rows, const UInt8* bits, size_t pitch);

// Spans of a whole region.
void PaintRegionSpans(const DrawContext& dc, const Region& rgn);

// True, with the rectangle, when the clip is one rectangle.
inline bool ClipRectangle(const DrawContext& dc, Rect* r)
{
    if (dc.clip->bands.size() != 1 || dc.clip->bands[0].runs.size() != 1)
        return false;
    const RegionBand& band = dc.clip->bands[0];
    *r = Rect{band.top, band.runs[0].left, band.bottom, band.runs[0].right};
    return true;
}

inline UInt8* RowAddress(const DrawContext& dc, int v)
{
    return dc.base + long(v - dc.bounds.top) * dc.rowBytes;
}

// Called after drawing into a port: the desktop needs compositing when it was a window.
void NoteDrawnInto(CGrafPtr port);
