// Messages, dialog item accessors, the progress bar, timers and key polls.  Owns gTimerOn and
// Buffer.
#include "WindowSystem/GUICOREX_MESSAGES.h"

#include "Astronomy/Dates.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/QDOffscreen.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS.h"

#include <cstdio>
#include <cstring>

// Reads and writes windows' dialog items by number, and delivers made-up messages and menu
// commands. The item accessors look up the dialog with window_dialog on each call and keep no
// pointer to it. The value readers start from 0, so a window without dialog needs no separate
// error path. Messages are delivered by a direct call, before fake_message returns. Two pieces of
// state are shared: the timer flags, which are only raised and lowered here for others to poll,
// and Buffer, which holds one text at a time.
std::int16_t gTimerOn[kTimerCount] = {};
char Buffer[kBufferSize] = {};

namespace {

constexpr long kEscapeKey = 27;
constexpr long kSpaceKey = 32;
constexpr long kProgressBoxLimit = 4;  // percentages up to this draw the box and the caption
constexpr short kProgressInset = 4;
constexpr short kCaptionItem = 1;
constexpr short kWholeText = 32000;
constexpr size_t kClearedBufferBytes = 30;
constexpr size_t kTimeTextSize = 16;

// GetKeys fills a bit map with one bit per key code: the code's upper bits pick the element and
// its lower three bits the bit. Code 53 is found in element 6, bit 5.
bool key_down(UInt8 code)
{
    KeyMap keys{};
    GetKeys(keys);
    return (keys[code >> 3] >> (code & 7)) & 1;
}

void draw_progress_box(long n, const Rect& box)
{
    Beveled_box_attrs_str attrs;
    init_bbox_attrs(&attrs, 64, 64, 19, 15, -3, 3);
    draw_beveled_box(n, box.left, box.top, box.right - box.left, box.bottom - box.top, &attrs);
}

// The box comes by value, so the inset leaves the caller's rectangle alone. The caller keeps
// percent within 0 to 100, as it is not clamped here.
void paint_progress_bar(long n, Rect box, long percent)
{
    set_dsurfX(n);
    InsetRect(&box, kProgressInset, kProgressInset);
    // Multiplying before dividing keeps the whole-number result exact to the pixel. A box from 0
    // to 208 is inset to 4 to 204; at 25 percent the right edge becomes 4 + 200 * 25 / 100 = 54.
    box.right = short(box.left + (box.right - box.left) * percent / 100);
    const RGBColor red{0xFFFF, 0, 0};
    const RGBColor black{0, 0, 0};
    RGBForeColor(&red);
    PaintRect(&box);
    // The foreground colour belongs to the port and outlasts this call, so black is put back or
    // later drawing there would come out red.
    RGBForeColor(&black);
}

}  // namespace

// The message lives on this stack frame, so a process procedure must not keep its address. Type
// and sub are cut to 16 bits.
void fake_message(State_str* state, long n, long type, long sub)
{
    windows_str* record = window_record(n);
    if (!record || !record->process)
        return;
    Message_str message{};
    message.type = std::int16_t(type);
    message.sub = std::int16_t(sub);
    record->process(state, &message, n);
}

void fake_menu_selection(State_str* state, std::uint16_t command)
{
    process_new_menus(state, command, 0, 0);
}

long handle_kbd_shortcutX(long, Message_str*, long)
{
    return 1;
}

long get_int_item_valueX(long n, long item)
{
    long value = 0;
    if (DialogPtr dialog = window_dialog(n))
        IntGetDlgItemValue(dialog, short(item), &value);
    return value;
}

long get_int_edit_valueX(long n, long item)
{
    long value = 0;
    if (DialogPtr dialog = window_dialog(n))
        IntGetDlgEditValue(dialog, short(item), &value);
    return value;
}

double get_float_item_valueX(long n, long item)
{
    double value = 0;
    if (DialogPtr dialog = window_dialog(n))
        FloatGetDlgItemValue(dialog, short(item), &value);
    return value;
}

double get_float_edit_valueX(long n, long item)
{
    double value = 0;
    if (DialogPtr dialog = window_dialog(n))
        FloatGetDlgEditValue(dialog, short(item), &value);
    return value;
}

// An existing dialog is not enough: until open_windowX sets the open mark, and again once
// close_windowX has cleared it, this gives 0 whatever the box shows.
long get_checkbox_stateX(long n, long item)
{
    if (!win_open(n))
        return 0;
    return get_int_item_valueX(n, item);
}

char* get_item_textX(long n, long item, char* buffer, long size)
{
    if (!buffer || size <= 0)
        return buffer;
    std::memset(buffer, 0, size_t(size));
    char title[256] = {};
    if (DialogPtr dialog = window_dialog(n))
        GetDlgItemText(dialog, short(item), title);
    // Copying at most size - 1 characters leaves the last zero byte of the memset in place, so the
    // text is terminated even when cut: a buffer of 10 holds up to 9 characters.
    std::strncpy(buffer, title, size_t(size - 1));
    return buffer;
}

char* get_text_item_stringX(long n, long item)
{
    // Clearing the start is enough to hand back an empty text when there is no dialog. A caller
    // that needs two texts must copy the first before asking for the second.
    std::memset(Buffer, 0, kClearedBufferBytes);
    if (DialogPtr dialog = window_dialog(n))
        GetDlgEditText(dialog, short(item), Buffer, kBufferSize);
    return Buffer;
}

long get_date_from_itemX(long n, long item, Date_str* date)
{
    // The defaults are taken from the caller's date before it is cleared below; clearing first
    // would lose the day and year that stand in for missing ones.
    tagDATE read{date->day, date->month, date->year};
    DialogPtr dialog = window_dialog(n);
    bool got = dialog && DateGetDlgItemDMY(dialog, short(item), &read);
    *date = Date_str{};
    if (!got)
        return 0;
    date->year = std::int16_t(read.year);
    date->month = std::int16_t(read.month);
    date->day = std::int16_t(read.day);
    return 1;
}

long get_time_from_itemX(long n, long item, Date_str* date, char* text)
{
    DialogPtr dialog = window_dialog(n);
    if (!dialog)
        return 0;
    char typed[256];
    GetDlgEditText(dialog, short(item), typed, sizeof typed);
    // The date's own hour and minute seed the parse, or 0 without a date. Results are stored only
    // after the parse succeeds, so unlike get_date_from_itemX a failure leaves the date as it was.
    tagTIME time{date ? date->hour : 0, date ? date->minute : 0, 0};
    if (!TimeStringToHMS(typed, &time, 0))
        return 0;
    // The hour is padded with a space and the minute with a zero: 9 hours 5 minutes gives " 9:05".
    if (text)
        std::snprintf(text, kTimeTextSize, "%2d:%02d", int(time.hours), int(time.minutes));
    if (date) {
        date->hour = std::int16_t(time.hours);
        date->minute = std::int16_t(time.minutes);
    }
    return 1;
}

long get_listbox_selectionX(long, long, char* text)
{
    // LGetSelect searches from this cell onward and moves it to the selected one it finds, so it
    // has to start at the first cell.
    Cell cell{0, 0};
    if (!xrefListHdl || !LGetSelect(true, &cell, xrefListHdl))
        return -1;
    if (text) {
        // The length goes in as the room available and comes back as the bytes copied. LGetCell
        // adds no terminator, hence the zero below; the caller's buffer needs 100 bytes.
        short length = kMessageTextSize - 1;
        LGetCell(text, &length, cell, xrefListHdl);
        text[length] = 0;
    }
    return cell.v;
}

long get_dialog_item_sizeX(long n, long item, Rect* rect)
{
    return get_dlg_item_rect(window_dialog(n), item, rect);
}

long get_dlg_item_rect(DialogRecord* dialog, long item, Rect* rect)
{
    GetDialogItem(dialog, short(item), nullptr, nullptr, rect);
    return 1;
}

long get_gadget_stateX(long, long)
{
    DebugCStr("Trying to get_gadget_stateX");
    return -1;
}

long get_combo_box_selectionX(long, long, char*)
{
    return 0;
}

void set_int_item_valueX(long n, long item, long value)
{
    if (DialogPtr dialog = window_dialog(n))
        IntSetDlgItemValue(dialog, short(item), value);
}

void set_int_edit_valueX(long n, long item, long value)
{
    if (DialogPtr dialog = window_dialog(n))
        IntSetDlgEditValue(dialog, short(item), value);
}

void set_float_item_valueX(long n, long item, double value)
{
    if (DialogPtr dialog = window_dialog(n))
        FloatSetDlgItemValue(dialog, short(item), value);
}

void set_float_edit_valueX(long n, long item, double value)
{
    if (DialogPtr dialog = window_dialog(n))
        FloatSetDlgEditValue(dialog, short(item), value);
}

void set_int_item_rangeX(long n, long item, long minimum, long maximum)
{
    if (DialogPtr dialog = window_dialog(n))
        IntSetDlgItemRange(dialog, short(item), minimum, maximum);
}

void set_static_text_itemX(long n, long item, const char* text, long)
{
    if (DialogPtr dialog = window_dialog(n))
        SetDlgEditText(dialog, short(item), text);
}

// Needs the open mark, which open_windowX sets before it runs a window's init procedure, so init
// can set check boxes but the construct step before it cannot.
void set_checkbox_itemX(long n, long item, long on)
{
    if (!win_open(n))
        return;
    if (DialogPtr dialog = window_dialog(n))
        CheckDlgButton(dialog, short(item), on);
}

void set_mex_valueX(long n, long item, long on)
{
    set_checkbox_itemX(n, item, on);
}

// Goes through the plain value setter, so it also works on a dialog whose window is not yet marked
// open, where set_checkbox_itemX does nothing.
void toggle_gadgetX(long n, long item, long state, long)
{
    set_int_item_valueX(n, item, state);
}

void ghost_gadgetX(long n, long item, long enabled)
{
    if (enabled != 0 && enabled != 1)
        return;
    // HiliteControl takes 0 for an active control and 255 for a dimmed one, so the flag is turned
    // round: enabled 1 passes 0.
    if (ControlHandle control = dialog_item_control(window_dialog(n), short(item)))
        HiliteControl(control, enabled ? 0 : 255);
}

void hide_gadgetX(long n, long item, long shown)
{
    DialogPtr dialog = window_dialog(n);
    if (!dialog || item <= 0)
        return;
    if (shown == 1)
        ShowDialogItem(dialog, short(item));
    else if (shown == 0)
        HideDialogItem(dialog, short(item));
}

void highlight_buttonX(long n, long item)
{
    if (DialogPtr dialog = window_dialog(n))
        OutlineButton(dialog, short(item));
}

void activate_text_itemX(long n, long item)
{
    if (DialogPtr dialog = window_dialog(n))
        SelectDialogItemText(dialog, short(item), 0, kWholeText);
}

void activate_gadgetX(long, long) {}

long set_combo_box_selectionX(long, long, const char*, long)
{
    return -1;
}

// A run should begin with a call at 4 percent or less, since only that draws the box and caption.
// Higher calls just add red, so going from 80 back to 50 does not shorten the bar.
void set_progress_itemX(long n, long item, long percent, const char* caption)
{
    DialogPtr dialog = window_dialog(n);
    if (!dialog)
        return;
    // Painting switches the current surface, so the caller's port and device are kept and put back
    // at the end.
    CGrafPtr saved_port = nullptr;
    GDHandle saved_device = nullptr;
    GetGWorld(&saved_port, &saved_device);
    Rect box = dialog_item_box(dialog, short(item));
    // The box is drawn before the bar because it would otherwise cover it.
    if (percent <= kProgressBoxLimit)
        draw_progress_box(n, box);
    paint_progress_bar(n, box, percent);
    if (percent <= kProgressBoxLimit)
        SetDlgEditText(dialog, kCaptionItem, caption ? caption : "");
    else
        CheckSoundsDone();
    SetGWorld(saved_port, saved_device);
}

// Only a flag is raised and no clock is started; whoever polls gTimerOn does the timing. Ids
// outside 0 to 6 are ignored.
void start_timerX(long, long id, long)
{
    if (id >= 0 && id < kTimerCount)
        gTimerOn[id] = 1;
}

void kill_timerX(long, long id)
{
    if (id >= 0 && id < kTimerCount)
        gTimerOn[id] = 0;
}

long is_key_pressedX(long key)
{
    // Escape is read from the keys held at this moment, not from the event queue, so a press and
    // release between two polls goes unnoticed.
    if (key == kEscapeKey)
        return key_down(kKeyCodeEscape) ? 1 : 0;
    if (key == kSpaceKey)
        return key_down(' ') ? 1 : 0;
    return 0;
}

long hit_any_keyX(State_str*, long)
{
    // curEvent is looked at only once GetEvent reports an event. An event of another kind is used
    // up as well and gives 0.
    return GetEvent(2) && curEvent.what == keyDown ? 1 : 0;
}

void dump_messageX(long, long kind)
{
    if (kind == message_kind::mouse || kind == message_kind::key)
        GetEvent(2);
}

long vol_existsX(const char*)
{
    return 1;
}
