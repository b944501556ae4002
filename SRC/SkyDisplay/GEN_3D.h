// The viewer of a 3-D view, shared by the wire-frame views and the 3-D planets.
#pragma once

#include "Astronomy/Dates.h"

#include <cstdint>

struct Viewpoint_str {
    std::int16_t initialised = 0;  // 1 once an initialiser filled the record
    Long_point_str spare[2];
    double cos0 = 0, sin0 = 0, cos1 = 0, sin1 = 0, cos2 = 0, sin2 = 0;
    double angle[3] = {};          // roll, minus the centre's declination, minus its right ascension
    std::int16_t perspective = 0;  // perspective scale
    double view_angle = 0;         // degrees in the wire-frame views, the field of view for the planets
    Long_point_str viewer;         // heliocentric, 20-mile units
    Long_point_str eye;            // the viewer in the rotated view frame
    std::int16_t centre_x = 0, centre_y = 0;
    std::int16_t width = 0, height = 0;
};
