// Messages to the windows' process procedures (Message_str, fake_message), the accessors with
// which the core reads and sets a window's dialog items by (window number, item number), the
// progress bar, the timer flags and the keyboard polls of long operations.  Owns gTimerOn and
// the shared text buffer Buffer.  Called by the window procedures, the menu commands and the
// main loop.
#pragma once

#include "Toolbox/Types.h"

#include <cstdint>

struct State_str;
struct Date_str;
struct DialogRecord;

// Message kinds (Message_str::type).
namespace message_kind {
inline constexpr std::int16_t menu = 1;
inline constexpr std::int16_t mouse = 2;
inline constexpr std::int16_t window = 3;
inline constexpr std::int16_t item = 4;
inline constexpr std::int16_t edit_item = 5;
inline constexpr std::int16_t radio = 8;
inline constexpr std::int16_t key = 10;
inline constexpr std::int16_t check_box = 14;  // sub: the new state
inline constexpr std::int16_t text_changed = 15;
inline constexpr std::int16_t value_changed = 16;
inline constexpr std::int16_t drawn_item_click = 17;
inline constexpr std::int16_t timer = 18;
inline constexpr std::int16_t movie = 19;
inline constexpr std::int16_t control = 20;
inline constexpr std::int16_t menu_tracking = 21;
}  // namespace message_kind
// Sub-codes of a window message (message_kind::window).
inline constexpr std::int16_t kCloseRequest = 1;
inline constexpr std::int16_t kRepaint = 2;
inline constexpr std::int16_t kResized = 4;
inline constexpr std::int16_t kActivated = 6;
// Sub-codes of a mouse message (message_kind::mouse).
inline constexpr std::int16_t kButtonEvent = 2;  // Message_str::clicks says which
inline constexpr std::int16_t kPointerMoved = 4;
inline constexpr std::int16_t kDragStep = 5;
// The button event codes of a mouse message (Message_str::clicks).
inline constexpr std::uint8_t kButtonDown = 2;
inline constexpr std::uint8_t kDoubleClick = 3;
inline constexpr std::uint8_t kOtherButtonDown = 4;  // the other button, or a press with control
inline constexpr std::uint8_t kOtherButtonUp = 5;
// The sub-code of a control message (message_kind::control): the control was pressed.
inline constexpr std::int16_t kControlPressed = 2;
inline constexpr std::int16_t kCloseBoxGadget = 999;
inline constexpr std::int16_t kListSelectionGadget = 3000;

inline constexpr int kMessageTextSize = 100;

// A message to a window's process procedure; fields in their declared order.
struct Message_str {
    std::int16_t type;
    std::int16_t sub;
    std::int16_t gadget;    // item concerned; 999 the close box, 3000 a list selection
    std::uint16_t command;  // menu messages: menu number x 256 + item number
    std::uint16_t menu_arg1;
    std::uint8_t menu_arg2;
    std::int16_t mouse_x;
    std::int16_t mouse_y;
    std::uint8_t clicks;          // mouse button events: the button event code
    char text[kMessageTextSize];  // list messages: the chosen entry
    std::int16_t combo_value;
};

inline constexpr int kTimerCount = 7;
// Timer flags 0 to 6, 0 off and 1 on; the main loop polls the caption's and the hover orbit's
// (SkyDisplay/STARWIN_WINDOW.h) and the star window's blink timer (ToolWindows/PI_STAR.h).
extern std::int16_t gTimerOn[kTimerCount];
// The text get_text_item_stringX hands back; every call overwrites it.
inline constexpr int kBufferSize = 256;
extern char Buffer[kBufferSize];

// A message of the kind and sub-code (every other field 0) to window n's process procedure,
// when it has one.
void fake_message(State_str* state, long n, long type, long sub);
// Runs a menu command as if it had been chosen from the menu bar.
void fake_menu_selection(State_str* state, std::uint16_t command);
// Nothing to do on this host: 1.
long handle_kbd_shortcutX(long n, Message_str* message, long flag);

// Reading items.  A window without dialog reads as 0 (texts as "").
long get_int_item_valueX(long n, long item);
long get_int_edit_valueX(long n, long item);
double get_float_item_valueX(long n, long item);
double get_float_edit_valueX(long n, long item);  // 0 for a text that is not a number
long get_checkbox_stateX(long n, long item);      // 0 when the window is not open
// Clears `size` bytes of the buffer and copies the item's title into it; returns the buffer.
char* get_item_textX(long n, long item, char* buffer, long size);
// Up to 255 characters of the edit text in Buffer.
char* get_text_item_stringX(long n, long item);
// The day, month and year of the edit text into a cleared date: a day or year the text leaves
// out is taken from the date given.  1 when the text held a date; 0 for one without (empty, or
// no month), the date then all zero so that the date checks refuse it.
long get_date_from_itemX(long n, long item, Date_str* date);
// The edit text as a time of day: the date (when given) gets its hour and minute, `text` (when
// given, room for 16 bytes) the time as "%2d:%02d" on the 24-hour clock.  1 when the text held a time; 0 for one
// without (empty, or no leading number), nothing then changed.
long get_time_from_itemX(long n, long item, Date_str* date, char* text);
// The row of the first selected entry of the program's one list box, the cross-reference list
// (whatever n and item say), -1 with none selected; its text (at most 99 characters) into
// `text` when given.
long get_listbox_selectionX(long n, long item, char* text);
long get_dialog_item_sizeX(long n, long item, Rect* rect);            // 1
long get_dlg_item_rect(DialogRecord* dialog, long item, Rect* rect);  // 1
// Not offered on this host.
long get_gadget_stateX(long n, long item);                     // "Trying to get_gadget_stateX", -1
long get_combo_box_selectionX(long n, long item, char* text);  // 0, the text unchanged

// Writing items: nothing happens for a window without dialog.
void set_int_item_valueX(long n, long item, long value);
void set_int_edit_valueX(long n, long item, long value);
void set_float_item_valueX(long n, long item, double value);  // truncated to a whole number
void set_float_edit_valueX(long n, long item, double value);  // "%5.2f"
void set_int_item_rangeX(long n, long item, long minimum, long maximum);
void set_static_text_itemX(long n, long item, const char* text, long flags);  // flags unused
// Both only while the window is open.
void set_checkbox_itemX(long n, long item, long on);
void set_mex_valueX(long n, long item, long on);
void toggle_gadgetX(long n, long item, long state, long extra);  // extra unused
void ghost_gadgetX(long n, long item, long enabled);             // 1 active, 0 dimmed, others nothing
void hide_gadgetX(long n, long item, long shown);                // 1 shown, 0 hidden; items <= 0 nothing
void highlight_buttonX(long n, long item);                       // the default-button ring around it
void activate_text_itemX(long n, long item);                     // selects the whole text
void activate_gadgetX(long n, long item);                        // nothing on this host
long set_combo_box_selectionX(long n, long item, const char* text, long index);  // -1: not offered
// A progress bar in the item: at 4 % or less the sunken box and the caption (into item 1);
// above, only the red bar grows.
void set_progress_itemX(long n, long item, long percent, const char* caption);

// Timers and keys.
void start_timerX(long n, long id, long milliseconds);  // the window and interval are unused
void kill_timerX(long n, long id);
long is_key_pressedX(long key);  // 27 Escape and 32 the space bar; any other key 0
// Takes the next event (waiting at most 2 ticks): 1 when it was a key press.
long hit_any_keyX(State_str* state, long n);
// Kinds 2 (mouse) and 10 (key) take the next event and drop it.
void dump_messageX(long n, long kind);
long vol_existsX(const char* path);  // 1
