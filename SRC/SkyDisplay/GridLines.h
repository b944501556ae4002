// The coordinate grids and reference lines of the sky view: the right-ascension and
// declination grid, the altitude and azimuth grid, the celestial equator, the ecliptic with the
// month names, the horizon with its compass names and the altitude scale up the middle.  Each
// draws into the window it is given (2, the back buffer; 48, the printer page) through the sky
// projection.  Owns the grid tables of 5-degree spacing.  Called by the sky redraw in its layer
// order, the chart printing and the tracking display.
#pragma once

#include <cstdint>

struct State_str;

inline constexpr int Grid_meridians = 73;  // 0 to 360 degrees of RA, 5 degrees apart
inline constexpr int Grid_circles = 35;    // declinations -85 to +85, 5 degrees apart

// The net of the RA/Dec grid for the view: meridian directions (sphere units times cos and
// sin of the RA), and for each declination circle in drawing order its height z (sphere units)
// and the sine and cosine of its polar distance.  The first circle is the one farthest from
// the equator; label_theta is the meridian that carries the declination labels, label_phi the
// circle that carries the RA labels.
struct Sky_grid_arrays {
    double cos_theta[Grid_meridians];
    double sin_theta[Grid_meridians];
    long ra_deg[Grid_meridians];
    std::int32_t z_phi[Grid_circles];
    double cos_phi[Grid_circles];
    double sin_phi[Grid_circles];
    long dec_deg[Grid_circles];
    long n_theta;
    long n_phi;
    long label_theta;
    long label_phi;
};

// Fills the net from the state's field and centre (radians).
void compute_arrays(const State_str* state, Sky_grid_arrays* grid);

// The layers; each draws nothing for fields below its minimum (3 degrees for the two grids,
// half a degree for the others).
void draw_sky_grid(State_str* state, long window);
void draw_local_grid(State_str* state, long window);
void draw_celestial_equator(State_str* state, long window);
// The whole ecliptic, with the name of each month at the Sun's place where the month begins.
void draw_ecliptic(State_str* state, long window);
// At altitude 0, or 5 degrees above it while the landscape covers the horizon of the horizon
// frame; drawn level through the centre's horizon point when the view centre lies on it.
void draw_horizon_line(State_str* state, long window);
void draw_local_altitude(State_str* state, long window);
