// Dialog Manager records: every live dialog (gDialogs), making dialogs from their resources,
// their items, texts, keyboard focus, default and cancel items, and disposal.  Drawing is
// DialogDrawing.cpp, events and modal loops DialogEvents.cpp, alerts Alerts.cpp.
#include "DialogInternals.h"

#include "ManagerLook.h"
#include "Memory.h"
#include "Resources.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The register of live dialogs, in order of creation and not of windows. MakeDialog adds to it and
// DisposeDialog removes. IsLiveDialog, GetDialogFromWindow and the search for a text's owner all
// depend on it, so a dialog not listed here is refused by most calls.
std::vector<DialogPtr> gDialogs;

bool is_control_kind(UInt8 kind)
{
    return kind >= ctrlItem && kind <= ctrlItem + resCtrl;
}

bool is_text_kind(UInt8 kind)
{
    return kind == statText || kind == editText;
}

// Clips to 255 bytes, the most a Str255 holds: a text of 300 bytes gets a handle of 255. Null when
// there is no memory.
Handle new_text_handle(std::string_view text)
{
    Handle h = NewHandle(Size(std::min<size_t>(text.size(), 255)));
    if (h && GetHandleSize(h) > 0)
        std::memcpy(*h, text.data(), size_t(GetHandleSize(h)));
    return h;
}

// The view points into the handle's block, so it must not be kept across anything that resizes or
// frees the handle.
std::string_view handle_text(Handle h)
{
    return h && *h ? std::string_view(*h, size_t(GetHandleSize(h))) : std::string_view();
}

void set_handle_text(Handle h, std::string_view text)
{
    // SetHandleSize can fail and leave the old size; the size is checked again so that the copy
    // cannot run past the block. The text must not lie in h itself, as resizing may move it.
    SetHandleSize(h, Size(text.size()));
    if (!text.empty() && GetHandleSize(h) == Size(text.size()))
        std::memcpy(*h, text.data(), text.size());
}

Str255* to_pascal(std::string_view text, Str255* out)
{
    (*out)[0] = UInt8(std::min<size_t>(text.size(), 255));
    if ((*out)[0])  // an empty text may have no bytes at all
        std::memcpy(*out + 1, text.data(), (*out)[0]);
    return out;
}

// Builds one item with what its kind needs: a control, a text handle, or for edit texts a handle
// and a TextEdit record. The dialog's port must be current, since TENew ties its record to the
// current port.
DialogItem make_item(DialogPtr dialog, const DialogItemResource& resource)
{
    DialogItem item{resource.bounds, resource.type, nullptr, resource.resourceID, nullptr, false};
    UInt8 kind = ItemKind(item);
    Str255 title;
    to_pascal(resource.text, &title);
    if (kind >= ctrlItem + btnCtrl && kind <= ctrlItem + radCtrl) {
        static const short kProcs[] = {pushButProc, checkBoxProc, radioButProc};
        // The three kinds follow one another from ctrlItem, so the difference is the index: a
        // check box gives 1, checkBoxProc. Value 0 with range 0 to 1 suits both on/off kinds.
        ControlHandle control = NewControl(dialog, &resource.bounds, title, true, 0, 0, 1, kProcs[kind - ctrlItem], 0);
        item.handle = reinterpret_cast<Handle>(control);
    } else if (kind == ctrlItem + resCtrl) {
        ControlHandle control = GetNewControl(resource.resourceID, dialog);
        // The rectangle is written straight into the record, so a visible control is hidden at its
        // old place and shown at the new one. A control its resource makes invisible only gets the
        // rectangle and stays invisible.
        if (control && (**control).contrlVis) {
            HideControl(control);  // it takes the item's place
            (**control).contrlRect = resource.bounds;
            ShowControl(control);
        } else if (control) {
            (**control).contrlRect = resource.bounds;
        }
        item.handle = reinterpret_cast<Handle>(control);
    } else if (is_text_kind(kind)) {
        item.handle = new_text_handle(resource.text);
    }
    if (kind == editText) {
        item.te = TENew(&resource.bounds, &resource.bounds);
        if (item.te)
            TESetText(resource.text.data(), long(resource.text.size()), item.te);
    }
    return item;
}

void release_item(DialogItem& item)
{
    UInt8 kind = ItemKind(item);
    // Only controls and texts own their handle. A user item's handle is the program's procedure
    // and must not be disposed of.
    if (is_control_kind(kind))
        DisposeControl(ItemControl(item));
    else if (is_text_kind(kind))
        DisposeHandle(item.handle);
    if (item.te)
        TEDispose(item.te);
    item = DialogItem{};
}

short first_edit_text(DialogPtr dialog)
{
    for (size_t i = 0; i < dialog->items.size(); ++i)
        if (ItemKind(dialog->items[i]) == editText && !dialog->items[i].hidden)
            return short(i);
    return -1;
}

// The dialog and item whose text this handle is.
bool owner_of_text(Handle h, DialogPtr* dialog, short* itemNo)
{
    // The kind is tested as well as the handle, because the same field also holds controls and
    // user item procedures.
    for (DialogPtr d : gDialogs)
        for (size_t i = 0; i < d->items.size(); ++i)
            if (d->items[i].handle == h && is_text_kind(ItemKind(d->items[i]))) {
                *dialog = d;
                *itemNo = short(i + 1);
                return true;
            }
    return false;
}

void erase_item_area(DialogPtr dialog, const DialogItem& item)
{
    look::DrawingSession session(dialog);
    Rect area = item.bounds;
    // Grows the area by 4 pixels on each side to take in an edit text's frame, which lies outside
    // the item's rectangle. Top 10 and bottom 26 become 6 and 30.
    InsetRect(&area, -4, -4);
    EraseRect(&area);
}

}  // namespace

bool IsLiveDialog(DialogPtr dialog)
{
    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // dialog already disposed of.
    return dialog && std::find(gDialogs.begin(), gDialogs.end(), dialog) != gDialogs.end();
}

UInt8 ItemKind(const DialogItem& item)
{
    // Clears the disabled bit: type 0x84 gives kind 4.
    return UInt8(item.type & ~itemDisable);
}

bool ItemEnabled(const DialogItem& item)
{
    return (item.type & itemDisable) == 0;
}

ControlHandle ItemControl(const DialogItem& item)
{
    return is_control_kind(ItemKind(item)) ? reinterpret_cast<ControlHandle>(item.handle) : nullptr;
}

DialogItem* ItemOf(DialogPtr dialog, short itemNo)
{
    // Valid numbers run from 1 to the item count; with 3 items, 0 and 4 both give null. The
    // pointer leads into the items vector, so it lasts only until that vector changes or the
    // dialog is disposed of.
    if (!IsLiveDialog(dialog) || itemNo < 1 || size_t(itemNo) > dialog->items.size())
        return nullptr;
    return &dialog->items[size_t(itemNo) - 1];
}

DialogPtr MakeDialog(const DialogResource& window, const DialogItemListResource& items, void* storage, WindowPtr behind)
{
    // The caller's storage is raw memory, so the record is constructed in place; its vector could
    // not be used otherwise. ownsRecord remembers which way to undo this.
    DialogPtr dialog = storage ? new (storage) DialogRecord{} : new DialogRecord{};
    dialog->ownsRecord = storage == nullptr;
    Str255 title;
    to_pascal(window.title, &title);
    // On failure the dialog is not yet in gDialogs and has no items, so only the record itself has
    // to be undone.
    if (!NewCWindow(dialog, &window.bounds, title, false, window.procID, behind, window.goAway, window.refCon)) {
        if (dialog->ownsRecord)
            delete dialog;
        else
            dialog->~DialogRecord();
        return nullptr;
    }
    dialog->windowKind = dialogKind;
    dialog->editField = -1;
    dialog->alertIcon = -1;
    // Must come before the focus is set below: SelectDialogItemText goes through ItemOf, which
    // refuses a dialog that is not registered.
    gDialogs.push_back(dialog);
    GrafPtr saved;
    GetPort(&saved);
    // New controls and TextEdit records are made with the dialog's port current; the caller's port
    // is put back afterwards.
    SetPort(dialog);
    for (const DialogItemResource& item : items.items)
        dialog->items.push_back(make_item(dialog, item));
    SetPort(saved);
    dialog->defaultItem = dialog->items.empty() ? 0 : 1;
    // With a push button as item 2 the cancel item is 2. With a static text there it is 0, and
    // Escape presses nothing.
    bool buttonTwo = dialog->items.size() >= 2 && ItemKind(dialog->items[1]) == ctrlItem + btnCtrl;
    dialog->cancelItem = buttonTwo ? 2 : 0;
    short edit = first_edit_text(dialog);
    if (edit >= 0)
        SelectDialogItemText(dialog, short(edit + 1), 0, kTEMaxLength);
    return dialog;
}

DialogPtr GetNewDialog(short dialogID, void* dStorage, WindowPtr behind)
{
    DialogResource window;
    DialogItemListResource items;
    Handle dlog = GetResource(FourCC("DLOG"), dialogID);
    // Both resources are decoded before anything is made, so a missing or damaged one leaves no
    // window behind and dStorage untouched.
    if (!dlog || !DecodeDialogResource(HandleBytes(dlog), window))
        return nullptr;
    Handle ditl = GetResource(FourCC("DITL"), window.itemsID);
    if (!ditl || !DecodeDialogItemListResource(HandleBytes(ditl), items))
        return nullptr;
    DialogPtr dialog = MakeDialog(window, items, dStorage, behind);
    if (dialog && window.visible) {
        ShowWindow(dialog);
        DrawDialog(dialog);
    }
    return dialog;
}

void DisposeDialog(DialogPtr theDialog)
{
    if (!IsLiveDialog(theDialog))
        return;
    // Taken off the register first, so that lookups during the rest of the disposal no longer find
    // a half-released dialog. Items go next, while their window still exists, then the window, and
    // the record last.
    gDialogs.erase(std::find(gDialogs.begin(), gDialogs.end(), theDialog));
    for (DialogItem& item : theDialog->items)
        release_item(item);
    CloseWindow(theDialog);
    if (theDialog->ownsRecord)
        delete theDialog;
    else
        theDialog->~DialogRecord();
}

void DialogsShutdown()
{
    // Each call removes the dialog it is given from the register, so the loop ends; the newest
    // goes first.
    while (!gDialogs.empty())
        DisposeDialog(gDialogs.back());
}

WindowPtr GetDialogWindow(DialogPtr dialog)
{
    return dialog;
}

CGrafPtr GetDialogPort(DialogPtr dialog)
{
    return dialog;
}

DialogPtr GetDialogFromWindow(WindowPtr window)
{
    // Compares window addresses instead of casting, so a plain window or null gives null.
    for (DialogPtr dialog : gDialogs)
        if (static_cast<WindowPtr>(dialog) == window)
            return dialog;
    return nullptr;
}

void GetDialogItem(DialogPtr theDialog, short itemNo, short* itemType, Handle* item, Rect* box)
{
    // The handle given out is the item's own, not a copy. That is what lets SetDialogItemText find
    // the item again from the handle alone.
    const DialogItem* found = ItemOf(theDialog, itemNo);
    if (itemType)
        *itemType = found ? found->type : 0;
    if (item)
        *item = found ? found->handle : nullptr;
    if (box)
        *box = found ? found->bounds : Rect{0, 0, 0, 0};
}

void SetDialogItem(DialogPtr theDialog, short itemNo, short itemType, Handle item, const Rect* box)
{
    DialogItem* found = ItemOf(theDialog, itemNo);
    if (!found)
        return;
    UInt8 kind = ItemKind(*found);
    // The kind is fixed when the item is made, and only the disabled bit is taken from itemType:
    // kind 4 given 0x88 becomes 0x84. Changing the kind would leave a handle that no longer fits
    // it.
    found->type = UInt8((kind) | (itemType & itemDisable));
    if (box)
        found->bounds = *box;
    if (kind == userItem)
        found->handle = item;
    else if (is_text_kind(kind) && item && item != found->handle) {
        Str255 text;
        to_pascal(handle_text(item), &text);
        SetDialogItemText(found->handle, text);
    }
}

void GetDialogItemText(Handle item, Str255 text)
{
    if (!text)
        return;
    std::string_view current = handle_text(item);
    // SyncFocusText may store more than 255 bytes in the handle; a caller here gets the first 255.
    to_pascal(current, reinterpret_cast<Str255*>(text));
}

void SetDialogItemText(Handle item, ConstStr255Param text)
{
    if (!item || !text)
        return;
    std::string_view value(reinterpret_cast<const char*>(text + 1), text[0]);
    // The handle is written even if no dialog owns it; the search afterwards only decides whether
    // there is an item to refresh.
    set_handle_text(item, value);
    DialogPtr dialog = nullptr;
    short itemNo = 0;
    if (!owner_of_text(item, &dialog, &itemNo))
        return;
    DialogItem& owner = dialog->items[size_t(itemNo) - 1];
    // The TextEdit record holds a second copy of the text. Were it not set too, the next
    // SyncFocusText would write the old text back over the new one.
    if (owner.te) {
        TESetText(value.data(), long(value.size()), owner.te);
        TESetSelect(0, 0, owner.te);
    }
    if (!owner.hidden)
        DrawDialogItem(dialog, itemNo);
}

void SetDialogFocus(DialogPtr dialog, short index)
{
    // The index must be -1 or that of an existing item, as it is not checked here. Setting the
    // same focus again changes and redraws nothing.
    if (dialog->editField == index)
        return;
    short old = dialog->editField;
    if (old >= 0 && dialog->items[size_t(old)].te)
        TEDeactivate(dialog->items[size_t(old)].te);
    dialog->editField = index;
    // In a window that is not active the edit text stays inactive for now; the window's activate
    // event turns it on later.
    if (index >= 0 && dialog->items[size_t(index)].te && dialog->hilited)
        TEActivate(dialog->items[size_t(index)].te);
    // Both items are redrawn because the frame's colour shows which one has the focus.
    if (old >= 0)
        DrawDialogItem(dialog, short(old + 1));
    if (index >= 0)
        DrawDialogItem(dialog, short(index + 1));
}

void SyncFocusText(DialogPtr dialog)
{
    if (dialog->editField < 0)
        return;
    DialogItem& item = dialog->items[size_t(dialog->editField)];
    if (!item.te)
        return;
    CharsHandle text = TEGetText(item.te);
    // The TextEdit record leads while the user types, and the handle is what GetDialogItemText
    // reads. Code that changes the focused text must therefore call this afterwards.
    set_handle_text(item.handle, std::string_view(*text, size_t((**item.te).teLength)));
}

void SelectDialogItemText(DialogPtr theDialog, short itemNo, short strtSel, short endSel)
{
    DialogItem* item = ItemOf(theDialog, itemNo);
    if (!item || !item->te)
        return;
    // Item numbers count from 1 and the focus index from 0, so item 3 becomes index 2. An item
    // without a TextEdit record was refused above and leaves the focus alone.
    SetDialogFocus(theDialog, short(itemNo - 1));
    TESetSelect(strtSel, endSel, item->te);
}

short GetDialogKeyboardFocusItem(DialogPtr dialog)
{
    // editField -1 becomes 0, which ItemOf refuses; GetDialogTextEditHandle relies on that to give
    // null when nothing has the focus.
    return IsLiveDialog(dialog) ? short(dialog->editField + 1) : 0;
}

TEHandle GetDialogTextEditHandle(DialogPtr dialog)
{
    DialogItem* item = ItemOf(dialog, GetDialogKeyboardFocusItem(dialog));
    return item ? item->te : nullptr;
}

void HideDialogItem(DialogPtr theDialog, short itemNo)
{
    DialogItem* item = ItemOf(theDialog, itemNo);
    if (!item || item->hidden)
        return;
    // Done before the item is marked hidden: its text is saved, and the redraw without focus comes
    // before the area is erased.
    if (theDialog->editField == itemNo - 1) {  // a hidden text takes no typing
        SyncFocusText(theDialog);
        SetDialogFocus(theDialog, -1);
    }
    item->hidden = true;
    if (ControlHandle control = ItemControl(*item))
        HideControl(control);
    else
        erase_item_area(theDialog, *item);
}

void ShowDialogItem(DialogPtr theDialog, short itemNo)
{
    DialogItem* item = ItemOf(theDialog, itemNo);
    if (!item || !item->hidden)
        return;
    // The focus is not given back: an edit text that lost it on being hidden has to be selected
    // again.
    item->hidden = false;
    if (ControlHandle control = ItemControl(*item))
        ShowControl(control);
    else
        DrawDialogItem(theDialog, itemNo);
}

short CountDITL(DialogPtr theDialog)
{
    return IsLiveDialog(theDialog) ? short(theDialog->items.size()) : 0;
}

short FindDialogItem(DialogPtr theDialog, Point thePt)
{
    if (!IsLiveDialog(theDialog))
        return -1;
    // The lowest item number wins where items overlap: with items 2 and 5 under the point, the
    // result is index 1. Disabled items are found too, and press decides what to report.
    for (size_t i = 0; i < theDialog->items.size(); ++i)
        if (!theDialog->items[i].hidden && PtInRect(thePt, &theDialog->items[i].bounds))
            return short(i);
    return -1;
}

OSErr SetDialogDefaultItem(DialogPtr theDialog, short newItem)
{
    if (!IsLiveDialog(theDialog))
        return paramErr;
    // The number is not checked against the item count. A number without an item is caught on use,
    // when Return finds nothing to press; 0 stands for no default item and no ring.
    theDialog->defaultItem = newItem;
    theDialog->ringDefault = newItem > 0;
    DrawDefaultRing(theDialog);
    return noErr;
}

OSErr SetDialogCancelItem(DialogPtr theDialog, short newItem)
{
    if (!IsLiveDialog(theDialog))
        return paramErr;
    // With 0, Escape and command-period press nothing, though a modal loop still takes those keys.
    theDialog->cancelItem = newItem;
    return noErr;
}

short GetDialogDefaultItem(DialogPtr theDialog)
{
    return IsLiveDialog(theDialog) ? theDialog->defaultItem : 0;
}

short GetDialogCancelItem(DialogPtr theDialog)
{
    return IsLiveDialog(theDialog) ? theDialog->cancelItem : 0;
}
