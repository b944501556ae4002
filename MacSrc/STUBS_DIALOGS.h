// Dialog event routing: the dialog branch of the event dispatch (doDlgEvt), the table that
// maps a window to its content handler (MouseInContent) and its item handler (DoModelessItem),
// the content-click entry from the mouse-down handler (DoContent), the two key filters every
// dialog shares, and the movable modal loop.  Owns gInMovableModal, sFiltered, gCurDialog and
// gFSIFull.  Called by the event dispatch and by the dialogs that run a movable modal loop.
#pragma once

#include "Toolbox/Dialogs.h"

// 1 while MovableDialog runs: menu clicks, menu choices and command keys are ignored meanwhile.
extern Boolean gInMovableModal;
// Set by a turn of DoModalEvent when a filter or the Dialog Manager reported an item.
extern Boolean sFiltered;
// The dialog DialogSelect named in the last turn of DoModalEvent.
extern DialogPtr gCurDialog;
// 0 or 2: the picture window is window 39 + gFSIFull (framed, or 41 at full size).
extern short gFSIFull;

// A window's host handlers: a content handler (with the dialog, or with the window for the sky
// window, the start-up sky, the game window and the status bar) and an item handler.
using Dialog_content_handler = void (*)(EventRecord* event, DialogPtr dialog);
using Window_content_handler = void (*)(EventRecord* event, WindowPtr window);
using Item_handler = void (*)(EventRecord* event, short item);

// What most content handlers do: the item FilterModeless finds in the event goes to the item
// handler.
void pass_filtered_item(EventRecord* event, DialogPtr dialog, Item_handler handler);

// 1 when the event went to an item handler or a content handler, else 0.  `dialog` is that of
// the window the event concerns (under the mouse; the front one for a key); `item` is only a
// working value (-1).  Keys without the command key also step the sky (the key map), except
// those typed into the front dialog's focused edit text.
long doDlgEvt(EventRecord* event, DialogPtr dialog, short item);
// The item handler of the window whose dialog this is; items of 0 or less do nothing.  A
// window's help button opens its help page before any handler sees it (Help/HelpButtons.h).
// A dialog without handler is brought to the front.
void DoModelessItem(EventRecord* event, DialogPtr dialog, short item);
// The content handler of the window; a window without one is brought to the front.
void MouseInContent(EventRecord* event, WindowPtr window);
// A press in a window's content: a tool window comes to the front (the sky window stays
// behind); a press on a control is left to the control, any other goes to MouseInContent.
void DoContent(EventRecord* event, WindowPtr window);

// True when the key stands for an item, stored in *item: Return and Enter item 1,
// command-period item 2 (refused when disabled; a push button is shown pressed for 8 ticks),
// command-x, -c and -v cut, copy and paste in the focused text (the focus item reported after a
// cut or paste).  While the animation runs any key only sets gEscPressed.  Updates repaint the
// dialog's window.
Boolean StandardFilter(DialogPtr dialog, EventRecord* event, short* item);
// As StandardFilter, except that Return gives item 1 at once, whatever its state, and any other
// command key gives item -1.  False for a null dialog.
Boolean FilterModeless(DialogPtr dialog, EventRecord* event, short* item);
// Runs the front dialog's movable modal loop until an item is hit (null filter: the standard
// one); gCurDialog names the dialog the item belongs to.  With the quit request waiting, or on
// the headless desktop once no input can arrive, it ends with the front dialog's cancel item,
// else its default item.
void MovableDialog(ModalFilterUPP filter, short* item);
// One turn of the movable modal loop of `dialog`: the item of `dialog` that was hit, or 0 when
// the item belonged to another dialog in front and went to that dialog's handler (which may
// have closed windows: the caller checks that its own window is still open before it asks
// again).  With the quit request waiting, or once no input can arrive, `dialog`'s cancel item
// (else its default item), whatever window is in front.
short ModalItemOf(DialogPtr dialog);
// One turn of the loop: the item hit, 0 when none.
short DoModalEvent(ModalFilterUPP filter);
