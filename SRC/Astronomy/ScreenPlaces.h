// The two display routines the solar-system update calls once it has placed the bodies: the
// screen places of a list (defined in SkyDisplay/SolarSystemObjects) and of the planets' moons
// (defined in PlanetRendering/P_MOONS).  Declared here, below the display, so that the engine
// reaches the screen through these alone.
#pragma once

struct State_str;

// Stores every body's screen place (-1000, -1000 when it cannot be seen) and its last one.
void get_ss_screen_locations(State_str* state, long slot, long view_mode);
// Mode 1: the moons of every planet placed on the screen; mode 2: of every planet.
void calc_pmoons_locations(State_str* state, long mode);
