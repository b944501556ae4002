// The chunks of the copies' source (QDHeldPixels) found to hold nothing but the one value it
// was last painted over wholly with, as its pixels were widened for its window.  The sky's
// back buffer is cleared at the start of every frame and drawn on in scattered places: at its
// next clear only the chunks not found clean need painting.  What was found is kept for the
// buffer the pixels lie in (the back buffer trades its buffer for the spare one every frame),
// and forgotten as soon as those pixels may change.
#pragma once

#include "QuickDraw.h"

// The buffers of which something was found, or null.  Owned by QDCleanChunks.cpp; read inline,
// as every drawing call asks for them.
extern const void* gFoundBuffers[2];

// The pixels of the buffer may change, or it goes away: what was found of it is forgotten.
void ForgetFoundChunks(const void* buffer);
inline void NoteBufferWritten(const void* buffer)
{
    if (buffer && (buffer == gFoundBuffers[0] || buffer == gFoundBuffers[1]))
        ForgetFoundChunks(buffer);
}

// Paints every pixel of the map `value` (a pixel of the map's format): only the chunks not found
// clean of that value.  The map's pixels are looked at for that value from then on.
void PaintWholeMap(PixMap& map, UInt16 value);

// Starts looking at the pixels of the map that a window holds (`held`, whose left edge lies on
// that of a word of chunks, as it does at the map's own): true when the map was last painted over wholly (PaintWholeMap), so that widening
// their rows finds the clean chunks.
bool BeginFindingClean(const PixMap& map, const Rect& held);
// Whether the map's pixels are being looked at, and for what value.
bool FindingClean(const PixMap& map, UInt16* value);
// Widens all of row `row` of the held pixels of the map last begun with into `to`, noting the
// chunks found clean and keeping `shown` for what `to` holds (WidenPixelsFinding); false,
// nothing done, when its pixels are not being looked at.
bool WidenRowFindingClean(const PixMap& map, int row, UInt32* to, UInt64* shown);
