// A window's pixels replaced all at once by a plain copy from 16 bits (the sky's back buffer,
// once a frame) can be held as those 16-bit pixels and widened only when they are reached: the
// composite widens them straight into the framebuffer, one pass over the pixels where widening
// into the window and then copying the window would be two.  Whether a copy is held follows
// what became of the last one into the same map: when its pixels were reached before the next
// copy (the sky drawing over its window after the copy), holding would only add a pass, and the
// copy widens into the map at once.
#pragma once

#include "QuickDraw.h"

// The map of the last such copy, or null.  Owned by QDHeldPixels.cpp; read inline, as every
// drawing call asks for it.
extern const PixMap* gWholeCopyMap;

// The last copy's map is reached: its held pixels, if any, are widened into it.
void NoteWholeCopyReached();

// Gives the map its own pixels: called wherever a map's pixels are read or written.
inline void MakePixelsCurrent(const BitMap& map)
{
    if (&map == gWholeCopyMap)
        NoteWholeCopyReached();
}

// Does a plain copy from 16 bits that replaces every pixel of a window's 32-bit map, held or
// widened; false (nothing done) for any other copy.
bool CopyOverWholeWindow(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                         const Region& clip);

// What the map shows: its held pixels as a 16-bit map of the same bounds, else the map itself.
const PixMap& ShownPixels(const PixMap& map);

// The map goes away, and its held pixels with it.
void ForgetHeldPixels(const PixMap& map);
