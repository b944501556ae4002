// The entry windows, each taking one line of text in item 3 (confirmed by item 1, cancelled by
// item 2): centre on a named object (21), add the view to the user search list (61), the title
// of printed charts (65), save the sky as an event (94), install a state file as an event (95);
// and the small windows that only show text: the two about boxes (9, 10) and the message window
// (50).  Owns Page_title.  Bound into the window table; the host's item handlers and the process
// procedures call the actions here.
#pragma once

struct State_str;
struct Message_str;

inline constexpr short kEntryOk = 1;
inline constexpr short kEntryCancel = 2;
inline constexpr short kEntryText = 3;

// The title printed on sky-chart pages (at most 49 characters), or null while none was set.
extern char* Page_title;

// Frames the default button and selects the text of item 3.
void build_enter_window(State_str* state, long win);
void build_save_event_window(State_str* state, long win);
void build_install_event_window(State_str* state, long win);
void build_about_ov_window(State_str* state, long win);
void build_about_who_window(State_str* state, long win);
// Item 2 of the about box: the program's title and date.
void init_about_ov_window(State_str* state, long win);
void init_about_who_window(State_str* state, long win);
// Window 89, the graphics test (no command opens it): a line across it in colour 67.
void build_gfx_window(State_str* state, long win);
// Opens window 50 with two lines of text in a bevelled box (a null line is left out).
void open_message_window(State_str* state, const char* line1, const char* line2);
// The action of window 65: keeps the text as the page title.  0.
long set_page_title(State_str* state, long win, char* text, long flags);

// Item 1 or 2 of an entry window (21, 61, 65, 94, 95) or of an about box (9, 10).
void entry_item_action(State_str* state, long win, short item);

long process_simple_window(State_str* state, Message_str* message, long win);
long process_enter_window(State_str* state, Message_str* message, long win);
long process_add_window(State_str* state, Message_str* message, long win);
long process_save_event_window(State_str* state, Message_str* message, long win);
long process_install_event_window(State_str* state, Message_str* message, long win);
