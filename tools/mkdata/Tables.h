// The program's own tables and settings files: the sine table, the start-up preferences, the
// empty user-object and user search lists, and the default landscape (a horizon profile of our
// own).  Called by the build.
#pragma once

#include "Output.h"

#include <string>

std::string sine_table_file();     // sintable.dat: sin(k × 0.1°) for k = 0..1804, five a line
std::string startup_prefs_file();  // st_prefs.txt
std::string landscape_file();      // ls_defau.dat: 180 points, altitude and azimuth in degrees

void build_tables(DataTree& tree, Report& report);
