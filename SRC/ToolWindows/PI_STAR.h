// The star information window (window 63): what the star data files hold about one star, its
// place now with rise and set, stepping through the catalogue stars, centring on the star, its
// notes, and the blinking of the identification marker while the window is open.  Owns
// Ic_star_pidat_hdnum and Ee.  Opened by the identification; its host handlers are
// DoStarPidatContent and DoStarPidatItem.
#pragma once

#include <cstdint>

struct State_str;
struct Message_str;
struct Star_pi_txt_str;

// The HD number of the star shown last (0: none); the notes button uses it.
extern long Ic_star_pidat_hdnum;
// Bits read by the planet rendering: 1 after HD 37742, 2 after HD 37128, 4 after HD 36486
// (they accumulate); any other star clears the word.
extern std::uint16_t Ee;

// The timer that blinks the identification marker while the window is open.
inline constexpr long kStarBlinkTimer = 0;

// Build procedure: the items, the separators, kStarBlinkTimer, the star of
// Ic_star_pi_idnum, the default-button ring.
void build_star_pidat_window(State_str* state, long window);
// Reads the star's record and fills the window: its HD number, or -1 when the record cannot be
// read (the window is then left as it was).
long display_star_pidat(State_str* state, long window, long id);
// Fills title and items from the record; the HD number.
long show_star_pidat(State_str* state, long window, Star_pi_txt_str* record);
// Item `item` enabled when the star's notes file exists, else greyed (also when the record
// cannot be read).
void toggle_star_notes_button(long window, long id, short item);
// The star before or after `id`: the catalogue stars 100000 .. 100000 + ic_star_count - 1 in a
// ring; from a faint star, next is the first catalogue star and previous the record before it
// in its own file (from its file's first record, the last catalogue star).
long previous_star_id(const State_str* state, long id);
long next_star_id(const State_str* state, long id);
// The actions of the items; `from_host` 0 for the portable gadget messages (centring then
// plays no sound and draws no circle, closing leaves the marker).
void star_pidat_item(State_str* state, short item, bool from_host);
long process_star_pidat_window(State_str* state, Message_str* message, long window);
