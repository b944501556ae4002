// Window 93, the loader of the file cross-reference lists (Catalogues/FIO_XREF), from which an
// entry is loaded or deleted; the cross-reference dialog that chooses a file; the registering of
// a file from the orbit entry window, the state menu and the event windows.  Owns Xref_id,
// Xref_title, Xref_stub, Event_flags and xrefListHdl (the list box of window 93, disposed of by
// the modal dialog that shows it).
#pragma once

#include "Catalogues/FIO_XREF.h"
#include "Toolbox/Lists.h"

struct State_str;
struct Message_str;

extern long Xref_id;
extern const char* Xref_title;
extern char Xref_stub[kXrefStubChars + 1];
extern long Event_flags;  // bit 1: an event is loaded at the current date and time
extern ListHandle xrefListHdl;

// The entry of the row selected in window `window`'s list box, or null with none selected.
File_xref_str* selected_xref(long window, long id);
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
// The help page of list `id` (the events' by the state-menu command that opened the chooser).
long xref_help_page(long id);
// Window 93's procedures: the build draws the list box and the default ring, the close disposes
// of the list box.
void init_file_xref_window(State_str* state, long window);
void build_file_xref_window(State_str* state, long window);
void close_file_xref_window(State_str* state, long window);
long process_file_xref_loader_window(State_str* state, Message_str* message, long window);
