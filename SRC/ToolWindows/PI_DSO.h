// The deep-sky information window (window 20: a Messier or NGC object from the deep-sky data
// files, with its place now, a small picture, its notes and stepping through the catalogue),
// and the view-list file of the information windows.  Owns Dso_object_name, View_image,
// View_file and View_infile.  Opened by the identification; its host handlers are
// DoDSOPidatContent and DoDSOPidatItem.
#pragma once

#include <cstdio>

struct State_str;
struct Message_str;

// The name of the object whose notes exist ("M31"), empty otherwise.
extern char Dso_object_name[32];
// The large picture's name ("dso:M31.pict"), inside data3:info:.
extern char View_image[64];
// The name last given to toggle_movie_view_gad_as_needed.
extern char View_file[64];
// The open view-list file of the view window 46; null when none.
extern FILE* View_infile;

// Items of its own beside those it shares with the star window (pidat_item, PI.h).
namespace dso_item {
inline constexpr short picture = 10;
inline constexpr short large_picture = 15;
}  // namespace dso_item

// Build procedure: items, separators, the object of Dso_id_num, the default-button ring.
void build_dso_window(State_str* state, long window);
// Fills the window for the object `id`: 1, or 0 when the window is not open, a filling runs,
// or the object's record cannot be read (the window is then left as it was).
long display_dso_pidat(State_str* state, long window, long id);
// The objects before and after `id`: the Messier ids 60000 .. last Messier, then the NGC ids
// 60200 .. last NGC, in a ring, the last ids as the deep-sky lists were loaded.
long previous_dso_id(long id);
long next_dso_id(long id);
void dso_pidat_item(State_str* state, short item, bool from_host);
long process_dso_pidat_window(State_str* state, Message_str* message, long window);

// Closes the open view-list file and forgets it; with a name, opens data3:info: + name as the
// new one.  `window` and `mode` are not used.
void show_view_image_list(State_str* state, long window, long mode, const char* name);
// Remembers `name` in View_file and shows the large-picture item of window 20 (item 15), or
// item 3 of window 45 or 47, when data3:info: + name exists, else hides it.
void toggle_movie_view_gad_as_needed(long window, const char* name);
