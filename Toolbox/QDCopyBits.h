// Pixel copies inside the Toolbox: CopyBits without the current port's clipping, for the
// offscreen worlds, ScrollRect and the desktop compositor.
#pragma once

#include "QuickDraw.h"

// Copies srcRect of src onto dstRect of dst (scaling, converting, combining by mode as
// CopyBits does), limited to clip (destination coordinates).
void CopyPixelArea(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                   const Region& clip);

// What a row widened into holds already, a bit for each whole group k of 16 pixels (bit k % 64
// of word k / 64): `value`, whether group k holds the value looked for widened; `kept`, whether
// it holds group k of `before` widened, when `before` (the row last widened into it, unchanged
// since) is not null.  The groups of `skip`, when it is not null, are written by the caller
// instead, and nothing is known of what they hold.
struct Widened_row {
    UInt64* value;
    UInt64* kept;
    const UInt16* before = nullptr;
    const UInt64* skip = nullptr;
};

// Widens `count` 16-bit pixels (5 bits a channel) into 32-bit ones, as a plain copy does.  The
// second form also sets bit k of `same` for each whole group k that is all `value`, and writes
// only the groups that `to` does not hold already, keeping `shown` for what it holds after.
void WidenPixels(const UInt16* from, UInt32* to, int count);
void WidenPixelsFinding(const UInt16* from, UInt32* to, int count, UInt16 value, UInt64* same, Widened_row shown);
