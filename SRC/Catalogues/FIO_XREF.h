// The file cross-reference lists: the user's comet, asteroid, spacecraft and event files, each
// paired with a readable title, in four list files (comets "cometxr.txt", asteroids "astxr.txt"
// and spacecraft "spccrxr.txt" in the genorbs folder, events "eventsxr.txt" in the events
// folder), held in list slot 32: their reading, writing and entries.  The loader window 93 that
// lists one of them is ToolWindows/FIO_XREF_WINDOW.  No globals but the slot's node.
//
// A list file: the header line "34 1", then one line per entry: the stub (the file name without
// its extension, one word of at most 45 characters), a blank and the title (the rest of the
// line, at most 34 characters).  A stub that would leave its folder, or that holds a blank, is
// never taken.
#pragma once

#include <string>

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
std::string xref_list_path(long id);
// Reads list `id`'s file into its node as load_file_xref does: false for another id, or a file
// that is missing or not a list.
bool read_xref_list(long id);
// The node of list `id`, read from its file first when it holds nothing yet; null for another id.
dNode* loaded_xref_list(long id);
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
// Whether list `id` (read from its file first when it holds nothing yet) has an entry of that
// title, cut to the length an entry keeps.
bool xref_title_listed(long id, const char* title);
// The folder of the files list `id` names: the comets', asteroids', spacecraft's or events'.
const char* xref_object_folder(long id);
void free_xref_list(File_xref_str* list);
// Frees every node from `node` on with its list.
void free_all_xref_lists(dNode* node);
