// The orbit entry window (window 31): the elements of a comet or an asteroid typed in, tried
// at once in the sky through a temporary orbit file, or saved as a new orbit file of the comet
// or asteroid folder; an orbit file read back into the fields.  Writes the orbit files (.orb)
// the orbit loaders read.  No globals of its own: the two pop-ups and their choices are the
// window layer's (MAKEWINX).  Bound into the window table; its items are clicked through the
// host's item handler.
#pragma once

struct State_str;
struct Message_str;
struct Orbit_str;

// The items of window 31.
enum New_orbit_item : short {
    kOrbClose = 1,
    kOrbHelp = 2,
    kOrbLoad = 3,
    kOrbTry = 4,
    kOrbSave = 5,
    kOrbComet = 6,
    kOrbAsteroid = 7,
    kOrbName = 10,
    kOrbColour = 12,
    kOrbYear = 14,
    kOrbYearLater = 15,
    kOrbYearEarlier = 16,
    kOrbMonth = 17,
    kOrbMonthLater = 18,
    kOrbMonthEarlier = 19,
    kOrbDay = 20,
    kOrbEcc = 24,
    kOrbPeriLong = 27,
    kOrbNode = 29,
    kOrbPeriod = 31,
    kOrbIncl = 33,
    kOrbMeanAnom = 35,
    kOrbArgPeri = 37,
    kOrbSizeKind = 45,
    kOrbSize = 46,
};

// Element-type choices of the pop-up (item 45).
enum : short { kOrbSizeAxis = 1, kOrbSizeDailyMotion = 2, kOrbSizePeriDist = 3 };

void init_new_orbit_window(State_str* state, long win);
void build_new_orbit_window(State_str* state, long win);
long process_new_orbit_window(State_str* state, Message_str* message, long win);
long process_new_orbit_gads(State_str* state, Message_str* message, long win);
// The actions of buttons 1 to 7 (the pop-ups and arrows are the host's to track).
void new_orbit_item_action(State_str* state, short item);

// The fields of window 31 into the record, with the elements the typed ones imply; `choice` says
// what item 46 holds (1 a, 2 n, 3 q).  0, the record untouched, for a year of 0 or outside 4713
// BC to 9999, a month that is neither 1 to 12 nor a month's name, a day outside 1 to 31 (its
// fraction allowed), a blank name or an eccentricity outside 0 to 1.
long collect_orbit_info(Orbit_str* orbit, long choice);
// The fields as the orbit file folder + file (created or replaced), listed under the object's
// name among the comets or asteroids unless its name begins with "temp".  0 when an object of
// that name is loaded, the fields are refused or the file cannot be written (said).
long save_orbit_info(Orbit_str* orbit, long choice, const char* folder, const char* file);
// The orbit file folder + file (file alone without folder) into the fields; the pop-ups keep
// their choices.  0, the fields unchanged, when it cannot be opened (said) or is no orbit file.
long load_orbit_into_window(State_str* state, long win, const char* file, const char* folder);
// An orbit file picked anywhere with the open dialog: loaded and centred on, then copied into the
// folder of its kind under a name not used there yet and listed under the object's name (a file
// whose object is listed already is not copied again).
void install_new_orbit(State_str* state);
