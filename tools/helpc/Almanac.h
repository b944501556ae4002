// The almanac's pages of the days and months: a page for each day of the year (its
// anniversaries, the Sun's place and the length of the day, the meteor showers, and the Moon's
// phases and the seasons that fall on that date in the years ahead) and a page for each month (an authored text with the month's events in those years).
// The sky events are computed with the program's own Sun and Moon theories.  The pages are
// written as page sources (HelpPages/FORMAT.md) for the compiler.
#pragma once

#include "HelpSource.h"

#include <string>
#include <vector>

// A sky event at an instant: its kind and the Julian date (UT).
struct Sky_event {
    enum Kind {
        new_moon,
        first_quarter,
        full_moon,
        last_quarter,
        march_equinox,
        june_solstice,
        september_equinox,
        december_solstice
    } kind;
    double jd;
};

// The Moon's phases and the equinoxes and solstices from the first year to the last, in order
// of time.
std::vector<Sky_event> SkyEvents(int first_year, int last_year);

// The page of day d (1 to 366, 29 February being 366) is page 1000 + d of the almanac.
int DayPage(int month, int day);

struct Almanac_sources {
    std::string anniversaries;  // lines "MM-DD YEAR text" (YEAR may end in " BC")
    std::string showers;        // lines "name|first MM-DD|peak MM-DD|last MM-DD|rate|parent"
    std::string months;         // "@month N" followed by the authored text of the month's page
    int first_year = 0;
    int last_year = 0;
};

// The page sources of the 366 days and the 12 months; faults of the sources go to `errors`.
std::string AlmanacPages(const Almanac_sources& sources, std::vector<Help_error>& errors);
