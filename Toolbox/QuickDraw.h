// QuickDraw of the stand-in: ports, pixel maps at 8 (indexed), 16 (RGB 5-5-5) and 32 bits,
// colour tables, pens and 8x8 patterns, lines, rectangles, ovals, arcs, round rectangles,
// polygons, regions, clipping, CopyBits, pixel access and the screen device.  Drawing is
// pixel-exact: no anti-aliasing, lines include their end point, and the exclusive-or modes
// act on the stored pixel values, so drawing the same thing twice restores the picture.
#pragma once

#include "Types.h"

#include <vector>

struct Pattern {
    UInt8 pat[8];  // row 0 first; bit 7 of a row is its leftmost pixel; 1 = foreground
};
using ConstPatternParam = const Pattern*;

// A plain bit image; a PixMap begins with the same fields and carries the 0x8000 flag in
// rowBytes.  A BitMap without the flag is a 1-bit image (1 = black, drawn in the foreground).
struct BitMap {
    Ptr baseAddr;
    short rowBytes;
    Rect bounds;
};
using BitMapPtr = BitMap*;

struct ColorSpec {
    short value;
    RGBColor rgb;
};

// Colour tables always have room for 256 entries; ctSize is the highest entry in use.
struct ColorTable {
    SInt32 ctSeed;
    short ctFlags;
    short ctSize;
    ColorSpec ctTable[256];
};
using CTabPtr = ColorTable*;
using CTabHandle = CTabPtr*;

enum : short {
    kIndexedPixelType = 0,
    kRGBDirectPixelType = 16,
};

constexpr short kPixMapFlag = short(0x8000);

struct PixMap : BitMap {
    short pixelType;  // kIndexedPixelType or kRGBDirectPixelType
    short pixelSize;  // 8, 16 or 32
    short cmpCount;
    short cmpSize;
    CTabHandle pmTable;  // the colour table of an 8-bit map; null for direct pixels
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;

// Regions are sets of pixels kept as horizontal bands of sorted, disjoint runs.
struct RegionRun {
    short left;
    short right;
};
struct RegionBand {
    short top;
    short bottom;
    std::vector<RegionRun> runs;
};
struct Region {
    short rgnSize;  // 10 for a rectangle or the empty region, more for other shapes
    Rect rgnBBox;
    std::vector<RegionBand> bands;
};
using RgnPtr = Region*;
using RgnHandle = Region**;

struct Polygon {
    short polySize;
    Rect polyBBox;
    std::vector<Point> polyPoints;
};
using PolyPtr = Polygon*;
using PolyHandle = Polygon**;

// Attributes of a device answered by TestDeviceAttribute.
enum : short {
    mainScreen = 11,
    screenDevice = 13,
    screenActive = 15,
};

struct GDevice {
    short gdType;
    PixMapHandle gdPMap;
    long gdFlags;
    Rect gdRect;
    GDevice** gdNextGD;
};
using GDPtr = GDevice*;
using GDHandle = GDevice**;

enum : UInt8 {
    kPortKindDesktop = 1,
    kPortKindWindow = 2,
    kPortKindOffscreen = 3,
};

struct CGrafPort {
    PixMapHandle portPixMap;
    Rect portRect;
    RgnHandle visRgn;
    RgnHandle clipRgn;
    Pattern bkPat;
    Pattern pnPat;
    Pattern fillPat;
    RGBColor rgbFgColor;
    RGBColor rgbBkColor;
    Point pnLoc;
    Point pnSize;
    short pnMode;
    short txFont;
    Style txFace;
    short txMode;
    short txSize;
    UInt8 portKind;      // kPortKindDesktop, kPortKindWindow or kPortKindOffscreen
    Point globalOrigin;  // global position of the top-left corner of portRect
    PolyHandle polyRecording;
    RgnHandle clipCache;    // portRect, visRgn and clipRgn intersected, and when
    UInt32 clipCacheStamp;  // the regions last changed as it was made
};
using CGrafPtr = CGrafPort*;
using GrafPtr = CGrafPort*;

struct PenState {
    Point pnLoc;
    Point pnSize;
    short pnMode;
    Pattern pnPat;
};

// Transfer modes.
enum : short {
    srcCopy = 0,
    srcOr = 1,
    srcXor = 2,
    srcBic = 3,
    notSrcCopy = 4,
    notSrcOr = 5,
    notSrcXor = 6,
    notSrcBic = 7,
    patCopy = 8,
    patOr = 9,
    patXor = 10,
    patBic = 11,
    notPatCopy = 12,
    notPatOr = 13,
    notPatXor = 14,
    notPatBic = 15,
};

// Standard patterns.
void GetQDGlobalsBlack(Pattern* pattern);
void GetQDGlobalsWhite(Pattern* pattern);
void GetQDGlobalsGray(Pattern* pattern);
void GetQDGlobalsLightGray(Pattern* pattern);
void GetQDGlobalsDarkGray(Pattern* pattern);

// Rectangles and points.
void SetRect(Rect* r, short left, short top, short right, short bottom);
void OffsetRect(Rect* r, short dh, short dv);
void InsetRect(Rect* r, short dh, short dv);
Boolean SectRect(const Rect* a, const Rect* b, Rect* result);
void UnionRect(const Rect* a, const Rect* b, Rect* result);
Boolean PtInRect(Point pt, const Rect* r);
Boolean EqualRect(const Rect* a, const Rect* b);
Boolean EmptyRect(const Rect* r);
void SetPt(Point* pt, short h, short v);
void AddPt(Point src, Point* dst);
void SubPt(Point src, Point* dst);
Boolean EqualPt(Point a, Point b);

// Ports.
void SetPort(GrafPtr port);
void GetPort(GrafPtr* port);
Rect* GetPortBounds(CGrafPtr port, Rect* rect);
PixMapHandle GetPortPixMap(CGrafPtr port);
RGBColor* GetPortForeColor(CGrafPtr port, RGBColor* color);
RGBColor* GetPortBackColor(CGrafPtr port, RGBColor* color);
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle region);
RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle region);
void SetOrigin(short h, short v);
void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);
// Puts what was drawn on the screen: at once, or, when the last frame went up less than a
// display refresh ago, at the next refresh, waiting for it; so an animation that flushes each
// frame runs at the display's pace and leaves the processor idle in between.  The whole desktop
// is flushed, whatever the port and region; headless there is nothing to show or wait for.
void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);

// Colours.  Index2Color and Color2Index use the colour table of the current port (or of
// the screen device for direct ports, which has none: they then use the standard table).
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
long Color2Index(const RGBColor* color);
void Index2Color(long index, RGBColor* color);
void CTabChanged(CTabHandle table);
CTabHandle NewColorTable(short highestEntry);  // filled with the standard 256 colours
void DisposeCTable(CTabHandle table);
// A new colour table (the caller disposes of it) from 'clut' resource ctID, searched along the
// resource chain; with no such resource, ctID 40 gives the 256 greys from white (entry 0) to
// black (entry 255).  Null when the resource is missing or malformed (Resources/FORMAT.md).
CTabHandle GetCTable(short ctID);

// Pen.
void PenSize(short width, short height);
void PenMode(short mode);
void PenPat(const Pattern* pattern);
void BackPat(const Pattern* pattern);
void PenNormal();
void GetPen(Point* pt);
void GetPenState(PenState* state);
void SetPenState(const PenState* state);

// Lines.
void MoveTo(short h, short v);
void Move(short dh, short dv);
void LineTo(short h, short v);
void Line(short dh, short dv);

// Shapes: Frame draws the outline with the pen, Paint fills with the pen, Erase with the
// background pattern and colour, Invert inverts the pixels, Fill uses the given pattern.
void FrameRect(const Rect* r);
void PaintRect(const Rect* r);
void EraseRect(const Rect* r);
void InvertRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pattern);

void FrameOval(const Rect* r);
void PaintOval(const Rect* r);
void EraseOval(const Rect* r);
void InvertOval(const Rect* r);
void FillOval(const Rect* r, const Pattern* pattern);

void FrameRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void PaintRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void EraseRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void InvertRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void FillRoundRect(const Rect* r, short ovalWidth, short ovalHeight, const Pattern* pattern);

// Arc angles are degrees, 0 at the top, growing clockwise, measured against the rectangle
// (45 degrees passes through its top-right corner).
void FrameArc(const Rect* r, short startAngle, short arcAngle);
void PaintArc(const Rect* r, short startAngle, short arcAngle);
void EraseArc(const Rect* r, short startAngle, short arcAngle);
void InvertArc(const Rect* r, short startAngle, short arcAngle);
void FillArc(const Rect* r, short startAngle, short arcAngle, const Pattern* pattern);

// Polygons: between OpenPoly and ClosePoly the current port's MoveTo/LineTo record points
// instead of drawing.  Polygons fill by the even-odd rule, sampling pixel centres.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, short dh, short dv);
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern* pattern);

// Regions.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void CopyRgn(RgnHandle src, RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom);
void RectRgn(RgnHandle rgn, const Rect* r);
void OffsetRgn(RgnHandle rgn, short dh, short dv);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle result);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle result);
Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect* r, RgnHandle rgn);
Boolean EmptyRgn(RgnHandle rgn);
Boolean EqualRgn(RgnHandle a, RgnHandle b);
Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds);
Boolean IsRegionRectangular(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pattern);

// Clipping of the current port.
void ClipRect(const Rect* r);
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle rgn);

// Pixels of the current port.  GetCPixel outside the pixel map reads white.
void GetCPixel(short h, short v, RGBColor* color);
void SetCPixel(short h, short v, const RGBColor* color);

// Block copies.  The copy is clipped to the current port's clip and visible regions (taken
// in the destination's coordinates), to the destination's bounds and to maskRgn when given.
// Pixels are converted between depths; rectangles of different sizes scale by the nearest
// source pixel.  srcCopy copies; the other boolean modes combine the converted source and
// the destination pixel values bit by bit (srcXor: exclusive-or); colours are not tinted by
// the port's foreground and background.  A 1-bit BitMap source draws its black bits in the
// foreground colour and its white bits in the background colour, as a pattern would.
void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, short mode,
              RgnHandle maskRgn);
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
void ScrollRect(const Rect* r, short dh, short dv, RgnHandle updateRgn);

// Devices: one main screen, 32 bits deep, as large as the desktop.
GDHandle GetMainDevice();
GDHandle GetDeviceList();
GDHandle GetNextDevice(GDHandle device);
GDHandle GetGDevice();
void SetGDevice(GDHandle device);
Boolean TestDeviceAttribute(GDHandle device, short attribute);
