// Search by name: the search of each kind of list (text lists, deep-sky lists, the user and
// galaxy search lists, the solar-system lists), the combined search in its fixed order, the
// search of the star-data files by designation, HD or SAO number, and the body the observer
// stands on.  The view is centred on what they find by SkyDisplay/SearchCentring.  No globals
// of its own (the name pattern is match_patternX's).  Called by the centring, the entry and
// list windows, the toolbox, the menu commands and the lock and viewpoint routines.
#pragma once

struct State_str;
struct dNode;
struct Sky_text_str;
struct Dso_str;
struct Orbit_str;

// Flag of search_ss_list: no warning for a body that is hidden.
inline constexpr long kSearchNoWarning = 4;

// The right ascension search_for_object leaves when nothing was found.
inline constexpr double kNotFoundRa = -1000.0;

// The modes of find_star_place and search_for_star_id: by designation, by HD number, by SAO number.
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
// search_for_object for the name as typed, then in lower case, then, for a catalogue number
// written with blanks, without them ("NGC 7000").
void search_typed_name(State_str* state, const char* name, double* ra, double* dec, double* fov);
// Searches a star-data file (`where` 1: the catalogue stars, 3: a faint-star file) for the text
// by designation or number (modes above), the pending keys of `window` dropped first and the
// search stopped by the space bar; true and the star's place (radians) when found.  An empty
// text finds nothing.
bool find_star_place(long window, const char* text, long mode, const char* file, long where, double* ra, double* dec);
// The place of the star an HD or SAO number names ("HD 48915", "sao151881") in the catalogue
// stars' data file; false for any other name or a star not found.
bool find_star_number_place(long window, const char* name, double* ra, double* dec);

// The identifier of the body the observer stands on, its name into name_out (when given, at
// least 20 bytes): 103 "Earth" on the Earth; off the Earth on an attached body, that body
// (2 "Moon" and 1 "Sun" when it is not a loaded body); -1 otherwise.
long what_object_are_we_on(State_str* state, char* name_out);
// 1 when `name` (case ignored, 20 characters) names the body the observer stands on.
long are_we_on_object(State_str* state, const char* name);
