// Region engine shared by the QuickDraw modules: boolean operations on banded regions and
// the change stamp that tells ports when their cached clip region is stale.
#pragma once

#include "QuickDraw.h"

enum class RegionOp { Union, Intersect, Difference, Xor };

// Every change to any region through the public calls advances the stamp (never 0).  Owned by
// QDRegions.cpp; read inline, as every drawing call checks its port's clip against it.
extern UInt32 gRegionStamp;

inline UInt32 RegionStamp()
{
    return gRegionStamp;
}
void NoteRegionChange();

// Internal forms that do not advance the stamp (used for caches).
void RegionSetRect(Region& rgn, const Rect& r);
void RegionCombine(const Region& a, const Region& b, RegionOp op, Region& result);
void RegionOffset(Region& rgn, int dh, int dv);
bool RegionContains(const Region& rgn, int h, int v);

// The runs of row v, or null when the row is empty.
const std::vector<RegionRun>* RegionRowRuns(const Region& rgn, int v);

RgnHandle NewRegionHandle();
void DisposeRegionHandle(RgnHandle rgn);
