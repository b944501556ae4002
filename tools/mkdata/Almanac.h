// The almanac's data: the meteor-shower lines and notes of the what's-up window (data3/meteor),
// one line and one notes file for each row of the program's shower table, in its order.  Our
// own texts, from the published shower calendar.  Called by the build.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

struct Meteor_shower_text {
    const char* name;
    const char* peak;  // the usual date of the maximum
    const char* radiant;
    int rate;   // zenithal hourly rate at the maximum
    int speed;  // km/s
    const char* parent;
    const char* notes;
};
// The showers of the program's table, row by row.
const std::vector<Meteor_shower_text>& meteor_showers();

void build_almanac(DataTree& tree, Report& report);
