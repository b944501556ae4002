// The file cross-reference lists: the user's comet, asteroid, spacecraft and event files, each
// paired with a readable title, in four list files (comets "cometxr.txt", asteroids "astxr.txt"
// and spacecraft "spccrxr.txt" in the genorbs folder, events "eventsxr.txt" in the events
// folder), held in list slot 32.  The loader window 93 lists one of them, from which an entry is
// loaded or deleted; the orbit entry window, the state menu and the event windows register files
// in them.  Owns Xref_id, Xref_title, Xref_stub, Event_flags and xrefListHdl (the list box of
// window 93, disposed of by the modal dialog that shows it).
//
// A list file: the header line "34 1", then one line per entry: the stub (the file name without
// its extension, one word of at most 45 characters), a blank and the title (the rest of the
// line, at most 34 characters).  A stub that would leave its folder, or that holds a blank, is
// never taken.
#pragma once

#include "Toolbox/Lists.h"

struct State_str;
struct Message_str;
struct dNode;

struct File_xref_str {
    char* stub;
    char* title;
    File_xref_str* next;
    File_xref_str* prev;
};

// The lists by id.
enum Xref_list : long { kXrefComets = 1, kXrefAsteroids = 2, kXrefSpacecraft = 3, kXrefEvents = 4 };

constexpr int kXrefStubChars = 45;
constexpr int kXrefTitleChars = 34;

extern long Xref_id;
extern const char* Xref_title;
extern char Xref_stub[kXrefStubChars + 1];
extern long Event_flags;  // bit 1: an event is loaded at the current date and time
extern ListHandle xrefListHdl;

// Slot 32 with its four list nodes (ids 1 to 4), made when the slot is empty.
void create_xref_node();
// The node of list `id`, or null (no slot yet, or no such list).
dNode* xref_list_node(long id);
// The list file folder + file (file alone without folder) into list `id`, replacing what it held:
// its first entry, or null for an empty list, a missing file (said, the list kept) or a file
// that is not a list (empty, another header: said once, the list kept).  The user's copy that is
// not a list is set aside (DamagedFiles.h) and the copy installed with the program read in its
// place when there is one.  A partly damaged file (a line that holds no entry, bytes that are no text, a last line
// cut short without its line end) gives the entries that can be read, and the user's copy is set
// aside and written anew from them.
File_xref_str* load_file_xref(const char* folder, const char* file, long id);
// The path of list `id`'s file: its folder and name.
const char* xref_folder(long id);
const char* xref_file_name(long id);
// Rewrites the list file at `path` from list `id` (the header, then "stub title" per entry):
// 1, or 0 when it cannot be written (said; the old file stays whole).
long write_xref_file(const char* path, long id);
// Appends a copy of stub and title (cut to their lengths) to the list of the node: 1, or 0 for
// a null list, a stub that is empty, holds a blank or leaves its folder (said), or a title that
// is in the list already.
long add_xref_entry(dNode* list, const char* stub, const char* title);
// Removes and frees the entry at `index` (from 0; negative is 0) of list `id`: 1, or 0 when the
// list has no entry there.
long remove_xref_entry(long index, long id);
// The entry at `index` (negative is 0) of list `id`, or null.
File_xref_str* get_xref(long index, long id);
// The entry of the row selected in window `window`'s list box, or null with none selected.
File_xref_str* selected_xref(long window, long id);
// Whether list `id` (read from its file first when it holds nothing yet) has an entry of that
// title, cut to the length an entry keeps.
bool xref_title_listed(long id, const char* title);
// The folder of the files list `id` names: the comets', asteroids', spacecraft's or events'.
const char* xref_object_folder(long id);
// Registers the file: the list loaded when it is not yet, the extension cut off `stub` (in
// place), the entry added and the list file rewritten; an open window 93 shows the new list.
// 1 when registered and written.
long install_xref_file(State_str* state, char* stub, const char* title, long id);
// Loads list `id` (1 to 4; flags kept in Event_flags for the events) and, when its file was read,
// opens `window` titled with message 192 and fills its list box: 1, or 0 for another id or a
// list file that is missing or of another kind.
long open_xref_window(State_str* state, long window, long id, long flags);
// The titles of list `id` into the list box (item 5) of the open window, the first selected.
void load_xref_into_listboxX(State_str* state, long window, long id);
// Runs the cross-reference dialog on list `id`, titled `title`.  When an entry was chosen:
// folder + stub + extension into `path` (256 bytes; left alone when null) and Xref_stub returned;
// null when the user cancelled.
char* get_xref_file_nameX(const char* title, const char* folder, char* path, const char* extension, long id);
// Loads the entry of the selected row: an event as a saved sky, a comet or asteroid as an object
// centred on (a spacecraft is only centred on).  The load's result; -1 with nothing selected.
long process_xref_selection(State_str* state, long window, long id);
// Deletes the selected entry with the user's copy of its file (a comet or asteroid unloaded
// first; a file installed with the program stays, its entry goes); the list file is rewritten
// and the list box refilled.  1 when an entry was deleted.
long delete_xref_object(State_str* state, long window, long id);
void free_xref_list(File_xref_str* list);
// Frees every node from `node` on with its list.
void free_all_xref_lists(dNode* node);
// The help page of list `id` (the events' by the state-menu command that opened the chooser).
long xref_help_page(long id);
// Window 93's procedures: the build draws the list box and the default ring, the close disposes
// of the list box.
void init_file_xref_window(State_str* state, long window);
void build_file_xref_window(State_str* state, long window);
void close_file_xref_window(State_str* state, long window);
long process_file_xref_loader_window(State_str* state, Message_str* message, long window);
