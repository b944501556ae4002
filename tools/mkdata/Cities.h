// The city lists of the location window (na_loc.dat ... pa_loc.dat, grouped by continent, from
// the KStars city database), the observatories (obs_loc.dat, from published coordinates) and
// the default location.dat.  Called by the build; the tests drive the parts.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

struct City {
    std::string name;          // Mac Roman, at most 23 characters, unique in its list
    double latitude_deg = 0;   // north positive
    double longitude_deg = 0;  // EAST positive, as the sources give it
    double zone_hours_east = 0;
};

// A degree text of the city database (" 51° 30' 00\"", "-0° 07' 00\"", "47.8339") in degrees.
bool parse_dms(const std::string& text, double* degrees);

// A city line " LAT LON ZONE NAME" (degrees and minutes as "d:m", longitude west positive, the
// zone in hours west).  The sign belongs to the whole angle: within a degree south of the
// equator or east of Greenwich the degrees read "-0" ("-0:13").
std::string city_line(const City& city);

// The list file index (0 na, 1 sa, 2 eu, 3 as, 4 af, 5 pa) of a country, -1 when not known.
int continent_of(const std::string& country, const std::string& province, double longitude_deg);

void build_cities(DataTree& tree, Report& report);
