// The load-spacecraft window (window 96): a check box per craft of a fixed set; OK loads the
// ticked ones from their orbit files and unloads the unticked ones that are loaded, then redraws
// the sky.  Owns Craft.  Bound into the window table; opened from the menu; its init procedure
// also runs when the spacecraft list is rebuilt from outside (a sky loaded, every object
// unloaded).
#pragma once

struct Message_str;
struct State_str;

enum Load_spacecraft_item : short {
    kCraftOk = 1,
    kCraftCancel = 2,
    kCraftHelp = 3,
    kCraftMissionsHelp = 4,
    kCraftFirstBox = 5,  // one per entry of Craft, in its order
    kCraftLastBox = 11,
};

// The orbit files of the craft (in the spacecraft folder); the last has no check box.
inline constexpr int kCraftCount = 8;
extern const char* const Craft[kCraftCount];

// Ticks the box of each craft that is loaded (a craft of the spacecraft list whose name begins
// with the box's title); nothing while the window is closed.
void init_load_spacecraft_window(State_str* state, long win);
void build_load_spacecraft_window(State_str* state, long win);
// Loads each ticked craft that is not loaded yet and unloads each unticked one that is; a craft
// whose file cannot be read is said, and the other boxes are applied all the same.
void process_load_spacecraft_checkboxes(State_str* state, long win);
// The action of items 1 and 2 (the help buttons are the help buttons').
void load_spacecraft_item_action(State_str* state, short item);
long process_load_spacecraft_window(State_str* state, Message_str* message, long win);
