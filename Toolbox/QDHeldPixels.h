// A window's pixels replaced all at once by a plain copy from 16 bits (the sky's back buffer,
// once a frame) can be held as those 16-bit pixels and widened only when they are reached: the
// composite widens them straight into the framebuffer, one pass over the pixels where widening
// into the window and then copying the window would be two.  Whether a copy is held follows
// what became of the last one into the same map: when its pixels were reached before the next
// copy (the sky drawing over its window after the copy), holding would only add a pass, and the
// copy widens into the map at once.  Drawing into the map (the crosshair and the marks drawn
// over the sky) does not count: it widens only the pieces of the rows it reaches, and the map
// holds the rest.
//
// The held pixels are the source's own for as long as the source is not reached, when the
// source's pixels are private: made with the map and never handed out by address, so that
// every read and write of them passes through the hooks below.  A source reached is copied
// first; a source about to be painted over wholly (the back buffer cleared for the next frame)
// trades its pixels for a spare buffer instead, as nothing it held will be seen again.
//
// Most of the sky is its background.  Widening the source's own pixels, the composite finds the
// chunks that hold nothing but the value the source was last painted over with, which its next
// such paint leaves as they are (QDCleanChunks), and leaves the framebuffer's chunks that show
// that value already (gShownMap): a frame costs the pixels that changed, and a read of the rest.
#pragma once

#include "QDCleanChunks.h"
#include "QuickDraw.h"

// The map of the last such copy, or null; the source whose own pixels it shows, or null; the
// source of the last such copy when its pixels are private, or null.  Owned by
// QDHeldPixels.cpp; read inline, as every drawing call asks for them.
extern const PixMap* gWholeCopyMap;
extern const PixMap* gHeldSource;
extern const PixMap* gCopySource;
// The map that shows the held window as the composite last widened it (the framebuffer), or
// null: what is drawn or copied into it is noted, so that the next composite writes it again.
extern const PixMap* gShownMap;
void ForgetShownRow(int v, int left, int right);
void ForgetShownIn(const Rect& area);
// The framebuffer's pixels were replaced or let go.
void ForgetShownPixels();

// The last copy's map is reached: its held pixels, if any, are widened into it.
void NoteWholeCopyReached();
// The source whose pixels are held is reached: the held pixels become a copy of their own.
void NoteHeldSourceReached();

// Drawing is about to begin on the map: true when the map holds pixels, so that each row must
// be reached (ReachHeldRow) before it is drawn on; a held source is given its own pixels.
bool NoteWholeCopyDrawnOn();
inline bool BeginDrawingOnPixels(const BitMap& map)
{
    NoteBufferWritten(map.baseAddr);
    if (&map == gWholeCopyMap)
        return NoteWholeCopyDrawnOn();
    if (&map == gHeldSource)
        NoteHeldSourceReached();
    return false;
}

// Pixels [left, right) of row v (local coordinates) of the last copy's map are about to be
// drawn on: the held pixels there are widened into it.
void ReachHeldRow(int v, int left, int right);

// Gives the map its own pixels, and a source its own: called wherever a map's pixels are read
// otherwise than by drawing (MakePixelsCurrentToRead) or may be written (MakePixelsCurrent, which
// forgets what was found of them).
inline void MakePixelsCurrentToRead(const BitMap& map)
{
    if (&map == gWholeCopyMap)
        NoteWholeCopyReached();
    else if (&map == gHeldSource)
        NoteHeldSourceReached();
}
inline void MakePixelsCurrent(const BitMap& map)
{
    MakePixelsCurrentToRead(map);
    NoteBufferWritten(map.baseAddr);
}

// The map is about to have every pixel replaced by a paint of `area` in `mode` with `pattern`
// through the port's clip.  The copies' source, when it is held, gives up its pixels to the
// held copy and takes a spare buffer; painted with one pixel value, it is painted here, only
// where its pixels were not found to be that value already (true: nothing is left to paint).
bool NoteSourcePaintedOver(CGrafPtr port, const Rect& area, short mode, const Pattern& pattern);
inline bool NotePaintOver(CGrafPtr port, const Rect& area, short mode, const Pattern& pattern)
{
    return gCopySource && port && port->portPixMap && *port->portPixMap == gCopySource &&
           NoteSourcePaintedOver(port, area, mode, pattern);
}

// The map's pixels were allocated with it and are reached only through the toolbox, until
// their address is handed out.
void NotePrivatePixels(const PixMap& map);
void NotePixelsHandedOut(const PixMap& map);

// Does a plain copy from 16 bits that replaces every pixel of a window's 32-bit map, held or
// widened; false (nothing done) for any other copy.
bool CopyOverWholeWindow(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                         const Region& clip);

// Copies what the map shows (its held pixels where it holds them, its own elsewhere) from
// srcRect onto dstRect of dst through the clip (destination coordinates), as CopyPixelArea
// does in srcCopy, without reaching the map.
void CopyShownPixels(const PixMap& map, const PixMap& dst, const Rect& srcRect, const Rect& dstRect,
                     const Region& clip);

// The map goes away: its held pixels with it, or, for a held source, the hold on its pixels.
void ForgetHeldPixels(const PixMap& map);
