// The calendar files of the month calendar (data2/calendar/mnth<year>.cal, 1900 to 2100): the
// Moon's phases, the equinoxes and solstices, both found with the program's own Sun and Moon,
// the eclipses, and the peaks of the meteor showers of the what's-up table; and the
// major-events table maj_evnt.tbl (the seasons, the eclipses, the planets' oppositions and
// conjunctions and the richest showers) with the texts its events name.  Called by the build.
#pragma once

#include "Output.h"
#include "PlanetEvents.h"

#include <string>
#include <vector>

inline constexpr int kFirstCalendarFileYear = 1900;
inline constexpr int kLastCalendarFileYear = 2100;

// One event found: its instant (Julian date, UT), its kind and its words.
struct Calendar_event {
    double jd;
    int type;  // 1 a phase of the Moon, 3 an equinox or solstice, 9112 a meteor shower
    int pr;
    std::string note, ed, stub;
};

// An eclipse: a new or full Moon at which the Moon stands close enough to the ecliptic for its
// shadow to reach the Earth (solar) or the Earth's to reach it (lunar, penumbral or deeper),
// and its instant of greatest eclipse (Julian date, UT): the Moon nearest the Sun's direction,
// or the axis of the Earth's shadow, as the engine places them.
struct Eclipse {
    double jd;
    bool solar;
};
std::vector<Eclipse> eclipses(int year);
// The year's events in time order.
std::vector<Calendar_event> calendar_events(int year);
// The instants (Julian dates, UT) of the year's equinoxes and solstices, in order: the Sun's
// apparent longitude 0, 90, 180 and 270 degrees.
std::vector<double> season_instants(int year);
// The calendar file of a year.
std::string calendar_file(int year);

// One line of the major-events table: the event's date (UT), its text file and its title.
struct Major_event {
    double jd;
    int month, day, year;
    std::string file, title;
};
// The year's major events in time order: the equinoxes and solstices, the richest meteor
// showers, the eclipses and the planets' events among `planets` that fall in the year.
std::vector<Major_event> major_events(int year, const std::vector<Planet_event>& planets);
// The table maj_evnt.tbl of the calendar years.
std::string major_events_table(const std::vector<Planet_event>& planets);

void build_calendar(DataTree& tree, Report& report);
