// The authored skies of the events folder: default.sta, the sky of a start without a saved
// one; reset.sta, the display the display-reset command brings back, and qv.sta, the switches
// and field of view of the quick views of the horizon; and the prepared skies the help's links
// load from the grab-bag folder.
// Each is the program's default record with switches of its own, written by the program's own
// state-file writer.  Called by the build.
#pragma once

#include "Output.h"

#include <string>

std::string first_sky_file();
std::string reset_sky_file();
std::string quick_view_sky_file();
std::string galilean_moons_sky_file();
// The prepared skies of the help's links (data3/grabbag/).
std::string winter_sky_file();
std::string summer_sky_file();
std::string inner_planets_sky_file();
std::string saturn_sky_file();

void build_skies(DataTree& tree, Report& report);
