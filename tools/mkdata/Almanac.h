// The almanac's data: the meteor-shower lines and notes of the what's-up window (data3/meteor),
// one line and one notes file for each row of the program's shower table, in its order.  Our
// own texts, from the published shower calendar.  Called by the build.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

struct Meteor_shower_text {
    const char* name;
    const char* radiant;
    int rate;   // zenithal hourly rate at the maximum
    int speed;  // km/s
    const char* parent;
    const char* notes;
};
// The showers of the program's table, row by row.
const std::vector<Meteor_shower_text>& meteor_showers();
// The day of a row's maximum as the texts write it, from the program's table: "12 August".
std::string meteor_peak_text(int row);
// The month's English name, 1 January .. 12 December.
const char* month_name(int month);

void build_almanac(DataTree& tree, Report& report);
