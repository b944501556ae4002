// The message table, the month table, the body names and the label tables (see
// INIT_MESSAGES.h).  Owns Mess, Months, Pnames, locPnames and the label tables.
#include "Catalogues/INIT_MESSAGES.h"

#include "Catalogues/FIO.h"
#include "Catalogues/Requests.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"
#include "WindowSystem/MISC_UTL.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

Month_str Months[Month_count] = {
    {31, 0, nullptr, 28064},   {28, 31, nullptr, 31208},  {31, 59, nullptr, 34149},  {30, 90, nullptr, 1137},
    {31, 120, nullptr, 4075},  {30, 151, nullptr, 7064},  {31, 181, nullptr, 9930},  {31, 212, nullptr, 12889},
    {30, 243, nullptr, 15869}, {31, 273, nullptr, 18792}, {30, 304, nullptr, 21866}, {31, 334, nullptr, 24950},
};

char* Mess[Mess_count] = {};

const char* const Pnames[Body_name_count] = {"Mercury", "Venus",   "Earth", "Mars", "Jupiter", "Saturn",
                                             "Uranus",  "Neptune", "Pluto", "Sun",  "Moon"};
char* locPnames[Body_name_count] = {};

char* Color_labels[7] = {};
char* Size_labels[4] = {};
char* Dso_types[4] = {};
char* Days[7] = {};
char* Grid_size_labels[7] = {};
char* SW_quality_labels[4] = {};
char* Flyby_labels[9] = {};
char* Orbit_shape[4] = {};
char* Update_rate[4] = {};
char* Update_increments[4] = {};

namespace {

constexpr int kFlybyRecords = 6;  // the encounters of the fly-by file, strings 434 to 439

constexpr long kLineBufferSize = 1024;
constexpr int kUnitsLine = 9;  // the distance unit's name
constexpr long kKilometresString = 19;
constexpr long kMilesString = 20;
constexpr int kNoFlybyLine = 269;  // the fly-by pop-up's first entry
constexpr long kFirstMonthString = 179;
constexpr long kSunString = 354;
constexpr long kMoonString = 355;
constexpr long kFirstPlanetString = 356;

// Every entry of `table` but its last (the null end) from the strings numbered from
// `first_string` on.
template <std::size_t N>
void fill_counted(char* (&table)[N], long first_string)
{
    // The bound i + 1 < N leaves the last entry null as the end mark: Color_labels[7] takes
    // strings 425 to 430, and 431 already belongs to SW_quality_labels. Lengthening a table makes
    // it run into its neighbour's strings.
    for (std::size_t i = 0; i + 1 < N; ++i)
        table[i] = QorGetString(first_string + long(i));
}

template <std::size_t N>
void fill_numbered(char* (&table)[N], std::initializer_list<long> strings)
{
    // The list must not hold more numbers than the table has entries. Days and Dso_types are
    // filled completely and so have no null end.
    std::size_t i = 0;
    for (long n : strings)
        table[i++] = QorGetString(n);
}

// The display name of a body; the English one when its string is missing, so that every
// entry can be shown.
char* body_display_name(int body, long string)
{
    char* name = QorGetString(string);
    // Pnames points at literals, so the fallback is a copy, not the fixed name itself.
    return name ? name : dupe_string(Pnames[body]);
}

void fill_body_names()
{
    for (int planet = 0; planet < 9; ++planet)
        locPnames[planet] = body_display_name(planet, kFirstPlanetString + planet);
    locPnames[9] = body_display_name(9, kSunString);
    locPnames[10] = body_display_name(10, kMoonString);
}

void fill_label_tables()
{
    fill_counted(Color_labels, 425);
    fill_counted(Size_labels, 51);
    fill_numbered(Dso_types, {92, 91, 93, 89});
    fill_numbered(Days, {401, 402, 403, 404, 405, 406, 407});
    for (int m = 0; m < Month_count; ++m)
        Months[m].name = QorGetString(kFirstMonthString + m);
    fill_counted(Grid_size_labels, 242);
    fill_body_names();
    fill_counted(SW_quality_labels, 431);
    Flyby_labels[0] = dupe_string(message_line(kNoFlybyLine));
    // With i from 1 to 6 the strings are 434 to 439; entries 7 and 8 stay null and end the list.
    for (int i = 1; i <= kFlybyRecords; ++i)
        Flyby_labels[i] = QorGetString(433 + i);
    fill_counted(Orbit_shape, 441);
    fill_counted(Update_rate, 444);
    fill_counted(Update_increments, 447);
}

}  // namespace

long load_text_array(const char* path, char** array, long max)
{
    auto* line = static_cast<char*>(mallocX(kLineBufferSize, "load_text_array", 0));
    if (!line) {
        getout("SRC/INIT", 540);
        return 0;
    }
    // Cleared before the open, so a file that cannot be opened leaves only null entries. Old
    // entries are not freed: the array must own nothing on entry.
    for (long i = 0; i < max; ++i)
        array[i] = nullptr;
    FILE* file = fopenX(path, "r");
    if (!file) {
        free_X(line);
        return 0;
    }
    long count = 0;
    while (count < max && !std::feof(file)) {
        freadToEOL(line, int(kLineBufferSize), file);
        array[count++] = dupe_string(StrTrim2(line));
    }
    free_X(line);
    // A file that fills the array leaves no null behind the last line, so callers need the
    // returned count or the array's size.
    if (count < max)
        array[count] = nullptr;
    std::fclose(file);
    return count;
}

void init_messages()
{
    for (char*& line : Mess)
        line = nullptr;
    const std::string path = std::string(Dirs[kDirMisc]) + "messages.txt";
    long lines = load_text_array(path.c_str(), Mess, Mess_count);
    if (lines == 0 || std::none_of(Mess, Mess + lines, [](const char* line) { return line && line[0]; })) {
        // Without its messages the program has no words of its own: the file is named here.
        const std::string text = "The message table " + path + (lines ? " holds no messages." : " cannot be read.");
        error_requesterX(nullptr, text.c_str(), nullptr, kRequesterOkOnly, win::sky);
        end_for_file(path.c_str(), text.c_str());
        return;
    }
    free_X(Mess[kUnitsLine]);
    // The null keeps set_distance_unit_line from freeing the same block again; until then
    // message_line(9) gives "".
    Mess[kUnitsLine] = nullptr;
    fill_label_tables();
}

void set_distance_unit_line(bool kilometres)
{
    // Zeroed, so that the unit becomes an empty text if no string is written. Pointers taken from
    // Mess[9] before the call are dead after it.
    char unit[256] = {};
    LoadExtraString(kilometres ? kKilometresString : kMilesString, unit);
    free_X(Mess[kUnitsLine]);
    Mess[kUnitsLine] = dupe_string(unit);
}
