// Cursors of the stand-in: the arrow, black-and-white cursors from 'CURS' resources and
// colour cursors from 'crsr' resources (layouts in ResourceLayouts.h), shown by the back end
// through SetDesktopCursor.  GetCursor keeps each 'CURS' it decoded for the rest of the run,
// as the resource it stands for.
#pragma once

#include "Types.h"

struct DesktopCursor;

// A 16 x 16 cursor: rows top first, the leftmost pixel the most significant bit.  Data 1
// and mask 1 is black, data 0 and mask 1 white, mask 0 transparent (data 1 and mask 0, the
// inverting pixels of other systems, show black).
struct Cursor {
    UInt16 data[16];
    UInt16 mask[16];
    Point hotSpot;  // v is the row, h the column
};
using CursPtr = Cursor*;
using CursHandle = CursPtr*;

// A colour cursor: its black-and-white form and one colour per pixel, row by row, shown
// where the mask bit is set.
struct CCrsr {
    Cursor mono;
    RGBColor colors[256];
};
using CCrsrPtr = CCrsr*;
using CCrsrHandle = CCrsrPtr*;

// 'CURS' ids of the standard cursors, in the program's resource file.
enum : short {
    iBeamCursor = 1,
    crossCursor = 2,
    plusCursor = 3,
    watchCursor = 4,
};

// The arrow, shown.
void InitCursor();
Cursor* GetQDGlobalsArrow(Cursor* arrow);
void SetCursor(const Cursor* crsr);
// The decoded 'CURS' resource; null (ResError set) when missing or malformed.  Not to be
// disposed of.
CursHandle GetCursor(short cursorID);
// A new colour cursor from 'crsr' resource crsrID; null when missing or malformed.
CCrsrHandle GetCCursor(short crsrID);
void SetCCursor(CCrsrHandle cCrsr);
void DisposeCCursor(CCrsrHandle cCrsr);

// The shape shown now, as handed to the back end; null while the arrow shows.
const DesktopCursor* ShownCursorShape();

// Forgets the cursors GetCursor decoded (at toolbox stop).
void CursorsShutdown();
