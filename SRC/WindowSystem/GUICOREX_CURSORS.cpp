// The colour cursors and change_pointerX.  Owns the cursor handles, new_pointer, old_pointer,
// lastclock and lastclockanimate.
#include "WindowSystem/GUICOREX_CURSORS.h"

#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS.h"
#include "SkyDisplay/STARWIN_MOUSE.h"

// Loads a set of colour cursors and shows the one that goes with a pointer code. change_pointerX
// records the code, shape_of turns it into a handle and show puts it on the screen. The handles
// stay null until load_color_cursorsX has run, and null stands for the system arrow throughout, so
// an unloaded cursor still gives a usable pointer.
CCrsrHandle Arrow_pointer = nullptr;
CCrsrHandle Crosshair = nullptr;
CCrsrHandle Angle_pointer = nullptr;
CCrsrHandle Sleepy_sprite = nullptr;
CCrsrHandle Reticle_pointer = nullptr;
CCrsrHandle Drag_pointer = nullptr;
CCrsrHandle Zoom_out_pointer = nullptr;
CCrsrHandle Zoom_in_pointer = nullptr;
CCrsrHandle Hand_pointer = nullptr;
CCrsrHandle CrossHair_pointer = nullptr;
CCrsrHandle Clock_pointer1a = nullptr, Clock_pointer1b = nullptr, Clock_pointer1c = nullptr, Clock_pointer1d = nullptr;
CCrsrHandle Clock_pointer2a = nullptr, Clock_pointer2b = nullptr, Clock_pointer2c = nullptr, Clock_pointer2d = nullptr;
CCrsrHandle Clock_pointer3a = nullptr, Clock_pointer3b = nullptr, Clock_pointer3c = nullptr, Clock_pointer3d = nullptr;

namespace {

// The ids run on without a gap in table order: Hand_pointer, the ninth entry, is 136, and the last
// of the 22 is 149. Inserting an entry shifts every id after it.
constexpr short kFirstCursorID = 128;

// Every cursor handle, in the order of its resource ids from 128.
CCrsrHandle* const kCursors[] = {
    &Arrow_pointer,    &Crosshair,       &Angle_pointer,   &Sleepy_sprite,     &Reticle_pointer, &Drag_pointer,
    &Zoom_out_pointer, &Zoom_in_pointer, &Hand_pointer,    &CrossHair_pointer, &Clock_pointer1a, &Clock_pointer1b,
    &Clock_pointer1c,  &Clock_pointer1d, &Clock_pointer2a, &Clock_pointer2b,   &Clock_pointer2c, &Clock_pointer2d,
    &Clock_pointer3a,  &Clock_pointer3b, &Clock_pointer3c, &Clock_pointer3d,
};

// The clocks' frames: clock c (0 to 2) frame f (0 to 3).
CCrsrHandle* const kClockFrames[3][4] = {
    {&Clock_pointer1a, &Clock_pointer1b, &Clock_pointer1c, &Clock_pointer1d},
    {&Clock_pointer2a, &Clock_pointer2b, &Clock_pointer2c, &Clock_pointer2d},
    {&Clock_pointer3a, &Clock_pointer3b, &Clock_pointer3c, &Clock_pointer3d},
};

long new_pointer = pointer::arrow;
long old_pointer = pointer::arrow;
int lastclock = 0;         // 0, 1 or 2: clock 1, 2 or 3
int lastclockanimate = 0;  // its frame, 0 to 3

void show(CCrsrHandle cursor)
{
    if (cursor)
        SetCCursor(cursor);
    else
        InitCursor();
}

// Clock 2 four times in ten, else clock 1 four times in ten of the rest, else clock 3.
int random_clock()
{
    // With the odds given above, 40 in 100 calls give 1, 24 give 0 and 36 give 2.
    if (rnd(100) <= 39)
        return 1;
    if (rnd(100) <= 39)
        return 0;
    return 2;
}

// Not a pure lookup: the two clock codes change lastclock and lastclockanimate, so call it once
// for each pointer change.
CCrsrHandle shape_of(long code)
{
    switch (code) {
    case pointer::crosshair: return Crosshair;
    case pointer::busy: return Sleepy_sprite;
    case pointer::reticle: return Reticle_pointer;
    case pointer::drag: return Drag_pointer;
    case pointer::zoom_out: return Zoom_out_pointer;
    case pointer::zoom_in: return Zoom_in_pointer;
    case pointer::hand: return Hand_pointer;
    case pointer::cross_hair: return CrossHair_pointer;
    case pointer::clock_start:
        lastclock = random_clock();
        lastclockanimate = 0;
        return *kClockFrames[lastclock][0];
    case pointer::clock_step:
        // Wraps after the fourth frame: 0, 1, 2, 3, then 0 again, keeping to the clock last drawn.
        lastclockanimate = (lastclockanimate + 1) % 4;
        return *kClockFrames[lastclock][lastclockanimate];
    default: return nullptr;  // the arrow
    }
}

}  // namespace

void load_color_cursorsX()
{
    short id = kFirstCursorID;
    for (CCrsrHandle* cursor : kCursors)
        *cursor = GetCCursor(id++);
}

void free_color_cursorsX()
{
    for (CCrsrHandle* cursor : kCursors) {
        DisposeCCursor(*cursor);
        *cursor = nullptr;
    }
}

long change_pointerX(long, long code)
{
    // While the mouse pans, any request, even keep, becomes the drag pointer.
    if (Mouse_op == Mouse_pan)
        code = pointer::drag;
    old_pointer = new_pointer;
    new_pointer = code;
    // In the background the code is recorded but shape_of is not called, so a clock does not
    // advance.
    if (code != pointer::keep && !inBackground)
        show(shape_of(code));
    return old_pointer;
}
