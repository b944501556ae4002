// The toolbox (window 51): a floating palette of 24 picture buttons for the commonest changes
// of the view and the clock.  The palette is made and placed by the host (_tbCreateToolBox);
// this module draws it and carries out its buttons.  No globals (the buttons act on the state).
// Bound into the window table; its buttons are clicked through the host's item handler and
// sent as messages by the sky window and the navigator.
#pragma once

struct State_str;
struct Message_str;

inline constexpr short kToolboxButtons = 24;

// Redraws the palette's items and its 24 buttons in their up state.
void build_toolbox_window(State_str* state, long win);
// The action of one button (1 to 24) or of the message-only gadgets 309, 342, 605 and 607.
// `from_host` is 1 for a click in the palette, 0 for a message (they differ for button 7).
void tbox_button_action(State_str* state, long button, long from_host);
// The action of the message's gadget, without tracking.
long process_tbox_buttons(State_str* state, long win, Message_str* message);
