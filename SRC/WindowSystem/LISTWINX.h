// The list windows (19 the general list, 30 centre on another object, 32 lock the view on an
// object, 33 viewpoint on another body): a pop-up (menu 601, dialog item 3) offering the
// entries of one list view, OK (item 1) handing the chosen entry to the window's action and
// Cancel (item 2).  A list window keeps the number of its list in its record's topic.  No
// globals of its own (the pop-up's are MAKEWINX's).  Opened by the menu commands and the tool
// windows; bound into the window table.
#pragma once

struct State_str;
struct Message_str;

// -1 when window n is open already (it is then made active); otherwise open_windowX's result,
// the window showing list `list` and calling `action` with the entry chosen.
long open_listviewX(State_str* state, long n, long parent, long list,
                    long (*action)(State_str* state, long window, char* text, long flags), long flags,
                    const char* title);
// Fills window n's pop-up (menu 601) with list `list` and chooses its first entry; with the
// option key held at the last event also the entries of 'EgPl' 128 + list.  A negative list
// disposes of the pop-up instead.  item and flags are not used: the pop-up is item 3.
void load_listviewX(long n, long list, long item, long flags);
// The list windows' build procedure: the pop-up and the default-button ring around OK.
void build_list_windowX(State_str* state, long n);
// The list windows' close procedure: disposes of the pop-up.
void close_list_window(State_str* state, long n);
// The list windows' process procedure: menu commands, repaints and keys; a close request or a
// double click right after a list selection closes the window; gadget 1 hands the selection to
// the window's action and clears it, 2 hands it on, 999 closes the window, 3000 takes the
// message's text as the selection (and with sub-code 3 hands it on).  Always 1.
long process_list_window(State_str* state, Message_str* message, long n);
