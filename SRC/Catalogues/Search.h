// Search by name and centring: the search of each kind of list (text lists, deep-sky lists, the
// user and galaxy search lists, the solar-system lists), the combined search in its fixed order,
// centring the view on a named object, the search of the star-data files by designation, HD or
// SAO number, the antipode, and the body the observer stands on.  No globals of its own (the
// name pattern is match_patternX's).  Called by the entry and list windows, the toolbox, the menu
// commands and the lock and viewpoint routines.
#pragma once

struct State_str;
struct dNode;
struct Sky_text_str;
struct Dso_str;
struct Orbit_str;

// Flags of center_object.
inline constexpr long kCenterRedraw = 1;
inline constexpr long kCenterMark = 2;    // with kCenterRedraw: sound 8 and a shrinking circle
inline constexpr long kCenterSilent = 4;  // no message when the object is not found
// Flag of search_ss_list: no warning for a body that is hidden.
inline constexpr long kSearchNoWarning = 4;

// The right ascension search_for_object leaves when nothing was found.
inline constexpr double kNotFoundRa = -1000.0;

// The modes of search_for_star_id: by designation, by HD number, by SAO number.
inline constexpr long kStarByName = 5;
inline constexpr long kStarByHd = 6;
inline constexpr long kStarBySao = 7;
// The star-data file of the catalogue stars, which holds their HD and SAO numbers.
inline constexpr const char* kCatalogueStarFile = ":data1:ic_stars:ic_stars.txt";

// The first record of the text list whose text matches the name (case ignored; a trailing "*"
// asks for a prefix); null when none or when the list is null.
Sky_text_str* search_skytext_list(dNode* list, const char* name);
// The first deep-sky record of any class node of the list whose catalogue prefix and number
// ("m31", "ngc224") match the name; null when none.
Dso_str* search_dso_list(dNode* list, const char* name);
// 1 and the record's place and field (radians) when a search record's name is exactly `name`.
long search_user_search_list(dNode* list, const char* name, double* ra, double* dec, double* fov);
// The first body after the list's head whose label matches the name given in English or in the
// user's language; null when none.  A hidden body is still returned, after a warning unless
// `flags` holds kSearchNoWarning.
Orbit_str* search_ss_list(dNode* list, const char* name, long flags);
// The element segment valid at the current date of the first spacecraft of the list whose name
// matches; null when none.
Orbit_str* search_isat_list(State_str* state, dNode* list, const char* name);
// "Sun", "sun", "Sunday": a name that begins with S or s and goes on with "un"; the Moon's
// likewise with M or m and "oon".  False for a null name.
bool names_the_sun(const char* name);
bool names_the_moon(const char* name);
// The comets and asteroids, then the planets, then the spacecraft.
Orbit_str* search_all_ss_lists(State_str* state, const char* name, long flags);

// The place of the named object (radians) by the combined search: the user and galaxy search
// lists (which also give a field), the constellation names, the star names, the user objects,
// the deep-sky objects' names, the Sun, the Moon, the planets, comets, asteroids and
// spacecraft, the Messier and the NGC lists.  *ra is kNotFoundRa and *dec 0 when nothing was found; *fov is set only by the search
// lists.  Returns 0.
long search_for_object(State_str* state, const char* name, double* ra, double* dec, double* fov);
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
// by designation or number (modes above) and centres the view on the star found with the
// current field; 1 when centred.  An empty text finds nothing.
long search_for_star_id(State_str* state, long window, const char* text, long mode, const char* file, long where);

// The identifier of the body the observer stands on, its name into name_out (when given, at
// least 20 bytes): 103 "Earth" on the Earth; off the Earth on an attached body, that body
// (2 "Moon" and 1 "Sun" when it is not a loaded body); -1 otherwise.
long what_object_are_we_on(State_str* state, char* name_out);
// 1 when `name` (case ignored, 20 characters) names the body the observer stands on.
long are_we_on_object(State_str* state, const char* name);
