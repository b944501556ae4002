// The wire-frame objects of the navigator and of the nearby-star map (data2/obj_3d/): the
// celestial globe, the view cones, the horizon dome, the planets' orbits with the ecliptic
// axes, the range rings, the nearby stars and their object lists; and the table of the nearby
// stars (data2/tables/nearstar.tbl).  The stars within about 15 light years are typed in from
// published parallaxes and positions.  Called by the build; tests read the star table.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

// One star (or a close pair shown as one) of the nearby-star table.
struct Nearby_star {
    const char* designation;  // the first name of the map
    const char* name;         // the second name ("" for none)
    double ra_hours;          // J2000
    double dec_degrees;
    double parallax_mas;
    double v_magnitude;  // 99 for a brown dwarf, drawn as an orange disc
    const char* spectrum;
};

const std::vector<Nearby_star>& nearby_stars();
double light_years_of(const Nearby_star& star);

std::string globe_object_file();
std::string cone_object_file();
std::string dome_object_file();
std::string orbits_object_file();
std::string ecliptic_axes_object_file();
std::string rings_object_file();
std::string stars_object_file();
std::string nearby_star_table_file();

void build_objects_3d(DataTree& tree, Report& report);
