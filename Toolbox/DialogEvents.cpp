// Dialog events: which events belong to dialogs, DialogSelect's handling of updates,
// activation, presses, keys and idle time, the modal loop with its standard keys, and the
// edit commands on the focused edit text.  No globals.
#include "DialogInternals.h"

#include "Desktop.h"
#include "EventInput.h"
#include "Lists.h"
#include "PointerTracking.h"

namespace {

// Kinds of event the modal loop asks WaitNextEvent for. Disk, operating-system and high-level
// events are left out, so they do not reach the filter procedure from this loop. Null events need
// no bit: they come when the wait runs out, and they drive the caret.
constexpr UInt16 kModalEvents =
    mDownMask | mUpMask | wheelMask | keyDownMask | keyUpMask | autoKeyMask | updateMask | activMask;
constexpr UInt32 kFlashTicks = 8;

DialogPtr front_dialog()
{
    return GetDialogFromWindow(FrontWindow());
}

// The visible dialog nearest the front.
DialogPtr frontmost_dialog()
{
    for (WindowPtr window = GetWindowList(); window; window = GetNextWindow(window))
        if (DialogPtr dialog = IsWindowVisible(window) ? GetDialogFromWindow(window) : nullptr)
            return dialog;
    return nullptr;
}

// Reads the record without a liveness check, so the caller must already know the dialog is live.
// The result is null both when nothing has the focus (editField -1) and when the focused item has
// no TextEdit record.
TEHandle focus_te(DialogPtr dialog)
{
    return dialog->editField >= 0 ? dialog->items[size_t(dialog->editField)].te : nullptr;
}

// Reports the item when it is enabled.
bool hit(DialogPtr dialog, short itemNo, short* itemHit)
{
    // ItemOf gives null for 0 and for numbers past the end, so callers may pass "no item" and
    // simply get false, with itemHit left as it was.
    const DialogItem* item = ItemOf(dialog, itemNo);
    if (!item || !ItemEnabled(*item))
        return false;
    *itemHit = itemNo;
    return true;
}

void next_focus(DialogPtr dialog)
{
    size_t count = dialog->items.size();
    // Starts after the focused item and wraps round. With 5 items and editField 3 the order is 4,
    // 0, 1, 2, 3. The last step is the focused item itself, so Tab in a lone edit text selects all
    // of its text again.
    for (size_t step = 1; step <= count; ++step) {
        size_t i = (size_t(dialog->editField) + step) % count;
        if (ItemKind(dialog->items[i]) == editText && !dialog->items[i].hidden) {
            SelectDialogItemText(dialog, short(i + 1), 0, kTEMaxLength);
            return;
        }
    }
}

bool press(DialogPtr dialog, const EventRecord& event, short* itemHit)
{
    Point pt = WindowLocalPoint(dialog, event.where);
    short index = FindDialogItem(dialog, pt);
    if (index < 0)
        return false;
    short itemNo = short(index + 1);
    DialogItem& item = dialog->items[size_t(index)];
    // Tracking comes first and the enabled test second: a disabled control still follows the mouse
    // but reports nothing. Letting go outside the control gives kControlNoPart, which is no hit.
    if (ControlHandle control = ItemControl(item))
        return TrackControl(control, pt, kControlUseOwnAction) != kControlNoPart && hit(dialog, itemNo, itemHit);
    if (ItemKind(item) == editText && item.te) {
        // The focus must move before TEClick, so that the old edit text is deactivated and this
        // one is active when the click places its caret or selection.
        SetDialogFocus(dialog, index);
        GrafPtr saved;
        // TEClick takes pt in the coordinates of the current port, so the dialog's port is set
        // around the call and the caller's put back.
        GetPort(&saved);
        SetPort(dialog);
        TEClick(pt, (event.modifiers & shiftKey) != 0, item.te);
        SetPort(saved);
        SyncFocusText(dialog);
    }
    return hit(dialog, itemNo, itemHit);
}

bool key(DialogPtr dialog, const EventRecord& event, short* itemHit)
{
    TEHandle te = focus_te(dialog);
    // Command keys are never typed into the text; a modal loop has dealt with them in standard_key
    // before it gets here.
    if ((event.modifiers & cmdKey) || !te)
        return false;
    UInt8 ch = UInt8(event.message & charCodeMask);
    if (ch == kTabCharCode) {
        next_focus(dialog);
        return false;
    }
    TEKey(ch, te);
    SyncFocusText(dialog);
    // Each key typed into an enabled edit text counts as a hit on it, so ModalDialog returns to
    // its caller after every such key. Disabling the item lets typing go on without that.
    return hit(dialog, short(dialog->editField + 1), itemHit);
}

void activate(DialogPtr dialog, bool active)
{
    if (TEHandle te = focus_te(dialog)) {
        if (active)
            TEActivate(te);
        else
            TEDeactivate(te);
    }
}

void flash(DialogPtr dialog, short itemNo)
{
    const DialogItem* item = ItemOf(dialog, itemNo);
    ControlHandle control = item ? ItemControl(*item) : nullptr;
    // Check boxes, radio buttons and resource controls are not flashed, only push buttons.
    if (!control || ItemKind(*item) != ctrlItem + btnCtrl)
        return;
    HiliteControl(control, kControlButtonPart);
    Delay(kFlashTicks, nullptr);
    HiliteControl(control, 0);
}

// The key's item when it is there, shown and enabled; 0 otherwise.
short key_item(DialogPtr dialog, short itemNo)
{
    const DialogItem* item = ItemOf(dialog, itemNo);
    // With 0 as the result, standard_key still takes the key, so Return on a disabled default
    // button does nothing and is not typed into the edit text.
    if (!item || item->hidden || !ItemEnabled(*item))
        return 0;
    flash(dialog, itemNo);
    return itemNo;
}

// Return, Enter, Escape, command-period and the edit commands of the modal loop: true when
// the key was taken, with the item it stands for (0 for none).
bool standard_key(DialogPtr dialog, const EventRecord& event, short* itemHit)
{
    if (event.what != keyDown && event.what != autoKey)
        return false;
    UInt8 ch = UInt8(event.message & charCodeMask);
    bool command = (event.modifiers & cmdKey) != 0;
    *itemHit = 0;
    // Tested before the command key matters, so command-Return acts like Return.
    if (ch == kReturnCharCode || ch == kEnterCharCode) {
        *itemHit = key_item(dialog, dialog->defaultItem);
        return true;
    }
    if (ch == kEscapeCharCode || (command && ch == '.')) {
        *itemHit = key_item(dialog, dialog->cancelItem);
        return true;
    }
    if (!command)
        return false;
    short focus = GetDialogKeyboardFocusItem(dialog);
    if (ch == 'x' || ch == 'X' || ch == 'v' || ch == 'V') {
        if (ch == 'x' || ch == 'X')
            DialogCut(dialog);
        else
            DialogPaste(dialog);
        // Reports the edit text as changed, like typing does. Without a focus the number is 0, hit
        // refuses it, and the loop goes on.
        hit(dialog, focus, itemHit);
    } else if (ch == 'c' || ch == 'C') {
        DialogCopy(dialog);
    }
    return true;  // other command keys: no menus while a modal dialog runs
}

// A modal loop's own handling of an event the dialog does not take.
void outside_event(DialogPtr dialog, const EventRecord& event)
{
    if (event.what == updateEvt) {
        WindowPtr window = GetWindowFromEventMessage(event.message);
        DialogPtr other = GetDialogFromWindow(window);
        // The update must be begun and ended even for a window that is no dialog. Otherwise its
        // update region stays and the same event keeps coming back.
        BeginUpdate(window);
        if (other)
            UpdateDialog(other, other->visRgn);
        EndUpdate(window);
    } else if (event.what == activateEvt) {
        DialogPtr other = nullptr;
        short none = 0;
        DialogSelect(&event, &other, &none);  // another dialog shows its focus as inactive
    } else if (event.what == mouseDown) {
        WindowPtr window = nullptr;
        short part = FindWindow(event.where, &window);
        if (window == dialog && part == inDrag) {
            Rect limit;
            GetRegionBounds(GetGrayRgn(), &limit);
            // The drag is limited to the bounds of the desktop region.
            DragWindow(dialog, event.where, &limit);
        } else if (window != dialog || part != inContent) {
            SysBeep(1);
        }
    }
}

// The wheel over a modal dialog scrolls the list under the pointer.
void wheel_over_list(DialogPtr dialog, const EventRecord& event)
{
    WindowPtr window = nullptr;
    if (FindWindow(event.where, &window) != inContent || window != dialog)
        return;
    GrafPtr saved = nullptr;
    // GlobalToLocal converts for the current port, so the dialog's port is set just for the
    // conversion.
    GetPort(&saved);
    SetPort(dialog);
    Point pt = event.where;
    GlobalToLocal(&pt);
    SetPort(saved);
    LWheelScroll(dialog, pt, short(SInt32(event.message)));
}

// The item a modal loop ends with when no input can come any more, or for the quit request.
short dismissal_item(DialogPtr dialog)
{
    // Only existence is tested here, not whether the item is enabled or shown, so the loop can end
    // in any case. A dialog with one button has cancel item 0 and default item 1, and gives 1.
    if (ItemOf(dialog, dialog->cancelItem))
        return dialog->cancelItem;
    if (ItemOf(dialog, dialog->defaultItem))
        return dialog->defaultItem;
    return 1;
}

}  // namespace

Boolean IsDialogEvent(const EventRecord* theEvent)
{
    if (!theEvent)
        return false;
    switch (theEvent->what) {
    case updateEvt:
    case activateEvt: return GetDialogFromWindow(GetWindowFromEventMessage(theEvent->message)) != nullptr;
    case mouseDown: {
        WindowPtr window = nullptr;
        // A press counts only in the front window's content. Title bar presses and presses in
        // windows behind are left to the program.
        return FindWindow(theEvent->where, &window) == inContent && window == FrontWindow() && front_dialog();
    }
    case diskEvt:
    case osEvt:
    case kHighLevelEvent: return false;
    default: return front_dialog() != nullptr;
    }
}

Boolean DialogSelect(const EventRecord* theEvent, DialogPtr* theDialog, short* itemHit)
{
    if (!theEvent)
        return false;
    short scratch = 0;
    short* item = itemHit ? itemHit : &scratch;
    *item = 0;
    bool windowEvent = theEvent->what == updateEvt || theEvent->what == activateEvt;
    // Update and activate events name their own window, which may lie behind others. All other
    // events go to the front window, and are refused when that is no dialog.
    DialogPtr dialog = windowEvent ? GetDialogFromWindow(GetWindowFromEventMessage(theEvent->message)) : front_dialog();
    if (theDialog)
        *theDialog = dialog;
    if (!dialog)
        return false;
    switch (theEvent->what) {
    case updateEvt:
        BeginUpdate(dialog);
        // Between BeginUpdate and EndUpdate visRgn is cut down to the part needing an update, so
        // only items meeting that part are drawn.
        UpdateDialog(dialog, dialog->visRgn);
        EndUpdate(dialog);
        return false;
    case activateEvt: activate(dialog, (theEvent->modifiers & activeFlag) != 0); return false;
    case mouseDown: return press(dialog, *theEvent, item);
    case keyDown:
    case autoKey: return key(dialog, *theEvent, item);
    default:
        if (TEHandle te = focus_te(dialog))
            TEIdle(te);
        return false;
    }
}

void ModalDialog(ModalFilterUPP modalFilter, short* itemHit)
{
    short scratch = 0;
    short* item = itemHit ? itemHit : &scratch;
    *item = 0;
    DialogPtr dialog = frontmost_dialog();
    if (!dialog)
        return;
    if (FrontWindow() != dialog)
        SelectWindow(dialog);
    for (;;) {
        EventRecord event;
        // Asked before every wait, so a pending quit request ends the loop without another event
        // and without calling the filter.
        if (QuitRequestPending()) {
            *item = dismissal_item(dialog);
            return;
        }
        // Waiting no longer than the caret time brings null events often enough for TEIdle to
        // blink the caret.
        bool got = WaitNextEvent(kModalEvents, &event, GetCaretTime(), nullptr);
        if (!got && NoInputCanArrive()) {
            *item = dismissal_item(dialog);
            return;
        }
        // The filter sees each event first and may alter it, since the code below reads the same
        // record. When it returns true, its item is the result; when false, whatever it stored is
        // cleared.
        if (modalFilter && modalFilter(dialog, &event, item))
            return;
        *item = 0;
        if (event.what == wheelEvt) {
            wheel_over_list(dialog, event);
            continue;
        }
        if (standard_key(dialog, event, item)) {
            if (*item)
                return;
            continue;
        }
        DialogPtr target = nullptr;
        // Sorts out the events DialogSelect may handle for this dialog. A press must be in its
        // content, so a title bar press goes to outside_event and drags the window.
        bool mine = event.what == nullEvent || event.what == keyDown || event.what == autoKey ||
                    ((event.what == updateEvt || event.what == activateEvt) &&
                     GetWindowFromEventMessage(event.message) == dialog);
        if (event.what == mouseDown) {
            WindowPtr window = nullptr;
            mine = FindWindow(event.where, &window) == inContent && window == dialog;
        }
        if (!mine) {
            outside_event(dialog, event);
            continue;
        }
        // DialogSelect sends keys and presses to the front window's dialog, so a hit ends this
        // loop only when that dialog is the one being run.
        if (DialogSelect(&event, &target, item) && target == dialog)
            return;
        *item = 0;
    }
}

void DialogCut(DialogPtr theDialog)
{
    // The liveness test must come first, because focus_te reads the record.
    if (TEHandle te = IsLiveDialog(theDialog) ? focus_te(theDialog) : nullptr) {
        TECut(te);
        SyncFocusText(theDialog);
    }
}

void DialogCopy(DialogPtr theDialog)
{
    // Copying leaves the text unchanged, so the item's handle needs no sync here, unlike after
    // cut, paste and delete.
    if (TEHandle te = IsLiveDialog(theDialog) ? focus_te(theDialog) : nullptr)
        TECopy(te);
}

void DialogPaste(DialogPtr theDialog)
{
    if (TEHandle te = IsLiveDialog(theDialog) ? focus_te(theDialog) : nullptr) {
        TEPaste(te);
        SyncFocusText(theDialog);
    }
}

void DialogDelete(DialogPtr theDialog)
{
    if (TEHandle te = IsLiveDialog(theDialog) ? focus_te(theDialog) : nullptr) {
        TEDelete(te);
        SyncFocusText(theDialog);
    }
}
