// Pixel copies inside the Toolbox: CopyBits without the current port's clipping, for the
// offscreen worlds, ScrollRect and the desktop compositor.
#pragma once

#include "QuickDraw.h"

// Copies srcRect of src onto dstRect of dst (scaling, converting, combining by mode as
// CopyBits does), limited to clip (destination coordinates).
void CopyPixelArea(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                   const Region& clip);

// Widens `count` 16-bit pixels (5 bits a channel) into 32-bit ones, as a plain copy does.
void WidenPixels(const UInt16* from, UInt32* to, int count);
