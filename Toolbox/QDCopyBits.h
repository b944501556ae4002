// Pixel copies inside the Toolbox: CopyBits without the current port's clipping, for the
// offscreen worlds, ScrollRect and the desktop compositor.
#pragma once

#include "QuickDraw.h"

// Copies srcRect of src onto dstRect of dst (scaling, converting, combining by mode as
// CopyBits does), limited to clip (destination coordinates).
void CopyPixelArea(const BitMap& src, const PixMap& dst, const Rect& srcRect, const Rect& dstRect, short mode,
                   const Region& clip);

// Widens `count` 16-bit pixels (5 bits a channel) into 32-bit ones, as a plain copy does.  The
// second form also sets bit k of `same` (bit k % 64 of word k / 64) for each whole group k of 16
// pixels that are all `value`, and keeps bit k of `shown` for whether group k of `to` holds
// that value widened: such a group is not written again.
void WidenPixels(const UInt16* from, UInt32* to, int count);
void WidenPixelsFinding(const UInt16* from, UInt32* to, int count, UInt16 value, UInt64* same, UInt64* shown);

// The bits of a word of such bits for its first `count` groups or chunks (all 64 from 64 on).
inline UInt64 FirstBitsOfWord(int count)
{
    return count >= 64 ? ~UInt64(0) : (UInt64(1) << count) - 1;
}
