// City lists and observatories.
#include "Cities.h"

#include "Format.h"
#include "Sources.h"
#include "Sqlite.h"
#include "TextForms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Builds the place files under data2/user: six regional city lists, a list of observatories and
// the default location. City rows come from an SQLite database, are parsed into numbers and Mac
// Roman names, sorted into regions by country, given distinct names within each region and written
// as sorted text. The observatories come from a table in the code and share the same line format,
// but skip the region and name steps. Angles and time zones are held east positive in memory and
// turned to west positive only when a line is written. Problems go to the shared report, and
// finished files to the tree.
const char* const kListFiles[] = {"na_loc.dat", "sa_loc.dat", "eu_loc.dat", "as_loc.dat", "af_loc.dat", "pa_loc.dat"};
// Runs parallel to kListFiles: entry i describes file i in the build notes. The list numbers in
// kCountries and the fixed 6 in build_cities index the same order, so a new region means changing
// all four together.
const char* const kListNames[] = {"North and Central America", "South America", "Europe", "Asia", "Africa",
                                  "Australia and the Pacific"};

// Ties a country to the one list its cities go to. Countries split between two lists are handled
// in continent_of before this table is searched.
struct CountryRow {
    const char* country;
    // Index into kListFiles and kListNames, 0 to 5. It is used unchecked to pick an element of
    // lists[6] in build_cities, so a larger number here would write outside that array.
    int list;
};
// The names are compared byte for byte with the Country column of the database, before any
// conversion to Mac Roman, so case and accents must match it exactly ("Ivory coast", "Bénin"). The
// grouping by list is only for the reader: the search runs from the top and takes the first match.
// A country that is absent here makes build_cities report a failure for each of its cities.
const CountryRow kCountries[] = {{"Antigua and Barbuda", 0},
                                 {"Bahamas", 0},
                                 {"Barbados", 0},
                                 {"Belize", 0},
                                 {"Bermuda", 0},
                                 {"Canada", 0},
                                 {"Cayman Islands", 0},
                                 {"Costa Rica", 0},
                                 {"Cuba", 0},
                                 {"Dominican Republic", 0},
                                 {"El Salvador", 0},
                                 {"Greenland", 0},
                                 {"Guatemala", 0},
                                 {"Haiti", 0},
                                 {"Honduras", 0},
                                 {"Jamaica", 0},
                                 {"Mexico", 0},
                                 {"Nicaragua", 0},
                                 {"Panama", 0},
                                 {"St. Lucia", 0},
                                 {"Trinidad and Tobago", 0},
                                 {"Turks and Caicos Islands", 0},
                                 {"USA", 0},
                                 {"Virgin Islands", 0},
                                 {"Argentina", 1},
                                 {"Bolivia", 1},
                                 {"Brazil", 1},
                                 {"Chile", 1},
                                 {"Colombia", 1},
                                 {"Ecuador", 1},
                                 {"Falkland Islands", 1},
                                 {"French Guiana", 1},
                                 {"Guyana", 1},
                                 {"Paraguay", 1},
                                 {"Peru", 1},
                                 {"Uruguay", 1},
                                 {"Venezuela", 1},
                                 {"Austria", 2},
                                 {"Belgium", 2},
                                 {"Bosnia and Herzegovina", 2},
                                 {"Bulgaria", 2},
                                 {"Croatia", 2},
                                 {"Cyprus", 2},
                                 {"Czechia", 2},
                                 {"Denmark", 2},
                                 {"Estonia", 2},
                                 {"Finland", 2},
                                 {"France", 2},
                                 {"Germany", 2},
                                 {"Greece", 2},
                                 {"Hungary", 2},
                                 {"Iceland", 2},
                                 {"Ireland", 2},
                                 {"Isle of Man", 2},
                                 {"Italy", 2},
                                 {"Latvia", 2},
                                 {"Lithuania", 2},
                                 {"Luxembourg", 2},
                                 {"Macedonia", 2},
                                 {"Malta", 2},
                                 {"Monaco", 2},
                                 {"Netherlands", 2},
                                 {"Norway", 2},
                                 {"Poland", 2},
                                 {"Portugal", 2},
                                 {"Romania", 2},
                                 {"Russia", 2},
                                 {"Slovakia", 2},
                                 {"Slovenia", 2},
                                 {"Spain", 2},
                                 {"Sweden", 2},
                                 {"Switzerland", 2},
                                 {"Ukraine", 2},
                                 {"United Kingdom", 2},
                                 {"Vatican", 2},
                                 {"Yugoslavia", 2},
                                 {"Afghanistan", 3},
                                 {"Armenia", 3},
                                 {"Bahrain", 3},
                                 {"Bangladesh", 3},
                                 {"Brunei", 3},
                                 {"China", 3},
                                 {"Hong Kong", 3},
                                 {"India", 3},
                                 {"Indonesia", 3},
                                 {"Iran", 3},
                                 {"Iraq", 3},
                                 {"Israel", 3},
                                 {"Japan", 3},
                                 {"Jordan", 3},
                                 {"Kazakhstan", 3},
                                 {"Kuwait", 3},
                                 {"Lebanon", 3},
                                 {"Malaysia", 3},
                                 {"Maldives", 3},
                                 {"Myanmar", 3},
                                 {"Nepal", 3},
                                 {"North Korea", 3},
                                 {"Pakistan", 3},
                                 {"Philippines", 3},
                                 {"Qatar", 3},
                                 {"Saudi Arabia", 3},
                                 {"Singapore", 3},
                                 {"South Korea", 3},
                                 {"Sri Lanka", 3},
                                 {"Syria", 3},
                                 {"Taiwan", 3},
                                 {"Thailand", 3},
                                 {"Turkey", 3},
                                 {"United Arab Emirates", 3},
                                 {"Uzbekistan", 3},
                                 {"Yemen", 3},
                                 {"Algeria", 4},
                                 {"Angola", 4},
                                 {"Ascension Island", 4},
                                 {"Botswana", 4},
                                 {"Burkina Faso", 4},
                                 {"Burundi", 4},
                                 {"Bénin", 4},
                                 {"Cameroon", 4},
                                 {"Cape Verde", 4},
                                 {"Central African Republic", 4},
                                 {"Chad", 4},
                                 {"Congo", 4},
                                 {"Congo (Democratic Republic)", 4},
                                 {"Dem rep of Congo", 4},
                                 {"Djibouti", 4},
                                 {"Egypt", 4},
                                 {"Equatorial Guinea", 4},
                                 {"Eritrea", 4},
                                 {"Ethiopia", 4},
                                 {"Gabon", 4},
                                 {"Gambia", 4},
                                 {"Ghana", 4},
                                 {"Guinea", 4},
                                 {"Guinea Bissau", 4},
                                 {"Ivory coast", 4},
                                 {"Kenya", 4},
                                 {"Lesotho", 4},
                                 {"Liberia", 4},
                                 {"Libya", 4},
                                 {"Madagascar", 4},
                                 {"Malawi", 4},
                                 {"Mali", 4},
                                 {"Mauritania", 4},
                                 {"Mauritius", 4},
                                 {"Morocco", 4},
                                 {"Mozambique", 4},
                                 {"Namibia", 4},
                                 {"Niger", 4},
                                 {"Nigeria", 4},
                                 {"Rwanda", 4},
                                 {"Senegal", 4},
                                 {"Seychelles", 4},
                                 {"Sierra Leone", 4},
                                 {"Somalia", 4},
                                 {"South Africa", 4},
                                 {"Sudan", 4},
                                 {"Swaziland", 4},
                                 {"Tanzania", 4},
                                 {"Togo", 4},
                                 {"Tunisia", 4},
                                 {"Uganda", 4},
                                 {"Western sahara", 4},
                                 {"Zambia", 4},
                                 {"Zimbabwe", 4},
                                 {"Antarctica", 5},
                                 {"Australia", 5},
                                 {"Fiji", 5},
                                 {"French Polynesia", 5},
                                 {"Guam", 5},
                                 {"Kiribati", 5},
                                 {"Marshall Islands", 5},
                                 {"Micronesia", 5},
                                 {"New Zealand", 5},
                                 {"Palau", 5},
                                 {"Papua New Guinea", 5},
                                 {"Pitcairn Islands", 5},
                                 {"Samoa", 5},
                                 {"Solomon Islands", 5},
                                 {"US Territory", 5},
                                 {"Vanuatu", 5}};

// Postal abbreviations that tell apart towns of one name in the USA and Canada.
const std::pair<const char*, const char*> kStateCodes[] = {{"Alabama", "AL"},
                                                           {"Alaska", "AK"},
                                                           {"Arizona", "AZ"},
                                                           {"Arkansas", "AR"},
                                                           {"California", "CA"},
                                                           {"Colorado", "CO"},
                                                           {"Connecticut", "CT"},
                                                           {"DC", "DC"},
                                                           {"Washington, DC", "DC"},
                                                           {"Delaware", "DE"},
                                                           {"Florida", "FL"},
                                                           {"Georgia", "GA"},
                                                           {"Hawaii", "HI"},
                                                           {"Idaho", "ID"},
                                                           {"Illinois", "IL"},
                                                           {"Indiana", "IN"},
                                                           {"Iowa", "IA"},
                                                           {"Kansas", "KS"},
                                                           {"Kentucky", "KY"},
                                                           {"Louisiana", "LA"},
                                                           {"Maine", "ME"},
                                                           {"Maryland", "MD"},
                                                           {"Massachusetts", "MA"},
                                                           {"Michigan", "MI"},
                                                           {"Minnesota", "MN"},
                                                           {"Mississippi", "MS"},
                                                           {"Missouri", "MO"},
                                                           {"Montana", "MT"},
                                                           {"Nebraska", "NE"},
                                                           {"Nevada", "NV"},
                                                           {"New Hampshire", "NH"},
                                                           {"New Jersey", "NJ"},
                                                           {"New Mexico", "NM"},
                                                           {"New York", "NY"},
                                                           {"North Carolina", "NC"},
                                                           {"North Dakota", "ND"},
                                                           {"Ohio", "OH"},
                                                           {"Oklahoma", "OK"},
                                                           {"Oregon", "OR"},
                                                           {"Pennsylvania", "PA"},
                                                           {"Puerto Rico", "PR"},
                                                           {"Rhode Island", "RI"},
                                                           {"South Carolina", "SC"},
                                                           {"South Dakota", "SD"},
                                                           {"Tennessee", "TN"},
                                                           {"Texas", "TX"},
                                                           {"Utah", "UT"},
                                                           {"Vermont", "VT"},
                                                           {"Virginia", "VA"},
                                                           {"Washington", "WA"},
                                                           {"West Virginia", "WV"},
                                                           {"Wisconsin", "WI"},
                                                           {"Wyoming", "WY"},
                                                           {"Alberta", "AB"},
                                                           {"British Columbia", "BC"},
                                                           {"Manitoba", "MB"},
                                                           {"New Brunswick", "NB"},
                                                           {"Newfoundland", "NL"},
                                                           {"Northwest Territories", "NT"},
                                                           {"Nova Scotia", "NS"},
                                                           {"Nunavut", "NU"},
                                                           {"Ontario", "ON"},
                                                           {"Prince Edward Island", "PE"},
                                                           {"Quebec", "QC"},
                                                           {"Saskatchewan", "SK"},
                                                           {"Yukon", "YT"}};

// One hand-kept row of kObservatoryTable, with the angles split into degrees and minutes.
// build_cities joins the parts through signed_degrees and copies the result into a City.
struct Observatory {
    const char* name;
    // The sign sits on the degrees alone and the minutes are written without one. A minute value
    // of 60.0 is accepted: Parkes, -32 and 60.0, comes out as -33 degrees exactly.
    double lat_deg, lat_min, lon_deg, lon_min;  // signed degrees, north and EAST positive
    // Hours east of Greenwich, the same sense as City::zone_hours_east, so it is copied over
    // unchanged; city_line reverses the sign on output.
    double zone_hours_east;
};
// Positions to the arc minute, as the observatories publish them.
const Observatory kObservatoryTable[] = {{"Anglo-Australian Obs.", -31, 16.6, 149, 4.0, 10},
                                         {"Apache Point", 32, 46.8, -105, 49.2, -7},
                                         {"Arecibo", 18, 20.6, -66, 45.2, -4},
                                         {"Calar Alto", 37, 13.4, -2, 32.8, 1},
                                         {"Cerro Pachon", -30, 14.4, -70, 44.2, -4},
                                         {"Cerro Tololo", -30, 10.2, -70, 48.4, -4},
                                         {"Effelsberg", 50, 31.5, 6, 53.0, 1},
                                         {"Green Bank", 38, 26.0, -79, 50.4, -5},
                                         {"Greenwich", 51, 28.7, 0, 0.0, 0},
                                         {"Haute-Provence", 43, 55.9, 5, 42.8, 1},
                                         {"Jodrell Bank", 53, 14.2, -2, 18.4, 0},
                                         {"Kitt Peak", 31, 57.5, -111, 35.8, -7},
                                         {"La Silla", -29, 15.4, -70, 43.9, -4},
                                         {"Las Campanas", -29, 0.9, -70, 41.5, -4},
                                         {"Lick", 37, 20.6, -121, 38.6, -8},
                                         {"Lowell", 35, 12.2, -111, 39.9, -7},
                                         {"Mauna Kea", 19, 49.6, -155, 28.3, -10},
                                         {"McDonald", 30, 40.3, -104, 1.3, -6},
                                         {"Mount Graham", 32, 42.1, -109, 53.5, -7},
                                         {"Mount John", -43, 59.2, 170, 27.9, 12},
                                         {"Mount Stromlo", -35, 19.2, 149, 0.5, 10},
                                         {"Mount Wilson", 34, 13.5, -118, 3.4, -8},
                                         {"Nobeyama", 35, 56.5, 138, 28.4, 9},
                                         {"Palomar", 33, 21.4, -116, 51.9, -8},
                                         {"Paranal", -24, 37.6, -70, 24.3, -4},
                                         {"Parkes", -32, 60.0, 148, 15.8, 10},
                                         {"Pic du Midi", 42, 56.2, 0, 8.5, 1},
                                         {"Roque de los Muchachos", 28, 45.4, -17, 53.6, 0},
                                         {"SAAO Sutherland", -32, 22.8, 20, 48.6, 2},
                                         {"Siding Spring", -31, 16.4, 149, 4.3, 10},
                                         {"Special Astrophys. Obs.", 43, 38.8, 41, 26.4, 3},
                                         {"Teide", 28, 18.0, -16, 30.6, 0},
                                         {"Very Large Array", 34, 4.7, -107, 37.1, -7},
                                         {"Whipple (Mt Hopkins)", 31, 40.9, -110, 52.8, -7},
                                         {"Yerkes", 42, 34.2, -88, 33.4, -6}};

// The default place of location.dat: the Royal Observatory, Greenwich.
constexpr double kDefaultLatitude = 51.4769, kDefaultLongitudeWest = 0.0005;

// Joins signed degrees and unsigned minutes by moving away from zero, so -31 and 16.6 give
// -31.2767 and not -30.7233. The signbit test lets a place less than one degree south or west be
// given as -0.0, which an ordinary comparison with zero would take as positive. It has to be
// written -0.0 in the table, because -0 is an integer zero and loses its sign.
double signed_degrees(double degrees, double minutes)
{
    return degrees < 0 || std::signbit(degrees) ? degrees - minutes / 60.0 : degrees + minutes / 60.0;
}

// "d:m" of an angle in degrees, rounded to the arc minute.
std::string degree_text(double degrees)
{
    // The whole angle is rounded to minutes before it is split, so the minutes part can't come out
    // as 60: 59.999 degrees gives 3600 minutes and prints as 60:00, not 59:60.
    long minutes = std::lround(std::fabs(degrees) * 60.0);
    // The sign is printed apart from the number, since the whole degrees of a small angle are 0
    // and carry none: -0.55 gives 33 minutes and the text "-0:33". A negative zero is not below
    // zero and so prints without a minus.
    return strf("%s%ld:%02ld", degrees < 0 ? "-" : "", minutes / 60, minutes % 60);
}

// Appends one entry per readable row: the city, then its country and province in that order.
// Returns false if the query fails or if even one row can't be converted, though the rows read up
// to then stay in the vector, so the caller must look at the result before using them.
bool read_city_db(const std::string& path, std::vector<std::pair<City, std::pair<std::string, std::string>>>* rows,
                  Report& report)
{
    bool ok = true;
    // The column numbers in the callback follow this SELECT list, so a column added or moved here
    // must be renumbered there. Ordering by id fixes which of two like-named cities comes first,
    // and that decides which one make_names_unique keeps.
    const char* query = "SELECT Name, Province, Country, Latitude, Longitude, TZ FROM city ORDER BY id";
    bool read = for_each_row(
        path, query,
        [&](sqlite3_stmt* statement) {
            City city;
            std::string name = column_text(statement, 0);
            // The name is trimmed and converted to Mac Roman here, so the lengths and the sort
            // order used later are those of the single-byte text. The message below uses the name
            // as read, as the converted one may not exist.
            if (!to_mac_roman(trim(name), &city.name) || !parse_dms(column_text(statement, 3), &city.latitude_deg) ||
                !parse_dms(column_text(statement, 4), &city.longitude_deg)) {
                report.fail(path + ": cannot read the city " + name);
                // Only this row is given up. The callback returns and the failure is remembered in
                // ok, so a single run can report several bad rows.
                ok = false;
                return;
            }
            // The zone is taken as SQLite's number, so fractional hours such as 5.5 survive; a
            // NULL or non-numeric text reads as 0.
            city.zone_hours_east = sqlite3_column_double(statement, 5);
            // Country goes first and province second, the reverse of their order in the query;
            // build_cities unpacks the pair in this order.
            rows->push_back({city, {column_text(statement, 2), column_text(statement, 1)}});
        },
        report);
    return read && ok;
}

// Names that occur twice in one list get their state, province or country.
void make_names_unique(std::vector<std::pair<City, std::string>>& list, Report& report)
{
    // Counted in a pass of its own, before any name is changed, so that the first city of a
    // like-named group is qualified as well as the later ones.
    std::map<std::string, int> count;
    for (const auto& [city, qualifier] : list)
        ++count[city.name];
    // The lookup uses the name as it was counted, because each city is renamed only after its own
    // test. Two towns called Portland with the qualifiers OR and ME become "Portland, OR" and
    // "Portland, ME"; a name that occurs once stays bare, and so does one without a qualifier. The
    // cut to kMaxListName counts bytes, which can't split a character since Mac Roman uses one
    // byte for each.
    for (auto& [city, qualifier] : list)
        if (count[city.name] > 1 && !qualifier.empty())
            city.name = (city.name + ", " + qualifier).substr(0, kMaxListName);
    // Names can still coincide after qualifying, for instance two towns of one name in the same
    // state, or long names that the cut made equal. The first in list order is kept and the later
    // ones are left out, so that each name occurs once in the result.
    std::map<std::string, int> seen;
    std::vector<std::pair<City, std::string>> unique;
    for (auto& entry : list)
        if (seen[entry.first.name]++ == 0)
            unique.push_back(entry);
        else if (entry.first.name.size() > kMaxListName)
            report.fail("city name too long: " + entry.first.name);
    // The caller's vector is replaced, so its size afterwards is the number of cities that will
    // really be written.
    list = unique;
}

// Returns the full text of a list: a header line, then one line per city in name order. The vector
// is taken by value so that the sort leaves the caller's order alone.
std::string list_file(std::vector<City> cities)
{
    // This compares bytes, not letters of a language: capitals come before small letters, and
    // accented Mac Roman letters, whose codes lie above 127, come after all the ASCII ones. The
    // sort is not stable, so the order is fully determined only while the names differ, which
    // make_names_unique sees to for the cities.
    std::sort(cities.begin(), cities.end(), [](const City& a, const City& b) { return a.name < b.name; });
    // The same 15 and 1 are passed to text_file for these lists in build_cities; keep the two
    // places in step.
    std::string out = header_line(15, 1);
    for (const City& city : cities)
        out += city_line(city);
    return out;
}

}  // namespace

// Reads one to three numbers as degrees, minutes and seconds and joins them into signed decimal
// degrees. Returns false when no number is found, leaving *degrees untouched, or when minutes or
// seconds reach 60, in which case *degrees has already been written. The size of the degrees is
// not checked.
bool parse_dms(const std::string& text, double* degrees)
{
    // "-121° 17' 00\"" or "47.8339": the sign belongs to the whole angle, also for -0°.
    std::string digits;
    // Everything but digits, minus signs and points turns into a space, so the marks for degrees,
    // minutes and seconds need no parsing of their own, whatever their encoding. The cast is
    // needed because the bytes of a UTF-8 degree sign can be negative as plain char, which isdigit
    // does not allow. Letters vanish too, so a trailing S or W would not make the angle negative.
    for (char c : text)
        digits += std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : ' ';
    double d = 0, m = 0, s = 0;
    // Parts that are missing keep their 0, so "47.8339" fills d alone. An empty or blank text
    // makes sscanf return EOF, which is negative and so also falls below 1.
    if (std::sscanf(digits.c_str(), "%lf %lf %lf", &d, &m, &s) < 1)  // also plain decimal degrees
        return false;
    // The sign is looked up in the text because the number can't be relied on for it: "-0" parses
    // to a negative zero, which does not compare as less than zero.
    bool negative = digits.find('-') != std::string::npos;
    // The parts are summed as a magnitude and the sign is put on at the end. "-121° 17' 00\""
    // gives 121 + 17/60 = 121.2833 and then -121.2833; adding 17 minutes to -121 directly would
    // give -120.7167.
    double value = std::fabs(d) + m / 60.0 + s / 3600.0;
    *degrees = negative ? -value : value;
    // A value of 60 or more shows that the text was not in the expected form, so the caller is
    // told to reject it.
    return m < 60 && s < 60;
}

// Formats one line of a list: latitude, longitude, time zone and name, with a leading space and
// the name last. The longitude and the zone are both negated, as the file counts them positive to
// the west. Palomar, at 33° 21.4' north and 116° 51.9' west with zone -8, becomes " 33:21 116:52 8
// Palomar".
std::string city_line(const City& city)
{
    // Negating a zero zone would give a negative zero, which %g prints as "-0"; the test keeps it
    // a plain 0.
    double zone_west = city.zone_hours_east == 0 ? 0.0 : -city.zone_hours_east;
    return strf(" %s %s %g %s\n", degree_text(city.latitude_deg).c_str(), degree_text(-city.longitude_deg).c_str(),
                zone_west, city.name.c_str());
}

// Returns the list number, 0 to 5, for a city, or -1 when the country is not in kCountries. The
// comparisons are exact, so the arguments must be the database's own spelling and not the Mac
// Roman form.
int continent_of(const std::string& country, const std::string& province, double longitude_deg)
{
    // The exceptions must be tested before the table, which knows only whole countries: there the
    // USA belongs to list 0, while Hawaii goes with the Pacific in list 5.
    if (country == "USA" && province == "Hawaii")
        return 5;
    // Russia is divided at 60 degrees east: a city at 82.9 goes to Asia, list 3, and one at 37.6
    // falls through to its table row, Europe, list 2.
    if (country == "Russia" && longitude_deg >= 60.0)
        return 3;
    for (const CountryRow& row : kCountries)
        if (country == row.country)
            return row.list;
    return -1;
}

// Reads and sorts the cities first, then adds the six lists, the observatories and the default
// place to the tree.
void build_cities(DataTree& tree, Report& report)
{
    std::vector<std::pair<City, std::pair<std::string, std::string>>> rows;
    // An unreadable database or a single bad row ends the build here, before anything is added, so
    // the observatories and location.dat are not produced either.
    if (!read_city_db(source_path(tree, kCityDb), &rows, report))
        return;
    // Each entry pairs a city with its qualifier, the words that make_names_unique may append to
    // the name. Rows are added in the order read, so every list keeps the order by id.
    std::vector<std::pair<City, std::string>> lists[6];
    for (const auto& [city, where] : rows) {
        const auto& [country, province] = where;
        int list = continent_of(country, province, city.longitude_deg);
        // The city is left out and the loop goes on, so that further unlisted countries are
        // reported in the same run. The check also guards the index into lists below.
        if (list < 0) {
            report.fail("no continent for the country " + country);
            continue;
        }
        // A city without a province is told apart by its country instead.
        std::string qualifier = province.empty() ? country : province;
        // The country is tested along with the name, so that a province elsewhere that shares a
        // state's name keeps its full form. The match is on the whole name, which keeps
        // "Washington" (WA) apart from "Washington, DC" (DC). A state or province not in the table
        // is appended in full.
        for (const auto& [state, code] : kStateCodes)
            if ((country == "USA" || country == "Canada") && province == state)
                qualifier = code;
        std::string mac;
        // The qualifier is joined to a name that is already in Mac Roman, so it has to be in the
        // same encoding, or one line would mix two.
        to_mac_roman(qualifier, &mac);
        lists[list].push_back({city, mac});
    }
    for (int i = 0; i < 6; ++i) {
        // Names are made distinct within one list only; the same name may stand unqualified in two
        // different lists.
        make_names_unique(lists[i], report);
        std::vector<City> cities;
        for (const auto& entry : lists[i])
            cities.push_back(entry.first);
        OutputFile file = text_file(std::string("data2/user/") + kListFiles[i], list_file(cities), 15, 1);
        file.sources = {kCityDb};
        // The count is taken after make_names_unique, so it gives the cities in the file and not
        // the rows of the database.
        file.contents = strf("%zu cities of %s", cities.size(), kListNames[i]);
        add_file(tree, file, report);
    }

    // These names do not pass through to_mac_roman or make_names_unique. Whoever adds a row to the
    // table must therefore keep the name in ASCII and different from the others; its place in the
    // table does not matter, since list_file sorts.
    std::vector<City> observatories;
    for (const Observatory& o : kObservatoryTable) {
        City city;
        city.name = o.name;
        city.latitude_deg = signed_degrees(o.lat_deg, o.lat_min);
        city.longitude_deg = signed_degrees(o.lon_deg, o.lon_min);
        city.zone_hours_east = o.zone_hours_east;
        observatories.push_back(city);
    }
    OutputFile obs = text_file("data2/user/obs_loc.dat", list_file(observatories), 15, 1);
    obs.sources = {kObservatories};
    obs.contents = strf("%zu observatories", observatories.size());
    add_file(tree, obs, report);

    // One line of four numbers with no list header. The longitude is already west positive, so
    // unlike those in the lists it is not negated. The result is "51.4769000000 0.0005000000
    // 0.000000 0": the ten decimals already exceed the width of 10, so no padding appears.
    OutputFile location = text_file("data2/user/location.dat",
                                    strf("%10.10f %10.10f %lf %d", kDefaultLatitude, kDefaultLongitudeWest, 0.0, 0));
    // Goes with the format above, which has no line break at its end; if one were added there,
    // this flag would have to go.
    location.ends_without_line_break = true;
    location.contents = "the default place: the Royal Observatory, Greenwich (no daylight saving)";
    add_file(tree, location, report);
}
