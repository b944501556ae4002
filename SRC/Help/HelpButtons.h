// The help buttons of the tool windows: which item of which window opens which help page, and
// the one route by which every such button opens its page, so that a window has its help as
// soon as it is built.  No globals.  Called by the host's item routing before a window's own
// item handler.
#pragma once

#include <span>

struct State_str;

// A window's help button: the item, the page and the help file.  A button `by_topic` opens the
// window record's help topic when the window has set one, else the page.
struct Help_button {
    long window;
    short item;
    short page;
    short file;
    bool by_topic = false;
};

// Every help button, window by window.
std::span<const Help_button> help_buttons();
// The button of that window and item, or null when the item is no help button.
const Help_button* help_button_of(long window, short item);
// Opens the page when the item is the window's help button: true then, else false.
bool show_window_help(State_str* state, long window, short item);
