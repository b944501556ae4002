// Periodic perturbations of the planets: the terms of the planetary theory VSOP87 (P. Bretagnon
// and G. Francou, 1988) whose frequencies are not multiples of the planet's own mean motion, that
// is the terms the mean elements' ellipse leaves out: the mutual perturbations of the planets (the
// great inequality of Jupiter and Saturn, the long-period terms of Uranus and Neptune) and the
// Moon's pull on the Earth; with the small differences between the theory and the mean elements'
// ellipse at the planet's own period.  No globals.  Used by the orbits of the planets and the Sun
// theory.
#pragma once

// The periodic perturbations of planet `id` (101 Mercury .. 108 Neptune, 103 the Earth) at the
// Julian date `jd` in dynamical time, added to the heliocentric ecliptic longitude and latitude
// (radians) and distance (AU) of its mean elements; nothing for any other body.
void add_planet_perturbations(int id, double jd, double* l, double* b, double* r);
