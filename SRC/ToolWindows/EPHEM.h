// The ephemeris window (window 36): a table of the place of the Sun, the Moon or a planet at
// steps of whole days from the first day of a start month to the last day of an end month,
// written to a text file.  Owns Ephem_object, the name of the chosen body.  Bound into the
// window table; opened from the Observing menu.
#pragma once

struct State_str;
struct Message_str;
struct Orbit_str;

enum Ephem_item : short {
    kEphemClose = 1,
    kEphemChoose = 2,
    kEphemPrint = 3,
    kEphemSave = 4,
    kEphemHelp = 5,
    kEphemStartMonth = 6,
    kEphemStartYear = 7,
    kEphemStep = 8,
    kEphemEndMonth = 9,
    kEphemEndYear = 10,
    kEphemFirstArrow = 11,
    kEphemLastArrow = 18,
};

// The chosen body's name (at most 20 characters); empty while none is chosen.
extern char Ephem_object[32];

// The body's place for the state's date: the Sun's into the state, the body's heliocentric and
// equatorial place and its distance into its record.
void calc_object_location(State_str* state, Orbit_str* body);
// The list window's action: takes the body unless the observer stands on it (said); 1 when taken.
long get_ephem_object(State_str* state, long ignored, char* name, long flags);
// The table to the numbered file: 1 when written, 0 when the fields or the body were refused
// (said to the user, except a body no list holds).
long dump_ephemeris(long dev);
// Saves the table through the save dialog: the fields are checked first, the file is written
// anew and replaces an old one only when the whole table was written.
void save_ephemeris(State_str* state);
// Prints the table through the print dialogs (its headings again on every page), after the
// same checks.
void print_ephemeris(State_str* state);
void init_ephem_window(State_str* state, long win);
void build_ephem_window(State_str* state, long win);
// Every close forgets the chosen body: a window opened again starts with none.
void close_ephem_window(State_str* state, long win);
void process_ephem_buttons(State_str* state, long item, long win);
long process_ephem_window(State_str* state, Message_str* message, long win);
