// The program's texts read at start-up: the message table Mess (the lines of messages.txt),
// the month table Months, the names of the Sun, Moon and planets (Pnames, locPnames) and the
// label tables of the pop-up menus and calendars, filled from numbered string resources.
// Owns all of them.  init_messages is called once by the start-up sequence; the tables are
// read throughout the program and freed at shut-down.
#pragma once

#include <cstdint>

// One month of the calendar (non-leap year).
struct Month_str {
    std::int16_t days;               // days in the month, February 28
    std::int16_t days_before;        // days of the year before the month
    char* name;                      // lower-case name (string resources 179..190), set at start-up
    std::int32_t sun_longitude_100;  // the Sun's longitude at the start of the month, 0.01 degree
};

inline constexpr int Month_count = 12;
extern Month_str Months[Month_count];

// The message table: entry k is line k (counted from 0) of messages.txt, or null.
inline constexpr int Mess_count = 350;
extern char* Mess[Mess_count];
// Line `line` of the message table, or "" when it is not loaded.
inline const char* message_line(int line)
{
    return line >= 0 && line < Mess_count && Mess[line] ? Mess[line] : "";
}

// The bodies by index: Mercury to Pluto 0..8, the Sun 9, the Moon 10.  Pnames holds the fixed
// English names, locPnames the names shown to the user.
inline constexpr int Body_name_count = 11;
extern const char* const Pnames[Body_name_count];
extern char* locPnames[Body_name_count];

// Label tables; those given a count end with a null entry after it.
extern char* Color_labels[7];
extern char* Size_labels[4];
extern char* Dso_types[4];  // by deep-sky class index: planetary nebula, bright nebula, galaxy, star cluster
extern char* Days[7];       // Sunday first
extern char* Grid_size_labels[7];
extern char* SW_quality_labels[4];
extern char* Flyby_labels[9];
extern char* Orbit_shape[4];
extern char* Update_rate[4];
extern char* Update_increments[4];

// Line 9 of the message table becomes the name of the unit of distances: string 19 of list 141
// for kilometres, else string 20 (miles).
void set_distance_unit_line(bool kilometres);

// Reads messages.txt of the misc folder into Mess (ending the program when it cannot be read),
// empties line 9 and fills the month names, the body names and the label tables.
void init_messages();
// Reads at most `max` lines of the text file into `array`, each trimmed of blanks, tabs and
// line ends, in a new block; blank lines are passed over, and a file that ends with a line
// break gives an empty last entry.  The entry after the last line read is null when there is
// room.  Returns the number of lines read, 0 when the file cannot be opened.
long load_text_array(const char* path, char** array, long max);
