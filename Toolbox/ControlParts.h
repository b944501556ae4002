// What the Control Manager's modules share: the kinds, the live controls, and where the
// parts of a scroll bar lie.
#pragma once

#include "Controls.h"

bool IsLiveControl(ControlHandle control);
bool IsScrollBar(const ControlRecord& control);
bool IsPopupButton(const ControlRecord& control);
// Marks every part of the owner's window for compositing and draws the control when visible.
void RedrawControl(ControlHandle control);

struct ScrollBarParts {
    bool vertical;
    Rect up, down;      // the arrow buttons
    Rect track;         // between them
    Rect thumb;         // empty when the bar is inactive or too short
    short thumbTravel;  // pixels the thumb can move, 0 when there is no thumb
};
ScrollBarParts ScrollBarPartsOf(const ControlRecord& control);
bool ScrollBarActive(const ControlRecord& control);
// The value for a thumb whose leading edge lies at position (pixels along the track).
short ScrollValueAt(const ControlRecord& control, int thumbLead);
// The pop-up menu button's box (the control less its title).
Rect PopupBoxOf(const ControlRecord& control);
