// The explore window (window 78) and the info manager: an object's info packet, a text file in
// data3:info:inf: that names a series of pages, shown one at a time with its text, its small
// picture and the buttons of its movie and its large picture; the user pages forwards and
// backwards.  The packet's words are held in Info_packet (the catalogues' destructors free them
// at shut-down).  Owns Info_entries, Info_index, Object and the page text's record, scroll bar
// and line height, which the scrolling text loader fills.  Bound into the window table; opened
// by the information windows and by a click on a surface feature.
#pragma once

#include "Toolbox/Controls.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "Toolbox/TextEdit.h"

#include <cstdint>

struct State_str;
struct Message_str;

// The items of window 78.
enum Explore_item : short {
    kExploreClose = 1,
    kExploreHelp = 2,
    kExplorePrevious = 3,
    kExploreNext = 4,
    kExploreMovie = 5,
    kExplorePicture = 6,
    kExploreText = 7,
    kExploreScroll = 8,
    kExploreSmallPicture = 9,
};

// An info packet's first line: its file type and version.
inline constexpr long kInfoPacketType = 28;
inline constexpr long kInfoPacketVersion = 1;
// The longest word of a packet; a longer one is not kept.
inline constexpr int kInfoWordLength = 29;
// The info manager's command that shows a meteor shower's text.
inline constexpr long kMeteorTextCommand = 9112;
inline constexpr int kObjectNameSize = 32;

extern long Info_entries;             // words of the loaded packet, word 0 included
extern long Info_index;               // the page shown, 1 to Info_entries - 1
extern char Object[kObjectNameSize];  // the object whose packet was loaded last
extern TEHandle ExploreTEHandle;
extern ControlHandle ExploreScrollHandle;
extern std::int16_t ExploreLineHeight;

// Loads the packet of `name` and shows its first page in the window, titled `title` (without a
// leading ';').  0, with nothing changed, when there is no name or its packet cannot be had.
long info_window(long window, const char* name, const char* title, long unused);
// 1 when the packet data3:info:inf:NAME.inf was read: its first line holds type 28 and version
// 1 and at least one page follows word 0.  0 otherwise, the packet loaded before left as it was.
// Words longer than 29 characters and words naming a place outside the program folder are not
// kept.
long load_info_packet(const char* name);
// Shows the page named by `word`: its text (WORD.txt) and the movie and large-picture buttons
// when WORD.mov and WORD.pict exist.
void load_info1_window(long window, const char* word, long unused);
void init_IM_window(State_str* state, long window);
void init_explore_window(State_str* state, long window);
// Word n of the packet, or for n below 0 the word of the page shown; "" for none.
const char* get_IM_stub(long n);
const char* get_IM_object();
// Command 9112 shows the meteor shower text data3:meteor:NAME.dat in the text viewer; other
// commands do nothing.  Returns 0.
long info_manager(State_str* state, long command, long unused, const char* name);
long process_IM_messages(State_str* state, Message_str* message, long window);

void build_explore_window(State_str* state, long window);
long process_explore_window(State_str* state, Message_str* message, long window);
// Disposes of the page text's scroll bar and record, however the window closes.
void close_explore_windowX(State_str* state, long window);
// Closes the explore window with the text window above it and the picture window.
void close_explore_windows(State_str* state);
void ExploreScrollAction(short old_value, short new_value);
// The blinking line of string 18 of the extra strings, in its two colours by turns.
void flash_explore_text(long window);
void DoExploreItem(EventRecord* event, short item);
void DoExploreContent(EventRecord* event, DialogPtr dialog);
