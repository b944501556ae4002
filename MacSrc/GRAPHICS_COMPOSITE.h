// Pixel-by-pixel compositing of a rectangle of one 32-bit offscreen world into another, with
// effects the block copy does not offer: a key colour whose pixels are left transparent,
// filled, inverted, blended or painted in cycling rainbow colours, a second key colour for the
// other pixels, mirroring, and two triangles that grow from the top centre.  Owns the rainbow
// table ('Rnbw' 128, read on the first call that asks for it) and its counters.  Called by the
// bridge mode, which lays its pictures over the bridge with their key colour transparent.
#pragma once

#include "Toolbox/QDOffscreen.h"

// Shapes: a rectangle; a triangle the source rows are squeezed into, its outside left alone
// (or, copying everything, painted in the source's background colour); any other value a
// triangle cut out of the source rows, its outside black.
inline constexpr short kCompositeRectangle = 0;
inline constexpr short kCompositeSqueezed = 1;
inline constexpr short kCompositeCut = 2;

// What happens to a pixel of a stage.  The first stage acts on the source pixels of the key
// colour, the second on the others (those of the second key colour are copied as they are).
namespace composite {
inline constexpr short nothing = 0;  // in either stage: the whole rectangle is left as it was
inline constexpr short copy = 1;     // first stage: no key test; second stage: the source pixel
inline constexpr short fill = 2;     // the argument's colour (an RGBColor*)
inline constexpr short keep = 3;     // the destination pixel stays (transparent)
inline constexpr short invert = 4;   // the destination's colour inverted, its top byte kept
inline constexpr short blend = 5;    // the argument's percentage (a short*) of the source, 0 or none: a row ramp
inline constexpr short rainbow = 6;  // the next colour of the rainbow table
// Second stage only, with the rectangle, no mirrors and the key pixels kept: copies the source
// except onto destination pixels of the second key colour.
inline constexpr short masked = 7;
}  // namespace composite

// Composites `srcRect` of srcWorld (its left, top and right; one source row per destination
// row) onto dstWorld from the top-left corner of `dstRect` (its width and height), each in its
// world's port coordinates.  Only pixels inside both worlds are read and written: a rectangle
// reaching outside a world is clipped there.  Nothing is drawn for a missing world, a world that
// is not 32 bits deep or a mode that does not fit its stage (the rainbow's call counter still
// advances).  A rainbow without its table leaves those pixels as they were and says so once.
void CopyOffscreentoOffscreen(GWorldPtr srcWorld, GWorldPtr dstWorld, const Rect* srcRect, const Rect* dstRect,
                              unsigned char flipH, unsigned char flipV, short shape, short keyMode,
                              const RGBColor* keyColor, const void* keyArg, short otherMode,
                              const RGBColor* otherKeyColor, const void* otherArg);

// Forgets the rainbow table and its counters; the next rainbow call reads the table again.
void reset_rainbow();
