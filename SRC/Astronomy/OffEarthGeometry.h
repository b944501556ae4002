// The geometry of a viewpoint in space: heliocentric points on the scale of the star sphere's
// vectors, and the direction from the viewpoint (vp_l, vp_b, vp_r of the state) to any
// heliocentric point.  Owns the tilt's sine and cosine of get_oev_lookangle.  Called by the
// places of the bodies off the Earth, the off-Earth overlay and every command that aims the
// off-Earth view.
#pragma once

#include "Astronomy/Dates.h"

struct State_str;

// The heliocentric point at longitude l, latitude b (radians) and distance r_au (AU), in
// 20-mile units of the ecliptic frame.
Long_point_str helio_point(double l, double b, double r_au);
// Right ascension and declination (radians) of the direction from the viewpoint to the
// heliocentric point at longitude l, latitude b (radians) and distance r (AU); a point at the
// viewpoint itself gives right ascension 2 pi and declination 0.
void get_oev_lookangle(State_str* state, double l, double b, double r, double* ra, double* dec);
