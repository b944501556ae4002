// Check boxes, pop-up menus, one-column lists and scroll bars of the host's dialogs.  Owns the
// saved text state of SetListFont and the callback of the scroll bar being tracked.
#include "MacSrc/STUBS_CONTROLS.h"

#include "MacSrc/APPUTILS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "WindowSystem/COMPLIBX_FONTS.h"

#include <algorithm>

// One set of saved values serves every list, so each SetListFont needs its RestoreFont before the
// next SetListFont; a nested call would overwrite the first port's state.
PenState savePen{};
Style saveFace = 0;
short saveSize = 0;
short saveFont = 0;

namespace {

constexpr short kListFont = 21;
constexpr short kPopupTextIndent = 12;
constexpr short kScrollBarWidth = 15;
constexpr long kWheelLines = 3;  // lines a notch of the wheel scrolls
constexpr SInt8 kOneSelectionNoEmpty = SInt8(lOnlyOne | lNoNilHilite);

// An action procedure receives only the control and the part, so the callback travels through this
// variable. It is null except while TrackScroll tracks a held press.
Scroll_callback sTrackedCallback = nullptr;

MenuHandle menu_or_fetched(short menu_id, MenuHandle menu)
{
    return menu ? menu : MyGetMenu(menu_id, 1, __FILE__, __LINE__);
}

void draw_down_arrow(const Rect& frame)
{
    // Four rows, each a pixel shorter at both ends, make the triangle: row 0 runs from tip_h - 3
    // to tip_h + 3, row 3 is the single point at tip_h. With top 0 and bottom 20, the rows lie at
    // 8 to 11.
    short middle = short((frame.top + frame.bottom) / 2);
    short tip_h = short(frame.right - 10);
    for (short row = 0; row < 4; ++row) {
        MoveTo(short(tip_h - 3 + row), short(middle - 2 + row));
        LineTo(short(tip_h + 3 - row), short(middle - 2 + row));
    }
}

// Moves the bar's value by step, kept within 0 ... the maximum.
void step_scroll_bar(ControlHandle control, long step)
{
    if (step == 0)
        return;
    // Added up as long, so that a large page step cannot overflow a short before the limits apply.
    // With maximum 100, value 95 and step 10 give 100; value 2 and step -9 give 0.
    long value = long(GetControlValue(control)) + step;
    value = std::max(0L, std::min(value, long(GetControlMaximum(control))));
    SetControlValue(control, short(value));
}

}  // namespace

In_dialog_port::In_dialog_port(DialogPtr dialog)
{
    // The old port has to be read before SetPort replaces it. The destructor puts it back on every
    // way out of the scope.
    GetPort(&saved_);
    SetPort(GetDialogPort(dialog));
}

In_dialog_port::~In_dialog_port()
{
    SetPort(saved_);
}

void SetDText(DialogPtr dialog, short item, ConstStr255Param text)
{
    if (Handle handle = dialog_item_text(dialog, item))
        SetDialogItemText(handle, text);
}

void GetDText(DialogPtr dialog, short item, Str255 text)
{
    // Emptied first, so that an item without a text handle yields an empty string and not the
    // caller's old bytes.
    text[0] = 0;
    if (Handle handle = dialog_item_text(dialog, item))
        GetDialogItemText(handle, text);
}

void SetDlgItemText(DialogPtr dialog, short item, ConstStr255Param text)
{
    if (ControlHandle control = dialog_item_control(dialog, item))
        SetControlTitle(control, text);
}

void SetCheckbox(DialogPtr dialog, short item, short value)
{
    CheckDlgButton(dialog, item, value);
}

void DoCheckbox(DialogPtr dialog, short item, short* flag)
{
    *flag = *flag == 0 ? 1 : 0;
    SetCheckbox(dialog, item, *flag);
}

short GetControl(DialogPtr dialog, short item)
{
    ControlHandle control = dialog_item_control(dialog, item);
    return control ? GetControlValue(control) : 0;
}

void UpdateDialogItems(DialogPtr dialog)
{
    SetPort(GetDialogPort(dialog));
    PenMode(patCopy);
    TextMode(srcOr);
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetDialogPort(dialog), visible);
    UpdateDialog(dialog, visible);
    DisposeRgn(visible);
}

void OutlineButton(DialogPtr dialog, short item)
{
    Rect box = dialog_item_box(dialog, item);
    In_dialog_port in_port(dialog);
    PenState pen;
    GetPenState(&pen);
    // The pen draws inside the rectangle, so growing it by 4 with a 3-pixel pen leaves one clear
    // pixel around the button: for a left edge at 20 the ring covers columns 16 to 18, and 19
    // stays free.
    InsetRect(&box, -4, -4);
    PenSize(3, 3);
    FrameRoundRect(&box, 16, 16);
    SetPenState(&pen);
}

void SetUserItem(DialogPtr, short, UserItemUPP) {}

void DrawPopup(DialogPtr dialog, short item, short menu_id, short choice, MenuHandle menu)
{
    Rect box = dialog_item_box(dialog, item);
    In_dialog_port in_port(dialog);
    UpdatePopup(&box, menu_id, choice, menu);
}

void UpdatePopup(const Rect* box, short menu_id, short choice, MenuHandle menu)
{
    menu = menu_or_fetched(menu_id, menu);
    Rect frame = *box;
    if (menu) {
        Str255 text;
        GetMenuItemText(menu, choice, text);
        Rect text_box = frame;
        text_box.left = short(text_box.left + kPopupTextIndent);
        // TETextBox erases the rectangle it draws in, so the text comes before the frame and the
        // arrow, which would otherwise be wiped out. The first byte of text is its length, hence
        // text + 1.
        TETextBox(text + 1, text[0], &text_box, teFlushLeft);
    }
    // Leaves the last column and row for the shadow. In a box 100 wide the frame's right side is
    // drawn at column 98 and the shadow at 99.
    frame.right = short(frame.right - 1);
    frame.bottom = short(frame.bottom - 1);
    FrameRect(&frame);
    MoveTo(frame.right, short(frame.top + 2));
    LineTo(frame.right, frame.bottom);
    LineTo(short(frame.left + 2), frame.bottom);
    if (menu)
        draw_down_arrow(frame);
}

void DoPopup(DialogPtr dialog, short item, short menu_id, short* choice, MenuHandle menu)
{
    Rect box = dialog_item_box(dialog, item);
    // TrackPopup converts the box from the current port's coordinates, so the dialog's port must
    // be current until it returns.
    In_dialog_port in_port(dialog);
    TrackPopup(&box, menu_id, choice, menu);
}

void TrackPopup(const Rect* box, short menu_id, short* choice, MenuHandle menu)
{
    menu = menu_or_fetched(menu_id, menu);
    if (!menu)
        return;
    // PopUpMenuSelect needs the menu in the menu list; hierMenu puts it there without a title in
    // the menu bar. DeleteMenu takes it out again before any of the returns below.
    InsertMenu(menu, hierMenu);
    Point corner{box->top, box->left};
    LocalToGlobal(&corner);
    CheckMenuItem(menu, *choice, kTrue);
    long picked = PopUpMenuSelect(menu, corner.v, short(corner.h + 1), *choice);
    // The mark is removed while *choice still holds the old item; after the new choice is stored,
    // the wrong item would be unmarked.
    CheckMenuItem(menu, *choice, kFalse);
    DeleteMenu(GetMenuID(menu));
    // The low word is the item number and the high word the menu's: 0x00800003 means item 3 of
    // menu 128. Item 0 means nothing was picked.
    short item = short(picked & 0xFFFF);
    if (item == 0 || item == *choice)
        return;
    *choice = item;
    Rect changed = *box;
    InsetRect(&changed, 1, 1);
    InvalWindowRect(FrontWindow(), &changed);
}

ListHandle Vert1List(DialogPtr dialog, short item)
{
    Rect view = dialog_item_box(dialog, item);
    InsetRect(&view, 1, 1);
    // The List Manager draws the scroll bar outside the view, so room is left for it: an item from
    // 0 to 200 gives a view from 1 to 184 and cells 183 wide.
    view.right = short(view.right - kScrollBarWidth);
    ListBounds rows{0, 0, 0, 1};
    // A cell height of 0 lets the List Manager work the height out from the font.
    Point cell{0, short(view.right - view.left)};
    ListHandle list = LNew(&view, &rows, cell, 0, GetDialogWindow(dialog), kTrue, kFalse, kFalse, kTrue);
    if (list)
        SetListSelectionFlags(list, kOneSelectionNoEmpty);
    return list;
}

void AddToList(ConstStr255Param text, ListHandle list)
{
    if (!list)
        return;
    // The bottom bound is one past the last row, so inserting there appends; in an empty list it
    // is 0 and the new row is row 0.
    short row = LAddRow(1, short((*list)->dataBounds.bottom), list);
    LSetCell(text + 1, text[0], Cell{row, 0}, list);
}

void SetListFont(GrafPtr port)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(port);
    GetPenState(&savePen);
    saveFace = port->txFace;
    saveSize = port->txSize;
    saveFont = port->txFont;
    LoadIndexedFont(kListFont);
    // Only the current port is put back; the list font stays selected in `port` until RestoreFont.
    SetPort(saved);
}

void RestoreFont()
{
    // Works on the current port, so the port given to SetListFont must be current here, as
    // DrawList arranges.
    SetPenState(&savePen);
    TextFace(saveFace);
    TextSize(saveSize);
    TextFont(saveFont);
}

void DrawList(ListHandle list, GrafPtr port)
{
    if (!list)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(port);
    SetListFont(port);
    Rect frame = (*list)->rView;
    InsetRect(&frame, -1, -1);
    FrameRect(&frame);
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(port, visible);
    LUpdate(visible, list);
    DisposeRgn(visible);
    RestoreFont();
    SetPort(saved);
}

void DoScrollPart(ControlHandle control, short part)
{
    short page = short(GetControlReference(control));
    short step = 0;
    switch (part) {
    case kControlUpButtonPart: step = -1; break;
    case kControlDownButtonPart: step = 1; break;
    case kControlPageUpPart: step = short(-page); break;
    case kControlPageDownPart: step = page; break;
    default: break;
    }
    step_scroll_bar(control, step);
}

void WheelScroll(ControlHandle control, short notches, Scroll_callback callback)
{
    short before = GetControlValue(control);
    // The sign is turned because notches away from the user move towards 0: 2 notches at value 10
    // give step -6 and value 4, and 2 more stop at 0.
    step_scroll_bar(control, -long(notches) * kWheelLines);
    short after = GetControlValue(control);
    if (after != before && callback)
        callback(before, after);
}

void TrackScroll(ControlHandle control, short part, Point point, Scroll_callback callback)
{
    if (part == kControlIndicatorPart) {
        short before = GetControlValue(control);
        // TrackControl itself moves the thumb and sets the value, so no step is added. The
        // callback runs even when both values are equal.
        TrackControl(control, point, nullptr);
        if (callback)
            callback(before, GetControlValue(control));
        return;
    }
    if (!callback) {
        short released = TrackControl(control, point, nullptr);
        if (released)
            DoScrollPart(control, released);
        return;
    }
    // Set before tracking, since ActionGlue reads it while TrackControl is still running, and
    // cleared afterwards so that no later action calls an old callback.
    sTrackedCallback = callback;
    TrackControl(control, point, gActionGlueRD);
    sTrackedCallback = nullptr;
}

void ActionGlue(ControlHandle control, short part)
{
    // Comparing the values keeps the callback quiet at either end of the bar, and when the pointer
    // has left the part and the part number is 0.
    short before = GetControlValue(control);
    DoScrollPart(control, part);
    short after = GetControlValue(control);
    if (after != before && sTrackedCallback)
        sTrackedCallback(before, after);
}

void ReadDeskScrap() {}
void WriteDeskScrap() {}
