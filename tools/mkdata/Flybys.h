// The fly-by file data2/genorbs/flybys.dat: the Voyagers' passages by the giant planets, one
// record each, as planet-centred hyperbolas through the published closest approach (time and
// distance from the planet's centre), their plane and approach direction taken from the cruise
// arcs on either side (Spacecraft.h).  The records are in the order of the fly-by window's
// pop-up (strings 434 to 439).  Called by the build.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

// One encounter as published: the craft, the planet, the closest approach (universal time) and
// its distance from the planet's centre.
struct Flyby_fact {
    const char* craft;
    const char* planet;
    int year, month, day, hour, minute;
    double distance_km;
};
const std::vector<Flyby_fact>& flyby_facts();

// The file's text, its header line first.
std::string flybys_text(Report& report);

void build_flybys(DataTree& tree, Report& report);
