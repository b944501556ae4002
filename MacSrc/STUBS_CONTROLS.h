// The small controls of the host's dialogs that the item handlers and a few core routines
// share: text and title setters, check boxes, the default-button ring, pop-up menus drawn and
// tracked by the program itself, one-column scrolling lists of text rows in the program's list
// font, and scroll bars that call back on every step.  Owns the saved text state of
// SetListFont (savePen, saveFace, saveSize, saveFont) and the callback of the scroll bar being
// tracked.  Called by the item handlers and the windows' build procedures.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Lists.h"
#include "Toolbox/Menus.h"

extern PenState savePen;
extern Style saveFace;
extern short saveSize;
extern short saveFont;

// Makes the dialog's port current while it lives, then the port of before again.
class In_dialog_port {
public:
    explicit In_dialog_port(DialogPtr dialog);
    ~In_dialog_port();
    In_dialog_port(const In_dialog_port&) = delete;
    In_dialog_port& operator=(const In_dialog_port&) = delete;

private:
    GrafPtr saved_ = nullptr;
};

// Texts and check boxes.  Texts are length-prefixed; an item of the wrong kind is left alone.
void SetDText(DialogPtr dialog, short item, ConstStr255Param text);
void GetDText(DialogPtr dialog, short item, Str255 text);                  // empty for an item without text
void SetDlgItemText(DialogPtr dialog, short item, ConstStr255Param text);  // a control's title
// Sets the control's maximum to 1, then its value.
void SetCheckbox(DialogPtr dialog, short item, short value);
// Flips the caller's flag (0 becomes 1, anything else 0) and shows it in the check box.
void DoCheckbox(DialogPtr dialog, short item, short* flag);
short GetControl(DialogPtr dialog, short item);  // 0 for an item that is not a control
// The default-button ring: a rounded rectangle (16 x 16 corners) drawn with a 3 x 3 pen, 4 pixels
// outside the item, in the dialog's port.
void OutlineButton(DialogPtr dialog, short item);
// The first step of the windows' build procedures: the dialog's port made current (and left so),
// pen mode pattern-copy, text mode or, and the items redrawn over the port's visible region.
void UpdateDialogItems(DialogPtr dialog);
// Does nothing: user items are drawn by the windows' own build procedures.
void SetUserItem(DialogPtr dialog, short item, UserItemUPP procedure);

// Pop-up menus.  A null menu is fetched by its number (MyGetMenu, one retry); when it stays
// missing, UpdatePopup draws only the box's frame and TrackPopup does nothing.
void DrawPopup(DialogPtr dialog, short item, short menu_id, short choice, MenuHandle menu);
// The chosen item's text 12 pixels in from the left, a frame one pixel inside the right and
// bottom edges with a drop shadow along them, and a down arrow at the right; current port.
void UpdatePopup(const Rect* box, short menu_id, short choice, MenuHandle menu);
void DoPopup(DialogPtr dialog, short item, short menu_id, short* choice, MenuHandle menu);
// Pops the menu up over the box (the current port's coordinates) with the choice checked and
// under the pointer.  A new choice is stored and the box inset by one pixel is marked for
// redrawing in the front window; the same item, or none, changes nothing.
void TrackPopup(const Rect* box, short menu_id, short* choice, MenuHandle menu);

// One-column lists.
// A list in the item's rectangle inset by one pixel, 15 pixels off at the right for the scroll
// bar: one column, no rows, cells as wide as the view, one cell selected at most and empty cells
// never; null when it cannot be made.
ListHandle Vert1List(DialogPtr dialog, short item);
void AddToList(ConstStr255Param text, ListHandle list);  // a new last row
// Saves the port's pen state, face, size and font, then selects the list font (entry 21).
void SetListFont(GrafPtr port);
void RestoreFont();
// In the list font: frames the view grown by one pixel and redraws the cells that meet the
// port's visible region.
void DrawList(ListHandle list, GrafPtr port);

// Scroll bars: the control's reference value is its page size.
using Scroll_callback = void (*)(short old_value, short new_value);
// One step for the part: -1 (up arrow), +1 (down arrow), minus or plus the page size (page up,
// page down); the value kept within 0 ... the maximum.  Other parts, or a page size of 0,
// change nothing.
void DoScrollPart(ControlHandle control, short part);
// Tracks a press in the bar.  The thumb: tracked, then the callback once with the value before
// and after.  Other parts without a callback: one step when released in the part; with a
// callback: step by step while the button is held, calling it after each change.
void TrackScroll(ControlHandle control, short part, Point point, Scroll_callback callback);
// The action procedure of a held press: one step, then the callback when the value changed.
void ActionGlue(ControlHandle control, short part);
// The wheel turned `notches` over what the bar scrolls: three steps a notch, up for notches
// away from the user, within 0 ... the maximum; then the callback when the value changed.
void WheelScroll(ControlHandle control, short notches, Scroll_callback callback);

// The desktop's clipboard needs no conversion when the program is switched in or out.
void ReadDeskScrap();
void WriteDeskScrap();
