// Dialog Manager of the stand-in: dialogs made from 'DLOG' and 'DITL' resources, their items
// (push buttons, check boxes, radio buttons and resource controls as controls of the Control
// Manager, static texts with ParamText's ^0 to ^3, edit texts as TextEdit records with one
// keyboard focus, icons, pictures, user items drawn by the program's procedures; the
// disabled bit 0x80 makes an item report no hits), modeless events (IsDialogEvent,
// DialogSelect), modal loops with a filter procedure, and alerts from 'ALRT' resources.
// Item numbers count from 1; rectangles are the dialog's local coordinates.
//
// A dialog record begins with its window record: GetDialogWindow and GetDialogFromWindow
// convert.  Disabled items are still drawn as usual; a disabled control item is tracked but
// reports no hit.  Control items are tracked with their own action procedure
// (SetControlAction).  Check boxes and radio buttons do not change their own values.
//
// Keys: a dialog's default item is 1 and its cancel item 2 when item 2 is a push button
// (SetDialogDefaultItem and SetDialogCancelItem change them; alerts take them from their
// resource).  In ModalDialog, when the filter procedure does not handle a key, Return and
// Enter press the default item and Escape and command-period the cancel item (an enabled,
// shown item only; a push button is shown pressed for 8 ticks), command-X and command-V cut
// and paste in the focused edit text (reporting it), command-C copies.  Tab moves the focus to
// the next edit text.  On the headless desktop, once the script is exhausted, a modal loop
// ends with its cancel item, else its default item, else item 1.
//
// Look: edit texts are framed 3 pixels outside their rectangle (in the accent colour while
// focused); the default button of alerts and of dialogs given one with SetDialogDefaultItem
// has a 2-pixel accent ring 3 pixels outside it; alert icons (stop, note, caution: a red
// octagon, a blue disc, a yellow triangle, drawn by us) are 32 pixels square at (10, 20).
#pragma once

#include "Controls.h"
#include "Events.h"
#include "TextEdit.h"

#include <vector>

struct DialogRecord;
using DialogPtr = DialogRecord*;
using DialogRef = DialogPtr;

using ModalFilterProcPtr = Boolean (*)(DialogPtr theDialog, EventRecord* theEvent, short* itemHit);
using ModalFilterUPP = ModalFilterProcPtr;
using UserItemProcPtr = void (*)(DialogPtr theDialog, short itemNo);
using UserItemUPP = UserItemProcPtr;

struct DialogItem {
    Rect bounds;
    UInt8 type;         // kind (ResourceLayouts.h) with itemDisable
    Handle handle;      // texts: the text; controls: the ControlHandle; user items: the procedure
    SInt16 resourceID;  // icons, pictures and resource controls
    TEHandle te;        // edit texts
    bool hidden;
};

struct DialogRecord : WindowRecord {
    std::vector<DialogItem> items;  // item n is items[n - 1]
    short editField;                // the focused edit text as an index from 0; -1 for none
    short defaultItem;
    short cancelItem;
    bool ringDefault;  // the default button is drawn with its ring
    short alertIcon;   // -1, or stopIcon, noteIcon, cautionIcon
    bool ownsRecord;   // made without storage: DisposeDialog frees it
};

// Icon ids of icon items and alerts: our own stop, note and caution icons.  Any other id of
// an icon item draws the 'ICON' resource of that id (128 bytes, 32 x 32 pixels, one bit).
enum : short {
    stopIcon = 0,
    noteIcon = 1,
    cautionIcon = 2,
};

// Makes the dialog of 'DLOG' dialogID (and its 'DITL'), shown at once when the resource says
// so, in front (behind kFirstWindowOfClass) or behind the window given (null: behind every
// window).  dStorage, when given, is uninitialised room of sizeof(DialogRecord) bytes that
// stays the caller's.  The first edit text has the focus, its text selected.  Null when a
// resource is missing or damaged.
DialogPtr GetNewDialog(short dialogID, void* dStorage, WindowPtr behind);
void DisposeDialog(DialogPtr theDialog);

WindowPtr GetDialogWindow(DialogPtr dialog);
CGrafPtr GetDialogPort(DialogPtr dialog);
// The dialog whose window this is; null for any other window.
DialogPtr GetDialogFromWindow(WindowPtr window);

// itemType: the kind with itemDisable; item: the text handle of a text item, the
// ControlHandle of a control item, the procedure of a user item (null for icons and
// pictures); box: its rectangle.  Each output may be null; item 0 or past the last gives
// zeros.
void GetDialogItem(DialogPtr theDialog, short itemNo, short* itemType, Handle* item, Rect* box);
// Sets the type (so the disabled bit), the rectangle and, for a user item, the procedure
// (item), for a text item a new text handle (which stays the caller's; the item keeps a copy).
void SetDialogItem(DialogPtr theDialog, short itemNo, short itemType, Handle item, const Rect* box);
// The text of a static or edit text's handle; setting it redraws the item.
void GetDialogItemText(Handle item, Str255 text);
void SetDialogItemText(Handle item, ConstStr255Param text);
// Gives the edit text the focus and selects strtSel ... endSel (0, 32767: all).
void SelectDialogItemText(DialogPtr theDialog, short itemNo, short strtSel, short endSel);
// The focused edit text's item number; 0 for none.
short GetDialogKeyboardFocusItem(DialogPtr dialog);
TEHandle GetDialogTextEditHandle(DialogPtr dialog);
// Hiding the edit text that has the keyboard focus takes the focus away.
void HideDialogItem(DialogPtr theDialog, short itemNo);
void ShowDialogItem(DialogPtr theDialog, short itemNo);
short CountDITL(DialogPtr theDialog);
// The shown item under thePt as an index from 0 (the item number less one); -1 for none.
short FindDialogItem(DialogPtr theDialog, Point thePt);

OSErr SetDialogDefaultItem(DialogPtr theDialog, short newItem);
OSErr SetDialogCancelItem(DialogPtr theDialog, short newItem);
short GetDialogDefaultItem(DialogPtr theDialog);
short GetDialogCancelItem(DialogPtr theDialog);

// Draws every item; UpdateDialog the items that meet updateRgn (null: all).
void DrawDialog(DialogPtr theDialog);
void UpdateDialog(DialogPtr theDialog, RgnHandle updateRgn);

// True for the update and activate events of a dialog's window, a press in the content of
// the front window when it is a dialog, and the other window events (key, release, null)
// while the front window is a dialog; never for operating-system, disk and high-level events.
Boolean IsDialogEvent(const EventRecord* theEvent);
// Handles a dialog event: update (draws between BeginUpdate and EndUpdate), activate (the
// focus's caret and selection), a press (tracks a control item, clicks in an edit text, or
// hits any other item), a key (to the focused edit text; Tab moves the focus), a null event
// (blinks the caret).  True with the dialog and item when an enabled item was hit.
Boolean DialogSelect(const EventRecord* theEvent, DialogPtr* theDialog, short* itemHit);
// Runs the visible dialog nearest the front (brought to the front) until an enabled item is
// hit (keys: see above); without a visible dialog it returns at once with 0.  Presses in
// its title bar drag it; presses elsewhere beep.  Update events of other windows are passed
// to the filter procedure and, when it does not handle them, drawn (dialogs) or validated;
// other dialogs' activate events go to DialogSelect.
void ModalDialog(ModalFilterUPP modalFilter, short* itemHit);

// The texts that replace ^0 ... ^3 in static texts; null leaves one as it is.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3);

// Shows the alert of 'ALRT' alertID in front of every window (moved onto the desktop where it
// would reach past it), runs it as ModalDialog does and disposes of it; the item hit, or -1
// when a resource is missing or damaged.
short Alert(short alertID, ModalFilterUPP modalFilter);
short StopAlert(short alertID, ModalFilterUPP modalFilter);
short NoteAlert(short alertID, ModalFilterUPP modalFilter);
short CautionAlert(short alertID, ModalFilterUPP modalFilter);

// The focused edit text and the scrap.
void DialogCut(DialogPtr theDialog);
void DialogCopy(DialogPtr theDialog);
void DialogPaste(DialogPtr theDialog);
void DialogDelete(DialogPtr theDialog);

// Disposes of every dialog still open (at toolbox stop).
void DialogsShutdown();
