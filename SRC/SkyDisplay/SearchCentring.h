// The view centred on what a search finds (Catalogues/Search): on a named object, with its
// redraw and mark; on a star of the star-data files; on the antipode; and the window that adds
// the view to the user search list.  No globals.  Called by the entry and list windows, the
// toolbox, the navigator, the menu commands and the date update.
#pragma once

struct State_str;

// Flags of center_object.
inline constexpr long kCenterRedraw = 1;
inline constexpr long kCenterMark = 2;    // with kCenterRedraw: sound 8 and a shrinking circle
inline constexpr long kCenterSilent = 4;  // no message when the object is not found

// Turns the view to the named object (flags above); 1 when the view was turned.  The name is
// looked for as typed, in lower case, as a catalogue number without its blanks ("NGC 7000"),
// and last as an HD or SAO number in the catalogue stars' data ("HD 48915").  0 for a missing,
// empty or blank-led name, the body the observer stands on (said to the user), an object not
// found (said unless kCenterSilent) or a refused change of view.
long center_object(State_str* state, long window, char* name, long flags);
// center_object with redraw, mark and silence: the list windows' action.
long center_object_userproc(State_str* state, long window, char* name, long flags);
// Turns the view to the point opposite its centre and redraws.
void center_antipode(State_str* state);
// Opens the window that adds the current view to the user search list.
void add_to_custom_center_list(State_str* state);
// Searches a star-data file (`where` 1: the catalogue stars, 3: a faint-star file) for the text
// by designation or number (modes of Catalogues/Search.h) and centres the view on the star found with the
// current field; 1 when centred.  An empty text finds nothing.
long search_for_star_id(State_str* state, long window, const char* text, long mode, const char* file, long where);
