// Drawing controls in their owner's port in the flat look (metrics in Controls.h).
// No globals.
#include "ControlParts.h"
#include "ManagerLook.h"

#include <algorithm>

namespace {

// Paints a single control from its record. Draw1Control is the way in: it turns away dead or
// hidden controls, opens a drawing session on the owner, sets the text style and passes the record
// to the painter for its kind. The painters only read the record and work out the pressed,
// inactive and checked looks anew each time from contrlHilite and contrlValue, so a changed field
// shows only after another draw. Scroll-bar and pop-up geometry comes from ScrollBarPartsOf and
// PopupBoxOf, which tracking uses too, so what is drawn and what is tracked line up.
constexpr short kButtonCorner = 8;
constexpr short kBoxSize = 12;
constexpr short kTitleIndent = 18;

bool inactive(const ControlRecord& c)
{
    return c.contrlHilite == kControlInactivePart;
}

Rect mark_box(const ControlRecord& c)
{
    // A control from top 100 to bottom 120 gives (220 - 12) / 2 = 104, so the mark spans 104 to
    // 116.
    short top = short((c.contrlRect.top + c.contrlRect.bottom - kBoxSize) / 2);
    return Rect{top, c.contrlRect.left, short(top + kBoxSize), short(c.contrlRect.left + kBoxSize)};
}

void draw_title_after_mark(const ControlRecord& c)
{
    Rect titleBox = c.contrlRect;
    titleBox.left = short(titleBox.left + kTitleIndent);
    look::TextInBox(look::PascalView(c.contrlTitle), titleBox, look::Align::Left,
                    inactive(c) ? look::kInkDisabled : look::kInk);
}

void draw_push_button(const ControlRecord& c)
{
    // contrlHilite holds one state at a time, so a button cannot be both pressed and inactive and
    // the order of the tests below does not matter.
    bool pressed = c.contrlHilite == kControlButtonPart;
    look::PaintRound(c.contrlRect, kButtonCorner, pressed ? look::kSelection : look::kFace);
    look::FrameRound(c.contrlRect, kButtonCorner,
                     inactive(c) ? look::kEdgeDisabled
                     : pressed   ? look::kSelection
                                 : look::kEdge);
    Rect inside = c.contrlRect;
    InsetRect(&inside, 4, 0);
    UInt32 ink = inactive(c) ? look::kInkDisabled : pressed ? look::kInkOnDark : look::kInk;
    look::TextInBox(look::PascalView(c.contrlTitle), inside, look::Align::Centre, ink);
}

void draw_check_box(const ControlRecord& c)
{
    Rect box = mark_box(c);
    bool pressed = c.contrlHilite == kControlCheckBoxPart;
    bool on = c.contrlValue != 0;
    UInt32 edge = inactive(c) ? look::kEdgeDisabled : on ? look::kSelection : look::kEdge;
    // A set value decides the fill before a press does: a checked box keeps its fill while held,
    // and only an unchecked one takes the pressed colour.
    look::PaintRound(box, 4,
                     on        ? (inactive(c) ? look::kEdgeDisabled : look::kSelection)
                     : pressed ? look::kFacePressed
                               : look::kSurface);
    look::FrameRound(box, 4, edge);
    look::Fore(look::kInkOnDark);
    PenSize(2, 2);
    // Value 1 gets a tick through three points; larger values get a horizontal bar instead.
    if (c.contrlValue == 1) {
        MoveTo(short(box.left + 2), short(box.top + 5));
        LineTo(short(box.left + 4), short(box.top + 7));
        LineTo(short(box.left + 8), short(box.top + 2));
    } else if (c.contrlValue > 1) {
        MoveTo(short(box.left + 3), short(box.top + 5));
        LineTo(short(box.left + 7), short(box.top + 5));
    }
    PenSize(1, 1);
    draw_title_after_mark(c);
}

void draw_radio_button(const ControlRecord& c)
{
    Rect disc = mark_box(c);
    // Compares with the check box's part because TestControl reports that code for radio buttons
    // as well.
    bool pressed = c.contrlHilite == kControlCheckBoxPart;
    bool on = c.contrlValue != 0;
    look::Fore(pressed ? look::kFacePressed : look::kSurface);
    PaintOval(&disc);
    look::Fore(inactive(c) ? look::kEdgeDisabled : on ? look::kSelection : look::kEdge);
    FrameOval(&disc);
    if (on) {
        Rect dot = disc;
        // Three pixels off each side leave a 6-pixel dot centred in the 12-pixel disc.
        InsetRect(&dot, 3, 3);
        look::Fore(inactive(c) ? look::kEdgeDisabled : look::kSelection);
        PaintOval(&dot);
    }
    draw_title_after_mark(c);
}

// Builds a triangle from four parallel lines, each one pixel shorter at both ends than the last.
// For a down arrow they run from midV - 2, seven pixels wide in reach, to midV + 1, where the line
// shrinks to midH alone. Without towardsEnd the same lines are stacked the other way, so the point
// faces up or left.
void draw_arrow(const Rect& button, bool vertical, bool towardsEnd, UInt32 ink)
{
    look::Fore(ink);
    short midH = short((button.left + button.right) / 2), midV = short((button.top + button.bottom) / 2);
    for (short i = 0; i < 4; ++i) {
        short reach = short(towardsEnd ? i - 2 : 1 - i);
        if (vertical) {
            MoveTo(short(midH - 3 + i), short(midV + reach));
            LineTo(short(midH + 3 - i), short(midV + reach));
        } else {
            MoveTo(short(midH + reach), short(midV - 3 + i));
            LineTo(short(midH + reach), short(midV + 3 - i));
        }
    }
}

void draw_scroll_bar(const ControlRecord& c)
{
    ScrollBarParts parts = ScrollBarPartsOf(c);
    bool active = ScrollBarActive(c);
    // The track goes down first because the buttons and thumb are painted over it; the frame comes
    // last so that none of them covers the border. A press in a page area matches no part compared
    // here and so has no look of its own.
    look::Paint(c.contrlRect, look::kTrack);
    for (bool isDown : {false, true}) {
        const Rect& button = isDown ? parts.down : parts.up;
        short part = isDown ? kControlDownButtonPart : kControlUpButtonPart;
        look::Paint(button, c.contrlHilite == part ? look::kFacePressed : look::kFace);
        draw_arrow(button, parts.vertical, isDown, active ? look::kInk : look::kInkDisabled);
    }
    if (!EmptyRect(&parts.thumb)) {
        Rect thumb = parts.thumb;
        InsetRect(&thumb, 2, 2);
        look::PaintRound(thumb, 6, c.contrlHilite == kControlIndicatorPart ? look::kSelection : look::kEdge);
    }
    look::Frame(c.contrlRect, look::kBorder);
}

void draw_popup_button(const ControlRecord& c)
{
    Rect titleBox = c.contrlRect;
    titleBox.right = short(titleBox.left + c.popupTitleWidth);
    UInt32 ink = inactive(c) ? look::kInkDisabled : look::kInk;
    look::TextInBox(look::PascalView(c.contrlTitle), titleBox, look::Align::Left, ink);
    Rect box = PopupBoxOf(c);
    bool pressed = c.contrlHilite == kControlMenuPart;
    look::PaintRound(box, kButtonCorner, pressed ? look::kFacePressed : look::kFace);
    look::FrameRound(box, kButtonCorner, inactive(c) ? look::kEdgeDisabled : look::kEdge);
    Str255 chosen;
    GetMenuItemText(c.popupMenu, c.contrlValue, chosen);
    // In a box whose right edge is 200, the text's box ends at 180 and the arrow's runs from 182
    // to 196, which centres the arrow on 189.
    Rect textBox{box.top, short(box.left + 8), box.bottom, short(box.right - 20)};
    look::TextInBox(look::PascalView(chosen), textBox, look::Align::Left, ink);
    Rect arrow{box.top, short(box.right - 18), box.bottom, short(box.right - 4)};
    draw_arrow(arrow, true, true, ink);
}

}  // namespace

void Draw1Control(ControlHandle theControl)
{
    // The live check must come first, since it compares the handle without reading through it.
    if (!IsLiveControl(theControl) || !(**theControl).contrlVis)
        return;
    const ControlRecord& c = **theControl;
    look::DrawingSession session(c.contrlOwner);
    TextFont(look::kFont);
    TextSize(look::kSize);
    TextFace(normal);
    if (IsScrollBar(c)) {
        draw_scroll_bar(c);
        return;
    }
    // Scroll bars have returned by now, as they paint their whole rectangle. The other kinds leave
    // gaps around corners and titles, where an earlier, longer title would otherwise show through.
    EraseRect(&c.contrlRect);
    if (IsPopupButton(c))
        draw_popup_button(c);
    else if (c.procID == checkBoxProc)
        draw_check_box(c);
    else if (c.procID == radioButProc)
        draw_radio_button(c);
    else
        draw_push_button(c);
}
