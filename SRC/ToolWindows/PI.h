// Identification of what a click on the sky hits: the pick buffers every drawing layer fills
// (put_star_into_buffer), their search within 5 pixels, the Sun and Moon boxes and the pixel
// search around the pointer (id_object), the object types of ids, the opening of the
// information window of a type (display_pidat), the flashing marker of an identified bright star
// and the closing of every information window.  Owns Object_MN, Flasher_x, Flasher_y,
// Ic_star_pi_idnum, Dso_id_num, Pmoon_num, Help_page, Ra, Dec and Num_buffers.  Called by the sky layers, the
// sky window's click, the redraw, the state loader and the information windows.
#pragma once

#include <cstdint>
#include <span>

struct State_str;
struct P_I_buff;
struct Message_str;

// Object types of object_type and display_pidat.
namespace object_kind {
inline constexpr long none = -1;
inline constexpr long bright_star = 1;
inline constexpr long faint_star = 3;
inline constexpr long user_object = 5;
inline constexpr long planet = 7;
inline constexpr long dso = 9;
inline constexpr long asteroid = 12;
inline constexpr long comet = 18;
inline constexpr long planet_moon = 30;
inline constexpr long surface_feature = 32;
inline constexpr long sun_or_moon = 100;
}  // namespace object_kind

// The pick chains of put_star_into_buffer.
constexpr long kObjectChain = 1;
constexpr long kStarChain = 2;

// find_pi_object's modes.
constexpr long kPickExact = 1;
constexpr long kPickNear = 2;  // within 5 pixels on both axes; x, y move onto the entry
constexpr long kPickSlop = 5;

// The help pages of the information windows.
constexpr std::int16_t kStarHelpPage = 326;
constexpr std::int16_t kPlanetHelpPage = 325;
constexpr std::int16_t kDsoHelpPage = 386;
constexpr std::int16_t kPlanetMoonHelpPage = 387;
constexpr std::int16_t kSunMoonHelpPage = 324;

extern long Object_MN;             // object type of the marked object; -1 while the marker is off
extern long Flasher_x, Flasher_y;  // the marker's place; x -10 parks it off the screen
extern long Ic_star_pi_idnum;      // the star shown in window 63
extern long Dso_id_num;            // the deep-sky object shown in window 20
extern long Pmoon_num;             // the planet moon shown in window 85
extern std::int16_t Help_page;     // help page of the information window opened last
extern double Ra, Dec;             // radians: the place of the object shown last
extern long Num_buffers;           // pick blocks added to either chain

// Enters a drawn object in the object chain (which 1) or the star chain (2, also counting
// stars_buffered): 1, or 0 when no further block can be had (the object is then not
// identifiable; the chain stays usable).
long put_star_into_buffer(State_str* state, long id, long x, long y, unsigned char attribute, long which);
// Identifies the object under the pointer, marks it and opens its information window: 1, or 0
// when nothing is there (then nothing changes).
long id_object(State_str* state);
// The object type of an id (the table of object_kind); -1 for an id of no object.
long object_type(long id);
// Opens the information window of the object `id`; its type.
long display_pidat(State_str* state, long id, long pixel);
// The user object's notes file in the text viewer.
void display_usr_pidat(State_str* state, long window, long id, long pixel);

// The first entry of the chain at (x, y) (mode 1) or within 5 pixels (mode 2, x and y then
// moved onto it), else the user objects by the same rule: 1 on a hit with its id.  `pixel` gets
// the sky window's palette index under the unmoved point.
long find_pi_object(P_I_buff* chain, long* x, long* y, long* id, long* pixel, long mode);
// The shown user objects by the rules of find_pi_object; `pixel` becomes 5 on a hit.
long find_user_object(long* x, long* y, long* id, long* pixel, long mode);
// The pointer inside the drawn Sun's box (id 1), else the Moon's (id 2).
long is_it_sun_or_moon(State_str* state, long* x, long* y, long* id, long* pixel);
// The first drawn pixel among the 25 around (x, y) (columns 0, -1, 1, -2, 2, each with rows
// 0, -1, 1, -2, 2) that is neither index 0 nor the empty sky's: 1 with x, y moved onto it.
long search_for_star(State_str* state, long* x, long* y);
// The screen place of the first entry of `id` inside the window (the star chain; on the printer
// page the object chain): 1, or 0 when none, and while a zoom or a drag runs.
long get_star_screen_coords(State_str* state, long window, long id, long* x, long* y);

// One blink of the marker (type 1 only): colours 66 and 16 by turns, or 64 with `on` 0, which
// also turns the marker off (Object_MN -1).
void flash_highlight(long window, long x, long y, long type, long on);
void turn_off_pi_flasher();
// After a redraw: the marker follows the star shown in window 63, or parks when it is not drawn.
void set_flashing_star(State_str* state);

// Closes every open information window (46 with its list file, 15, 47, 20, 63, 45).
void close_pidat_windows(State_str* state, long which);
// The close procedure of windows 20, 45 and 47: nothing to release.
void close_data_window(State_str* state, long n);

// What the information windows share.
// An engraved separator line at a dialog item: across (horizontal) or down (vertical).
struct Info_separator {
    short item;
    bool across;
};
// The first steps of an information window's build: its items redrawn, then its separators in
// the order given.  False when the window has no dialog or is not open.
bool redraw_info_window(long window, std::span<const Info_separator> separators);
// The text after the next colon at or after `start`, up to `close` (a carriage return, or ','
// for the fields read to the comma), without its outer blanks, into the static item; returns
// where the reading stopped, for the next field.
long text_into_item(long window, short item, const char* text, long start, char close);
// Turns the view onto Ra, Dec (centre, horizon centre, look angle) and redraws; `marked` then
// plays the centring sound and draws a shrinking circle at the object's new place.
void centre_on_shown_object(State_str* state, bool marked);
// 1 when the info packet `base`.inf lies in the info-packet folder (data3:info:inf:).
bool info_packet_exists(const char* base);
// The window, menu and key messages of an information or option window: a close request goes
// to `close`, a repaint to the window's build procedure, a menu command to the menus, a key to
// the shared shortcuts.  True when the message was one of them.
using Close_action = void (*)(State_str* state, long window);
bool take_window_message(State_str* state, Message_str* message, long window, Close_action close);

// The items the star and deep-sky windows share.
namespace pidat_item {
inline constexpr short close = 1;
inline constexpr short help = 2;
inline constexpr short notes = 3;
inline constexpr short centre = 4;
inline constexpr short previous = 5;
inline constexpr short next = 6;
}  // namespace pidat_item

// The text of a message-table line that stands for a missing value ("none").
constexpr int kNoneText = 143;
constexpr int kNoneNumber = 269;
